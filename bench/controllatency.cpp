// Latency of the input road: a key or mouse event handed to the controller until
// its bytes arrive at the other end of a loopback TCP connection, side by side
// with a bare write of the same bytes on the same socket. Prints p50 and p99.
#include "keymapping/control/controlmsg.h"
#include "keymapping/control/inputmappingcontroller.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Waits until exactly n bytes have arrived at the phone's end, letting the event
// loop run meanwhile (bytes a socket holds back go out on its next pass); gives
// up after five seconds.
bool receive(int fd, int n)
{
    char buf[256];
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (n > 0) {
        const ssize_t got = ::recv(fd, buf, std::min<size_t>(sizeof(buf), size_t(n)), MSG_DONTWAIT);
        if (got > 0) {
            n -= int(got);
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || Clock::now() > deadline) {
            std::fprintf(stderr, "the phone's end received nothing\n");
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

struct Series
{
    const char *name;
    std::vector<double> us;
    double percentile(double p)
    {
        std::sort(us.begin(), us.end());
        return us[std::min(us.size() - 1, size_t(p * double(us.size())))];
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(100, atoi(argv[1])) : 20000;
    const int warmup = 1000;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "listen failed\n");
        return 1;
    }
    const int phone = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(server.serverPort());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(phone, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 ||
        !server.waitForNewConnection(5000)) {
        std::fprintf(stderr, "connect failed\n");
        return 1;
    }
    QTcpSocket *pc = server.nextPendingConnection();

    InputMappingController controller{QString()};
    controller.setControlSocket(pc);
    const QSize frame(1080, 2400);
    const QSize shown(540, 1200);

    QKeyEvent keyDown(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
    QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, "w");
    const QPointF at(270, 600);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);

    ControlMsg touch(ControlMsg::CMT_INJECT_TOUCH_EVENT);
    touch.setInjectTouchData(~quint64(0), 0, 1, QRect(540, 1200, 1080, 2400), 1.0f);
    const QByteArray touchBytes = touch.serialize();

    Series bare{"bare write (28 bytes)", {}};
    Series looped{"bare write after a loop pass", {}};
    Series key{"key event -> controller", {}};
    Series mouse{"mouse event -> controller", {}};

    for (int i = 0; i < warmup + rounds; ++i) {
        const bool record = i >= warmup;

        auto t0 = Clock::now();
        pc->write(touchBytes);
        pc->flush();
        if (!receive(phone, touchBytes.size()))
            return 1;
        auto t1 = Clock::now();
        if (record)
            bare.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());

        // The event loop's own share: one pass, then the same bare write.
        t0 = Clock::now();
        QCoreApplication::processEvents();
        pc->write(touchBytes);
        pc->flush();
        if (!receive(phone, touchBytes.size()))
            return 1;
        t1 = Clock::now();
        if (record)
            looped.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());

        t0 = Clock::now();
        controller.onKeyEvent(i % 2 ? &keyUp : &keyDown, frame, shown);
        QCoreApplication::processEvents();
        if (!receive(phone, 14))
            return 1;
        t1 = Clock::now();
        if (record)
            key.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());

        t0 = Clock::now();
        controller.onMouseEvent(i % 2 ? &release : &press, frame, shown);
        QCoreApplication::processEvents();
        if (!receive(phone, 28))
            return 1;
        t1 = Clock::now();
        if (record)
            mouse.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }

    std::printf("control latency, %d rounds each, interleaved, loopback TCP (no delay)\n", rounds);
    const double bareP50 = bare.percentile(0.50);
    const double bareP99 = bare.percentile(0.99);
    for (Series *s : {&bare, &looped, &key, &mouse}) {
        const double p50 = s->percentile(0.50);
        const double p99 = s->percentile(0.99);
        std::printf("  %-28s p50 %7.2f us  p99 %7.2f us  (x%.2f / x%.2f of bare)\n", s->name, p50, p99, p50 / bareP50,
                    p99 / bareP99);
    }
    ::close(phone);
    return 0;
}
