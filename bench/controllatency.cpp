// Latency of the input road: an event handed to the controller until its bytes
// arrive at the other end of a loopback TCP connection, side by side with a bare
// write of the same bytes on the same socket, and with a bare write after one
// event-loop pass (the fair baseline: the controller's messages are posted
// events, so one pass is part of its road). Series: a key and a mouse button of
// the plain mapping, a key of the shooter key map (a click) and a mouse-look
// motion of that key map in shooting mode. Counts heap allocations per event on
// the road.
// Several rounds, the series interleaved event by event; prints min / median /
// max over the rounds of p50 and p99 and of their ratios to both baselines.
// Usage: bench_controllatency [events per round] [rounds]
#include "benchstats.h"
#include "foundation/config/config.h"
#include "keymapping/control/controlmsg.h"
#include "keymapping/control/inputmappingcontroller.h"

#include "support/testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using BenchStats::percentile;
using BenchStats::spread;
using BenchStats::Spread;
// Allocations made on this thread while counting is on.
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
} // namespace

// Every heap allocation, Qt's containers included (they call malloc, not
// operator new), goes through these; glibc's own functions do the work.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);

void *malloc(size_t size)
{
    if (t_counting)
        ++t_allocations;
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size)
{
    if (t_counting)
        ++t_allocations;
    return __libc_calloc(count, size);
}
void *realloc(void *p, size_t size)
{
    if (t_counting)
        ++t_allocations;
    return __libc_realloc(p, size);
}
}

namespace {

using Clock = std::chrono::steady_clock;

// Waits until n bytes have arrived at the phone's end, letting the event loop
// run meanwhile (bytes a socket holds back go out on its next pass); gives up
// after five seconds.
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

// Throws away whatever already waits at the phone's end.
void drain(int fd)
{
    char buf[512];
    while (::recv(fd, buf, sizeof(buf), MSG_DONTWAIT) > 0) {
    }
}

struct Link
{
    QTcpServer server;
    QTcpSocket *pc = nullptr;
    int phone = -1;
    bool open()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        phone = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server.serverPort());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(phone, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 ||
            !server.waitForNewConnection(5000))
            return false;
        pc = server.nextPendingConnection();
        return pc != nullptr;
    }
    ~Link()
    {
        if (phone >= 0)
            ::close(phone);
    }
};

struct Series
{
    const char *name;
    std::vector<double> us;  // this round
    std::vector<double> p50; // per round
    std::vector<double> p99;
    long allocations = 0;
    long events = 0;
    void endRound()
    {
        p50.push_back(percentile(us, 0.50));
        p99.push_back(percentile(us, 0.99));
        us.clear();
    }
};

// Runs one measured step: from `act` until n bytes are at the phone.
bool measure(Series &s, bool record, int fd, int n, const std::function<void()> &act)
{
    drain(fd);
    const long before = t_allocations;
    const auto t0 = Clock::now();
    t_counting = true;
    act();
    const bool ok = receive(fd, n);
    t_counting = false;
    if (!ok)
        std::fprintf(stderr, "  (series: %s)\n", s.name);
    const auto t1 = Clock::now();
    if (record) {
        s.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        s.allocations += t_allocations - before;
        ++s.events;
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QCoreApplication app(argc, argv);
    const int events = argc > 1 ? std::max(100, atoi(argv[1])) : 4000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int warmup = 300;
    Config::instance()->init();
    Config::instance()->setPhoneCursorEnabled(false);

    Link plainLink;
    Link shooterLink;
    if (!plainLink.open() || !shooterLink.open()) {
        std::fprintf(stderr, "loopback set-up failed\n");
        return 1;
    }
    QFile shooterFile(QStringLiteral(QUIB_SHOOTER_KEYMAP));
    if (!shooterFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no shooter key map at %s\n", QUIB_SHOOTER_KEYMAP);
        return 1;
    }
    InputMappingController plain{QString()};
    plain.setControlSocket(plainLink.pc);
    const QByteArray shooterJson = shooterFile.readAll();
    InputMappingController shooter{QString::fromUtf8(shooterJson)};
    shooter.setControlSocket(shooterLink.pc);
    const QSize frame(2400, 1080);
    const QSize shown(1200, 540);

    QKeyEvent keyDown(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
    QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, "w");
    const QPointF at(600, 270);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Reload: a click whose lift follows on a timer.
    QKeyEvent reloadDown(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r");
    QKeyEvent reloadUp(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, "r");
    // Mouse look: the shooting-mode key, then small motions to and fro inside the
    // picture's inner area, so the aim never reaches its boundary and each motion
    // is one touch move.
    QKeyEvent shootDown(QEvent::KeyPress, Qt::Key_QuoteLeft, Qt::NoModifier, "`");
    QKeyEvent shootUp(QEvent::KeyRelease, Qt::Key_QuoteLeft, Qt::NoModifier, "`");
    const QPointF lookA(598, 270);
    const QPointF lookB(602, 270);
    QMouseEvent lookToA(QEvent::MouseMove, lookA, lookA, lookA, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent lookToB(QEvent::MouseMove, lookB, lookB, lookB, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    Link lookLink;
    if (!lookLink.open()) {
        std::fprintf(stderr, "loopback set-up failed\n");
        return 1;
    }
    InputMappingController looker{QString::fromUtf8(shooterJson)};
    looker.setControlSocket(lookLink.pc);
    looker.onKeyEvent(&shootDown, frame, shown);
    looker.onKeyEvent(&shootUp, frame, shown);
    // The first motions set the start and put the finger down.
    for (int i = 0; i < 4; ++i) {
        looker.onMouseEvent(i % 2 ? &lookToB : &lookToA, frame, shown);
        QCoreApplication::processEvents();
    }
    QThread::msleep(50);
    QCoreApplication::processEvents();
    drain(lookLink.phone);

    ControlMsg touch(ControlMsg::CMT_INJECT_TOUCH_EVENT);
    touch.setInjectTouchData(~quint64(0), 0, 1, QRect(540, 1200, 2400, 1080), 1.0f);
    const QByteArray touchBytes = touch.serialize();

    Series bare{"bare write (28 bytes)", {}, {}, {}, 0, 0};
    Series looped{"bare write after a loop pass", {}, {}, {}, 0, 0};
    Series key{"plain: key -> controller", {}, {}, {}, 0, 0};
    Series mouse{"plain: mouse -> controller", {}, {}, {}, 0, 0};
    Series reload{"shooter: key R (click)", {}, {}, {}, 0, 0};
    Series look{"shooter: mouse look (motion)", {}, {}, {}, 0, 0};
    const int plainFd = plainLink.phone;
    const int shooterFd = shooterLink.phone;

    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < warmup + events; ++i) {
            const bool record = i >= warmup;
            bool ok = measure(bare, record, plainFd, touchBytes.size(), [&] {
                plainLink.pc->write(touchBytes);
                plainLink.pc->flush();
            });
            ok = ok && measure(looped, record, plainFd, touchBytes.size(), [&] {
                     QCoreApplication::processEvents();
                     plainLink.pc->write(touchBytes);
                     plainLink.pc->flush();
                 });
            ok = ok && measure(key, record, plainFd, 14, [&] {
                     plain.onKeyEvent(i % 2 ? &keyUp : &keyDown, frame, shown);
                     QCoreApplication::processEvents();
                 });
            ok = ok && measure(mouse, record, plainFd, 28, [&] {
                     plain.onMouseEvent(i % 2 ? &release : &press, frame, shown);
                     QCoreApplication::processEvents();
                 });
            // A click every fourth round of the loop: its lift comes 20-30 ms later.
            if (ok && i % 4 == 0) {
                ok = measure(reload, record, shooterFd, 28, [&] {
                    shooter.onKeyEvent(&reloadDown, frame, shown);
                    QCoreApplication::processEvents();
                });
                shooter.onKeyEvent(&reloadUp, frame, shown);
                ok = ok && receive(shooterFd, 28); // the lift
            }
            ok = ok && measure(look, record, lookLink.phone, 28, [&] {
                     looker.onMouseEvent(i % 2 ? &lookToB : &lookToA, frame, shown);
                     QCoreApplication::processEvents();
                 });
            if (!ok)
                return 1;
        }
        for (Series *s : {&bare, &looped, &key, &mouse, &reload, &look})
            s->endRound();
    }

    std::printf("control latency, %d rounds of %d events per series (the click a quarter of that), interleaved, "
                "loopback TCP\n",
                rounds, events);
    std::printf("  %-30s %-26s %-26s %-22s %-22s %s\n", "", "p50 us min/med/max", "p99 us min/med/max",
                "p50 / bare  min/med/max", "p50 / looped min/med/max", "allocs/event");
    for (Series *s : {&bare, &looped, &key, &mouse, &reload, &look}) {
        std::vector<double> toBare, toLooped;
        for (size_t i = 0; i < s->p50.size(); ++i) {
            toBare.push_back(s->p50[i] / bare.p50[i]);
            toLooped.push_back(s->p50[i] / looped.p50[i]);
        }
        const Spread a = spread(s->p50), b = spread(s->p99), c = spread(toBare), d = spread(toLooped);
        std::printf("  %-30s %6.1f %6.1f %6.1f     %6.1f %6.1f %6.1f     %5.2f %5.2f %5.2f      %5.2f %5.2f %5.2f     "
                    " %.2f\n",
                    s->name, a.min, a.median, a.max, b.min, b.median, b.max, c.min, c.median, c.max, d.min, d.median,
                    d.max, s->events ? double(s->allocations) / double(s->events) : 0.0);
    }
    return 0;
}
