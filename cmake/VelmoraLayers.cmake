# The libraries of the two programs in layers, lowest first. A library may use (link or
# include from) only libraries of the layers below its own: calls go down, news goes up
# through signals. Folders named on one line form one layer and do not use each other.
# Both programs stand on the shared layers; neither uses a library of the other.
#
# velmora_library() refuses a folder that is not declared here, and the configuration
# stops when a library links one at or above its own layer. testsupport/tests/LayersTest
# reads this file and the source tree and names every include line and every forward
# declaration that steps up.

set(VELMORA_LAYERS_SHARED
    "base"                        # files, strings, images and codecs, OpenGL helpers: what both programs share
    "base/atlas"                  # picture containers, image formats, the log and the process-id file: the atlas program's alone
)

set(VELMORA_LAYERS_ATLAS
    "atlas/viewcontrol/scenefile atlas/exercises/lessonfile" # the plain scene-file and lesson-file writers: Qt only, so the sample generator uses them too
    "atlas/style"                 # the colour table, style sheets and interface images, at the scale it is told
    "atlas/app"                   # the application core and its services; its message box and plain widgets are styled
    "atlas/search/core"           # the search's plain part: folding, phonetic keys, the register database
    "atlas/panelkit"              # the styled widgets every panel is built of (buttons, headers, lists, panels)
    "atlas/catalogue"             # the running product's maps and the content readers
    "atlas/view"                  # the map view: renderer, scenes, view objects and the navigator
    "atlas/relief/engine"         # the relief renderer under the relief view
    "atlas/drawing"               # the user's drawing layer and notes over a map view
    "atlas/exercises atlas/search atlas/relief" # features that sit on a map view; the exercises' items are drawing items
    "atlas/layers"                # a map's layers and legends with their pages, which switch what the view and its features show
    "atlas/viewcontrol"           # the product's map views, their layouts and scenes
    "atlas/online"                # downloads and online services; the download page
    "atlas/browser"               # the map browser, which hands the chosen maps to the view control
    "atlas/mainwindow"            # the main window, which creates and wires every panel
    "atlas/platform"              # the running product and the start-up, which own the main window
    "atlas/program"               # the application object and main of VelmoraAtlas
)

set(VELMORA_LAYERS_GLOBE
    "globe/services"              # the globe's process-wide values: start-up state, window metrics
    "globe/mapdata"               # the globe's map data and its readers
    "globe/usercontent"           # the user's own content, read as map data
    "globe/engine"                # the OpenGL globe renderer over the map data and the user's content
    "globe/interface3d"           # the 3D interface drawn over the globe
    "globe/dialogs"               # the dialogs of the globe program
    "globe/netsettings"           # the proxy choice and the network settings window with its connection test
    "globe/application"           # the application object and main of VelmoraRavaveOnline
)

# Upward uses still being cut, as "<folder> -> <folder>" with the reason. The link check and
# the layering test let exactly these pass. It is empty: every library uses only those
# below it, and it must stay so.
set(VELMORA_LAYER_DEBT
)

# Files whose forward declarations may name classes of higher layers (as "<file>" with the
# reason). testsupport/tests/LayersTest refuses a `class X;` anywhere else that names a class
# or form defined only above the file's layer.
set(VELMORA_LAYER_DECLARATION_EXCEPTIONS
    "atlas/style/MyUI.h"          # one styling object for every form of the program: it declares each form's initUi, whose body lives in the form's own library, so it names the forms it links none of
    "atlas/view/ViewObject.h"     # carries the drawing layer its owner made back to the panels that edit it, as the type they use; the view itself sees only ViewDrawingLayer
    "atlas/view/VLViewObject.h"   # carries the legend its owner made back to the layer pages, as the type they use; the view never calls it
)

# velmora_layer_of(<folder> <chain var> <rank var>): the chain (SHARED, ATLAS, GLOBE) and
# the rank of a declared folder within its chain; empty when it is not declared.
function(velmora_layer_of folder chain_var rank_var)
    set(chain "")
    set(rank "")
    foreach(c IN ITEMS SHARED ATLAS GLOBE)
        set(i 0)
        foreach(layer IN LISTS VELMORA_LAYERS_${c})
            string(REPLACE " " ";" members "${layer}")
            if(folder IN_LIST members)
                set(chain ${c})
                set(rank ${i})
            endif()
            math(EXPR i "${i} + 1")
        endforeach()
    endforeach()
    set(${chain_var} "${chain}" PARENT_SCOPE)
    set(${rank_var} "${rank}" PARENT_SCOPE)
endfunction()

# velmora_layer_register(<target>): called by velmora_library for a library in a layered
# folder (base/, atlas/, globe/); refuses one whose folder has no declared layer.
function(velmora_layer_register target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder MATCHES "^(base|atlas|globe)(/|$)")
        return()
    endif()
    velmora_layer_of(${folder} chain rank)
    if(chain STREQUAL "")
        message(FATAL_ERROR "${target}: the folder ${folder} has no layer; declare it in cmake/VelmoraLayers.cmake")
    endif()
    set_property(TARGET ${target} PROPERTY VELMORA_LAYER_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY VELMORA_LAYERED_TARGETS ${target})
endfunction()

# velmora_layer_allows(<folder> <used folder> <result var>): TRUE when a library of the first
# folder may use one of the second.
function(velmora_layer_allows folder used result_var)
    velmora_layer_of(${folder} chain rank)
    velmora_layer_of(${used} used_chain used_rank)
    set(ok FALSE)
    if(used_chain STREQUAL "SHARED" AND NOT chain STREQUAL "SHARED")
        set(ok TRUE)
    elseif(used_chain STREQUAL chain AND used_rank LESS rank)
        set(ok TRUE)
    elseif("${folder} -> ${used}" IN_LIST VELMORA_LAYER_DEBT)
        set(ok TRUE)
    endif()
    set(${result_var} ${ok} PARENT_SCOPE)
endfunction()

# velmora_check_layers(): run once every library is defined; stops the configuration at the
# first link from a library to one at or above its layer.
function(velmora_check_layers)
    get_property(targets GLOBAL PROPERTY VELMORA_LAYERED_TARGETS)
    set(errors "")
    foreach(target IN LISTS targets)
        get_target_property(folder ${target} VELMORA_LAYER_FOLDER)
        get_target_property(type ${target} TYPE)
        set(deps "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(deps ${target} LINK_LIBRARIES)
        endif()
        get_target_property(interface_deps ${target} INTERFACE_LINK_LIBRARIES)
        foreach(dep IN LISTS deps interface_deps)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
            if(NOT TARGET "${dep}")
                continue()
            endif()
            get_target_property(used ${dep} VELMORA_LAYER_FOLDER)
            if(NOT used OR used STREQUAL folder)
                continue()
            endif()
            velmora_layer_allows(${folder} ${used} ok)
            if(NOT ok)
                list(APPEND errors "${target} (${folder}) links ${dep} (${used}), which is not below it")
            endif()
        endforeach()
    endforeach()
    if(errors)
        list(REMOVE_DUPLICATES errors)
        list(JOIN errors "\n  " text)
        message(FATAL_ERROR "Links against the layers of cmake/VelmoraLayers.cmake:\n  ${text}")
    endif()
endfunction()
