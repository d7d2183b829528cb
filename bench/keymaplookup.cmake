# Per-key-press key-map lookups against a bare hash lookup.
add_executable(bench_keymap_lookup keymap_lookup.cpp)
target_link_libraries(bench_keymap_lookup PRIVATE quib_keymapping)
