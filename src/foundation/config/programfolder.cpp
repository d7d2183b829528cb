/*
 * Works out every path from the folder of the running executable, so the application object must
 * exist before a call.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProgramFolder {

QString root()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

QString path(const QString &relative)
{
    // An executable in /opt/app/bin and "tools/adb" give /opt/app/tools/adb.
    return QDir::cleanPath(root() + QLatin1Char('/') + relative);
}

QString buildTreeSource()
{
    QFile marker(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kBuildTreeMarker));
    // A path, nothing more: anything longer is not the marker the build writes.
    if (!marker.open(QIODevice::ReadOnly) || marker.size() > 4096)
        return QString();
    // One final newline is dropped below; other white space stays part of the path.
    QString path = QFile::decodeName(marker.readAll());
    if (path.endsWith(QLatin1Char('\n')))
        path.chop(1);
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !QFileInfo(path).isDir())
        return QString();
    return QDir::cleanPath(path);
}

} // namespace ProgramFolder
