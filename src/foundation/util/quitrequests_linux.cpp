#include "quitrequests.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The handler's end of the pipe; the GUI thread reads the other.
int s_wake = -1;
// The default action, made before the handler can run.
struct sigaction s_default;

void onQuitSignal(int)
{
    // All a handler may do: a byte for the event loop to find, and the default
    // action back for all three, so that a second request of any of them ends
    // the program at once. The others wait in the handler's mask meanwhile.
    const int saved = errno;
    for (int sig : kSignals)
        ::sigaction(sig, &s_default, nullptr);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(s_wake, &byte, 1);
    errno = saved;
}

} // namespace

bool QuitRequests::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || s_wake >= 0)
        return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    s_wake = fds[1];
    auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [fd = fds[0]] {
        char buffer[16];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        qInfo("the system asked the program to end");
        QCoreApplication::quit();
    });
    std::memset(&s_default, 0, sizeof s_default);
    s_default.sa_handler = SIG_DFL;
    sigemptyset(&s_default.sa_mask);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onQuitSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    bool installed = true;
    for (int sig : kSignals)
        installed = ::sigaction(sig, &action, nullptr) == 0 && installed;
    return installed;
}
