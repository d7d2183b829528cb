#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// A child program, started without copying this process: forking a large
// program with many threads stalls its other threads on page faults for as long
// as the copy lives, and a picture that streams feels every one of them. The
// platform file spawns it (Linux: posix_spawn, which shares our memory until the
// child runs the program), passes the arguments as they are (no shell), reads
// its output through pipes as it comes and reaps it without blocking and
// without taking other children's statuses. Every descriptor of ours but the
// three standard ones is closed in the child.
//
// Lives on the thread that creates it (the GUI thread in the program); the
// outcome of start() always arrives later, from the event loop, as started()
// or errorOccurred(FailedToStart), so a caller may connect after starting.
class ChildProcess : public QObject
{
    Q_OBJECT
public:
    enum ProcessState { NotRunning, Running };
    Q_ENUM(ProcessState)
    enum ProcessError { FailedToStart, Crashed };
    Q_ENUM(ProcessError)
    enum ExitStatus { NormalExit, CrashExit };
    Q_ENUM(ExitStatus)
    enum ChannelMode {
        SeparateChannels, // standard output and error each through a pipe of their own
        MergedChannels,   // standard error into the standard output's pipe
    };
    enum InputMode {
        NullInput, // reads end of file at once
        // A pipe that is never written and stays open while the child runs, as
        // for a program run from another that may still send input. adb shell
        // forwards the end of its input to the phone, so it gets this.
        OpenInput,
    };

    explicit ChildProcess(QObject *parent = nullptr);
    // A child that still runs is killed and reaped; no signal is emitted then.
    ~ChildProcess() override;

    void setProcessChannelMode(ChannelMode mode) { m_channelMode = mode; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    // Empty: the folder of this process.
    void setWorkingDirectory(const QString &dir) { m_workingDirectory = dir; }
    // "NAME=value" entries; empty: this process's environment as it is at start().
    void setEnvironment(const QStringList &environment) { m_environment = environment; }
    // This process's environment now, as "NAME=value" entries.
    static QStringList systemEnvironment();

    // A program without a folder is looked for on PATH. Refused with a warning
    // and no signal while a child runs.
    void start(const QString &program, const QStringList &arguments);

    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }
    ProcessState state() const { return m_state; }
    qint64 processId() const { return m_state == Running ? m_pid : 0; }
    QString errorString() const { return m_errorString; }
    int exitCode() const { return m_exitCode; }
    ExitStatus exitStatus() const { return m_exitStatus; }

    QByteArray readAllStandardOutput();
    QByteArray readAllStandardError();
    // Output that has arrived and not been read yet.
    qint64 bytesAvailable() const { return m_stdout.size() + m_stderr.size(); }

    // Bytes the running child has read and written through files, pipes and
    // sockets so far; -1 when not running or where the system does not tell.
    qint64 transferredBytes() const { return ioCounters(true, true); }
    // The written part of it alone.
    qint64 writtenBytes() const { return ioCounters(false, true); }

    // The blocking waits, each within its bound. They deliver what is due on the
    // way (started, output, the end) as the event loop would.
    bool waitForStarted(int msecs = 30000);
    bool waitForFinished(int msecs = 30000);

    void terminate();
    void kill();

    // Runs a program that is to outlive us: in a session of its own, with our
    // standard streams, reaped by us if it ends first. False when it could not
    // be started.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory = QString(), qint64 *pid = nullptr);

protected:
    // Names the command without running it, for a subclass that answers some
    // commands itself; ignored while a child runs.
    void setCommand(const QString &program, const QStringList &arguments);

signals:
    void started();
    void errorOccurred(ChildProcess::ProcessError error);
    void readyReadStandardOutput();
    void readyReadStandardError();
    void finished(int exitCode, ChildProcess::ExitStatus exitStatus);

private:
    struct Os;
    friend struct Os;

    // Platform-neutral bookkeeping (childprocess.cpp).
    void append(QByteArray &buffer, const QByteArray &chunk);
    void deliverStarted();
    void deliverStartFailure();
    // The child has ended with this status: output read to the end, signals out.
    void deliverEnd(bool crashed, int code);

    // The platform's part (childprocess_<os>.cpp).
    bool osStart();
    void osSignal(bool hard);
    // Reads what the pipes hold; false when a slot started another child.
    bool osReadPipes(bool toEnd);
    // Collects the child's status when it has ended; true then.
    bool osReap(bool *crashed, int *code);
    bool osWaitForEnd(int msecs);
    qint64 ioCounters(bool reads, bool writes) const;
    void osRelease();
    void osAbandon();

    QString m_program;
    QStringList m_arguments;
    QString m_workingDirectory;
    QStringList m_environment;
    ChannelMode m_channelMode = SeparateChannels;
    InputMode m_inputMode = NullInput;

    ProcessState m_state = NotRunning;
    qint64 m_pid = 0;
    QString m_errorString;
    int m_exitCode = 0;
    ExitStatus m_exitStatus = NormalExit;
    // Counts starts, so that a signal due to an earlier child is dropped.
    quint64 m_generation = 0;
    bool m_startedPending = false;
    bool m_failurePending = false;

    QByteArray m_stdout;
    QByteArray m_stderr;

    std::unique_ptr<Os> m_os;
};
