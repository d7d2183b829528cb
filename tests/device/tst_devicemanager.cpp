// The registry of sessions: which serials it takes, its limit of 100, and that a
// serial is free again once its session has been torn down. Sessions without
// display keep it cheap; most of them never reach a phone.

#include "device/session/device.h"
#include "device/session/devicemanager.h"

#include "devicerig.h"
#include "support/testmain.h"

#include <QSignalSpy>

using namespace DeviceTest;

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
    if (g_previous)
        g_previous(type, context, text);
}

DeviceParams headless(const QString &serial)
{
    DeviceParams p;
    p.serial = serial;
    p.display = false;
    p.localPort = freePort();
    return p;
}

int warningsWith(const QString &text)
{
    int n = 0;
    for (const QString &w : qAsConst(g_warnings))
        n += w.contains(text) ? 1 : 0;
    return n;
}

} // namespace

class TestDeviceManager : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Lets every session of the test end (their server starts fail or are
    // ended by the test) before the next test begins.
    static bool drained()
    {
        return QTest::qWaitFor([] { return DeviceManager::instance()->deviceCount() == 0; }, kBoundMs) &&
               QTest::qWaitFor([] { return childProcesses() == 0; }, kBoundMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        g_previous = qInstallMessageHandler(recordWarnings);
        // Nothing answers adb here unless a test starts the simulator.
        PhoneSim::PhoneSimulator::unrouteAdbClients();
    }

    void cleanup() { QVERIFY(drained()); }

    // Blank, padded and repeated serials, each checked before any session can end.
    void refusesBlankAndDuplicateSerials()
    {
        DeviceManager *manager = DeviceManager::instance();
        g_warnings.clear();
        QVERIFY(!manager->connectDevice(headless("   ")));
        QVERIFY(!manager->connectDevice(headless(QString())));
        QCOMPARE(g_warnings.size(), 0);
        QCOMPARE(manager->deviceCount(), 0);

        QVERIFY(manager->connectDevice(headless(" s1")));
        QVERIFY(manager->isConnected(" s1"));
        QVERIFY(!manager->isConnected("s1"));
        QVERIFY(manager->getDevice(" s1"));
        QCOMPARE(manager->getDevice(" s1")->getDeviceParams().serial, QString(" s1"));

        QVERIFY(!manager->connectDevice(headless(" s1")));
        QCOMPARE(warningsWith("device manager > the device has been added."), 1);
        QVERIFY(manager->connectDevice(headless("s1")));
        QCOMPARE(manager->deviceCount(), 2);

        g_warnings.clear();
        QVERIFY(!manager->disconnectDevice("unknown"));
        QVERIFY(!manager->disconnectDevice(QString()));
        QCOMPARE(g_warnings.size(), 0);
        QVERIFY(!manager->getDevice("unknown"));
    }

    // A hundred sessions, the refused 101st, and room again once one has gone.
    void holdsAtMostOneHundred()
    {
        DeviceManager *manager = DeviceManager::instance();
        g_warnings.clear();
        for (int i = 0; i < DeviceManager::kMaxDevices; ++i)
            QVERIFY(manager->connectDevice(headless(QString("phone-%1").arg(i))));
        QCOMPARE(manager->deviceCount(), 100);
        QVERIFY(!manager->connectDevice(headless("phone-100")));
        QCOMPARE(warningsWith("device manager > u can't connect too much devices"), 1);
        QVERIFY(!manager->isConnected("phone-100"));

        QSignalSpy gone(manager->getDevice("phone-7"), &Device::deviceDisconnect);
        QVERIFY(manager->disconnectDevice("phone-7"));
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.at(0).at(0).toString(), QString("phone-7"));
        QVERIFY(!manager->isConnected("phone-7"));
        QVERIFY(manager->connectDevice(headless("phone-100")));
        QCOMPARE(manager->deviceCount(), 100);
    }

    // A failed start is reported with its parameters before the session goes;
    // the serial is taken until then and free afterwards.
    void serialFreeAgainAfterFailedStart()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->setFault("sync:DONE:/data/local/tmp/scrcpy-server.jar", PhoneSim::Fault::Fail,
                          "read-only file system");
        DeviceManager *manager = DeviceManager::instance();
        const DeviceParams params = headless(kSerial);
        QVERIFY(manager->connectDevice(params));
        QPointer<Device> device = manager->getDevice(kSerial);
        QVERIFY(device);

        QStringList order;
        QSignalSpy failed(device.data(), &Device::buildConnectionFail);
        connect(device, &Device::buildConnectionFail, this, [&order] { order << "fail"; });
        connect(device, &Device::deviceDisconnect, this, [&order] { order << "disconnect"; });
        QVERIFY(!manager->connectDevice(params));

        QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
        QCOMPARE(order, QStringList({"fail", "disconnect"}));
        QCOMPARE(failed.at(0).at(1).toInt(), 0);
        QCOMPARE(failed.at(0).at(0).value<DeviceParams>().localPort, params.localPort);
        QVERIFY(!manager->isConnected(kSerial));

        rig.sim->clearFaults();
        QVERIFY(manager->connectDevice(params));
        QVERIFY(manager->disconnectDevice(kSerial));
        QVERIFY(!manager->isConnected(kSerial));
    }
};

QUIB_TEST_MAIN(TestDeviceManager)
#include "tst_devicemanager.moc"
