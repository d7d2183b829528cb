/* Loaded into a test with LD_PRELOAD, it makes one file read as a disk or a
 * network share that stalls does: a read of the file that QUIB_HOLDREAD_PATH
 * names (the same file, found by device and inode, under whatever name it is
 * opened) waits while the file QUIB_HOLDREAD_GATE names exists, until
 * QUIB_HOLDREAD_MS (60000 when unset) after the first read that waited. That
 * read makes the file QUIB_HOLDREAD_GATE with ".held" added, so the test knows
 * the reader is held. Without QUIB_HOLDREAD_PATH it does nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

/* Descriptors below this many are followed; a test opens the file early. */
#define MAX_FDS 4096

static volatile char s_held[MAX_FDS];

static void *next(const char *name)
{
    return dlsym(RTLD_NEXT, name);
}

static void follow(int fd)
{
    const char *path = getenv("QUIB_HOLDREAD_PATH");
    if (fd < 0 || fd >= MAX_FDS)
        return;
    s_held[fd] = 0;
    if (!path || !*path)
        return;
    struct stat wanted, opened;
    if (stat(path, &wanted) != 0 || fstat(fd, &opened) != 0)
        return;
    s_held[fd] = wanted.st_dev == opened.st_dev && wanted.st_ino == opened.st_ino;
}

static int modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

/* Follows what an open gave, leaving errno as the open left it: the open's
 * error on failure, the caller's value on success. */
static int opened(int fd, int saved)
{
    const int error = errno;
    follow(fd);
    errno = fd < 0 ? error : saved;
    return fd;
}

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    int (*real)(const char *, int, ...) = next("open");
    const int saved = errno;
    return opened(real(path, flags, mode), saved);
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    int (*real)(const char *, int, ...) = next("open64");
    const int saved = errno;
    return opened(real(path, flags, mode), saved);
}

int openat(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    int (*real)(int, const char *, int, ...) = next("openat");
    const int saved = errno;
    return opened(real(dir, path, flags, mode), saved);
}

int openat64(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    int (*real)(int, const char *, int, ...) = next("openat64");
    const int saved = errno;
    return opened(real(dir, path, flags, mode), saved);
}

int close(int fd)
{
    int (*real)(int) = next("close");
    if (fd >= 0 && fd < MAX_FDS)
        s_held[fd] = 0;
    return real(fd);
}

static long long nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* When the holding ends, counted from the first read held: 0 before it. */
static long long s_until;

static void holdWhileGated(void)
{
    const char *gate = getenv("QUIB_HOLDREAD_GATE");
    if (!gate || !*gate || access(gate, F_OK) != 0)
        return;
    if (s_until == 0) {
        const char *bound = getenv("QUIB_HOLDREAD_MS");
        s_until = nowMs() + (bound && *bound ? atoll(bound) : 60000);
    }
    char held[4096];
    if (snprintf(held, sizeof held, "%s.held", gate) < (int)sizeof held) {
        int (*realOpen)(const char *, int, ...) = next("open");
        int (*realClose)(int) = next("close");
        const int fd = realOpen(held, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            realClose(fd);
    }
    while (access(gate, F_OK) == 0 && nowMs() < s_until)
        usleep(5000);
}

ssize_t read(int fd, void *buffer, size_t count)
{
    ssize_t (*real)(int, void *, size_t) = next("read");
    if (fd >= 0 && fd < MAX_FDS && s_held[fd]) {
        const int saved = errno;
        holdWhileGated();
        errno = saved;
    }
    return real(fd, buffer, count);
}
