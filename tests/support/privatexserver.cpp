#include "privatexserver.h"

#include <QtGlobal>

#include <QVector>

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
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
    // The helpers first: they would log errors when the server goes.
    for (int i = m_helpers.size() - 1; i >= 0; --i)
        endChild(m_helpers[i]);
    if (m_pid > 0)
        endChild(m_pid);
}

bool PrivateXServer::start()
{
    return start(Options());
}

bool PrivateXServer::start(const Options &options)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t self = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        dieWithParent(self);
        ::close(fds[0]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        const QByteArray fd = QByteArray::number(fds[1]);
        if (options.secondScreen.isEmpty())
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", options.screen.constData(),
                     "-nolisten", "tcp", static_cast<char *>(nullptr));
        else
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", options.screen.constData(),
                     "-screen", "1", options.secondScreen.constData(), "-nolisten", "tcp",
                     static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    m_pid = pid;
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
    if (!number.endsWith('\n'))
        return false;
    m_display = ":" + number.trimmed();
    qputenv("DISPLAY", m_display);
    if (options.windowManager) {
        // A window manager manages one X screen: a second screen gets its own.
        const int screens = options.secondScreen.isEmpty() ? 1 : 2;
        for (int screen = 0; screen < screens; ++screen) {
            const QByteArray display = m_display + "." + QByteArray::number(screen);
            if (spawn("openbox", {"--sm-disable"}, display) < 0 || !waitForWindowManager(display))
                return false;
        }
    }
    if (options.compositor) {
        if (spawn("xcompmgr", {}) < 0 || !waitForSelectionOwner("_NET_WM_CM_S0"))
            return false;
    }
    return true;
}

// Qt reads who composites when it connects: the compositor must own its
// selection by then.
bool PrivateXServer::waitForSelectionOwner(const char *selection)
{
    Display *display = XOpenDisplay(m_display.constData());
    if (!display)
        return false;
    const Atom atom = XInternAtom(display, selection, False);
    bool owned = false;
    const auto started = std::chrono::steady_clock::now();
    while (withinBound(started) && !owned) {
        owned = XGetSelectionOwner(display, atom) != None;
        if (!owned)
            ::usleep(50 * 1000);
    }
    XCloseDisplay(display);
    return owned;
}

pid_t PrivateXServer::spawn(const char *program, const QVector<QByteArray> &args, const QByteArray &display)
{
    QVector<QByteArray> argv{QByteArray(program)};
    argv += args;
    QVector<char *> pointers;
    for (QByteArray &arg : argv)
        pointers.append(arg.data());
    pointers.append(nullptr);
    const pid_t self = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        dieWithParent(self);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        if (!display.isEmpty())
            ::setenv("DISPLAY", display.constData(), 1);
        ::execvp(program, pointers.data());
        ::_exit(127);
    }
    m_helpers.append(pid);
    return pid;
}

// A window manager that runs names its check window on the root window.
bool PrivateXServer::waitForWindowManager(const QByteArray &display)
{
    const auto started = std::chrono::steady_clock::now();
    while (withinBound(started)) {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        const pid_t pid = ::fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            ::dup2(fds[1], 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0)
                ::dup2(devnull, 2);
            ::execlp("xprop", "xprop", "-display", display.constData(), "-root", "_NET_SUPPORTING_WM_CHECK",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        QByteArray out;
        char buf[256];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buf, sizeof(buf))) > 0)
            out.append(buf, int(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (out.contains("window id"))
            return true;
        ::usleep(50 * 1000);
    }
    return false;
}

} // namespace QuibTest
