quib_fuzz_target(NAME cipher_decrypt SOURCES cipher_decrypt.cpp LIBS quib_keymapping)
