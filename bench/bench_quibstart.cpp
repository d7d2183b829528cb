// The built program as a user starts it, against the phone simulator through
// Debian's adb on an X server of its own: from the start of the executable to
// the launcher's window, the device window and the first frame of the phone's
// picture on the X server (a flat colour read back from the window), and then,
// with the picture streaming and the polls running, the copies the program
// makes of itself per second (fork counter preloaded) and adb's requests per
// second. Up to two executables side by side (say a build before a change and
// after it), rounds interleaved. Prints min / median / max; run by hand.
// Usage: bench_quibstart [rounds] [quib [other quib]]

#include "benchstats.h"

#include "shell/programrun.h"
#include "support/privatexserver.h"
#include "support/testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Xlib's None would hide the phone simulator's.
#undef None

#include <cstdio>
#include <vector>

using BenchStats::spread;
using BenchStats::Spread;
using ShellTest::ProgramRun;

namespace {

const QColor kColour(0x30, 0xa0, 0x40);
constexpr int kStreamWatchMs = 6000;
constexpr int kBoundMs = 30000;

// Top-level windows by title, straight from the X server (no helper process
// per look, so the look itself costs the program little).
class XLook
{
public:
    XLook()
    {
        m_display = XOpenDisplay(nullptr);
        // Windows come and go between two requests: such an error is no fault.
        XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    }
    ~XLook()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }

    Window find(const QRegularExpression &title) { return findBelow(DefaultRootWindow(m_display), title, 0); }

    // The colour at the middle of a window, or an invalid one.
    QColor centre(Window w)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, w, &a) || a.map_state != IsViewable || a.width < 4 || a.height < 4)
            return QColor();
        XImage *image = XGetImage(m_display, w, a.width * 2 / 5, a.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return QColor();
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return QColor(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff));
    }

private:
    Window findBelow(Window parent, const QRegularExpression &title, int depth)
    {
        Window root = 0, up = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (depth > 3 || !XQueryTree(m_display, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XTextProperty name;
            if (XGetWMName(m_display, children[i], &name) && name.value) {
                const QString text = QString::fromUtf8(reinterpret_cast<const char *>(name.value));
                XFree(name.value);
                XWindowAttributes a;
                if (title.match(text).hasMatch() && XGetWindowAttributes(m_display, children[i], &a) &&
                    a.map_state == IsViewable)
                    found = children[i];
            }
            if (!found)
                found = findBelow(children[i], title, depth + 1);
        }
        if (children)
            XFree(children);
        return found;
    }

    Display *m_display = nullptr;
};

struct Round
{
    bool ok = false;
    double launcherMs = 0, windowMs = 0, frameMs = 0;
    double forksPerSecond = 0, adbRequestsPerSecond = 0;
    int forksAtStart = 0;
};

qint64 adbRequests(const PhoneSim::PhoneSimulator &sim)
{
    // The adb client opens with host:version; the program's own in-process
    // requests do not: every request counts as work done for a poll.
    return sim.requestTexts().size();
}

Round runOnce(const QString &executable, const PhoneSim::H264Clip &clip, XLook &x)
{
    Round r;
    ProgramRun program(executable);
    if (!program.ready())
        return r;
    program.countForks();
    ShellTest::StreamingPhone phone(clip, "com.example.shooter/.Main");
    PhoneSim::PhoneSimulator &sim = phone.sim;
    if (!sim.start())
        return r;
    program.routeAdbTo(sim.port());

    const QRegularExpression launcherTitle(QStringLiteral("^QUIB\\+ \\| quib"));
    const QRegularExpression deviceTitle(QStringLiteral("^QUIB\\+ \\| Sim_Phone$"));
    QElapsedTimer clock;
    clock.start();
    if (!program.start())
        return r;
    Window device = 0;
    while (clock.elapsed() < kBoundMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (!r.launcherMs && x.find(launcherTitle))
            r.launcherMs = clock.nsecsElapsed() / 1e6;
        if (!device && (device = x.find(deviceTitle)))
            r.windowMs = clock.nsecsElapsed() / 1e6;
        const QColor centre = device ? x.centre(device) : QColor();
        if (centre.isValid() && ShellTest::near(centre.rgb(), kColour)) {
            r.frameMs = clock.nsecsElapsed() / 1e6;
            break;
        }
        QThread::msleep(2);
    }
    if (!r.frameMs)
        return r;

    r.forksAtStart = program.forks();
    const qint64 requestsBefore = adbRequests(sim);
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < kStreamWatchMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    const double seconds = watch.nsecsElapsed() / 1e9;
    r.forksPerSecond = (program.forks() - r.forksAtStart) / seconds;
    r.adbRequestsPerSecond = (adbRequests(sim) - requestsBefore) / seconds;
    r.ok = true;
    program.quit();
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QuibTest::PrivateXServer xserver;
    if (!xserver.start()) {
        std::fprintf(stderr, "Xvfb did not start: %s\n", xserver.error().constData());
        return 1;
    }
    // The way out closes windows as a window manager would, through Qt's X connection.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false\ndefault.critical=true"));
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    QStringList programs;
    for (int i = 2; i < argc; ++i)
        programs << QString::fromLocal8Bit(argv[i]);
    if (programs.isEmpty())
        programs << QuibTest::buildDir() + "/src/shell/quib";

    XLook x;
    if (!x.ok()) {
        std::fprintf(stderr, "no X connection\n");
        return 1;
    }
    QTemporaryDir dir;
    PhoneSim::H264Clip clip;
    QString error;
    if (!ShellTest::encodeFlatClip(dir.path(), kColour, 480, 272, &clip, &error)) {
        std::fprintf(stderr, "cannot make the stream: %s\n", qPrintable(error));
        return 1;
    }

    std::vector<std::vector<Round>> results(size_t(programs.size()));
    std::vector<int> failures(size_t(programs.size()), 0);
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < programs.size(); ++k) {
            const int which = (k + round) % programs.size();
            const Round r = runOnce(programs[which], clip, x);
            if (r.ok)
                results[size_t(which)].push_back(r);
            else
                ++failures[size_t(which)];
        }
    }

    std::printf("the program against the phone simulator through adb 1.0.41, Xvfb, %d rounds "
                "(min / median / max)\n",
                rounds);
    std::vector<double> firstFrames;
    for (int k = 0; k < programs.size(); ++k) {
        const std::vector<Round> &rs = results[size_t(k)];
        std::printf("\n%s  (%d runs%s)\n", qPrintable(programs[k]), int(rs.size()),
                    failures[size_t(k)] ? qPrintable(QStringLiteral(", %1 FAILED").arg(failures[size_t(k)])) : "");
        auto row = [&rs](const char *label, double Round::*field, const char *unit) {
            std::vector<double> v;
            for (const Round &r : rs)
                v.push_back(r.*field);
            const Spread s = spread(v);
            std::printf("  %-36s %9.1f %9.1f %9.1f  %s\n", label, s.min, s.median, s.max, unit);
            return s;
        };
        row("start -> launcher window", &Round::launcherMs, "ms");
        row("start -> device window", &Round::windowMs, "ms");
        const Spread frame = row("start -> first frame shown", &Round::frameMs, "ms");
        row("forks per second while streaming", &Round::forksPerSecond, "");
        row("adb server requests per second", &Round::adbRequestsPerSecond, "");
        std::vector<double> atStart;
        for (const Round &r : rs)
            atStart.push_back(r.forksAtStart);
        const Spread s = spread(atStart);
        std::printf("  %-36s %9.1f %9.1f %9.1f\n", "forks up to the first frame", s.min, s.median, s.max);
        firstFrames.push_back(frame.median);
    }
    if (firstFrames.size() == 2 && firstFrames[1] > 0)
        std::printf("\nfirst frame, median ratio first/second: %.2f\n", firstFrames[0] / firstFrames[1]);
    return 0;
}
