// AdbServerQuery against an adb server that answers whatever the input says:
// a device list, a phone's shell packets, refusals, garbage. Each input is one
// request: the server sends the scripted bytes, then closes its side or, when
// the script says so, falls silent. Every request must end (or be dropped when
// the server is silent), with output within its bounds and, when it fails, a
// reason.
//
// Input: one byte choosing the request (bits 0-1: devices, devices -l, then
// shell for 2 and 3; bit 7: stay silent after the bytes), then the bytes the
// server sends.
#include "phonelink/adb/adbserverquery.h"
#include "fakeadbserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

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
    server->reset(FuzzAdb::Answer{std::string(reinterpret_cast<const char *>(data + 1), size - 1), silent});
    const int which = data[0] & 3;
    const bool shell = which >= 2;
    const QStringList args = which == 0   ? QStringList{QStringLiteral("devices")}
                             : which == 1 ? QStringList{QStringLiteral("devices"), QStringLiteral("-l")}
                                          : QStringList{QStringLiteral("shell"), QStringLiteral("getprop")};
    check(AdbServerQuery::canAnswer(QStringLiteral("SIM0001"), args));

    AdbServerQuery query(QStringLiteral("SIM0001"), args);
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
    while (!finished && clock.elapsed() < (silent ? 50 : 5000))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    check(finished || silent);
    query.abort();
    check(query.standardOutput().size() <= 16 * 1024 * 1024 + 64);
    check(query.standardError().size() <= 16 * 1024 * 1024 + 64);
    if (finished && outcome == AdbServerQuery::Failed)
        check(!query.standardError().trimmed().isEmpty());
    if (finished && outcome == AdbServerQuery::Answered)
        check(shell ? query.exitCode() >= 0 && query.exitCode() <= 255 : query.exitCode() == 0);
    return 0;
}
