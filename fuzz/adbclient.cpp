// AdbClient against an adb server that answers whatever the input says: status
// replies, shell output, sync replies to a push, the package manager's verdict.
// Each connection the client opens gets the next scripted answer, after which
// the server ends its side or, when the script says so, falls silent. Every
// request must end within its bounds, with a sane result, and a failed one with
// the reason in its error text.
//
// Input: one byte choosing the operation, then answers, each a flag byte (bit 0:
// stay silent after it), a 16-bit big-endian length and that many bytes.
#include "phonelink/adb/adbclient.h"
#include "fakeadbserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// What any request may leave behind.
void checkClient(const AdbClient &client)
{
    check(client.error().size() <= 4096);
    check(client.tmpdir().isEmpty() || client.tmpdir() == QLatin1String("/data/local/tmp") ||
          client.tmpdir() == QLatin1String("/data/local"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_adbclient";
    static char *argv[] = {name, nullptr};
    static FuzzAdb::FakeAdbServer *server = nullptr;
    static int port = 0;
    static QString apk;
    if (!server) {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        qInstallMessageHandler(quiet);
        // Short bounds: a silent answer costs milliseconds, not seconds.
        AdbClient::Timeouts t;
        t.connectMs = 2000;
        t.statusMs = 5;
        t.writeMs = 200;
        t.stallMs = 30;
        t.requestMs = 300;
        t.installMs = 600;
        AdbClient::setTimeouts(t);
        server = new FuzzAdb::FakeAdbServer;
        port = server->start();
        // Two sync DATA blocks and a bit.
        static QTemporaryDir folder;
        apk = folder.path() + "/helper.apk";
        QFile file(apk);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(70000, 'a')) != 70000)
            std::abort();
    }
    if (size == 0)
        return 0;

    std::deque<FuzzAdb::Answer> answers;
    for (size_t at = 1; at + 3 <= size;) {
        FuzzAdb::Answer answer;
        answer.silent = (data[at] & 1) != 0;
        const size_t length = qMin<size_t>((size_t(data[at + 1]) << 8) | data[at + 2], size - at - 3);
        answer.bytes.assign(reinterpret_cast<const char *>(data + at + 3), length);
        answers.push_back(answer);
        at += 3 + length;
    }
    server->reset(std::move(answers));

    const QString serial = data[0] & 0x80 ? QString() : QStringLiteral("SIM0001");
    AdbClient client(serial, port);
    QString error;
    // A request that fails says why; a fresh client each time, since the error
    // text of an earlier request is kept.
    auto reasoned = [](const AdbClient &c) { check(!c.failed() || !c.error().isEmpty()); };
    switch (data[0] % 6) {
    case 0:
        check(client.adb_cmd(QStringLiteral("shell:getprop ro.product.model")).size() <= 32 * 1024 * 1024);
        reasoned(client);
        break;
    case 1: {
        const std::function<void(AdbClient &)> readers[] = {
            [](AdbClient &c) { c.get_brand(); },
            [](AdbClient &c) { c.get_cpu_arch(); },
            [](AdbClient &c) { c.get_hardware(); },
            [](AdbClient &c) { c.get_density(); },
            [](AdbClient &c) { c.get_package_version(QStringLiteral("zovo.quib.helper")); },
            [](AdbClient &c) { c.is_installed(QStringLiteral("zovo.quib.helper")); },
            [](AdbClient &c) { c.get_device_properties(); },
        };
        for (const auto &read : readers) {
            AdbClient one(serial, port);
            read(one);
            reasoned(one);
            checkClient(one);
        }
        break;
    }
    case 2:
        if (!client.adb_push(apk, QStringLiteral("/data/local/tmp/test.apk"), &error, 420))
            check(!error.isEmpty() && !client.error().isEmpty() && client.failed());
        break;
    case 3:
        if (!client.adb_install(apk, QStringLiteral(" -t -r -g "), &error)) {
            check(!client.tmpdir().isEmpty() || error.startsWith(QLatin1String("init temp dir failed: ")));
            check(!error.isEmpty() && !client.error().isEmpty() && client.failed());
        }
        break;
    case 4:
        check(client.init_tmpdir() == !client.tmpdir().isEmpty());
        check(!client.tmpdir().isEmpty() || !client.error().isEmpty());
        break;
    default:
        client.adb_cmd(QStringLiteral("host:") + QString(1019, 'x'), 5);
        reasoned(client);
        break;
    }
    checkClient(client);
    // The server's longest message, after the step that met it.
    check(error.size() <= 4096 + 64);
    return 0;
}
