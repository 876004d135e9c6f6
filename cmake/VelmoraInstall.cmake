# `cmake --install` puts both programs where the atlas program finds the globe program (the
# folder "Velmora Ravave Online" beside the atlas program's own folder, as in the build
# tree), a command for each in bin, and the desktop's side of the hand-off: a desktop file
# for each program and the MIME type of the hand-off file, which the globe program's desktop
# file opens (freedesktop conventions).
include(GNUInstallDirs)

set(VELMORA_INSTALL_ROOT "${CMAKE_INSTALL_LIBDIR}/velmora")
set(VELMORA_HANDOFF_MIME "application/x-velmora-handoff")
set(VELMORA_ATLAS_EXEC "${CMAKE_INSTALL_FULL_LIBDIR}/velmora/app/VelmoraAtlas")
set(VELMORA_GLOBE_EXEC "${CMAKE_INSTALL_FULL_LIBDIR}/velmora/Velmora Ravave Online/VelmoraRavaveOnline")

if(TARGET VelmoraAtlas)
    install(TARGETS VelmoraAtlas RUNTIME DESTINATION "${VELMORA_INSTALL_ROOT}/app")
endif()
if(TARGET VelmoraRavaveOnline)
    install(TARGETS VelmoraRavaveOnline RUNTIME DESTINATION "${VELMORA_INSTALL_ROOT}/Velmora Ravave Online")
endif()

set(desktop_in "${PROJECT_SOURCE_DIR}/resources/desktop")
set(desktop_out "${PROJECT_BINARY_DIR}/desktop")
configure_file("${desktop_in}/velmora-atlas.desktop.in" "${desktop_out}/velmora-atlas.desktop" @ONLY)
configure_file("${desktop_in}/velmora-ravave-online.desktop.in" "${desktop_out}/velmora-ravave-online.desktop" @ONLY)
configure_file("${desktop_in}/velmora-handoff.xml.in" "${desktop_out}/velmora-handoff.xml" @ONLY)
install(FILES "${desktop_out}/velmora-atlas.desktop" "${desktop_out}/velmora-ravave-online.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${desktop_out}/velmora-handoff.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")

# Commands in bin, and the desktop's caches brought up to date; a staged install (DESTDIR)
# leaves the caches to its package's own scripts.
install(CODE "
    set(bin \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${VELMORA_ATLAS_EXEC}\" \"\${bin}/velmora-atlas\" SYMBOLIC)
    file(CREATE_LINK \"${VELMORA_GLOBE_EXEC}\" \"\${bin}/velmora-ravave-online\" SYMBOLIC)
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
        find_program(update_mime update-mime-database)
        if(update_mime)
            execute_process(COMMAND \"\${update_mime}\" \"${CMAKE_INSTALL_FULL_DATADIR}/mime\")
        endif()
        find_program(update_desktop update-desktop-database)
        if(update_desktop)
            execute_process(COMMAND \"\${update_desktop}\" \"${CMAKE_INSTALL_FULL_DATADIR}/applications\")
        endif()
    endif()
")
