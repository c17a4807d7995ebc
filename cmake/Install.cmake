# Installs Morenky as a desktop game: the program behind a launcher, its three picture sets,
# the icons, the desktop entry, the AppStream metainfo, the manual page and the copyright.
# The game works in the folder it is started in, so the launcher picks that folder (see
# desktop/morenky.in).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/PictureSets.cmake)
list(TRANSFORM MORENKY_PICTURE_SETS PREPEND ${PROJECT_SOURCE_DIR}/pictures/ OUTPUT_VARIABLE MORENKY_PICTURE_FOLDERS)
list(JOIN MORENKY_PICTURE_SETS " " MORENKY_PICTURE_SET_NAMES)
list(GET MORENKY_PICTURE_SETS 0 MORENKY_FIRST_PICTURE_SET)

# The AppStream id is a reverse domain name. The project has no domain of its own, so it
# uses "morenky.invalid", the reserved name that can never belong to anyone else; the same
# name stands in the maintainer's address of the package.
set(MORENKY_APPSTREAM_ID invalid.morenky.morenky)
set(MORENKY_SCREENSHOT_URL "https://morenky.invalid/battle.png" CACHE STRING
    "Web address of docs/battle.png, the screenshot that software centres show")

set(MORENKY_METAINFO ${PROJECT_BINARY_DIR}/desktop/${MORENKY_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/desktop/morenky.metainfo.xml.in ${MORENKY_METAINFO} @ONLY)

# morenky_install_game(COMPONENT name PREFIX dir LAUNCHER dir PROGRAM dir DATA dir
#                      [EXCLUDE_FROM_ALL])
# One complete installation of the game as component `name`: the launcher in LAUNCHER, the
# program in PROGRAM and the picture sets in DATA, all relative to the prefix; PREFIX is the
# one the manual page names. Everything else has the same place in every layout.
# morenky_gzip(FILE): FILE.gz made beside FILE at build time, compressed as Debian keeps
# manual pages and changelogs (no name or time stamp inside, so the bytes never vary).
function(morenky_gzip file)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nkf ${file}
        DEPENDS ${file}
        VERBATIM)
endfunction()

function(morenky_install_game)
    cmake_parse_arguments(G "EXCLUDE_FROM_ALL" "COMPONENT;PREFIX;LAUNCHER;PROGRAM;DATA" "" ${ARGN})
    set(how COMPONENT ${G_COMPONENT})
    if(G_EXCLUDE_FROM_ALL)
        list(APPEND how EXCLUDE_FROM_ALL)
    endif()
    set(generated ${PROJECT_BINARY_DIR}/layout/${G_COMPONENT})

    install(TARGETS morenky RUNTIME DESTINATION ${G_PROGRAM} ${how})

    # The launcher finds the program and the pictures relative to itself, so the installed
    # tree works under whatever prefix it is installed to.
    file(RELATIVE_PATH MORENKY_TO_BINARY /${G_LAUNCHER} /${G_PROGRAM}/morenky)
    file(RELATIVE_PATH MORENKY_TO_PICTURES /${G_LAUNCHER} /${G_DATA})
    configure_file(${PROJECT_SOURCE_DIR}/desktop/morenky.in ${generated}/morenky @ONLY)
    install(PROGRAMS ${generated}/morenky DESTINATION ${G_LAUNCHER} ${how})

    install(DIRECTORY ${MORENKY_PICTURE_FOLDERS} DESTINATION ${G_DATA} ${how})

    install(FILES ${PROJECT_SOURCE_DIR}/pictures/morenky.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps ${how})
    install(FILES ${PROJECT_SOURCE_DIR}/pictures/morenky-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME morenky.png ${how})
    install(FILES ${PROJECT_SOURCE_DIR}/desktop/morenky.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${how})
    install(FILES ${MORENKY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${how})
    install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morenky ${how})

    # The manual names the folder of the installed picture sets, so each layout has its own,
    # compressed as Debian keeps manual pages.
    set(MORENKY_PICTURES_FOLDER ${G_PREFIX}/${G_DATA})
    foreach(language en sk)
        set(page ${generated}/man/${language}/morenky.6)
        configure_file(${PROJECT_SOURCE_DIR}/man/morenky.${language}.6 ${page} @ONLY)
        morenky_gzip(${page})
        list(APPEND pages ${page}.gz)
    endforeach()
    add_custom_target(morenky_manual_${G_COMPONENT} ALL DEPENDS ${pages})
    install(FILES ${generated}/man/en/morenky.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${how})
    install(FILES ${generated}/man/sk/morenky.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/sk/man6 ${how})
endfunction()

# Installed from source, to any prefix: the launcher in bin/, which is on the PATH.
morenky_install_game(COMPONENT game
    PREFIX ${CMAKE_INSTALL_PREFIX}
    LAUNCHER ${CMAKE_INSTALL_BINDIR}
    PROGRAM ${CMAKE_INSTALL_LIBEXECDIR}/morenky
    DATA ${CMAKE_INSTALL_DATADIR}/morenky)
