# Installs Morenky as a desktop game: the program behind a launcher in bin/, its three
# picture sets, the icon and the desktop entry. The game works in the folder it is
# started in, so the launcher picks that folder (see desktop/morenky.in).
include(GNUInstallDirs)

set(MORENKY_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/morenky)
set(MORENKY_DATA_DIR ${CMAKE_INSTALL_DATADIR}/morenky)

install(TARGETS morenky RUNTIME DESTINATION ${MORENKY_GAME_DIR})

# The launcher finds the program and the pictures relative to itself, so the installed
# tree works under whatever prefix it is installed to.
file(RELATIVE_PATH MORENKY_TO_BINARY
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/morenky/morenky)
file(RELATIVE_PATH MORENKY_TO_PICTURES
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/morenky)
configure_file(${PROJECT_SOURCE_DIR}/desktop/morenky.in ${PROJECT_BINARY_DIR}/desktop/morenky @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/desktop/morenky DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY
    ${PROJECT_SOURCE_DIR}/pictures/obr
    ${PROJECT_SOURCE_DIR}/pictures/obr2
    ${PROJECT_SOURCE_DIR}/pictures/obr3
    DESTINATION ${MORENKY_DATA_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/pictures/morenky.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/pictures/morenky-256.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME morenky.png)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/morenky.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
