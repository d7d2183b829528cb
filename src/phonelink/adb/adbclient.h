#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

class QTcpSocket;

// Synchronous client of the local adb server's own request protocol: shell
// services, pushes, installs and phone properties without running adb. Every
// request opens a fresh connection; every wait is bounded, so a stalled or
// hostile server costs time but never freezes the caller.
class AdbClient
{
public:
    // The bounds of the waits. The defaults are the program's; tests shorten them.
    struct Timeouts
    {
        int connectMs = 500;    // connecting to the server
        int statusMs = 500;     // each wait for a status or sync reply (eleven at most)
        int writeMs = 30000;    // each wait for written bytes to leave
        int stallMs = 15000;    // a request fails once no byte has moved for this long
        int requestMs = 120000; // a whole request that keeps trickling (outside transfers)
        // A push or an install: it fails once it has moved nothing for
        // transferStallMs, and at the latest after installMs plus installMsPerMiB
        // for each MiB of its file (100 KiB/s, slower than any phone link).
        int transferStallMs = 20000;
        int installMs = 60000;
        int installMsPerMiB = 10000;
        // What the package manager may stay silent beyond transferStallMs per MiB
        // of the package while it checks it.
        int installSilenceMsPerMiB = 1000;
    };
    static Timeouts timeouts();
    static void setTimeouts(const Timeouts &timeouts);

    static constexpr int kDefaultPort = 5037;
    // The local adb server's port: ANDROID_ADB_SERVER_PORT when that names a
    // port, as for adb itself; otherwise kDefaultPort.
    static int serverPort();

    // The port 5037 stands for "the adb server": like adb itself, it is replaced by
    // ANDROID_ADB_SERVER_PORT when that names a port. Any other port is used as is.
    // stallMs bounds how long a request may go without a byte moving (-1: the
    // default); a caller on the GUI thread passes a short one.
    AdbClient(const QString &serial, int port, int stallMs = -1);
    ~AdbClient();
    AdbClient(const AdbClient &) = delete;
    AdbClient &operator=(const AdbClient &) = delete;

    bool adb_connect(const QString &service);
    bool adb_status();
    bool readx(char *buffer, int length, int timeout);
    bool writex(const char *buffer, int length);
    QByteArray adb_cmd(const QString &service, int timeout = -1);
    bool adb_push(const QString &localPath, const QString &remotePath, QString *errorOut, int mode = 420);
    bool adb_install(const QString &localApk, const QString &options, QString *errorOut);
    bool init_tmpdir();
    QByteArray pm(const QString &command, int timeout = -1);

    QString get_brand();
    QString get_model();
    QString get_sdk();
    QString get_cpu_arch();
    QString get_hardware();
    QString get_density();
    QString get_size();
    QString get_package_version(const QString &package);
    bool is_installed(const QString &package);

    // The seven answers the device session reads at start, asked in one shell
    // request (each a connection, a transport and a shell on the phone when
    // asked alone). A phone whose reply does not carry every part is asked the
    // seven questions one by one.
    struct DeviceProperties
    {
        QString brand, hardware, cpuArch, sdk, model, density, size;
    };
    DeviceProperties get_device_properties();
    // The reply of that request taken apart; false when a part is missing.
    static bool parseDeviceProperties(const QByteArray &reply, DeviceProperties *out);

    QString error() const { return m_error; }
    // Whether the last request failed; its reason is then in error().
    bool failed() const { return m_failed; }
    QString tmpdir() const { return m_tmpdir; }
    QString serial() const { return m_serial; }
    int port() const { return m_port; }

    // The readers' parsing of a shell reply, apart from the request.
    static QStringList replyLines(const QByteArray &reply);
    static QString parseFirstLine(const QByteArray &reply);
    static QString parseCpuArch(const QByteArray &reply);
    static QString parseHardware(const QByteArray &reply);
    static QString parseLabelledValue(const QByteArray &reply, const QString &label);
    static QString parsePackageVersion(const QByteArray &reply);
    static bool parseInstalled(const QByteArray &reply);
    static QString parseInstallFailure(const QByteArray &reply);

private:
    struct TransferBound;
    bool sendRequest(const QString &payload);
    bool writeAll(const QByteArray &data);
    int remainingMs(int cap) const;
    void progressed();
    int readUpTo(char *buffer, int length, int timeout, int *emptyReads);
    bool backlogMoved();
    QString readFailure() const;
    bool outOfTime() const;
    QString timeoutReason() const;
    // The request in progress ran out of time: recorded with its reason; false.
    bool timeUp();
    QString readFailMessage(int length);
    void dropSocket();
    bool readSyncReply(QString *message, bool *okay);

    // Records a failure of the request in progress and its reason; false.
    bool fail(const QString &reason);

    QString m_serial;
    QString m_error;
    bool m_failed = false;
    QString m_tmpdir;
    int m_port;
    int m_stallMs;
    bool m_timedOut = false; // the request in progress ran out of time
    QTcpSocket *m_socket = nullptr;
    // The request in progress fails when m_progress runs out before a byte
    // moves, or at m_request however it trickles; during a transfer m_overall
    // takes the place of m_request, so a large one that keeps moving finishes.
    QDeadlineTimer m_progress;
    QDeadlineTimer m_request;
    QDeadlineTimer m_overall{QDeadlineTimer::Forever};
    qint64 m_overallMs = 0;
    bool m_installing = false;
    // The transfer's connection backlog as last seen (SocketBacklog).
    qint64 m_backlog = -1;
};
