#include "selfupdate.h"

#include "foundation/config/programfolder.h"
#include "updatefiles_linux.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The update script names its run to the new program it starts, and a copy
// that went back tells the copy it starts why; neither is passed on further.
const char kRunVariable[] = "QUIB_UPDATE_RUN";
const char kSettledVariable[] = "QUIB_UPDATE_SETTLED";
const char kWentBack[] = "went-back";
const char kInterrupted[] = "interrupted";
// The script ended without installing the new version and started us again.
const char kFailed[] = "failed";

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

// The first entry of folder that is none of names (by name, so that the
// player is told the same one each time); empty when there is none.
QString strayEntry(const QString &folder, const QSet<QString> &names)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (!names.contains(entry))
            return folder + QLatin1Char('/') + entry;
    }
    return QString();
}

// The reasons of the shared checks, for the log.
struct Why
{
    char text[512] = "";
    QString str() const { return QString::fromLocal8Bit(text); }
};

int ownEntry(const QString &path, mode_t kind, Why *why)
{
    return quib_own_entry(QFile::encodeName(path).constData(), kind, why->text, sizeof why->text);
}

bool othersCanChange(const QString &folder, Why *why)
{
    return quib_others_can_change(QFile::encodeName(folder).constData(), why->text, sizeof why->text) != 0;
}

bool somethingAt(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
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

// Where an exchange could be turned against the player: the program folder
// is not a folder of ours, or others could rename what lies in it or beside
// it between our look and our rename. Empty when neither.
QString unsafePlace(const Places &places, SelfUpdate::Refusal *refusal, Why *why)
{
    if (ownEntry(places.folder, S_IFDIR, why) != QUIB_OWN_OK) {
        *refusal = SelfUpdate::Refusal::ForeignFolder;
        return places.folder;
    }
    *refusal = SelfUpdate::Refusal::OpenFolder;
    for (const QString &folder : {places.folder, places.parent}) {
        if (othersCanChange(folder, why))
            return folder;
    }
    *refusal = SelfUpdate::Refusal::None;
    return QString();
}

struct Journal
{
    // A QUIB_OWN_ value: only an OK journal says anything.
    int status = QUIB_OWN_ABSENT;
    QString id;
    bool hasNew = false;
    qulonglong newInode = 0;
    bool started = false;
    bool confirmed = false;
};

Journal readJournal(const QString &path, Why *why)
{
    quib_journal read;
    Journal journal;
    journal.status = quib_read_journal(QFile::encodeName(path).constData(), &read, why->text, sizeof why->text);
    if (journal.status == QUIB_OWN_OK) {
        journal.id = QString::fromLatin1(read.id);
        journal.hasNew = read.hasNew != 0;
        journal.newInode = read.newInode;
        journal.started = read.started != 0;
        journal.confirmed = read.confirmed != 0;
    }
    return journal;
}

// The new copy holds the folder's name when the name leads to the folder the
// journal recorded.
bool exchanged(const Places &places, const Journal &journal)
{
    struct stat st;
    return journal.hasNew && ::lstat(QFile::encodeName(places.folder).constData(), &st) == 0 &&
           qulonglong(st.st_ino) == journal.newInode;
}

enum class Lock { Taken, Busy, Foreign, Failed };

// The lock file inside the program folder: made by us for us alone, never
// through a link in its name, never waiting on a pipe. Taken only when nobody
// holds it (the update script does while it works).
int takeLock(const Places &places, Lock *result, Why *why)
{
    const int fd =
        quib_open_own_file(QFile::encodeName(places.lock()).constData(), O_RDONLY, 1, why->text, sizeof why->text);
    if (fd < 0) {
        *result = -fd == QUIB_OWN_FOREIGN ? Lock::Foreign : Lock::Failed;
        return -1;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        *result = Lock::Busy;
        return -1;
    }
    *result = Lock::Taken;
    return fd;
}

// Removes what the journal names, as long as it is ours, and the journal.
void forget(const Places &places, const QString &id)
{
    if (!id.isEmpty()) {
        const QString staging = places.staging(id);
        Why why;
        if (ownEntry(staging, S_IFDIR, &why) == QUIB_OWN_OK && !QDir(staging).removeRecursively())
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

// The old copy, back at this executable's path, takes this process's place
// and learns what happened.
void startOldCopy(const char *told)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::vector<QByteArray> arguments = startArguments();
    if (arguments.empty())
        arguments.push_back(program);
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    qputenv(kSettledVariable, told);
    std::fflush(nullptr);
    ::execv(program.constData(), argv.data());
    qunsetenv(kSettledVariable);
    qWarning().noquote() << "SelfUpdate: cannot start the old program again" << program;
}

SelfUpdate::Settling leftAlone(const QString &path, const Why &why)
{
    qWarning().noquote() << "SelfUpdate: not settling an update through what is not ours:" << why.str();
    return {SelfUpdate::Settled::Ignored, path};
}

// Under the lock: what the journal says, acted on.
SelfUpdate::Settling settleUnderLock(const Places &places, int lock, const QByteArray &told, bool *keepLock)
{
    using SelfUpdate::Settled;
    Why why;
    const Journal journal = readJournal(places.journal(), &why);
    if (journal.status == QUIB_OWN_ABSENT) {
        if (told == kWentBack)
            return {Settled::WentBack, QString()};
        if (told == kInterrupted)
            return {Settled::Interrupted, QString()};
        if (told == kFailed) {
            // Why the script did not install it, where this copy can see why.
            SelfUpdate::Settling settling{Settled::Failed, QString()};
            const SelfUpdate::Refusal refusal = SelfUpdate::replaceRefusal(places.folder, &settling.where);
            if (refusal != SelfUpdate::Refusal::None) {
                settling.settled = Settled::Refused;
                settling.refusal = refusal;
            }
            return settling;
        }
        return {};
    }
    if (journal.status != QUIB_OWN_OK)
        return leftAlone(places.journal(), why);
    if (journal.id.isEmpty()) {
        // Names nothing we could trust: only the journal itself is ours.
        QFile::remove(places.journal());
        return {};
    }
    const QString old = places.staging(journal.id);
    const int oldStatus = ownEntry(old, S_IFDIR, &why);
    if (oldStatus != QUIB_OWN_OK && oldStatus != QUIB_OWN_ABSENT)
        return leftAlone(old, why);
    if (!exchanged(places, journal)) {
        qInfo().noquote() << "SelfUpdate: an update was interrupted with the old version in place; removing its files";
        forget(places, journal.id);
        // Started and back in its place: the script had gone back, as the new
        // version did not start.
        return {journal.started && !journal.confirmed ? Settled::WentBack : Settled::KeptOld, QString()};
    }
    if (journal.confirmed) {
        qInfo().noquote() << "SelfUpdate: the new version had confirmed; removing the old one";
        forget(places, journal.id);
        return {Settled::KeptNew, QString()};
    }
    if (qgetenv(kRunVariable) == journal.id.toLatin1()) {
        // The script started us and is gone; we confirm once we run.
        s_confirmLock = lock;
        *keepLock = true;
        return {};
    }
    if (oldStatus == QUIB_OWN_ABSENT) {
        qWarning().noquote() << "SelfUpdate: the new version never confirmed, and the old one is gone";
        forget(places, journal.id);
        return {Settled::KeptNew, QString()};
    }
    // A working folder inside the program folder goes with the new copy.
    const QString workingFolder = QDir::currentPath();
    if (::renameat2(AT_FDCWD, QFile::encodeName(old).constData(), AT_FDCWD,
                    QFile::encodeName(places.folder).constData(), RENAME_EXCHANGE) != 0) {
        qWarning().noquote() << "SelfUpdate: cannot put the old version back:" << std::strerror(errno);
        return {};
    }
    syncFolder(places.parent);
    if (workingFolder == places.folder || workingFolder.startsWith(places.folder + QLatin1Char('/')))
        QDir::setCurrent(workingFolder);
    const Settled settled = journal.started ? Settled::WentBack : Settled::Interrupted;
    qWarning().noquote() << (journal.started ? "SelfUpdate: the new version never confirmed; the old one is back"
                                             : "SelfUpdate: the update was interrupted before the new version "
                                               "started; the old one is back");
    forget(places, journal.id);
    // The lock closes as the old copy takes this process's place, and takes
    // it in turn.
    startOldCopy(settled == Settled::WentBack ? kWentBack : kInterrupted);
    return {settled, QString()};
}

} // namespace

namespace SelfUpdate {

QString lockFileName()
{
    return QStringLiteral(".update-lock");
}

Refusal replaceRefusal(const QString &programFolder, QString *where)
{
    if (!ProgramFolder::buildTreeSource().isEmpty())
        return Refusal::BuildTree;
    const QString dir = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const auto refuse = [where](Refusal refusal, const QString &about) {
        if (where)
            *where = about;
        return refusal;
    };
    // Debian's package manager installs below these; root can write there, but
    // replacing files that dpkg owns would break the package.
    static const char *const systemPrefixes[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
    for (const char *prefix : systemPrefixes) {
        const QString p = QString::fromLatin1(prefix);
        if (dir == p || dir.startsWith(p + '/'))
            return refuse(Refusal::SystemInstall, dir);
    }
    // The root folder itself, with nothing beside it to unpack into.
    const QString parent = QFileInfo(dir).absolutePath();
    if (dir == parent)
        return refuse(Refusal::SystemInstall, dir);
    if (::access(QFile::encodeName(dir).constData(), W_OK) != 0)
        return refuse(Refusal::NotWritable, dir);
    // The update unpacks the new version beside the program folder.
    if (::access(QFile::encodeName(parent).constData(), W_OK) != 0)
        return refuse(Refusal::ParentNotWritable, dir);
    QString stray = strayEntry(dir, topEntries());
    if (stray.isEmpty())
        stray = strayEntry(dir + QStringLiteral("/share"), kShareEntries);
    if (!stray.isEmpty())
        return refuse(Refusal::SharedFolder, stray);

    Places places;
    if (!placesOf(dir, &places))
        return refuse(Refusal::NotWritable, dir);
    Refusal refusal = Refusal::None;
    Why why;
    QString found = unsafePlace(places, &refusal, &why);
    // Only what is ours, or nothing, may stand at the update's names.
    const auto bad = [](int status) { return status != QUIB_OWN_OK && status != QUIB_OWN_ABSENT; };
    if (found.isEmpty() && bad(ownEntry(places.lock(), S_IFREG, &why)))
        found = places.lock();
    if (found.isEmpty()) {
        const Journal journal = readJournal(places.journal(), &why);
        if (bad(journal.status))
            found = places.journal();
        else if (!journal.id.isEmpty() && bad(ownEntry(places.staging(journal.id), S_IFDIR, &why)))
            found = places.staging(journal.id);
    }
    if (!found.isEmpty() && refusal == Refusal::None)
        refusal = Refusal::ForeignFile;
    if (refusal != Refusal::None) {
        qInfo().noquote() << "SelfUpdate: no update here:" << why.str();
        if (where)
            *where = found;
    }
    return refusal;
}

Holder holderOf(const QString &path)
{
    Holder holder;
    const QString cleaned = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat entry;
    if (::lstat(QFile::encodeName(cleaned).constData(), &entry) != 0)
        return holder;
    const uid_t me = ::geteuid();
    if (entry.st_uid != me) {
        holder.otherUser = QString::number(entry.st_uid);
        std::vector<char> buffer(16384);
        struct passwd user;
        struct passwd *found = nullptr;
        if (::getpwuid_r(entry.st_uid, &user, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name[0])
            holder.otherUser = QString::fromLocal8Bit(found->pw_name);
    }
    // Renaming or removing an entry takes writing and searching its folder;
    // in a sticky folder only the entry's owner, the folder's owner and root
    // may.
    const QByteArray folder = QFile::encodeName(QFileInfo(cleaned).absolutePath());
    struct stat parent;
    if (::stat(folder.constData(), &parent) != 0 || ::access(folder.constData(), W_OK | X_OK) != 0)
        return holder;
    holder.movable = !(parent.st_mode & S_ISVTX) || me == 0 || parent.st_uid == me || entry.st_uid == me;
    return holder;
}

Settling settleInterruptedSwap(const QString &programFolder)
{
    // What the copy that went back tells the copy it starts.
    const QByteArray told = qgetenv(kSettledVariable);
    qunsetenv(kSettledVariable);
    Places places;
    if (!placesOf(programFolder, &places))
        return {};
    Refusal refusal = Refusal::None;
    Why why;
    const QString unsafe = unsafePlace(places, &refusal, &why);
    if (!unsafe.isEmpty()) {
        // Others could put their own folder at our names between a look and an
        // exchange: nothing here is settled.
        if (told == kFailed)
            return {Settled::Refused, unsafe, refusal};
        if (!somethingAt(places.journal()))
            return {};
        // What an update left stays, for the folder's sake (the journal may
        // well be ours): that folder is what the player is told of.
        qWarning().noquote() << "SelfUpdate: not settling an update where others could change the folders:"
                             << why.str();
        return {Settled::Ignored, unsafe, refusal};
    }
    Lock state = Lock::Failed;
    const int lock = takeLock(places, &state, &why);
    if (state == Lock::Foreign)
        return leftAlone(places.lock(), why);
    if (state == Lock::Failed)
        qWarning().noquote() << "SelfUpdate: no lock, so nothing is settled:" << why.str();
    if (lock < 0)
        return {}; // the update script is at work, and settles what it finds
    bool keepLock = false;
    const Settling settling = settleUnderLock(places, lock, told, &keepLock);
    if (!keepLock)
        ::close(lock);
    return settling;
}

void confirmRunning(const QString &programFolder)
{
    const QByteArray run = qgetenv(kRunVariable);
    qunsetenv(kRunVariable);
    int lock = s_confirmLock;
    s_confirmLock = -1;
    Places places;
    Refusal refusal = Refusal::None;
    Why why;
    if (!run.isEmpty() && placesOf(programFolder, &places) && unsafePlace(places, &refusal, &why).isEmpty()) {
        const Journal journal = readJournal(places.journal(), &why);
        if (journal.status == QUIB_OWN_OK && journal.id.toLatin1() == run && exchanged(places, journal) &&
            !journal.confirmed) {
            const QByteArray line = "confirmed=" + run;
            if (quib_add_journal_line(QFile::encodeName(places.journal()).constData(), line.constData(), 0, why.text,
                                      sizeof why.text) != QUIB_OWN_OK)
                qWarning().noquote() << "SelfUpdate: cannot confirm:" << why.str();
            else
                qInfo().noquote() << "SelfUpdate: the new version runs";
            // With the script gone, the update ends here.
            Lock state = Lock::Failed;
            if (lock < 0)
                lock = takeLock(places, &state, &why);
            if (lock >= 0 && readJournal(places.journal(), &why).confirmed)
                forget(places, journal.id);
        }
    }
    if (lock >= 0)
        ::close(lock);
}

} // namespace SelfUpdate
