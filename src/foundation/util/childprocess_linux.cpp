/*
 * Spawns children with posix_spawn, reads their output through non-blocking pipes and notices
 * their end by a process descriptor, or by a timer where there is none. osStart() sets up the
 * pipes and notifiers. Whether the event loop or osWaitForEnd() sees the end, the path is the
 * same: collect the status, read what the pipes still hold, release the descriptors, then call
 * deliverEnd(). Pids that nobody watches go to a list shared under a mutex, which is swept at the
 * next start.
 */
#include "foundation/util/childprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace {

constexpr int kReadChunk = 64 * 1024;
// One notification reads at most this many chunks, so a flooding child cannot
// hold the event loop; after the child's end the pipes are read up to the cap.
constexpr int kChunksPerWake = 16;
constexpr int kChunksAtEnd = 1024;
// Without a process descriptor, how often a running child is looked at.
constexpr int kExitPollMs = 20;
// How long a destructor waits for a child it has killed with SIGKILL.
constexpr int kAbandonWaitMs = 5000;

int pidfdOpen(pid_t pid)
{
#ifdef SYS_pidfd_open
    // Called by number, so no library wrapper is needed; a kernel that does not know the call
    // gives -1, and the callers fall back to other ways.
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid)
    errno = ENOSYS;
    return -1;
#endif
}

bool pidfdSignal(int pidfd, int signal)
{
#ifdef SYS_pidfd_send_signal
    return ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
#else
    Q_UNUSED(pidfd)
    Q_UNUSED(signal)
    errno = ENOSYS;
    return false;
#endif
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    // With -1 stored, a second call does nothing, instead of closing a number that another file
    // may have been given since.
    fd = -1;
}

// A program started with our standard streams closed gets 0 to 2 from pipe();
// the child's copies would then land on the wrong stream.
int awayFromStandard(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    // Takes the lowest free number from 3 up and keeps close-on-exec. When it fails, the old
    // descriptor is closed all the same and -1 goes back.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

// On failure both entries are -1, so callers can pass them to closeFd() without asking which end
// was made.
bool makePipe(int fds[2])
{
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        fds[0] = fds[1] = -1;
        return false;
    }
    fds[0] = awayFromStandard(fds[0]);
    fds[1] = awayFromStandard(fds[1]);
    if (fds[0] < 0 || fds[1] < 0) {
        closeFd(fds[0]);
        closeFd(fds[1]);
        return false;
    }
    return true;
}

// drainPipe() reads until EAGAIN, which a blocking pipe does not give: the read would hold the
// thread until the child wrote again.
void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Children that did not die when we let go of them (stuck in the kernel), and
// detached ones nobody watches: reaped when they end, at the next start.
QMutex s_orphansMutex;
QList<pid_t> s_orphans;

void adopt(pid_t pid)
{
    QMutexLocker lock(&s_orphansMutex);
    s_orphans.append(pid);
}

void reapOrphans()
{
    QMutexLocker lock(&s_orphansMutex);
    // Goes from the back, so that removeAt() does not shift entries still to be visited. waitpid
    // gives 0 for a child that still runs; a collected pid and an error both take the entry off
    // the list.
    for (int i = s_orphans.size() - 1; i >= 0; --i)
        if (::waitpid(s_orphans[i], nullptr, WNOHANG) != 0)
            s_orphans.removeAt(i);
}

// The child's standard streams: a descriptor to put there, or -1 to leave ours.
struct Streams
{
    int in = -1;
    int out = -1;
    int err = -1;
    // Counts only while in is -1: the child's input is then opened on /dev/null.
    bool nullInput = false;
};

// Builds the null-terminated array of char pointers that posix_spawn takes for arguments and
// environment. The pointers lead into storage, so the object must live, with storage unchanged,
// until the call returns.
struct CStrings
{
    explicit CStrings(const QList<QByteArray> &list)
        : storage(list)
    {
        // data() on a non-const QByteArray detaches it, so the pointers lead to bytes of our own
        // and not to those shared with list.
        for (QByteArray &s : storage)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    QList<QByteArray> storage;
    std::vector<char *> pointers;
};

// Returns 0 or the error that kept the program from running (glibc reports a
// failed exec, such as a missing file, as the result of posix_spawn).
int spawnChild(const QString &program, const QStringList &arguments, const QStringList &environment, const QString &dir,
               const Streams &streams, bool newSession, pid_t *pid)
{
    if (program.isEmpty())
        return ENOENT;
    QList<QByteArray> argv{QFile::encodeName(program)};
    for (const QString &a : arguments)
        argv << a.toLocal8Bit();
    QList<QByteArray> envp;
    if (environment.isEmpty()) {
        for (char **e = environ; e && *e; ++e)
            envp << QByteArray(*e);
    } else {
        for (const QString &e : environment)
            envp << e.toLocal8Bit();
    }
    CStrings cArgv(argv);
    CStrings cEnvp(envp);
    const QByteArray cDir = QFile::encodeName(dir);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The actions run in the child in the order they are added, so the copies onto 0 to 2 must
    // come before the closing of everything from 3 up, which takes the pipe ends themselves. The
    // copies made by dup2 do not carry close-on-exec and so survive the exec.
    if (streams.in >= 0)
        posix_spawn_file_actions_adddup2(&actions, streams.in, STDIN_FILENO);
    else if (streams.nullInput)
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (streams.out >= 0)
        posix_spawn_file_actions_adddup2(&actions, streams.out, STDOUT_FILENO);
    if (streams.err >= 0)
        posix_spawn_file_actions_adddup2(&actions, streams.err, STDERR_FILENO);
    // Nothing of ours leaks into the child, whoever opened it without O_CLOEXEC.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Runs before the exec, so a relative program path with a '/' in it is resolved from dir and
    // not from our folder.
    if (!dir.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, cDir.constData());
    // The child starts with no signal blocked and every signal at its default:
    // an ignored SIGPIPE of ours is not the child's.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    // In a session of its own the child has no part in our terminal, whose hang-up or Ctrl+C then
    // does not reach it.
    if (newSession)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);

    // With a '/' the name is taken as a path; otherwise posix_spawnp searches the PATH of this
    // process, not one given in environment.
    const int result = program.contains('/') ? ::posix_spawn(pid, argv.first().constData(), &actions, &attributes,
                                                             cArgv.pointers.data(), cEnvp.pointers.data())
                                             : ::posix_spawnp(pid, argv.first().constData(), &actions, &attributes,
                                                              cArgv.pointers.data(), cEnvp.pointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// Reaps detached children that end while we run, so none stays a zombie.
class DetachedReaper : public QObject
{
public:
    static void watch(pid_t pid)
    {
        static QPointer<DetachedReaper> reaper;
        // A notifier needs the application's event loop. With no application or no process
        // descriptor, the pid goes to the orphans and is collected at a later start.
        const int pidfd = QCoreApplication::instance() ? pidfdOpen(pid) : -1;
        if (pidfd < 0) {
            adopt(pid);
            return;
        }
        if (!reaper)
            reaper = new DetachedReaper;
        auto *notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, reaper);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, pid, pidfd] {
            if (::waitpid(pid, nullptr, WNOHANG) == 0)
                return;
            // Switched off before the descriptor is closed, so that it does not watch a number
            // that another file may get.
            notifier->setEnabled(false);
            notifier->deleteLater();
            ::close(pidfd);
        });
    }
};

} // namespace

// Holds what one child keeps open on our side. osStart() overwrites it with a fresh one and closes
// nothing, which relies on osRelease() having run before deliverEnd() set the state to NotRunning.
struct ChildProcess::Os
{
    int outFd = -1;
    int errFd = -1;
    int inFd = -1;
    int pidFd = -1;
    // Set once the status is collected or the pid is handed to the orphans. From then on the
    // number may pass to another process, so it must be neither signalled nor waited for here.
    bool reaped = false;
    QSocketNotifier *outNotifier = nullptr;
    QSocketNotifier *errNotifier = nullptr;
    QSocketNotifier *exitNotifier = nullptr;
    QTimer *exitPoll = nullptr;
};

namespace {

void dropNotifier(QSocketNotifier *&notifier)
{
    if (!notifier)
        return;
    // It may be the one whose signal runs now.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

// Reads what one pipe holds into the buffer; at its end the pipe is closed.
// True when bytes arrived.
template <typename Append>
bool drainPipe(int &fd, QSocketNotifier *&notifier, int maxChunks, Append append)
{
    bool got = false;
    char chunk[kReadChunk];
    for (int i = 0; fd >= 0 && i < maxChunks; ++i) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            append(QByteArray(chunk, int(n)));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // End of file, or an error that will not go away.
        dropNotifier(notifier);
        // Sets fd to -1, which ends the loop. The notifier had to go first: a pipe at its end
        // stays readable, so it would fire again and again.
        closeFd(fd);
    }
    return got;
}

} // namespace

ChildProcess::ChildProcess(QObject *parent)
    : QObject(parent)
    , m_os(new Os)
{}

ChildProcess::~ChildProcess()
{
    if (m_state == Running)
        osAbandon();
    osRelease();
}

bool ChildProcess::osStart()
{
    reapOrphans();
    *m_os = Os();
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int in[2] = {-1, -1};
    const bool separate = m_channelMode == SeparateChannels;
    // A pair is made only where the modes ask for it, and the first failure stops the chain. Pairs
    // not made stay at -1, which closeFd() skips below.
    const bool pipes = makePipe(out) && (!separate || makePipe(err)) && (m_inputMode != OpenInput || makePipe(in));
    pid_t pid = 0;
    int result = pipes ? 0 : errno;
    if (pipes) {
        Streams streams;
        streams.in = in[0];
        streams.out = out[1];
        // When merged, both streams share one write end, so output and errors arrive in the order
        // in which they were written.
        streams.err = separate ? err[1] : out[1];
        streams.nullInput = m_inputMode == NullInput;
        result = spawnChild(m_program, m_arguments, m_environment, m_workingDirectory, streams, false, &pid);
    }
    // The child's ends are closed on our side whether the spawn worked or not: a write end left
    // open here would keep the pipe from ever reaching end of file.
    closeFd(out[1]);
    closeFd(err[1]);
    closeFd(in[0]);
    if (result != 0) {
        closeFd(out[0]);
        closeFd(err[0]);
        closeFd(in[1]);
        m_errorString = QStringLiteral("%1: %2").arg(m_program, QString::fromLocal8Bit(std::strerror(result)));
        return false;
    }
    m_pid = pid;
    m_os->outFd = out[0];
    m_os->errFd = err[0];
    m_os->inFd = in[1];
    // Captured by the handlers below, so that an activation left over from this child does nothing
    // after the next start.
    const quint64 generation = m_generation;
    auto onOutput = [this, generation] {
        if (generation == m_generation)
            osReadPipes(false);
    };
    for (int fd : {m_os->outFd, m_os->errFd}) {
        if (fd < 0)
            continue;
        setNonBlocking(fd);
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, onOutput);
        (fd == m_os->outFd ? m_os->outNotifier : m_os->errNotifier) = notifier;
    }
    // Collects the status before the last read: once the child is gone, all that it wrote is
    // already in the pipes. A grandchild that still holds a pipe open does not delay the end,
    // since the read stops at EAGAIN.
    auto onMaybeEnded = [this, generation] {
        if (generation != m_generation || m_state != Running)
            return;
        bool crashed = false;
        int code = 0;
        if (!osReap(&crashed, &code))
            return;
        // False means that m_os already belongs to the next child and must not be released here.
        if (!osReadPipes(true))
            return;
        // Comes before deliverEnd(), whose slots may call start() and fill m_os anew.
        osRelease();
        deliverEnd(crashed, code);
    };
    m_os->pidFd = pidfdOpen(pid);
    if (m_os->pidFd >= 0) {
        m_os->exitNotifier = new QSocketNotifier(m_os->pidFd, QSocketNotifier::Read, this);
        connect(m_os->exitNotifier, &QSocketNotifier::activated, this, onMaybeEnded);
    } else {
        // Kernels before 5.3: the child is looked at, never waited for blindly.
        m_os->exitPoll = new QTimer(this);
        m_os->exitPoll->setInterval(kExitPollMs);
        connect(m_os->exitPoll, &QTimer::timeout, this, onMaybeEnded);
        m_os->exitPoll->start();
    }
    return true;
}

bool ChildProcess::osReadPipes(bool toEnd)
{
    const quint64 generation = m_generation;
    // A wake-up takes at most 16 chunks of 64 KiB, which is 1 MiB a pipe; the notifier fires again
    // for what is left.
    const int chunks = toEnd ? kChunksAtEnd : kChunksPerWake;
    // Both pipes are read before the first signal goes out, so a slot for standard output also
    // finds the errors that came with it.
    const bool gotOut =
        drainPipe(m_os->outFd, m_os->outNotifier, chunks, [this](const QByteArray &b) { append(m_stdout, b); });
    const bool gotErr =
        drainPipe(m_os->errFd, m_os->errNotifier, chunks, [this](const QByteArray &b) { append(m_stderr, b); });
    if (gotOut)
        emit readyReadStandardOutput();
    if (generation != m_generation)
        return false;
    if (gotErr)
        emit readyReadStandardError();
    return generation == m_generation;
}

// The code depends on how the child ended: exit(3) gives 3 with crashed false, a SIGKILL gives 9
// with crashed true.
bool ChildProcess::osReap(bool *crashed, int *code)
{
    if (m_os->reaped || m_pid <= 0)
        return false;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid_t(m_pid), &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    // Set after an error as well, so that neither outcome is waited for a second time.
    m_os->reaped = true;
    if (result < 0) {
        // Someone else collected it (SIGCHLD set to be ignored): its end is unknown.
        *crashed = true;
        *code = -1;
    } else if (WIFSIGNALED(status)) {
        *crashed = true;
        *code = WTERMSIG(status);
    } else {
        *crashed = false;
        *code = WEXITSTATUS(status);
    }
    return true;
}

// Tries to collect the child at the top of each round, so even a wait of 0 ms notices one that has
// already ended; a negative msecs waits without limit. Output is read during the wait, because a
// child blocked on a full pipe would not come to its end.
bool ChildProcess::osWaitForEnd(int msecs)
{
    const quint64 generation = m_generation;
    const QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs));
    for (;;) {
        bool crashed = false;
        int code = 0;
        if (osReap(&crashed, &code)) {
            // If a slot started another child during this read, the release and the signals are
            // skipped, but ours has ended all the same and the result stays true.
            if (osReadPipes(true)) {
                osRelease();
                deliverEnd(crashed, code);
            }
            return true;
        }
        if (deadline.hasExpired())
            return false;
        pollfd fds[3];
        int count = 0;
        for (int fd : {m_os->pidFd, m_os->outFd, m_os->errFd}) {
            if (fd < 0)
                continue;
            fds[count].fd = fd;
            fds[count].events = POLLIN;
            fds[count].revents = 0;
            ++count;
        }
        qint64 wait = deadline.remainingTime();
        // Without a process descriptor nothing in fds stands for the child's end, so the wait is
        // cut into slices: with 500 ms left, poll() gets 20 and osReap() looks again.
        if (m_os->pidFd < 0 && (wait < 0 || wait > kExitPollMs))
            wait = kExitPollMs;
        // With no descriptor left to watch, poll() is a plain sleep for that time. An interrupted
        // call goes round again with what remains of the deadline.
        const int ready = ::poll(fds, nfds_t(count), int(wait < 0 ? -1 : wait));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0 && (m_os->outFd >= 0 || m_os->errFd >= 0)) {
            if (!osReadPipes(false) || generation != m_generation)
                return false;
        }
    }
}

void ChildProcess::osSignal(bool hard)
{
    if (m_state != Running || m_os->reaped || m_pid <= 0)
        return;
    // SIGTERM can be caught or ignored by the child, SIGKILL cannot. Neither changes m_state here:
    // the end is reported when the child is collected.
    const int signal = hard ? SIGKILL : SIGTERM;
    // Through the process descriptor the signal cannot reach a stranger that
    // took the number of a child we have not reaped yet.
    if (m_os->pidFd >= 0 && pidfdSignal(m_os->pidFd, signal))
        return;
    ::kill(pid_t(m_pid), signal);
}

// May run twice, as in the destructor after a normal end: the second call finds null pointers and
// -1 and does nothing. Notifiers go before the descriptors they watch.
void ChildProcess::osRelease()
{
    dropNotifier(m_os->outNotifier);
    dropNotifier(m_os->errNotifier);
    dropNotifier(m_os->exitNotifier);
    if (m_os->exitPoll) {
        m_os->exitPoll->stop();
        m_os->exitPoll->deleteLater();
        m_os->exitPoll = nullptr;
    }
    closeFd(m_os->outFd);
    closeFd(m_os->errFd);
    closeFd(m_os->inFd);
    closeFd(m_os->pidFd);
}

// Serves the destructor, so it blocks here instead of relying on the event loop: it kills, then
// waits at most kAbandonWaitMs for the status.
void ChildProcess::osAbandon()
{
    if (m_os->reaped || m_pid <= 0)
        return;
    osSignal(true);
    const QDeadlineTimer deadline(kAbandonWaitMs);
    while (!deadline.hasExpired()) {
        const pid_t result = ::waitpid(pid_t(m_pid), nullptr, WNOHANG);
        // An error other than an interruption also ends the wait, as there is no status left to
        // collect.
        if (result != 0 && !(result < 0 && errno == EINTR)) {
            m_os->reaped = true;
            return;
        }
        // The descriptor turns readable when the child ends, which cuts the poll short; without
        // one the child is looked at every millisecond.
        if (m_os->pidFd >= 0) {
            pollfd fd{m_os->pidFd, POLLIN, 0};
            ::poll(&fd, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        } else {
            ::usleep(1000);
        }
    }
    qWarning() << "ChildProcess: child" << m_pid << "did not end after SIGKILL; reaped later";
    adopt(pid_t(m_pid));
    // The status is still to come, but the pid is now the orphan list's to wait for.
    m_os->reaped = true;
}

qint64 ChildProcess::ioCounters(bool reads, bool writes) const
{
    if (m_state != Running || m_os->reaped || m_pid <= 0)
        return -1;
    QFile io(QStringLiteral("/proc/%1/io").arg(m_pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    qint64 total = 0;
    // Tells a count of 0 from finding no matching line, which gives -1.
    bool seen = false;
    const QList<QByteArray> lines = io.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!(reads && line.startsWith("rchar:")) && !(writes && line.startsWith("wchar:")))
            continue;
        bool ok = false;
        // Both names take six characters with the colon, so "rchar: 4096" leaves " 4096", which is
        // trimmed and read as 4096.
        const qint64 value = line.mid(6).trimmed().toLongLong(&ok);
        if (ok) {
            total += value;
            seen = true;
        }
    }
    return seen ? total : -1;
}

QStringList ChildProcess::systemEnvironment()
{
    QStringList list;
    for (char **e = environ; e && *e; ++e)
        list << QString::fromLocal8Bit(*e);
    return list;
}

bool ChildProcess::startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                                 qint64 *pid)
{
    reapOrphans();
    pid_t child = 0;
    // A default Streams names no descriptors and asks for no null input, so the child keeps our 0
    // to 2.
    const int result = spawnChild(program, arguments, QStringList(), workingDirectory, Streams(), true, &child);
    if (result != 0) {
        qWarning().noquote() << "ChildProcess::startDetached" << program << std::strerror(result);
        return false;
    }
    if (pid)
        *pid = child;
    // A new session does not change the parent: the child is still ours to collect and would
    // otherwise stay a zombie after its end.
    DetachedReaper::watch(child);
    return true;
}
