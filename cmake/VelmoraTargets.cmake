# Helpers that give every subsystem the same shape: one static library made of the
# sources in its folder (shared in the development build, below), and its tests in the
# folder's tests/ beside it.

include(${CMAKE_CURRENT_LIST_DIR}/VelmoraLayers.cmake)

# The development build: the subsystems' libraries are shared, so an edit inside one
# library relinks that library alone. The programs and the tests do not relink when a
# library they use was only relinked: the loader binds them at start.
# A changed header still recompiles and relinks everything that includes it.
option(VELMORA_SHARED_LIBS "Build the project's libraries shared (development builds)" OFF)
if(VELMORA_SHARED_LIBS)
    set(VELMORA_LIBRARY_TYPE SHARED)
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
    set(VELMORA_LIBRARY_TYPE STATIC)
endif()
# The test support and each folder's test helpers stay static in both builds: they carry
# GoogleTest, which the system has only as a static archive. Were they shared, the library
# and the test program would each hold a copy of it, and at exit both copies' destructors
# would free GoogleTest's globals, which the loader has bound to one object.

set(VELMORA_PCH_HEADERS <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList>
    <QtCore/QVector> <QtCore/QMap> <QtCore/QHash> <QtCore/QDebug> <vector> <string> <map> <memory>)

# velmora_library(<name> [LIBS <libs>...] [SOURCES <extra sources>...] [NO_PCH] [STATIC])
# Globs *.cpp, *.h, *.ui and *.qrc of the current folder (not its sub-folders). A library
# under base/, atlas/ or globe/ takes the layer its folder has in VelmoraLayers.cmake.
# STATIC keeps a library static in the development build too (the test support, above).
function(velmora_library name)
    cmake_parse_arguments(ARG "NO_PCH;STATIC" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX "/tests/")
    set(compiled ${srcs} ${ARG_SOURCES})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
    if(NOT compiled)
        # A folder with headers only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
        velmora_layer_register(${name})
        return()
    endif()
    if(ARG_STATIC)
        add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
    else()
        add_library(${name} ${VELMORA_LIBRARY_TYPE} ${srcs} ${ARG_SOURCES})
        # A shared library gets no <name>_EXPORTS define (every symbol is visible anyway), so
        # its sources compile with the static build's command line and share its cache.
        set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    velmora_layer_register(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    if(NOT ARG_NO_PCH)
        target_precompile_headers(${name} PRIVATE ${VELMORA_PCH_HEADERS})
    endif()
endfunction()

# velmora_tests(<lib> [LIBS <more libs>...] [SERIAL <test file stems>...])
# SERIAL names tests (e.g. SingleApplicationTest) that must not run beside others: ones
# whose system-wide resources (System V IPC keys made from file inodes) can collide.
# Every tests/<Name>Test.cpp becomes one test executable whose tests are named
# "<lib>.<name in lower case>.<Suite>.<Test>", so `ctest -R <name>` picks them.
# Files ending in GlTest.cpp need an OpenGL context (label gl, run under Xvfb), files
# ending in WidgetTest.cpp need widgets (label widget, offscreen), all others run with a
# QCoreApplication; the label of each test is its kind (plain, widget, gl), and the test
# main picks the platform plugin. Other sources in tests/ are helpers shared by the folder's tests.
# Test code finds its fixtures through VELMORA_TEST_DATA (tests/data of the folder).
function(velmora_tests lib)
    cmake_parse_arguments(ARG "" "" "LIBS;SERIAL" ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        return()
    endif()
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(tests "")
    set(helpers "")
    foreach(f IN LISTS all)
        if(f MATCHES "Test\\.cpp$")
            list(APPEND tests ${f})
        else()
            list(APPEND helpers ${f})
        endif()
    endforeach()
    set(extra "")
    if(helpers)
        add_library(${lib}_testhelpers STATIC ${helpers})
        set_target_properties(${lib}_testhelpers PROPERTIES AUTOMOC ON AUTORCC ON)
        target_include_directories(${lib}_testhelpers PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_link_libraries(${lib}_testhelpers PUBLIC ${lib} ${ARG_LIBS} velmora_testsupport)
        set(extra ${lib}_testhelpers)
    endif()
    foreach(f IN LISTS tests)
        get_filename_component(stem ${f} NAME_WE)
        string(REGEX REPLACE "(Gl|Widget)?Test$" "" short ${stem})
        string(TOLOWER ${short} short_lower)
        if(stem MATCHES "GlTest$")
            set(kind gl)
        elseif(stem MATCHES "WidgetTest$")
            set(kind widget)
        else()
            set(kind plain)
        endif()
        set(exe ${lib}_${stem})
        string(REPLACE "/" "_" exe ${exe})
        add_executable(${exe} ${f})
        set_target_properties(${exe} PROPERTIES AUTOMOC ON AUTORCC ON)
        target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_compile_definitions(${exe} PRIVATE
            VELMORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
            VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
            VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
        target_link_libraries(${exe} PRIVATE ${extra} ${lib} ${ARG_LIBS} velmora_testmain_${kind} velmora_lsan_options)
        set(serial FALSE)
        if(stem IN_LIST ARG_SERIAL)
            set(serial TRUE)
        endif()
        gtest_discover_tests(${exe}
            TEST_PREFIX "${lib}.${short_lower}."
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS ${kind} TIMEOUT 300 RUN_SERIAL ${serial})
    endforeach()
endfunction()

# Benchmarks and fuzz targets are programs of their own: they link the silent trace hooks
# of base/trace.

# velmora_benchmark(<name> SOURCES <files>... LIBS <libs>...)
function(velmora_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT TARGET benchmark::benchmark)
        message(STATUS "Google Benchmark not found: ${name} is not built")
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} base_trace_silent benchmark::benchmark)
    velmora_list_benchmark(${name})
endfunction()

# Puts a benchmark program on the list that bench/run-all runs (build/bench/programs.txt);
# for the programs that are not made by velmora_benchmark.
function(velmora_list_benchmark name)
    set_property(GLOBAL APPEND PROPERTY VELMORA_BENCHMARKS ${name})
endfunction()

option(VELMORA_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELMORA_SANITIZE)
    # Every target, tests included, so that a leak or an overflow fails the test that causes it.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

option(VELMORA_SANITIZE_THREAD "Build everything with ThreadSanitizer" OFF)
if(VELMORA_SANITIZE_THREAD)
    if(VELMORA_SANITIZE)
        message(FATAL_ERROR "VELMORA_SANITIZE_THREAD and VELMORA_SANITIZE cannot be combined")
    endif()
    # For the tests whose threads share data (the catalogue reader's worker and the
    # browser's lists). Qt's own mutexes are only seen when Qt itself is built so.
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# The environment of the tools that draw resources during the build. They are not what the
# sanitizers check: what Qt's platform plugin leaves at exit, and the races ThreadSanitizer
# reports inside Qt's own image threads (Qt is not built for it), must not stop the build.
set(VELMORA_BUILD_TOOL_ENV QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0)

option(VELMORA_LIBFUZZER "Build fuzz targets as libFuzzer binaries (needs clang)" OFF)
if(VELMORA_LIBFUZZER)
    # The libraries under test need coverage and the sanitizers too, or the fuzzer is
    # blind inside them and reads past a buffer or undefined behaviour go unseen.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# velmora_fuzz_target(<name> SOURCES <files>... LIBS <libs>... [CORPUS <dir>])
# The sources define LLVMFuzzerTestOneInput(const uint8_t *, size_t).
function(velmora_fuzz_target name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # The leak suppressions of the tests hold for the fuzzers too: a leak inside a system
    # library stops no run, one in our own code still does.
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} base_trace_silent velmora_lsan_options)
    if(VELMORA_LIBFUZZER)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    else()
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp)
        if(ARG_CORPUS)
            add_test(NAME fuzz.${name} COMMAND ${name} ${ARG_CORPUS})
            set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
        endif()
    endif()
endfunction()
