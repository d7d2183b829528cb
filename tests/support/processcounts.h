#pragma once

// What this process holds, to show that a teardown leaves nothing behind.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace QuibTest {

// Threads of the given name, or all of them; other libraries (the GL driver, Qt's
// pools) start and end threads of their own at any time, so a count of all is
// only an upper bound.
inline int threadCount(const QByteArray &name = QByteArray())
{
    int count = 0;
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (name.isEmpty() || (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name))
            ++count;
    }
    return count;
}

inline int openFileCount()
{
    return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

} // namespace QuibTest
