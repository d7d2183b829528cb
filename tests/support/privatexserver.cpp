#include "privatexserver.h"

#include <QtGlobal>

#include <QVector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace QuibTest {

namespace {

// Each step of bringing the server up, by the wall clock: on a loaded machine
// with several tests starting their servers at once a step can take seconds,
// and each wait below also spends time in what it runs.
constexpr std::chrono::seconds kStepBound(30);

bool withinBound(std::chrono::steady_clock::time_point from)
{
    return std::chrono::steady_clock::now() - from < kStepBound;
}

// Asks a child to end and waits a few seconds for it; one that does not end is
// killed, so the test's own end never hangs on its X server.
void endChild(pid_t pid)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < 5000; waited += 10) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return;
        ::usleep(10 * 1000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

// In a child just forked: it ends with the test, also when ctest kills the test
// at its time-out and no destructor runs.
void dieWithParent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::_exit(1);
}

} // namespace

PrivateXServer::~PrivateXServer()
{
    if (m_panelConnection)
        XCloseDisplay(m_panelConnection);
    // The helpers first: they would log errors when the server goes.
    for (int i = m_helpers.size() - 1; i >= 0; --i) {
        endChild(m_helpers[i].pid);
        ::close(m_helpers[i].log);
    }
    if (m_server.pid > 0)
        endChild(m_server.pid);
    ::close(m_server.log);
}

bool PrivateXServer::start()
{
    return start(Options());
}

bool PrivateXServer::start(const Options &options)
{
    if (!startServer(options))
        return false;
    if (options.windowManager) {
        // A window manager manages the one X screen its DISPLAY names.
        QVector<QByteArray> screens{m_display};
        if (!options.secondScreen.isEmpty())
            screens << m_display + ".1";
        const QVector<QByteArray> command = options.windowManagerCommand.isEmpty()
                                                ? QVector<QByteArray>{"openbox", "--sm-disable"}
                                                : options.windowManagerCommand;
        for (const QByteArray &screen : screens) {
            if (!startHelper(command.first().constData(), command.mid(1), screen,
                             [&] { return windowManagerRuns(screen); }))
                return false;
        }
        if (options.bottomPanel > 0 && !mapPanels(options.bottomPanel))
            return false;
    }
    // Qt reads who composites when it connects: the compositor must own its
    // selection by then.
    if (options.compositor && !startHelper("xcompmgr", {}, {}, [&] { return selectionOwned("_NET_WM_CM_S0"); }))
        return false;
    return true;
}

bool PrivateXServer::startServer(const Options &options)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        fail("no pipe for Xvfb's display number");
        return false;
    }
    // -noreset: without it the server resets whenever its last client leaves,
    // as each of the short-lived clients below does, and a helper connecting in
    // that moment is dropped.
    QVector<QByteArray> args{"-displayfd", QByteArray::number(fds[1]), "-screen", "0", options.screen};
    if (!options.secondScreen.isEmpty())
        args << "-screen"
             << "1" << options.secondScreen;
    args << "-nolisten"
         << "tcp"
         << "-noreset";
    m_server = spawn("Xvfb", args);
    ::close(fds[1]);
    if (m_server.pid < 0) {
        ::close(fds[0]);
        fail("Xvfb could not be started");
        return false;
    }
    // Xvfb writes the display number and a newline once it accepts clients.
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    const auto started = std::chrono::steady_clock::now();
    while (withinBound(started) && !number.endsWith('\n')) {
        const int r = ::poll(&p, 1, 100);
        if (r < 0 && errno != EINTR)
            break;
        if (r <= 0)
            continue;
        char buf[32];
        const ssize_t n = ::read(fds[0], buf, sizeof(buf));
        if (n <= 0)
            break;
        number.append(buf, int(n));
    }
    ::close(fds[0]);
    if (!number.endsWith('\n')) {
        fail("Xvfb did not name its display", m_server.log);
        return false;
    }
    m_display = ":" + number.trimmed();
    qputenv("DISPLAY", m_display);
    return true;
}

bool PrivateXServer::startHelper(const char *program, const QVector<QByteArray> &args, const QByteArray &display,
                                 const std::function<bool()> &ready)
{
    constexpr int kTries = 3;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const Child child = spawn(program, args, display);
        if (child.pid < 0) {
            fail(QByteArray(program) + " could not be started");
            return false;
        }
        m_helpers << child;
        const auto started = std::chrono::steady_clock::now();
        bool ended = false;
        while (withinBound(started)) {
            if (ready())
                return true;
            int status = 0;
            if (::waitpid(child.pid, &status, WNOHANG) == child.pid) {
                ended = true;
                break;
            }
            ::usleep(50 * 1000);
        }
        const QByteArray on = display.isEmpty() ? m_display : display;
        if (!ended) {
            fail(QByteArray(program) + " on " + on + " was not ready within the bound", child.log);
            return false;
        }
        m_helpers.removeLast();
        fail(QByteArray(program) + " on " + on + " ended before it was ready (try " + QByteArray::number(attempt) +
                 " of " + QByteArray::number(kTries) + ")",
             child.log);
        ::close(child.log);
        if (attempt < kTries)
            std::fprintf(stderr, "%s\nstarting it again\n", m_error.constData());
    }
    return false;
}

bool PrivateXServer::selectionOwned(const char *selection)
{
    Display *display = XOpenDisplay(m_display.constData());
    if (!display)
        return false;
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection, False)) != None;
    XCloseDisplay(display);
    return owned;
}

PrivateXServer::Child PrivateXServer::spawn(const char *program, const QVector<QByteArray> &args,
                                            const QByteArray &display)
{
    QVector<QByteArray> argv{QByteArray(program)};
    argv += args;
    QVector<char *> pointers;
    for (QByteArray &arg : argv)
        pointers.append(arg.data());
    pointers.append(nullptr);
    Child child;
    char name[] = "/tmp/quib-x-log-XXXXXX";
    child.log = ::mkstemp(name);
    if (child.log >= 0)
        ::unlink(name);
    const pid_t self = ::getpid();
    child.pid = ::fork();
    if (child.pid < 0) {
        ::close(child.log);
        child.log = -1;
        return child;
    }
    if (child.pid == 0) {
        dieWithParent(self);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
        }
        if (child.log >= 0)
            ::dup2(child.log, 2);
        else if (devnull >= 0)
            ::dup2(devnull, 2);
        if (!display.isEmpty())
            ::setenv("DISPLAY", display.constData(), 1);
        ::execvp(program, pointers.data());
        ::_exit(127);
    }
    return child;
}

void PrivateXServer::fail(const QByteArray &what, int log)
{
    m_error = what;
    if (log < 0)
        return;
    constexpr off_t kTail = 1024;
    const off_t size = ::lseek(log, 0, SEEK_END);
    if (size <= 0)
        return;
    QByteArray tail(int(qMin(size, kTail)), '\0');
    const ssize_t n = ::pread(log, tail.data(), size_t(tail.size()), size - tail.size());
    if (n > 0)
        m_error += ":\n" + tail.left(int(n)).trimmed();
}

// A window manager that runs names its check window on the root window.
bool PrivateXServer::windowManagerRuns(const QByteArray &display)
{
    Display *d = XOpenDisplay(display.constData());
    if (!d)
        return false;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool runs = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &actual, &format, &count, &after,
                           &data) == Success &&
        data) {
        runs = count == 1 && actual == XA_WINDOW;
        XFree(data);
    }
    XCloseDisplay(d);
    return runs;
}

// A dock along the bottom of each screen, as a desktop's panel is; the window
// manager then keeps windows off it and publishes what is left.
bool PrivateXServer::mapPanels(int height)
{
    m_panelConnection = XOpenDisplay(m_display.constData());
    if (!m_panelConnection)
        return false;
    Display *d = m_panelConnection;
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
    const Atom strut = XInternAtom(d, "_NET_WM_STRUT", False);
    const Atom strutPartial = XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False);
    const Atom workArea = XInternAtom(d, "_NET_WORKAREA", False);
    QVector<Window> panels;
    for (int screen = 0; screen < ScreenCount(d); ++screen) {
        const int width = DisplayWidth(d, screen);
        const int bottom = DisplayHeight(d, screen);
        const Window panel = XCreateSimpleWindow(d, RootWindow(d, screen), 0, bottom - height, unsigned(width),
                                                 unsigned(height), 0, 0, 0x2b2f36);
        XChangeProperty(d, panel, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(&dock),
                        1);
        const long edges[4] = {0, 0, 0, height};
        XChangeProperty(d, panel, strut, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(edges), 4);
        const long partial[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
        XChangeProperty(d, panel, strutPartial, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(partial), 12);
        // Where it is put, not where the window manager would place a window.
        XSizeHints hints;
        hints.flags = USPosition | USSize;
        hints.x = 0;
        hints.y = bottom - height;
        hints.width = width;
        hints.height = height;
        XSetWMNormalHints(d, panel, &hints);
        panels << panel;
    }
    const auto started = std::chrono::steady_clock::now();
    for (int screen = 0; screen < ScreenCount(d); ++screen) {
        const long wanted = DisplayHeight(d, screen) - height;
        bool published = false;
        for (int tries = 0; !published && withinBound(started); ++tries) {
            // A window manager in its first moments may let a map pass without
            // taking the window: the panel is mapped again until it is taken.
            if (tries % 25 == 0) {
                XUnmapWindow(d, panels[screen]);
                XMapWindow(d, panels[screen]);
                XSync(d, False);
            }
            Atom actual = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(d, RootWindow(d, screen), workArea, 0, 4, False, XA_CARDINAL, &actual, &format,
                                   &count, &after, &data) == Success &&
                data) {
                published = count >= 4 && reinterpret_cast<long *>(data)[3] == wanted;
                XFree(data);
            }
            if (!published)
                ::usleep(20 * 1000);
        }
        if (!published)
            return false;
    }
    return true;
}

} // namespace QuibTest
