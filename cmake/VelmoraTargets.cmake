# Helpers that give every subsystem the same shape: one static library made of the
# sources in its folder (shared in the development build, below), and its tests in the
# folder's tests/ beside it.

include(${CMAKE_CURRENT_LIST_DIR}/VelmoraLayers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VelmoraWarnings.cmake)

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

# The precompiled header of all libraries, made once (it took 8 % of a cold build when every
# library made its own). GCC takes a precompiled header only where the macros it looked at are
# defined the same way: it is made with QtCore's macros alone, which the headers above do not
# look beyond; a library's other Qt modules, ImageMagick's and its own macros are not in them.
# The one flag that must match is -fopenmp (_OPENMP), which ImageMagick's flags give every
# library above atlas_style: every library with the header is compiled with it (none uses
# OpenMP itself, so the code does not change).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/velmora_library_pch.cpp
     CONTENT "// Compiled beside the libraries' precompiled header (velmora_library).\n")
add_library(velmora_library_pch OBJECT ${PROJECT_BINARY_DIR}/velmora_library_pch.cpp)
target_link_libraries(velmora_library_pch PRIVATE Qt5::Core)
target_compile_options(velmora_library_pch PRIVATE -fopenmp)
target_precompile_headers(velmora_library_pch PRIVATE ${VELMORA_PCH_HEADERS})

# Unity batches: a library's sources are compiled eight at a time, each batch as one source,
# so the headers every file of a library includes are compiled once per batch instead of once
# per file. The files of a batch share one translation unit: their file-local names (anonymous
# namespaces, static functions and variables, using-declarations, macros) must not clash. A file
# that cannot join sets SKIP_UNITY_BUILD_INCLUSION (say why beside it); files with their own
# compile definitions or include folders stay out of the batches anyway.
# -DVELMORA_UNITY_LIBRARIES=OFF compiles every file alone (e.g. to find a clash, or for a
# development build where one edited file recompiles alone).
option(VELMORA_UNITY_LIBRARIES "Compile the libraries' sources in batches (unity build)" ON)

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
    velmora_warnings_as_errors(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    if(NOT ARG_NO_PCH)
        target_compile_options(${name} PRIVATE -fopenmp)
        target_precompile_headers(${name} REUSE_FROM velmora_library_pch)
    endif()
    if(VELMORA_UNITY_LIBRARIES)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # Sources made during the build (the resource compiler's data files, an embedded font)
        # compile alone: every resource file defines the same static names, and data gains
        # nothing from sharing a batch.
        foreach(source IN LISTS ARG_SOURCES)
            string(FIND "${source}" "${CMAKE_CURRENT_BINARY_DIR}/" at)
            if(at EQUAL 0)
                set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
        # A class of a file that uses a type of the file's anonymous namespace counts as a
        # header's once the file is included into the batch's source.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# velmora_tests(<lib> [LIBS <more libs>...] [SERIAL <test file stems>...]
#               [OWN_PROGRAM <test file stems>...] [UNITY <tests|gltests>...])
# Every tests/<Name>Test.cpp of the folder goes into one of two test programs of the library:
# <lib>_tests holds the plain and the widget tests, <lib>_gltests the files ending in
# GlTest.cpp, which need an OpenGL context under Xvfb. Each test is still a CTest test of its
# own, run in a process of its own, named "<lib>.<name in lower case>.<Suite>.<Test>" (the
# name without Gl, Widget and Test), so `ctest -R <lib>.<name>` picks one file's tests.
# The label of each test is its file's kind (plain, widget, gl); the test main gives a test
# the application object of its kind: a QCoreApplication, a QApplication offscreen, or one
# on a display of its own. Other sources in tests/ are helpers shared by the folder's tests.
# SERIAL names test files (e.g. SingleApplicationTest) whose tests must not run beside
# others: ones whose system-wide resources (System V IPC keys made from file inodes) can
# collide.
# OWN_PROGRAM names test files that keep a program of their own, <lib>_<file name>: say why
# beside the call.
# UNITY names the programs (tests, gltests) whose files are compiled in batches of eight, each
# batch as one source (a unity build): a batch takes about a third of the processor time of its
# files compiled one by one, since the headers and GoogleTest's templates are compiled once
# per batch. The files of a batch share one translation unit, so their file-local names
# (anonymous namespaces, static functions, using-declarations) must not clash; a file that
# cannot join sets SKIP_UNITY_BUILD_INCLUSION (say why beside it). Files with their own
# definitions or include folders (velmora_test_file) stay out of the batches anyway.
# -DVELMORA_UNITY_TESTS=OFF compiles every file alone (e.g. to find a clash).
# Test code finds its fixtures through VELMORA_TEST_DATA (tests/data of the folder).
# Helpers that live only in one test file belong in an anonymous namespace: the files of a
# library share one program, where two classes of one name would silently be taken as one.
option(VELMORA_UNITY_TESTS "Compile the test programs that allow it in batches (unity build)" ON)
function(velmora_tests lib)
    cmake_parse_arguments(ARG "" "" "LIBS;SERIAL;OWN_PROGRAM;UNITY" ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        return()
    endif()
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    # Each program's name and its files (files_<name>).
    set(programs "")
    set(helpers "")
    foreach(f IN LISTS all)
        get_filename_component(stem ${f} NAME_WE)
        if(NOT f MATCHES "Test\\.cpp$")
            list(APPEND helpers ${f})
            continue()
        elseif(stem IN_LIST ARG_OWN_PROGRAM)
            set(program ${lib}_${stem})
        elseif(f MATCHES "GlTest\\.cpp$")
            set(program ${lib}_gltests)
        else()
            set(program ${lib}_tests)
        endif()
        list(APPEND programs ${program})
        list(APPEND files_${program} ${f})
    endforeach()
    list(REMOVE_DUPLICATES programs)
    set(extra "")
    if(helpers)
        add_library(${lib}_testhelpers STATIC ${helpers})
        set_target_properties(${lib}_testhelpers PROPERTIES AUTOMOC ON AUTORCC ON)
        velmora_test_code(${lib}_testhelpers)
        target_include_directories(${lib}_testhelpers PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_link_libraries(${lib}_testhelpers PUBLIC ${lib} ${ARG_LIBS} velmora_testsupport)
        velmora_warnings_as_errors(${lib}_testhelpers)
        set(extra ${lib}_testhelpers)
    endif()
    foreach(exe IN LISTS programs)
        add_executable(${exe} ${files_${exe}})
        set_target_properties(${exe} PROPERTIES AUTOMOC ON AUTORCC ON)
        target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_compile_definitions(${exe} PRIVATE
            VELMORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
            VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
            VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
        target_link_libraries(${exe} PRIVATE ${extra} ${lib} ${ARG_LIBS} velmora_testmain velmora_lsan_options)
        velmora_test_code(${exe})
        velmora_warnings_as_errors(${exe})
        velmora_test_precompile_headers(${exe})
        string(REPLACE "${lib}_" "" kind ${exe})
        if(kind IN_LIST ARG_UNITY)
            velmora_unity_test_program(${exe})
        endif()
        velmora_discover_tests(${exe} LIB ${lib} SERIAL ${ARG_SERIAL})
        velmora_record_test_files(${exe} ${files_${exe}})
        foreach(f IN LISTS files_${exe})
            get_filename_component(stem ${f} NAME_WE)
            set_property(GLOBAL PROPERTY VELMORA_TEST_FILE_${lib}_${stem} ${exe} ${f})
        endforeach()
    endforeach()
endfunction()

# velmora_unity_test_program(<program>)
# Compiles a test program's files in batches of eight (velmora_tests' UNITY), unless
# VELMORA_UNITY_TESTS is off; for the test programs made outside velmora_tests too.
function(velmora_unity_test_program exe)
    if(VELMORA_UNITY_TESTS)
        set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # A type from a file's anonymous namespace used by a test class counts as a
        # header's once the file is included into the batch's source.
        target_compile_options(${exe} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# velmora_record_test_files(<program> <test files>...)
# Notes which test files share a program, in build/test-programs.txt, for the check that no
# two of them define one name outside an anonymous namespace (scripts/test-file-clashes,
# the test velmora_testsupport.file_clashes).
file(WRITE ${PROJECT_BINARY_DIR}/test-programs.txt "")
function(velmora_record_test_files exe)
    foreach(f IN LISTS ARGN)
        file(APPEND ${PROJECT_BINARY_DIR}/test-programs.txt "${exe} ${f}\n")
    endforeach()
endfunction()

# velmora_test_file(<lib> <file stem> [DEFINITIONS <defs>...] [INCLUDES <dirs>...]
#                   [LIBS <libs>...] [DEPENDS <targets>...] [TEST_PROPERTIES <prop> <value>...]
#                   [SMALL_SAMPLE])
# What one test file of velmora_tests needs beyond its library's tests: compile definitions
# and include folders of that file alone; libraries its program links and targets built
# before it, for the whole program; CTest properties of the file's tests (one value each,
# e.g. FIXTURES_REQUIRED). SMALL_SAMPLE: the file's tests only read the small sample product,
# which the test run writes once (the test tools_samplegen.small_sample, a CTest fixture)
# into VELMORA_SMALL_SAMPLE_DIR; they find it through the environment variable
# VELMORA_SMALL_SAMPLE (SmallSampleTest.h). A file that does not exist (yet) is passed over.
# WALL_CLOCK <Suite.Test>...: tests that mostly wait on the clock (an idle minute): they hold
# no core of test.sh's run (every other test holds one, RESOURCE_GROUPS cores:1).
set(VELMORA_SMALL_SAMPLE_DIR ${PROJECT_BINARY_DIR}/test-samples/small)
function(velmora_test_file lib stem)
    cmake_parse_arguments(ARG "SMALL_SAMPLE" "" "DEFINITIONS;INCLUDES;LIBS;DEPENDS;TEST_PROPERTIES;WALL_CLOCK" ${ARGN})
    if(ARG_SMALL_SAMPLE)
        list(APPEND ARG_DEPENDS samplegen)
        list(APPEND ARG_TEST_PROPERTIES FIXTURES_REQUIRED velmora_small_sample
                                        ENVIRONMENT VELMORA_SMALL_SAMPLE=${VELMORA_SMALL_SAMPLE_DIR})
    endif()
    get_property(found GLOBAL PROPERTY VELMORA_TEST_FILE_${lib}_${stem})
    if(NOT found)
        return()
    endif()
    list(GET found 0 exe)
    list(GET found 1 source)
    if(ARG_DEFINITIONS)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${exe} APPEND PROPERTY COMPILE_DEFINITIONS ${ARG_DEFINITIONS})
    endif()
    if(ARG_INCLUDES)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${exe} APPEND PROPERTY INCLUDE_DIRECTORIES ${ARG_INCLUDES})
    endif()
    if(ARG_LIBS)
        target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
    endif()
    if(ARG_DEPENDS)
        add_dependencies(${exe} ${ARG_DEPENDS})
    endif()
    while(ARG_TEST_PROPERTIES)
        list(POP_FRONT ARG_TEST_PROPERTIES property value)
        set_property(TARGET ${exe} APPEND PROPERTY VELMORA_FILE_TEST_PROPERTIES "${stem}=${property}=${value}")
    endwhile()
    set_property(TARGET ${exe} APPEND PROPERTY VELMORA_WALL_CLOCK_TESTS ${ARG_WALL_CLOCK})
endfunction()

# velmora_discover_tests(<program> LIB <lib> [KIND <label>] [SERIAL <file stems>...])
# Registers the tests of a test program with CTest once it is linked (see
# VelmoraDiscoverTests.cmake). The program's main answers --velmora_list_tests_by_file
# (TestListing.h). KIND gives every test one label instead of its file's kind.
set(VELMORA_DISCOVER_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VelmoraDiscoverTests.cmake)
function(velmora_discover_tests exe)
    cmake_parse_arguments(ARG "" "LIB;KIND" "SERIAL" ${ARGN})
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${exe}")
    add_custom_command(TARGET ${exe} POST_BUILD
        BYPRODUCTS "${base}_tests.cmake"
        COMMAND "${CMAKE_COMMAND}"
                -D "TEST_EXECUTABLE=$<TARGET_FILE:${exe}>"
                -D "LIB=${ARG_LIB}"
                -D "KIND=${ARG_KIND}"
                -D "SERIAL=${ARG_SERIAL}"
                -D "FILE_PROPERTIES=$<TARGET_PROPERTY:${exe},VELMORA_FILE_TEST_PROPERTIES>"
                -D "WALL_CLOCK=$<TARGET_PROPERTY:${exe},VELMORA_WALL_CLOCK_TESTS>"
                -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
                -D "TEST_TIMEOUT=300"
                -D "DISCOVERY_TIMEOUT=60"
                -D "CTEST_FILE=${base}_tests.cmake"
                -P "${VELMORA_DISCOVER_TESTS_SCRIPT}"
        VERBATIM)
    file(WRITE "${base}_include.cmake"
        "if(EXISTS \"${base}_tests.cmake\")\n"
        "  include(\"${base}_tests.cmake\")\n"
        "else()\n"
        "  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# velmora_test_code(<targets>...)
# Test code (test programs, their helpers, the test support) is compiled with -Og in an
# optimised build. Its assertions and fixtures take most of a cold build's compile time at
# -O3 (measured: -O3 takes 1.4 to 2 times the processor time of -Og for a test file), and it runs
# for milliseconds; the libraries under test keep the build type's optimisation.
# VELMORA_OPTIMISE_TESTS=ON compiles test code like everything else.
option(VELMORA_OPTIMISE_TESTS "Compile test code with the build type's optimisation" OFF)
function(velmora_test_code)
    if(NOT VELMORA_OPTIMISE_TESTS)
        foreach(target IN LISTS ARGN)
            target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)
        endforeach()
    endif()
endfunction()

# The headers nearly every test file includes, precompiled once for all test programs (the
# target velmora_test_pch, testsupport/CMakeLists.txt). GCC takes a precompiled header only
# where the macros it saw are defined the same way: the header is made with the macros every
# test file has (QtCore's, GoogleTest's) and none of a library's own (its data folder, the Qt
# modules it links). The one exception is _OPENMP, which ImageMagick's -fopenmp gives the
# tests of every library above atlas_style: all test code gets it, so that one header serves
# every program (no test uses OpenMP). One header per program cost more processor time than
# it saved in programs of a few files.
set(VELMORA_TEST_PCH_HEADERS <gtest/gtest.h> ${VELMORA_PCH_HEADERS})
# The program's collection of moc files compiles without it: the collection is mostly empty (a
# test file's own classes are moc'ed into its batch) or a few small moc files, and loading the
# header (over 100 MB) takes about 4.5 processor-seconds, thirty times an empty file's compile.
function(velmora_test_precompile_headers exe)
    if(TARGET velmora_test_pch)
        target_compile_options(${exe} PRIVATE -fopenmp)
        target_precompile_headers(${exe} REUSE_FROM velmora_test_pch)
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${exe}_autogen/mocs_compilation.cpp
                                    TARGET_DIRECTORY ${exe} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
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
        # The replay main, compiled once for all fuzz targets.
        if(NOT TARGET velmora_fuzz_replay)
            add_library(velmora_fuzz_replay OBJECT ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp)
        endif()
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:velmora_fuzz_replay>)
        if(ARG_CORPUS)
            add_test(NAME fuzz.${name} COMMAND ${name} ${ARG_CORPUS})
            set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300 RESOURCE_GROUPS cores:1)
        endif()
    endif()
endfunction()
