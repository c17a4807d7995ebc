# `cpack -G DEB` in the build folder makes morenky_<version>_<arch>.deb, a Debian package
# that installs the game under /usr where Debian keeps games (Debian Policy 11.11): the
# launcher in /usr/games and the picture sets in /usr/share/games/morenky. The program
# behind the launcher is no command of its own, so it lives in /usr/libexec/morenky.
# Installs from source keep their own layout (Install.cmake).

set(MORENKY_PACKAGE_MAINTAINER "Morenky <morenky@morenky.invalid>" CACHE STRING
    "Maintainer field of the Debian package")

# The package's layout is a component of its own: a plain `cmake --install` leaves it out,
# and cpack installs nothing else.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
morenky_install_game(COMPONENT debian EXCLUDE_FROM_ALL
    PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX}
    LAUNCHER games
    PROGRAM libexec/morenky
    DATA share/games/morenky)

# A native Debian package keeps its history in changelog.gz beside the copyright.
set(MORENKY_CHANGELOG ${PROJECT_BINARY_DIR}/layout/debian/changelog)
configure_file(${PROJECT_SOURCE_DIR}/desktop/changelog.in ${MORENKY_CHANGELOG} @ONLY)
morenky_gzip(${MORENKY_CHANGELOG})
add_custom_target(morenky_package_changelog ALL DEPENDS ${MORENKY_CHANGELOG}.gz)
install(FILES ${MORENKY_CHANGELOG}.gz DESTINATION share/doc/morenky
    COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Morenky;debian;/")
set(CPACK_PACKAGE_NAME morenky)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval battle game for two players at one computer")
set(CPACK_PACKAGE_DESCRIPTION [=[
Two players share one computer and a mouse. Each types a name and lays out a
fleet of ten ships on a 10 x 10 grid while the other looks away; then they
take turns firing at the opponent's hidden grid. A hit fires again, a miss
ends the turn; whoever sinks all of the other's ships first wins.

A battle can be saved and resumed, and the board can be drawn in three
picture sets. The window and its messages are in Slovak.]=])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORENKY_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from the program itself, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's captions are laid out for the metrics of Liberation Sans. The Czech window
# takes Qt's own buttons and file dialog from Qt's Czech translation; without it they stay
# English and the game's own texts are Czech all the same.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
# Directories of a package belong to root and are not writable by others.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
