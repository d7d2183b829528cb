#include "selfupdate.h"

#include "foundation/config/programfolder.h"
#include "foundation/util/fileoputils.h"

#include <QCoreApplication>
#include <QDir>

namespace SelfUpdate {

QString scriptName()
{
    return QStringLiteral("quib-update.sh");
}

QString programFolder()
{
    return ProgramFolder::root();
}

QStringList scriptArguments(const QString &packagePath, qint64 pid, const QString &programFolder,
                            const QString &programPath)
{
    return {packagePath, QString::number(pid), programFolder, programPath};
}

bool settlesAt(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
    case Refusal::OpenFolder:
    case Refusal::ForeignFile:
        return true;
    case Refusal::SystemInstall:
    case Refusal::NotWritable:
    case Refusal::BuildTree:
    case Refusal::SharedFolder:
        break;
    }
    return false;
}

QString refusalText(Refusal refusal, const QString &where)
{
    const QString place = FileOpUtils::shownPath(where);
    switch (refusal) {
    case Refusal::SystemInstall:
        return QCoreApplication::translate(
            "UpgradeManager", "QUIB+ was installed by the system's package manager and cannot replace itself. "
                              "Please install the new version from the download page.");
    case Refusal::BuildTree:
        return QCoreApplication::translate("UpgradeManager",
                                           "This QUIB+ runs from its build folder and does not replace itself. "
                                           "Please install the new version from the download page.");
    case Refusal::SharedFolder:
        return QCoreApplication::translate("UpgradeManager",
                                           "QUIB+ shares its folder with other files and cannot replace itself. "
                                           "Please install the new version from the download page.");
    case Refusal::OpenFolder:
        return QCoreApplication::translate(
                   "UpgradeManager", "Other users can change the folder %1, so QUIB+ does not replace itself there. "
                                     "Keep QUIB+ in a folder only you can change, such as %2, or install the new "
                                     "version from the download page.")
            .arg(place, FileOpUtils::shownPath(QDir::homePath() + QStringLiteral("/Apps/QUIB+")));
    case Refusal::ForeignFile:
        return QCoreApplication::translate(
                   "UpgradeManager", "%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. "
                                     "Please remove it, or install the new version from the download page.")
            .arg(place);
    case Refusal::NotWritable:
    case Refusal::None:
        break;
    }
    return QCoreApplication::translate("UpgradeManager", "QUIB+ cannot write to its folder and cannot replace itself. "
                                                         "Please install the new version from the download page.");
}

QString settledText(const Settling &settling, const QString &runningVersion)
{
    switch (settling.settled) {
    case Settled::Nothing:
        break;
    case Settled::KeptOld:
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
    case Settled::Ignored:
        return QCoreApplication::translate("SelfUpdate", "%1 does not belong to QUIB+, so QUIB+ left it alone and "
                                                         "cannot update itself while it is there.")
            .arg(FileOpUtils::shownPath(settling.where));
    case Settled::Refused:
        return refusalText(settling.refusal, settling.where);
    case Settled::Failed:
        return QCoreApplication::translate("SelfUpdate", "The update could not be installed, so QUIB+ still runs "
                                                         "version %1.")
            .arg(runningVersion);
    }
    return QString();
}

} // namespace SelfUpdate
