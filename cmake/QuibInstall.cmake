# The installed layout, one program folder:
#
#   bin/quib, bin/quib-update.sh, bin/quib-swap    the program and its update
#   tools/                                         adb, device server, viewer
#   share/applications/quib.desktop                the menu entry
#   share/icons/hicolor/<size>/apps/quib.*         its icon
#
# `cmake --install build --prefix P` lays it out in P; the update package is the
# gzip'd tar of such a folder's contents (scripts/package.sh), and the Debian
# package puts it at /usr/lib/quib with the menu entry, icon and command in
# /usr (CPack, below).

install(TARGETS quib quib-swap RUNTIME DESTINATION bin)
install(PROGRAMS scripts/quib-update.sh DESTINATION bin)
install(FILES packaging/tools-README.txt DESTINATION tools RENAME README.txt)
install(FILES packaging/quib.desktop DESTINATION share/applications)
install(DIRECTORY packaging/icons/hicolor DESTINATION share/icons)

# The Debian package. The program folder lies in /usr/lib/quib, where the
# program does not replace itself: updates come through the package manager.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quib)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QUIB+")
set(CPACK_PACKAGE_CONTACT "QUIB+ support <support@quib.zovo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "play Android games on the PC with keyboard and mouse")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "QUIB+ shows the screen of an Android phone, reached through adb over USB or
Wi-Fi, in a window of its own and turns keyboard, mouse and wheel into
multi-finger touch on the phone, following a key map for each game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr/lib/quib)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quib.zovo.example")
# The libraries the program links (Qt 5, FFmpeg, OpenSSL, X11, ...) come from
# dpkg-shlibdeps (OpenSSL's libssl3 among them, which Qt also loads for TLS);
# these it needs at run time without linking them: adb and the audio output of
# Qt Multimedia.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adb, libqt5multimedia5-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb-system-files.cmake)
include(CPack)
