# Needs an X display: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_yuvwidget
add_executable(bench_yuvwidget bench_yuvwidget.cpp)
target_link_libraries(bench_yuvwidget PRIVATE quib_device Qt5::Test)
quib_link_resources(bench_yuvwidget)
