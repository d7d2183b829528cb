# Run by CPack on the Debian package's staging folder, after the install: the
# program folder is /usr/lib/quib, and the desktop finds the menu entry and the
# icon, and the shell the command, only in /usr. They move there; /usr/bin/quib
# leads to the executable, whose own folder stays /usr/lib/quib/bin.
set(root ${CPACK_TEMPORARY_DIRECTORY})
set(folder ${root}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${folder}/bin)
    message(FATAL_ERROR "no program folder at ${folder}")
endif()
file(MAKE_DIRECTORY ${root}/usr/share ${root}/usr/bin)
file(RENAME ${folder}/share/applications ${root}/usr/share/applications)
file(RENAME ${folder}/share/icons ${root}/usr/share/icons)
file(REMOVE_RECURSE ${folder}/share)
file(RELATIVE_PATH target ${root}/usr/bin ${folder}/bin/quib)
file(CREATE_LINK ${target} ${root}/usr/bin/quib SYMBOLIC)
