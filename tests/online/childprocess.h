#pragma once

// Runs a helper program of the online tests with plain fork and exec, for what
// QProcess does not tell: the signal that ended it.
#include "support/testpaths.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace OnlineTest {

struct ChildEnd
{
    bool ended = false;
    int signal = 0; // 0 when it exited
    int code = -1;
    pid_t pid = 0;
};

// Runs the crash child with its standard error in a file; waits at most 20 s.
inline ChildEnd runChild(const QStringList &args, const QString &stderrPath)
{
    ChildEnd end;
    const QByteArray program = QFile::encodeName(QuibTest::buildDir() + "/tests/online/crashchild");
    QList<QByteArray> storage{program};
    for (const QString &a : args)
        storage << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray err = QFile::encodeName(stderrPath);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Under AddressSanitizer its own handlers would take the crash signals; the
    // child's crash handler must get them, as in a normal build.
    QList<QByteArray> envStorage;
    QByteArray asan = "ASAN_OPTIONS=";
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (entry.startsWith("ASAN_OPTIONS="))
            asan = entry + ':';
        else
            envStorage << entry;
    }
    envStorage << asan + "allow_user_segv_handler=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
                         "handle_abort=0";
    std::vector<char *> envp;
    for (QByteArray &e : envStorage)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&end.pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return end;
    int status = 0;
    for (int i = 0; i < 2000; ++i) {
        if (waitpid(end.pid, &status, WNOHANG) == end.pid) {
            end.ended = true;
            if (WIFSIGNALED(status))
                end.signal = WTERMSIG(status);
            else if (WIFEXITED(status))
                end.code = WEXITSTATUS(status);
            return end;
        }
        usleep(10000);
    }
    kill(end.pid, SIGKILL);
    waitpid(end.pid, &status, 0);
    return end;
}

} // namespace OnlineTest
