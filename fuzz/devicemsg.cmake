quib_fuzz_target(NAME devicemsg SOURCES devicemsg.cpp LIBS quib_keymapping)
