// The picture's drawing thread held in its GL while the player acts, in the
// built program as a player runs it: started from its launcher, which connects
// the simulated phone and opens the device window by itself, on a desktop of
// the test's own with openbox and xcompmgr. The tests' own hold
// (tests/support/glhold, preloaded) keeps one GL step of the drawing thread
// waiting for longer than any wait of the window's: the first step (the
// shaders' link, before the thread ever drew) or a swap once the picture
// shows. Meanwhile the device window is closed, the connection fails, the
// phone turns, the window goes full screen, or the program is ended.
//
// Nothing may crash or give a sanitizer's report; the held thread ends by
// itself once let go; and the program goes on: the launcher connects the phone
// again (while the old thread is still held, or after it was let go), or the
// same window shows the picture turned or full screen, read back from the X
// server (the phone streams one flat colour). Ended while the thread is held,
// the program ends normally without tearing Qt down under it.

#include "programrun.h"
#include "support/glhold/glholdfile.h"
#include "support/privatexmain.h"
#include "support/xkeyboard.h"
#include "support/xmouse.h"

#include <functional>
#include <memory>

using namespace ShellTest;

namespace {

const QColor kColour(0xd0, 0x60, 0x20);
// The phone's picture; turned, the other way round.
constexpr QSize kLandscape(480, 272);

// What the program says when a window goes while its drawing thread is held,
// when that thread has ended by itself, when the window draws the picture
// itself as its thread never got ready, and when it ends with a thread held.
const QString kLeftBehind = QStringLiteral("the picture thread did not end within 250 ms; it is left to end by itself");
const QString kEndedByItself = QStringLiteral("a picture thread left to end by itself has ended");
const QString kDrawnWithout = QStringLiteral("the picture's drawing thread is not ready after");
const QString kEndedHeld =
    QStringLiteral("main: a picture's drawing thread still runs; ending without tearing Qt down");

// What the sanitizers print when they find a fault.
const QStringList kSanitizerReports{"AddressSanitizer", "runtime error:", "LeakSanitizer", "ThreadSanitizer"};

// Closing the window while its thread is held races the window's
// destruction: the road is walked this often in one run.
constexpr int kCloseRounds = 3;

// The widget draws the frames itself when the drawing thread is not ready
// this long after the first (the program's own bound, not the test's).
constexpr int kReadyBoundMs = 8000;

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The picture fills its area with the colour: not what was left of an old
// one at another size.
bool filled(const QImage &shot, const QRect &area)
{
    const QRect inner = area.adjusted(3, 3, -3, -3);
    if (inner.width() < 4 || inner.height() < 4)
        return false;
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const QPoint at(inner.left() + inner.width() * i / 4, inner.top() + inner.height() * j / 4);
            if (!near(shot.pixel(at), kColour))
                return false;
        }
    }
    return true;
}

// A picture of the given shape (width to height) and at least this large.
std::function<bool(const QRect &)> shaped(const QSize &shape, const QSize &minimum = QSize(100, 100))
{
    return [shape, minimum](const QRect &r) {
        if (r.width() < minimum.width() || r.height() < minimum.height())
            return false;
        const double want = double(shape.width()) / shape.height();
        return qAbs(double(r.width()) / r.height() - want) < want * 0.05;
    };
}

// A phone streaming the colour, and the program started as a player starts it
// with the hold preloaded.
struct Session
{
    // A failure shows what the program printed.
    ~Session()
    {
        if (program && QTest::currentTestFailed())
            qInfo().noquote() << "the end of the program's output:\n" << program->output().right(8000);
    }

    std::unique_ptr<ProgramRun> program;
    std::unique_ptr<StreamingPhone> phone;
    std::unique_ptr<QuibTest::GlHold> hold;
    QString window;
};

} // namespace

class TestHeldPicture : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_landscape;
    PhoneSim::H264Clip m_portrait;
    QuibTest::XKeyboard m_keys;
    QuibTest::XMouse m_mouse;
    QString m_log;

    // Started, its thread held and (unless the phone's server is not to
    // answer) the device window shown.
    bool start(Session *s, const QString &step, int nth, bool serverAnswers = true)
    {
        s->program = std::make_unique<ProgramRun>();
        if (!s->program->ready()) {
            m_log = "the program's folders could not be made";
            return false;
        }
        s->program->holdGl();
        s->hold = std::make_unique<QuibTest::GlHold>(s->program->glHoldFile());
        s->phone = std::make_unique<StreamingPhone>(m_landscape);
        if (!serverAnswers)
            s->phone->server.setConnectDelay(-1);
        if (!s->hold->arm(step, nth) || !s->phone->sim.start()) {
            m_log = "the hold or the phone could not be set up";
            return false;
        }
        s->program->routeAdbTo(s->phone->sim.port());
        if (!s->program->start()) {
            m_log = "the program did not start";
            return false;
        }
        return serverAnswers ? heldWithWindow(s) : held(s);
    }

    // The drawing thread held in the armed step, and the device window shown.
    bool heldWithWindow(Session *s)
    {
        if (!held(s))
            return false;
        if (!waitForWindow(kDeviceTitle, &s->window)) {
            m_log = "no device window";
            return false;
        }
        return true;
    }

    bool held(Session *s)
    {
        if (!QTest::qWaitFor([&] { return s->hold->isHeld() || !s->program->running(); }, kBoundMs) ||
            !s->hold->isHeld()) {
            m_log = QStringLiteral("the drawing thread was never held; the program %1").arg(s->program->endState());
            return false;
        }
        return true;
    }

    // The program runs on, and has printed no sanitizer's report.
    bool unharmed(Session *s, const QString &when)
    {
        const QString prefix = when.isEmpty() ? QString() : when + ": ";
        const QString output = s->program->output();
        for (const QString &report : kSanitizerReports) {
            if (output.contains(report)) {
                m_log = QStringLiteral("%1the program printed a report (%2)").arg(prefix, report);
                return false;
            }
        }
        if (!s->program->running()) {
            m_log = QStringLiteral("%1the program %2").arg(prefix, s->program->endState());
            return false;
        }
        return true;
    }

    // Let go, the held call goes on into the GL.
    bool release(Session *s)
    {
        s->hold->release();
        if (!QTest::qWaitFor([&] { return s->hold->isReleased(); }, kBoundMs)) {
            m_log = "the held call did not go on once let go";
            return false;
        }
        return true;
    }

    // The program has said this so often (bounded); one that ends or reports
    // meanwhile never will.
    bool says(Session *s, const QString &line, int times)
    {
        const auto said = [&] { return s->program->output().count(line); };
        if (QTest::qWaitFor([&] { return said() >= times || !unharmed(s, QString()); }, kBoundMs) && said() >= times)
            return true;
        m_log = QStringLiteral("the program said \"%1\" %2 times, not %3; %4")
                    .arg(line)
                    .arg(said())
                    .arg(times)
                    .arg(unharmed(s, QString()) ? QStringLiteral("it runs on") : m_log);
        return false;
    }

    // The window's picture gone while its thread was held, the n-th time in
    // this run: the program says it left the thread, runs on, and has not let
    // it go on.
    bool leftHeld(Session *s, int n)
    {
        // Hidden at once, the window is torn down only once its session's
        // threads have ended: the thread is let go no earlier.
        if (!says(s, kLeftBehind, n) || !unharmed(s, "the window gone"))
            return false;
        if (s->hold->isReleased()) {
            m_log = "the held call went on before it was let go";
            return false;
        }
        return true;
    }

    // Once let go, the thread left behind ends by itself, the n-th in this run.
    bool endsByItself(Session *s, int n) { return release(s) && says(s, kEndedByItself, n) && unharmed(s, "let go"); }

    // The device window gone while its thread was held, the n-th time in this
    // run: the launcher comes back, and the player connects the phone again
    // from there, before or after the thread is let go, and its picture shows.
    bool outlivedByItsThread(Session *s, int n, bool connectWhileHeld)
    {
        if (!deviceWindowGoes())
            return false;
        if (!waitForWindow(kLauncherTitle)) {
            m_log = "the launcher did not come back";
            return false;
        }
        if (!leftHeld(s, n))
            return false;
        // A new thread draws the new window's picture meanwhile.
        if (connectWhileHeld && !reconnect(s))
            return false;
        return endsByItself(s, n) && (connectWhileHeld || reconnect(s));
    }

    // The phone's picture in the device window as the X server shows it: of
    // the expected shape, and filled with the colour (bounded).
    bool pictureShows(const QString &window, const std::function<bool(const QRect &)> &fits, int boundMs = kBoundMs)
    {
        QRect frame;
        QRect seen;
        const bool shows = QTest::qWaitFor(
            [&] {
                frame = windowGeometry(window);
                const QImage shot = screenShot();
                seen = areaOfColour(shot.copy(frame), kColour).translated(frame.topLeft());
                return fits(seen) && filled(shot, seen);
            },
            boundMs);
        if (!shows)
            m_log = QStringLiteral("the picture shows as %1 in the window of %2").arg(describe(seen), describe(frame));
        return shows;
    }

    bool deviceWindowGoes()
    {
        if (!QTest::qWaitFor([] { return visibleWindows(kDeviceTitle).isEmpty(); }, kBoundMs)) {
            m_log = "the device window did not go";
            return false;
        }
        return true;
    }

    // The launcher's device page as the player uses it, the phone's picture
    // in the new device window.
    bool reconnect(Session *s)
    {
        return reconnectFromLauncher(m_mouse, &s->window, &m_log) && pictureShows(s->window, shaped(kLandscape));
    }

    // The page that says why a connection failed leads on to the devices:
    // its one button (of the launcher's blue, rgb 12, 150, 190) clicked.
    bool toTheDevicePage()
    {
        QString launcher;
        if (!waitForWindow(kLauncherTitle, &launcher)) {
            m_log = "the launcher does not show the failure";
            return false;
        }
        QRect button;
        const bool found = QTest::qWaitFor(
            [&] {
                const QRect frame = windowGeometry(launcher);
                button = areaOfColour(screenShot().copy(frame), QColor(12, 150, 190)).translated(frame.topLeft());
                return button.width() >= 60 && button.height() >= 15;
            },
            kBoundMs);
        if (!found) {
            m_log = "no button on the failure's page";
            return false;
        }
        m_mouse.moveTo(button.center().x(), button.center().y(), 0);
        m_mouse.click();
        return true;
    }

    // Alt+Return in the device window, given the keys by the window manager.
    bool goFullScreen(Session *s)
    {
        xdotool({"windowactivate", s->window});
        if (!QTest::qWaitFor([&] { return xdotool({"getactivewindow"}).trimmed() == s->window; }, kBoundMs)) {
            m_log = "the device window never got the keys";
            return false;
        }
        m_keys.press("Alt_L");
        m_keys.press("Return");
        m_keys.release("Return");
        m_keys.release("Alt_L");
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (!QTest::qWaitFor([&] { return windowGeometry(s->window).size() == screen; }, kBoundMs)) {
            m_log = QStringLiteral("the window did not go full screen: %1").arg(describe(windowGeometry(s->window)));
            return false;
        }
        return true;
    }

    // The picture fitted to the whole screen.
    std::function<bool(const QRect &)> fullScreen() const
    {
        const QSize whole = kLandscape.scaled(QGuiApplication::primaryScreen()->size(), Qt::KeepAspectRatio);
        return shaped(kLandscape, whole - QSize(2, 2));
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/adb"))
            QSKIP("adb is not installed");
        QVERIFY(m_keys.isOpen() && m_mouse.isOpen());
        // The server's auto-repeat on, as on a player's desktop.
        QVERIFY(m_keys.setAutoRepeat(200, 30));
        QVERIFY(QFileInfo(QuibTest::buildDir() + "/tests/support/libquib_glhold.so").isFile());
        QString error;
        QVERIFY2(encodeFlatClips(m_dir.path(), kColour, kLandscape, &m_landscape, &m_portrait, &error),
                 qPrintable(error));
    }

    void cleanup()
    {
        m_keys.releaseAll();
        for (int b = 1; b <= 3; ++b)
            m_mouse.release(b);
    }

    // Each of the player's acts while the thread is held in its first GL step
    // (it never drew) or in a swap (the picture was up).
    void heldWhileThePlayerActs_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("act");
        const struct
        {
            const char *name;
            const char *step;
            int nth;
        } steps[] = {{"first GL step", "glLinkProgram", 1}, {"a swap", "glXSwapBuffers", 2}};
        const struct
        {
            const char *name;
            const char *act;
        } acts[] = {{"window closed", "close"},
                    {"connection failed", "fail"},
                    {"phone turned", "turn"},
                    {"full screen", "full screen"},
                    {"every window closed", "quit"}};
        for (const auto &s : steps) {
            for (const auto &a : acts)
                QTest::addRow("%s, %s", s.name, a.name) << s.step << s.nth << a.act;
        }
        // As the players met it: the window goes with a connection that
        // fails before it ever showed.
        QTest::addRow("first GL step, connection failed before the picture") << "glLinkProgram" << 1 << "fail early";
        QTest::addRow("first GL step, ended by the system") << "glLinkProgram" << 1 << "terminate";
    }
    void heldWhileThePlayerActs()
    {
        QFETCH(QString, step);
        QFETCH(int, nth);
        QFETCH(QString, act);
        Session s;
        QVERIFY2(start(&s, step, nth, act != "fail early"), qPrintable(m_log));

        if (act == "close") {
            for (int round = 1; round <= kCloseRounds; ++round) {
                const QString when = QStringLiteral("round %1: ").arg(round);
                if (round > 1 && step == "glXSwapBuffers") {
                    // The window the player connected last round: its thread
                    // held in mid-stream.
                    QVERIFY(s.hold->arm(step, nth));
                    QVERIFY2(heldWithWindow(&s), qPrintable(when + m_log));
                } else if (round > 1) {
                    // That window goes, and the next one's thread is held.
                    requestClose(s.window);
                    QVERIFY2(deviceWindowGoes(), qPrintable(when + m_log));
                    QVERIFY(s.hold->arm(step, nth));
                    QVERIFY2(reconnectFromLauncher(m_mouse, &s.window, &m_log), qPrintable(when + m_log));
                    QVERIFY2(heldWithWindow(&s), qPrintable(when + m_log));
                }
                requestClose(s.window);
                QVERIFY2(outlivedByItsThread(&s, round, round % 2 == 1), qPrintable(when + m_log));
            }
        } else if (act == "fail") {
            s.phone->server.crash();
            QVERIFY2(outlivedByItsThread(&s, 1, true), qPrintable(m_log));
        } else if (act == "fail early") {
            // The phone's server ends before it ever connected, and the
            // launcher says so; the device window never showed.
            QVERIFY(QTest::qWaitFor([&] { return !s.phone->server.launches().isEmpty(); }, kBoundMs));
            s.phone->server.endShell(1);
            QVERIFY2(says(&s, "did not come up", 1), qPrintable(m_log));
            QVERIFY2(leftHeld(&s, 1), qPrintable(m_log));
            QVERIFY(visibleWindows(kDeviceTitle).isEmpty());
            // The phone answers now; the player connects it again while the
            // thread is still held.
            s.phone->server.setConnectDelay(0);
            QVERIFY2(toTheDevicePage(), qPrintable(m_log));
            QVERIFY2(reconnect(&s), qPrintable(m_log));
            QVERIFY2(endsByItself(&s, 1), qPrintable(m_log));
        } else if (act == "turn" || act == "full screen") {
            const QString before = s.window;
            std::function<bool(const QRect &)> fits;
            if (act == "turn") {
                s.phone->server.switchVideo(m_portrait);
                QVERIFY2(
                    QTest::qWaitFor(
                        [&] {
                            const QRect frame = windowGeometry(s.window);
                            return frame.height() > frame.width();
                        },
                        kBoundMs),
                    qPrintable(QStringLiteral("the window did not turn: %1").arg(describe(windowGeometry(s.window)))));
                fits = shaped(kLandscape.transposed());
            } else {
                QVERIFY2(goFullScreen(&s), qPrintable(m_log));
                fits = fullScreen();
            }
            QVERIFY2(unharmed(&s, "held"), qPrintable(m_log));
            if (step == "glLinkProgram") {
                // A thread that never got ready: the window draws the picture
                // itself, while the thread is still held.
                QVERIFY2(pictureShows(s.window, fits, kBoundMs + kReadyBoundMs), qPrintable(m_log));
                QVERIFY2(says(&s, kDrawnWithout, 1), qPrintable(m_log));
                QVERIFY2(leftHeld(&s, 1), qPrintable(m_log));
                QVERIFY2(endsByItself(&s, 1), qPrintable(m_log));
            } else {
                // The same thread draws on once let go.
                QVERIFY2(release(&s), qPrintable(m_log));
            }
            QVERIFY2(pictureShows(s.window, fits), qPrintable(m_log));
            QVERIFY2(unharmed(&s, "let go"), qPrintable(m_log));
            QCOMPARE(visibleWindows(kDeviceTitle), QStringList{before});
        } else {
            bool ended = false;
            if (act == "quit") {
                ended = s.program->quit();
            } else {
                s.program->terminate();
                ended = s.program->waitForEnd() && s.program->endState() == "ended with exit code 0";
            }
            const QString output = s.program->output();
            for (const QString &report : kSanitizerReports)
                QVERIFY2(!output.contains(report), qPrintable(report));
            QVERIFY2(ended, qPrintable(QStringLiteral("asked to end, the program %1").arg(s.program->endState())));
            QVERIFY2(output.contains(kEndedHeld), "the program did not say it ended without tearing Qt down");
            return;
        }
        const bool ended = s.program->quit();
        const QString output = s.program->output();
        for (const QString &report : kSanitizerReports)
            QVERIFY2(!output.contains(report), qPrintable(report));
        QVERIFY2(ended, qPrintable(QStringLiteral("closed, the program %1").arg(s.program->endState())));
    }
};

int main(int argc, char *argv[])
{
    // A desktop with a compositing window manager, as the players' who met the
    // crash.
    QuibTest::PrivateXServer::Options options;
    options.windowManager = true;
    options.compositor = true;
    return QuibTest::runOnPrivateX<TestHeldPicture>(argc, argv, options);
}

#include "tst_heldpicture.moc"
