#include "privatexserver.h"

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace QuibTest {

PrivateXServer::~PrivateXServer()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool PrivateXServer::start()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        const QByteArray fd = QByteArray::number(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    m_pid = pid;
    // Xvfb writes the display number and a newline once it accepts clients.
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    for (int waited = 0; waited < 10000 && !number.endsWith('\n');) {
        const int r = ::poll(&p, 1, 100);
        waited += 100;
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
    return true;
}

} // namespace QuibTest
