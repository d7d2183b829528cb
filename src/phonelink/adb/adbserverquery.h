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

    // The most output (both streams together) the request may bring; past it
    // the request fails. A poll, whose answer is small, sets a small one.
    void setOutputCap(int bytes) { m_outputCap = bytes; }
    // At most this much of the reply is taken in and worked on at a time, so
    // that a reply of any size and shape holds the thread only for moments.
    static constexpr int kReadChunk = 64 * 1024;

    // What adb would have printed.
    QByteArray standardOutput() const { return m_out; }
    QByteArray standardError() const { return m_err; }
    int exitCode() const { return m_exitCode; }
    // Whether what answered broke adb's own framing: it is not an adb server.
    bool notAdb() const { return m_notAdb; }
    // Whether the request waits for something the server itself answers (not
    // for a phone).
    bool awaitsServer() const;
    // Reply bytes received and not yet taken apart (for tests and fuzzing).
    int buffered() const { return m_in.size() - m_pos; }

signals:
    // The server took the connection: adb would be running now.
    void connected();
    void finished(AdbServerQuery::Outcome outcome);

private:
    enum class Stage { Connecting, TransportStatus, ServiceStatus, FailLength, FailMessage, Length, Payload, Packets };
    void onConnected();
    void onReadyRead();
    void onError();
    void takeIn();
    bool step();
    void send(const QByteArray &request);
    // The reply is not adb's: failed with this reason.
    void garbled(const QByteArray &reason);
    bool fits(quint32 length);
    // The server said FAIL with this message.
    void refuse(const QByteArray &message);
    void finish(Outcome outcome);

    QString m_serial;
    QStringList m_args;
    bool m_shell = false;
    QTcpSocket *m_socket = nullptr;
    Stage m_stage = Stage::Connecting;
    Stage m_failedAt = Stage::Connecting;
    // Received bytes; those before m_pos are taken apart already.
    QByteArray m_in;
    int m_pos = 0;
    int m_expect = 0;
    int m_outputCap = 0;
    bool m_notAdb = false;
    QByteArray m_out;
    QByteArray m_err;
    int m_exitCode = -1;
    bool m_done = false;
};
