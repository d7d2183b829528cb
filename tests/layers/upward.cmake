# A phonelink file that includes a device header must be refused.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/phonelink/x.cpp "#include \"phonelink/y.h\"\n#include \"device/session/device.h\"\n")
file(WRITE ${WORK}/device/z.cpp "#include \"phonelink/y.h\"\n")
execute_process(COMMAND ${CHECKER} ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "phonelink reaches up to device")
    message(FATAL_ERROR "upward include not caught: ${out}")
endif()
