/*
 * Finds, reads and stores the key-map files of an app on disk, as folders nested base, package,
 * model. Path functions build on one another from the configured base folder inwards, checking
 * names and creating missing folders, so even a lookup for reading can leave new empty folders
 * behind. An empty string means failure or absence at each step and is passed up unchanged.
 * Reading tries the user's file, then the cloud copy, then the package default; storing touches
 * just the cloud copy and its update time. No state is kept between calls.
 */
#include "keymapstore.h"

#include "foundation/config/config.h"
#include "foundation/util/atomicfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Longest name a folder entry may have on the file systems we write to.
constexpr int kMaxNameBytes = 255;

// One plain path component: no "." or "..", no separator of either platform, no
// NUL. An empty model is allowed: its files then sit in the package folder.
bool isSafeComponent(const QString &name, bool allowEmpty)
{
    if (name.isEmpty())
        return allowEmpty;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains('/') || name.contains('\\') || name.contains(QChar(0)))
        return false;
    // The limit counts UTF-8 bytes, not characters: 100 characters of three bytes each make 300
    // bytes and are refused.
    return name.toUtf8().size() <= kMaxNameBytes;
}

// The folder, created with its parents when missing; empty when it is not a
// folder afterwards.
QString ensureFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return path;
    // The result of mkpath is not used; the check below decides, so a folder that someone else
    // created meanwhile counts as success and a plain file of that name as failure.
    QDir().mkpath(path);
    return QFileInfo(path).isDir() ? path : QString();
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, bytes) == AtomicWriteResult::Ok;
}

} // namespace

QString getKeyMappingBasePath()
{
    const QString base = Config::getKeyMapPath();
    if (base.isEmpty())
        return QString();
    // A relative setting is resolved against the process's current directory, so callers get an
    // absolute path.
    const QString path = QDir(base).absolutePath();
    qDebug().noquote() << "base path" << path;
    return ensureFolder(path);
}

QString getAppKeyMappingBasePath(QString package)
{
    if (package.isEmpty()) {
        qWarning() << "warning getAppKeyMappingBasePath params empty!!!";
        return QString();
    }
    if (!isSafeComponent(package, false)) {
        qWarning() << "getAppKeyMappingBasePath refuses package name" << package;
        return QString();
    }
    const QString base = getKeyMappingBasePath();
    if (base.isEmpty())
        return QString();
    return ensureFolder(base + QDir::separator() + package);
}

QString getAppKeyMappingPath(QString model, QString package)
{
    // Checked before the package folder is asked for, so a refused model name creates nothing on
    // disk.
    if (!isSafeComponent(model, true)) {
        qWarning() << "getAppKeyMappingPath refuses model name" << model;
        return QString();
    }
    const QString packageFolder = getAppKeyMappingBasePath(package);
    if (packageFolder.isEmpty())
        return QString();
    return ensureFolder(packageFolder + QDir::separator() + model);
}

// Without evenIfMissing the result is empty when there is no user.json. The flag runs opposite to
// onlyIfExists of getCloudKeyMappingPath: false here asks for the same check as true there.
QString getUserKeyMappingPath(QString model, QString package, bool evenIfMissing)
{
    const QString folder = getAppKeyMappingPath(model, package);
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QDir::separator() + "user.json";
    if (!evenIfMissing && !QFileInfo::exists(path))
        return QString();
    return path;
}

QString getCloudKeyMappingPath(QString model, QString package, bool onlyIfExists)
{
    const QString folder = getAppKeyMappingPath(model, package);
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QDir::separator() + "cloud.json";
    if (onlyIfExists && !QFileInfo::exists(path))
        return QString();
    return path;
}

QString getCloudUpdateTimePath(QString model, QString package)
{
    const QString folder = getAppKeyMappingPath(model, package);
    if (folder.isEmpty())
        return QString();
    return folder + QDir::separator() + "cloud_updatetime.txt";
}

// Returns an empty string for a missing, oversized or unopenable file as well as for an empty one,
// so callers can't tell these apart.
QString readKeyMappingFile(QString path)
{
    // No warning here: the path functions return an empty path for a file that doesn't exist,
    // which is an ordinary case.
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (!info.exists()) {
        qWarning() << "file not exist!" << path;
        return QString();
    }
    if (info.size() > kMaxKeyMapFileBytes) {
        qWarning() << "key mapping file too large" << path << info.size();
        return QString();
    }
    // Only a plain file: opening a pipe or a device placed there would wait forever.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "open file fail." << path;
        return QString();
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    // Read with a bound: the file may have grown since it was measured.
    const QString text = in.read(kMaxKeyMapFileBytes);
    file.close();
    return text;
}

QString readUserKeyMapping(QString model, QString package)
{
    const QString path = getUserKeyMappingPath(model, package, false);
    qDebug().noquote() << "user key mapping path" << path;
    return readKeyMappingFile(path);
}

QString readCloudKeyMapping(QString model, QString package)
{
    const QString path = getCloudKeyMappingPath(model, package, true);
    qDebug().noquote() << "cloud key mapping path" << path;
    return readKeyMappingFile(path);
}

// The default belongs to the package and not to a model, so it can still be found when the model
// name was refused.
QString readDefaultKeyMapping(QString package)
{
    const QString folder = getAppKeyMappingBasePath(package);
    QString path;
    if (!folder.isEmpty()) {
        const QString candidate = folder + QDir::separator() + "default.json";
        if (QFileInfo::exists(candidate))
            path = candidate;
    }
    qDebug().noquote() << "default key mapping path" << path;
    return readKeyMappingFile(path);
}

// The choice rests on emptiness alone. An empty or unreadable user.json falls through to the cloud
// copy, but one with malformed text is returned as it is, since nothing is parsed here.
QString readKeyMapping(QString model, QString package)
{
    QString text = readUserKeyMapping(model, package);
    if (text.isEmpty())
        text = readCloudKeyMapping(model, package);
    if (text.isEmpty())
        text = readDefaultKeyMapping(package);
    return text;
}

// Returns -1 when the cloud map or its time file is missing, empty or unreadable. A time without
// its map is thus ignored.
int readCloudUpdateTime(QString model, QString package)
{
    if (getCloudKeyMappingPath(model, package, true).isEmpty())
        return -1;
    const QString path = getCloudUpdateTimePath(model, package);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical() << "read keymapping meta file fail.";
        return -1;
    }
    // A decimal 32-bit number; anything longer is not one.
    const QByteArray bytes = file.read(64);
    file.close();
    if (bytes.isEmpty())
        return -1;
    bool ok = false;
    const int value = bytes.toInt(&ok, 10);
    // Text that isn't an int gives 0, not -1: "abc" does, and so does "3000000000", which
    // overflows 32 bits.
    return ok ? value : 0;
}

bool syncKeyMappingFile(QString model, QString package, int updateTime, QByteArray content)
{
    const QString path = getCloudKeyMappingPath(model, package, false);
    qDebug().noquote().nospace() << "sync file path " << path;
    if (path.isEmpty()) {
        qCritical() << "open file fail.";
        return false;
    }
    // The same limit as in readKeyMappingFile; a larger file could be stored but would be refused
    // on reading.
    if (content.size() > kMaxKeyMapFileBytes) {
        qCritical() << "key mapping too large to store" << content.size();
        return false;
    }
    // The map goes first, the time second. If the second write fails, the new map sits beside the
    // old time or none, and the call returns false; in the reverse order, a failure could leave a
    // new time vouching for an old map.
    if (!writeAtomically(path, content)) {
        qCritical() << "open file fail.";
        return false;
    }
    const QString timePath = getCloudUpdateTimePath(model, package);
    if (timePath.isEmpty() || !writeAtomically(timePath, QByteArray::number(updateTime))) {
        qCritical() << "open meta file fail.";
        return false;
    }
    return true;
}
