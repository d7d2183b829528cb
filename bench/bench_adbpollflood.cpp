// The in-process adb poll (AdbServerQuery) against a server that answers a
// shell request with a flood of small packets: milliseconds per MiB taken in
// for floods of 1 to 8 MiB (equal when the work is linear in the reply) and
// the longest stretch the GUI thread worked between two ticks of a 5 ms
// timer; then the poll's text assembly and foreground-app parse on 1 MiB of
// output of two shapes. Rounds interleave the sizes; min/median/max.
// Usage: bench_adbpollflood [rounds [MiB...]] (default: 5 rounds of 1 2 4 8).
#include "phonelink/adb/adbprocess.h"
#include "phonelink/adb/adbserverquery.h"

#include "benchstats.h"
#include "fakeadbserver.h"
#include "support/guiloopwatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPacket = 16;

std::string packet(char id, const std::string &data)
{
    std::string p(1, id);
    const uint32_t n = uint32_t(data.size());
    for (int i = 0; i < 4; ++i)
        p += char((n >> (8 * i)) & 0xff);
    return p + data;
}

struct Run
{
    double ms = 0;
    double longestWorkMs = 0;
    bool answered = false;
};

Run takeIn(FuzzAdb::FakeAdbServer *server, int mib)
{
    FuzzAdb::Answer answer;
    answer.bytes = "OKAYOKAY";
    answer.flood = packet(1, std::string(kPacket, 'x'));
    answer.floodBytes = size_t(mib) * 1024 * 1024 / kPacket * answer.flood.size();
    server->reset(answer);
    // The exit packet is not sent: the close after the flood ends the request.
    AdbServerQuery query(QStringLiteral("BENCH01"), {QStringLiteral("shell"), QStringLiteral("dumpsys")});
    bool done = false;
    QObject::connect(&query, &AdbServerQuery::finished, [&](AdbServerQuery::Outcome) { done = true; });
    QuibTest::GuiLoopWatch watch(5);
    QElapsedTimer clock;
    clock.start();
    query.start();
    while (!done && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Run run;
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.longestWorkMs = watch.longestWorkGapMs();
    run.answered = query.standardOutput().size() == qsizetype(mib) * 1024 * 1024;
    return run;
}

// CPU time of this thread: a busy machine does not stretch it.
double parseMs(const QByteArray &bytes, QString *text)
{
    const double start = QuibTest::threadCpuMs();
    *text = AdbProcess::outputText(bytes);
    AdbProcess::parseRunningApp(*text);
    return QuibTest::threadCpuMs() - start;
}

// The same text made the plain way, for comparison: split into lines, each
// trimmed, joined again.
double plainMs(const QByteArray &bytes, QString *text)
{
    const double start = QuibTest::threadCpuMs();
    QStringList lines = QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n")));
    for (QString &line : lines)
        line = line.trimmed();
    *text = lines.join('\n').trimmed();
    return QuibTest::threadCpuMs() - start;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    FuzzAdb::FakeAdbServer server(FuzzAdb::FakeAdbServer::Sends::AfterRequest);
    qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(server.start()));
    qunsetenv("ANDROID_ADB_SERVER_ADDRESS");
    qunsetenv("ADB_SERVER_SOCKET");

    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(qMax(1, atoi(argv[i])));
    if (sizes.empty())
        sizes = {1, 2, 4, 8};
    std::map<int, std::vector<double>> msPerMiB, work;
    bool allAnswered = true;
    for (int round = 0; round < rounds; ++round) {
        for (int mib : sizes) {
            const Run run = takeIn(&server, mib);
            msPerMiB[mib].push_back(run.ms / mib);
            work[mib].push_back(run.longestWorkMs);
            allAnswered = allAnswered && run.answered;
        }
    }
    std::printf("flood of %d-byte packets   ms per MiB (min/median/max)   longest work between ticks, ms\n", kPacket);
    const double base = BenchStats::median(msPerMiB[sizes.front()]);
    for (int mib : sizes) {
        const BenchStats::Spread t = BenchStats::spread(msPerMiB[mib]);
        const BenchStats::Spread w = BenchStats::spread(work[mib]);
        std::printf("%2d MiB                     %7.1f %7.1f %7.1f  (%.2fx of 1 MiB)   %6.1f %6.1f %6.1f\n", mib, t.min,
                    t.median, t.max, t.median / base, w.min, w.median, w.max);
    }
    if (!allAnswered)
        std::printf("(some floods were not taken in whole)\n");

    // One MiB of output: a million empty lines, and lines of a real dump's width.
    QByteArray empties(1024 * 1024, '\n');
    QByteArray dump;
    while (dump.size() < 1024 * 1024)
        dump += "      intent={act=android.intent.action.MAIN cat=[android.intent.category.LAUNCHER]}\n";
    dump += "  mResumedActivity: ActivityRecord{5 u0 com.example.game/.Main t7}\n";
    std::vector<double> emptyMs, dumpMs, emptyPlainMs, dumpPlainMs;
    QString ours, plain;
    bool same = true;
    for (int round = 0; round < rounds; ++round) {
        emptyMs.push_back(parseMs(empties, &ours));
        emptyPlainMs.push_back(plainMs(empties, &plain));
        same = same && ours == plain;
        dumpMs.push_back(parseMs(dump, &ours));
        dumpPlainMs.push_back(plainMs(dump, &plain));
        same = same && ours == plain;
    }
    std::printf("text and foreground app of 1 MiB, CPU ms (min/median/max), and split-trim-join alone\n");
    const auto row = [](const char *name, const std::vector<double> &a, const std::vector<double> &b) {
        const BenchStats::Spread x = BenchStats::spread(a);
        const BenchStats::Spread y = BenchStats::spread(b);
        std::printf("  %-12s %7.1f %7.1f %7.1f   %7.1f %7.1f %7.1f  (%.1fx)\n", name, x.min, x.median, x.max, y.min,
                    y.median, y.max, y.median / x.median);
    };
    row("empty lines", emptyMs, emptyPlainMs);
    row("dump lines", dumpMs, dumpPlainMs);
    if (!same)
        std::printf("(the two texts differ)\n");
    return 0;
}
