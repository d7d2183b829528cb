#pragma once

#include "foundation/util/childprocess.h"
#include "phonelink/adb/adbserverquery.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

// One line of the "devices -l" listing.
struct ConnectInfo
{
    QString serial;
    bool ready = false;
    QString model;
};

// Runs the adb executable for one command at a time and reports its course
// through adbProcessResult. Lives on the GUI thread; nothing here blocks.
// adb waits for ever on a stalled server, so every command has a deadline
// after which the child is killed and the failure reported once.
class AdbProcess : public ChildProcess
{
    Q_OBJECT
public:
    enum ADB_EXEC_RESULT {
        ADB_SUCCESS_START = 0,
        ADB_ERROR_START = 1,
        ADB_SUCCESS_EXEC = 2,
        ADB_ERROR_EXEC = 3,
        ADB_ERROR_MISSING_BINARY = 4,
    };
    Q_ENUM(ADB_EXEC_RESULT)

    // How long a command may run. Most answer at once from a healthy server and
    // get quickMs for the whole run. Transfers (push, install, ...) move whole
    // files: they end when adb has moved no byte for transferStallMs, however
    // long they have run, and at the latest after transferMs plus msPerMiB for
    // each MiB of the local files they name, so that a slow but moving install
    // finishes and a wedged server fails soon.
    struct Deadlines
    {
        int quickMs = 20000;
        int transferMs = 60000;
        int transferStallMs = 20000;
        int msPerMiB = 10000;
    };
    static Deadlines deadlines();
    static void setDeadlines(const Deadlines &deadlines);
    // The whole-run deadline a command with these arguments (after any "-s"
    // pair) gets; for a transfer it grows with the size of its local files.
    static int deadlineFor(const QStringList &args);
    static bool isTransfer(const QStringList &args);

    explicit AdbProcess(QObject *parent = nullptr);
    ~AdbProcess() override;

    // Resolved once per run and cached; a cached path that names no file (adb
    // missing) is resolved again at the next call.
    static QString getAdbPath();
    // The resolution itself, without the cache.
    static QString resolveAdbPath();
    static void resetAdbPathForTesting();

    void execute(const QString &serial, const QStringList &args);
    // Stops the child. The crash this causes is still reported as ADB_ERROR_START,
    // but it is expected and not logged as an error.
    void kill();
    // The polls' way: the commands the adb server answers on its own socket
    // (the device lists, a shell command on one phone) are asked there, with
    // no process at all, and report as adb would. adb itself runs when no
    // server listens (it starts one) or the phone does not take the request so.
    void setAnswerInProcess(bool on) { m_inProcess = on; }
    // The most a command may write (both streams together) before it is
    // stopped as failed (0: no such bound; its output is only cut off at
    // AdbWire::kMaxCommandOutput). The polls' answers are small: a phone or a
    // server that floods one is stopped there.
    void setOutputCap(int bytes) { m_outputCap = bytes; }
    static constexpr int kPollOutputCap = 1024 * 1024;

    // What a failed command tells of the adb server it asked.
    enum ServerFault {
        ServerAnswered,    // it answered as adb's server (or the failure lies elsewhere)
        ServerUnreachable, // nothing answers where adb looks for its server
        ServerNotAdb,      // something answers there, but not as an adb server
    };
    ServerFault serverFault() const { return m_serverFault; }
    // A command asked in the process is not waited for; one that was killed
    // reports its end here.
    bool waitForFinished(int msecs = 30000);
    void forward(const QString &serial, quint16 localPort, const QString &deviceSocketName);
    void forwardRemove(const QString &serial, quint16 localPort);
    void reverse(const QString &serial, const QString &deviceSocketName, quint16 localPort);
    void reverseRemove(const QString &serial, const QString &deviceSocketName);
    void push(const QString &serial, const QString &localPath, const QString &remotePath);

    QStringList getDevicesSerialFromStdOut();
    QVector<ConnectInfo> getDevicesInfoFromStdOut();
    QString getRunningAppFromStdOut();
    QString getStdOut();
    QString getErrorOut();
    void clearOutput();
    bool isNotRunning();

    // For a command meant to run until it is stopped (the device-side server's
    // shell): 0 turns the deadline off, -1 (the default) chooses it by command.
    void setDeadline(int ms) { m_deadlineMs = ms; }
    // Whether the last command was stopped at its deadline, and whether that
    // was a transfer that had moved nothing for a while.
    bool timedOut() const { return m_timedOut; }
    bool stalled() const { return m_stalled; }
    // The whole-run deadline the last command got (0: none).
    int deadlineMs() const { return m_deadline.interval(); }
    // Of a running transfer, the bytes the other end has taken in so far: what
    // adb has written less what still waits in its connections. -1 where the
    // system does not tell or nothing runs.
    qint64 transferProgress() const;

    // The parsers and the output assembly on their own, for tests and fuzzing.
    static QString outputText(const QByteArray &bytes);
    static QStringList parseDevicesSerial(const QString &out);
    static QVector<ConnectInfo> parseDevicesInfo(const QString &out, bool log = false);
    static QString parseRunningApp(const QString &out);

    bool m_logEnabled = true;

signals:
    void adbProcessResult(AdbProcess::ADB_EXEC_RESULT processResult);

private:
    void onFinished(int exitCode, ChildProcess::ExitStatus exitStatus);
    void onErrorOccurred(ChildProcess::ProcessError error);
    void onReadyReadStandardError();
    void onReadyReadStandardOutput();
    void onStarted();
    void refreshTexts();
    void armDeadline(const QStringList &args);
    void onDeadline();
    void onProgressTick();
    void stopAtDeadline(const QString &why, bool stalled);
    void stopWithReason(const QString &why);
    void keepOutput(QByteArray &to, const QByteArray &chunk);
    void judgeServerFromAdb(bool ok);
    void reportStart();
    void onQueryFinished(AdbServerQuery::Outcome outcome);
    void dropQuery();
    void deliverKilledQuery();

    // The child's bytes as they came; the texts are made from the whole of
    // them, so a chunk boundary can neither merge lines nor split a character.
    QByteArray m_outBytes;
    QByteArray m_errBytes;
    bool m_textsStale = false;
    bool m_killRequested = false;
    QString m_errorOutput;
    QString m_standardOutput;
    QTimer m_deadline;
    int m_deadlineMs = -1;
    bool m_timedOut = false;
    // The command was stopped (its deadline, its output cap): one failure follows.
    bool m_stopped = false;
    bool m_stalled = false;
    // A transfer's progress: adb's moved bytes and its connections' backlog as
    // last seen, and since when either changed.
    QTimer m_progressTimer;
    qint64 m_moved = -1;
    qint64 m_backlog = -1;
    QElapsedTimer m_sinceProgress;
    int m_stallMs = 0;
    // A command asked of the server in the process, and its course.
    bool m_inProcess = false;
    QPointer<AdbServerQuery> m_query;
    bool m_startReported = false;
    bool m_killPending = false;
    int m_outputCap = 0;
    ServerFault m_serverFault = ServerAnswered;
};

Q_DECLARE_METATYPE(ConnectInfo)
