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

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The fake server: plain sockets in a thread of their own, sharing no code with
// the client. It reads what comes (so the client's writes never meet a reset)
// and sends the script once the first request is in.
class Script
{
public:
    int start()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            std::abort();
        std::thread([this]() { serve(); }).detach();
        return ntohs(address.sin_port);
    }

    void reset(const std::string &bytes, bool silent)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_open)
            ::close(fd);
        m_open.clear();
        m_bytes = bytes;
        m_silent = silent;
    }

private:
    void serve()
    {
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            char request[64];
            (void)::recv(fd, request, sizeof request, 0);
            std::lock_guard<std::mutex> lock(m_mutex);
            size_t sent = 0;
            while (sent < m_bytes.size()) {
                const ssize_t n = ::send(fd, m_bytes.data() + sent, m_bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
            if (!m_silent)
                ::shutdown(fd, SHUT_WR);
            m_open.push_back(fd);
        }
    }

    int m_listener = -1;
    std::mutex m_mutex;
    std::string m_bytes;
    bool m_silent = false;
    std::vector<int> m_open;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_adbserverquery";
    static char *argv[] = {name, nullptr};
    static Script *script = nullptr;
    if (!script) {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        qInstallMessageHandler(quiet);
        script = new Script;
        qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(script->start()));
        qunsetenv("ANDROID_ADB_SERVER_ADDRESS");
        qunsetenv("ADB_SERVER_SOCKET");
    }
    if (size == 0)
        return 0;
    const bool silent = (data[0] & 0x80) != 0;
    script->reset(std::string(reinterpret_cast<const char *>(data + 1), size - 1), silent);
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
