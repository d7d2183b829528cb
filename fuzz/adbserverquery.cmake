quib_fuzz_target(NAME adbserverquery SOURCES adbserverquery.cpp LIBS quib_phonelink)
