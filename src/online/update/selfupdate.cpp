#include "selfupdate.h"

#include "foundation/config/programfolder.h"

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

} // namespace SelfUpdate
