# Key, mouse and mouse-look events handed to the controller (plain mapping and
# the shooter key map) until their bytes reach the peer of a loopback socket,
# against a bare write of the same bytes on the same socket; allocations per event.
add_executable(bench_controllatency controllatency.cpp)
target_link_libraries(bench_controllatency PRIVATE quib_keymapping quib_testsupport)
target_compile_definitions(bench_controllatency PRIVATE
    QUIB_SHOOTER_KEYMAP="${PROJECT_SOURCE_DIR}/tests/keymapping/data/shooter.clear.json")
