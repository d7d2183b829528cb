quib_fuzz_target(NAME mapping SOURCES mapping.cpp LIBS quib_keymapping)
