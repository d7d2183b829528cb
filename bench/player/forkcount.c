/* Preloaded into a player by bench_player: notes every new process the player
 * makes, as one line "<pid> <fork|spawn> <CLOCK_MONOTONIC ns>" appended to the
 * file named by QUIB_BENCH_FORK_LOG. "fork" copies the address space (fork(),
 * or clone without CLONE_VM, as Qt's process launcher does through syscall());
 * "spawn" shares it until exec (posix_spawn, clone with CLONE_VM). vfork is
 * not wrapped (its child must not return through a wrapper's frame); neither
 * Qt nor glibc's posix_spawn calls it. Threads come through pthread_create,
 * not these calls, and are not counted. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#ifndef CLONE_VM
#define CLONE_VM 0x00000100
#endif

static void note(const char *kind)
{
    const char *path = getenv("QUIB_BENCH_FORK_LOG");
    if (!path || !*path)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[96];
    const int n = snprintf(line, sizeof line, "%d %s %lld\n", (int)getpid(), kind,
                           (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (n > 0 && write(fd, line, (size_t)n) < 0) {
        /* A lost line only makes the count low; nothing else to do here. */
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
        note("fork");
    return pid;
}

int posix_spawn(pid_t *pid, const char *path, const posix_spawn_file_actions_t *actions, const posix_spawnattr_t *attr,
                char *const argv[], char *const envp[])
{
    int (*real)(pid_t *, const char *, const posix_spawn_file_actions_t *, const posix_spawnattr_t *, char *const[],
                char *const[]) = next("posix_spawn");
    const int r = real(pid, path, actions, attr, argv, envp);
    if (r == 0)
        note("spawn");
    return r;
}

int posix_spawnp(pid_t *pid, const char *file, const posix_spawn_file_actions_t *actions, const posix_spawnattr_t *attr,
                 char *const argv[], char *const envp[])
{
    int (*real)(pid_t *, const char *, const posix_spawn_file_actions_t *, const posix_spawnattr_t *, char *const[],
                char *const[]) = next("posix_spawnp");
    const int r = real(pid, file, actions, attr, argv, envp);
    if (r == 0)
        note("spawn");
    return r;
}

struct clone_args_prefix
{
    unsigned long long flags;
};

long syscall(long number, ...)
{
    va_list ap;
    va_start(ap, number);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(ap, long);
    va_end(ap);
    long (*real)(long, ...) = (long (*)(long, ...))next("syscall");
    const long r = real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
    if (r > 0 && number == SYS_clone)
        note(((unsigned long)a[0] & CLONE_VM) ? "spawn" : "fork");
#ifdef SYS_clone3
    else if (r > 0 && number == SYS_clone3 && a[0])
        note((((const struct clone_args_prefix *)a[0])->flags & CLONE_VM) ? "spawn" : "fork");
#endif
    return r;
}
