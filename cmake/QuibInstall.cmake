# The installed layout, one program folder:
#
#   bin/quib, bin/quib-update.sh, bin/quib-swap    the program and its update
#   tools/                                         adb, device server, viewer
#   share/applications/quib.desktop                the menu entry
#   share/icons/hicolor/<size>/apps/quib.*         its icon
#
# `cmake --install build --prefix P` lays it out in P; scripts/package.sh makes
# the update package (the gzip'd tar of such a folder's contents) and the Debian
# package (the folder at /usr/lib/quib, with the menu entry, icon and command in
# /usr) from it.

install(TARGETS quib quib-swap RUNTIME DESTINATION bin)
install(PROGRAMS scripts/quib-update.sh DESTINATION bin)
install(FILES packaging/tools-README.txt DESTINATION tools RENAME README.txt)
install(FILES packaging/quib.desktop DESTINATION share/applications)
install(DIRECTORY packaging/icons/hicolor DESTINATION share/icons)
