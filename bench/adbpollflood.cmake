# The in-process adb poll taking in floods of small shell packets of growing
# size: time per MiB and the longest turn of the loop, side by side.
add_executable(bench_adbpollflood bench_adbpollflood.cpp)
target_include_directories(bench_adbpollflood PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
target_link_libraries(bench_adbpollflood PRIVATE quib_phonelink quib_testsupport)
