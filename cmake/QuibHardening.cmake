# Debian's hardening, as its packages are built: the flags dpkg-buildflags gives
# with every hardening feature on (fortified functions, the stack protector,
# format checks, full RELRO), in optimised builds, where fortifying works. PIE
# comes with Debian's compiler, which makes position-independent executables by
# default. The optimisation and debug levels stay the build type's, and the
# build folder is mapped as the top CMakeLists says, not as dpkg-buildflags maps
# the folder it runs in.
#
# Fortified functions at level 3 where the compiler has it (GCC 12, with glibc
# 2.36): it also checks calls into buffers whose size is known only at run
# time, where level 2 finds nothing to check in this program's calls (they are
# all proved at compile time) and leaves it without a fortified call.
#
# Without dpkg-buildflags (another system), the same flags as Debian 12 gives.

set(_quib_cppflags -Wdate-time -D_FORTIFY_SOURCE=2)
set(_quib_cflags -fstack-protector-strong -Wformat -Werror=format-security)
set(_quib_ldflags -Wl,-z,relro -Wl,-z,now)

find_program(QUIB_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(QUIB_DPKG_BUILDFLAGS)
if(QUIB_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${QUIB_DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE _quib_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _quib_result)
        if(NOT _quib_result EQUAL 0)
            continue()
        endif()
        separate_arguments(_quib_flags UNIX_COMMAND "${_quib_flags}")
        # The build type chooses these, and the tree's own mapping the paths.
        list(FILTER _quib_flags EXCLUDE REGEX "^-(g|O)|^-f(file|debug|macro)-prefix-map=")
        if(kind STREQUAL CPPFLAGS)
            set(_quib_cppflags ${_quib_flags})
        elseif(kind STREQUAL CXXFLAGS)
            set(_quib_cflags ${_quib_flags})
        else()
            set(_quib_ldflags ${_quib_flags})
        endif()
    endforeach()
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    list(TRANSFORM _quib_cppflags REPLACE "^-D_FORTIFY_SOURCE=[0-9]+$" "-D_FORTIFY_SOURCE=3")
endif()
# A compiler that defines a level of its own would warn of the redefinition.
list(PREPEND _quib_cppflags -U_FORTIFY_SOURCE)

message(STATUS "Hardening (optimised builds): ${_quib_cppflags} ${_quib_cflags} ${_quib_ldflags}")
set(_quib_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
foreach(flag IN LISTS _quib_cppflags _quib_cflags)
    add_compile_options($<${_quib_optimised}:${flag}>)
endforeach()
foreach(flag IN LISTS _quib_ldflags)
    add_link_options($<${_quib_optimised}:${flag}>)
endforeach()
