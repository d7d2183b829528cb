#include "foundation/util/threadpriority.h"

#include <QThread>

#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ThreadPriority {

namespace {
// The nice value of one thread: Linux keeps it per thread, and a thread a
// thread makes starts with its maker's.
pid_t currentThreadId()
{
    return pid_t(::syscall(SYS_gettid));
}
} // namespace

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return qMax(1, QThread::idealThreadCount());
}

int currentThreadLevel()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(currentThreadId()));
    return errno == 0 ? nice : 0;
}

bool setCurrentThreadLevel(int level)
{
    return ::setpriority(PRIO_PROCESS, id_t(currentThreadId()), qBound(-20, level, 19)) == 0;
}

ScopedRaise::ScopedRaise(int level)
    : m_previous(currentThreadLevel())
{
    m_taken = level < m_previous && setCurrentThreadLevel(level);
}

ScopedRaise::~ScopedRaise()
{
    if (m_taken)
        setCurrentThreadLevel(m_previous);
}

} // namespace ThreadPriority
