quib_fuzz_target(NAME webapi_reply SOURCES webapi_reply.cpp LIBS quib_foundation)
