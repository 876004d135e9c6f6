# Warnings as errors. Everything compiles with -Wall -Wextra (top CMakeLists.txt); with
# -Werror on top, a warning in the project's own code stops the build and CI. Warnings from
# system headers (Qt, GLEW, GoogleTest come in as -isystem) do not count.
#
# The libraries and their tests get -Werror as they are made (velmora_library,
# velmora_tests); every other target of the project (the two programs, the tools, the demos,
# the benchmarks, the fuzz replays and their support libraries) gets it from
# velmora_all_warnings_as_errors once all are defined. It is one flag on the targets rather
# than a project-wide compile option, so that a target's command line does not change with
# the order in which it got it, and the shared compiler cache keeps its hits.
option(VELMORA_WARNINGS_AS_ERRORS
       "Treat warnings in the project's code as errors (off only to try a new compiler)" ON)

# velmora_warnings_as_errors(<target>): -Werror for <target>, once.
function(velmora_warnings_as_errors target)
    if(NOT VELMORA_WARNINGS_AS_ERRORS)
        return()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options OR NOT "-Werror" IN_LIST options)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# velmora_all_warnings_as_errors(): run once every target is defined; -Werror for each
# compiled target of the project's folders that does not have it yet. The targets that make
# a shared precompiled header keep their command line: they hold only system headers, and a
# new flag there would make the header anew and miss the cache for every file that uses it.
function(velmora_all_warnings_as_errors)
    set(folders ${PROJECT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${children})
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(header ${target} PRECOMPILE_HEADERS)
            if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
               AND NOT header)
                velmora_warnings_as_errors(${target})
            endif()
        endforeach()
    endwhile()
endfunction()
