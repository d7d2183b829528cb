#include "selfupdate.h"

#include "foundation/config/programfolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What an installation lays out at the top of its folder and in share/ (see
// ProgramFolder), with the system settings a user may add; anything else there
// belongs to someone else.
const QSet<QString> kTopEntries = {QStringLiteral("bin"), QStringLiteral("tools"), QStringLiteral("share"),
                                   QStringLiteral("sysconfig")};
const QSet<QString> kShareEntries = {QStringLiteral("applications"), QStringLiteral("icons")};

bool holdsOnly(const QString &folder, const QSet<QString> &names)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!names.contains(entry))
            return false;
    }
    return true;
}

// A link or file is removed itself; a folder with everything in it, never
// following a link inside.
bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// The journal holds the inode of the folder that was unpacked: when the program
// folder's name now leads to it, the exchange took place and we are the new one.
bool runningFromNewFolder(const QString &journal, const QString &folder)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qulonglong inode = file.read(32).split('\n').value(0).trimmed().toULongLong(&ok);
    struct stat st;
    return ok && ::stat(QFile::encodeName(folder).constData(), &st) == 0 && qulonglong(st.st_ino) == inode;
}

} // namespace

namespace SelfUpdate {

Refusal replaceRefusal(const QString &programFolder)
{
    if (!ProgramFolder::buildTreeSource().isEmpty())
        return Refusal::BuildTree;
    const QString dir = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    // Debian's package manager installs below these; root can write there, but
    // replacing files that dpkg owns would break the package.
    static const char *const systemPrefixes[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
    for (const char *prefix : systemPrefixes) {
        const QString p = QString::fromLatin1(prefix);
        if (dir == p || dir.startsWith(p + '/'))
            return Refusal::SystemInstall;
    }
    const QString parent = QFileInfo(dir).absolutePath();
    if (dir == parent || ::access(QFile::encodeName(dir).constData(), W_OK) != 0 ||
        ::access(QFile::encodeName(parent).constData(), W_OK) != 0)
        return Refusal::NotWritable;
    if (!holdsOnly(dir, kTopEntries) || !holdsOnly(dir + QStringLiteral("/share"), kShareEntries))
        return Refusal::SharedFolder;
    return Refusal::None;
}

void settleInterruptedSwap(const QString &programFolder)
{
    const QFileInfo folder(QDir::cleanPath(programFolder));
    const QString base = folder.fileName();
    if (base.isEmpty() || !folder.isDir())
        return;
    const QString parent = folder.absolutePath();
    const QString journal = parent + QStringLiteral("/.") + base + QStringLiteral(".swap");

    // The update script holds this lock from start to end; so do we, briefly.
    const int lock = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        return;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // The script is at work. If it started us as the new version, it waits
        // for the journal to go as the sign that we run.
        if (runningFromNewFolder(journal, folder.absoluteFilePath())) {
            qInfo().noquote() << "SelfUpdate: the new version runs";
            QFile::remove(journal);
        }
        ::close(lock);
        return;
    }
    const QFileInfo journalInfo(journal);
    if (journalInfo.exists() || journalInfo.isSymLink()) {
        qInfo().noquote() << "SelfUpdate: an interrupted update is finished";
        QFile::remove(journal);
    }
    const QString newPrefix = QStringLiteral(".") + base + QStringLiteral(".new.");
    const QString oldPrefix = QStringLiteral(".") + base + QStringLiteral(".old.");
    const QStringList entries =
        QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!entry.startsWith(newPrefix) && !entry.startsWith(oldPrefix))
            continue;
        const QString path = parent + QLatin1Char('/') + entry;
        if (!removeEntry(path))
            qWarning().noquote() << "SelfUpdate: cannot remove" << path;
        else
            qInfo().noquote() << "SelfUpdate: removed" << path;
    }
    ::close(lock);
}

} // namespace SelfUpdate
