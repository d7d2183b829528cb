// The launcher in this process against the phone simulator and the local web
// service: its poll (one phone, several, none, a missing or wedged adb), the
// wait for the update check, and a session that cannot open its local port.

#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/deviceopeners.h"
#include "device/window/quibtoolbar.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/widgets/toast.h"
#include "online/help/helpdialog.h"
#include "online/update/updateprocessdialog.h"
#include "online/update/upgrademanager.h"
#include "phonelink/adb/adbprocess.h"
#include "shell/connectingpage.h"
#include "shell/connectionmanagerwidget.h"
#include "shell/launchwidget.h"
#include "shell/settings.h"
#include "shell/startup.h"

#include "../device/devicerig.h"
#include "../online/onlinetest.h"
#include "shelltest.h"
#include "support/privatexmain.h"
#include "support/testfiles.h"
#include "support/testpaths.h"
#include "support/webservice/webservicefixture.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

using namespace DeviceTest;
using QuibTest::WebServiceFixture;

namespace {

const QString kCheckPath = QStringLiteral("/api/v1/checkclientupdate/");
const QString kHelpPath = QStringLiteral("/api/v1/helpcontent/");

// adb neither at the tool path nor on PATH (which holds only `folder`) while
// it lives; afterwards both paths and the launcher's usual poll timings again.
class AdbMissing
{
public:
    explicit AdbMissing(const QString &folder)
    {
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", QString(folder + "/not-installed/adb").toLocal8Bit());
        qputenv("PATH", folder.toLocal8Bit());
        AdbProcess::resetAdbPathForTesting();
    }
    ~AdbMissing()
    {
        LaunchWidget::setTimingsForTesting(40, 1500);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", m_adb);
        qputenv("PATH", m_path);
        AdbProcess::resetAdbPathForTesting();
    }
    Q_DISABLE_COPY(AdbMissing)

private:
    const QByteArray m_adb = qgetenv("QUIB_DEFAULT_ADB_EXEC_PATH");
    const QByteArray m_path = qgetenv("PATH");
};

// Every poll process the launcher held, to see that none outlives its poll.
class PollWatch
{
public:
    void sample(LaunchWidget *launcher)
    {
        // A poll object may take the address of one already deleted: only a
        // live guard says it is the same poll.
        if (AdbProcess *p = currentPoll(launcher)) {
            const bool known = std::any_of(m_seen.cbegin(), m_seen.cend(),
                                           [p](const QPointer<AdbProcess> &q) { return q.data() == p; });
            if (!known)
                m_seen.append(QPointer<AdbProcess>(p));
        }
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
    QList<QPointer<AdbProcess>> m_seen;
    int m_maxChildren = 0;
    int m_maxRunning = 0;
};

// A picture of a window as it is now, below build/screenshots, for a look.
void saveShot(QWidget *window, const QString &name)
{
    const QString folder = QuibTest::buildDir() + "/screenshots";
    QDir().mkpath(folder);
    window->grab().save(folder + "/" + name);
}

// One poll of the launcher's kind, run by the test rather than the launcher's
// timer: its one result reaches the launcher as its own polls' do.
AdbProcess::ADB_EXEC_RESULT pollOnce(LaunchWidget *launcher)
{
    auto *process = new AdbProcess(); // the launcher releases it
    process->m_logEnabled = false;
    AdbProcess::ADB_EXEC_RESULT last = AdbProcess::ADB_SUCCESS_START;
    bool done = false;
    QObject context;
    QObject::connect(process, &AdbProcess::adbProcessResult, launcher, &LaunchWidget::onDevicesPollResult);
    QObject::connect(process, &AdbProcess::adbProcessResult, &context, [&](AdbProcess::ADB_EXEC_RESULT r) {
        if (r != AdbProcess::ADB_SUCCESS_START) {
            last = r;
            done = true;
        }
    });
    process->execute(QString(), {QStringLiteral("devices")});
    if (!QTest::qWaitFor([&] { return done; }, kBoundMs))
        qWarning("the poll gave no result");
    return last;
}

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
        // The background download starts with the check's end, not with the polls.
        if (offer)
            QVERIFY(QTest::qWaitFor([&] { return !m_web.requests("/pkg").isEmpty(); }, kBoundMs));
        else
            QVERIFY(m_web.requests("/pkg").isEmpty());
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
        const auto restoreTimeout =
            qScopeGuard([] { QUIBApi::setTransferTimeoutForTesting(QUIBApi::kTransferTimeoutMs); });
        UpgradeManager::instance()->checkVersion();
        // The check gives up after a few seconds without an answer: the polls
        // are run by the test, each at once (adb is missing), so that they are
        // all done before on a loaded machine too.
        const AdbMissing missing(m_dir.path());
        LaunchWidget::setTimingsForTesting(600000, 1500);
        LaunchWidget *launcher = makeLauncher();
        for (int i = 0; i < 100 && launcher->pollCount() < LaunchWidget::kMaxPollCount + 5; ++i)
            QCOMPARE(pollOnce(launcher), AdbProcess::ADB_ERROR_MISSING_BINARY);
        QCOMPARE(launcher->pollCount(), LaunchWidget::kMaxPollCount + 5);
        QCOMPARE(UpgradeManager::instance()->getCheckState(), 0);
        QVERIFY(launcher->currentPage() != int(LaunchWidget::NoDevicePage));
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
        QCOMPARE(DeviceManager::instance()->isConnected(kSerial), connected);
        // A phone being connected keeps the launcher, on its connecting page,
        // until its picture is up.
        QVERIFY(launcher->isVisible());
        QCOMPARE(launcher->isConnecting(), connected);
        if (!connected)
            QCOMPARE(launcher->currentPage(), page);
        QVERIFY(launcher->statusText().isEmpty());
        QVERIFY(!DeviceManager::instance()->isConnected("SIM0003"));
        if (connected)
            QVERIFY(OnlineTest::queuedEvents().contains("wp_auto_connect"));
    }

    // The first look at adb goes at once, and an answer that waits for the host
    // information or the update check is acted on when they are done, not a
    // poll later: with polls a minute apart the phone is connected before the
    // first tick.
    void firstPollConnectsWithoutWaitingForATick()
    {
        Rig rig;
        QVERIFY(rig.started);
        LaunchWidget::setTimingsForTesting(60000, 1500);
        // A check still running when the answer comes.
        WebServiceFixture::Reply slow = WebServiceFixture::Reply::json("{}", 500);
        slow.delayMs = 300;
        m_web.setReply(kCheckPath, slow);
        UpgradeManager::instance()->checkVersion();
        QCOMPARE(UpgradeManager::instance()->getCheckState(), int(UpgradeManager::Running));
        LaunchWidget *launcher = makeLauncher();
        const bool connected =
            QTest::qWaitFor([] { return DeviceManager::instance()->isConnected(kSerial); }, kBoundMs);
        LaunchWidget::setTimingsForTesting(40, 1500);
        QVERIFY(connected);
        QCOMPARE(launcher->pollCount(), 1);
        QCOMPARE(UpgradeManager::instance()->getCheckState(), int(UpgradeManager::Failed));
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
        QVERIFY(launcher->isConnecting());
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
        // One attempt from the player's point of view: the page stays through
        // the moves, and says why at the end.
        QVERIFY(launcher->isConnecting());
        ConnectingPage *page = launcher->connectingPage();
        QVERIFY(QTest::qWaitFor([&] { return page->hasFailed(); }, 60000));
        QCOMPARE(page->titleShown(), QStringLiteral("No free local port"));
        QVERIFY(page->textShown().contains("Close programs that mirror phones"));
        QVERIFY(!Toast::instance()->window()->isVisible());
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
        DeviceOpeners::openHelp(nullptr);
        QVERIFY(HelpDialog::instance()->isVisible());
        QVERIFY(!Toast::instance()->window()->isVisible());
        HelpDialog::instance()->hide();
    }

    // OK in the settings brings one restart notice, whichever window's settings
    // button opened them: the launcher's or the device window's tool bar.
    void restartNoticeOnceFromEachOpener_data()
    {
        QTest::addColumn<bool>("fromToolBar");
        QTest::newRow("launcher") << false;
        QTest::newRow("device window's tool bar") << true;
    }
    void restartNoticeOnceFromEachOpener()
    {
        QFETCH(bool, fromToolBar);
        DeviceOpeners::clear();
        registerDeviceOpeners();
        LaunchWidget::setTimingsForTesting(600000, 1500);
        const auto timings = qScopeGuard([] { LaunchWidget::setTimingsForTesting(40, 1500); });
        LaunchWidget launcher;
        QUIBToolBar bar;
        int settingsRuns = 0;
        QStringList notices;
        // Answers every modal window until the button's slot returns.
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *settings = qobject_cast<Settings *>(modal)) {
                ++settingsRuns;
                settings->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                notices << box->text();
                box->accept();
            }
        });
        answerer.start(20);
        QWidget *opener = fromToolBar ? static_cast<QWidget *>(&bar) : &launcher;
        opener->findChild<QPushButton *>("settingBtn")->click();
        answerer.stop();
        QCOMPARE(settingsRuns, 1);
        QCOMPARE(notices, QStringList{fromToolBar ? QUIBToolBar::restartNoticeText()
                                                  : QStringLiteral("Need to restart for the setting to take effect")});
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

    // A phone that adb lists but cannot use is said on the launcher at the
    // first poll, and the polls go on; once it can be used it is connected.
    void unusablePhoneIsToldThenConnects_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("waits for the USB-debugging permission")
            << int(PhoneSim::PhoneState::Unauthorized) << int(AdbHints::Unauthorized)
            << "Allow USB debugging on the phone";
        QTest::newRow("offline") << int(PhoneSim::PhoneState::Offline) << int(AdbHints::Offline)
                                 << "The phone is offline";
    }

    void unusablePhoneIsToldThenConnects()
    {
        QFETCH(int, state);
        QFETCH(int, kind);
        QFETCH(QString, title);
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->setPhoneState(kSerial, PhoneSim::PhoneState(state));
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(QTest::qWaitFor([&] { return launcher->currentPage() == LaunchWidget::HintPage; }, kBoundMs));
        QCOMPARE(int(launcher->hintKind()), kind);
        QCOMPARE(launcher->hintTitle(), title);
        QVERIFY(launcher->hintText().contains(kSerial));
        QVERIFY(launcher->hintText().contains("connects by itself"));
        QCOMPARE(launcher->size(), QSize(480, 480));
        saveShot(launcher, QStringLiteral("launcher-hint-%1.png").arg(kind));
        // Past the no-device count the hint still stands.
        QVERIFY(waitPolls(LaunchWidget::kMaxPollCount + 1));
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::HintPage));
        QVERIFY(launcher->isPolling());
        QVERIFY(!DeviceManager::instance()->isConnected(kSerial));

        rig.sim->setPhoneState(kSerial, PhoneSim::PhoneState::Device);
        QVERIFY(QTest::qWaitFor([] { return DeviceManager::instance()->isConnected(kSerial); }, kBoundMs));
        QVERIFY(launcher->isConnecting());
        QCOMPARE(int(launcher->hintKind()), int(AdbHints::None));
    }

    // adb neither at its paths nor on PATH: one poll says so and how to get it;
    // the polls go on and, once adb is there, the phone is connected.
    void missingAdbIsToldThenFound()
    {
        Rig rig;
        QVERIFY(rig.started);
        QTemporaryDir bin;
        const AdbMissing missing(bin.path());
        // The test runs the polls itself.
        LaunchWidget::setTimingsForTesting(600000, 1500);
        LaunchWidget *launcher = makeLauncher();

        QCOMPARE(pollOnce(launcher), AdbProcess::ADB_ERROR_MISSING_BINARY);
        QCOMPARE(int(launcher->hintKind()), int(AdbHints::AdbMissing));
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::HintPage));
        QVERIFY(launcher->hintText().contains("Debian's adb package"));
        saveShot(launcher, "launcher-hint-adb-missing.png");
        QCOMPARE(pollOnce(launcher), AdbProcess::ADB_ERROR_MISSING_BINARY);

        // Installed while the program runs: found on PATH at the next poll.
        QVERIFY(QFile::link("/usr/bin/adb", bin.path() + "/adb"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                pollOnce(launcher);
                return DeviceManager::instance()->isConnected(kSerial);
            },
            kBoundMs));
        QCOMPARE(AdbProcess::getAdbPath(), bin.path() + "/adb");
        QCOMPARE(int(launcher->hintKind()), int(AdbHints::None));
    }

    // adb cannot use its server: nothing listens where it looks, or something
    // that is not an adb server answers there. A few polls in a row say so on
    // the hint page; the polls go on, and once the server answers the phone
    // is connected by itself.
    void serverFaultIsToldThenConnects_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("no server") << int(AdbServerFault::NoServer) << int(AdbHints::ServerUnreachable)
                                   << "adb cannot reach its server";
        QTest::newRow("not an adb server")
            << int(AdbServerFault::NotAdb) << int(AdbHints::ServerNotAdb) << "adb's server does not answer as adb";
    }
    void serverFaultIsToldThenConnects()
    {
        QFETCH(int, fault);
        QFETCH(int, kind);
        QFETCH(QString, title);
        Rig rig;
        QVERIFY(rig.started);
        const AdbServerFault server{AdbServerFault::Kind(fault)};
        LaunchWidget *launcher = makeLauncher();
        PollWatch watch;
        QVERIFY(QTest::qWaitFor(
            [&] {
                watch.sample(launcher);
                return launcher->currentPage() == LaunchWidget::HintPage;
            },
            kBoundMs));
        // Within a few polls: the ones the hint waits for, and the one in flight.
        QVERIFY2(watch.seen() <= AdbServerWatch::kPolls + 1, qPrintable(QString::number(watch.seen())));
        QCOMPARE(int(launcher->hintKind()), kind);
        QCOMPARE(launcher->hintTitle(), title);
        QVERIFY2(launcher->hintText().contains(server.address()), qPrintable(launcher->hintText()));
        QVERIFY(launcher->hintText().contains("connects by itself"));
        QTest::qWait(100);
        saveShot(launcher, QStringLiteral("launcher-hint-%1.png").arg(kind));
        QVERIFY(launcher->isPolling());
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::HintPage));

        rig.sim->routeAdbClients();
        QVERIFY(QTest::qWaitFor([] { return DeviceManager::instance()->isConnected(kSerial); }, kBoundMs));
        QCOMPARE(int(launcher->hintKind()), int(AdbHints::None));
    }

    // The phone unplugged while its window is up: the player is told, once,
    // and the launcher is back with its device page.
    void unplugMidGameIsTold()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.device->setDeviceInfo("Sim Phone 7", 1080, 2400);
        PhoneSim::H264Clip clip;
        QString error;
        QVERIFY2(ShellTest::encodeFlatClip(m_dir.path(), Qt::darkCyan, 320, 240, &clip, &error), qPrintable(error));
        rig.device->setVideo(clip, PhoneSim::VideoFault::None, 0, true);
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(QTest::qWaitFor([] { return DeviceManager::instance()->isConnected(kSerial); }, kBoundMs));
        // The launcher connects on the default local port, which a test beside
        // this one may hold: the session it moves on to is the one followed.
        QPointer<Device> device;
        QVERIFY(QTest::qWaitFor(
            [&] {
                device = DeviceManager::instance()->getDevice(kSerial);
                return device && device->isPictureShown();
            },
            kBoundMs));
        QVERIFY(device->videoScreen()->isVisible());
        QVERIFY(!launcher->isVisible());
        QSignalSpy lost(device.data(), &Device::linkLost);
        QStringList toasts;
        const QMetaObject::Connection shown =
            connect(Toast::instance(), &Toast::shown, this, [&](const QString &text) { toasts << text; });

        rig.sim->unplugPhone(kSerial);
        QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
        disconnect(shown);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(toasts, QStringList{"The phone Sim Phone 7 was disconnected."});
        QVERIFY(launcher->isVisible());
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::DevicePage));
        QTest::qWait(200);
        saveShot(Toast::instance()->window(), "toast-phone-disconnected.png");
    }

    // A session that cannot start on the phone says why, with adb's words, on
    // the launcher, which leads on to the device page (not back to a logo that
    // waits).
    void failedStartIsTold()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->setFault("sync:", PhoneSim::Fault::Fail, "device offline");
        QStringList toasts;
        const QMetaObject::Connection shown =
            connect(Toast::instance(), &Toast::shown, this, [&](const QString &text) { toasts << text; });
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(QTest::qWaitFor([&] { return launcher->connectingPage() && launcher->connectingPage()->hasFailed(); },
                                kBoundMs));
        QVERIFY(QTest::qWaitFor([] { return !DeviceManager::instance()->isConnected(kSerial); }, kBoundMs));
        QTest::qWait(200);
        disconnect(shown);
        QVERIFY(toasts.isEmpty());
        ConnectingPage *page = launcher->connectingPage();
        QCOMPARE(page->titleShown(), QStringLiteral("Could not send the phone server"));
        QVERIFY2(page->textShown().contains("adb said: connect failed: device offline"), qPrintable(page->textShown()));
        QVERIFY(launcher->isVisible());
        page->devicesButton()->click();
        QCOMPARE(launcher->currentPage(), int(LaunchWidget::DevicePage));
    }

    // 480 x 480, whichever page shows: the logo's picture and the pages'
    // margins stay inside it.
    void launcherKeepsItsSize()
    {
        LaunchWidget *launcher = makeLauncher();
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
        auto *pages = launcher->findChild<QStackedWidget *>("stackedWidget");
        for (int page : {int(LaunchWidget::LogoPage), int(LaunchWidget::DevicePage), int(LaunchWidget::NoDevicePage),
                         int(LaunchWidget::HintPage)}) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QCOMPARE(launcher->size(), QSize(480, 480));
        }
        QVERIFY(launcher->minimumSizeHint().width() <= 480);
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
