// Extreme mode end to end on an X server of its own with a window manager
// (openbox) and a compositor (xcompmgr): a simulated phone behind Debian's adb
// runs the control-only server, the stand-in viewer of tests/support shows the
// picture under the device window, and input in the device window reaches the
// phone while the viewer's picture shows through.
#include "device/extreme/scrcpystarter.h"
#include "device/extreme/scrcpywindow.h"
#include "device/extreme/viewerwindows.h"
#include "device/session/devicemanager.h"
#include "device/session/extremedevice.h"
#include "device/window/extremevideoscreen.h"
#include "device/window/quibtoolbar.h"
#include "foundation/widgets/keepratiowidget.h"
#include "phonelink/server/server.h"

#include "devicerig.h"
#include "support/privatexserver.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include <X11/Xlib.h>

#include <csignal>

using namespace DeviceTest;

namespace {

const QByteArray kName = "SimPhone";

// Where a window stands among the root's children (bottom first): the
// window manager's frame of it, or the window itself.
int stackIndex(WId window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return -1;
    const Window rootWindow = DefaultRootWindow(d);
    Window top = Window(window);
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, top, &root, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        if (parent == rootWindow || !parent)
            break;
        top = parent;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    int index = -1;
    if (XQueryTree(d, rootWindow, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n; ++i)
            if (children[i] == top)
                index = int(i);
        if (children)
            XFree(children);
    }
    XCloseDisplay(d);
    return index;
}

// The screen as the X server shows it, compositor included.
QImage grabRoot(const QString &name)
{
    const QString path = QDir::homePath() + "/" + name;
    QProcess import;
    import.start("import", {"-window", "root", path});
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QImage();
    const QString shown = QuibTest::buildDir() + "/screenshots/" + name;
    QDir().mkpath(QuibTest::buildDir() + "/screenshots");
    QFile::remove(shown);
    QFile::copy(path, shown);
    return QImage(path);
}

bool near(QRgb a, QRgb b, int tolerance = 3)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Counts the close events a window gets.
struct CloseWatch : QObject
{
    explicit CloseWatch(QWidget *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
    int count = 0;
};

bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    return p.waitForFinished(kBoundMs) && p.exitCode() == 0;
}

} // namespace

class TestExtremeDevice : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Rig> m_rig;
    QPointer<Device> m_device;

    ExtremeVideoScreen *window() const
    {
        return m_device ? qobject_cast<ExtremeVideoScreen *>(m_device->videoScreen()) : nullptr;
    }
    ScrcpyWindow *host() const { return window() ? window()->scrcpyWindow() : nullptr; }

    DeviceParams params(bool display = true)
    {
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        p.display = display;
        return p;
    }

    bool startRig()
    {
        m_rig = std::make_unique<Rig>();
        if (!m_rig->started)
            return false;
        m_rig->device->setExtreme(true);
        m_rig->device->setDeviceInfo(kName, 1080, 2400);
        return true;
    }

    // Through the manager, as the launcher does: extreme mode is on.
    bool startSession()
    {
        if (!startRig() || !DeviceManager::instance()->connectDevice(params()))
            return false;
        m_device = DeviceManager::instance()->getDevice(kSerial);
        const bool ready = QTest::qWaitFor(
            [&] {
                return window() && window()->isVisible() && host() && host()->isVisible() && host()->isSampling() &&
                       ViewerWindows::instance()->parentOf(host()->viewerWindow()) ==
                           ViewerWindows::Handle(host()->winId());
            },
            kBoundMs);
        if (!ready)
            qWarning() << "session" << bool(m_device) << "window" << bool(window()) << "shown"
                       << (window() && window()->isVisible()) << "host shown" << (host() && host()->isVisible())
                       << "viewer" << (host() ? host()->viewerWindow() : 0);
        return ready;
    }

    bool hostFollowsContainer()
    {
        KeepRatioWidget *box = window()->keepRatioWidget();
        const auto follows = [&] {
            return host()->pos() == box->mapToGlobal(QPoint(0, 0)) && host()->size() == box->size() &&
                   host()->videoSize() == window()->videoWidget()->size();
        };
        if (QTest::qWaitFor(follows, kBoundMs))
            return true;
        qWarning() << "host at" << host()->geometry() << "video" << host()->videoSize() << "container at"
                   << QRect(box->mapToGlobal(QPoint(0, 0)), box->size()) << "video" << window()->videoWidget()->size()
                   << "window at" << window()->geometry();
        return false;
    }

    bool phoneGot(const std::function<bool(const PhoneSim::ControlRecord &)> &match)
    {
        return QTest::qWaitFor(
            [&] {
                for (const PhoneSim::ControlRecord &r : m_rig->device->controlRecords())
                    if (match(r))
                        return true;
                return false;
            },
            kBoundMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        // The extreme server's file: any file will do for the simulated phone.
        qputenv("QUIB_ANDROID_SERVER_EX_PATH", qgetenv("QUIB_ANDROID_SERVER_PATH"));
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        // A copy of the stand-in viewer, which a case takes away.
        const QString viewer = m_dir.path() + "/viewer";
        QVERIFY(QFile::copy(QuibTest::buildDir() + "/tests/support/quib_standin_viewer", viewer));
        qputenv("QUIB_SCRCPY_PATH", viewer.toLocal8Bit());
        qputenv("QUIB_STANDIN_ARGS_FILE", (m_dir.path() + "/args.txt").toLocal8Bit());
        QCOMPARE(Config::instance()->getScrcpyPath(), viewer);
        Config::instance()->setExtremeMode(true);
    }

    void cleanup()
    {
        if (m_device)
            DeviceManager::instance()->disconnectDevice(kSerial);
        m_rig.reset();
    }

    // The session runs the control-only server and the viewer under its window;
    // a click and a key in the picture reach the phone while the viewer's
    // picture shows through the window.
    void endToEnd()
    {
        QVERIFY(startSession());
        QVERIFY(dynamic_cast<ExtremeDevice *>(m_device.data()));
        QVERIFY(qobject_cast<ExtremeServer *>(m_device->server()));
        QVERIFY(!m_device->demuxer());
        QVERIFY(!m_device->decoder());
        QVERIFY(!window()->glWidget());
        QCOMPARE(window()->windowTitle(), QString("QUIB+ | SimPhone"));
        QVERIFY(hostFollowsContainer());
        const QStringList args =
            QString::fromUtf8(QuibTest::readFile(m_dir.path() + "/args.txt")).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(args.value(0), QString("--serial=") + kSerial);

        window()->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window()->isActiveWindow(), kBoundMs);
        QWidget *video = window()->videoWidget();
        const QPoint inPicture = video->mapToGlobal(QPoint(video->width() / 4, video->height() / 4));
        QVERIFY(xdotool({"mousemove", QString::number(inPicture.x()), QString::number(inPicture.y())}));
        QVERIFY(xdotool({"click", "1"}));
        QVERIFY(phoneGot([](const PhoneSim::ControlRecord &r) { return r.type == 2 && r.action == 0; }));
        QVERIFY(phoneGot([](const PhoneSim::ControlRecord &r) { return r.type == 2 && r.action == 1; }));
        QVERIFY(xdotool({"key", "a"}));
        QVERIFY(phoneGot([](const PhoneSim::ControlRecord &r) { return r.type == 0 && r.keycode == 29; }));

        // What the screen shows: the viewer's quadrants inside the device window,
        // once the viewer and the compositor have drawn them.
        const QPoint bottomRight = video->mapToGlobal(QPoint(video->width() * 3 / 4, video->height() * 3 / 4));
        QImage screen;
        const bool drawn = QTest::qWaitFor(
            [&] {
                screen = grabRoot("extreme-mode.png");
                return !screen.isNull() && near(screen.pixel(inPicture), qRgb(200, 30, 40)) &&
                       near(screen.pixel(bottomRight), qRgb(240, 200, 20));
            },
            kBoundMs);
        QVERIFY(!screen.isNull());
        // Said by the checks below when not.
        Q_UNUSED(drawn);
        QVERIFY2(near(screen.pixel(inPicture), qRgb(200, 30, 40)), qPrintable(QColor(screen.pixel(inPicture)).name()));
        QVERIFY2(near(screen.pixel(bottomRight), qRgb(240, 200, 20)),
                 qPrintable(QColor(screen.pixel(bottomRight)).name()));
        const QPoint inBar = window()->toolBar()->mapToGlobal(QPoint(5, 5));
        QVERIFY(!near(screen.pixel(inBar), qRgb(200, 30, 40), 40));

        // Sampling and screenshots as the session asks for them.
        QSignalSpy sampled(window(), &VideoScreen::colorSimpleFinished);
        window()->addColorPoint(1, QPointF(0.75, 0.25));
        window()->setColorSampleEnabled(true);
        QVERIFY(sampled.wait(kBoundMs));
        QCOMPARE(window()->colorResults().value(1), makeSampledColor(20, 180, 60));
        // Scene sampling follows the scene the engine reports.
        window()->onScenseUpdate(3, "Drive");
        QCOMPARE(host()->currentScene(), 3);
        QSignalSpy shot(m_device.data(), &Device::screenshotFinish);
        emit m_device->screenShot();
        QCOMPARE(shot.size(), 1);
        const QImage picture(shot.at(0).at(0).toString());
        QCOMPARE(picture.size(), video->size());
        QCOMPARE(picture.pixel(picture.width() / 4, picture.height() * 3 / 4), qRgb(30, 60, 220));
    }

    // The host follows the device window, and activating the device window
    // puts it back above the host.
    void moveAndStacking()
    {
        QVERIFY(startSession());
        QVERIFY(hostFollowsContainer());
        window()->move(window()->pos() + QPoint(60, 40));
        QVERIFY(hostFollowsContainer());

        // The device window's own activation at its start has come and gone.
        window()->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window()->isActiveWindow(), kBoundMs);
        // Raised again should a late activation of the device window have come between.
        QTRY_VERIFY_WITH_TIMEOUT((host()->raise(), stackIndex(host()->winId()) > stackIndex(window()->winId())),
                                 kBoundMs);
        // Another window takes the focus; coming back puts the device window on top.
        QWidget other;
        other.setGeometry(10, 10, 100, 100);
        other.show();
        other.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isActiveWindow(), kBoundMs);
        QSignalSpy activated(window(), &ExtremeVideoScreen::windowActivate);
        window()->activateWindow();
        QVERIFY(activated.wait(kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(stackIndex(window()->winId()) > stackIndex(host()->winId()), kBoundMs);

        // A viewer taken in (again) brings both forward, the device window on top.
        QTRY_VERIFY_WITH_TIMEOUT((host()->raise(), stackIndex(host()->winId()) > stackIndex(window()->winId())),
                                 kBoundMs);
        emit host()->scrcpyReady();
        QTRY_VERIFY_WITH_TIMEOUT(stackIndex(window()->winId()) > stackIndex(host()->winId()), kBoundMs);
    }

    // Closing the device window ends the viewer and the session; closing the
    // host window closes the device window.
    void closing_data()
    {
        QTest::addColumn<bool>("closeHost");
        QTest::newRow("device window") << false;
        QTest::newRow("host window") << true;
    }

    void closing()
    {
        QFETCH(bool, closeHost);
        QVERIFY(startSession());
        const pid_t viewer = pid_t(host()->starter()->process()->processId());
        QVERIFY(viewer > 0);
        QPointer<ScrcpyWindow> hostWindow = host();
        // Closed either way, not only deleted: the launcher comes back on the
        // device window's close.
        CloseWatch closed(window());
        if (closeHost)
            host()->QWidget::close();
        else
            window()->toolBar()->findChild<QPushButton *>("closeBtn")->click();
        QVERIFY(QTest::qWaitFor([&] { return m_device.isNull(); }, kBoundMs));
        QCOMPARE(closed.count, 1);
        QTRY_VERIFY_WITH_TIMEOUT(hostWindow.isNull(), kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(viewer, 0) != 0, kBoundMs);
        QVERIFY(!DeviceManager::instance()->isConnected(kSerial));
    }

    // A viewer that is not there is said in the picture area, with where it
    // was looked for; the session and its keys go on.
    void missingViewerIsTold()
    {
        const QString viewer = Config::instance()->getScrcpyPath();
        QVERIFY(QFile::rename(viewer, viewer + ".away"));
        const bool started = startRig() && DeviceManager::instance()->connectDevice(params());
        m_device = DeviceManager::instance()->getDevice(kSerial);
        const bool told =
            started &&
            QTest::qWaitFor([&] { return window() && window()->isVisible() && window()->viewerMessage()->isVisible(); },
                            kBoundMs);
        QTest::qWait(300);
        if (told)
            grabRoot("extreme-mode-no-viewer.png");
        QFile::rename(viewer + ".away", viewer);
        QVERIFY(started);
        QVERIFY(told);
        const QString text = window()->viewerMessage()->text();
        QVERIFY2(text.contains("was not found") && text.contains(viewer), qPrintable(text));
        QVERIFY(window()->viewerMessage()->isVisible());
        QVERIFY(DeviceManager::instance()->isConnected(kSerial));
    }

    // Without display only the control server is made and started.
    void withoutDisplay()
    {
        QVERIFY(startRig());
        ExtremeDevice device(params(false));
        QSignalSpy connected(&device, &Device::deviceDisconnect);
        device.init();
        QVERIFY(!device.videoScreen());
        QVERIFY(!device.inputMappingController());
        QVERIFY(!device.demuxer());
        QVERIFY(qobject_cast<ExtremeServer *>(device.server()));
        QTRY_VERIFY_WITH_TIMEOUT(device.server()->getControlSocket(), kBoundMs);
        // The name comes with the connection's result, a moment after the socket.
        QTRY_COMPARE_WITH_TIMEOUT(device.getModel(), QString(kName), kBoundMs);
    }
};

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QuibTest::PrivateXServer server;
    QuibTest::PrivateXServer::Options options;
    options.screen = "1920x1040x24";
    options.windowManager = true;
    options.compositor = true;
    if (!server.start(options)) {
        fprintf(stderr, "the X server with openbox and xcompmgr did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestExtremeDevice tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_extremedevice.moc"
