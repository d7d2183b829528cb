// A session without display against the simulated phone through Debian's adb:
// what it reads of the phone, what it starts, and every way it ends. Each end
// must come within a bound and leave no thread, socket or adb child behind.

#include "device/session/device.h"
#include "phonelink/stream/demuxer.h"

#include "devicerig.h"
#include "support/testmain.h"

#include <QSignalSpy>

using namespace DeviceTest;
using PhoneSim::Fault;

namespace {

// The two SocketsStay values make stopPaths() run without video and with sockets that outlive the
// shell. The two user values delete the Device from the test; the other two leave the session to
// notice the end by itself.
enum class StopPath { PhoneGone, ShellEndsSocketsStay, UserDisconnectSocketsStay, UserDisconnect };

// The port comes from the caller because startFailures() passes one that is already taken, to
// provoke the error.
DeviceParams headless(quint16 port)
{
    DeviceParams p;
    p.serial = kSerial;
    p.display = false;
    p.localPort = port;
    return p;
}

// Monitoring stands for "connected". Callers read the device name straight afterwards, so they
// rely on the monitor starting no earlier than the device block has been handled.
bool waitConnected(Device *device)
{
    return QTest::qWaitFor([device] { return device->isMonitoring(); }, kBoundMs);
}

} // namespace

// The data tables keep a StopPath in a QVariant, which needs it as a metatype. The macro must
// stand at global scope, after the enum.
Q_DECLARE_METATYPE(StopPath)

class TestDeviceLink : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Encoded once in initTestCase() and shared by the tests that stream.
    PhoneSim::H264Clip m_clip;
    // Both baselines are taken again in init(), so before each data row too, and a leak in one row
    // is not charged to the next.
    int m_baseThreads = 0;
    int m_baseFiles = 0;

    // Threads and files settle a little after a teardown (sockets close from
    // the event loop); whatever stays above the baseline was leaked.
    bool backToBaseline()
    {
        return QTest::qWaitFor(
            [this] {
                // Threads and files may fall below the baseline, as a leftover may end meanwhile.
                // Children must be exactly zero, the state init() waited for.
                return threadCount() <= m_baseThreads && openFileCount() <= m_baseFiles && childProcesses() == 0;
            },
            kBoundMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        PhoneSim::H264EncodeOptions options;
        options.frames = 300;
        QString error;
        QVERIFY2(PhoneSim::encodeH264(options, m_dir.path(), "clip", &m_clip, &error), qPrintable(error));
        // One whole session first: Qt starts its own helper threads on first use.
        Rig rig;
        QVERIFY(rig.started);
        rig.device->setVideo(m_clip);
        QPointer<Device> device = new Device(headless(freePort()));
        device->init();
        QVERIFY(waitConnected(device));
        delete device.data();
        // init() waits for child processes only. A thread or socket of this first session still
        // closing when it counts would raise the baseline and could hide a real leak of the same
        // size.
        QTest::qWait(200);
    }

    void init()
    {
        QVERIFY(QTest::qWaitFor([] { return childProcesses() == 0; }, kBoundMs));
        m_baseThreads = threadCount();
        m_baseFiles = openFileCount();
    }

    // Headless: only the server and the demuxer; the phone's properties, the
    // device name in place of the model, and the monitor running.
    void connectsWithoutDisplay()
    {
        {
            // The rig lives in an inner block so that its own threads and sockets are gone before
            // backToBaseline() compares; the baseline was counted without a rig.
            Rig rig;
            QVERIFY(rig.started);
            rig.device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
            rig.device->setDeviceInfo("Pixel Sim", 720, 1280);
            QPointer<Device> device = new Device(headless(freePort()));
            SessionGuard guard(device);
            device->init();
            QVERIFY(device->server());
            QVERIFY(device->demuxer());
            QVERIFY(!device->decoder());
            QVERIFY(!device->videoScreen());
            QVERIFY(!device->inputMappingController());
            QVERIFY(!device->scenseDetector());
            // Read before waitConnected(), so init() itself must have fetched these properties.
            // The model is still the phone's here and turns into "Pixel Sim" once the device block
            // has come.
            QCOMPARE(device->getBrand(), QString("SimBrand"));
            QCOMPARE(device->getModel(), QString("Sim_Phone"));
            QCOMPARE(device->getHardware(), QString("Qualcomm Technologies, Inc SM8150"));
            QCOMPARE(device->getCpuArch(), QString("8"));
            QCOMPARE(device->getSdkVersion(), QString("29"));
            QCOMPARE(device->getDensity(), QString("440"));
            QCOMPARE(device->getPhysicalSize(), QString("1080x2340"));

            QVERIFY(waitConnected(device));
            QCOMPARE(device->getModel(), QString("Pixel Sim"));
            QVERIFY(device->demuxer()->isRunning());
            // Packets arrive and are dropped without a decoder.
            QTest::qWait(300);
            QVERIFY(device->demuxer()->isRunning());
            delete device.data();
        }
        QVERIFY(backToBaseline());
    }

    // A server reached without a device name keeps the model read from the
    // phone, so the key-map folders keep their name.
    void deviceBlockWithoutName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("model");
        QTest::newRow("empty name") << QByteArray() << 720 << 1280 << "Sim_Phone";
        // Three blanks count as no name: the model stays "Sim_Phone", just as with an empty one.
        QTest::newRow("blank name") << QByteArray("   ") << 720 << 1280 << "Sim_Phone";
        QTest::newRow("name") << QByteArray("Pixel Sim") << 720 << 1280 << "Pixel Sim";
    }
    void deviceBlockWithoutName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, model);
        Rig rig;
        QVERIFY(rig.started);
        // QFETCH needs the exact type of the column, so the sizes are fetched as int and narrowed
        // only here.
        rig.device->setDeviceInfo(name, quint16(width), quint16(height));
        QPointer<Device> device = new Device(headless(freePort()));
        SessionGuard guard(device);
        device->init();
        QVERIFY(waitConnected(device));
        QCOMPARE(device->getModel(), model);
        delete device.data();
    }

    void stopPaths_data()
    {
        QTest::addColumn<StopPath>("path");
        // someDevicesClose is expected only when the phone's side ended the session, not when the
        // user did.
        QTest::addColumn<bool>("closeSignal");
        QTest::newRow("phone gone") << StopPath::PhoneGone << true;
        QTest::newRow("shell ends, phone keeps its sockets") << StopPath::ShellEndsSocketsStay << true;
        QTest::newRow("user disconnect, phone keeps its sockets") << StopPath::UserDisconnectSocketsStay << false;
        QTest::newRow("user disconnect") << StopPath::UserDisconnect << false;
    }
    void stopPaths()
    {
        QFETCH(StopPath, path);
        QFETCH(bool, closeSignal);
        {
            Rig rig;
            QVERIFY(rig.started);
            const bool keep = path == StopPath::ShellEndsSocketsStay || path == StopPath::UserDisconnectSocketsStay;
            // A phone that keeps its sockets and sends nothing: the demuxer's
            // read would never end by itself.
            if (!keep)
                rig.device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
            rig.device->setKeepSocketsAfterShell(keep);
            QPointer<Device> device = new Device(headless(freePort()));
            SessionGuard guard(device);
            QSignalSpy closed(device.data(), &Device::someDevicesClose);
            QSignalSpy disconnected(device.data(), &Device::deviceDisconnect);
            // Two spies cannot tell which signal came first, so both write into one list.
            QStringList order;
            connect(device, &Device::someDevicesClose, this, [&order] { order << "close"; });
            connect(device, &Device::deviceDisconnect, this, [&order] { order << "disconnect"; });
            device->init();
            QVERIFY(waitConnected(device));
            // Taken while the session lives; it must be null once the Device is, which shows that
            // the demuxer does not outlive its session.
            QPointer<Demuxer> demuxer = device->demuxer();

            switch (path) {
            case StopPath::PhoneGone:
                rig.device->crash();
                break;
            case StopPath::ShellEndsSocketsStay:
                rig.device->endShell(0);
                break;
            case StopPath::UserDisconnectSocketsStay:
            case StopPath::UserDisconnect:
                delete device.data();
                break;
            }
            // Already true after the user paths, where the delete above is synchronous. On the
            // other two the session has to delete itself within the bound.
            QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
            QVERIFY(demuxer.isNull());
            QCOMPARE(disconnected.size(), 1);
            QCOMPARE(disconnected.at(0).at(0).toString(), kSerial);
            // Only whether the signal came is compared, not how often.
            QCOMPARE(!closed.isEmpty(), closeSignal);
            // last() needs a non-empty list; the check for exactly one disconnect above ensures
            // that.
            QCOMPARE(order.last(), QString("disconnect"));
            if (keep)
                QCOMPARE(rig.device->running(), 1);
        }
        QVERIFY(backToBaseline());
    }

    // The launcher retries on error type 2 (the local port was taken).
    void startFailures_data()
    {
        QTest::addColumn<bool>("pushRefused");
        QTest::addColumn<int>("errType");
        QTest::newRow("push refused") << true << 0;
        QTest::newRow("local port taken") << false << 2;
    }
    void startFailures()
    {
        QFETCH(bool, pushRefused);
        QFETCH(int, errType);
        {
            Rig rig;
            QVERIFY(rig.started);
            // Declared outside the branch so that it keeps listening, and the port stays taken,
            // until the session has failed.
            QTcpServer busy;
            quint16 port = freePort();
            if (pushRefused) {
                rig.sim->setFault("sync:DONE:/data/local/tmp/scrcpy-server.jar", Fault::Fail, "read-only file system");
            } else {
                // Port 0 lets the system pick a free port, which is then handed to the session as
                // its local port.
                QVERIFY(busy.listen(QHostAddress::LocalHost, 0));
                port = busy.serverPort();
            }
            QPointer<Device> device = new Device(headless(port));
            SessionGuard guard(device);
            QSignalSpy failed(device.data(), &Device::buildConnectionFail);
            QSignalSpy disconnected(device.data(), &Device::deviceDisconnect);
            device->init();
            QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.at(0).at(1).toInt(), errType);
            // The signal carries the parameters of the failed start, with the port unchanged, so a
            // receiver can tell which attempt failed.
            QCOMPARE(failed.at(0).at(0).value<DeviceParams>().localPort, port);
            QCOMPARE(disconnected.size(), 1);
            // Both failures must come before the server is launched on the phone.
            QCOMPARE(rig.device->launches().size(), 0);
        }
        QVERIFY(backToBaseline());
    }
};

QUIB_TEST_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"
