#include "foundation/config/config.h"
#include "foundation/mousetap/mousetap_x11.h"

#include "support/privatexserver.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>

#include <memory>

namespace {

constexpr int kWait = 5000;
// The quitting child ends by itself within 20 s of its start, whatever
// happens; on a loaded machine under the sanitizers its start alone takes
// seconds. The bound only keeps a child that never ends from holding the test.
constexpr int kChildEndsWithin = 60000;

struct Control
{
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
    bool operator==(const Control &o) const
    {
        return numerator == o.numerator && denominator == o.denominator && threshold == o.threshold;
    }
};

char *toString(const Control &c)
{
    return QTest::toString(QString("%1/%2 threshold %3").arg(c.numerator).arg(c.denominator).arg(c.threshold));
}

// Notes the pointer events Qt delivers to it, in global coordinates.
class Target : public QWidget
{
public:
    QStringList seen;

protected:
    void mouseMoveEvent(QMouseEvent *e) override { seen << QString("move %1,%2").arg(e->globalX()).arg(e->globalY()); }
    void mousePressEvent(QMouseEvent *e) override
    {
        seen << QString("press %1,%2").arg(e->globalX()).arg(e->globalY());
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        seen << QString("release %1,%2").arg(e->globalX()).arg(e->globalY());
    }
};

} // namespace

// Capture against a real X server (an Xvfb of this test's own). The pointer is
// moved with xdotool, as a user's mouse would, and read back on a connection of
// the test's own.
class TestMouseTap : public QObject
{
    Q_OBJECT

    Display *m_display = nullptr;
    std::unique_ptr<Target> m_window;
    // The X server's own default acceleration.
    const Control m_serverDefault{2, 1, 4};

    Control control() const
    {
        Control c;
        XGetPointerControl(m_display, &c.numerator, &c.denominator, &c.threshold);
        return c;
    }
    void setControl(const Control &c)
    {
        XChangePointerControl(m_display, True, True, c.numerator, c.denominator, c.threshold);
        XSync(m_display, False);
    }
    static bool xdotool(const QStringList &args)
    {
        QProcess p;
        p.start("xdotool", args);
        return p.waitForFinished(kWait) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QPoint moveTo(int x, int y)
    {
        if (!xdotool({"mousemove", QString::number(x), QString::number(y)}))
            return QPoint(-1, -1);
        return pointer();
    }
    QPoint pointer() const
    {
        Window root = 0;
        Window child = 0;
        int rx = -1;
        int ry = -1;
        int wx = 0;
        int wy = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rx, &ry, &wx, &wy, &mask);
        return QPoint(rx, ry);
    }
    void showWindow(QWidget *w, const QRect &geometry)
    {
        w->setGeometry(geometry);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

private slots:
    void initTestCase()
    {
        Config::instance()->init();
        m_display = XOpenDisplay(nullptr);
        QVERIFY(m_display);
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    }
    void cleanupTestCase()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    void init()
    {
        setControl(m_serverDefault);
        Config::instance()->setGlobalMouseSensitivity(7);
        m_window = std::make_unique<Target>();
        showWindow(m_window.get(), QRect(100, 100, 800, 600));
        m_window->setMouseTracking(true);
        // As the player's game window is when the mouse starts to aim.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void speedScale_data()
    {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("speed");
        QTest::newRow("neutral") << 1 << 1 << 10;
        QTest::newRow("server default 2/1") << 2 << 1 << 14;
        QTest::newRow("slowest") << 1 << 32 << 1;
        QTest::newRow("slower than slowest") << 1 << 1000 << 1;
        QTest::newRow("faster than fastest") << 10 << 1 << 20;
        QTest::newRow("quarter") << 1 << 4 << 4;
        QTest::newRow("broken denominator") << 3 << 0 << 10;
    }
    void speedScale()
    {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, speed);
        QCOMPARE(X11MouseTap::speedOfAcceleration(numerator, denominator), speed);
        QCOMPARE(X11MouseTap::speedOfAcceleration(X11MouseTap::accelNumerator(speed), X11MouseTap::kAccelDenominator),
                 speed);
    }

    // Confined to the rectangle from every side, moved by a second capture,
    // freed by release; the speed is the configured one only while captured.
    void confinesAndReleases()
    {
        X11MouseTap tap;
        QCOMPARE(tap.savedSpeed(), 14);
        QCOMPARE(control(), m_serverDefault);

        const QRect r(300, 250, 200, 150);
        tap.grabCursor(r, true);
        QVERIFY(tap.isCaptured());
        // Sensitivity 7 is an acceleration of 0.625 for every step.
        QCOMPARE(control(), (Control{20, 32, 1}));
        QCOMPARE(moveTo(0, 0), QPoint(300, 250));
        QCOMPARE(moveTo(1900, 1000), QPoint(499, 399));
        QCOMPARE(moveTo(0, 330), QPoint(300, 330));

        const QRect r2(600, 400, 100, 100);
        tap.grabCursor(r2, true);
        QCOMPARE(moveTo(0, 0), QPoint(600, 400));
        QCOMPARE(moveTo(1900, 1000), QPoint(699, 499));
        QCOMPARE(control(), (Control{20, 32, 1}));

        tap.grabCursor(QRect(), false);
        QVERIFY(!tap.isCaptured());
        QCOMPARE(control(), m_serverDefault);
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
        QCOMPARE(moveTo(1900, 1000), QPoint(1900, 1000));

        // An empty rectangle captures nothing and leaves the speed alone.
        tap.grabCursor(QRect(300, 250, 0, 150), true);
        QVERIFY(!tap.isCaptured());
        QCOMPARE(control(), m_serverDefault);
        QCOMPARE(moveTo(5, 5), QPoint(5, 5));
    }

    // The grab is made on Qt's own connection: the window under the rectangle
    // keeps receiving moves and clicks, and a click does not end the capture.
    void windowStillReceivesEvents()
    {
        X11MouseTap tap;
        tap.grabCursor(QRect(300, 250, 200, 150), true);
        moveTo(350, 300);
        QVERIFY(xdotool({"click", "1"}));
        moveTo(360, 310);
        QVERIFY(QTest::qWaitFor([&] { return m_window->seen.contains("move 360,310"); }, kWait));
        QVERIFY2(m_window->seen.contains("press 350,300"), qPrintable(m_window->seen.join("; ")));
        QVERIFY(m_window->seen.contains("release 350,300"));
        QVERIFY(tap.isCaptured());
        QCOMPARE(moveTo(0, 0), QPoint(300, 250));
    }

    // A speed slower than 4 at creation is raised to 4, and every release puts
    // back that raised value, not the slower one.
    void slowPointerIsRaised()
    {
        setControl({1, 16, 4}); // speed 2
        X11MouseTap tap;
        QCOMPARE(tap.savedSpeed(), 4);
        QCOMPARE(control(), (Control{8, 32, 4}));
        tap.grabCursor(QRect(300, 250, 200, 150), true);
        QCOMPARE(control(), (Control{20, 32, 1}));
        tap.grabCursor(QRect(), false);
        QCOMPARE(control(), (Control{8, 32, 4}));
    }

    // Out-of-range sensitivities from the ini file are held to 1..20.
    void sensitivityIsClamped_data()
    {
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("numerator");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-5") << -5 << 1;
        QTest::newRow("20") << 20 << 112;
        QTest::newRow("99") << 99 << 112;
    }
    void sensitivityIsClamped()
    {
        QFETCH(int, sensitivity);
        QFETCH(int, numerator);
        Config::instance()->setGlobalMouseSensitivity(sensitivity);
        X11MouseTap tap;
        tap.grabCursor(QRect(300, 250, 200, 150), true);
        QCOMPARE(control(), (Control{numerator, 32, 1}));
    }

    // The place is the X server's: a window moved behind Qt's back (its
    // events not yet read) is held where it is now, not where Qt last saw it.
    void placeAskedOfTheServer()
    {
        X11MouseTap tap;
        QWindow *window = m_window->windowHandle();
        XMoveWindow(m_display, Window(window->winId()), 400, 300);
        XSync(m_display, False);
        QCOMPARE(window->geometry().topLeft(), QPoint(100, 100));
        QCOMPARE(tap.screenRect(window, QRect(10, 20, 50, 40)), QRect(410, 320, 50, 40));
        tap.grabCursor(QRect(410, 320, 50, 40), true);
        QVERIFY(tap.isCaptured());
        QCOMPARE(moveTo(0, 0), QPoint(410, 320));
        QCOMPARE(moveTo(1900, 1000), QPoint(459, 359));
        // Moved again while held: the pointer goes along with the window.
        XMoveWindow(m_display, Window(window->winId()), 500, 350);
        XSync(m_display, False);
        QCOMPARE(moveTo(0, 0), QPoint(510, 370));
    }

    // An area in none of the program's windows, or only partly in one, is
    // not held: the pointer would be kept from every window.
    void areaOutsideTheWindowsIsRefused_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::newRow("beside the window") << QRect(1000, 800, 100, 100);
        QTest::newRow("across its edge") << QRect(850, 300, 100, 100);
    }
    void areaOutsideTheWindowsIsRefused()
    {
        QFETCH(QRect, rect);
        X11MouseTap tap;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cursor capture refused: the area .* lies in none"));
        tap.grabCursor(rect, true);
        QVERIFY(!tap.isCaptured());
        QCOMPARE(control(), m_serverDefault);
        QCOMPARE(moveTo(5, 5), QPoint(5, 5));
    }

    // A window that does not have the keys is not given the pointer (the
    // player could not let it go with a key): it is held once the window is
    // active, and a window that changes size meanwhile, or after, lets it go.
    void heldOnlyForTheActiveWindow()
    {
        X11MouseTap tap;
        QWidget other;
        showWindow(&other, QRect(1200, 100, 300, 300));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        tap.grabCursor(QRect(300, 250, 200, 150), true);
        QVERIFY(!tap.isCaptured());
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(tap.isCaptured());
        QCOMPARE(moveTo(0, 0), QPoint(300, 250));

        m_window->resize(700, 600);
        QVERIFY(QTest::qWaitFor([&] { return !tap.isCaptured(); }, kWait));
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
        QCOMPARE(control(), m_serverDefault);
    }

    // Another client's grab: one it asks for while the pointer is held is
    // refused, and the X server then drops the confinement of ours, which is
    // made again at the next move; one it holds when the capture is made is
    // waited for.
    void anotherClientsGrab_data()
    {
        QTest::addColumn<bool>("heldFirst");
        QTest::newRow("asked for while held") << false;
        QTest::newRow("held at the capture") << true;
    }
    void anotherClientsGrab()
    {
        QFETCH(bool, heldFirst);
        X11MouseTap tap;
        Display *other = XOpenDisplay(nullptr);
        QVERIFY(other);
        const Window root = DefaultRootWindow(other);
        const auto grab = [&] {
            const int status = XGrabPointer(other, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                            None, CurrentTime);
            XSync(other, False);
            return status;
        };
        if (heldFirst) {
            QCOMPARE(grab(), GrabSuccess);
            tap.grabCursor(QRect(300, 250, 200, 150), true);
            QVERIFY(!tap.isCaptured());
            QTest::qWait(100);
            XUngrabPointer(other, CurrentTime);
            XSync(other, False);
            QVERIFY(QTest::qWaitFor([&] { return tap.isCaptured(); }, kWait));
        } else {
            tap.grabCursor(QRect(300, 250, 200, 150), true);
            QCOMPARE(grab(), AlreadyGrabbed);
        }
        moveTo(400, 300);
        moveTo(350, 310);
        QVERIFY(QTest::qWaitFor([&] { return moveTo(0, 0) == QPoint(300, 250); }, kWait));
        QCOMPARE(moveTo(1900, 1000), QPoint(499, 399));
        XCloseDisplay(other);
    }

    // Hiding the window (an unmap), losing activation or shutting down frees the
    // pointer and restores the speed.
    void releasedWhenTheWindowGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("deactivated") << "deactivated";
        QTest::newRow("shutdown") << "shutdown";
        QTest::newRow("window deleted") << "deleted";
        QTest::newRow("tap deleted") << "tap deleted";
    }
    void releasedWhenTheWindowGoes()
    {
        QFETCH(QString, how);
        auto tap = std::make_unique<X11MouseTap>();
        QWidget other;
        if (how == "deactivated") {
            showWindow(&other, QRect(1200, 100, 300, 300));
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        }
        tap->grabCursor(QRect(300, 250, 200, 150), true);
        QCOMPARE(moveTo(0, 0), QPoint(300, 250));
        if (how == "hidden") {
            m_window->hide();
        } else if (how == "minimised") {
            m_window->showMinimized();
        } else if (how == "deactivated") {
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (how == "shutdown") {
            tap->shutdown();
        } else if (how == "deleted") {
            m_window.reset();
        } else {
            tap.reset();
        }
        QVERIFY(QTest::qWaitFor([&] { return control() == m_serverDefault; }, kWait));
        QVERIFY(!tap || !tap->isCaptured());
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
    }

    // Back in the window the capture returns, at the picture's place in it; an
    // explicit release in between ends it for good.
    void comesBackWithActivation()
    {
        X11MouseTap tap;
        QWidget other;
        showWindow(&other, QRect(1200, 100, 300, 300));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        tap.grabCursor(QRect(300, 250, 200, 150), true);
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(control(), m_serverDefault);
        m_window->move(150, 120);
        QVERIFY(
            QTest::qWaitFor([&] { return m_window->windowHandle()->geometry().topLeft() == QPoint(150, 120); }, kWait));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(tap.isCaptured());
        QCOMPARE(control(), (Control{20, 32, 1}));
        QCOMPARE(moveTo(0, 0), QPoint(350, 270));

        tap.grabCursor(QRect(), false);
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(!tap.isCaptured());
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
    }

    // A window that is hidden with no word to us (unmapped at the X level) still
    // frees the pointer: the confining window goes unviewable with it.
    void unmappedBehindQtsBack()
    {
        X11MouseTap tap;
        tap.grabCursor(QRect(300, 250, 200, 150), true);
        QCOMPARE(moveTo(0, 0), QPoint(300, 250));
        XUnmapWindow(m_display, Window(m_window->windowHandle()->winId()));
        XSync(m_display, False);
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
    }

    // The program's way out: after initialize, quitting the application puts the
    // speed back even with the pointer still captured.
    void quittingRestoresTheSpeed()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QuibTest::buildDir() + "/tests/foundation/mousetap_quit_child", QStringList());
        QVERIFY(child.waitForFinished(kChildEndsWithin));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("captured at 20/32"), out.constData());
        QCOMPARE(control(), m_serverDefault);
    }

    // Qt's coordinates are logical: at a scale of 2 the window at (100, 100)
    // sits at (200, 200) on the server, and the capture of (150, 150, 100, 100)
    // holds the pointer in (300, 300)..(499, 499).
    void scaledDesktop()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", "2");
        child.setProcessEnvironment(env);
        child.start(QuibTest::buildDir() + "/tests/foundation/mousetap_quit_child", QStringList{"--hold"});
        QVERIFY(child.waitForStarted(kWait));
        QByteArray out;
        QVERIFY(QTest::qWaitFor(
            [&] {
                out += child.readAllStandardOutput();
                return out.contains("captured") || child.state() == QProcess::NotRunning;
            },
            kWait * 2));
        QVERIFY2(out.contains("captured at 20/32"), out.constData());
        const QPoint topLeft = moveTo(0, 0);
        const QPoint bottomRight = moveTo(1900, 1000);
        child.write("\n");
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(kChildEndsWithin));
        QCOMPARE(topLeft, QPoint(300, 300));
        QCOMPARE(bottomRight, QPoint(499, 499));
        QCOMPARE(control(), m_serverDefault);
        QCOMPARE(moveTo(0, 0), QPoint(0, 0));
    }

    // Where the platform is not X11 the program says so and carries on.
    void otherPlatformsSaySo()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QuibTest::buildDir() + "/tests/foundation/mousetap_quit_child", QStringList());
        QVERIFY(child.waitForFinished(kChildEndsWithin));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("cursor capture is not available on the offscreen platform"), out.constData());
        QCOMPARE(control(), m_serverDefault);
    }
};

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QuibTest::PrivateXServer server;
    if (!server.start()) {
        fprintf(stderr, "Xvfb did not start: %s\n", server.error().constData());
        return 1;
    }
    QApplication app(argc, argv);
    TestMouseTap tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mousetap.moc"
