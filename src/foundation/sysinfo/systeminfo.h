#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

class ChildProcess;

// A description of the host, gathered once per run and sent with every web-API
// call. Everything but the processor name is known as soon as collect() returns;
// the processor name comes from a query run as a child process, and isReady()
// turns true when that query has ended, failed or run out of time (a few
// seconds at most: the launcher connects no phone before).
class SystemInfo : public QObject
{
    Q_OBJECT
public:
    // Result codes of the processor-name query, as the adb wrapper reports them.
    enum QueryResult { QueryStarted = 0, QueryStartFailed = 1, QuerySucceeded = 2, QueryFailed = 3, QueryMissing = 4 };

    static constexpr int kCpuQueryTimeoutMs = 3000;

    explicit SystemInfo(QObject *parent = nullptr);
    ~SystemInfo() override;

    static SystemInfo *instance();

    // Gathers everything; does nothing once collecting or ready.
    void collect();
    bool isReady() const { return m_ready; }

    QString cpuName() const { return m_cpuName; }
    // A keyed hash of the operating system's machine id: stable for this machine
    // and program, and no use for linking it with other programs' data.
    QString machineUniqueId() const { return m_machineId; }
    QString macAddress() const { return m_macAddress; }
    QString hostName() const { return m_hostName; }
    QString openGLVersion() const { return m_openGLVersion; }
    QString osName() const { return m_osName; }
    QString cpuArchitecture() const { return m_cpuArchitecture; }
    QString osVersion() const { return m_osVersion; }
    int totalMemoryMB() const { return m_totalMemoryMB; }
    QSize screenSize() const { return m_screenSize; }

    // The processor-name query; the platform's own unless replaced before
    // collect() (tests give a missing or a hanging program).
    void setCpuQuery(const QString &program, const QStringList &arguments);

public slots:
    void onProcesResult(int result);

private:
    void step();
    void finishQuery();

    ChildProcess *m_process = nullptr;
    QTimer m_queryTimer;
    QByteArray m_queryOutput;
    QString m_queryProgram;
    QStringList m_queryArguments;
    int m_step = -1;
    bool m_ready = false;

    QString m_cpuName;
    QString m_machineId;
    QString m_macAddress;
    QString m_hostName;
    QString m_openGLVersion;
    int m_totalMemoryMB = 0;
    QSize m_screenSize;
    QString m_osName;
    QString m_cpuArchitecture;
    QString m_osVersion;
};

// The processor's name in /proc/cpuinfo or lscpu text: "model name", else the
// ARM kernels' "Hardware" or "Processor" line, white space simplified; empty
// when there is none.
QString parseCpuName(const QString &text);

struct NetworkInterfaceEntry
{
    bool loopback = false;
    QString hardwareAddress;
};
// The last interface in the system's order that is not a loopback and has a
// real hardware address (tunnels report none, some virtual ones all zeros).
QString chooseMacAddress(const QList<NetworkInterfaceEntry> &interfaces);

// The app-specific form of a machine id: HMAC-SHA256 under the key, the first 16
// bytes as 32 hex digits; empty for an empty id.
QString keyedMachineId(const QByteArray &machineId, const QByteArray &key);
