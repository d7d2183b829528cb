quib_fuzz_target(NAME helptext SOURCES helptext.cpp LIBS quib_online)
