// The launcher from a connect to the phone's picture, against the phone
// simulator through Debian's adb: the connecting page with its steps and the
// push's progress, Cancel, the launcher going once the picture is up, and one
// message in the player's words for each way the start fails.

#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/widgets/toast.h"
#include "phonelink/adb/adbprocess.h"
#include "shell/connectingpage.h"
#include "shell/connectionmanagerwidget.h"
#include "shell/launchwidget.h"

#include "../device/devicerig.h"
#include "shelltest.h"
#include "support/guiloopwatch.h"
#include "support/privatexmain.h"
#include "support/testfiles.h"
#include "support/testpaths.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>

#include <atomic>

#include <unistd.h>

using namespace DeviceTest;

namespace {

const QString kJar = QStringLiteral("/data/local/tmp/scrcpy-server.jar");

// A picture of a window as it is now, below build/screenshots, for a look.
void saveShot(QWidget *window, const QString &name)
{
    const QString folder = QuibTest::buildDir() + "/screenshots";
    QDir().mkpath(folder);
    window->grab().save(folder + "/" + name);
}

// The toasts shown while it lives.
class ToastWatch
{
public:
    ToastWatch()
    {
        m_connection =
            QObject::connect(Toast::instance(), &Toast::shown, [this](const QString &text) { m_texts << text; });
    }
    ~ToastWatch() { QObject::disconnect(m_connection); }
    QStringList texts() const { return m_texts; }

private:
    QMetaObject::Connection m_connection;
    QStringList m_texts;
};

// When a widget of the name was first painted after start().
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QString &name)
        : m_name(name)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void start() { m_clock.start(); }
    qint64 firstPaintMs() const { return m_firstPaint; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_firstPaint < 0 && m_clock.isValid() && event->type() == QEvent::Paint && watched->objectName() == m_name)
            m_firstPaint = m_clock.elapsed();
        return false;
    }

private:
    QString m_name;
    QElapsedTimer m_clock;
    qint64 m_firstPaint = -1;
};

// The session's account of a failure in the log, while it lives.
class FailureLog
{
public:
    FailureLog()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&handle);
    }
    ~FailureLog() { qInstallMessageHandler(s_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (msg.contains(QLatin1String("did not come up:")))
            s_lines << msg;
        if (s_previous)
            s_previous(type, context, msg);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Calls back when an object gets an event of the type: the first thing that
// happens when a wait ends.
class EventMoment : public QObject
{
public:
    EventMoment(QObject *watched, QEvent::Type type, std::function<void()> callback)
        : m_type(type)
        , m_callback(std::move(callback))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_callback();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_callback;
};

// The number of seconds a text names after `before`, as the locale writes it.
double secondsAfter(const QString &text, const QString &before)
{
    const QRegularExpression number(QRegularExpression::escape(before) + QStringLiteral("([0-9.,]+) seconds"));
    bool ok = false;
    const double value = QLocale().toDouble(number.match(text).captured(1), &ok);
    return ok ? value : -1;
}

enum class Failure { ServerFileMissing, PushMovesNothing, TunnelRefused, ServerEndsAtOnce, StreamEnds, NoPicture };

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestConnecting : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QByteArray m_serverPath;
    PhoneSim::H264Clip m_clip;
    std::unique_ptr<LaunchWidget> m_launcher;

    // A launcher that does not poll: the test says which phone it connects.
    LaunchWidget *makeLauncher()
    {
        m_launcher = std::make_unique<LaunchWidget>();
        m_launcher->devicesButton()->click();
        if (!QTest::qWaitForWindowExposed(m_launcher.get()))
            qWarning("the launcher is not on the screen");
        return m_launcher.get();
    }

    static int currentPageOf(LaunchWidget *launcher)
    {
        return launcher->findChild<QStackedWidget *>("stackedWidget")->currentIndex();
    }

    static bool onConnectingPage(LaunchWidget *launcher)
    {
        return launcher->connectingPage() &&
               launcher->findChild<QStackedWidget *>("stackedWidget")->currentWidget() == launcher->connectingPage();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        m_serverPath = qgetenv("QUIB_ANDROID_SERVER_PATH");
        // The update check fails at once: nothing answers there.
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        Config::instance()->setBossKey("none");
        Config::instance()->setWifiEnable(false);
        LaunchWidget::setTimingsForTesting(40, 1500);
        ConnectionManagerWidget::setTimingsForTesting(50, 1500, 2000);
        SystemInfo::instance()->collect();
        QVERIFY(QTest::qWaitFor([] { return SystemInfo::instance()->isReady(); }, kBoundMs));
        QString error;
        QVERIFY2(ShellTest::encodeFlatClip(m_dir.path(), QColor(0x30, 0x60, 0xa0), 320, 240, &m_clip, &error),
                 qPrintable(error));
    }

    void cleanup()
    {
        m_launcher.reset();
        delete DeviceManager::instance()->getDevice(kSerial);
        qputenv("QUIB_ANDROID_SERVER_PATH", m_serverPath);
        AdbProcess::setDeadlines({});
        Device::setTimingsForTesting({});
        QTest::qWait(20);
    }

    // A push at 100 kB/s: the connecting page is up at once with the phone's
    // name, the push's progress moves, and Cancel ends the attempt: no session,
    // no adb child, no tunnel, the launcher on its device page, and nothing
    // connects again until the player asks.
    void slowPushShowsProgressThenCancels()
    {
        const QString big = m_dir.path() + "/big-server.jar";
        QVERIFY(QuibTest::writeFile(big, QByteArray(1000 * 1000, 'j')));
        qputenv("QUIB_ANDROID_SERVER_PATH", big.toLocal8Bit());
        Rig rig;
        QVERIFY(rig.started);
        PhoneSim::Fault slow;
        slow.kind = PhoneSim::Fault::Trickle;
        slow.trickleBytes = 1000;
        slow.trickleIntervalMs = 10;
        rig.sim->setFault("sync:", slow);

        LaunchWidget *launcher = makeLauncher();
        ConnectionManagerWidget *devices = launcher->connectionManager();
        QVERIFY(QTest::qWaitFor([&] { return devices->devicesList()->count() == 1; }, kBoundMs));
        PaintWatch paint("connectingPage");
        paint.start();
        devices->connectButton()->click();
        // The page is on the screen before the session asks the phone anything.
        QVERIFY(onConnectingPage(launcher));
        QVERIFY(launcher->isVisible());
        QVERIFY(DeviceManager::instance()->isConnected(kSerial));
        QVERIFY2(paint.firstPaintMs() >= 0 && paint.firstPaintMs() <= 500,
                 qPrintable(QString::number(paint.firstPaintMs())));
        ConnectingPage *page = launcher->connectingPage();
        QCOMPARE(page->titleShown(), QStringLiteral("Connecting to Sim_Phone"));

        // Two readings of the bar, the second further on, both short of the end.
        QList<int> seen;
        const bool moves = QTest::qWaitFor(
            [&] {
                const int value = page->progressBar()->isVisible() ? page->progressBar()->value() : 0;
                if (value > 0 && (seen.isEmpty() || value > seen.last()))
                    seen << value;
                return seen.size() >= 2;
            },
            kBoundMs);
        QVERIFY2(moves, qPrintable(page->textShown()));
        QCOMPARE(page->progressBar()->maximum(), 1000);
        QVERIFY(seen.last() < 1000);
        QVERIFY2(page->textShown().startsWith("Sending the phone server: ") &&
                     page->textShown().endsWith(QStringLiteral(" of %1 kB").arg(QLocale().toString(1000))),
                 qPrintable(page->textShown()));
        saveShot(launcher, "connecting-push.png");

        ToastWatch toasts;
        page->cancelButton()->click();
        QVERIFY(!DeviceManager::instance()->isConnected(kSerial));
        QVERIFY(launcher->isVisible());
        QCOMPARE(currentPageOf(launcher), int(LaunchWidget::DevicePage));
        QTRY_COMPARE_WITH_TIMEOUT(childProcesses({"adb"}), 0, kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.sim->reverseTunnels().isEmpty() && rig.sim->forwardTunnels().isEmpty(), kBoundMs);
        QCOMPARE(rig.device->launches().size(), 0);
        // The device page keeps listing the phone and asks for nothing by itself.
        const int requests = rig.sim->requestTexts().filter("sync:").size();
        QTest::qWait(1000);
        QVERIFY(!DeviceManager::instance()->isConnected(kSerial));
        QCOMPARE(rig.sim->requestTexts().filter("sync:").size(), requests);
        QCOMPARE(devices->devicesList()->count(), 1);
        QVERIFY(toasts.texts().isEmpty());

        // Until the player connects it again.
        rig.sim->clearFaults();
        devices->connectButton()->click();
        QVERIFY(onConnectingPage(launcher));
        QVERIFY(launcher->isConnecting());
        QVERIFY(DeviceManager::instance()->isConnected(kSerial));
    }

    // The launcher stays with the connecting page until the phone's picture is
    // up, then goes; the steps come in order.
    void launcherGoesWithThePicture()
    {
        PhoneSim::H264Clip clip;
        QString error;
        QVERIFY2(ShellTest::encodeFlatClip(m_dir.path(), QColor(0x30, 0xa0, 0x40), 320, 240, &clip, &error),
                 qPrintable(error));
        // The phone's end of the video socket, for the test to write the picture when it likes.
        std::atomic<int> videoFd{-1};
        const auto closeVideo = qScopeGuard([&] {
            if (videoFd >= 0)
                ::close(videoFd);
        });
        Rig rig;
        QVERIFY(rig.started);
        rig.device->setVideoWriter([&videoFd](int fd) { videoFd = fd; });
        LaunchWidget *launcher = makeLauncher();
        launcher->connectDevice(kSerial, freePort(), false);
        QPointer<Device> device = DeviceManager::instance()->getDevice(kSerial);
        QVERIFY(device);
        QSignalSpy steps(device.data(), &Device::connectStep);
        QVERIFY(onConnectingPage(launcher));
        QVERIFY(
            QTest::qWaitFor([&] { return videoFd >= 0 && device && device->videoScreen()->isVisible(); }, kBoundMs));
        QCOMPARE(launcher->connectingPage()->textShown(), QStringLiteral("Waiting for the picture..."));
        QVERIFY(launcher->isVisible());
        QVERIFY(launcher->isConnecting());
        saveShot(launcher, "connecting-waiting.png");
        QList<Device::ConnectStep> order;
        for (const QList<QVariant> &step : qAsConst(steps))
            if (order.isEmpty() || order.last() != step.at(0).value<Device::ConnectStep>())
                order << step.at(0).value<Device::ConnectStep>();
        QCOMPARE(order,
                 (QList<Device::ConnectStep>{Device::ConnectStep::SendingServer, Device::ConnectStep::StartingServer,
                                             Device::ConnectStep::WaitingForPicture}));

        PhoneSim::VideoStreamFixture stream;
        stream.setClip(clip);
        QByteArray bytes;
        for (const PhoneSim::VideoChunk &chunk : stream.chunks())
            bytes += chunk.bytes;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const ssize_t n = ::write(videoFd, bytes.constData(), size_t(bytes.size()));
                if (n > 0)
                    bytes.remove(0, int(n));
                return bytes.isEmpty();
            },
            kBoundMs));
        QVERIFY(QTest::qWaitFor([&] { return !launcher->isVisible(); }, kBoundMs));
        QVERIFY(device && device->isPictureShown());
        QVERIFY(device->videoScreen()->isVisible());
        // Brought back later (tray, boss key), the launcher shows no stale attempt.
        QVERIFY(!onConnectingPage(launcher));
    }

    // The device window closed while the picture is awaited ends the attempt
    // as Cancel does.
    void closedWindowEndsTheAttempt()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.device->setBlockMoment(PhoneSim::DeviceServerSim::BlockMoment::AfterConnect);
        LaunchWidget *launcher = makeLauncher();
        launcher->connectDevice(kSerial, freePort(), false);
        QPointer<Device> device = DeviceManager::instance()->getDevice(kSerial);
        QVERIFY(device);
        QVERIFY(QTest::qWaitFor([&] { return device && device->videoScreen()->isVisible(); }, kBoundMs));
        QVERIFY(launcher->isConnecting());
        device->videoScreen()->close();
        QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
        QCOMPARE(currentPageOf(launcher), int(LaunchWidget::DevicePage));
        QVERIFY(launcher->isVisible());
    }

    // Each way the start fails says why and what to do, once, on the launcher;
    // the log has its kind and what it knows.
    void failuresSayWhy_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QStringList>("logged");
        // Where this test's copy of the program keeps the file that tells about the server.
        const QString readme = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../tools/README.txt");
        QTest::newRow("server file missing")
            << Failure::ServerFileMissing << "The phone server file is missing"
            << QStringList{m_dir.path() + "/absent/server.jar",
                           "What the file is, where to get it and how to check it: " + readme}
            << QStringList{"ServerFileMissing: (nothing said); looked for at " + m_dir.path() + "/absent/server.jar"};
        QTest::newRow("push moves nothing")
            << Failure::PushMovesNothing << "Sending to the phone stalled"
            << QStringList{"adb moved nothing to Sim_Phone for 1.5 seconds.", "adb kill-server"}
            << QStringList{"PushStalled after 1.50 s: "};
        QTest::newRow("tunnel refused") << Failure::TunnelRefused << "The phone refused the connection"
                                        << QStringList{"Sim_Phone refused both kinds of tunnel",
                                                       "listener refused by the phone", "USB debugging off and on"}
                                        << QStringList{"TunnelRefused", "listener refused by the phone"};
        QTest::newRow("server ends at once")
            << Failure::ServerEndsAtOnce << "The phone server stopped"
            << QStringList{"It ended on Sim_Phone ",
                           " seconds after it started. Its last words: [server] ERROR: The server version (2.0) does "
                           "not match the client (1.24)",
                           "version 1.24, the one QUIB+ expects: " + readme + " says how."}
            << QStringList{"ServerEnded after ", "[server] ERROR: The server version (2.0)"};
        QTest::newRow("stream ends before a picture")
            << Failure::StreamEnds << "No picture came from the phone"
            << QStringList{"Sim_Phone ended the picture's stream before its first picture.", "Unlock the phone"}
            << QStringList{"StreamEnded after ", "the video socket closed before a frame was decoded"};
        QTest::newRow("no picture") << Failure::NoPicture << "No picture came from the phone"
                                    << QStringList{"no picture came within ", "Unlock the phone"}
                                    << QStringList{"NoPicture after 1.", "its server connected after ",
                                                   "no frame was drawn"};
    }

    void failuresSayWhy()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, title);
        QFETCH(QStringList, says);
        QFETCH(QStringList, logged);
        Rig rig;
        QVERIFY(rig.started);
        switch (failure) {
        case Failure::ServerFileMissing:
            qputenv("QUIB_ANDROID_SERVER_PATH", QString(m_dir.path() + "/absent/server.jar").toLocal8Bit());
            break;
        case Failure::PushMovesNothing: {
            AdbProcess::Deadlines d;
            d.transferStallMs = 1500;
            AdbProcess::setDeadlines(d);
            rig.sim->setFault("sync:DONE:" + kJar, PhoneSim::Fault::Stall);
            break;
        }
        case Failure::TunnelRefused:
            rig.sim->setFault("reverse:forward:", PhoneSim::Fault::Fail, "reverse refused by the phone");
            rig.sim->setFault("host:forward:", PhoneSim::Fault::Fail, "listener refused by the phone");
            break;
        case Failure::ServerEndsAtOnce:
            rig.device->setExitAtLaunch("[server] INFO: Device: SimBrand Sim_Phone (Android 10)\n",
                                        "[server] ERROR: The server version (2.0) does not match the client (1.24)\n\n",
                                        1);
            break;
        case Failure::StreamEnds:
            // The stream ends before its first frame; the phone's server runs on.
            rig.device->setVideo(m_clip, PhoneSim::VideoFault::CloseAtBoundary, 0);
            break;
        case Failure::NoPicture: {
            DeviceTimings t;
            t.pictureWaitMs = 1500;
            Device::setTimingsForTesting(t);
            break;
        }
        }
        ToastWatch toasts;
        FailureLog log;
        LaunchWidget *launcher = makeLauncher();
        launcher->connectDevice(kSerial, freePort(), false);
        QPointer<Device> device = DeviceManager::instance()->getDevice(kSerial);
        QVERIFY(device);
        QElapsedTimer sinceRunning;
        connect(device, &Device::connectStep, this, [&](Device::ConnectStep step) {
            if (step == Device::ConnectStep::WaitingForPicture && !sinceRunning.isValid())
                sinceRunning.start();
        });
        ConnectingPage *page = launcher->connectingPage();
        QVERIFY(QTest::qWaitFor([&] { return page->hasFailed(); }, 40000));
        const qint64 waited = sinceRunning.isValid() ? sinceRunning.elapsed() : 0;
        QCOMPARE(page->titleShown(), title);
        for (const QString &words : says)
            QVERIFY2(page->textShown().contains(words), qPrintable(page->textShown()));
        if (failure == Failure::ServerEndsAtOnce) {
            // At once: the phone server's end is not waited out to the bound.
            QVERIFY2(waited < DeviceTimings().pictureWaitMs / 2, qPrintable(QString::number(waited)));
        }
        if (failure == Failure::NoPicture) {
            // The time it names is the time waited.
            const double named = secondsAfter(page->textShown(), "no picture came within ");
            QVERIFY2(named >= 1.5 && named <= waited / 1000.0 + 0.01, qPrintable(page->textShown()));
        }
        QCOMPARE(log.lines().size(), 1);
        for (const QString &words : logged)
            QVERIFY2(log.lines().first().contains(words), qPrintable(log.lines().first()));
        // The session ends; the message stays, and it is the only one.
        QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
        QTest::qWait(300);
        QVERIFY(onConnectingPage(launcher));
        QVERIFY(launcher->isVisible());
        QVERIFY2(toasts.texts().isEmpty(), qPrintable(toasts.texts().join('\n')));
        QVERIFY(page->devicesButton()->isVisible());
        QVERIFY(!page->cancelButton()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(rig.sim->reverseTunnels().isEmpty() && rig.sim->forwardTunnels().isEmpty(), kBoundMs);
        saveShot(launcher, QStringLiteral("connect-failed-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        // The way on is the device page.
        page->devicesButton()->click();
        QCOMPARE(currentPageOf(launcher), int(LaunchWidget::DevicePage));
    }

    // A phone whose server takes its time to start (app_process on an older or
    // busy phone) connects, through either tunnel, while the launcher goes on
    // answering: the GUI loop never stands. One that does not come within the
    // bound fails at the bound, before it would have come, naming the time
    // really waited.
    void slowPhoneServer_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("delayMs");
        for (const bool forward : {false, true}) {
            for (const int delay : {0, 1500, 3000, 12000})
                QTest::addRow("%s, %g s", forward ? "forward" : "reverse", delay / 1000.0) << forward << delay;
        }
    }
    void slowPhoneServer()
    {
        QFETCH(bool, forward);
        QFETCH(int, delayMs);
        const int boundMs = DeviceTimings().pictureWaitMs;
        const bool comes = delayMs < boundMs;
        Rig rig;
        QVERIFY(rig.started);
        // Paced, so that it goes on until the test ends.
        rig.device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        rig.device->setConnectDelay(delayMs);
        if (forward) {
            rig.sim->setFault("reverse:forward:", PhoneSim::Fault::Fail, "cannot bind listener");
            // As adb does: a connection that nothing on the phone listens for yet is closed at once.
            rig.sim->setForwardProviderWait(0);
        }
        // The launcher polls as a player's does.
        LaunchWidget::setTimingsForTesting(0, 0);
        ConnectionManagerWidget::setTimingsForTesting(0, 0, 0);
        const auto testTimings = qScopeGuard([] {
            LaunchWidget::setTimingsForTesting(40, 1500);
            ConnectionManagerWidget::setTimingsForTesting(50, 1500, 2000);
        });
        LaunchWidget *launcher = makeLauncher();
        // The device page has listed the phone (and asked it for its Wi-Fi address).
        QVERIFY(QTest::qWaitFor([&] { return launcher->connectionManager()->devicesList()->count() == 1; }, kBoundMs));
        QuibTest::GuiLoopWatch watch;
        launcher->connectDevice(kSerial, freePort(), false);
        QPointer<Device> device = DeviceManager::instance()->getDevice(kSerial);
        QVERIFY(device);
        // How the loop fared while the phone's server was waited for: from its
        // start until the session has its connection (the device window gets
        // its title first), or the failure (the page's title turns first).
        double stand = -1;
        double work = -1;
        const auto measure = [&] {
            if (stand < 0) {
                stand = watch.longestStandMs();
                work = watch.longestWorkGapMs();
            }
        };
        ConnectingPage *page = launcher->connectingPage();
        EventMoment connected(device->videoScreen(), QEvent::WindowTitleChange, measure);
        EventMoment failed(page->findChild<QLabel *>("connectingTitle"), QEvent::DynamicPropertyChange, measure);
        bool pictureShown = false;
        qint64 pictureAtMs = 0;
        connect(device, &Device::pictureShown, this, [&] {
            pictureShown = true;
            pictureAtMs = PhoneSim::DeviceServerSim::clockMs();
        });
        QElapsedTimer sinceRunning;
        connect(device, &Device::connectStep, this, [&](Device::ConnectStep step) {
            if (step == Device::ConnectStep::WaitingForPicture && !sinceRunning.isValid()) {
                sinceRunning.start();
                watch.restart();
            }
        });
        QVERIFY(QTest::qWaitFor([&] { return !device || pictureShown || page->hasFailed(); }, 60000));
        const qint64 waited = sinceRunning.isValid() ? sinceRunning.elapsed() : -1;
        qint64 sinceLaunch = -1;
        if (comes) {
            QVERIFY2(pictureShown, qPrintable(page->titleShown() + ": " + page->textShown()));
            // The phone's delay as the phone saw it: from the launch of the
            // server that sent the picture. The session's own step is no
            // start for it: a busy GUI loop tells it after the phone's clock
            // has started.
            const QList<PhoneSim::DeviceServerLaunch> launches = rig.device->launches();
            QVERIFY(!launches.isEmpty());
            sinceLaunch = pictureAtMs - launches.last().atMs;
            QVERIFY2(sinceLaunch >= delayMs, qPrintable(QString("%1 ms after the launch").arg(sinceLaunch)));
            QVERIFY(QTest::qWaitFor([&] { return !launcher->isVisible(); }, kBoundMs));
        } else {
            QCOMPARE(page->titleShown(), QStringLiteral("No picture came from the phone"));
            const QString before = QStringLiteral("but it did not connect to QUIB+ within ");
            const double named = secondsAfter(page->textShown(), before);
            QVERIFY2(named >= boundMs / 1000.0 && named <= waited / 1000.0 + 0.01,
                     qPrintable(QString("%1 (%2 ms)").arg(page->textShown()).arg(waited)));
            // At the bound, before the phone's server came.
            QVERIFY2(waited < delayMs, qPrintable(QString::number(waited)));
            QCOMPARE(rig.device->connections(), 0);
        }
        // A stand also counts the loop's waits for the X server's replies
        // (a paint waits for one) and for the disk (settings are written
        // through): a loaded machine stretches those past 100 ms, the X server
        // sharing the processors with the rest. The blocking waits for the
        // phone's server that this guards against took 300 ms and more.
        const double workLimit = 50.0 * QuibTest::kInstrumentedSlowdown;
        const double standLimit = workLimit + 200.0;
        QVERIFY2(stand >= 0 && stand <= standLimit && work <= workLimit,
                 qPrintable(QString("the loop stood %1 ms, worked %2 ms at a stretch").arg(stand).arg(work)));
        qInfo("waited %lld ms (the picture %lld ms after the launch); the loop stood %.1f ms at most, worked %.1f ms",
              waited, sinceLaunch, stand, work);
    }
};

// Its own desktop: sessions open device windows and toasts take the focus.
QUIB_PRIVATE_X_TEST_MAIN(TestConnecting)
#include "tst_connecting.moc"
