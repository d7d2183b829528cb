quib_fuzz_target(NAME keymap_json SOURCES keymap_json.cpp LIBS quib_keymapping)
