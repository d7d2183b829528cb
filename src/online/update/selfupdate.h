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
// which copy is the new one once it is unpacked ("new=<inode>"), that the script
// starts the new program ("started=<id>"), and that the new program runs
// ("confirmed=<id>", added by the new program). Nothing beside the folder is
// removed unless the journal names it. A lock file inside the program folder,
// which only the player can open, keeps the script and a starting program
// apart. Only the player's own journal, lock and folders count (see
// updatefiles_linux.h): anything else at their names is left alone, a start
// settles nothing through it, and an update does not run.
namespace SelfUpdate {

// Each refusal says what it is about in a path (`where` below).
enum class Refusal {
    None,
    // In a system folder (below /usr), where the system's package manager keeps
    // the files and updates come through it. Where: the program folder.
    SystemInstall,
    // The program folder cannot be written by this user. Where: the folder.
    NotWritable,
    // A run from the build tree: its folder is the build's, not a program folder.
    BuildTree,
    // The folder holds more than a program folder does (for example a prefix
    // such as ~/.local that other programs share): replacing it would lose that.
    // Where: one thing in it that is not the program's.
    SharedFolder,
    // Other users could rename what is in the program folder or in the folder
    // it lies in, and so swap in their own program at an update's names.
    // Where: that folder.
    OpenFolder,
    // Something that is not the player's own stands where the update keeps its
    // journal, lock or folders. Where: that file or folder.
    ForeignFile,
    // The folder the program folder lies in cannot be written by this user,
    // and an update unpacks the new version there, beside the program folder.
    // Where: the program folder.
    ParentNotWritable,
    // The program folder itself is not the player's own. Where: the folder.
    ForeignFolder,
};

// Who holds what stands at a path, as the player is told it.
struct Holder
{
    // The owner's user name (or number, without a name) when it is another
    // user's; empty when it is the player's own or nothing stands there.
    QString otherUser;
    // Whether the player could remove it or move it away: they may change the
    // folder it lies in, and its sticky bit, if any, does not stop them.
    bool movable = false;
};

// What a start found of an interrupted update, and did with it.
enum class Settled {
    // Nothing was left, or the update script is still at work.
    Nothing,
    // The update stopped before the new copy took the folder's place: its
    // unpacked files are removed, this copy stays.
    KeptOld,
    // The new copy had taken the folder's place but was never started: the
    // old copy is back in its place and has been started in this process's
    // place, which is how a start learns it.
    Interrupted,
    // The same, but the new copy had been started and never said that it runs.
    WentBack,
    // The new copy had said that it runs: the old copy is removed.
    KeptNew,
    // Something at the names of the update is not the player's own (where
    // says what), or others could change the folders an update left its
    // journal beside (refusal and where say which): nothing was touched.
    Ignored,
    // The update script did not run and started this copy again, since the
    // update may not run here (refusal and where say why).
    Refused,
    // The update script could not install the new version and started this
    // copy again.
    Failed,
};

struct Settling
{
    Settled settled = Settled::Nothing;
    // For Ignored: the file or folder that is not ours, or with a refusal, the
    // folder it is about; for Refused: what the refusal is about.
    QString where;
    Refusal refusal = Refusal::None;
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

// Whether the script could replace the program folder; where, when given,
// names the folder or file a refusal is about.
Refusal replaceRefusal(const QString &programFolder, QString *where = nullptr);

// Whether a start settles what an update left, for what replaceRefusal found:
// not where this is no installation that updates itself.
bool settlesAt(Refusal refusal);

// What the player reads when the program cannot replace itself: what is in
// the way, whose it is and what the player can do about it.
QString refusalText(Refusal refusal, const QString &where);

// Who holds what stands at path.
Holder holderOf(const QString &path);

// What the player reads when the update script is missing or cannot be run.
QString missingPartText(const QString &path);

// The update's own files beside the executable: the script and its helper.
QStringList updateParts();

// The lock file inside the program folder (a name an installation allows there).
QString lockFileName();

// Settles what an interrupted update left beside the program folder. Runs once,
// as early in a start as the program folder is known, before anything of the
// new version could fail: a new copy that never said it runs is replaced by the
// old one, which then starts in this process's place with the same arguments
// (this call returns only when that fails). While the update script works,
// nothing is touched; nor is anything that is not the player's own, and
// nothing at all where others could change the folders.
Settling settleInterruptedSwap(const QString &programFolder);

// Once the program runs (its first window is up): a new copy started by the
// update script says so in the journal, and finishes the update itself when
// the script is gone.
void confirmRunning(const QString &programFolder);

// The line that tells the player what a start settled, naming the version that
// runs now where that helps; empty for Nothing.
QString settledText(const Settling &settling, const QString &runningVersion);

} // namespace SelfUpdate
