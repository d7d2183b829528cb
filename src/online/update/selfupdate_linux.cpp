#include "selfupdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace SelfUpdate {

QString scriptName()
{
    return QStringLiteral("quib-update.sh");
}

QStringList scriptArguments(const QString &packagePath, qint64 pid, const QString &programFileName)
{
    return {packagePath, QString::number(pid), programFileName};
}

Refusal replaceRefusal(const QString &programDir)
{
    const QString dir = QDir::cleanPath(QFileInfo(programDir).absoluteFilePath());
    // Debian's package manager installs below these; root can write there, but
    // replacing files that dpkg owns would break the package.
    static const char *const systemPrefixes[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
    for (const char *prefix : systemPrefixes) {
        const QString p = QString::fromLatin1(prefix);
        if (dir == p || dir.startsWith(p + '/'))
            return Refusal::SystemInstall;
    }
    const QString parent = QFileInfo(dir).absolutePath();
    if (::access(QFile::encodeName(dir).constData(), W_OK) != 0 ||
        ::access(QFile::encodeName(parent).constData(), W_OK) != 0)
        return Refusal::NotWritable;
    return Refusal::None;
}

} // namespace SelfUpdate
