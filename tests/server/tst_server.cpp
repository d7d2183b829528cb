// The device-server session through Debian's adb against the phone simulator
// and its device-side server: start sequences, tunnels, the device block, the
// give-up paths, extreme mode, and the stream through demuxer and decoder.

#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/server/server.h"
#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "../device/devicerig.h"
#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/testmain.h"
#include "support/testports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <memory>

using PhoneSim::DeviceServerLaunch;
using PhoneSim::DeviceServerSim;
using PhoneSim::Fault;
using PhoneSim::H264Clip;
using PhoneSim::H264EncodeOptions;
using PhoneSim::PhoneSimulator;

namespace {

using QuibTest::freePort;

const QString kSerial = QStringLiteral("SIM0001");
const QString kJar = QStringLiteral("/data/local/tmp/scrcpy-server.jar");
const QString kJarEx = QStringLiteral("/data/local/tmp/scrcpy-server-ex.jar");
constexpr int kBoundMs = 20000;

// Quick forward retries; the phone's server is waited for as long as a
// loaded machine may take to run the simulated one.
ServerTimings patientTimings()
{
    ServerTimings t;
    t.connectBoundMs = kBoundMs;
    t.connectIntervalMs = 20;
    t.connectWaitMs = 500;
    return t;
}

// Exposes what a session cannot see, to check what happens to it.
class ProbeServer : public Server
{
public:
    VideoSocket *heldVideoSocket() const { return m_videoSocket.data(); }
};

// The launch fails as if adb had vanished between the tunnel and the launch.
class MissingAdbAtLaunch : public Server
{
protected:
    bool launchServer() override
    {
        m_serverProcess.start(QStringLiteral("/nonexistent/adb"), {});
        return true;
    }
};

// A server with the spies a session would watch; like a session it asks to
// connect as soon as a start succeeds.
struct Rig
{
    explicit Rig(Server *s, bool autoConnect = true)
        : server(s)
        , started(s, &Server::serverStartResult)
        , connected(s, &Server::connectToResult)
        , stopped(s, &Server::onServerStop)
    {
        server->init();
        server->setTimingsForTesting(patientTimings());
        QObject::connect(server.get(), &Server::serverStartResult, server.get(), [this, autoConnect](bool ok, int) {
            if (ok && autoConnect)
                connectCalls << server->connectTo();
        });
    }

    bool waitConnected()
    {
        return QTest::qWaitFor([this] { return !connected.isEmpty(); }, kBoundMs);
    }

    std::unique_ptr<Server> server;
    QSignalSpy started;
    QSignalSpy connected;
    QSignalSpy stopped;
    QList<bool> connectCalls;
};

ServerParams params(quint16 port, bool useReverse = true)
{
    ServerParams p;
    p.serial = kSerial;
    p.localPort = port;
    p.useReverse = useReverse;
    return p;
}

enum class StartFailure {
    PushFails,
    PushStalls,
    PushMovesNothing,
    ReverseAndForwardFail,
    BusyPort,
    AdbMissingAtLaunch,
    ServerFileMissing
};

// Collects the critical messages logged while it lives.
struct CriticalCounter
{
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
    CriticalCounter()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&handle);
    }
    ~CriticalCounter() { qInstallMessageHandler(s_previous); }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (type == QtCriticalMsg)
            s_lines << msg;
        if (s_previous)
            s_previous(type, context, msg);
    }
};

} // namespace

Q_DECLARE_METATYPE(StartFailure)

class TestServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_jar;
    PhoneSimulator *m_sim = nullptr;
    DeviceServerSim *m_device = nullptr;

    bool requested(const QString &prefix) const
    {
        for (const QString &r : m_sim->requestTexts())
            if (r.startsWith(prefix))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        Config::instance()->init();
        m_jar = QByteArray("PK\x03\x04 not really a jar ") + QByteArray(3000, 'j');
        for (const char *name : {"server.jar", "server-ex.jar"}) {
            QFile f(m_dir.path() + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(m_jar);
        }
        qputenv("QUIB_ANDROID_SERVER_PATH", (m_dir.path() + "/server.jar").toLocal8Bit());
        qputenv("QUIB_ANDROID_SERVER_EX_PATH", (m_dir.path() + "/server-ex.jar").toLocal8Bit());
    }

    void init()
    {
        m_sim = new PhoneSimulator;
        m_sim->addPhone(kSerial);
        // Forward attempts made before the simulated server is up wait for it
        // instead of racing its start on a loaded machine.
        m_sim->setForwardProviderWait(5000);
        QVERIFY(m_sim->start());
        m_device = new DeviceServerSim(m_sim);
        m_sim->routeAdbClients();
    }

    void cleanup()
    {
        delete m_device;
        m_device = nullptr;
        delete m_sim;
        m_sim = nullptr;
        PhoneSimulator::unrouteAdbClients();
        Config::instance()->setExtremeMode(false);
        Config::instance()->setPhoneAcc(false);
        Config::instance()->setOrientation(0);
    }

    // The whole start in each tunnel mode, down to the sockets and the cleanup.
    void startsAndConnects_data()
    {
        QTest::addColumn<bool>("useReverse");
        QTest::addColumn<bool>("reverseFails");
        QTest::addColumn<bool>("expectReverse");
        QTest::newRow("reverse") << true << false << true;
        QTest::newRow("forward chosen") << false << false << false;
        QTest::newRow("reverse fails, forward") << true << true << false;
    }
    void startsAndConnects()
    {
        QFETCH(bool, useReverse);
        QFETCH(bool, reverseFails);
        QFETCH(bool, expectReverse);
        if (reverseFails)
            m_sim->setFault("reverse:forward:", Fault::Fail, "cannot bind listener");
        m_device->setDeviceInfo("Pixel Sim", 720, 1280);
        const quint16 port = freePort();
        Rig rig(new Server);
        if (reverseFails)
            QTest::ignoreMessage(QtCriticalMsg, "adb reverse failed");
        QVERIFY(rig.server->start(params(port, useReverse)));
        QVERIFY(rig.waitConnected());

        QCOMPARE(rig.started.size(), 1);
        QCOMPARE(rig.started.at(0), (QVariantList{true, 0}));
        QCOMPARE(rig.connectCalls, QList<bool>{true});
        QCOMPARE(rig.connected.size(), 1);
        QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
        QCOMPARE(rig.connected.at(0).at(1).toString(), QString("Pixel Sim"));
        QCOMPARE(rig.connected.at(0).at(2).toSize(), QSize(720, 1280));
        QCOMPARE(rig.server->isReverse(), expectReverse);
        QCOMPARE(m_sim->fileData(kSerial, kJar), m_jar);
        QCOMPARE(requested("reverse:forward:"), useReverse);
        QCOMPARE(requested("host:forward:"), !expectReverse);

        const QList<DeviceServerLaunch> launches = m_device->launches();
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches[0].classPath, kJar);
        QCOMPARE(launches[0].args,
                 (QStringList{"1.24", "log_level=info", "max_size=720", "bit_rate=8000000", "max_fps=60",
                              expectReverse ? "tunnel_forward=false" : "tunnel_forward=true", "stay_awake=false"}));

        std::unique_ptr<VideoSocket> video(rig.server->removeVideoSocket());
        QVERIFY(video);
        QVERIFY(!rig.server->removeVideoSocket());
        QTcpSocket *control = rig.server->getControlSocket();
        QVERIFY(control);
        QCOMPARE(control->state(), QAbstractSocket::ConnectedState);
        control->write("\x04\x01", 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_device->controlRecords().size(), 1, kBoundMs);
        QCOMPARE(m_device->controlRecords()[0].type, 4);
        QCOMPARE(m_device->controlBytes(), QByteArray("\x04\x01", 2));

        // The tunnel is not needed once both sockets are connected.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->reverseTunnels().isEmpty() && m_sim->forwardTunnels().isEmpty(), kBoundMs);

        // Asking again once connected starts no time-out or attempt that could
        // tear the connection down.
        ServerTimings quick = patientTimings();
        quick.connectBoundMs = 50;
        rig.server->setTimingsForTesting(quick);
        QVERIFY(rig.server->connectTo());
        QTest::qWait(300);
        QCOMPARE(rig.connected.size(), 1);
        QCOMPARE(rig.server->getControlSocket(), control);
        QCOMPARE(control->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(m_device->running(), 1);

        rig.server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.stopped.size(), 1, kBoundMs);
        QCOMPARE(rig.server->state(), Server::SERVER_STATE_IDLE);
    }

    void launchArguments_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("stayAwake");
        QTest::addColumn<QString>("codecOptions");
        QTest::addColumn<QString>("encoderName");
        QTest::addColumn<bool>("phoneAcc");
        QTest::addColumn<QStringList>("tail"); // after max_fps
        QTest::newRow("defaults") << 0 << 0 << ""
                                  << "" << false << QStringList{"tunnel_forward=false", "stay_awake=false"};
        QTest::newRow("orientation, awake")
            << 1 << 1 << ""
            << "" << false << QStringList{"lock_video_orientation=1", "tunnel_forward=false", "stay_awake=true"};
        QTest::newRow("codec and encoder") << 0 << 0 << "profile=1"
                                           << "OMX.x.y" << false
                                           << QStringList{"tunnel_forward=false", "stay_awake=false",
                                                          "codec_options=profile=1", "encoder_name=OMX.x.y"};
        QTest::newRow("phone acceleration")
            << 0 << 0 << ""
            << "OMX.x.y" << true
            << QStringList{"tunnel_forward=false", "stay_awake=false", "encoder_name=c2.qti.avc.encoder"};
    }
    void launchArguments()
    {
        QFETCH(int, orientation);
        QFETCH(int, stayAwake);
        QFETCH(QString, codecOptions);
        QFETCH(QString, encoderName);
        QFETCH(bool, phoneAcc);
        QFETCH(QStringList, tail);
        Config::instance()->setOrientation(orientation);
        Config::instance()->setPhoneAcc(phoneAcc);
        m_device->setConnectDelay(-1);
        Server server;
        server.init();
        QSignalSpy started(&server, &Server::serverStartResult);
        ServerParams p = params(freePort());
        p.maxSize = 1080;
        p.bitRate = 4000000;
        p.maxFps = 30;
        p.stayAwake = stayAwake;
        p.codecOptions = codecOptions;
        p.encoderName = encoderName;
        QVERIFY(server.start(p));
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_device->launches().size(), 1, kBoundMs);
        QCOMPARE(m_device->launches()[0].args,
                 QStringList({"1.24", "log_level=info", "max_size=1080", "bit_rate=4000000", "max_fps=30"}) + tail);
        server.stop();
    }

    // Each failure of the start ends in idle with one serverStartResult(false).
    void startFailures_data()
    {
        QTest::addColumn<StartFailure>("failure");
        QTest::addColumn<int>("errType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");
        QTest::newRow("push fails") << StartFailure::PushFails << 0 << int(ConnectFailure::PushFailed)
                                    << "read-only file system";
        QTest::newRow("push stalls") << StartFailure::PushStalls << 0 << int(ConnectFailure::AdbNoAnswer) << "";
        QTest::newRow("push moves nothing")
            << StartFailure::PushMovesNothing << 0 << int(ConnectFailure::PushStalled) << "";
        QTest::newRow("reverse and forward fail")
            << StartFailure::ReverseAndForwardFail << 0 << int(ConnectFailure::TunnelRefused) << "no forward here";
        QTest::newRow("port busy") << StartFailure::BusyPort << 2 << int(ConnectFailure::NoLocalPort) << "";
        QTest::newRow("adb missing at launch")
            << StartFailure::AdbMissingAtLaunch << 0 << int(ConnectFailure::LaunchFailed) << "";
        QTest::newRow("server file missing")
            << StartFailure::ServerFileMissing << 0 << int(ConnectFailure::ServerFileMissing) << "";
    }
    void startFailures()
    {
        QFETCH(StartFailure, failure);
        QFETCH(int, errType);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        const QByteArray serverPath = qgetenv("QUIB_ANDROID_SERVER_PATH");
        const auto restorePath = qScopeGuard([&] { qputenv("QUIB_ANDROID_SERVER_PATH", serverPath); });
        QTcpServer busy;
        quint16 port = freePort();
        Server *server = new Server;
        switch (failure) {
        case StartFailure::PushFails:
            m_sim->setFault("sync:DONE:" + kJar, Fault::Fail, "read-only file system");
            QTest::ignoreMessage(QtCriticalMsg, "adb push failed");
            break;
        case StartFailure::PushStalls:
            // A stalled adb server once held the start for ever.
            AdbProcess::setDeadlines({1000, 1000});
            m_sim->setFault("sync:DONE:" + kJar, Fault::Stall);
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^adb push .* was stopped$"));
            QTest::ignoreMessage(QtCriticalMsg, "adb push failed");
            break;
        case StartFailure::PushMovesNothing: {
            AdbProcess::Deadlines d;
            d.transferStallMs = 1500;
            AdbProcess::setDeadlines(d);
            m_sim->setFault("sync:DONE:" + kJar, Fault::Stall);
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^adb push .* moved nothing .* was stopped$"));
            QTest::ignoreMessage(QtCriticalMsg, "adb push failed");
            break;
        }
        case StartFailure::ServerFileMissing:
            qputenv("QUIB_ANDROID_SERVER_PATH", QString(m_dir.path() + "/nowhere/../server-gone.jar").toLocal8Bit());
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^no device-side server file at "));
            break;
        case StartFailure::ReverseAndForwardFail:
            m_sim->setFault("reverse:forward:", Fault::Fail, "no");
            m_sim->setFault("host:forward:", Fault::Fail, "no forward here");
            QTest::ignoreMessage(QtCriticalMsg, "adb reverse failed");
            QTest::ignoreMessage(QtCriticalMsg, "adb forward failed");
            break;
        case StartFailure::BusyPort:
            QVERIFY(busy.listen(QHostAddress::LocalHost, 0));
            port = busy.serverPort();
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(QString("Could not listen on port %1").arg(port)));
            break;
        case StartFailure::AdbMissingAtLaunch:
            delete server;
            server = new MissingAdbAtLaunch;
            QTest::ignoreMessage(QtCriticalMsg, "adb shell start server failed");
            break;
        }
        Rig rig(server);
        QSignalSpy steps(rig.server.get(), &Server::startStep);
        // A start with nothing to push fails before it asks adb anything.
        QCOMPARE(rig.server->start(params(port)), failure != StartFailure::ServerFileMissing);
        QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kBoundMs);
        AdbProcess::setDeadlines({});
        QCOMPARE(rig.started.at(0), (QVariantList{false, errType}));
        QCOMPARE(rig.server->state(), Server::SERVER_STATE_IDLE);
        // Whatever failed, the start says why, in its own kind, with adb's words.
        QVERIFY(!rig.server->errorText().isEmpty());
        QCOMPARE(int(rig.server->failure().kind), kind);
        QVERIFY2(rig.server->failure().detail.contains(detail),
                 qPrintable(rig.server->failure().detail + " / " + rig.server->errorText()));
        QVERIFY(!steps.isEmpty());
        QCOMPARE(steps.first().first().value<Server::State>(), Server::SERVER_STATE_PUSH);
        if (failure == StartFailure::PushMovesNothing)
            QCOMPARE(rig.server->failure().seconds, 1.5);
        if (failure == StartFailure::ServerFileMissing) {
            // Where it was looked for, as paths a player can follow, and adb was
            // never asked to push what is not there.
            QCOMPARE(rig.server->failure().places.value(0), m_dir.path() + "/server-gone.jar");
            QCOMPARE(rig.server->failure().places.value(1),
                     QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../tools/android-server"));
            QVERIFY(!requested("sync:"));
        }
        QVERIFY(rig.connectCalls.isEmpty());
        // Nothing is left behind: no tunnel, no listener, no server on the phone.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->reverseTunnels().isEmpty() && m_sim->forwardTunnels().isEmpty(), kBoundMs);
        if (failure == StartFailure::BusyPort || failure == StartFailure::AdbMissingAtLaunch)
            QVERIFY(requested("reverse:killforward:localabstract:scrcpy"));
        if (failure == StartFailure::AdbMissingAtLaunch) {
            QTcpServer again;
            QVERIFY(again.listen(QHostAddress::LocalHost, port));
        }
        QCOMPARE(m_device->launches().size(), 0);
        QTest::qWait(100);
        QCOMPARE(rig.started.size(), 1);
        QCOMPARE(rig.connected.size(), 0);
    }

    // A wedged adb server (it takes requests and never answers) ends the start
    // with one failure and the reason, within 30 s: at the push, with the
    // program's own deadlines; at the reverse tunnel, without trying the
    // forward tunnel against the same wedged server.
    void wedgedAdbServerFailsSoon_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ownDeadlines");
        QTest::addColumn<QString>("reason");
        QTest::newRow("at the push, the program's deadlines")
            << "sync:DONE:" + kJar << true << "moved nothing for 20 s and was stopped";
        QTest::newRow("at the reverse tunnel") << "reverse:forward:" << false << "gave no answer within 1.5 s";
    }
    void wedgedAdbServerFailsSoon()
    {
        QFETCH(QString, key);
        QFETCH(bool, ownDeadlines);
        QFETCH(QString, reason);
        AdbProcess::Deadlines d;
        if (!ownDeadlines)
            d.quickMs = 1500;
        AdbProcess::setDeadlines(d);
        m_sim->setFault(key, Fault::Stall);
        CriticalCounter criticals;
        Rig rig(new Server);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(rig.server->start(params(freePort())));
        QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, 40000);
        const qint64 took = clock.elapsed();
        AdbProcess::setDeadlines({});
        qInfo() << "the start failed after" << took << "ms:" << rig.server->errorText();
        QCOMPARE(rig.started.at(0), (QVariantList{false, 0}));
        QVERIFY2(took < 30000, qPrintable(QString::number(took)));
        QVERIFY2(rig.server->errorText().contains(reason), qPrintable(rig.server->errorText()));
        // One failure: the stopped command is not reported twice, and nothing
        // else was tried against the wedged server.
        QTest::qWait(200);
        QCOMPARE(rig.started.size(), 1);
        QVERIFY(!requested("host:forward:"));
        QCOMPARE(criticals.s_lines.filter("failed").size(), 1);
        QVERIFY(criticals.s_lines.filter("qprocess start error").isEmpty());
    }

    // Stopped half-way through its start, as when the player cancels, the
    // server leaves no adb child and no tunnel behind: also not one that adb
    // made but had not yet said it made. What the stopped commands report
    // afterwards is no start result.
    void stopMidStartLeavesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("useReverse");
        QTest::addColumn<int>("state");
        QTest::newRow("pushing") << "sync:" << int(Fault::Trickle) << true << int(Server::SERVER_STATE_PUSH);
        QTest::newRow("reverse made, not yet answered")
            << "reverse:forward:" << int(Fault::Mute) << true << int(Server::SERVER_STATE_ENABLE_REVERSE);
        QTest::newRow("forward made, not yet answered")
            << "host:forward:" << int(Fault::Mute) << false << int(Server::SERVER_STATE_ENABLE_FORWARD);
    }
    void stopMidStartLeavesNothing()
    {
        QFETCH(QString, key);
        QFETCH(int, fault);
        QFETCH(bool, useReverse);
        QFETCH(int, state);
        Fault f;
        f.kind = Fault::Kind(fault);
        // The 3 kB file takes seconds at this pace.
        f.trickleBytes = 100;
        f.trickleIntervalMs = 100;
        m_sim->setFault(key, f);
        Server server;
        server.init();
        QSignalSpy started(&server, &Server::serverStartResult);
        QSignalSpy progress(&server, &Server::pushProgress);
        QVERIFY(server.start(params(freePort(), useReverse)));
        const bool halfWay = QTest::qWaitFor(
            [&] {
                if (server.state() != Server::State(state))
                    return false;
                if (fault == int(Fault::Trickle))
                    return progress.size() >= 2;
                return !m_sim->reverseTunnels().isEmpty() || !m_sim->forwardTunnels().isEmpty();
            },
            kBoundMs);
        QVERIFY(halfWay);
        QVERIFY(DeviceTest::childProcesses({"adb"}) >= 1);
        server.stop();
        QCOMPARE(server.state(), Server::SERVER_STATE_IDLE);
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->reverseTunnels().isEmpty() && m_sim->forwardTunnels().isEmpty(), kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::childProcesses({"adb"}), 0, kBoundMs);
        QTest::qWait(200);
        QVERIFY(started.isEmpty());
        QCOMPARE(m_device->launches().size(), 0);
    }

    void connectToBeforeRunning()
    {
        Server server;
        server.init();
        QTest::ignoreMessage(QtWarningMsg, "server not run");
        QVERIFY(!server.connectTo());
        ExtremeServer extreme;
        extreme.init();
        QTest::ignoreMessage(QtWarningMsg, "server not run");
        QVERIFY(!extreme.connectTo());
    }

    // Whatever connects first is the video socket, in a restarted run as well.
    void firstConnectionIsVideo()
    {
        m_device->setConnectDelay(-1);
        const quint16 port = freePort();
        auto *probe = new ProbeServer;
        Rig rig(probe);
        for (int run = 0; run < 2; ++run) {
            rig.started.clear();
            rig.connected.clear();
            QVERIFY(rig.server->start(params(port)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kBoundMs);
            QCOMPARE(rig.started.at(0).at(0).toBool(), true);
            QTcpSocket first;
            QTcpSocket second;
            first.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(first.waitForConnected(kBoundMs));
            first.write(PhoneSim::deviceBlock("first", 100, 200));
            QVERIFY(first.waitForBytesWritten(kBoundMs));
            QTRY_VERIFY_WITH_TIMEOUT(probe->heldVideoSocket(), kBoundMs);
            second.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(second.waitForConnected(kBoundMs));
            QVERIFY(rig.waitConnected());
            QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
            QCOMPARE(rig.connected.at(0).at(1).toString(), QString("first"));
            std::unique_ptr<VideoSocket> video(rig.server->removeVideoSocket());
            QVERIFY(video);
            QCOMPARE(video->peerPort(), first.localPort());
            QCOMPARE(rig.server->getControlSocket()->peerPort(), second.localPort());
            rig.server->stop();
            QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
            QTRY_COMPARE_WITH_TIMEOUT(rig.server->state(), Server::SERVER_STATE_IDLE, kBoundMs);
        }
    }

    // The block is read as it comes, in the event loop; one that is cut short,
    // or tells a size that cannot be shown, fails with its kind at once; one
    // that stops half-way is waited for until the bound.
    void deviceBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const int ok = int(ConnectFailure::None);
        QTest::newRow("64-byte name, 1280x720") << (QByteArray(64, 'N') + QByteArray::fromHex("050002d0")) << 0 << false
                                                << ok << QString(63, 'N') << QSize(1280, 720);
        QTest::newRow("utf-8 name") << PhoneSim::deviceBlock("Téléphone 电话", 1080, 2400) << 0 << false << ok
                                    << QString::fromUtf8("Téléphone 电话") << QSize(1080, 2400);
        // Longer than the blocking wait of 300 ms that once failed this.
        QTest::newRow("block in two writes, 1.5 s apart")
            << PhoneSim::deviceBlock("slow", 720, 1280) << 40 << false << ok << QString("slow") << QSize(720, 1280);
        QTest::newRow("zero width") << PhoneSim::deviceBlock("flat", 0, 1280) << 0 << false
                                    << int(ConnectFailure::BadDeviceInfo) << QString() << QSize();
        QTest::newRow("short block, then closed")
            << QByteArray(60, 'x') << 0 << true << int(ConnectFailure::BadDeviceInfo) << QString() << QSize();
        QTest::newRow("short block, kept open")
            << QByteArray(60, 'x') << 0 << false << int(ConnectFailure::NoDeviceInfo) << QString() << QSize();
    }
    void deviceBlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, splitAt);
        QFETCH(bool, closeAfter);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const bool ok = kind == int(ConnectFailure::None);
        m_device->setRawDeviceBlock(block);
        m_device->setBlockSplit(splitAt, 1500);
        Rig rig(new Server);
        ServerTimings t = patientTimings();
        if (kind == int(ConnectFailure::NoDeviceInfo))
            t.connectBoundMs = 1500;
        rig.server->setTimingsForTesting(t);
        if (!ok)
            QTest::ignoreMessage(QtInfoMsg, "Could not retrieve device information");
        const quint16 port = freePort();
        QTcpSocket phone;
        if (closeAfter) {
            // The test is the phone's server: it connects, writes what it has
            // and breaks off, while its process goes on running.
            m_device->setConnectDelay(-1);
            QVERIFY(rig.server->start(params(port)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kBoundMs);
            phone.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(phone.waitForConnected(kBoundMs));
            phone.write(block);
            QVERIFY(phone.waitForBytesWritten(kBoundMs));
            phone.disconnectFromHost();
        } else {
            QVERIFY(rig.server->start(params(port)));
        }
        QVERIFY(rig.waitConnected());
        QCOMPARE(rig.connected.size(), 1);
        QCOMPARE(rig.connected.at(0).at(0).toBool(), ok);
        QCOMPARE(rig.connected.at(0).at(1).toString(), name);
        QCOMPARE(rig.connected.at(0).at(2).toSize(), size);
        if (!ok) {
            const ConnectFailure failure = rig.server->failure();
            QCOMPARE(int(failure.kind), kind);
            if (closeAfter)
                QVERIFY2(failure.detail.contains("closed the connection after 60 of 68 bytes"),
                         qPrintable(failure.describe()));
            if (kind == int(ConnectFailure::NoDeviceInfo)) {
                QVERIFY2(failure.seconds >= 1.5 && failure.seconds < 10, qPrintable(failure.describe()));
                QVERIFY2(failure.detail.contains("60 of 68 bytes"), qPrintable(failure.describe()));
            }
            // The failure stopped the server it had started.
            QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
            QVERIFY(!rig.server->removeVideoSocket());
        }
        rig.server->stop();
    }

    // The bound stops what was started, says what it waited for and how long,
    // and a late phone gets nowhere.
    void boundStopsEverything_data()
    {
        QTest::addColumn<bool>("useReverse");
        QTest::addColumn<int>("connectDelay");
        QTest::addColumn<int>("blockMoment");
        QTest::addColumn<int>("kind");
        const int never = int(DeviceServerSim::BlockMoment::Never);
        const int afterConnect = int(DeviceServerSim::BlockMoment::AfterConnect);
        QTest::newRow("reverse, phone never connects")
            << true << -1 << afterConnect << int(ConnectFailure::NeverConnected);
        // Well after the bound, so a busy event loop still sees the bound first.
        QTest::newRow("reverse, phone connects late")
            << true << 2500 << afterConnect << int(ConnectFailure::NeverConnected);
        QTest::newRow("reverse, block never sent") << true << 0 << never << int(ConnectFailure::NoDeviceInfo);
        QTest::newRow("forward, phone never listens")
            << false << -1 << afterConnect << int(ConnectFailure::NeverConnected);
        QTest::newRow("forward, block never sent") << false << 0 << never << int(ConnectFailure::NoDeviceInfo);
    }
    void boundStopsEverything()
    {
        QFETCH(bool, useReverse);
        QFETCH(int, connectDelay);
        QFETCH(int, blockMoment);
        QFETCH(int, kind);
        m_device->setConnectDelay(connectDelay);
        m_device->setBlockMoment(DeviceServerSim::BlockMoment(blockMoment));
        // adb's forward tunnel closes a connection at once when nothing listens.
        m_sim->setForwardProviderWait(0);
        Rig rig(new Server);
        ServerTimings t = patientTimings();
        t.connectBoundMs = 1000;
        rig.server->setTimingsForTesting(t);
        QElapsedTimer clock;
        QObject::connect(rig.server.get(), &Server::serverStartResult, this, [&clock] { clock.start(); });
        QVERIFY(rig.server->start(params(freePort(), useReverse)));
        QVERIFY(rig.waitConnected());
        const qint64 waited = clock.elapsed();
        QCOMPARE(rig.connected.at(0).at(0).toBool(), false);
        const ConnectFailure failure = rig.server->failure();
        QCOMPARE(int(failure.kind), kind);
        // The time it says is the time waited: the bound, not a fixed figure.
        QVERIFY2(failure.seconds >= 1.0 && failure.seconds <= waited / 1000.0 + 0.01, qPrintable(failure.describe()));
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->reverseTunnels().isEmpty() && m_sim->forwardTunnels().isEmpty(), kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.stopped.size(), 1, kBoundMs);
        QTest::qWait(qMax(0, connectDelay) + 200);
        QCOMPARE(rig.connected.size(), 1);
        QCOMPARE(rig.started.size(), 1);
        QVERIFY(!rig.server->removeVideoSocket());
        QVERIFY(!rig.server->getControlSocket());
    }

    // The phone's server ending while it is waited for fails at once, with its
    // last words, whatever the bound.
    void serverEndingEndsTheWait_data()
    {
        QTest::addColumn<bool>("useReverse");
        QTest::newRow("reverse") << true;
        QTest::newRow("forward") << false;
    }
    void serverEndingEndsTheWait()
    {
        QFETCH(bool, useReverse);
        m_device->setConnectDelay(-1);
        Rig rig(new Server);
        QVERIFY(rig.server->start(params(freePort(), useReverse)));
        QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 1, kBoundMs);
        QTest::qWait(300);
        m_device->crash(3);
        QTRY_COMPARE_WITH_TIMEOUT(rig.stopped.size(), 1, kBoundMs);
        QCOMPARE(rig.connected.size(), 1);
        QCOMPARE(rig.connected.at(0).at(0).toBool(), false);
        const ConnectFailure failure = rig.server->failure();
        QCOMPARE(failure.kind, ConnectFailure::ServerEnded);
        QVERIFY2(failure.seconds >= 0.3 && failure.seconds < kBoundMs / 1000.0, qPrintable(failure.describe()));
        // Nothing is waited for after it: no late result.
        QTest::qWait(300);
        QCOMPARE(rig.connected.size(), 1);
        rig.server->stop();
    }

    // A video socket that is never handed out is freed by stop and by the destructor.
    void unclaimedVideoSocketFreed()
    {
        for (bool viaStop : {true, false}) {
            auto *probe = new ProbeServer;
            Rig rig(probe);
            QVERIFY(rig.server->start(params(freePort())));
            QVERIFY(rig.waitConnected());
            QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
            QPointer<VideoSocket> video(probe->heldVideoSocket());
            QVERIFY(video);
            if (viaStop) {
                rig.server->stop();
                QTRY_VERIFY_WITH_TIMEOUT(video.isNull(), kBoundMs);
            } else {
                rig.server.reset();
                QVERIFY(video.isNull());
            }
            QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
        }
    }

    // A forward server that breaks off after its first byte: one restart of
    // the whole sequence, then the failure, with the kind it broke with.
    void brokenForwardRestartsOnce_data()
    {
        QTest::addColumn<int>("brokenRuns");
        QTest::addColumn<bool>("ok");
        QTest::newRow("both runs broken") << -1 << false;
        QTest::newRow("restart answers") << 1 << true;
    }
    void brokenForwardRestartsOnce()
    {
        QFETCH(int, brokenRuns);
        QFETCH(bool, ok);
        m_device->setForwardBrokenRuns(brokenRuns);
        Rig rig(new Server);
        QTest::ignoreMessage(QtWarningMsg, "restart server auto");
        QVERIFY(rig.server->start(params(freePort(), false)));
        QVERIFY(rig.waitConnected());
        QTest::qWait(100);
        QCOMPARE(rig.connected.size(), 1);
        QCOMPARE(rig.connected.at(0).at(0).toBool(), ok);
        QCOMPARE(rig.started.size(), 2);
        QCOMPARE(m_device->launches().size(), 2);
        if (ok) {
            QCOMPARE(rig.connected.at(0).at(2).toSize(), QSize(720, 1280));
            rig.server->stop();
        } else {
            QCOMPARE(rig.server->failure().kind, ConnectFailure::BadDeviceInfo);
            QVERIFY2(rig.server->failure().detail.contains("closed the connection after"),
                     qPrintable(rig.server->failure().describe()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->forwardTunnels().isEmpty(), kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
    }

    // The device block is waited for in the event loop, through either tunnel:
    // it is sent from a GUI-thread timer only once the phone holds both
    // connections, which a blocking wait would never let run. Stopping while
    // it is waited for leaves no result and no connection behind.
    void blockWaitedForInEventLoop_data()
    {
        QTest::addColumn<bool>("useReverse");
        QTest::addColumn<bool>("stopWhileWaiting");
        for (const bool reverse : {true, false}) {
            const char *mode = reverse ? "reverse" : "forward";
            QTest::addRow("%s, block sent from the loop", mode) << reverse << false;
            QTest::addRow("%s, stopped while waiting", mode) << reverse << true;
        }
    }
    void blockWaitedForInEventLoop()
    {
        QFETCH(bool, useReverse);
        QFETCH(bool, stopWhileWaiting);
        m_device->setBlockMoment(DeviceServerSim::BlockMoment::OnRequest);
        Rig rig(new Server);
        bool answered = false;
        QTimer phoneAnswer;
        phoneAnswer.setInterval(0);
        connect(&phoneAnswer, &QTimer::timeout, this, [&] {
            if (m_device->connections() < 2)
                return;
            phoneAnswer.stop();
            answered = true;
            if (stopWhileWaiting)
                rig.server->stop();
            m_device->sendDeviceBlock();
        });
        phoneAnswer.start();
        QVERIFY(rig.server->start(params(freePort(), useReverse)));
        QTRY_VERIFY_WITH_TIMEOUT(answered, kBoundMs);
        if (stopWhileWaiting) {
            QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
            QTest::qWait(100);
            QCOMPARE(rig.connected.size(), 0);
            QVERIFY(!rig.server->removeVideoSocket());
            QVERIFY(!rig.server->getControlSocket());
            QTRY_VERIFY_WITH_TIMEOUT(m_sim->reverseTunnels().isEmpty() && m_sim->forwardTunnels().isEmpty(), kBoundMs);
            return;
        }
        QVERIFY(rig.waitConnected());
        QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
        QCOMPARE(rig.connected.at(0).at(2).toSize(), QSize(720, 1280));
        // One attempt, one launch: nothing failed and nothing restarted.
        QCOMPARE(m_device->connections(), 2);
        QCOMPARE(m_device->launches().size(), 1);
        std::unique_ptr<VideoSocket> video(rig.server->removeVideoSocket());
        QVERIFY(video);
        QCOMPARE(video->state(), QAbstractSocket::ConnectedState);
        rig.server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
    }

    // The first forward attempt goes when the session asks, not at the first tick.
    void forwardFirstAttemptAtOnce()
    {
        Rig rig(new Server);
        ServerTimings t = patientTimings();
        t.connectIntervalMs = 10 * kBoundMs;
        rig.server->setTimingsForTesting(t);
        QVERIFY(rig.server->start(params(freePort(), false)));
        QVERIFY(rig.waitConnected());
        QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
        QCOMPARE(m_device->connections(), 2);
        rig.server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
    }

    void extremeMode_data()
    {
        QTest::addColumn<bool>("useReverse");
        QTest::newRow("reverse") << true;
        QTest::newRow("forward") << false;
    }
    void extremeMode()
    {
        QFETCH(bool, useReverse);
        Config::instance()->setExtremeMode(true);
        m_device->setExtreme(true);
        m_device->setDeviceInfo("Extreme", 1080, 2400);
        const quint16 port = freePort();
        // Through a forward tunnel nothing tells a connection that adb closes because
        // the phone's server does not listen yet from one that reached it, so this
        // connects only once the server runs.
        Rig rig(new ExtremeServer, useReverse);
        QVERIFY(rig.server->start(params(port, useReverse)));
        if (!useReverse) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kBoundMs);
            QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 1, kBoundMs);
            QVERIFY(rig.server->connectTo());
        }
        QVERIFY(rig.waitConnected());
        QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
        QCOMPARE(m_sim->fileData(kSerial, kJarEx), m_jar);
        QCOMPARE(m_device->launches().value(0).classPath, kJarEx);
        if (useReverse) {
            QVERIFY(requested(QString("reverse:forward:localabstract:scrcpyEx;tcp:%1").arg(port)));
            QCOMPARE(rig.connected.at(0).at(1).toString(), QString("Extreme"));
            QCOMPARE(rig.connected.at(0).at(2).toSize(), QSize(1080, 2400));
        } else {
            QVERIFY(requested(QString("host:forward:tcp:%1;localabstract:scrcpyEx").arg(port)));
            QCOMPARE(rig.connected.at(0).at(1).toString(), QString());
            QCOMPARE(rig.connected.at(0).at(2).toSize(), QSize());
        }
        QVERIFY(!rig.server->removeVideoSocket());
        QTcpSocket *control = rig.server->getControlSocket();
        QVERIFY(control);
        control->write("\x05", 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_device->controlBytes(), QByteArray("\x05", 1), kBoundMs);
        // And the phone's own messages come back on it.
        m_device->sendScreen(1080, 2400, 0);
        const QByteArray screen = QByteArray("\x5a\x00\x00\x00\x0b", 5) + "1080:2400:0";
        QTRY_VERIFY_WITH_TIMEOUT(control->bytesAvailable() >= screen.size(), kBoundMs);
        QCOMPARE(control->readAll(), screen);
        QCOMPARE(m_device->connections(), 1);
        rig.server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
    }

    // The phone's server dying ends the session with one onServerStop.
    void crashStopsServer()
    {
        Rig rig(new Server);
        QVERIFY(rig.server->start(params(freePort())));
        QVERIFY(rig.waitConnected());
        QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
        m_device->crash(1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.stopped.size(), 1, kBoundMs);
        QCOMPARE(rig.server->state(), Server::SERVER_STATE_IDLE);
        QTest::qWait(100);
        QCOMPARE(rig.stopped.size(), 1);
        rig.server->stop();
    }

    // Disconnecting kills the shell that runs the phone's server: that is the
    // end of the session, not an error to log.
    void stopLogsNoStartError()
    {
        Rig rig(new Server);
        QVERIFY(rig.server->start(params(freePort())));
        QVERIFY(rig.waitConnected());
        CriticalCounter criticals;
        rig.server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_device->running(), 0, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.server->state(), Server::SERVER_STATE_IDLE, kBoundMs);
        QTest::qWait(100);
        QCOMPARE(CriticalCounter::s_lines, QStringList());
    }

    // The server file must be a plain file: a folder of that name is not taken.
    void serverPathMustBeAFile()
    {
        const QByteArray saved = qgetenv("QUIB_ANDROID_SERVER_PATH");
        qputenv("QUIB_ANDROID_SERVER_PATH", m_dir.path().toLocal8Bit());
        struct PathServer : Server
        {
            using Server::getServerPath;
        };
        PathServer folder;
        const QString path = folder.getServerPath();
        qputenv("QUIB_ANDROID_SERVER_PATH", saved);
        // The file beside the program, named as a message shows it: no "bin/..".
        QCOMPARE(path, QFileInfo(QCoreApplication::applicationDirPath()).absolutePath() + "/tools/android-server");
        PathServer file;
        QCOMPARE(file.getServerPath(), QString::fromLocal8Bit(saved));
    }

    // The simulator refuses a launch whose class path was never pushed.
    void simulatorRefusesUnpushedServer()
    {
        AdbProcess p;
        QList<int> results;
        connect(&p, &AdbProcess::adbProcessResult, this, [&results](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        p.execute(kSerial, {"shell", "CLASSPATH=" + kJar, "app_process", "/", "com.genymobile.scrcpy.Server", "1.24"});
        QTRY_COMPARE_WITH_TIMEOUT(results, (QList<int>{AdbProcess::ADB_SUCCESS_START, AdbProcess::ADB_ERROR_EXEC}),
                                  kBoundMs);
        QCOMPARE(m_device->launches().size(), 1);
        QCOMPARE(m_device->launches()[0].started, false);
        QCOMPARE(m_device->running(), 0);
    }

    // Server, demuxer and decoder turn the phone's stream into frames that are
    // bit-exact with ffmpeg's own decode of the same file.
    void streamThroughDemuxerAndDecoder()
    {
        QTemporaryDir dir;
        H264Clip clip;
        QString error;
        H264EncodeOptions options;
        options.frames = 20;
        QVERIFY2(PhoneSim::encodeH264(options, dir.path(), "chain", &clip, &error), qPrintable(error));
        const QStringList reference = PhoneSim::referenceFrameMd5(clip.path, &error);
        QVERIFY2(!reference.isEmpty(), qPrintable(error));
        m_device->setVideo(clip);
        m_device->setDeviceInfo("Streamer", quint16(clip.width), quint16(clip.height));

        QStringList md5s;
        QList<int> indexes;
        QSemaphore drawn;
        std::atomic<bool> announced{false};
        std::atomic<bool> lockStepTimedOut{false};
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            md5s << PhoneSim::yuv420Md5(w, h, y, u, v, ly, lu, lv);
            indexes << PhoneSim::readFrameIndex(y, ly, w);
            drawn.release();
        });
        Demuxer demuxer;
        Rig rig(new Server);
        QVERIFY(rig.server->start(params(freePort())));
        QVERIFY(rig.waitConnected());
        QCOMPARE(rig.connected.at(0).at(0).toBool(), true);
        QCOMPARE(rig.connected.at(0).at(2).toSize(), QSize(clip.width, clip.height));

        // Every frame is compared: in lock step on a busy machine the frames may
        // fall behind the phone's times, which must not hide any of them here.
        decoder.setBacklogRuleEnabled(false);
        // One decoding thread hands on one frame per packet, which lock step needs.
        decoder.setThreadCount(1);
        QVERIFY(decoder.open());
        demuxer.setFpsCounter(decoder.getFpsCounter());
        connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
        connect(
            &decoder, &Decoder::newFrame, &decoder, [&announced] { announced = true; }, Qt::DirectConnection);
        // Lock step: the demuxer waits until the GUI has drawn the frame announced
        // before, so every frame can be compared.
        connect(
            &demuxer, &Demuxer::getFrame, &demuxer,
            [&](AVPacket *) {
                if (announced.exchange(false) && !drawn.tryAcquire(1, kBoundMs))
                    lockStepTimedOut = true;
            },
            Qt::DirectConnection);
        QSignalSpy streamStop(&demuxer, &Demuxer::onStreamStop);
        demuxer.installVideoSocket(rig.server->removeVideoSocket());
        QVERIFY(demuxer.startDecode());
        QTRY_COMPARE_WITH_TIMEOUT(streamStop.size(), 1, kBoundMs); // emitted on the demuxer thread
        demuxer.waitDecode();
        QTRY_COMPARE_WITH_TIMEOUT(md5s.size(), reference.size(), kBoundMs);
        QVERIFY(!lockStepTimedOut);
        QCOMPARE(md5s, reference);
        for (int i = 0; i < indexes.size(); ++i)
            QCOMPARE(indexes[i], i);
        QCOMPARE(streamStop.size(), 1);
        rig.server->stop();
        decoder.close();
    }
};

QUIB_TEST_MAIN(TestServer)
#include "tst_server.moc"
