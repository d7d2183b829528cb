/* Loaded into a program with LD_PRELOAD, it notes every time the program copies
 * its address space to make a process: fork(), and clone or clone3 without
 * CLONE_VM, also when called through syscall() (Qt's process code does that).
 * vfork and posix_spawn share the address space and are not noted. Each note
 * is one line "<call> <pid>" appended to the file QUIB_FORKCOUNT_FILE names;
 * the pid tells the program's own copies from those of its children, which
 * inherit the library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef CLONE_VM
#define CLONE_VM 0x00000100
#endif

/* The first field of the kernel's struct clone_args. */
struct clone_args_head
{
    uint64_t flags;
};

static void note(const char *call)
{
    const char *path = getenv("QUIB_FORKCOUNT_FILE");
    if (!path || !*path)
        return;
    char line[64];
    const int length = snprintf(line, sizeof line, "%s %ld\n", call, (long)getpid());
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (length > 0 && write(fd, line, (size_t)length) < 0) {
        /* nothing to do: a lost note shows as a missing line */
    }
    close(fd);
}

pid_t fork(void)
{
    static pid_t (*real)(void);
    if (!real)
        real = (pid_t(*)(void))dlsym(RTLD_NEXT, "fork");
    note("fork");
    return real();
}

pid_t _Fork(void)
{
    static pid_t (*real)(void);
    if (!real)
        real = (pid_t(*)(void))dlsym(RTLD_NEXT, "_Fork");
    note("_Fork");
    return real();
}

int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    static int (*real)(int (*)(void *), void *, int, void *, ...);
    if (!real)
        real = (int (*)(int (*)(void *), void *, int, void *, ...))dlsym(RTLD_NEXT, "clone");
    va_list list;
    va_start(list, arg);
    pid_t *parentTid = va_arg(list, pid_t *);
    void *tls = va_arg(list, void *);
    pid_t *childTid = va_arg(list, pid_t *);
    va_end(list);
    if (!(flags & CLONE_VM))
        note("clone");
    return real(fn, stack, flags, arg, parentTid, tls, childTid);
}

long syscall(long number, ...)
{
    static long (*real)(long, ...);
    if (!real)
        real = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    va_list list;
    va_start(list, number);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(list, long);
    va_end(list);
    if (number == SYS_clone && !(a[0] & CLONE_VM))
        note("syscall-clone");
#ifdef SYS_clone3
    if (number == SYS_clone3 && a[0] && !(((const struct clone_args_head *)a[0])->flags & CLONE_VM))
        note("syscall-clone3");
#endif
    return real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
