# Demux and decode of recorded H.264 through our pipeline against a bare libavcodec
# loop, in one run; makes its streams with ffmpeg (libx264) in a temporary folder.
add_executable(bench_videostream bench_videostream.cpp)
target_link_libraries(bench_videostream PRIVATE quib_phonelink quib_testsupport)
