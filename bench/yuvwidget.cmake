# Needs an X display: xvfb-run -a build/bench/bench_yuvwidget
add_executable(bench_yuvwidget bench_yuvwidget.cpp)
target_link_libraries(bench_yuvwidget PRIVATE quib_phonelink Qt5::Test)
