#pragma once

#include <QString>
#include <QStringList>

// How this platform replaces the program's folder with a downloaded package:
// the script that does it, what it is given, whether this installation can be
// replaced at all, and how a start finishes what an interrupted update left.
// The platform file supplies what touches the file system's own operations.
//
// The update script keeps a journal beside the program folder NAME, .NAME.swap:
// it names the run ("id=<id>"; the run's hidden folder is .NAME.new.<id>), says
// which copy is the new one once it is unpacked ("new=<inode>"), and that the
// new program runs ("confirmed=<id>", added by the new program). Nothing beside
// the folder is removed unless the journal names it. A lock file inside the
// program folder, which only the player can open, keeps the script and a
// starting program apart.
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

// What a start found of an interrupted update, and did with it.
enum class Settled {
    // Nothing was left, or the update script is still at work.
    Nothing,
    // The update stopped before the new copy took the folder's place: its
    // unpacked files are removed, this copy stays.
    KeptOld,
    // The new copy had taken the folder's place but never said that it runs:
    // the old copy is back in its place and has been started in this
    // process's place, which is how a start learns it.
    WentBack,
    // The new copy had said that it runs: the old copy is removed.
    KeptNew,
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

// The lock file inside the program folder (a name an installation allows there).
QString lockFileName();

// Settles what an interrupted update left beside the program folder. Runs once,
// as early in a start as the program folder is known, before anything of the
// new version could fail: a new copy that never said it runs is replaced by the
// old one, which then starts in this process's place with the same arguments
// (this call returns only when that fails). While the update script works,
// nothing is touched.
Settled settleInterruptedSwap(const QString &programFolder);

// Once the program runs (its first window is up): a new copy started by the
// update script says so in the journal, and finishes the update itself when
// the script is gone.
void confirmRunning(const QString &programFolder);

// The line that tells the player what a start settled; empty for Nothing.
QString settledText(Settled settled);

} // namespace SelfUpdate
