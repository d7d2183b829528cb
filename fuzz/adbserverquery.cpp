// AdbServerQuery against an adb server that answers whatever the input says:
// a device list, a phone's shell packets, refusals, garbage. Each input is one
// request: the server sends the scripted bytes, then closes its side or, when
// the script says so, falls silent. Every request must end (or be dropped when
// the server is silent), with output within its bounds and, when it fails, a
// reason.
//
// Input: one byte choosing the request (bits 0-1: devices, devices -l, then
// shell for 2 and 3; bit 6: a flood; bit 7: stay silent after the bytes),
// then the bytes the server sends. In a flood the next byte says how many of
// the bytes after it are sent once (the statuses, say); the rest is sent
// again and again, and meets a small output cap: the request ends however
// the packets are cut, and what it holds unread stays within one read and
// one packet.
#include "phonelink/adb/adbserverquery.h"
#include "fakeadbserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

constexpr int kFloodCap = 64 * 1024;
constexpr size_t kFloodBytes = 512 * 1024;
// A shell packet's longest announced length the query takes in.
constexpr int kMaxPacket = 1024 * 1024;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_adbserverquery";
    static char *argv[] = {name, nullptr};
    static FuzzAdb::FakeAdbServer *server = nullptr;
    if (!server) {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        qInstallMessageHandler(quiet);
        // It reads what comes before it answers, as a server does.
        server = new FuzzAdb::FakeAdbServer(FuzzAdb::FakeAdbServer::Sends::AfterRequest);
        qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(server->start()));
        qunsetenv("ANDROID_ADB_SERVER_ADDRESS");
        qunsetenv("ADB_SERVER_SOCKET");
    }
    if (size == 0)
        return 0;
    const bool silent = (data[0] & 0x80) != 0;
    const bool flood = (data[0] & 0x40) != 0 && size >= 2;
    const std::string script(reinterpret_cast<const char *>(data + 1), size - 1);
    FuzzAdb::Answer answer{script, silent, {}, 0};
    if (flood) {
        const size_t head = std::min<size_t>(uint8_t(script[0]), script.size() - 1);
        answer.bytes = script.substr(1, head);
        answer.flood = script.substr(1 + head);
        answer.floodBytes = kFloodBytes;
    }
    server->reset(answer);
    const int which = data[0] & 3;
    const bool shell = which >= 2;
    const QStringList args = which == 0   ? QStringList{QStringLiteral("devices")}
                             : which == 1 ? QStringList{QStringLiteral("devices"), QStringLiteral("-l")}
                                          : QStringList{QStringLiteral("shell"), QStringLiteral("getprop")};
    check(AdbServerQuery::canAnswer(QStringLiteral("SIM0001"), args));

    AdbServerQuery query(QStringLiteral("SIM0001"), args);
    if (flood)
        query.setOutputCap(kFloodCap);
    bool finished = false;
    AdbServerQuery::Outcome outcome = AdbServerQuery::Failed;
    QObject::connect(&query, &AdbServerQuery::finished, [&](AdbServerQuery::Outcome o) {
        check(!finished);
        finished = true;
        outcome = o;
    });
    query.start();
    QElapsedTimer clock;
    clock.start();
    // A server that closes its side ends every request; a silent one is left.
    while (!finished && clock.elapsed() < (silent ? 50 : 5000)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        check(query.buffered() <= AdbServerQuery::kReadChunk + 5 + kMaxPacket);
    }
    check(finished || silent);
    query.abort();
    const int cap = flood ? kFloodCap : 16 * 1024 * 1024;
    check(query.standardOutput().size() + query.standardError().size() <= cap + 256);
    if (finished && outcome == AdbServerQuery::Failed)
        check(!query.standardError().trimmed().isEmpty());
    if (finished && outcome == AdbServerQuery::Answered)
        check(shell ? query.exitCode() >= 0 && query.exitCode() <= 255 : query.exitCode() == 0);
    return 0;
}
