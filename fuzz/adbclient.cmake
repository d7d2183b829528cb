quib_fuzz_target(NAME adbclient SOURCES adbclient.cpp LIBS quib_phonelink)
