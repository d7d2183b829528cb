# Key or mouse event handed to the controller until its bytes reach the peer of
# a loopback socket, against a bare write of the same bytes on the same socket.
add_executable(bench_controllatency controllatency.cpp)
target_link_libraries(bench_controllatency PRIVATE quib_keymapping)
