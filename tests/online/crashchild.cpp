// Installs the crash handler, then crashes the way its third argument says while
// another thread keeps logging: crashchild <folder> <second folder> segv|abort|fpe|overflow|thread-segv.
// The second folder is handed to a second init, which must not take it.
#include "online/crash/crashhandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <atomic>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>

namespace {

std::atomic<int> s_logged{0};

// Endless recursion that the compiler cannot fold into a loop.
__attribute__((noinline)) int recurse(volatile int depth)
{
    if (depth < 0)
        return 0;
    volatile char frame[1024];
    frame[0] = char(depth);
    return recurse(depth + 1) + frame[0];
}

__attribute__((no_sanitize("undefined"), noinline)) void crash(const QString &how)
{
    if (how == "segv") {
        volatile int *null = nullptr;
        *null = 1;
    } else if (how == "overflow") {
        recurse(0);
    } else if (how == "fpe") {
        // Not 1 / x: that is folded into a comparison and never traps.
        volatile int zero = 0;
        volatile int seven = 7;
        volatile int x = seven / zero;
        (void)x;
    } else {
        std::abort();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    // No core file from the test's own crashes.
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);

    CrashHandler::instance()->init(QString::fromLocal8Bit(argv[1]));
    CrashHandler::instance()->init(QString::fromLocal8Bit(argv[2]));
    if (CrashHandler::instance()->dumpPath() != QDir(QString::fromLocal8Bit(argv[1])).absolutePath())
        return 3;

    std::thread logger([] {
        for (;;) {
            qDebug() << "busy logging line" << s_logged.load();
            ++s_logged;
        }
    });
    logger.detach();
    while (s_logged.load() < 200)
        std::this_thread::yield();
    const QString how = QString::fromLatin1(argv[3]);
    if (how == "thread-segv") {
        std::thread worker([] { crash("segv"); });
        worker.join();
    } else {
        crash(how);
    }
    return 4;
}
