# Warnings as errors, library by library. Every library compiles with -Wall -Wextra (top
# CMakeLists.txt); the libraries listed here also with -Werror, and so do their test
# programs and test helpers, so a warning that comes back in them fails the build and CI.
# Warnings from system headers (Qt, GLEW, GoogleTest come in as -isystem) do not count.
#
# A library joins the list once a build of it and of its tests prints no warning. The list
# only grows; once it holds every library, -Werror moves to the project's compile options
# and the list goes.
option(VELMORA_WARNINGS_AS_ERRORS
       "Treat warnings as errors in the libraries of VELMORA_WARNING_FREE (off only to try a new compiler)" ON)

set(VELMORA_WARNING_FREE
    velmora_testsupport
    globe_services
    globe_netdialog
    globe_usercontent
    globe_dialogs
    atlas_style
    atlas_relief_engine
    atlas_search_core
    atlas_search
    atlas_viewcontrol_scenefile
    atlas_exercises_lessonfile
    globe_engine
    globe_mapdata
    globe_interface3d
    atlas_catalogue
    atlas_app
    atlas_panelkit
    atlas_view
    atlas_drawing
    atlas_exercises
    atlas_relief
    atlas_layers
    atlas_viewcontrol
    atlas_online
    atlas_browser
    atlas_mainwindow
    atlas_platform
    atlas_program
    globe_app
    base
    base_atlas
    resources
    tools_containerwriter
    tools_samplegen
    tools_tilemaker
)

# velmora_warnings_as_errors(<target> <library>): -Werror for <target> (the library itself, or
# one of its test programs) when <library> is listed.
function(velmora_warnings_as_errors target lib)
    if(VELMORA_WARNINGS_AS_ERRORS AND lib IN_LIST VELMORA_WARNING_FREE)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
