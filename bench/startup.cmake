# Server::start to the first decoded frame against the phone simulator through
# Debian's adb, reverse and forward tunnel, split by stage.
add_executable(bench_startup bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE quib_phonelink quib_foundation quib_testsupport)
