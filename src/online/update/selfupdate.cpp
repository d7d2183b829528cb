/*
 * Holds the fixed names and the argument order an update uses, and turns the results of its checks
 * into sentences for the player. refusalText() picks the sentence for a Refusal and hands things
 * that are not the player's own to foreignText(), which asks holderOf() who owns them at that
 * moment. settledText() does the same for what a start found, and falls back on those two where
 * something stood in the way. No state is kept between calls.
 */
#include "selfupdate.h"

#include "foundation/config/programfolder.h"
#include "foundation/util/fileoputils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace SelfUpdate {

QString scriptName()
{
    return QStringLiteral("quib-update.sh");
}

QString programFolder()
{
    return ProgramFolder::root();
}

// The arguments carry no labels, so their order is the agreement with the script: a change here
// needs the same change there. A pid of 4321 goes as the text "4321".
QStringList scriptArguments(const QString &packagePath, qint64 pid, const QString &programFolder,
                            const QString &programPath)
{
    return {packagePath, QString::number(pid), programFolder, programPath};
}

QStringList updateParts()
{
    return {scriptName(), QStringLiteral("quib-swap")};
}

// The switch has no default, so that a compiler can warn when a new Refusal is not sorted into one
// of the two groups; until then it would count as false.
bool settlesAt(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
    case Refusal::OpenFolder:
    case Refusal::ForeignFile:
    // For this and the two before it a start still looks: settleInterruptedSwap() repeats the
    // ownership checks itself, touches nothing that fails them, and reports Ignored so that the
    // player learns what is in the way.
    case Refusal::ForeignFolder:
        return true;
    case Refusal::SystemInstall:
    case Refusal::NotWritable:
    case Refusal::ParentNotWritable:
    case Refusal::BuildTree:
    case Refusal::SharedFolder:
        break;
    }
    return false;
}

namespace {

// A folder an update can replace: the player's own, inside one of theirs.
QString suggestedFolder()
{
    // Only a name to show as an example: nothing here creates the folder or checks that it exists.
    return FileOpUtils::shownPath(QDir::homePath() + QStringLiteral("/Apps/QUIB+"));
}

// Chooses among three texts by owner and by whether the player can move the thing. For an ordinary
// user, a file of root's directly in /tmp gives otherUser "root" and movable false, so the last
// text; the same file in a folder of the player's own is movable and gets the second.
QString foreignText(const QString &where)
{
    const QString place = FileOpUtils::shownPath(where);
    const Holder holder = holderOf(where);
    if (holder.otherUser.isEmpty() || holder.movable) {
        // Empty means the player's own entry, or one that is gone by now, so there is no user to
        // name.
        if (holder.otherUser.isEmpty())
            return QCoreApplication::translate(
                       "UpgradeManager",
                       "%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. "
                       "Please remove it, or install the new version from the download page.")
                .arg(place);
        return QCoreApplication::translate(
                   "UpgradeManager", "%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it "
                                     "is there. Please remove it or move it elsewhere, or install the new version "
                                     "from the download page.")
            .arg(place, holder.otherUser);
    }
    // In a sticky folder such as /tmp only its owner may take it away: the
    // player's way out is another folder.
    return QCoreApplication::translate(
               "UpgradeManager",
               "%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 "
               "or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or "
               "install the new version from the download page.")
        .arg(place, holder.otherUser, suggestedFolder());
}

} // namespace

QString refusalText(Refusal refusal, const QString &where)
{
    // Texts with several markers are filled by one arg() call with all the values, which replaces
    // in a single pass: a "%2" inside a folder's name is not taken for a marker.
    const QString place = FileOpUtils::shownPath(where);
    switch (refusal) {
    case Refusal::SystemInstall:
        return QCoreApplication::translate("UpgradeManager",
                                           "QUIB+ is installed in the system folder %1 and does not replace itself "
                                           "there. Please install the new version from the download page.")
            .arg(place);
    // Names no path, because replaceRefusal() returns this refusal without filling in where.
    case Refusal::BuildTree:
        return QCoreApplication::translate("UpgradeManager",
                                           "This QUIB+ runs from its build folder and does not replace itself. "
                                           "Please install the new version from the download page.");
    // Here place is the stray entry and not the program folder: a notes.txt in the folder QUIB+ is
    // shown with its path ending in QUIB+/notes.txt.
    case Refusal::SharedFolder:
        return QCoreApplication::translate(
                   "UpgradeManager",
                   "QUIB+'s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, "
                   "so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install "
                   "the new version from the download page.")
            .arg(place, suggestedFolder());
    case Refusal::OpenFolder:
        return QCoreApplication::translate(
                   "UpgradeManager", "Other users can change the folder %1, so QUIB+ does not replace itself there. "
                                     "Keep QUIB+ in a folder only you can change, such as %2, or install the new "
                                     "version from the download page.")
            .arg(place, suggestedFolder());
    case Refusal::ForeignFile:
        return foreignText(where);
    case Refusal::ForeignFolder: {
        // A Refusal carries no user name, so the owner is looked up again.
        const QString owner = holderOf(where).otherUser;
        // The player's own, but not a folder (a link): what stands there is
        // theirs to mend.
        if (owner.isEmpty())
            return foreignText(where);
        return QCoreApplication::translate(
                   "UpgradeManager", "QUIB+'s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ "
                                     "in a folder of your own, such as %3, or install the new version from the "
                                     "download page.")
            .arg(place, owner, suggestedFolder());
    }
    // The second marker is the parent of where: /opt/games/QUIB+ gives /opt/games. cleanPath()
    // drops a trailing slash first, as absolutePath() would otherwise return the program folder
    // itself.
    case Refusal::ParentNotWritable:
        // The new version is unpacked beside the program folder, and the two
        // change places there.
        return QCoreApplication::translate(
                   "UpgradeManager",
                   "QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, "
                   "and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, "
                   "such as %3, or install the new version from the download page.")
            .arg(place, FileOpUtils::shownPath(QFileInfo(QDir::cleanPath(where)).absolutePath()), suggestedFolder());
    case Refusal::NotWritable:
    // None has no text of its own and would get the one for NotWritable, so a caller has to rule
    // it out first, as settledText() does for Ignored.
    case Refusal::None:
        break;
    }
    return QCoreApplication::translate(
               "UpgradeManager",
               "You cannot write to QUIB+'s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a "
               "folder of its own inside one you can write to, such as %2, or install the new version from the "
               "download page.")
        .arg(place, suggestedFolder());
}

QString missingPartText(const QString &path)
{
    return QCoreApplication::translate("UpgradeManager",
                                       "QUIB+ cannot update itself: %1, which does the update, is missing or cannot "
                                       "be run. Please install the new version from the download page.")
        .arg(FileOpUtils::shownPath(path));
}

QString settledText(const Settling &settling, const QString &runningVersion)
{
    switch (settling.settled) {
    case Settled::Nothing:
        break;
    case Settled::KeptOld:
    // The two differ in whether the new copy had already taken the folder's place, which changes
    // nothing for the player, so they share a sentence.
    case Settled::Interrupted:
        return QCoreApplication::translate("SelfUpdate", "An update was interrupted, so QUIB+ still runs version %1.")
            .arg(runningVersion);
    case Settled::WentBack:
        return QCoreApplication::translate("SelfUpdate", "The new version did not start, so QUIB+ went back to "
                                                         "version %1.")
            .arg(runningVersion);
    case Settled::KeptNew:
        return QCoreApplication::translate("SelfUpdate", "An interrupted update was finished; QUIB+ runs the new "
                                                         "version.");
    // Comes about in two ways: leftAlone() fills in only a path and leaves refusal at None, while
    // an unsafe folder brings its refusal along.
    case Settled::Ignored:
        // A start leaves it alone, and an update refuses while it is there;
        // where others could change the folders, those are what is in the way.
        return settling.refusal == Refusal::None ? foreignText(settling.where)
                                                 : refusalText(settling.refusal, settling.where);
    case Settled::Refused:
        return refusalText(settling.refusal, settling.where);
    // Left for failures without a visible reason: settleUnderLock() turns Failed into Refused when
    // replaceRefusal() finds one.
    case Settled::Failed:
        return QCoreApplication::translate("SelfUpdate", "The update could not be installed, so QUIB+ still runs "
                                                         "version %1.")
            .arg(runningVersion);
    }
    // Reached for Nothing, as the other cases return their own text.
    return QString();
}

} // namespace SelfUpdate
