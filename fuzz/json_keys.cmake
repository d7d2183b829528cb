quib_fuzz_target(NAME json_keys SOURCES json_keys.cpp LIBS quib_foundation)
