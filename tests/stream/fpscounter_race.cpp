// Built with ThreadSanitizer: the counter is asked whether it runs from the
// demuxer thread while the GUI thread starts and stops it. A data race makes
// the sanitizer report and the run fail.
#include "phonelink/stream/fpscounter.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <thread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FpsCounter *counter = FpsCounter::instance();
    std::atomic<bool> done{false};
    std::atomic<int> seenRunning{0};
    std::thread demuxer([&] {
        while (!done.load()) {
            if (counter->isStarted()) {
                seenRunning.fetch_add(1);
                counter->addRec();
            }
        }
    });
    for (int i = 0; i < 2000; ++i) {
        counter->start();
        counter->stop();
    }
    done = true;
    demuxer.join();
    std::printf("seen running %d times\n", seenRunning.load());
    return 0;
}
