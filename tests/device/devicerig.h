#pragma once

// What the session tests share: a simulated phone behind Debian's adb with the
// simulated device-side server, the server file the session pushes, and counts
// of what a process holds (adb children, threads, open files) to show that a
// teardown leaves nothing behind.

#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"

#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/processcounts.h"
#include "support/testports.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace DeviceTest {

using QuibTest::freePort;

inline const QString kSerial = QStringLiteral("SIM0001");
constexpr int kBoundMs = 20000;

// Children of this process whose command line contains every word of `words`.
inline int childProcesses(const QStringList &words = {QStringLiteral("adb")})
{
    int count = 0;
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile children("/proc/self/task/" + task + "/children");
        if (!children.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> pids = children.readAll().simplified().split(' ');
        for (const QByteArray &pid : pids) {
            if (pid.isEmpty())
                continue;
            QFile cmdline("/proc/" + QString::fromLatin1(pid) + "/cmdline");
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QString line = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
            bool all = true;
            for (const QString &w : words)
                all = all && line.contains(w);
            if (all)
                ++count;
        }
    }
    return count;
}

using QuibTest::openFileCount;
using QuibTest::threadCount;

// Deletes a session a test made when the test ends early.
class SessionGuard
{
public:
    explicit SessionGuard(QObject *session)
        : m_session(session)
    {}
    ~SessionGuard() { delete m_session.data(); }

private:
    QPointer<QObject> m_session;
};

// While it lives, adb looks for its server where nothing listens, or where a
// program answers that is not an adb server (it speaks HTTP). The test points
// adb at a working server again itself (PhoneSimulator::routeAdbClients).
class AdbServerFault
{
public:
    enum Kind { NoServer, NotAdb };
    explicit AdbServerFault(Kind kind)
    {
        m_server.listen(QHostAddress::LocalHost);
        m_port = m_server.serverPort();
        if (kind == NoServer)
            m_server.close();
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        qputenv("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
        qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(m_port));
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    QTcpServer m_server;
    quint16 m_port = 0;
};

// One simulated phone and its device-side server, made per test.
class Rig
{
public:
    // Once per process: the adb executable, the server file and the settings.
    static bool setUpProcess(QTemporaryDir &dir)
    {
        if (!QFile::exists("/usr/bin/adb"))
            return false;
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        // The shell request then has one form, which faults can match.
        qunsetenv("TERM");
        AdbProcess::resetAdbPathForTesting();
        QFile jar(dir.path() + "/server.jar");
        if (!jar.open(QIODevice::WriteOnly))
            return false;
        jar.write(QByteArray("PK\x03\x04 not really a jar ") + QByteArray(3000, 'j'));
        jar.close();
        qputenv("QUIB_ANDROID_SERVER_PATH", jar.fileName().toLocal8Bit());
        Config::instance()->init();
        return true;
    }

    explicit Rig(const PhoneSim::Phone &phone = defaultPhone())
    {
        sim = new PhoneSim::PhoneSimulator;
        sim->addPhone(phone);
        sim->setForwardProviderWait(5000);
        started = sim->start();
        device = new PhoneSim::DeviceServerSim(sim);
        // A phone's screen never runs out: a paced clip starts again, so a
        // session outlives its clip however slowly a loaded machine runs the test.
        device->setVideoLoop(true);
        sim->routeAdbClients();
    }

    ~Rig()
    {
        delete device;
        delete sim;
        PhoneSim::PhoneSimulator::unrouteAdbClients();
    }

    static PhoneSim::Phone defaultPhone()
    {
        PhoneSim::Phone phone;
        phone.serial = kSerial;
        phone.model = QStringLiteral("Sim_Phone");
        phone.foregroundActivity = QStringLiteral("com.android.launcher3/.Launcher");
        return phone;
    }

    bool started = false;
    PhoneSim::PhoneSimulator *sim = nullptr;
    PhoneSim::DeviceServerSim *device = nullptr;
};

} // namespace DeviceTest
