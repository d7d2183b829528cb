# Helpers that keep each subsystem one library and let tests, benchmarks and fuzz
# targets be declared in a line each.

# With Ninja, AUTOMOC does not notice a header that a new glob added, and the
# link then misses its meta-object code. When the source list changes, the moc
# step's stamp is dropped so that it runs again.
function(quib_autogen_depends_on_list target srcs)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" content "${srcs}")
    set(old "")
    if(EXISTS ${list_file})
        file(READ ${list_file} old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE ${list_file} "${content}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# quib_subsystem(NAME DEPS <targets...> LIBS <external targets...>)
# Every source below the calling folder belongs to the library quib_<NAME>.
# Files named *_win.* are left out: they are for a Windows build we do not make.
function(quib_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    list(FILTER srcs EXCLUDE REGEX "(_win\\.[a-z]+|/main\\.cpp)$")
    set(target quib_${name})
    if(srcs)
        add_library(${target} STATIC ${srcs})
        quib_autogen_depends_on_list(${target} "${srcs}")
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
        set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
    endif()
endfunction()

# Links the embedded resource tree into an executable: resources in a static
# library would be dropped by the linker, so every executable takes the objects.
function(quib_link_resources target)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:quib_resources>)
endfunction()

# quib_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [DISPLAY] [TIMEOUT s] [LABELS ...]
#               [ENVIRONMENT VAR=value...])
# DISPLAY: the test needs the X server that scripts/test.sh starts (OpenGL, WebEngine,
# real windows); other tests run on the offscreen platform.
# TIMEOUT (120 s unless given): the bound of the whole run, well above what the
# test takes on a loaded machine, so that a hang ends and names itself instead of
# holding the suite. Qt Test's watchdog gets half of it for a single function:
# a hung function is named (with every thread's stack) before ctest kills the run.
# ENVIRONMENT: more variables for the test's run.
function(quib_add_test)
    cmake_parse_arguments(ARG "DISPLAY" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE quib_testsupport ${ARG_LIBS} Qt5::Test)
    quib_link_resources(${ARG_NAME})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    # The sanitizers' runtime makes Qt's every allocation slower: a test that
    # draws many windows takes about three times as long.
    if(QUIB_SANITIZE)
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    endif()
    math(EXPR function_ms "${ARG_TIMEOUT} * 1000 / 2")
    set(env "QUIB_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}/tests" "QUIB_BUILD_DIR=${PROJECT_BINARY_DIR}"
            "QTEST_FUNCTION_TIMEOUT=${function_ms}" ${ARG_ENVIRONMENT})
    if(ARG_DISPLAY)
        list(APPEND env "QT_QPA_PLATFORM=xcb")
        list(APPEND ARG_LABELS display)
    else()
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}" LABELS "${ARG_LABELS}")
endfunction()

# The environment under which glibc checks every heap block when it is freed
# (libc_malloc_debug): a write even one byte past a block aborts the run. For
# tests that hand buffers to libraries, in the ordinary build; the sanitizer
# build checks more, and the two do not mix. The checking allocator's lock is
# not made safe across fork, and libdbus forks to start a session bus when
# none is named (then allocates in the child): no bus is sought.
function(quib_malloc_check_environment out)
    set(result "")
    if(NOT QUIB_SANITIZE AND NOT QUIB_FUZZ)
        find_file(QUIB_MALLOC_DEBUG_LIBRARY libc_malloc_debug.so.0
                  PATHS /lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} NO_DEFAULT_PATH)
        if(QUIB_MALLOC_DEBUG_LIBRARY)
            set(result "LD_PRELOAD=${QUIB_MALLOC_DEBUG_LIBRARY}" "MALLOC_CHECK_=3" "DBUS_SESSION_BUS_ADDRESS=disabled:")
        endif()
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()
