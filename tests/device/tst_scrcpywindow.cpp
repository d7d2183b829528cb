// The external viewer's host window on an X server of its own with a window
// manager (openbox) and a compositor (xcompmgr), driven by the stand-in viewer
// of tests/support: its command line, finding and taking in its shown window,
// placing it, sampling its four painted quadrants, screenshots, and its end.
#include "device/extreme/scrcpystarter.h"
#include "device/extreme/scrcpywindow.h"
#include "device/extreme/viewerwindows.h"
#include "foundation/config/config.h"

#include "support/picturesizes.h"
#include "support/privatexserver.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <memory>

namespace {

constexpr int kWait = 10000;

// The stand-in's quadrant colours (top left, top right, bottom left, bottom right).
const SampledColor kTopLeft = makeSampledColor(200, 30, 40);
const SampledColor kTopRight = makeSampledColor(20, 180, 60);
const SampledColor kBottomLeft = makeSampledColor(30, 60, 220);
const SampledColor kBottomRight = makeSampledColor(240, 200, 20);

// Reads X facts with a connection of the test's own.
class XProbe
{
public:
    XProbe()
        : m_display(XOpenDisplay(nullptr))
    {}
    ~XProbe()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Window parentOf(Window w)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(m_display, w, &root, &parent, &children, &n))
            return 0;
        if (children)
            XFree(children);
        return parent;
    }
    QRect geometry(Window w)
    {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(m_display, w, &root, &x, &y, &width, &height, &border, &depth))
            return QRect();
        return QRect(x, y, int(width), int(height));
    }
    long pidOf(Window w)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        long pid = 0;
        if (XGetWindowProperty(m_display, w, XInternAtom(m_display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success &&
            data && count == 1)
            pid = long(*reinterpret_cast<unsigned long *>(data));
        if (data)
            XFree(data);
        return pid;
    }
    bool isViewable(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_display, w, &a) && a.map_state == IsViewable;
    }

private:
    Display *m_display;
};

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

DeviceParams params(const QString &serial = "SIM0001")
{
    DeviceParams p;
    p.serial = serial;
    p.bitRate = 8000000;
    p.maxFps = 60;
    p.maxSize = 720;
    return p;
}

} // namespace

class TestScrcpyWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<ScrcpyWindow>> m_hosts;

    QString argsFile() const { return m_dir.path() + "/args.txt"; }
    QString eventsFile() const { return m_dir.path() + "/events.txt"; }

    // A host of 801x600 at (100, 100) with the viewer on a 400x600 rectangle.
    ScrcpyWindow *makeHost(bool start = true, QSize video = QSize(400, 600))
    {
        m_hosts.push_back(std::make_unique<ScrcpyWindow>());
        ScrcpyWindow *host = m_hosts.back().get();
        host->resize(801, 600);
        host->move(100, 100);
        host->show();
        if (video.isValid())
            host->setGcrcpyGeo(video);
        if (start)
            host->start(params());
        return host;
    }

    static bool waitEmbedded(ScrcpyWindow *host)
    {
        return QTest::qWaitFor(
            [&] {
                return host->viewerWindow() && ViewerWindows::instance()->parentOf(host->viewerWindow()) ==
                                                   ViewerWindows::Handle(host->winId());
            },
            kWait);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString viewer = QuibTest::buildDir() + "/tests/support/quib_standin_viewer";
        QVERIFY2(QFile::exists(viewer), qPrintable(viewer));
        qputenv("QUIB_SCRCPY_PATH", viewer.toLocal8Bit());
        qputenv("QUIB_STANDIN_ARGS_FILE", argsFile().toLocal8Bit());
        qputenv("QUIB_STANDIN_EVENTS_FILE", eventsFile().toLocal8Bit());
        Config::instance()->init();
        QCOMPARE(Config::instance()->getScrcpyPath(), viewer);
    }

    void init()
    {
        QFile::remove(argsFile());
        QFile::remove(eventsFile());
        Config::instance()->setOrientation(0);
        qunsetenv("QUIB_STANDIN_FLOOD");
        qunsetenv("QUIB_STANDIN_IGNORE_TERM");
    }

    void cleanup() { m_hosts.clear(); }

    void arguments_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QStringList>("expected");
        const QStringList four{"--serial=SIM0001", "--bit-rate=8000000", "--max-fps=60", "--max-size=720"};
        QTest::newRow("free orientation") << 0 << four;
        QTest::newRow("locked to 2") << 2 << (four + QStringList{"--lock-video-orientation=2"});
    }

    void arguments()
    {
        QFETCH(int, orientation);
        QFETCH(QStringList, expected);
        Config::instance()->setOrientation(orientation);
        QCOMPARE(ScrcpyStarter::arguments(params()), expected);
    }

    // The viewer gets the table's command line, and its shown window (not the
    // hidden helper it made first) goes into the host, centred on the picture.
    void takesTheShownWindowIn()
    {
        Config::instance()->setOrientation(2);
        ScrcpyWindow *host = makeHost();
        QSignalSpy ready(host, &ScrcpyWindow::scrcpyReady);
        QVERIFY(waitEmbedded(host));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(readLines(argsFile()), ScrcpyStarter::arguments(params()));

        XProbe x;
        const Window viewer = Window(host->viewerWindow());
        QCOMPARE(x.pidOf(viewer), long(host->starter()->process()->processId()));
        QVERIFY(x.isViewable(viewer));
        // The window manager must not take it back a moment later.
        QTest::qWait(300);
        QCOMPARE(x.parentOf(viewer), Window(host->winId()));
        QCOMPARE(x.geometry(viewer), QRect(200, 0, 400, 600));
        QVERIFY(host->isSampling());

        // A new picture size re-centres it.
        host->setGcrcpyGeo(QSize(600, 338));
        QCOMPARE(host->viewerRect(), QRect(100, 131, 600, 338));
        QTRY_COMPARE_WITH_TIMEOUT(x.geometry(viewer), QRect(100, 131, 600, 338), kWait);
    }

    void pixelOfRelativePosition_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("top left") << QPointF(0, 0) << QPoint(0, 0);
        QTest::newRow("bottom right is the last pixel") << QPointF(1, 1) << QPoint(99, 49);
        QTest::newRow("centre") << QPointF(0.5, 0.5) << QPoint(50, 25);
        QTest::newRow("outside is clamped") << QPointF(-3, 7) << QPoint(0, 49);
        QTest::newRow("not a number") << QPointF(qQNaN(), qInf()) << QPoint(0, 0);
    }

    void pixelOfRelativePosition()
    {
        QFETCH(QPointF, pos);
        QFETCH(QPoint, pixel);
        ScrcpyWindow host;
        QPoint p;
        QVERIFY(!host.toPixel(pos, &p)); // no picture size yet
        host.resize(100, 50);
        host.setGcrcpyGeo(QSize(100, 50));
        QVERIFY(host.toPixel(pos, &p));
        QCOMPARE(p, pixel);
    }

    // Every picture size a phone sends, odd ones down to one pixel: the
    // corners are the first and the last pixel, nothing falls outside.
    void pixelsInsideAtEverySize()
    {
        ScrcpyWindow host;
        const QPointF positions[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0.5, 0.5}, {0.999, 0.001}};
        for (const QSize &size : QuibTest::phonePictureSizes() + QuibTest::oddPictureSizes()) {
            host.resize(size);
            host.setGcrcpyGeo(size);
            for (const QPointF &pos : positions) {
                QPoint p;
                QVERIFY(host.toPixel(pos, &p));
                QVERIFY2(p.x() >= 0 && p.y() >= 0 && p.x() < size.width() && p.y() < size.height(),
                         qPrintable(QuibTest::sizeText(size)));
            }
            QPoint last;
            QVERIFY(host.toPixel(QPointF(1, 1), &last));
            QCOMPARE(last, QPoint(size.width() - 1, size.height() - 1));
        }
    }

    // Quadrant centres and the corners read the painted colours: a red/blue swap
    // or an off-by-one at the edge shows here, at even and odd sizes.
    void samplesThePaintedColours_data()
    {
        QTest::addColumn<QSize>("video");
        QTest::newRow("400x600") << QSize(400, 600);
        QTest::newRow("odd 401x361") << QSize(401, 361);
    }
    void samplesThePaintedColours()
    {
        QFETCH(QSize, video);
        ScrcpyWindow *host = makeHost(true, video);
        QVERIFY(waitEmbedded(host));
        const int errors = ViewerWindows::instance()->errorCount();
        const QVector<QPair<QPointF, SampledColor>> points{{{0.25, 0.25}, kTopLeft},    {{0.75, 0.25}, kTopRight},
                                                           {{0.25, 0.75}, kBottomLeft}, {{0.75, 0.75}, kBottomRight},
                                                           {{0, 0}, kTopLeft},          {{1, 1}, kBottomRight},
                                                           {{1, 0}, kTopRight},         {{0, 1}, kBottomLeft}};
        for (int i = 0; i < points.size(); ++i) {
            host->addColorPoint(i, points[i].first);
            host->addScenePoint(-1, 100 + i, points[i].first);
        }
        QSignalSpy colors(host, &ScrcpyWindow::colorSimpleFinished);
        QSignalSpy scenes(host, &ScrcpyWindow::scenseColorSimpleFinished);
        // Off: the timer runs, nothing is read or announced.
        QTest::qWait(300);
        QCOMPARE(colors.count(), 0);
        QCOMPARE(scenes.count(), 0);

        host->setColorSampleEnabled(true);
        QVERIFY(colors.wait(kWait));
        // The viewer paints a moment after it was taken in and resized: the
        // passes that follow must read its colours.
        SampledColorHash expected;
        SampledColorHash expectedScene;
        for (int i = 0; i < points.size(); ++i) {
            expected.insert(i, points[i].second);
            expectedScene.insert(100 + i, points[i].second);
        }
        QTRY_COMPARE_WITH_TIMEOUT(host->colorResults(), expected, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(host->sceneResults(), expectedScene, kWait);
        QVERIFY(scenes.count() > 0);
        const SampledColorHash sceneResults = host->sceneResults();
        SampledColor one = 0;
        QVERIFY(host->colorResult(0, one));
        QCOMPARE(one, kTopLeft);
        QVERIFY(!host->colorResult(42, one));

        // A scene without points announces nothing and keeps the last results.
        host->setCurrentScene(7);
        scenes.clear();
        QVERIFY(colors.wait(kWait));
        QTest::qWait(200);
        QCOMPARE(scenes.count(), 0);
        QCOMPARE(host->sceneResults(), sceneResults);
        QCOMPARE(ViewerWindows::instance()->errorCount(), errors);
    }

    // Passes of each kind are 66 ms apart on the sampling clock.
    void throttlesPasses()
    {
        ScrcpyWindow *host = makeHost();
        QVERIFY(waitEmbedded(host));
        qint64 now = 1000;
        host->setClockForTesting([&now] { return now; });
        host->addColorPoint(1, QPointF(0.5, 0.5));
        host->setColorSampleEnabled(true);
        QSignalSpy colors(host, &ScrcpyWindow::colorSimpleFinished);
        host->sampleTick();
        const int first = colors.count();
        QVERIFY(first >= 1);
        now += 65;
        host->sampleTick();
        QCOMPARE(colors.count(), first);
        now += 1;
        host->sampleTick();
        QCOMPARE(colors.count(), first + 1);
    }

    // Before the picture's size is known nothing is read, and no X error follows.
    void noSamplingBeforeTheGeometry()
    {
        ScrcpyWindow *host = makeHost(true, QSize());
        QTRY_VERIFY_WITH_TIMEOUT(host->viewerWindow() != 0, kWait);
        const int errors = ViewerWindows::instance()->errorCount();
        host->addColorPoint(1, QPointF(1, 1));
        host->setColorSampleEnabled(true);
        QSignalSpy colors(host, &ScrcpyWindow::colorSimpleFinished);
        QTest::qWait(300);
        QCOMPARE(colors.count(), 0);
        QCOMPARE(ViewerWindows::instance()->errorCount(), errors);
        host->setGcrcpyGeo(QSize(400, 600));
        QVERIFY(colors.wait(kWait));
        QTRY_COMPARE_WITH_TIMEOUT(host->colorResults().value(1), kBottomRight, kWait);
    }

    void twoHostsTakeTwoViewers()
    {
        ScrcpyWindow *a = makeHost();
        ScrcpyWindow *b = makeHost();
        QVERIFY(waitEmbedded(a));
        QVERIFY(waitEmbedded(b));
        QVERIFY(a->viewerWindow() != b->viewerWindow());
        XProbe x;
        QCOMPARE(x.pidOf(Window(a->viewerWindow())), long(a->starter()->process()->processId()));
        QCOMPARE(x.pidOf(Window(b->viewerWindow())), long(b->starter()->process()->processId()));
    }

    // A viewer that dies stops the sampling; nothing reads through its old window.
    void killedViewerStopsSampling()
    {
        ScrcpyWindow *host = makeHost();
        QVERIFY(waitEmbedded(host));
        host->addColorPoint(1, QPointF(0.5, 0.5));
        host->setColorSampleEnabled(true);
        QSignalSpy colors(host, &ScrcpyWindow::colorSimpleFinished);
        QVERIFY(colors.wait(kWait));
        ::kill(pid_t(host->starter()->process()->processId()), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!host->isSampling(), kWait);
        QCOMPARE(host->viewerWindow(), ViewerWindows::Handle(0));
        // A pass between the viewer's death and its notice may meet the window
        // gone (a noted, harmless error); after the notice nothing reads at all.
        const int errors = ViewerWindows::instance()->errorCount();
        colors.clear();
        QTest::qWait(300);
        host->sampleTick();
        QCOMPARE(colors.count(), 0);
        QCOMPARE(ViewerWindows::instance()->errorCount(), errors);
        QVERIFY(!host->screenShot(m_dir.path() + "/gone.png"));
        QVERIFY(!QFile::exists(m_dir.path() + "/gone.png"));
    }

    void endsTheViewer_data()
    {
        QTest::addColumn<bool>("ignoreTerm");
        QTest::newRow("signal") << false;
        // Only the close message can end it then.
        QTest::newRow("close message") << true;
    }

    void endsTheViewer()
    {
        QFETCH(bool, ignoreTerm);
        if (ignoreTerm)
            qputenv("QUIB_STANDIN_IGNORE_TERM", "1");
        ScrcpyWindow *host = makeHost();
        QVERIFY(waitEmbedded(host));
        const pid_t pid = pid_t(host->starter()->process()->processId());
        m_hosts.clear();
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, kWait);
        if (ignoreTerm)
            QCOMPARE(readLines(eventsFile()), QStringList({"shown", "closed"}));
    }

    void screenshots()
    {
        ScrcpyWindow without;
        const QString none = m_dir.path() + "/none.png";
        QVERIFY(!without.screenShot(none));
        QVERIFY(!QFile::exists(none));

        ScrcpyWindow *host = makeHost();
        QVERIFY(waitEmbedded(host));
        // Once the viewer has painted.
        host->addColorPoint(1, QPointF(0.75, 0.75));
        host->setColorSampleEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(host->colorResults().value(1), kBottomRight, kWait);
        const QString path = m_dir.path() + "/viewer.png";
        QVERIFY(host->screenShot(path));
        const QImage shot(path);
        QCOMPARE(shot.size(), QSize(400, 600));
        QCOMPARE(shot.pixel(100, 150), qRgb(200, 30, 40));
        QCOMPARE(shot.pixel(300, 150), qRgb(20, 180, 60));
        QCOMPARE(shot.pixel(100, 450), qRgb(30, 60, 220));
        QCOMPARE(shot.pixel(399, 599), qRgb(240, 200, 20));
    }

    // A viewer that writes far more than a pipe holds before it shows its window
    // still gets there.
    void floodingViewerIsNotBlocked()
    {
        qputenv("QUIB_STANDIN_FLOOD", QByteArray::number(4 * 1024 * 1024));
        ScrcpyWindow *host = makeHost();
        QVERIFY(waitEmbedded(host));
        // Consumed as it came, not piled up in memory.
        QCOMPARE(host->starter()->process()->bytesAvailable(), qint64(0));
    }

    // A closed host goes, and its viewer with it.
    void closingTheHost()
    {
        auto *host = new ScrcpyWindow;
        host->resize(400, 600);
        host->setGcrcpyGeo(QSize(400, 600));
        host->show();
        host->start(params());
        QVERIFY(waitEmbedded(host));
        const pid_t pid = pid_t(host->starter()->process()->processId());
        QPointer<ScrcpyWindow> guard(host);
        QSignalSpy closed(host, &ScrcpyWindow::close);
        host->QWidget::close();
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, kWait);
    }
};

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QuibTest::PrivateXServer server;
    QuibTest::PrivateXServer::Options options;
    options.windowManager = true;
    options.compositor = true;
    if (!server.start(options)) {
        fprintf(stderr, "the X server with openbox and xcompmgr did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestScrcpyWindow tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_scrcpywindow.moc"
