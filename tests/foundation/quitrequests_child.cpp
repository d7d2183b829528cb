// A program that takes the system's requests to end as QUIB+ does, then ends
// slowly: after its event loop returns it stays two minutes in its end, which
// only a second request cuts short. With --block-loop its event loop is busy
// from the start, so even the first request is never read.
#include "foundation/util/quitrequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Sleeps through the requests' interruptions until the time is spent.
void stay(int ms)
{
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < ms)
        ::usleep(50000);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!QuitRequests::install())
        return 2;
    const bool blockLoop = app.arguments().contains("--block-loop");
    QTimer::singleShot(0, &app, [blockLoop] {
        say(blockLoop ? "blocked" : "ready");
        if (blockLoop)
            stay(120000);
    });
    const int code = app.exec();
    say("ending");
    stay(120000);
    return code;
}
