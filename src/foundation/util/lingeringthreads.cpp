#include "lingeringthreads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// What a process that lets Qt destroy its statics (a test, a tool) waits at
// most then for a thread still running, before it ends without doing so. The
// program itself has ended at once by then when one was still running.
constexpr int kTeardownBoundMs = 120000;

struct Entry
{
    QPointer<QThread> thread;
    QString stillDoing;
};

// Never destroyed: it is read as the application object goes.
QList<Entry> &entries()
{
    static auto *list = new QList<Entry>;
    return *list;
}

bool s_teardownWatched = false;

// Deletes the objects of the threads that have ended. One whose work is done
// but whose own end is still under way is left for the next time, so that
// nobody waits for it.
void reap()
{
    QList<Entry> &list = entries();
    for (int i = list.size() - 1; i >= 0; --i) {
        QThread *thread = list.at(i).thread;
        if (thread && !thread->wait(0))
            continue;
        list.removeAt(i);
        delete thread;
    }
}

// Runs as the application object goes, before anything of Qt's: a thread
// must not be inside Qt, or log, while its statics are destroyed.
void waitAtTeardown()
{
    if (LingeringThreads::waitForAll(kTeardownBoundMs))
        return;
    for (const QString &line : LingeringThreads::stillRunning())
        qCritical("LingeringThreads: %s after %d ms; ending without tearing Qt down", qUtf8Printable(line),
                  kTeardownBoundMs);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void LingeringThreads::adopt(QThread *thread, const QString &stillDoing)
{
    if (!thread)
        return;
    if (!s_teardownWatched) {
        qAddPostRoutine(waitAtTeardown);
        s_teardownWatched = true;
    }
    thread->setParent(nullptr);
    // Gone with the next turn of the event loop after its end; one that ends
    // before this is connected is found by the next look at the list.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    entries().append({thread, stillDoing});
    reap();
}

int LingeringThreads::running()
{
    reap();
    return entries().size();
}

QStringList LingeringThreads::stillRunning()
{
    reap();
    QStringList lines;
    for (const Entry &entry : qAsConst(entries()))
        lines << entry.stillDoing;
    return lines;
}

bool LingeringThreads::waitForAll(int boundMs)
{
    const QDeadlineTimer deadline(boundMs);
    const QList<Entry> list = entries();
    for (const Entry &entry : list) {
        if (entry.thread)
            entry.thread->wait(deadline);
    }
    reap();
    return entries().isEmpty();
}
