quib_fuzz_target(NAME deviceblock SOURCES deviceblock.cpp LIBS quib_phonelink)
