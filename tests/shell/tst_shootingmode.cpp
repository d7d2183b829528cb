// Shooting mode as a player plays it: the built program started from its
// launcher, which connects the simulated phone and opens the device window by
// itself, on a desktop of the test's own with openbox and xcompmgr; the mouse
// and the keys are XTest's, and where the pointer is, and whether another
// client could take it, is read back from the X server. The picture's place is
// read from the screen too: the phone streams one flat colour, and the picture
// is where the screen shows it.
//
// Window creation, placement and focus race with the window manager, so the
// road is walked again and again: fresh starts, and reconnects from the
// launcher's device page. Each time the pointer must stay in the picture while
// the mouse aims, the aim must reach the phone, and the shooting-mode key must
// let the pointer go at once.
//
// ctest runs this again with the program on a second, separate X screen
// (QUIB_TEST_SECOND_SCREEN) without a compositor.

#include "programrun.h"
#include "support/privatexmain.h"
#include "support/xkeyboard.h"
#include "support/xmouse.h"

#include <QElapsedTimer>
#include <QScreen>

#include <memory>

using namespace ShellTest;

namespace {

const QString kGame = QStringLiteral("com.example.shooter");
// In no scene's finger print of the game's key map, so no scene change moves
// the keys while the test plays.
const QColor kColour(0xd0, 0x60, 0x20);
// The phone's picture in landscape; turned, it is the portrait one.
constexpr QSize kLandscape(480, 272);
// The game's shooting-mode key, force_mouse_move_release: Key_QuoteLeft.
const QString kShootingKey = QStringLiteral("grave");
// The touch actions on the wire.
constexpr int kDown = 0;
constexpr int kMove = 2;
// A picture that stays where it is this long is where the window manager and
// the program leave it.
constexpr int kSettledMs = 300;
// The whole road is walked this often, from a fresh start and from the
// launcher (the fault this guards against showed in 2 to 6 of 10 starts); on
// the second screen, where the road is the same, fewer times.
int rounds()
{
    return qEnvironmentVariableIsSet("QUIB_TEST_SECOND_SCREEN") ? 3 : 10;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(const QPoint &p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// A phone of the clip's size streaming it, and the program started on the
// given X screen as a player starts it, the game's key map in its store.
struct Session
{
    // A failure shows what the program did.
    ~Session()
    {
        if (program && QTest::currentTestFailed())
            qInfo().noquote() << "the end of the program's log:\n"
                              << QString::fromUtf8(QuibTest::readFile(program->logDir() + "/run.log")).right(8000);
    }

    std::unique_ptr<ProgramRun> program;
    std::unique_ptr<StreamingPhone> phone;
    QString window;
};

} // namespace

class TestShootingMode : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_landscape;
    PhoneSim::H264Clip m_portrait;
    QuibTest::XKeyboard m_keys;
    QuibTest::XMouse m_mouse;
    // The X screen the program's windows open on.
    int m_screen = 0;
    QString m_log;
    // The pointer's speed before any program ran.
    QString m_acceleration;

    QString display() const
    {
        return QString::fromLocal8Bit(qgetenv("DISPLAY")).section('.', 0, 0) + QStringLiteral(".%1").arg(m_screen);
    }

    // xdotool on the program's screen.
    QString xdotool(const QStringList &args) { return ShellTest::xdotool(args, m_screen); }

    // The picture as the X server shows it on the program's screen.
    QRect picture() const { return areaOfColour(screenShot(m_screen), kColour); }

    // A picture of a sensible size that stays where it is for a moment: the
    // window is shown, placed by the window manager and sized to the frame.
    QRect settledPicture(const QSize &minimum = QSize(100, 100))
    {
        QRect last;
        QElapsedTimer unchanged;
        const bool found = QTest::qWaitFor(
            [&] {
                const QRect now = picture();
                if (now != last || now.width() < minimum.width() || now.height() < minimum.height()) {
                    last = now;
                    unchanged.start();
                    return false;
                }
                return unchanged.elapsed() >= kSettledMs;
            },
            kBoundMs);
        return found ? last : QRect();
    }

    bool start(Session *s, const PhoneSim::H264Clip &clip)
    {
        s->program = std::make_unique<ProgramRun>();
        if (!s->program->ready())
            return false;
        if (!storeKeyMap("keymapping/data/shooter.clear.json",
                         s->program->dataDir() + "/key_mappings/" + kGame + "/default.json"))
            return false;
        // The scenes guide's dark layer would cover the picture this test finds.
        s->program->writeUserConfig("user", "ShowScenesGuideCount", 4);
        // What the program did, for a failure to show.
        s->program->writeUserConfig("base", "DebugLog", true);
        s->program->env().insert("DISPLAY", display());
        s->phone = std::make_unique<StreamingPhone>(clip, kGame + "/.Main");
        if (!s->phone->sim.start())
            return false;
        s->program->routeAdbTo(s->phone->sim.port());
        return s->program->start() && waitForDeviceWindow(s);
    }

    bool waitForDeviceWindow(Session *s)
    {
        if (!waitForWindow(kDeviceTitle, &s->window)) {
            m_log = "no device window";
            return false;
        }
        return true;
    }

    int recordCount(const Session &s) const { return s.phone->server.controlRecords().size(); }

    // The touches of one action the phone got since the mark.
    QList<PhoneSim::ControlRecord> touches(const Session &s, int since, int action) const
    {
        QList<PhoneSim::ControlRecord> found;
        const QList<PhoneSim::ControlRecord> records = s.phone->server.controlRecords();
        for (int i = since; i < records.size(); ++i) {
            if (records[i].type == 2 && records[i].action == action)
                found << records[i];
        }
        return found;
    }

    // The player clicks into the picture and taps the game's reload key (R)
    // until the phone gets its touch: the key map is in force from then on (it
    // comes with the program's first look at the phone's foreground app).
    bool keyMapInForce(Session *s)
    {
        const QRect shown = settledPicture();
        if (shown.isEmpty()) {
            m_log = "no picture on the screen";
            return false;
        }
        m_mouse.moveTo(shown.center().x(), shown.center().y(), m_screen);
        m_mouse.click();
        const int mark = recordCount(*s);
        const bool reloaded = QTest::qWaitFor(
            [&] {
                for (const PhoneSim::ControlRecord &r : touches(*s, mark, kDown)) {
                    if (r.width > 0 && qAbs(double(r.x) / r.width - 0.7) < 0.01 &&
                        qAbs(double(r.y) / r.height - 0.85) < 0.01)
                        return true;
                }
                m_keys.press("r");
                m_keys.release("r");
                return false;
            },
            kBoundMs);
        if (!reloaded)
            m_log = "the game's key map never came into force";
        return reloaded;
    }

    // Shooting mode on, and the mouse moved a little inside the picture until
    // the program takes the pointer (the first motion after the key captures
    // it, and tells the phone to hide its own cursor).
    bool capture(Session *s, const QRect &shown, bool pressKey = true)
    {
        m_mouse.moveTo(shown.center().x(), shown.center().y(), m_screen);
        const int mark = recordCount(*s);
        if (pressKey) {
            m_keys.press(kShootingKey);
            m_keys.release(kShootingKey);
        }
        int step = 0;
        const bool held = QTest::qWaitFor(
            [&] {
                m_mouse.moveBy((step++ % 2) ? -3 : 3, 0, 3);
                const QList<PhoneSim::ControlRecord> records = s->phone->server.controlRecords();
                for (int i = mark; i < records.size(); ++i) {
                    if (records[i].type == 100 && records[i].text.contains("HIDE"))
                        return !m_mouse.isFree();
                }
                return false;
            },
            kBoundMs);
        if (!held) {
            m_log = QStringLiteral("the pointer was never captured (it is at %1)").arg(describe(m_mouse.position()));
            return false;
        }
        return true;
    }

    // Wherever the hand goes, the pointer stays in the picture.
    bool staysIn(const QRect &shown, QString *why)
    {
        const QVector<QPoint> moves{{0, 0},    {37, 21},       {-3000, 0}, {0, -3000},    {3000, 0},
                                    {0, 3000}, {-3000, -3000}, {250, 180}, {3000, -3000}, {-90, 64}};
        for (const QPoint &m : moves) {
            m_mouse.moveBy(m.x(), m.y());
            int screen = -1;
            const QPoint at = m_mouse.position(&screen);
            if (screen != m_screen || !shown.contains(at)) {
                *why = QStringLiteral("after a move by %1 the pointer is at %2 of screen %3, the picture at %4 of "
                                      "screen %5")
                           .arg(describe(m), describe(at))
                           .arg(screen)
                           .arg(describe(shown))
                           .arg(m_screen);
                return false;
            }
        }
        return true;
    }

    // The shooting-mode key lets the pointer go at once: with no mouse event
    // in between another client can take it, and it goes where the hand takes
    // it.
    bool letGoByKey(QString *why)
    {
        m_keys.press(kShootingKey);
        m_keys.release(kShootingKey);
        return isPlayers(why);
    }

    // Held in the picture, kept there wherever the hand goes, and the aim
    // reaching the phone; shooting mode turned on first unless it is on.
    bool holdAndAim(Session *s, const QRect &shown, bool pressKey, QString *why)
    {
        const int mark = recordCount(*s);
        if (!capture(s, shown, pressKey)) {
            *why = m_log;
            return false;
        }
        // The aim, at a hand's pace (a program that falls behind merges the
        // moves it reads late into one): a finger put down and dragged.
        int step = 0;
        const bool aimed = QTest::qWaitFor(
            [&] {
                m_mouse.moveBy((step++ / 8) % 2 ? -6 : 6, 2, 6);
                QTest::qWait(15);
                return !touches(*s, mark, kDown).isEmpty() && touches(*s, mark, kMove).size() >= 3;
            },
            kBoundMs);
        if (!aimed) {
            *why = QStringLiteral("the aim did not reach the phone (%1 downs, %2 moves)")
                       .arg(touches(*s, mark, kDown).size())
                       .arg(touches(*s, mark, kMove).size());
            return false;
        }
        return staysIn(shown, why);
    }

    // One go of aiming, let go by the key.
    bool aim(Session *s, QString *why)
    {
        const QRect shown = settledPicture();
        if (shown.isEmpty()) {
            *why = "no picture on the screen";
            return false;
        }
        return holdAndAim(s, shown, true, why) && letGoByKey(why);
    }

    // The pointer is the player's: another client can take it, and it goes
    // where the hand puts it.
    bool isPlayers(QString *why)
    {
        if (!QTest::qWaitFor([&] { return m_mouse.isFree(); }, kBoundMs)) {
            *why = "the pointer was not let go";
            return false;
        }
        m_mouse.moveTo(1, 1, m_screen);
        int screen = -1;
        const QPoint at = m_mouse.position(&screen);
        if (at != QPoint(1, 1) || screen != m_screen) {
            *why = QStringLiteral("let go, the pointer still cannot reach the corner: it is at %1").arg(describe(at));
            return false;
        }
        return true;
    }

    bool reconnectFromLauncher(Session *s)
    {
        return ShellTest::reconnectFromLauncher(m_mouse, &s->window, &m_log, m_screen);
    }

    void quit(Session *s)
    {
        const bool ended = s->program->quit();
        if (!ended)
            qInfo().noquote() << "windows shown:"
                              << xdotool({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"});
        QVERIFY2(ended, qPrintable(QStringLiteral("closed, the program %1").arg(s->program->endState())));
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/adb"))
            QSKIP("adb is not installed");
        QVERIFY(m_keys.isOpen() && m_mouse.isOpen());
        // The server's auto-repeat on, as on a player's desktop.
        QVERIFY(m_keys.setAutoRepeat(200, 30));
        m_acceleration = m_mouse.acceleration();
        m_screen = qEnvironmentVariableIsSet("QUIB_TEST_SECOND_SCREEN") ? 1 : 0;
        QString error;
        QVERIFY2(encodeFlatClips(m_dir.path(), kColour, kLandscape, &m_landscape, &m_portrait, &error),
                 qPrintable(error));
    }

    void cleanup()
    {
        m_keys.releaseAll();
        for (int b = 1; b <= 3; ++b)
            m_mouse.release(b);
        // A program a failed check ended at once could not put it back.
        m_mouse.restoreAcceleration();
    }

    // Fresh starts: each the launcher's own connection, its window placed
    // anew by the window manager.
    void everyStart()
    {
        for (int round = 1; round <= rounds(); ++round) {
            Session s;
            QVERIFY2(start(&s, m_landscape), qPrintable(QStringLiteral("start %1: %2").arg(round).arg(m_log)));
            QVERIFY2(keyMapInForce(&s), qPrintable(QStringLiteral("start %1: %2").arg(round).arg(m_log)));
            QString why;
            QVERIFY2(aim(&s, &why), qPrintable(QStringLiteral("start %1: %2").arg(round).arg(why)));
            quit(&s);
        }
    }

    // Reconnects: the device window closed, and the phone connected again from
    // the launcher's device page.
    void everyReconnect()
    {
        Session s;
        QVERIFY2(start(&s, m_landscape), qPrintable(m_log));
        for (int round = 1; round <= rounds(); ++round) {
            QVERIFY2(keyMapInForce(&s), qPrintable(QStringLiteral("connection %1: %2").arg(round).arg(m_log)));
            QString why;
            QVERIFY2(aim(&s, &why), qPrintable(QStringLiteral("connection %1: %2").arg(round).arg(why)));
            requestClose(s.window);
            QVERIFY2(QTest::qWaitFor([] { return visibleWindows(kDeviceTitle).isEmpty(); }, kBoundMs),
                     "the device window did not close");
            QVERIFY2(reconnectFromLauncher(&s), qPrintable(QStringLiteral("reconnect %1: %2").arg(round).arg(m_log)));
        }
        quit(&s);
    }

    // The window moved by the window manager before the capture: the pointer
    // is held where the picture is now.
    void movedByTheWindowManager()
    {
        Session s;
        QVERIFY2(start(&s, m_landscape), qPrintable(m_log));
        QVERIFY2(keyMapInForce(&s), qPrintable(m_log));
        const QRect before = settledPicture();
        xdotool({"windowmove", s.window, "60", "40"});
        QVERIFY(QTest::qWaitFor([&] { return settledPicture().topLeft() != before.topLeft(); }, kBoundMs));
        QString why;
        QVERIFY2(aim(&s, &why), qPrintable(why));
        quit(&s);
    }

    // The phone turned while the pointer is held: let go at once, with no
    // mouse event; the next moves hold it on the turned picture.
    void turnedWhileHeld()
    {
        Session s;
        QVERIFY2(start(&s, m_landscape), qPrintable(m_log));
        QVERIFY2(keyMapInForce(&s), qPrintable(m_log));
        const QRect landscape = settledPicture();
        QVERIFY2(capture(&s, landscape), qPrintable(m_log));
        s.phone->server.switchVideo(m_portrait);
        QString why;
        QVERIFY2(isPlayers(&why), qPrintable(why));
        const QRect portrait = settledPicture();
        QVERIFY2(portrait.height() > portrait.width(), qPrintable(describe(portrait)));
        QVERIFY2(holdAndAim(&s, portrait, false, &why), qPrintable(why));
        QVERIFY2(letGoByKey(&why), qPrintable(why));
        quit(&s);
    }

    // Full screen (Alt+Return): the pointer is held in the picture there.
    void inFullScreen()
    {
        Session s;
        QVERIFY2(start(&s, m_landscape), qPrintable(m_log));
        QVERIFY2(keyMapInForce(&s), qPrintable(m_log));
        const QRect windowed = settledPicture();
        m_keys.press("Alt_L");
        m_keys.press("Return");
        m_keys.release("Return");
        m_keys.release("Alt_L");
        // The phone's picture fitted to the whole screen: a window the window
        // manager is still growing can stand still for a moment on a loaded
        // machine, so a size that merely stopped changing is not enough.
        QScreen *screen = QGuiApplication::screens().value(m_screen);
        QVERIFY(screen);
        const QSize whole = kLandscape.scaled(screen->size(), Qt::KeepAspectRatio) - QSize(2, 2);
        const QRect full = settledPicture(whole);
        QVERIFY2(full.isValid(), qPrintable(QStringLiteral("the picture did not grow to full screen: %1x%2 from %3x%4")
                                                .arg(picture().width())
                                                .arg(picture().height())
                                                .arg(windowed.width())
                                                .arg(windowed.height())));
        QString why;
        QVERIFY2(aim(&s, &why), qPrintable(why));
        quit(&s);
    }

    // Each way the player leaves the game lets the pointer go at once, with no
    // mouse event; passing over the game window afterwards neither aims nor
    // takes the pointer.
    void letGoWhenThePlayerLeaves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("another client's window activated") << "activate";
        QTest::newRow("Alt+Tab") << "alt-tab";
        QTest::newRow("minimised") << "minimise";
        QTest::newRow("window closed") << "close";
        QTest::newRow("program ended") << "quit";
    }
    void letGoWhenThePlayerLeaves()
    {
        QFETCH(QString, how);
        // Another client's window on the program's screen, away from the
        // device window.
        QProcess other;
        other.start("xmessage", {"-display", display(), "-geometry", "240x60+20+20", "another program"});
        QVERIFY(other.waitForStarted(kBoundMs));
        QString otherId;
        QVERIFY(waitForWindow("^xmessage$", &otherId));

        Session s;
        QVERIFY2(start(&s, m_landscape), qPrintable(m_log));
        QVERIFY2(keyMapInForce(&s), qPrintable(m_log));
        const QRect shown = settledPicture();
        QVERIFY2(capture(&s, shown), qPrintable(m_log));
        if (how == "activate") {
            xdotool({"windowactivate", otherId});
        } else if (how == "alt-tab") {
            // At a hand's pace: the window manager takes the keyboard at Tab
            // and switches at the release of Alt.
            for (const QString step : {"+Alt_L", "+Tab", "-Tab", "-Alt_L"}) {
                if (step.startsWith('+'))
                    m_keys.press(step.mid(1));
                else
                    m_keys.release(step.mid(1));
                QTest::qWait(100);
            }
        } else if (how == "minimise") {
            xdotool({"windowminimize", s.window});
        } else if (how == "close") {
            requestClose(s.window);
        } else {
            s.program->terminate();
        }
        QString why;
        QVERIFY2(isPlayers(&why), qPrintable(why));
        if (how == "quit") {
            // It ended as when closed, and put the pointer's speed back.
            QVERIFY(s.program->waitForEnd());
            QCOMPARE(m_mouse.acceleration(), m_acceleration);
        }
        if (how == "activate" || how == "alt-tab") {
            QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getactivewindow"}).trimmed(), otherId, kBoundMs);
            const int mark = recordCount(s);
            m_mouse.moveTo(shown.center().x(), shown.center().y(), m_screen);
            m_mouse.moveBy(-shown.width() / 2 + 2, 0, 10);
            QTest::qWait(300);
            QCOMPARE(m_mouse.position(), QPoint(shown.center().x() - shown.width() / 2 + 2, shown.center().y()));
            QVERIFY(m_mouse.isFree());
            QVERIFY(touches(s, mark, kMove).isEmpty());
        }
        if (how == "minimise")
            xdotool({"windowactivate", s.window});
        if (s.program->running())
            quit(&s);
        other.kill();
        other.waitForFinished(kBoundMs);
    }
};

int main(int argc, char *argv[])
{
    QuibTest::PrivateXServer::Options options;
    options.windowManager = true;
    if (qEnvironmentVariableIsSet("QUIB_TEST_SECOND_SCREEN")) {
        options.secondScreen = qgetenv("QUIB_TEST_SECOND_SCREEN") + "x24";
    } else {
        options.compositor = true;
    }
    return QuibTest::runOnPrivateX<TestShootingMode>(argc, argv, options);
}

#include "tst_shootingmode.moc"
