quib_fuzz_target(NAME adbparsers SOURCES adbparsers.cpp LIBS quib_phonelink)
