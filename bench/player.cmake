# What a player feels: the built quib against the phone simulator, ffplay and a
# bare key program on an X server of its own (bench/player/bench_player.cpp).
# Run by hand; needs Xvfb, openbox, xcompmgr, ffmpeg, ffplay and adb.
if(TARGET quib AND X11_Xtst_FOUND)
    add_executable(bench_keyprobe player/keyprobe.c)
    target_link_libraries(bench_keyprobe PRIVATE X11::X11)
    set_target_properties(bench_keyprobe PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

    add_executable(bench_player player/bench_player.cpp player/xscreen.cpp player/xscreen.h player/pacedwriter.cpp
                                player/pacedwriter.h)
    target_include_directories(bench_player PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(bench_player PRIVATE quib_testsupport X11::X11 X11::Xtst)
    target_compile_definitions(bench_player PRIVATE QUIB_BENCH_QUIB="$<TARGET_FILE:quib>"
                               QUIB_BENCH_KEYPROBE="$<TARGET_FILE:bench_keyprobe>"
                               QUIB_BENCH_FORKCOUNT="$<TARGET_FILE:quib_forkcount>")
    add_dependencies(bench_player quib bench_keyprobe quib_forkcount)
else()
    message(STATUS "bench_player left out: it needs the quib target and libXtst (libxtst-dev)")
endif()
