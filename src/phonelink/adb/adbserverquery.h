#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpSocket;

// One request to the local adb server on its own socket, without a process and
// without blocking: the device list ("devices", "devices -l") or a shell
// command on one phone, through the shell protocol (its two output streams
// and its exit code come apart, as adb's own client gets them). Reports once,
// through finished(), on the thread it lives on.
class AdbServerQuery : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        Answered,    // the output and exit code are adb's
        Failed,      // the server or the phone said no, or broke off; why is in the error output
        Unreachable, // no server listens: adb itself would start one
        Refused,     // the server does not take the request in this form: adb itself knows others
    };
    Q_ENUM(Outcome)

    // Whether these arguments of adb (after any "-s" pair) are asked here, with
    // the server this process would reach (ANDROID_ADB_SERVER_PORT; only on
    // this machine).
    static bool canAnswer(const QString &serial, const QStringList &args);

    AdbServerQuery(const QString &serial, const QStringList &args, QObject *parent = nullptr);
    ~AdbServerQuery() override;

    void start();
    // Drops the request; nothing is reported afterwards.
    void abort();

    // What adb would have printed.
    QByteArray standardOutput() const { return m_out; }
    QByteArray standardError() const { return m_err; }
    int exitCode() const { return m_exitCode; }

signals:
    // The server took the connection: adb would be running now.
    void connected();
    void finished(AdbServerQuery::Outcome outcome);

private:
    enum class Stage { Connecting, TransportStatus, ServiceStatus, FailLength, FailMessage, Length, Payload, Packets };
    void onConnected();
    void onReadyRead();
    void onError();
    bool step();
    void send(const QByteArray &request);
    // The server said FAIL with this message.
    void refuse(const QByteArray &message);
    void finish(Outcome outcome);

    QString m_serial;
    QStringList m_args;
    bool m_shell = false;
    QTcpSocket *m_socket = nullptr;
    Stage m_stage = Stage::Connecting;
    Stage m_failedAt = Stage::Connecting;
    QByteArray m_in;
    int m_expect = 0;
    QByteArray m_out;
    QByteArray m_err;
    int m_exitCode = -1;
    bool m_done = false;
};
