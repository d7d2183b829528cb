/*
 * Thin wrappers over POSIX descriptor calls in which a negative handle means none: duplicating
 * returns -1, shutting down returns false and closing does nothing.
 */
#include "sockethandle.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

qintptr duplicateSocketHandle(qintptr descriptor)
{
    if (descriptor < 0)
        return -1;
    return ::fcntl(static_cast<int>(descriptor), F_DUPFD_CLOEXEC, 0);
}

bool shutdownSocketHandle(qintptr handle)
{
    if (handle < 0)
        return false;
    return ::shutdown(static_cast<int>(handle), SHUT_RDWR) == 0;
}

void closeSocketHandle(qintptr handle)
{
    if (handle >= 0)
        ::close(static_cast<int>(handle));
}
