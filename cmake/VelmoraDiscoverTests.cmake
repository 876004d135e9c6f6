# Run at build time after a test program is linked (velmora_discover_tests): asks the program
# for its tests by source file and writes one CTest test per GoogleTest test, named
# "<LIB>.<file name without Gl/Widget/Test, in lower case>.<Suite>.<Test>", each run in a
# process of its own with --gtest_filter. Suite and test names are made as CMake's
# gtest_discover_tests makes them (pretty type and value parameters), so that a test keeps
# its name whichever program holds it.
#
# Variables: TEST_EXECUTABLE, LIB, CTEST_FILE, TEST_WORKING_DIR, DISCOVERY_TIMEOUT,
# TEST_TIMEOUT, KIND (optional: the label of every test; otherwise each file's kind),
# SERIAL (file names without .cpp whose tests run alone), FILE_PROPERTIES (entries
# "<file name without .cpp>=<property>=<value>": further properties of one file's tests),
# WALL_CLOCK (Suite.Test names of tests that hold no core of test.sh's run).

cmake_minimum_required(VERSION 3.25)

set(script "")

function(add_command NAME TEST_NAME)
    set(args "")
    foreach(arg ${ARGN})
        if(arg MATCHES "[^-./:a-zA-Z0-9_]")
            string(APPEND args " [==[${arg}]==]")
        else()
            string(APPEND args " ${arg}")
        endif()
    endforeach()
    string(APPEND script "${NAME}(${TEST_NAME} ${args})\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

function(generate_testname_guards OUTPUT OPEN_GUARD_VAR CLOSE_GUARD_VAR)
    set(open_guard "[=[")
    set(close_guard "]=]")
    set(counter 1)
    while("${OUTPUT}" MATCHES "${close_guard}")
        math(EXPR counter "${counter} + 1")
        string(REPEAT "=" ${counter} equals)
        set(open_guard "[${equals}[")
        set(close_guard "]${equals}]")
    endwhile()
    set(${OPEN_GUARD_VAR} "${open_guard}" PARENT_SCOPE)
    set(${CLOSE_GUARD_VAR} "${close_guard}" PARENT_SCOPE)
endfunction()

function(escape_square_brackets OUTPUT BRACKET PLACEHOLDER PLACEHOLDER_VAR OUTPUT_VAR)
    if("${OUTPUT}" MATCHES "\\${BRACKET}")
        set(placeholder "${PLACEHOLDER}")
        while("${OUTPUT}" MATCHES "${placeholder}")
            set(placeholder "${placeholder}_")
        endwhile()
        string(REPLACE "${BRACKET}" "${placeholder}" OUTPUT "${OUTPUT}")
        set(${PLACEHOLDER_VAR} "${placeholder}" PARENT_SCOPE)
        set(${OUTPUT_VAR} "${OUTPUT}" PARENT_SCOPE)
    endif()
endfunction()

if(NOT EXISTS "${TEST_EXECUTABLE}")
    message(FATAL_ERROR "Test program not found: ${TEST_EXECUTABLE}")
endif()
execute_process(
    COMMAND "${TEST_EXECUTABLE}" --velmora_list_tests_by_file
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT ${DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${output}")
endif()

generate_testname_guards("${output}" open_guard close_guard)
escape_square_brackets("${output}" "[" "__osb" open_sb output)
escape_square_brackets("${output}" "]" "__csb" close_sb output)
# Keep the semicolons of parameters.
string(REPLACE [[;]] [[\;]] output "${output}")
string(REPLACE "\n" ";" output "${output}")

set(prefix "")
set(kind "")
set(serial FALSE)
foreach(line ${output})
    if(line MATCHES "^@file (.*)$")
        get_filename_component(stem "${CMAKE_MATCH_1}" NAME_WE)
        if(NOT stem MATCHES "Test$")
            message(FATAL_ERROR "${TEST_EXECUTABLE}: tests outside a *Test.cpp file (${CMAKE_MATCH_1})")
        endif()
        string(REGEX REPLACE "(Gl|Widget)?Test$" "" short "${stem}")
        string(TOLOWER "${short}" short)
        set(prefix "${LIB}.${short}.")
        if(KIND)
            set(kind ${KIND})
        elseif(stem MATCHES "GlTest$")
            set(kind gl)
        elseif(stem MATCHES "WidgetTest$")
            set(kind widget)
        else()
            set(kind plain)
        endif()
        set(file_properties "")
        foreach(entry IN LISTS FILE_PROPERTIES)
            if(entry MATCHES "^([^=]+)=([A-Z_]+)=(.*)$" AND CMAKE_MATCH_1 STREQUAL stem)
                list(APPEND file_properties ${CMAKE_MATCH_2} "${CMAKE_MATCH_3}")
            endif()
        endforeach()
        if(stem IN_LIST SERIAL)
            set(serial TRUE)
        else()
            set(serial FALSE)
        endif()
    elseif(NOT line MATCHES "^  ")
        # A suite; the trailing '.' goes.
        string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
        if(line MATCHES "#")
            string(REGEX REPLACE "/.*" "" pretty_suite "${line}")
            string(REGEX REPLACE ".*/[0-9]+[ .#]+TypeParam = (.*)" "\\1" type_parameter "${line}")
            set(test_name_template "@prefix@@pretty_suite@.@pretty_test@<@type_parameter@>")
        else()
            set(pretty_suite "${suite}")
            set(test_name_template "@prefix@@pretty_suite@.@pretty_test@")
        endif()
        string(REGEX REPLACE "^DISABLED_" "" pretty_suite "${pretty_suite}")
    else()
        if(prefix STREQUAL "")
            message(FATAL_ERROR "${TEST_EXECUTABLE}: a test before its file in the listing")
        endif()
        string(STRIP "${line}" test)
        if(test MATCHES "#")
            string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" pretty_test "${test}")
        else()
            string(REGEX REPLACE " +#.*" "" pretty_test "${test}")
        endif()
        string(REGEX REPLACE "^DISABLED_" "" pretty_test "${pretty_test}")
        string(REGEX REPLACE " +#.*" "" test "${test}")

        string(CONFIGURE "${test_name_template}" testname)
        if(open_sb)
            string(REPLACE "${open_sb}" "[" testname "${testname}")
        endif()
        if(close_sb)
            string(REPLACE "${close_sb}" "]" testname "${testname}")
        endif()
        set(guarded_testname "${open_guard}${testname}${close_guard}")

        add_command(add_test "${guarded_testname}" "${TEST_EXECUTABLE}"
            "--gtest_filter=${suite}.${test}" "--gtest_also_run_disabled_tests")
        if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
            add_command(set_tests_properties "${guarded_testname}" PROPERTIES DISABLED TRUE)
        endif()
        add_command(set_tests_properties "${guarded_testname}" PROPERTIES
            WORKING_DIRECTORY "${TEST_WORKING_DIR}"
            SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
            LABELS ${kind} TIMEOUT ${TEST_TIMEOUT} RUN_SERIAL ${serial} ${file_properties})
        # One core of test.sh's run, unless the test mostly waits on the clock: then it
        # starts among the first, where it cannot end the run alone; a gl test also holds
        # one display of the run's pool, lent to it alone.
        set(groups "")
        if(kind STREQUAL "gl")
            list(APPEND groups "display:1")
        endif()
        if("${suite}.${test}" IN_LIST WALL_CLOCK)
            add_command(set_tests_properties "${guarded_testname}" PROPERTIES COST 100)
        else()
            list(APPEND groups "cores:1")
        endif()
        if(groups)
            string(JOIN "," groups ${groups})
            add_command(set_tests_properties "${guarded_testname}" PROPERTIES RESOURCE_GROUPS "${groups}")
        endif()
    endif()
endforeach()

file(WRITE "${CTEST_FILE}" "${script}")
