#include "foundation/util/socketbacklog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line of /proc/net/tcp or tcp6: the two ends, the queues, the socket.
struct Entry
{
    QByteArray local;
    QByteArray remote;
    qint64 tx = 0;
    qint64 rx = 0;
    quint64 inode = 0;
};

// The tables are small files of the kernel's; a bound keeps a host with a huge
// number of sockets from costing more than a moment.
constexpr qint64 kMaxTableBytes = 16 * 1024 * 1024;

bool readTables(QVector<Entry> *entries)
{
    bool any = false;
    for (const char *path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        any = true;
        const QList<QByteArray> lines = file.read(kMaxTableBytes).split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines[i].simplified().split(' ');
            // sl local remote st tx:rx tr:when retrnsmt uid timeout inode
            if (f.size() < 10)
                continue;
            const QList<QByteArray> queues = f[4].split(':');
            if (queues.size() != 2)
                continue;
            Entry e;
            e.local = f[1];
            e.remote = f[2];
            bool ok1 = false, ok2 = false, ok3 = false;
            e.tx = queues[0].toLongLong(&ok1, 16);
            e.rx = queues[1].toLongLong(&ok2, 16);
            e.inode = f[9].toULongLong(&ok3);
            // Only connections carry data both ways (state 01: established).
            if (ok1 && ok2 && ok3 && f[3] == "01")
                entries->append(e);
        }
    }
    return any;
}

qint64 backlogOf(const QSet<quint64> &inodes)
{
    QVector<Entry> entries;
    if (inodes.isEmpty() || !readTables(&entries))
        return -1;
    QHash<QByteArray, const Entry *> byEnds;
    for (const Entry &e : entries)
        byEnds.insert(e.local + '>' + e.remote, &e);
    qint64 total = 0;
    for (const Entry &e : entries) {
        if (!inodes.contains(e.inode))
            continue;
        total += e.tx + e.rx;
        // The other end, when it is on this machine too.
        if (const Entry *peer = byEnds.value(e.remote + '>' + e.local, nullptr))
            total += peer->tx + peer->rx;
    }
    return total;
}

} // namespace

qint64 SocketBacklog::ofProcess(qint64 pid)
{
    if (pid <= 0)
        return -1;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList fds = QDir(folder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    QSet<quint64> inodes;
    for (const QString &fd : fds) {
        // "socket:[12345]"
        char target[64];
        const ssize_t length = ::readlink(QFile::encodeName(folder + '/' + fd).constData(), target, sizeof target);
        const QByteArray link(target, length > 0 ? int(length) : 0);
        if (!link.startsWith("socket:[") || !link.endsWith(']'))
            continue;
        bool ok = false;
        const quint64 inode = link.mid(8, link.size() - 9).toULongLong(&ok);
        if (ok)
            inodes.insert(inode);
    }
    return backlogOf(inodes);
}

qint64 SocketBacklog::ofSocket(qintptr descriptor)
{
    struct stat st;
    if (descriptor < 0 || ::fstat(int(descriptor), &st) != 0 || !S_ISSOCK(st.st_mode))
        return -1;
    return backlogOf({quint64(st.st_ino)});
}
