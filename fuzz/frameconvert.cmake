quib_fuzz_target(NAME frameconvert SOURCES frameconvert.cpp LIBS quib_phonelink)
