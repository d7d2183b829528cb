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
        int requestMs = 120000; // a whole request, however the server trickles
    };
    static Timeouts timeouts();
    static void setTimeouts(const Timeouts &timeouts);

    static constexpr int kDefaultPort = 5037;

    // The port 5037 stands for "the adb server": like adb itself, it is replaced by
    // ANDROID_ADB_SERVER_PORT when that names a port. Any other port is used as is.
    AdbClient(const QString &serial, int port);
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

    QString error() const { return m_error; }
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
    bool sendRequest(const QString &payload);
    bool writeAll(const QByteArray &data);
    int remainingMs(int cap) const;
    void dropSocket();
    bool readSyncReply(QString *message, bool *okay);

    QString m_serial;
    QString m_error;
    QString m_tmpdir;
    int m_port;
    QTcpSocket *m_socket = nullptr;
    QDeadlineTimer m_deadline; // of the request in progress
};
