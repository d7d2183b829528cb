/* Loaded into a program with LD_PRELOAD, it notes every process the program
 * makes, as one line "<pid> <kind> <CLOCK_MONOTONIC ns> <call>" appended to the
 * file QUIB_FORKCOUNT_FILE names. <kind> is "fork" when the call copies the
 * program's address space (fork(), _Fork(), clone or clone3 without CLONE_VM,
 * also when called through syscall(), as Qt's process code does) and "spawn"
 * when it shares it until exec (posix_spawn, clone with CLONE_VM through
 * syscall()). vfork is not wrapped: its child must not return through a
 * wrapper's frame. Threads come through pthread_create, not these calls. The
 * pid tells the program's own processes from those of its children, which
 * inherit the library. Used by the no-fork test and the benchmarks. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

/* The first field of the kernel's struct clone_args. */
struct clone_args_head
{
    uint64_t flags;
};

static void note(const char *kind, const char *call)
{
    const char *path = getenv("QUIB_FORKCOUNT_FILE");
    if (!path || !*path)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[128];
    const int length = snprintf(line, sizeof line, "%ld %s %lld %s\n", (long)getpid(), kind,
                                (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, call);
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (length > 0 && write(fd, line, (size_t)length) < 0) {
        /* nothing to do: a lost note shows as a missing line */
    }
    close(fd);
}

static void *next(const char *name)
{
    return dlsym(RTLD_NEXT, name);
}

pid_t fork(void)
{
    pid_t (*real)(void) = (pid_t(*)(void))next("fork");
    const pid_t pid = real();
    if (pid > 0)
        note("fork", "fork");
    return pid;
}

pid_t _Fork(void)
{
    pid_t (*real)(void) = (pid_t(*)(void))next("_Fork");
    const pid_t pid = real();
    if (pid > 0)
        note("fork", "_Fork");
    return pid;
}

int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    int (*real)(int (*)(void *), void *, int, void *, ...) =
        (int (*)(int (*)(void *), void *, int, void *, ...))next("clone");
    va_list list;
    va_start(list, arg);
    pid_t *parentTid = va_arg(list, pid_t *);
    void *tls = va_arg(list, void *);
    pid_t *childTid = va_arg(list, pid_t *);
    va_end(list);
    const int r = real(fn, stack, flags, arg, parentTid, tls, childTid);
    if (r > 0 && !(flags & CLONE_VM))
        note("fork", "clone");
    return r;
}

int posix_spawn(pid_t *pid, const char *path, const posix_spawn_file_actions_t *actions, const posix_spawnattr_t *attr,
                char *const argv[], char *const envp[])
{
    int (*real)(pid_t *, const char *, const posix_spawn_file_actions_t *, const posix_spawnattr_t *, char *const[],
                char *const[]) = next("posix_spawn");
    const int r = real(pid, path, actions, attr, argv, envp);
    if (r == 0)
        note("spawn", "posix_spawn");
    return r;
}

int posix_spawnp(pid_t *pid, const char *file, const posix_spawn_file_actions_t *actions, const posix_spawnattr_t *attr,
                 char *const argv[], char *const envp[])
{
    int (*real)(pid_t *, const char *, const posix_spawn_file_actions_t *, const posix_spawnattr_t *, char *const[],
                char *const[]) = next("posix_spawnp");
    const int r = real(pid, file, actions, attr, argv, envp);
    if (r == 0)
        note("spawn", "posix_spawnp");
    return r;
}

long syscall(long number, ...)
{
    long (*real)(long, ...) = (long (*)(long, ...))next("syscall");
    va_list list;
    va_start(list, number);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(list, long);
    va_end(list);
    const long r = real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
    if (r > 0 && number == SYS_clone)
        note((a[0] & CLONE_VM) ? "spawn" : "fork", "syscall-clone");
#ifdef SYS_clone3
    else if (r > 0 && number == SYS_clone3 && a[0])
        note((((const struct clone_args_head *)a[0])->flags & CLONE_VM) ? "spawn" : "fork", "syscall-clone3");
#endif
    return r;
}
