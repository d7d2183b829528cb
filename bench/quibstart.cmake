# The built program from its start to the first frame shown, and its forks per
# second while streaming, against the phone simulator; up to two builds side by side.
add_executable(bench_quibstart bench_quibstart.cpp)
target_link_libraries(bench_quibstart PRIVATE quib_testsupport Qt5::Test Qt5::X11Extras X11::X11 xcb)
add_dependencies(bench_quibstart quib quib_forkcount)
