#include "selfupdate.h"

#include "foundation/config/programfolder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The update script names its run to the new program it starts, and a copy
// that went back tells the copy it starts; neither is passed on further.
const char kRunVariable[] = "QUIB_UPDATE_RUN";
const char kSettledVariable[] = "QUIB_UPDATE_SETTLED";
const char kWentBack[] = "went-back";
// A journal holds three short lines.
constexpr qint64 kMaxJournalBytes = 4096;

// A new copy that the script started and then left holds the lock from its
// start until it has confirmed: another start meanwhile must not take it for a
// copy that never ran.
int s_confirmLock = -1;

// What an installation lays out at the top of its folder and in share/ (see
// ProgramFolder), with the system settings a user may add and the update's
// lock; anything else there belongs to someone else.
const QSet<QString> &topEntries()
{
    static const QSet<QString> names = {QStringLiteral("bin"), QStringLiteral("tools"), QStringLiteral("share"),
                                        QStringLiteral("sysconfig"), SelfUpdate::lockFileName()};
    return names;
}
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
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

bool isRealFolder(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Places
{
    QString folder;
    QString parent;
    QString base;
    QString journal() const { return parent + QStringLiteral("/.") + base + QStringLiteral(".swap"); }
    QString staging(const QString &id) const { return parent + QStringLiteral("/.") + base + ".new." + id; }
    QString lock() const { return folder + QLatin1Char('/') + SelfUpdate::lockFileName(); }
};

bool placesOf(const QString &programFolder, Places *places)
{
    const QFileInfo folder(QDir::cleanPath(programFolder));
    places->base = folder.fileName();
    if (places->base.isEmpty() || !folder.isDir())
        return false;
    places->folder = folder.absoluteFilePath();
    places->parent = folder.absolutePath();
    return true;
}

struct Journal
{
    // Something stands at the journal's name.
    bool present = false;
    QString id;
    bool hasNew = false;
    qulonglong newInode = 0;
    bool confirmed = false;
};

// Reads the journal without following a link in its name; lines that are not
// whole, and ids that could name anything but our own hidden folder, count for
// nothing.
Journal readJournal(const QString &path)
{
    Journal journal;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return journal;
    journal.present = true;
    if (!S_ISREG(st.st_mode))
        return journal;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return journal;
    QByteArray bytes(kMaxJournalBytes, '\0');
    qint64 got = 0;
    for (ssize_t n; got < kMaxJournalBytes && (n = ::read(fd, bytes.data() + got, kMaxJournalBytes - got)) > 0;)
        got += n;
    ::close(fd);
    bytes.truncate(int(got));
    static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // what follows the last line end is not whole
    QList<QByteArray> confirmations;
    for (const QByteArray &line : qAsConst(lines)) {
        if (line.startsWith("id=") && journal.id.isEmpty()) {
            const QString id = QString::fromLatin1(line.mid(3));
            if (idForm.match(id).hasMatch())
                journal.id = id;
        } else if (line.startsWith("new=") && !journal.hasNew) {
            journal.newInode = line.mid(4).toULongLong(&journal.hasNew);
        } else if (line.startsWith("confirmed=")) {
            confirmations << line.mid(10);
        }
    }
    journal.confirmed = !journal.id.isEmpty() && confirmations.contains(journal.id.toLatin1());
    return journal;
}

// The new copy holds the folder's name when the name leads to the folder the
// journal recorded.
bool exchanged(const Places &places, const Journal &journal)
{
    struct stat st;
    return journal.hasNew && ::stat(QFile::encodeName(places.folder).constData(), &st) == 0 &&
           qulonglong(st.st_ino) == journal.newInode;
}

// The lock file inside the program folder: made by us for us alone, never
// through a link in its name. -1 when it cannot be had.
int openLock(const Places &places)
{
    const int fd = ::open(QFile::encodeName(places.lock()).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != (S_IRUSR | S_IWUSR))
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    return fd;
}

// The lock when nobody holds it (the update script does while it works), else -1.
int tryLock(const Places &places)
{
    const int fd = openLock(places);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void forget(const Places &places, const QString &id)
{
    if (!id.isEmpty()) {
        const QString staging = places.staging(id);
        if (!removeEntry(staging))
            qWarning().noquote() << "SelfUpdate: cannot remove" << staging;
    }
    QFile::remove(places.journal());
}

void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// This process's own arguments as it was started, before the toolkit took its
// own out of them.
std::vector<QByteArray> startArguments()
{
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    std::vector<QByteArray> arguments;
    if (cmdline.open(QIODevice::ReadOnly)) {
        QList<QByteArray> parts = cmdline.read(1024 * 1024).split('\0');
        if (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        arguments.assign(parts.cbegin(), parts.cend());
    }
    return arguments;
}

// The old copy, back at this executable's path, takes this process's place.
void startOldCopy()
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::vector<QByteArray> arguments = startArguments();
    if (arguments.empty())
        arguments.push_back(program);
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    qputenv(kSettledVariable, kWentBack);
    std::fflush(nullptr);
    ::execv(program.constData(), argv.data());
    qunsetenv(kSettledVariable);
    qWarning().noquote() << "SelfUpdate: cannot start the old program again" << program;
}

} // namespace

namespace SelfUpdate {

QString lockFileName()
{
    return QStringLiteral(".update-lock");
}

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
    if (!holdsOnly(dir, topEntries()) || !holdsOnly(dir + QStringLiteral("/share"), kShareEntries))
        return Refusal::SharedFolder;
    return Refusal::None;
}

Settled settleInterruptedSwap(const QString &programFolder)
{
    Places places;
    if (!placesOf(programFolder, &places))
        return Settled::Nothing;
    const int lock = tryLock(places);
    if (lock < 0)
        return Settled::Nothing; // the update script is at work, and settles what it finds
    const Journal journal = readJournal(places.journal());
    const QByteArray run = qgetenv(kRunVariable);
    Settled settled = Settled::Nothing;
    if (!journal.present) {
        // The copy that went back says so to the copy it started.
        if (qgetenv(kSettledVariable) == kWentBack)
            settled = Settled::WentBack;
        qunsetenv(kSettledVariable);
    } else if (journal.id.isEmpty()) {
        // Names nothing we could trust: only the journal itself is ours.
        QFile::remove(places.journal());
    } else if (!exchanged(places, journal)) {
        qInfo().noquote() << "SelfUpdate: an update was interrupted before the exchange; removing its files";
        forget(places, journal.id);
        settled = Settled::KeptOld;
    } else if (journal.confirmed) {
        qInfo().noquote() << "SelfUpdate: the new version had confirmed; removing the old one";
        forget(places, journal.id);
        settled = Settled::KeptNew;
    } else if (run == journal.id.toLatin1()) {
        // The script started us and is gone; we confirm once we run.
        s_confirmLock = lock;
        return Settled::Nothing;
    } else {
        const QString old = places.staging(journal.id);
        // A working folder inside the program folder goes with the new copy.
        const QString workingFolder = QDir::currentPath();
        if (isRealFolder(old) && ::renameat2(AT_FDCWD, QFile::encodeName(old).constData(), AT_FDCWD,
                                             QFile::encodeName(places.folder).constData(), RENAME_EXCHANGE) == 0) {
            syncFolder(places.parent);
            if (workingFolder == places.folder || workingFolder.startsWith(places.folder + QLatin1Char('/')))
                QDir::setCurrent(workingFolder);
            qWarning().noquote() << "SelfUpdate: the new version never confirmed; the old one is back";
            forget(places, journal.id);
            ::close(lock);
            startOldCopy();
            return Settled::WentBack;
        }
        qWarning().noquote() << "SelfUpdate: the new version never confirmed, and the old one is gone";
        forget(places, journal.id);
        settled = Settled::KeptNew;
    }
    ::close(lock);
    return settled;
}

void confirmRunning(const QString &programFolder)
{
    const QByteArray run = qgetenv(kRunVariable);
    qunsetenv(kRunVariable);
    int lock = s_confirmLock;
    s_confirmLock = -1;
    Places places;
    if (!run.isEmpty() && placesOf(programFolder, &places)) {
        const Journal journal = readJournal(places.journal());
        if (journal.id.toLatin1() == run && exchanged(places, journal) && !journal.confirmed) {
            const QByteArray line = "confirmed=" + run + "\n";
            const int fd =
                ::open(QFile::encodeName(places.journal()).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size() || ::fsync(fd) != 0)
                qWarning().noquote() << "SelfUpdate: cannot confirm in" << places.journal();
            else
                qInfo().noquote() << "SelfUpdate: the new version runs";
            if (fd >= 0)
                ::close(fd);
            // With the script gone, the update ends here.
            if (lock < 0)
                lock = tryLock(places);
            if (lock >= 0 && readJournal(places.journal()).confirmed)
                forget(places, journal.id);
        }
    }
    if (lock >= 0)
        ::close(lock);
}

} // namespace SelfUpdate
