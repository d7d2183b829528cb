quib_fuzz_target(NAME videostream SOURCES videostream.cpp LIBS quib_phonelink)
