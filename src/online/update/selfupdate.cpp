#include "selfupdate.h"

#include "foundation/config/programfolder.h"

#include <QCoreApplication>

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

QString settledText(Settled settled)
{
    switch (settled) {
    case Settled::Nothing:
        break;
    case Settled::KeptOld:
        return QCoreApplication::translate("SelfUpdate", "An update was interrupted before it was installed; "
                                                         "QUIB+ keeps the version it had.");
    case Settled::WentBack:
        return QCoreApplication::translate("SelfUpdate", "The new version did not start, so QUIB+ went back to the "
                                                         "version it had before.");
    case Settled::KeptNew:
        return QCoreApplication::translate("SelfUpdate", "An interrupted update was finished; QUIB+ runs the new "
                                                         "version.");
    }
    return QString();
}

} // namespace SelfUpdate
