// The helper app's features of a session through Debian's adb and the phone
// simulator: the version decides between installing and starting, installs go
// through the one dialog, sound plays through the forward, and the cursor flag
// is one for all sessions.

#include "device/session/adbapkinstalljobthread.h"
#include "device/session/device.h"
#include "device/session/helperapkinstalldialog.h"
#include "device/window/quibtoolbox.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/widgets/toast.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/audio/audiooutput.h"

#include "audio/pcmpattern.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/soundprovider.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using PhoneSim::Package;
using PhoneSim::PhoneSimulator;
using PhoneSim::SoundProvider;

namespace {

// Both phones are added to the simulator for each test, but init() gives a sound provider to
// kSerial only; a test that plays on kSerial2 makes its own.
const QString kSerial = QStringLiteral("SIM0001");
const QString kSerial2 = QStringLiteral("SIM0002");
const QString kHelper = QStringLiteral("zovo.quib.helper");
// Upper bound in milliseconds for one polled wait. The QTRY macros return as soon as their
// condition holds, so the full 20 seconds pass only when a check is going to fail.
constexpr int kBoundMs = 20000;

DeviceParams paramsFor(const QString &serial)
{
    DeviceParams p;
    p.serial = serial;
    p.display = false;
    return p;
}

// A session without a link; the window is attached only where a test needs it.
class HelperSession : public Device
{
public:
    // Tests call the click slots directly and do not call init() on these sessions, so no video or
    // control connection is needed for them.
    explicit HelperSession(const QString &serial)
        : Device(paramsFor(serial))
    {}
    // Fills the window pointer inherited from Device. Call it before audioButtonStyle(), which
    // uses that pointer without a check.
    void attachWindow()
    {
        m_videoScreen = new VideoScreen();
        m_videoScreen->initUI();
        m_videoScreen->setDevice(this);
    }
    // The style sheet names the icon file, so it shows which state the button is in:
    // audio_enable.png while sound plays, audio_disable.png when it is off.
    QString audioButtonStyle() const
    {
        return m_videoScreen->toolBox()->findChild<QPushButton *>("btnAudio")->styleSheet();
    }
};

// Runs `action` on the next modal dialog once it is open.
void onNextModal(QObject *context, const std::function<void(QDialog *)> &action)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action]() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // deleteLater() keeps the timer, and the lambda it is running, alive until this call has
        // returned. stop() is what prevents a second run: sessionGoneDuringQuestion() leaves its
        // dialog open for 50 ms after the action, which is longer than the 20 ms interval.
        poll->deleteLater();
        poll->stop();
        action(dialog);
    });
    poll->start(20);
}

// Counts matching texts, not matches: a text that holds the part twice still adds one.
int countContaining(const QStringList &texts, const QString &part)
{
    int n = 0;
    for (const QString &t : texts)
        n += t.contains(part) ? 1 : 0;
    return n;
}

} // namespace

class TestHelperApp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made anew in init() and deleted in cleanup(). The sound provider is built on this pointer,
    // so it has to go first.
    PhoneSimulator *m_sim = nullptr;
    std::unique_ptr<SoundProvider> m_sound;
    QStringList m_toasts;
    QMetaObject::Connection m_toastWatch;

    // Writes the package straight into the simulated phone without running adb install, so
    // installs() does not count it.
    void installHelper(const QString &serial, const QString &version)
    {
        m_sim->addPackage(serial, Package{kHelper, version, "/data/app/" + kHelper + "-1/base.apk"});
    }
    // Covers both phones together; an entry's serial tells which one was installed to.
    int installs() const { return m_sim->installs().size(); }
    int splashStarts() const
    {
        return countContaining(m_sim->requestTexts(), "am start -n zovo.quib.helper/.SplashActivity");
    }
    // Counts the forward requests made so far, not the forwards that are open now.
    int forwards() const { return countContaining(m_sim->requestTexts(), "forward:tcp:"); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        // The path is reset after the variable has changed, so that the next lookup sees the new
        // value. adbMissing() repeats this pair in both directions.
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        QFile apk(m_dir.path() + "/helper.apk");
        QVERIFY(apk.open(QIODevice::WriteOnly));
        // A zip signature and filler, 12 + 5000 = 5012 bytes. The content need not be a working
        // APK, because the reply set with setInstallReply() decides how an install ends.
        apk.write(QByteArray("PK\x03\x04 helper ") + QByteArray(5000, 'h'));
        apk.close();
        qputenv("QUIB_HELPER_APK_PATH", apk.fileName().toLocal8Bit());
        // The variable has to be set before this point; the compare below proves that installs
        // will take the file just written.
        Config::instance()->init();
        QCOMPARE(Config::instance()->getHelperApkPath(), apk.fileName());
        AudioOutput::Timings t;
        // Retries come 100 ms apart. setTimings() is static, so the value holds for the sessions
        // of every test in this process.
        t.connectRetryMs = 100;
        AudioOutput::setTimings(t);
    }

    // Qt Test runs this before each data row too, so the ten rows of versionTable() each get a
    // fresh simulator with no helper installed.
    void init()
    {
        m_sim = new PhoneSimulator;
        m_sim->addPhone(kSerial);
        m_sim->addPhone(kSerial2);
        QVERIFY(m_sim->start());
        m_sim->routeAdbClients();
        m_sim->setInstallReply("Success\n", Package{kHelper, "0.3.10.0", "/data/app/" + kHelper + "-2/base.apk"});
        m_sound.reset(new SoundProvider(m_sim, kSerial, PcmPattern::make));
        // The flag lives in Config and outlasts a session. Without this line a test that left it
        // on would make the next test's first cursor click turn it off.
        Config::instance()->setPhoneCursorEnabled(false);
        m_toasts.clear();
        // Toast::instance() and this object both outlive a single test. cleanup() must drop the
        // connection, or the next test would record each toast twice.
        m_toastWatch = connect(Toast::instance(), &Toast::shown, this, [this](const QString &t) { m_toasts << t; });
    }

    void cleanup()
    {
        disconnect(m_toastWatch);
        // The install thread still talks to the simulator through adb, so it has to end before
        // anything below is deleted.
        QTRY_VERIFY_WITH_TIMEOUT(!AdbApkInstallJobThread::busy(), kBoundMs);
        // The dialog keeps its texts and visible frames from one install to the next, so deleting
        // it lets the following test start with a new one.
        delete HelperApkInstallDialog::instance();
        m_sound.reset();
        delete m_sim;
        m_sim = nullptr;
        PhoneSimulator::unrouteAdbClients();
    }

    void versionTable_data()
    {
        QTest::addColumn<bool>("audio");        // else the cursor
        QTest::addColumn<QString>("installed"); // empty: absent
        QTest::addColumn<bool>("install");
        for (const bool audio : {true, false}) {
            const char *f = audio ? "audio" : "cursor";
            QTest::addRow("%s absent", f) << audio << QString() << true;
            QTest::addRow("%s 0.3.1.0", f) << audio << "0.3.1.0" << true;
            QTest::addRow("%s 0.3.1.1", f) << audio << "0.3.1.1" << !audio;
            QTest::addRow("%s 0.3.2.0", f) << audio << "0.3.2.0" << !audio;
            // Newer than both minimums, though not as text.
            QTest::addRow("%s 0.3.10.0", f) << audio << "0.3.10.0" << false;
        }
    }
    void versionTable()
    {
        QFETCH(bool, audio);
        QFETCH(QString, installed);
        QFETCH(bool, install);
        if (!installed.isEmpty())
            installHelper(kSerial, installed);
        HelperSession session(kSerial);
        QSignalSpy cursor(&session, &Device::phoneCursorStateChange);
        bool asked = false;
        if (installed.isEmpty())
            onNextModal(this, [&asked](QDialog *d) {
                asked = true;
                d->accept();
            });
        if (audio)
            session.onAudioClick();
        else
            session.onPhoneCursorClick();
        QCOMPARE(asked, installed.isEmpty());

        if (install) {
            QVERIFY(HelperApkInstallDialog::instance()->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(HelperApkInstallDialog::instance()->windowTitle(), QString("Installation finish"),
                                      kBoundMs);
            QCOMPARE(installs(), 1);
            // The helper may already be there in an older version, which -r allows to be replaced;
            // -g grants its runtime permissions during the install.
            QCOMPARE(m_sim->installs().first().args.contains("-t -r -g"), true);
            QCOMPARE(m_toasts.first(), QString("Apk installing"));
        }
        if (audio) {
            QTRY_VERIFY_WITH_TIMEOUT(session.audioOutput()->isRunning(), kBoundMs);
            // isRunning() may be true before the stream is connected. The provider's open count
            // shows that the connection really reached the phone through the forward.
            QTRY_COMPARE_WITH_TIMEOUT(m_sound->counters().open.load(), 1, kBoundMs);
            QCOMPARE(forwards(), 1);
            QVERIFY(m_toasts.contains("Enabling audio"));
            if (install) // the tips after an install
                QTRY_VERIFY_WITH_TIMEOUT(m_toasts.contains("Still no sound? possibly due to some app limitations"),
                                         kBoundMs);
        } else {
            // After an install the signal arrives only once the job has finished, hence the wait.
            // Its argument is the new state of the flag.
            QTRY_COMPARE_WITH_TIMEOUT(cursor.count(), 1, kBoundMs);
            QCOMPARE(cursor.first().first().toBool(), true);
            QVERIFY(Config::instance()->getPhoneCursorEnabled());
            // The splash activity is started after an install only.
            QCOMPARE(splashStarts(), install ? 1 : 0);
            if (!install)
                QCOMPARE(m_toasts, QStringList{"Enable mouse cursor"});
        }
        if (!install)
            QCOMPARE(installs(), 0);
    }

    void declinedInstall_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::newRow("audio") << true;
        QTest::newRow("cursor") << false;
    }
    void declinedInstall()
    {
        QFETCH(bool, audio);
        HelperSession session(kSerial);
        QSignalSpy cursor(&session, &Device::phoneCursorStateChange);
        QString title;
        // The title is copied while the dialog is open, since the dialog has been answered by the
        // time the click returns.
        onNextModal(this, [&title](QDialog *d) {
            title = d->windowTitle();
            d->reject();
        });
        if (audio)
            session.onAudioClick();
        else
            session.onPhoneCursorClick();
        QCOMPARE(title, QString("Install Apk to your phone?"));
        // There is no event to wait for when nothing should happen, so this gives queued work 100
        // ms to show up before the checks.
        QTest::qWait(100);
        QCOMPARE(installs(), 0);
        QVERIFY(!session.audioOutput()->isRunning());
        QCOMPARE(cursor.count(), 0);
        QVERIFY(m_toasts.isEmpty());
    }

    // The session ends (its phone unplugged) while the question is open.
    void sessionGoneDuringQuestion()
    {
        // On the heap because the session is destroyed while its own onAudioClick() is still on
        // the stack. That method must therefore not touch the session after the question returns.
        QPointer<HelperSession> session = new HelperSession(kSerial);
        onNextModal(this, [session](QDialog *d) {
            // The dialog's event loop carries out the deletion first; the acceptance follows 50 ms
            // later and finds the session gone. Even a yes must then start no install.
            session->deleteLater();
            QTimer::singleShot(50, d, [d]() { d->accept(); });
        });
        session->onAudioClick();
        QVERIFY(!session);
        QTest::qWait(100);
        QCOMPARE(installs(), 0);
        QVERIFY(!AdbApkInstallJobThread::busy());
    }

    void togglesOff()
    {
        installHelper(kSerial, "0.3.2.1");
        installHelper(kSerial2, "0.3.2.1");
        HelperSession one(kSerial);
        HelperSession two(kSerial2);
        one.onAudioClick();
        QVERIFY(one.audioOutput()->isRunning());
        one.onAudioClick();
        QVERIFY(!one.audioOutput()->isRunning());
        QCOMPARE(m_toasts, (QStringList{"Enabling audio", "Disabling audio"}));

        // One cursor flag for every session: the other session's click turns it off.
        QSignalSpy oneCursor(&one, &Device::phoneCursorStateChange);
        QSignalSpy twoCursor(&two, &Device::phoneCursorStateChange);
        one.onPhoneCursorClick();
        QVERIFY(Config::instance()->getPhoneCursorEnabled());
        two.onPhoneCursorClick();
        QVERIFY(!Config::instance()->getPhoneCursorEnabled());
        // The flag is shared but the signal is not: each session reports its own click only, the
        // first with on and the second with off.
        QCOMPARE(oneCursor.count(), 1);
        QCOMPARE(twoCursor.count(), 1);
        QCOMPARE(twoCursor.first().first().toBool(), false);
        QCOMPARE(m_toasts.last(), QString("Disable mouse cursor"));
    }

    // Two sessions play at once, each through a forward of its own.
    void twoPhonesTwoPorts()
    {
        SoundProvider second(m_sim, kSerial2, PcmPattern::make);
        installHelper(kSerial, "0.3.2.1");
        installHelper(kSerial2, "0.3.2.1");
        HelperSession one(kSerial);
        HelperSession two(kSerial2);
        one.onAudioClick();
        two.onAudioClick();
        QVERIFY(one.audioOutput()->isRunning() && two.audioOutput()->isRunning());
        QVERIFY(one.audioOutput()->port() != two.audioOutput()->port());
        QTRY_COMPARE_WITH_TIMEOUT(m_sound->counters().open.load(), 1, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(second.counters().open.load(), 1, kBoundMs);
        // Off and on again: the session keeps its port.
        const quint16 port = one.audioOutput()->port();
        one.onAudioClick();
        one.onAudioClick();
        QCOMPARE(one.audioOutput()->port(), port);
    }

    void installFailureThenSuccess()
    {
        m_sim->setInstallReply("Failure [INSTALL_FAILED_VERSION_DOWNGRADE]\n");
        HelperSession session(kSerial);
        installHelper(kSerial, "0.3.0.0");
        session.onAudioClick();
        HelperApkInstallDialog *dialog = HelperApkInstallDialog::instance();
        auto child = [dialog](const char *name) { return dialog->findChild<QWidget *>(name); };
        auto text = [dialog](const char *name) { return dialog->findChild<QLabel *>(name)->text(); };
        QTRY_COMPARE_WITH_TIMEOUT(dialog->windowTitle(), QString("Installation failed"), kBoundMs);
        QCOMPARE(text("label"), QString("Failed, please install manually"));
        QVERIFY(text("errLabel").contains("INSTALL_FAILED_VERSION_DOWNGRADE"));
        QVERIFY(child("downloadFrame")->isVisible());
        QVERIFY(!child("permissionFrame")->isVisible());
        QVERIFY(!dialog->spinner()->isVisible());
        QVERIFY(m_toasts.contains("Automatic installation failed"));
        QVERIFY(!session.audioOutput()->isRunning());
        QCOMPARE(forwards(), 0);

        m_sim->setInstallReply("Success\n", Package{kHelper, "0.3.2.1", "/data/app/x/base.apk"});
        // The title can change before the job thread has ended, and a click while busy() is true
        // would be refused, as oneInstallAtATime() shows.
        QTRY_VERIFY_WITH_TIMEOUT(!AdbApkInstallJobThread::busy(), kBoundMs);
        session.onAudioClick();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->windowTitle(), QString("Installation finish"), kBoundMs);
        QCOMPARE(text("label"), QString("Please grant permission"));
        QVERIFY(child("downloadFrame")->isVisible()); // left as the failure showed it
        QTRY_VERIFY_WITH_TIMEOUT(session.audioOutput()->isRunning(), kBoundMs);
        QCOMPARE(installs(), 2);
    }

    // A second install while one runs is refused: both would use the phone's
    // one temporary APK file.
    void oneInstallAtATime()
    {
        installHelper(kSerial, "0.3.0.0");
        installHelper(kSerial2, "0.3.0.0");
        HelperSession one(kSerial);
        HelperSession two(kSerial2);
        one.onAudioClick();
        QVERIFY(AdbApkInstallJobThread::busy());
        two.onPhoneCursorClick();
        QCOMPARE(m_toasts.last(), QString("The helper app is being installed, please wait"));
        QTRY_VERIFY_WITH_TIMEOUT(!AdbApkInstallJobThread::busy(), kBoundMs);
        QCOMPARE(installs(), 1);
        QCOMPARE(m_sim->installs().first().serial, kSerial);
    }

    // Playback that ends by itself turns the tool box button off.
    void buttonFollowsPlayback()
    {
        // Reset in two steps so that the old provider is gone before another one is built for the
        // same phone.
        m_sound.reset();
        m_sound.reset(new SoundProvider(m_sim, kSerial, PcmPattern::make, SoundProvider::Pace::RealTime, 96000));
        installHelper(kSerial, "0.3.2.1");
        HelperSession session(kSerial);
        // The window must be there before the click, so that its button can follow the playback
        // from the start.
        session.attachWindow();
        session.onAudioClick();
        QVERIFY(session.audioButtonStyle().contains("audio_enable.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!session.audioOutput()->isRunning(), kBoundMs);
        QVERIFY(session.audioButtonStyle().contains("audio_disable.png"));
        QCOMPARE(m_toasts.last(), QString("The phone stopped sending sound"));
    }

    void adbMissing()
    {
        installHelper(kSerial, "0.3.2.1");
        HelperSession session(kSerial);
        const QByteArray path = qgetenv("PATH");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/nonexistent/adb");
        // Both the variable and PATH lead nowhere, so neither can supply an adb program.
        qputenv("PATH", "/nonexistent");
        AdbProcess::resetAdbPathForTesting();
        session.onAudioClick();
        // Restored before the checks: a failed check returns from the test at once and would leave
        // the later tests without adb.
        qputenv("PATH", path);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        QVERIFY(!session.audioOutput()->isRunning());
        QCOMPARE(m_toasts, QStringList{"Failed to create sound transport service Code: 4"});
    }
};

QUIB_TEST_MAIN(TestHelperApp)
#include "tst_helperapp.moc"
