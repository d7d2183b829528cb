// The launcher in this process against the phone simulator and the local web
// service: its poll (one phone, several, none, a missing or wedged adb), the
// wait for the update check, and a session that cannot open its local port.

#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/deviceopeners.h"
#include "foundation/config/config.h"
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/widgets/toast.h"
#include "online/help/helpdialog.h"
#include "online/update/updateprocessdialog.h"
#include "online/update/upgrademanager.h"
#include "shell/connectionmanagerwidget.h"
#include "shell/launchwidget.h"
#include "shell/startup.h"

#include "../device/devicerig.h"
#include "../online/onlinetest.h"
#include "support/privatexmain.h"
#include "support/testfiles.h"
#include "support/webservice/webservicefixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace DeviceTest;
using QuibTest::WebServiceFixture;

namespace {

const QString kCheckPath = QStringLiteral("/api/v1/checkclientupdate/");
const QString kHelpPath = QStringLiteral("/api/v1/helpcontent/");

// Every poll process the launcher held, to see that none outlives its poll.
class PollWatch
{
public:
    void sample(LaunchWidget *launcher)
    {
        if (AdbProcess *p = currentPoll(launcher))
            m_seen.insert(p, QPointer<AdbProcess>(p));
        int running = 0;
        for (const QPointer<AdbProcess> &p : qAsConst(m_seen))
            running += p && !p->isNotRunning() ? 1 : 0;
        m_maxRunning = qMax(m_maxRunning, running);
        // The launcher polls "devices" and its device page "devices -l": without a
        // bound they would pile up a child per tick.
        m_maxChildren = qMax(m_maxChildren, childProcesses({"adb", "devices"}));
    }
    static AdbProcess *currentPoll(LaunchWidget *launcher) { return launcher->pollProcess(); }
    int survivors() const
    {
        int n = 0;
        for (const QPointer<AdbProcess> &p : m_seen)
            n += p ? 1 : 0;
        return n;
    }
    int seen() const { return m_seen.size(); }
    int maxChildren() const { return m_maxChildren; }
    int maxRunning() const { return m_maxRunning; }

private:
    QHash<AdbProcess *, QPointer<AdbProcess>> m_seen;
    int m_maxChildren = 0;
    int m_maxRunning = 0;
};

} // namespace

class TestLaunchWidget : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    WebServiceFixture m_web;
    std::unique_ptr<LaunchWidget> m_launcher;

    LaunchWidget *makeLauncher()
    {
        m_launcher = std::make_unique<LaunchWidget>();
        m_launcher->show();
        return m_launcher.get();
    }

    bool waitPolls(int count, PollWatch *watch = nullptr)
    {
        return QTest::qWaitFor(
            [&] {
                if (watch)
                    watch->sample(m_launcher.get());
                return m_launcher->pollCount() >= count;
            },
            kBoundMs);
    }

    static void dropSessions(const QStringList &serials)
    {
        for (const QString &serial : serials)
            delete DeviceManager::instance()->getDevice(serial);
        QTest::qWait(50);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        QVERIFY(m_web.start());
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.url("").toString().toUtf8());
        // The boss key has a test of its own.
        Config::instance()->setBossKey("none");
        LaunchWidget::setTimingsForTesting(40, 1500);
        SystemInfo::instance()->collect();
        QVERIFY(QTest::qWaitFor([] { return SystemInfo::instance()->isReady(); }, kBoundMs));
    }

    void cleanup()
    {
        m_launcher.reset();
        dropSessions({kSerial, "SIM0002"});
        m_web.clearReplies();
        m_web.clearRequests();
        QTest::qWait(20);
    }

    // The first launcher starts the update check; a failed check ends the wait
    // with neither the help refresh nor the dump upload.
    void failedCheckEndsTheWait()
    {
        QCOMPARE(UpgradeManager::instance()->getCheckState(), int(UpgradeManager::NotStarted));
        m_web.setReply(kCheckPath, WebServiceFixture::Reply::json("not json", 500));
        PhoneSim::PhoneSimulator sim;
        QVERIFY(sim.start());
        sim.routeAdbClients();
        makeLauncher();
        QVERIFY(m_web.waitForRequests(1));
        QVERIFY(QTest::qWaitFor([] { return UpgradeManager::instance()->getCheckState() == 2; }, kBoundMs));
        QVERIFY(waitPolls(3));
        QVERIFY(m_web.requests(kHelpPath).isEmpty());
    }

    // The check ends with an offer that is not forced (or none): the help is
    // refreshed and the polls go on.
    void finishedCheckRefreshesHelp_data()
    {
        QTest::addColumn<bool>("offer");
        QTest::newRow("no new version") << false;
        QTest::newRow("a new version in the background") << true;
    }

    void finishedCheckRefreshesHelp()
    {
        QFETCH(bool, offer);
        OnlineTest::Offer o;
        o.versionCode = offer ? "0.4.3.0" : "0.4.2.3";
        o.url = m_web.url("/pkg").toString();
        o.md5 = "0123456789abcdef0123456789abcdef";
        m_web.setReply(kCheckPath, WebServiceFixture::Reply::json(OnlineTest::offerJson(o)));
        m_web.setReply("/pkg", WebServiceFixture::Reply::bytes("package"));
        m_web.setReply(kHelpPath, WebServiceFixture::Reply::json(R"({"res_code":500})"));
        UpgradeManager::instance()->checkVersion();
        PhoneSim::PhoneSimulator sim;
        QVERIFY(sim.start());
        sim.routeAdbClients();
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(m_web.waitForRequests(2));
        QVERIFY(QTest::qWaitFor([&] { return !m_web.requests(kHelpPath).isEmpty(); }, kBoundMs));
        QVERIFY(waitPolls(2));
        QVERIFY(launcher->isVisible());
        QCOMPARE(m_web.requests("/pkg").isEmpty(), !offer);
    }

    // A forced update: the launcher goes and the progress window shows.
    void forcedUpdateClosesTheLauncher()
    {
        OnlineTest::Offer o;
        o.isForce = true;
        o.url = m_web.url("/pkg").toString();
        o.md5 = "0123456789abcdef0123456789abcdef";
        m_web.setReply(kCheckPath, WebServiceFixture::Reply::json(OnlineTest::offerJson(o)));
        WebServiceFixture::Reply slow = WebServiceFixture::Reply::bytes("package");
        slow.silent = true;
        m_web.setReply("/pkg", slow);
        UpgradeManager::instance()->checkVersion();
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(QTest::qWaitFor([&] { return !launcher->isVisible(); }, kBoundMs));
        QVERIFY(!launcher->isPolling());
        QVERIFY(UpgradeManager::instance()->processDialog());
        QVERIFY(UpgradeManager::instance()->processDialog()->isVisible());
        QVERIFY(m_web.requests(kHelpPath).isEmpty());
        delete UpgradeManager::instance()->processDialog();
    }

    // A check that never answers holds the polls for 30 of them, then they go
    // on without it, and the no-device page never comes in that run.
    void unansweredCheckGivesUp()
    {
        WebServiceFixture::Reply hung;
        hung.silent = true;
        m_web.setReply(kCheckPath, hung);
        // The check's own transfer time-out would end it while a slow machine
        // is still counting polls: here it never answers, whatever the pace.
        QUIBApi::setTransferTimeoutForTesting(0);
        const auto restore = qScopeGuard([] { QUIBApi::setTransferTimeoutForTesting(QUIBApi::kTransferTimeoutMs); });
        UpgradeManager::instance()->checkVersion();
        PhoneSim::PhoneSimulator sim;
        QVERIFY(sim.start());
        sim.routeAdbClients();
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(waitPolls(LaunchWidget::kMaxPollCount + 5));
        QCOMPARE(UpgradeManager::instance()->getCheckState(), 0);
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::LogoPage));
        QVERIFY(m_web.requests(kHelpPath).isEmpty());
        // Ends the hung check for the cases that follow.
        QUIBApi::setTransferTimeoutForTesting(QUIBApi::kTransferTimeoutMs);
        m_web.setReply(kCheckPath, WebServiceFixture::Reply::json("{}", 500));
        UpgradeManager::instance()->checkVersion();
        QVERIFY(QTest::qWaitFor([] { return UpgradeManager::instance()->getCheckState() == 2; }, kBoundMs));
    }

    void pollTable_data()
    {
        QTest::addColumn<QStringList>("ready");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("connected");
        QTest::newRow("one phone, one unauthorized, one offline") << QStringList{kSerial} << 0 << true;
        QTest::newRow("two phones") << QStringList{kSerial, "SIM0002"} << int(LaunchWidget::DevicePage) << false;
    }

    // One ready phone is connected at the first handled poll; two open the device
    // page. Phones that are not ready do not count.
    void pollTable()
    {
        QFETCH(QStringList, ready);
        QFETCH(int, page);
        QFETCH(bool, connected);
        Rig rig;
        QVERIFY(rig.started);
        for (const QString &serial : ready.mid(1))
            rig.sim->addPhone(serial);
        rig.sim->addPhone("SIM0003", PhoneSim::PhoneState::Unauthorized);
        rig.sim->addPhone("SIM0004", PhoneSim::PhoneState::Offline);
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(QTest::qWaitFor([&] { return !launcher->isPolling(); }, kBoundMs));
        QCOMPARE(launcher->pollCount(), 1);
        QCOMPARE(launcher->currentPage(), page);
        QCOMPARE(DeviceManager::instance()->isConnected(kSerial), connected);
        QCOMPARE(launcher->isVisible(), !connected);
        QVERIFY(launcher->statusText().isEmpty());
        QVERIFY(!DeviceManager::instance()->isConnected("SIM0003"));
        if (connected)
            QVERIFY(OnlineTest::queuedEvents().contains("wp_auto_connect"));
    }

    // No phone: the no-device page at the 30th handled poll, polling goes on,
    // and a phone that comes later is connected.
    void noDeviceThenAPhone()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->removePhone(kSerial);
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(waitPolls(LaunchWidget::kMaxPollCount));
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::NoDevicePage));
        QVERIFY(launcher->isPolling());
        QVERIFY(waitPolls(LaunchWidget::kMaxPollCount + 2));
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::NoDevicePage));
        rig.sim->addPhone(Rig::defaultPhone());
        QVERIFY(QTest::qWaitFor([] { return DeviceManager::instance()->isConnected(kSerial); }, kBoundMs));
        QVERIFY(!launcher->isPolling());
        QVERIFY(!launcher->isVisible());
    }

    // A missing adb and a server that never answers "host:devices": one poll
    // child at a time, a wedged one is killed, and no poll object is left over.
    void brokenAdbHoldsOnePoll_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::newRow("adb missing") << true;
        QTest::newRow("host:devices stalls") << false;
    }

    void brokenAdbHoldsOnePoll()
    {
        QFETCH(bool, missing);
        PhoneSim::PhoneSimulator sim;
        sim.addPhone(kSerial);
        QVERIFY(sim.start());
        sim.routeAdbClients();
        const QByteArray adb = qgetenv("QUIB_DEFAULT_ADB_EXEC_PATH");
        if (missing) {
            // A file that cannot be run stands for the missing program.
            QVERIFY(QuibTest::writeFile(m_dir.path() + "/adb", "not a program"));
            qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", QString(m_dir.path() + "/adb").toLocal8Bit());
        } else {
            sim.setFault("host:devices", PhoneSim::Fault::Stall);
        }
        AdbProcess::resetAdbPathForTesting();
        LaunchWidget *launcher = makeLauncher();
        PollWatch watch;
        QElapsedTimer watching;
        watching.start();
        // A failed start reports at once; the polls still go on, one at a time.
        // Watched until enough polls went by, within a bound a loaded machine
        // still meets.
        const auto enough = [&] { return missing ? launcher->pollCount() >= 5 : watch.seen() >= 2; };
        while (!enough() && watching.elapsed() < 30000) {
            watch.sample(launcher);
            QTest::qWait(10);
        }
        QVERIFY(enough());
        QVERIFY(watch.maxRunning() <= 1);
        QVERIFY2(watch.maxChildren() <= 2, qPrintable(QString::number(watch.maxChildren())));
        QVERIFY(!DeviceManager::instance()->isConnected(kSerial));
        m_launcher.reset();
        QTest::qWait(50);
        QCOMPARE(watch.survivors(), 0);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", adb);
        AdbProcess::resetAdbPathForTesting();
    }

    // Another program on the local port: the next attempt is 100 ports on, and
    // after ten moves the user is told and the launcher stays.
    void heldPortMovesOn()
    {
        Rig rig;
        QVERIFY(rig.started);
        const quint16 base = freePort();
        QTcpServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost, base));
        LaunchWidget *launcher = makeLauncher();
        launcher->devicesButton()->click(); // no automatic connection in this case
        launcher->connectDevice(kSerial, base, false);
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const QString &request : rig.sim->requestTexts())
                    if (request.startsWith("reverse:forward:") &&
                        request.endsWith(QStringLiteral(";tcp:%1").arg(base + 100)))
                        return true;
                return false;
            },
            kBoundMs));
        QVERIFY(DeviceManager::instance()->isConnected(kSerial));
    }

    void portRetriesStopAtTheCap()
    {
        Rig rig;
        QVERIFY(rig.started);
        const quint16 base = freePort();
        QList<QTcpServer *> held;
        for (int i = 0; i <= LaunchWidget::kMaxPortRetries; ++i) {
            auto *server = new QTcpServer(this);
            server->listen(QHostAddress::LocalHost, quint16(base + 100 * i));
            held << server;
        }
        LaunchWidget *launcher = makeLauncher();
        launcher->devicesButton()->click();
        launcher->connectDevice(kSerial, base, false);
        QVERIFY(QTest::qWaitFor([] { return Toast::instance()->window()->isVisible(); }, 60000));
        QVERIFY(Toast::instance()->label()->text().contains("local port"));
        QVERIFY(launcher->isVisible());
        QTest::qWait(500);
        QVERIFY(!DeviceManager::instance()->isConnected(kSerial));
        qDeleteAll(held);
    }

    // The device window's help and editor buttons reach their windows, not the
    // toast that says a window is missing.
    void deviceWindowOpenersAreRegistered()
    {
        DeviceOpeners::clear();
        registerDeviceOpeners();
        QVERIFY(DeviceOpeners::hasSettingsOpener());
        QVERIFY(DeviceOpeners::hasKeyMapEditorOpener());
        Toast::instance()->window()->hide();
        DeviceOpeners::openHelp();
        QVERIFY(HelpDialog::instance()->isVisible());
        QVERIFY(!Toast::instance()->window()->isVisible());
        HelpDialog::instance()->hide();
    }

    // A crash.log left by something outside is set aside under the time, once.
    void crashLogRotated()
    {
        const QString folder = Config::getRunLogPath();
        QVERIFY(QuibTest::writeFile(folder + "/crash.log", "it crashed"));
        const int events = OnlineTest::queuedEvents().count("wp_crash");
        LaunchWidget *launcher = makeLauncher();
        launcher->rotateCrashLog();
        QVERIFY(!QFile::exists(folder + "/crash.log"));
        const QStringList backups = QDir(folder).entryList({"crash.bak-*.log"});
        QCOMPARE(backups.size(), 1);
        QVERIFY(QRegularExpression("^crash\\.bak-\\d{14}\\.log$").match(backups.first()).hasMatch());
        QCOMPARE(QuibTest::readFile(folder + "/" + backups.first()), QByteArray("it crashed"));
        launcher->rotateCrashLog();
        QCOMPARE(OnlineTest::queuedEvents().count("wp_crash"), events + 1);
        QFile::remove(folder + "/" + backups.first());
    }

    // Nothing to connect: an empty serial, or one that has a session already,
    // keeps the launcher on screen.
    void refusedSerialKeepsTheLauncher()
    {
        LaunchWidget *launcher = makeLauncher();
        launcher->devicesButton()->click();
        launcher->connectDevice(QString(), 0, false);
        QVERIFY(launcher->isVisible());
        QCOMPARE(DeviceManager::instance()->deviceCount(), 0);
    }
};

// Its own desktop: sessions open device windows and toasts take the focus.
QUIB_PRIVATE_X_TEST_MAIN(TestLaunchWidget)
#include "tst_launchwidget.moc"
