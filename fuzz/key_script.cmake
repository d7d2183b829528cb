quib_fuzz_target(NAME key_script SOURCES key_script.cpp LIBS quib_keymapping)
