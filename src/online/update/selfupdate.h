#pragma once

#include <QString>
#include <QStringList>

// How this platform replaces the program's folder with a downloaded package:
// the script that does it, what it is given, whether this installation can be
// replaced at all, and how a start finishes what an interrupted update left.
// The platform file supplies what touches the file system's own operations.
namespace SelfUpdate {

enum class Refusal {
    None,
    // Installed by the system's package manager: the package manager owns the
    // files, and updates come through it.
    SystemInstall,
    // The folder, or the folder it lies in, cannot be written by this user.
    NotWritable,
    // A run from the build tree: its folder is the build's, not a program folder.
    BuildTree,
    // The folder holds more than a program folder does (for example a prefix
    // such as ~/.local that other programs share): replacing it would lose that.
    SharedFolder,
};

// The file name of the update script that lies beside the executable.
QString scriptName();

// The folder an update replaces: the installation's folder, which holds bin/
// with the executable.
QString programFolder();

// The script's argument list: the package, the process it waits for, the
// program folder, and the executable's path inside that folder, which it starts
// again from the replaced folder.
QStringList scriptArguments(const QString &packagePath, qint64 pid, const QString &programFolder,
                            const QString &programPath);

// Whether the script could replace the program folder.
Refusal replaceRefusal(const QString &programFolder);

// Finishes what an update left beside the program folder, once per start: the
// journal of an interrupted swap and hidden folders of earlier runs are
// removed (the folder's name holds the program that runs, whole). While the
// update script still works it is left alone, except that a new program it
// started removes the journal: that tells the script the new version runs.
void settleInterruptedSwap(const QString &programFolder);

} // namespace SelfUpdate
