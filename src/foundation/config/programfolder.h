#pragma once

#include <QString>

// Where the program's own files are. An installation lays out one folder:
// bin/ with the executable and its update script, tools/ with the adb, device
// server and viewer files the user may add, share/ with the desktop entry and
// icons, and sysconfig/ when the user adds system settings. A run from the build tree has no such folder; its tools and
// settings are in the source tree, which the build names in a marker beside the executable (an installation never
// carries it).
namespace ProgramFolder {

// The marker's file name, beside the executable in the build tree.
inline constexpr char kBuildTreeMarker[] = "quib-build-tree";

// The installation's folder: the parent of the executable's folder.
QString root();

// A file or folder below the installation's folder ("tools/adb/adb"), as a
// clean absolute path: what the player reads in a message names no "bin/..".
QString path(const QString &relative);

// The source tree of the build the executable runs from, or an empty text when
// it is not a build tree's executable (no marker beside it, or one that names no
// folder).
QString buildTreeSource();

} // namespace ProgramFolder
