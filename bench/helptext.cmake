# Runs offscreen: build/bench/bench_helptext [rounds] [shape]
add_executable(bench_helptext bench_helptext.cpp)
target_include_directories(bench_helptext PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_helptext PRIVATE quib_online)
