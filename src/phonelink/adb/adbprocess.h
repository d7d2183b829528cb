#pragma once

#include <QByteArray>
#include <QProcess>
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
// after which the child is killed and the failure reported.
class AdbProcess : public QProcess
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

    // How long a command may run. Pushes and installs move whole files and get
    // the long one; the rest answer at once from a healthy server.
    struct Deadlines
    {
        int quickMs = 20000;
        int transferMs = 300000;
    };
    static Deadlines deadlines();
    static void setDeadlines(const Deadlines &deadlines);
    // The deadline a command with these arguments (after any "-s" pair) gets.
    static int deadlineFor(const QStringList &args);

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
    // Whether the last command was stopped at its deadline.
    bool timedOut() const { return m_timedOut; }

    // The parsers and the output assembly on their own, for tests and fuzzing.
    static QString outputText(const QByteArray &bytes);
    static QStringList parseDevicesSerial(const QString &out);
    static QVector<ConnectInfo> parseDevicesInfo(const QString &out, bool log = false);
    static QString parseRunningApp(const QString &out);

    bool m_logEnabled = true;

signals:
    void adbProcessResult(AdbProcess::ADB_EXEC_RESULT processResult);

private:
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStandardError();
    void onReadyReadStandardOutput();
    void onStarted();
    void refreshTexts();
    void armDeadline(const QStringList &args);
    void onDeadline();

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
};

Q_DECLARE_METATYPE(ConnectInfo)
