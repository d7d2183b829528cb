// Start-up of one phone link: Server::start until the first decoded frame
// reaches the render callback, through Debian's adb against the phone
// simulator, with the reverse tunnel and with the forward tunnel, split into
// push, tunnel, launch, connect and first frame. Also the longest stall of the
// GUI thread's event loop during the start (a 1 ms timer's largest gap).
// Forward runs twice: once with the simulated phone holding a connection that
// comes before its server listens (a phone whose server is already up behaves
// so), once closing it at once as adb does when nothing listens yet.
// Rounds interleave the three kinds. Prints min / median / max per stage.
// Usage: bench_startup [rounds]

#include "benchstats.h"
#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/server/server.h"
#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/testmain.h"
#include "support/testports.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

using PhoneSim::DeviceServerSim;
using PhoneSim::H264Clip;
using PhoneSim::H264EncodeOptions;
using PhoneSim::PhoneSimulator;

namespace {

using QuibTest::freePort;

using BenchStats::percentile;
using BenchStats::spread;
using BenchStats::Spread;

// The clock is monotonic, so its readings serve only as differences. Zero is free to mean "not
// reached yet" in the timestamps below.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes when each step of the start sequence begins.
class TimedServer : public ::Server
{
public:
    // Both stay 0 until their step begins, and runOnce checks for that before it subtracts.
    qint64 tunnelAt = 0;
    qint64 launchAt = 0;

protected:
    bool openReverseTunnel() override
    {
        // Only the first tunnel attempt is noted. If one start tries both kinds of tunnel, the
        // tunnel stage covers the two together.
        if (!tunnelAt)
            tunnelAt = nowNs();
        return Server::openReverseTunnel();
    }
    bool openForwardTunnel() override
    {
        if (!tunnelAt)
            tunnelAt = nowNs();
        return Server::openForwardTunnel();
    }
    bool launchServer() override
    {
        // Set afresh on each call, so the last launch counts and time spent on an earlier one
        // falls into the tunnel stage.
        launchAt = nowNs();
        return Server::launchServer();
    }
};

// Times of one run in milliseconds, meaningful only when ok is true. The stages share their end
// points, so push, tunnel, launch, connect and frame add up to total.
struct Stages
{
    bool ok = false;
    double push = 0, tunnel = 0, launch = 0, connect = 0, frame = 0, total = 0;
    double longestStallMs = 0;
};

// The order is an index: main casts 0, 1 and 2 to these values and uses the same numbers for
// names, results and failures.
enum class Kind { Reverse, ForwardHeld, ForwardClosed };

// Builds a new simulator, server, demuxer and decoder for each run, so no connection carries over.
// A step that fails or times out leaves its timestamp at 0, and the run comes back with ok false.
Stages runOnce(Kind kind, const H264Clip &clip)
{
    Stages st;
    PhoneSimulator sim;
    const QString serial = QStringLiteral("BENCH01");
    sim.addPhone(serial);
    sim.setForwardProviderWait(kind == Kind::ForwardHeld ? 5000 : 0);
    if (!sim.start())
        return st;
    DeviceServerSim device(&sim);
    device.setDeviceInfo("Bench", quint16(clip.width), quint16(clip.height));
    device.setVideo(clip);
    // Has to come before server.start, and is undone by unrouteAdbClients at the end of the run.
    sim.routeAdbClients();

    // The loop and the timestamps are declared before the decoder, so they outlive the callback
    // that refers to them.
    QEventLoop loop;
    qint64 startedAt = 0, launchedAt = 0, connectedAt = 0, frameAt = 0;
    Decoder decoder([&](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) {
        // Later frames of the clip must not move the time of the first one.
        if (!frameAt) {
            frameAt = nowNs();
            loop.quit();
        }
    });
    Demuxer demuxer;
    TimedServer server;
    server.init();
    QObject::connect(&server, &Server::serverStartResult, &loop, [&](bool ok, int) {
        if (!ok) {
            loop.quit();
            return;
        }
        // Taken before connectTo, so whatever that call does itself counts as connecting.
        launchedAt = nowNs();
        server.connectTo();
    });
    QObject::connect(&server, &Server::connectToResult, &loop, [&](bool ok, const QString &, const QSize &) {
        if (!ok) {
            loop.quit();
            return;
        }
        connectedAt = nowNs();
        // The decoder is opened and wired up before startDecode, as packets may arrive from then
        // on.
        decoder.open();
        demuxer.setFpsCounter(decoder.getFpsCounter());
        // A direct connection runs push on the thread that emits getFrame, so packets don't queue
        // behind a stalled GUI loop.
        QObject::connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
        demuxer.installVideoSocket(server.removeVideoSocket());
        demuxer.startDecode();
    });
    // The GUI thread's pulse: its largest gap is the longest the loop stood still.
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    pulse.setInterval(1);
    // A blocked loop delivers the timeout late. Ticks at 10 ms and 35 ms give a gap of 25 ms,
    // while an idle loop shows about 1 ms rather than 0.
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const qint64 t = nowNs();
        if (lastTick)
            longestGap = std::max(longestGap, t - lastTick);
        lastTick = t;
    });
    // Ends a run that hangs after 20 s; frameAt is then still 0 and the run counts as failed.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);

    ServerParams params;
    params.serial = serial;
    params.localPort = freePort();
    params.useReverse = kind == Kind::Reverse;
    pulse.start();
    // Seeded before the start, so time that server.start itself blocks shows up in the first gap.
    lastTick = nowNs();
    startedAt = nowNs();
    server.start(params);
    loop.exec();
    pulse.stop();

    // One missing timestamp would turn a difference into nonsense, so the run is kept whole or not
    // at all.
    if (frameAt && connectedAt && launchedAt && server.tunnelAt && server.launchAt) {
        st.ok = true;
        // Nanoseconds to milliseconds: 3500000 becomes 3.5.
        st.push = (server.tunnelAt - startedAt) / 1e6;
        st.tunnel = (server.launchAt - server.tunnelAt) / 1e6;
        st.launch = (launchedAt - server.launchAt) / 1e6;
        st.connect = (connectedAt - launchedAt) / 1e6;
        st.frame = (frameAt - connectedAt) / 1e6;
        st.total = (frameAt - startedAt) / 1e6;
        st.longestStallMs = longestGap / 1e6;
    }
    server.stop();
    // The demuxer's thread calls Decoder::push directly, so it has to end before the decoder is
    // closed.
    demuxer.waitDecode();
    decoder.close();
    PhoneSimulator::unrouteAdbClients();
    return st;
}

} // namespace

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QCoreApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false\ndefault.critical=true"));
    // QtInfoMsg has a higher number than QtCriticalMsg and would pass this test; the filter rules
    // above are what keep it quiet.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // Zero, a negative number or text that is no number gives one round; no argument gives seven.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
    AdbProcess::resetAdbPathForTesting();
    Config::instance()->init();
    // Holds the jar and the encoded stream, and deletes them when main returns, so it must outlive
    // the rounds.
    QTemporaryDir dir;
    {
        // The inner scope closes the file, so its bytes are written out before a run needs them.
        QFile jar(dir.path() + "/server.jar");
        jar.open(QIODevice::WriteOnly);
        jar.write(QByteArray("PK\x03\x04 bench ") + QByteArray(60000, 'j'));
    }
    qputenv("QUIB_ANDROID_SERVER_PATH", (dir.path() + "/server.jar").toLocal8Bit());

    H264EncodeOptions options;
    options.width = 720;
    options.height = 1280;
    options.frames = 5;
    options.indexBlocks = false;
    // Encoded once and shared by all runs, which keeps the encoding out of the timings.
    H264Clip clip;
    QString error;
    if (!PhoneSim::encodeH264(options, dir.path(), "startup", &clip, &error)) {
        std::fprintf(stderr, "cannot make the stream: %s\n", qPrintable(error));
        return 1;
    }

    const char *names[] = {"reverse", "forward, early connection held", "forward, early connection closed"};
    std::vector<Stages> results[3];
    int failures[3] = {0, 0, 0};
    for (int r = 0; r < rounds; ++r) {
        // The kind is (k + r) % 3, so round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0.
        for (int k = 0; k < 3; ++k) {
            // Each round starts with another kind, so drift hits all alike.
            const int kind = (k + r) % 3;
            const Stages st = runOnce(Kind(kind), clip);
            if (st.ok)
                results[kind].push_back(st);
            else
                ++failures[kind];
        }
    }

    std::printf("start-up, Server::start to first frame at the render callback, adb 1.0.41 against the phone "
                "simulator, %d rounds (ms, min / median / max)\n"
                "(reverse: the phone may connect before adb reports the launch started, so connect can be "
                "negative)\n",
                rounds);
    std::vector<double> reverseTotals;
    for (const Stages &s : results[0])
        reverseTotals.push_back(s.total);
    for (int k = 0; k < 3; ++k) {
        std::printf("\n%s  (%d runs%s)\n", names[k], int(results[k].size()),
                    failures[k] ? qPrintable(QStringLiteral(", %1 FAILED").arg(failures[k])) : "");
        // The member pointer picks the stage, so one lambda prints each row from this kind's
        // successful runs.
        auto row = [&](const char *label, double Stages::*field) {
            std::vector<double> v;
            for (const Stages &s : results[k])
                v.push_back(s.*field);
            const Spread sp = spread(v);
            std::printf("  %-24s %8.1f %8.1f %8.1f\n", label, sp.min, sp.median, sp.max);
        };
        row("push", &Stages::push);
        row("tunnel", &Stages::tunnel);
        row("launch", &Stages::launch);
        row("connect", &Stages::connect);
        row("first frame", &Stages::frame);
        row("total", &Stages::total);
        row("longest GUI stall", &Stages::longestStallMs);
        // Needs successful runs on both sides, and reverse is not compared with itself.
        if (k > 0 && !reverseTotals.empty() && !results[k].empty()) {
            std::vector<double> behind;
            // Each forward run is set against this one median, not against the reverse run of its
            // round. With a median of 400 ms, a 430 ms run is 30 behind; a negative figure means
            // it was faster.
            const Spread rev = spread(reverseTotals);
            for (const Stages &s : results[k])
                behind.push_back(s.total - rev.median);
            const Spread b = spread(behind);
            std::printf("  %-24s %8.1f %8.1f %8.1f  (total minus reverse's median total)\n", "behind reverse", b.min,
                        b.median, b.max);
        }
    }
    // Failed runs show only in the printed counts; they don't change the exit status.
    return 0;
}
