# A device session against the phone simulator: start to first frame in phases,
# and the process after long streaming and after connect/disconnect cycles.
add_executable(bench_devicesession bench_devicesession.cpp)
target_link_libraries(bench_devicesession PRIVATE quib_device quib_testsupport)
quib_link_resources(bench_devicesession)
