// A whole device session against the phone simulator through Debian's adb:
//  1. the time from the session's start to its first frame drawn, split into
//     push, launch, connect and first frame (median of several sessions);
//  2. the process after a long 60 fps stream and after 30 connect/disconnect
//     cycles (RSS, threads, open files), each beside the figure right after the
//     first connect.
// Needs an X server (the window draws with OpenGL). Prints figures only.
//
//   bench_devicesession [stream seconds, default 300] [start runs, default 10]

#include "benchstats.h"
#include "device/session/device.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/server/server.h"
#include "phonelink/stream/decoder.h"

#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/testports.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using QuibTest::freePort;

using BenchStats::median;

// One serial for both sides: the simulator registers its phone under it and each session asks for
// it, so the two must stay the same.
const QString kSerial = QStringLiteral("BENCH01");

// One look at the process. A figure that cannot be read stays 0.
struct ProcessFigures
{
    long rssKb = 0;
    int threads = 0;
    int files = 0;
};

// Reads Linux's /proc for this process, so the figures cover the simulator and the program's
// session code together, as both run in it.
ProcessFigures processFigures()
{
    ProcessFigures f;
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The line reads like "VmRSS:   123456 kB": dropping the six characters of the label,
            // trimming and taking the first word leaves 123456.
            if (line.startsWith("VmRSS:"))
                f.rssKb = line.mid(6).trimmed().split(' ').value(0).toLong();
            if (line.startsWith("Threads:"))
                f.threads = line.mid(8).trimmed().toInt();
        }
    }
    // Sockets and pipes appear here as links to targets that do not exist as files, and QDir lists
    // such links only with the System filter. The status file is still open and is counted too;
    // this is the same in every call, so it drops out of the differences.
    f.files = QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    return f;
}

// Prints the current figures with their distance from the base: 120000 kB against a base of 100000
// prints as 120000 kB (+20000).
void printFigures(const char *what, const ProcessFigures &base, const ProcessFigures &now)
{
    std::printf("%-34s RSS %7ld kB (%+ld)  threads %3d (%+d)  files %3d (%+d)\n", what, now.rssKb,
                now.rssKb - base.rssKb, now.threads, now.threads - base.threads, now.files, now.files - base.files);
}

// Turns the event loop until the condition holds (true) or the time is over (false). The condition
// is tested before the clock, so one that already holds returns at once without handling an event.
// With a condition that never holds this is a timed pause in which sessions and simulator keep
// working.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Four stretches in milliseconds, each starting where the one before it ends, so their sum is the
// time from start to first frame.
struct Phases
{
    double push = 0, launch = 0, connect = 0, frame = 0;
};

// One session from start to first frame drawn; the session is left running.
// On failure `why` says how far it came.
bool startSession(QPointer<Device> &device, Phases *phases, QString *why = nullptr)
{
    DeviceParams p;
    p.serial = kSerial;
    p.localPort = freePort();
    QElapsedTimer clock;
    clock.start();
    // Clock readings in milliseconds; -1 means the step has not been reached.
    double pushed = -1, launched = -1, connected = -1, drawn = -1;
    int portInUse = 0;
    // The second attempt is only for a port that was taken; other failures end the function in the
    // first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        device = new Device(p);
        // As the launcher does: a port taken between choice and listen is tried
        // again 100 higher.
        QObject::connect(device, &Device::buildConnectionFail, [&](DeviceParams, int type) {
            if (type == 2)
                ++portInUse;
        });
        device->init();
        // Guarded: a session that fails deletes itself, and its server with it.
        QPointer<Server> server = device->server();
        // The end of the push is read by polling the server's state: a zero-interval timer looks
        // on each turn of the event loop and keeps the first moment the state is past
        // SERVER_STATE_PUSH. This relies on the numeric order of the states.
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (pushed < 0 && server && server->state() > Server::SERVER_STATE_PUSH)
                pushed = clock.nsecsElapsed() / 1e6;
        });
        sampler.start(0);
        QObject::connect(server, &Server::serverStartResult, [&](bool ok) {
            if (ok)
                launched = clock.nsecsElapsed() / 1e6;
        });
        QObject::connect(server, &Server::connectToResult, [&](bool ok) {
            if (ok)
                connected = clock.nsecsElapsed() / 1e6;
        });
        QPointer<QYUVOpenGLWidget> gl = device->videoScreen()->glWidget();
        QObject::connect(gl, &QOpenGLWidget::frameSwapped, [&] {
            // The widget can swap buffers before it has a picture, so a swap counts only once the
            // connection stands and the frame has a width. The first such swap is kept.
            if (drawn < 0 && connected >= 0 && gl && gl->frameSize().width() > 0)
                drawn = clock.nsecsElapsed() / 1e6;
        });
        // The count carries over between attempts: if the first raised it to 1, the second must
        // wait for 2, not for anything above 0.
        const int before = portInUse;
        // The wait also ends with true when the session is gone or its port was taken, so success
        // needs the device and the drawn time checked again.
        if (waitFor([&] { return drawn >= 0 || !device || portInUse > before; }, 30000) && device && drawn >= 0)
            break;
        if (portInUse == before || attempt > 0) {
            if (why)
                *why = QStringLiteral("%1; pushed %2, launched %3, connected %4 ms")
                           .arg(!device              ? "the session ended"
                                : portInUse > before ? "its port was taken"
                                                     : "no frame drawn in 30 s")
                           .arg(pushed)
                           .arg(launched)
                           .arg(connected);
            return false;
        }
        // The pointer is null if the session has already deleted itself, and deleting null does
        // nothing. The clock restarts below so that the failed attempt is not part of the measured
        // time.
        delete device.data();
        p.localPort = quint16(p.localPort + 100);
        pushed = launched = connected = -1;
        clock.restart();
    }
    // The launch can be reported before the timer has seen the state change. The whole stretch
    // then counts as push and launch is 0, which keeps the sum right.
    if (pushed < 0)
        pushed = launched;
    // With readings of 120, 480, 530 and 600 the phases are 120, 360, 50 and 70.
    phases->push = pushed;
    phases->launch = launched - pushed;
    phases->connect = connected - launched;
    phases->frame = drawn - connected;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared before the application so that it is removed after it. The variables are set before
    // Qt and the configuration start, which keeps the user's own settings out of the run.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
    QApplication app(argc, argv);
    // Line buffering shows each result as it comes, also when the output goes to a pipe or file.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QLoggingCategory::setFilterRules("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false");
    const int streamSeconds = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    AdbProcess::resetAdbPathForTesting();
    Config::instance()->init();
    // Not a working archive: the zip signature and filler, about 60 kB, to give the push something
    // to carry. It is closed before use so that all bytes are on disk when adb reads it.
    QFile jar(home.path() + "/server.jar");
    jar.open(QIODevice::WriteOnly);
    jar.write(QByteArray("PK\x03\x04 bench ") + QByteArray(60000, 'j'));
    jar.close();
    qputenv("QUIB_ANDROID_SERVER_PATH", jar.fileName().toLocal8Bit());

    PhoneSim::PhoneSimulator sim;
    sim.addPhone(kSerial);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    sim.routeAdbClients();
    PhoneSim::DeviceServerSim phone(&sim);
    PhoneSim::H264EncodeOptions options;
    options.width = 720;
    options.height = 1280;
    options.fps = 60;
    // Ten seconds, played in a loop for as long as the run lasts.
    options.frames = 600;
    options.keyInterval = 120;
    options.indexBlocks = false;
    options.noise = true;
    options.bitRate = 8000000;
    PhoneSim::H264Clip clip;
    QString error;
    if (!PhoneSim::encodeH264(options, home.path(), "bench", &clip, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    phone.setDeviceInfo("BenchPhone", 720, 1280);
    phone.setVideo(clip, PhoneSim::VideoFault::None, 0, true);
    phone.setVideoLoop(true);

    std::printf("Session start to first frame drawn, median of %d (ms)\n", runs);
    std::vector<double> push, launch, connect, frame, total;
    for (int i = 0; i < runs; ++i) {
        QPointer<Device> device;
        Phases p;
        QString why;
        if (!startSession(device, &p, &why)) {
            std::fprintf(stderr, "session %d did not draw a frame: %s\n", i, qPrintable(why));
            // Shows at most the last 20 requests: of 50 it starts at index 30, of 7 at index 0.
            const QStringList requests = sim.requestTexts();
            for (int r = std::max(0, int(requests.size()) - 20); r < requests.size(); ++r)
                std::fprintf(stderr, "  adb request: %s\n", qPrintable(requests.at(r)));
            return 1;
        }
        push.push_back(p.push);
        launch.push_back(p.launch);
        connect.push_back(p.connect);
        frame.push_back(p.frame);
        total.push_back(p.push + p.launch + p.connect + p.frame);
        delete device.data();
        // Lets what the deleted session left in the event queue finish before the next start is
        // timed.
        waitFor([] { return false; }, 100);
    }
    // Each median is taken on its own, so the four phases need not add up to the printed total.
    std::printf("  push %8.1f  launch %8.1f  connect %8.1f  first frame %8.1f  total %8.1f\n", median(push),
                median(launch), median(connect), median(frame), median(total));

    // Memory: the first connect as the base, then a long stream, then cycles.
    QPointer<Device> device;
    Phases p;
    QString why;
    if (!startSession(device, &p, &why)) {
        std::fprintf(stderr, "the streaming session did not draw a frame: %s\n", qPrintable(why));
        return 1;
    }
    waitFor([] { return false; }, 1000);
    // Taken with a session streaming, and after the start runs above, so what those left loaded is
    // already part of the base.
    const ProcessFigures base = processFigures();
    printFigures("right after the first connect", base, base);
    QElapsedTimer streamed;
    streamed.start();
    // The condition ends the wait; the bound lies 5 s later, at 305000 ms for 300 s. A session
    // that ends early is noted, and the figures are still printed.
    waitFor([&] { return !device || streamed.elapsed() > streamSeconds * 1000; }, streamSeconds * 1000 + 5000);
    if (!device)
        std::printf("  (the stream ended after %.1f s)\n", streamed.elapsed() / 1000.0);
    char label[64];
    std::snprintf(label, sizeof label, "after %d s of 60 fps streaming", streamSeconds);
    // Read before the session is deleted, so that a live session is compared with a live session.
    printFigures(label, base, processFigures());
    delete device.data();

    for (int i = 0; i < 30; ++i) {
        QPointer<Device> d;
        Phases ignored;
        if (!startSession(d, &ignored, &why)) {
            std::fprintf(stderr, "cycle %d did not draw a frame: %s\n", i, qPrintable(why));
            return 1;
        }
        // No pause here: the next start begins right after the session is deleted.
        delete d.data();
    }
    waitFor([] { return false; }, 1000);
    // No session is alive now, while the base had one, so threads and files can fall below the
    // base. Growth has to be judged with that in mind.
    printFigures("after 30 connect/disconnect cycles", base, processFigures());
    return 0;
}
