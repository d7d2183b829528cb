quib_fuzz_target(NAME host_text SOURCES host_text.cpp LIBS quib_foundation)
