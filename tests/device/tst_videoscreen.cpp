// The device window as a real window on an X server of its own with a window
// manager (openbox) and a compositor (xcompmgr): sizes, the frame, input to a
// plain key mapping and its control socket, overlays and screenshots. A
// stand-in carries the session's signals, so no phone is needed here.
#include "device/window/deviceopeners.h"
#include "device/window/mappingnodelabel.h"
#include "device/window/quibtoolbar.h"
#include "device/window/quibtoolbox.h"
#include "device/window/scenesguidewidget.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/widgets/keepratiowidget.h"
#include "foundation/widgets/toast.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/render/yuvsurfacewindow.h"

#include "render/yuvframes.h"
#include "support/phonesim/controllink.h"
#include "support/privatexserver.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTranslator>
#include <QX11Info>

#include <algorithm>
#include <memory>

namespace {

// Upper bound in milliseconds for waits on the window manager, the X server, the drawing thread
// and child processes. The waits return as soon as their condition holds, so a larger value costs
// time only when something fails.
constexpr int kWait = 5000;
// Margins 10 + 10 and the tool box (32) across; margins and the tool bar (32) down.
constexpr int kDecoration = 52;

// What a session would relay to the key mapping: the window's session.
class SessionStandIn : public QObject
{
    Q_OBJECT
signals:
    // The events travel by pointer, and send() builds its events on the stack, so a receiver may
    // read them only while the signal is being emitted. Receivers connect directly in the same
    // thread; a queued connection would find the event gone. frameSize is the phone's picture in
    // its own pixels, showSize the picture as the window shows it.
    void mouseEvent(const QMouseEvent *event, QSize frameSize, QSize showSize);
    void wheelEvent(const QWheelEvent *event, QSize frameSize, QSize showSize);
    void keyEvent(const QKeyEvent *event, QSize frameSize, QSize showSize);
    // These two take no part in the input path. The test that presses the tool bar's devices and
    // close buttons counts them with a QSignalSpy.
    void devicesManagerClick();
    void someDevicesClose();
};

// A copy by value of one relayed event, because the event itself is gone once the signal returns.
// One list holds mouse, wheel and key events in the order they came, so tests can check both their
// number and their sequence.
struct Forwarded
{
    QEvent::Type type;
    // In pixels of the shown picture, not of the window and not of the phone's frame; the scaling
    // to the frame happens later, in the key mapping. Key events carry a null point here.
    QPointF pos;
    QSize frameSize;
    QSize showSize;
    // A Qt key code; stays 0 for mouse and wheel events, so those can't be mistaken for a key.
    int key = 0;
};

// Paints a synthetic game scene whose parts scale with the size, so portrait and landscape frames
// look alike. For 1080x2400 the unit r is 108, the sun is centred at (810, 400) and the small red
// ball at (540, 1800). Tests sample the sky, which keeps blue well above red from top to horizon:
// 170 against 40 at the top, 235 against 150 at the bottom.
QImage gamePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.55, QColor(150, 200, 235));
    // Two stops only 0.01 apart make the horizon nearly sharp: in a picture 2400 high the sky
    // turns to grass between rows 1320 and 1344.
    sky.setColorAt(0.56, QColor(70, 140, 60));
    sky.setColorAt(1, QColor(30, 80, 30));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 90));
    // The shorter side sets the radius, so the sun stays a circle that fits in both orientations.
    const int r = std::min(width, height) / 10;
    p.drawEllipse(QPoint(width * 3 / 4, height / 6), r, r);
    p.setBrush(QColor(90, 70, 50));
    p.drawRect(width / 8, height * 11 / 20 - height / 8, width / 6, height / 8);
    p.setBrush(QColor(200, 60, 50));
    p.drawEllipse(QPoint(width / 2, height * 3 / 4), r / 2, r / 2);
    return image;
}

// Hands the three planes and their strides to the window. The casts only satisfy the non-const
// parameters. The window takes the picture's size from the frame, so feeding 2400x1080 after
// 1080x2400 is how the tests turn the phone; they make no separate call for it.
void feed(VideoScreen *window, const YuvFrame &frame)
{
    window->updateRender(frame.width, frame.height, const_cast<uint8_t *>(frame.data(0)),
                         const_cast<uint8_t *>(frame.data(1)), const_cast<uint8_t *>(frame.data(2)), frame.linesize[0],
                         frame.linesize[1], frame.linesize[2]);
}

// pos is local to w, and the global position is worked out from where w is at this moment. button
// is the one that caused the event and buttons are those held after it: a left press is Left and
// Left, a drag move NoButton and Left, the release Left and NoButton.
QMouseEvent mouseAt(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
}

// Delivers the event synchronously and straight to w, past the X server and past any child widget
// lying at pos. What w does in its handler has therefore happened when this returns, but changes
// the window manager must carry out still need a wait.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e = mouseAt(w, type, pos, button, buttons);
    QApplication::sendEvent(w, &e);
}

// x and y are fractions of the picture, from 0 to 1. Fields not passed here keep their defaults,
// so callers set a modifier or the four directions of a D-pad on the result. kind and type
// together choose the marker's form; markerText_data lists the combinations the tests rely on.
MappingNodePosInfo node(int kind, int type, double x, double y, int key, const QString &memo = QString())
{
    MappingNodePosInfo i;
    i.kind = kind;
    i.type = type;
    i.x = x;
    i.y = y;
    i.key = key;
    i.memo = memo;
    return i;
}

// The smallest key map that brings up the scene guide. The order and the default flag matter to
// callers: the guide test expects the tool box's first scene button to announce id 2, the scene
// that is not the default. An empty switchKey gives a map whose mapping switch has no key to
// press.
KeyMapChangeInfo twoScenes(const QString &switchKey = "Key_QuoteLeft")
{
    KeyMapChangeInfo info;
    info.isEmpty = false;
    info.switchKey = switchKey;
    KeyMapChangeInfo::ScenseEntry walk;
    walk.id = 1;
    walk.isDefault = true;
    walk.name = "Walk";
    walk.hotKey = "Key_F1";
    KeyMapChangeInfo::ScenseEntry drive;
    drive.id = 2;
    drive.name = "Drive";
    drive.memo = "Vehicle";
    drive.hotKey = "Key_F2";
    info.scenses = {walk, drive};
    return info;
}

// Made on demand; mkpath also succeeds when the folder is already there, so each caller may ask
// without checking first.
QString screenshotDir()
{
    const QString dir = QuibTest::buildDir() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// The screen as the X server shows it, compositor included.
QImage grabRoot(const QString &name)
{
    // Taken into the test's own folder, then copied for people to look at.
    const QString path = QDir::homePath() + "/" + name;
    // A separate process reads the root window, so the image shows what the X server holds after
    // compositing and not what Qt believes it painted. The root starts at (0, 0), which lets tests
    // use global window positions directly as pixel positions in the image.
    QProcess import;
    import.start("import", {"-window", "root", path});
    // A timeout, a failed start or an error exit gives a null image, which the callers that depend
    // on the picture test with isNull().
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QImage();
    const QString shown = screenshotDir() + "/" + name;
    // QFile::copy refuses to overwrite, so without this the picture of an earlier run would stay
    // in the folder. The returned image is read from the first path and does not depend on the
    // copy.
    QFile::remove(shown);
    QFile::copy(path, shown);
    return QImage(path);
}

} // namespace

class TestVideoScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<PhoneSim::ControlLink> m_link;
    // Created with a bare new and deleted in cleanup(); the guarded pointer turns null if the
    // object goes earlier, so the delete there can't hit it twice.
    QPointer<InputMappingController> m_controller;
    std::unique_ptr<SessionStandIn> m_session;
    // The window may delete itself when a test closes it. The guarded pointer then reads as null,
    // which is what those tests wait for and what makes the delete in cleanup() harmless.
    QPointer<VideoScreen> m_window;
    // Emptied by init() before each test; a test that sends input in several stages clears it
    // itself or counts on from the earlier total.
    QList<Forwarded> m_forwarded;

    // Borrowed from the link, so valid only until cleanup() or the next init() replaces m_link.
    PhoneSim::ControlRecorder *recorder() { return m_link->recorder.get(); }

    // Waits until at least count records have arrived since init() and returns the descriptions of
    // everything recorded so far. The list can be shorter after a timeout or longer if more came
    // in, so callers check its size before indexing. The wait runs the event loop, which lets
    // queued input and socket traffic move on.
    QStringList waitForRecords(int count)
    {
        if (!QTest::qWaitFor([&] { return recorder()->records().size() >= count; }, kWait))
            qWarning() << "only" << recorder()->records().size() << "of" << count << "records arrived";
        return recorder()->descriptions();
    }

    // Does not delete an earlier window: a test that needs another one deletes the old one first.
    // Several tests do so after changing a setting, because the new window takes up ShowFPS,
    // ShowStats or ShowKeysAlpha while it is being made.
    void makeWindow()
    {
        m_window = new VideoScreen;
        m_window->initUI();
        m_window->setDevice(m_session.get());
    }

    // Shows the window and streams two frames of a picture, as a phone would.
    bool showAndStream(const QSize &frameSize)
    {
        // Built once and fed twice below, so both feeds carry the same size and the second can't
        // be taken for a turned phone.
        const YuvFrame frame = rgbToYuv(gamePicture(frameSize.width(), frameSize.height()), 0);
        // Sizing comes before show(), so the window is mapped at the size under test and not
        // resized under the window manager's hands.
        m_window->updateShowSize(frameSize);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            return false;
        // Only the window with the keys takes the mouse for the phone, as a
        // player's window has them once the window manager has given them.
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window, kWait))
            return false;
        feed(m_window, frame);
        // The layout settles after the window manager has mapped the window; the
        // picture widget may be a pixel short of its container (it truncates).
        const QSize video = m_window->size() - QSize(kDecoration, kDecoration);
        // For 1080x2400 the window is 448x932, so the container must reach 396x880. The container
        // must match exactly, while the picture widget inside may differ by one pixel each way. On
        // a timeout this is false and the helper reports failure.
        const bool settled = QTest::qWaitFor(
            [&] {
                const QSize v = m_window->videoWidget()->size();
                return m_window->keepRatioWidget()->size() == video && qAbs(v.width() - video.width()) <= 1 &&
                       qAbs(v.height() - video.height()) <= 1;
            },
            kWait);
        // Sent once the sizes have stopped changing, so a frame arrives after the layout has
        // settled.
        feed(m_window, frame);
        return settled;
    }

    QSize videoSize() const { return m_window->keepRatioWidget()->size(); }

private slots:
    // Checks the two things the rest takes for granted: a running compositor and a screen of
    // exactly 1920x1040 with nothing reserved.
    void initTestCase()
    {
        Config::instance()->init();
        // The compositor is a process of its own and announces itself in its own time, hence a
        // wait instead of a single look.
        QVERIFY(QTest::qWaitFor([] { return QX11Info::isCompositingManagerRunning(); }, kWait));
        // The expected sizes are worked out from this area. With a strip reserved by a panel, the
        // 880 in the portrait cases, which is 1040 - 160, would no longer be right.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1920, 1040));
    }

    void init()
    {
        // The configuration outlives a single test, so values that tests change are put back here.
        // A guide count of 0 means the next key map with two scenes shows the guide again.
        Config::instance()->setShowScenesGuideCount(0);
        Config::instance()->setShowKeysPosition(true);
        m_forwarded.clear();
        m_link = std::make_unique<PhoneSim::ControlLink>();
        QVERIFY(m_link->open());
        m_controller = new InputMappingController(QString());
        m_controller->setControlSocket(m_link->pc);
        m_session = std::make_unique<SessionStandIn>();
        // Direct connections run in the order they were made, so the controller has handled an
        // event before its copy is appended below. A test that sees an entry in m_forwarded knows
        // that the controller's slot has already run.
        SessionStandIn *s = m_session.get();
        connect(s, &SessionStandIn::mouseEvent, m_controller, &InputMappingController::onMouseEvent);
        connect(s, &SessionStandIn::wheelEvent, m_controller, &InputMappingController::onWheelEvent);
        connect(s, &SessionStandIn::keyEvent, m_controller, &InputMappingController::onKeyEvent);
        connect(s, &SessionStandIn::mouseEvent, this, [this](const QMouseEvent *e, QSize f, QSize sh) {
            m_forwarded.append({e->type(), e->localPos(), f, sh, 0});
        });
        connect(s, &SessionStandIn::wheelEvent, this, [this](const QWheelEvent *e, QSize f, QSize sh) {
            m_forwarded.append({e->type(), e->position(), f, sh, 0});
        });
        connect(s, &SessionStandIn::keyEvent, this, [this](const QKeyEvent *e, QSize f, QSize sh) {
            m_forwarded.append({e->type(), QPointF(), f, sh, e->key()});
        });
        makeWindow();
    }

    // Runs after a failed test too, so it must cope with a window that has already closed. It
    // takes the chain apart from the front: the window before the session it emits through, and
    // the controller before the link whose socket it holds.
    void cleanup()
    {
        delete m_window.data();
        m_session.reset();
        delete m_controller.data();
        m_link.reset();
        // keyMappingEditor installs an opener that captures that test's local variables by
        // reference. Left in place, it would be called in a later test with references to
        // variables that no longer exist.
        DeviceOpeners::clear();
    }

    // The screen here is 1920 x 1040 with nothing reserved.
    void showSize_data()
    {
        // video is the expected size of the picture alone; the test adds kDecoration on both axes
        // to get the window.
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("video");
        // 1040 - 160 gives a height of 880, and 880 * 1080 / 2400 gives a width of 396.
        QTest::newRow("portrait 1080x2400: screen height - 160") << QSize(1080, 2400) << QSize(396, 880);
        // 1920 / 1.5 gives a width of 1280, and 1280 * 1080 / 1920 gives a height of 720.
        QTest::newRow("landscape 1920x1080: screen width / 1.5") << QSize(1920, 1080) << QSize(1280, 720);
        QTest::newRow("small portrait frame: its own size") << QSize(450, 800) << QSize(450, 800);
        // A height of 360 would be less than the tool box needs, so it becomes 400, and the width
        // follows the ratio: 400 * 640 / 360 = 711.1, cut to 711.
        QTest::newRow("small landscape: raised to the tool box") << QSize(640, 360) << QSize(711, 400);
        // Here the width is the side that is too small: 100 becomes 360, and a ratio of 1:2 makes
        // the height 720.
        QTest::newRow("tiny portrait: raised to the tool bar") << QSize(100, 200) << QSize(360, 720);
    }
    // The window is never shown here, so the size and place are the ones it computes itself, with
    // no window manager between the call and the check.
    void showSize()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, video);
        m_window->updateShowSize(frame);
        QCOMPARE(m_window->size(), video + QSize(kDecoration, kDecoration));
        // Centred on the available screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(m_window->geometry().center(), screen.center());
    }

    void showSizeIgnoresNothingAndRepeats()
    {
        m_window->updateShowSize(QSize(1080, 2400));
        const QSize first = m_window->size();
        // A size with a zero or negative side is ignored as a whole: neither the window nor the
        // stored ratio changes, even when the other side is valid, as in 1080x0.
        m_window->updateShowSize(QSize(0, 0));
        m_window->updateShowSize(QSize(1080, 0));
        m_window->updateShowSize(QSize(-5, 100));
        QCOMPARE(m_window->size(), first);
        // 1080 / 2400; a ratio taken from one of the ignored sizes would show here.
        QCOMPARE(m_window->widthHeightRatio(), 0.45f);
        // The same size again does not undo what the user did.
        m_window->resize(600, 900);
        m_window->updateShowSize(QSize(1080, 2400));
        QCOMPARE(m_window->size(), QSize(600, 900));
    }

    // A phone turned in full screen: the window stays full screen, the picture
    // fits the screen anew, a touch lands where it was pressed in the new
    // picture; leaving full screen, the window fits the turned picture.
    void turnKeepsFullScreen()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        // Goes in through the tool box's button; the way out further down calls the slot behind
        // it, which switches back.
        m_window->toolBox()->findChild<QPushButton *>("btnFullScreen")->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWait);
        // Full screen as the window manager lays it out (here it keeps the panel's strip).
        QTest::qWait(300);
        const QRect full = m_window->geometry();
        QVERIFY(full.width() >= 1920 && full.height() >= 1040);
        // The turn is announced by nothing but the size of this frame. The window must notice the
        // change and refit the picture without leaving full screen.
        feed(m_window, rgbToYuv(gamePicture(2400, 1080), 0));
        QTest::qWait(300);
        QVERIFY(m_window->isFullScreen());
        QCOMPARE(m_window->geometry(), full);
        QVERIFY(m_window->toolBar()->isHidden());
        QVERIFY(m_window->toolBox()->isHidden());
        // 2400 x 1080 across the whole width, in the middle (a pixel less where
        // the container truncates).
        QWidget *video = m_window->videoWidget();
        const QSize shown = video->size();
        // With a width of 1920 this is 864. On a window 1040 high, that leaves (1040 - 864) / 2 =
        // 88 rows above the picture.
        const int height = qRound(full.width() * 1080.0 / 2400.0);
        QVERIFY2(shown.width() == full.width() && qAbs(shown.height() - height) <= 1,
                 qPrintable(QString("%1x%2").arg(shown.width()).arg(shown.height())));
        const QPoint topLeft = video->mapTo(m_window, QPoint(0, 0));
        QVERIFY2(topLeft.x() == 0 && qAbs(topLeft.y() - (full.height() - height) / 2) <= 1,
                 qPrintable(QString("at %1,%2").arg(topLeft.x()).arg(topLeft.y())));
        // For a person to look at: the turned picture across the screen.
        feed(m_window, rgbToYuv(gamePicture(2400, 1080), 0));
        grabRoot("fullscreen-turned.png");
        // On a picture shown at 1920x864 one shown pixel is 1.25 frame pixels, so the press lands
        // at 600,270 and the release at 1800,810. Scaling with the old portrait size would give
        // quite different numbers.
        QTest::mousePress(video, Qt::LeftButton, {}, QPoint(480, 216));
        QTest::mouseRelease(video, Qt::LeftButton, {}, QPoint(1440, 648));
        const QStringList got = waitForRecords(2);
        QCOMPARE(got.size(), 2);
        // Works from the widget's real size and not from fixed numbers, because the widget may be
        // a pixel short and the rounded frame position then shifts with it.
        const auto at = [&](int x, int y) {
            return QString("at %1,%2 of 2400x1080")
                .arg(qRound(x * 2400.0 / shown.width()))
                .arg(qRound(y * 1080.0 / shown.height()));
        };
        QVERIFY2(got[0].startsWith("touch down id=-1 " + at(480, 216)), qPrintable(got[0] + " / " + at(480, 216)));
        QVERIFY2(got[1].startsWith("touch up id=-1 " + at(1440, 648)), qPrintable(got[1] + " / " + at(1440, 648)));

        m_window->onFullScreenPlay();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), kWait);
        QVERIFY(!m_window->toolBar()->isHidden());
        QVERIFY(!m_window->toolBox()->isHidden());
        // The window has to be laid out for the turned picture and not go back to its portrait
        // size: 1920 / 1.5 = 1280 wide, and 1280 * 1080 / 2400 = 576 high.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(1280 + kDecoration, 576 + kDecoration), kWait);
    }

    void edgeRegions_data()
    {
        // The strips differ in depth: 5 pixels at the top and left (0 to 4), 8 at the bottom and
        // right (from 492 and 592 on). The corners are smaller than the strips, since (4, 2)
        // already counts as the top and (2, 4) as the left.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("cursor");
        // A 500 x 600 window: W - 8 = 492, H - 8 = 592.
        QTest::newRow("top") << QPoint(100, 0) << int(VideoScreen::Top) << int(Qt::SizeVerCursor);
        QTest::newRow("top, last row") << QPoint(100, 4) << int(VideoScreen::Top) << int(Qt::SizeVerCursor);
        QTest::newRow("top, first column") << QPoint(4, 2) << int(VideoScreen::Top) << int(Qt::SizeVerCursor);
        QTest::newRow("below the top") << QPoint(100, 5) << int(VideoScreen::None) << int(Qt::ArrowCursor);
        QTest::newRow("bottom") << QPoint(100, 599) << int(VideoScreen::Bottom) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom, first row") << QPoint(100, 592) << int(VideoScreen::Bottom) << int(Qt::SizeVerCursor);
        QTest::newRow("above the bottom") << QPoint(100, 591) << int(VideoScreen::None) << int(Qt::ArrowCursor);
        QTest::newRow("top left") << QPoint(0, 0) << int(VideoScreen::TopLeft) << int(Qt::SizeFDiagCursor);
        QTest::newRow("left below the corner") << QPoint(2, 4) << int(VideoScreen::Left) << int(Qt::SizeHorCursor);
        QTest::newRow("left") << QPoint(4, 300) << int(VideoScreen::Left) << int(Qt::SizeHorCursor);
        QTest::newRow("inside the left") << QPoint(5, 300) << int(VideoScreen::None) << int(Qt::ArrowCursor);
        QTest::newRow("right") << QPoint(492, 300) << int(VideoScreen::Right) << int(Qt::SizeHorCursor);
        QTest::newRow("right, last column") << QPoint(499, 300) << int(VideoScreen::Right) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom right") << QPoint(499, 599) << int(VideoScreen::BottomRight) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom left") << QPoint(0, 599) << int(VideoScreen::BottomLeft) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top right") << QPoint(499, 0) << int(VideoScreen::TopRight) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top right, inner column")
            << QPoint(496, 2) << int(VideoScreen::TopRight) << int(Qt::SizeBDiagCursor);
        QTest::newRow("middle") << QPoint(250, 300) << int(VideoScreen::None) << int(Qt::ArrowCursor);
    }
    void edgeRegions()
    {
        QFETCH(QPoint, point);
        QFETCH(int, region);
        QFETCH(int, cursor);
        m_window->resize(500, 600);
        // Asking for the region also sets the cursor. The next check depends on that side effect,
        // as no mouse event is sent in this test.
        QCOMPARE(int(m_window->edgeRegionAt(point.x(), point.y())), region);
        QCOMPARE(int(m_window->cursor().shape()), cursor);
    }

    // Drags the corner as a mouse would: a hover that finds the edge, a press, a move with the
    // button held and a release. The events go straight to the window, so the coordinates are the
    // window's own.
    void bottomRightDragKeepsRatio()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        const QSize before = m_window->size();
        // Three pixels in from both edges, inside the 8-pixel strips that make up the bottom right
        // corner.
        const QPoint corner(before.width() - 3, before.height() - 3);
        send(m_window, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_window->edgeRegion(), VideoScreen::BottomRight);
        send(m_window, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
        // The 7 pixels across are not what decides the new width. Following the ratio, the picture
        // grows from 396 to 418 wide, which is 22 pixels.
        send(m_window, QEvent::MouseMove, corner + QPoint(7, 50), Qt::NoButton, Qt::LeftButton);
        send(m_window, QEvent::MouseButtonRelease, corner + QPoint(7, 50), Qt::LeftButton, Qt::NoButton);
        // The height follows the drag, the width the picture's ratio.
        const int h = 880 + 50;
        // 930 * 0.45 = 418.5, cut to 418. The float arithmetic and the truncation have to be those
        // of the window, or the comparison could miss by a pixel.
        const int w = int(float(h) * (1080.0f / 2400.0f));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(w + kDecoration, h + kDecoration), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->keepRatioWidget()->size(), QSize(w, h), kWait);
        // Neither the press on the edge nor the release that ended the resize reached the phone.
        QVERIFY(m_forwarded.isEmpty());
    }

    void resizeStopsAtTheBars()
    {
        QVERIFY(showAndStream(QSize(1920, 1080)));
        const QSize before = m_window->size();
        const QPoint corner(before.width() - 3, before.height() - 3);
        send(m_window, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
        send(m_window, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
        // Far more than the window's own size, so the drag asks for a negative size and the lower
        // limits have to hold.
        send(m_window, QEvent::MouseMove, corner - QPoint(2000, 2000), Qt::NoButton, Qt::LeftButton);
        send(m_window, QEvent::MouseButtonRelease, corner - QPoint(2000, 2000), Qt::LeftButton, Qt::NoButton);
        // Height raised to the tool box's 400, the width by the ratio.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(711 + kDecoration, 400 + kDecoration), kWait);
    }

    // A drag that starts on the bar moves the window by the same distance as the mouse and sends
    // nothing to the phone. The point is mapped into the window because the events are sent to the
    // window, not to the bar.
    void dragByTheToolBar()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        const QPoint start = m_window->pos();
        const QPoint onBar = m_window->toolBar()->mapTo(m_window, QPoint(100, 16));
        send(m_window, QEvent::MouseButtonPress, onBar, Qt::LeftButton, Qt::LeftButton);
        send(m_window, QEvent::MouseMove, onBar + QPoint(-40, 30), Qt::NoButton, Qt::LeftButton);
        send(m_window, QEvent::MouseButtonRelease, onBar + QPoint(-40, 30), Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(), start + QPoint(-40, 30), kWait);
        QVERIFY(m_forwarded.isEmpty());
    }

    // Maximised, the window gives up its 10-pixel margin and fills the available screen; a second
    // double click brings both the size and the margin back.
    void doubleClickOnTheToolBarMaximises()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        QWidget *bar = m_window->toolBar();
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(100, 16));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isMaximized(), kWait);
        QCOMPARE(m_window->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QGuiApplication::primaryScreen()->availableGeometry().size(),
                                  kWait);
        // No drag or resize while maximised.
        const QPoint pos = m_window->pos();
        // Two pixels in from the corner, where a window of normal size would report the bottom
        // right edge. Maximised, it must report none, or a press there would start a resize.
        send(m_window, QEvent::MouseMove, QPoint(m_window->width() - 2, m_window->height() - 2), Qt::NoButton,
             Qt::NoButton);
        QCOMPARE(m_window->edgeRegion(), VideoScreen::None);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(100, 16));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isMaximized(), kWait);
        QCOMPARE(m_window->layout()->contentsMargins(), QMargins(10, 10, 10, 10));
        Q_UNUSED(pos)
        QVERIFY(m_forwarded.isEmpty());
    }

    // While the game holds the cursor, moves go to the phone even from the window's edge and the
    // edge detection stays off. The same corner is used throughout, so the only thing that changes
    // between the checks is the grab.
    void grabbedCursorForwardsEveryMove()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->onGrabCursor(true);
        const QPoint corner(m_window->width() - 3, m_window->height() - 3);
        send(m_window, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_window->edgeRegion(), VideoScreen::None);
        QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(m_forwarded.size(), 1);
        send(m_window, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(m_forwarded.size(), 1); // outside the picture: no press
        m_window->onGrabCursor(false);
        // Ends the press made during the grab. It isn't forwarded, because its press wasn't; the
        // count of 1 at the end covers this release and the hover that follows.
        send(m_window, QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
        send(m_window, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_window->edgeRegion(), VideoScreen::BottomRight);
        QCOMPARE(m_forwarded.size(), 1);
    }

    // A press in the picture becomes a touch at the phone in the picture's own
    // pixels; a release outside is clamped to the picture's border.
    void pressAndReleaseReachThePhone()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        QWidget *video = m_window->videoWidget();
        const QSize shown = video->size();
        QCOMPARE(shown.height(), 880);
        // At a shown size of 396x880 this is 99 * 1080 / 396 = 270 and 220 * 2400 / 880 = 600 in
        // the frame. The expected x is worked out from the real width, since 395 would give 271.
        QTest::mousePress(video, Qt::LeftButton, {}, QPoint(99, 220));
        const QPoint outside =
            QPoint(m_window->toolBox()->mapTo(m_window, QPoint(10, 0)).x(), video->mapTo(m_window, QPoint(0, 220)).y());
        // Released over the tool box, to the right of the picture but level with the press, so
        // only x has to be clamped. A touch that went down must come up, or the phone would keep a
        // finger on the screen.
        send(m_window, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
        const QStringList got = waitForRecords(2);
        QCOMPARE(got.size(), 2);
        const QString down =
            QString("touch down id=-1 at %1,600 of 1080x2400").arg(qRound(99.0 * 1080 / shown.width()));
        QVERIFY2(got[0].startsWith(down), qPrintable(got[0] + " / " + down));
        // The window clamps the release to the picture's width, which scales to 1080. The record
        // shows 1079, the last column of the frame, so the final limit is applied after the
        // signal.
        QVERIFY2(got[1].startsWith("touch up id=-1 at 1079,600 of 1080x2400"), qPrintable(got[1]));
        QCOMPARE(m_forwarded[1].pos, QPointF(shown.width(), 220));
        QCOMPARE(m_forwarded[1].frameSize, QSize(1080, 2400));
        QCOMPARE(m_forwarded[1].showSize, shown);
    }

    void wheelAndKeysReachThePhone()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        QWidget *video = m_window->videoWidget();
        // Sent to the window: Qt hands only spontaneous wheel events on to parents.
        const QPointF at = video->mapTo(m_window, QPoint(99, 220));
        // An angle of 120 is one notch of an ordinary wheel, in Qt's unit of an eighth of a
        // degree. The local position is given in the window's coordinates, because the window is
        // the receiver.
        QWheelEvent wheel(at, QPointF(video->mapToGlobal(QPoint(99, 220))), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_window, &wheel);
        QTest::keyPress(m_window, Qt::Key_A);
        QTest::keyRelease(m_window, Qt::Key_A);
        const QStringList got = waitForRecords(3);
        QCOMPARE(got.size(), 3);
        // The same rounding as for a press at x = 99: the wheel's position goes through the same
        // conversion from shown to frame pixels.
        const QString scroll = QString("scroll at %1,600 of 1080x2400").arg(qRound(99.0 * 1080 / video->width()));
        QVERIFY2(got[0].startsWith(scroll), qPrintable(got[0]));
        // 29 is Android's key code for A.
        QVERIFY2(got[1].startsWith("key down code=29"), qPrintable(got[1]));
        QVERIFY2(got[2].startsWith("key up code=29"), qPrintable(got[2]));
    }

    // Through the X server, as a player's hands would: the buttons take no
    // focus, so keys reach the active window; clicks and the wheel on the
    // picture pass from the picture widget to the window.
    void realInputThroughTheXServer()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        // xdotool injects input at the X server, so the events take the real route through focus
        // and window stacking, which QTest's direct delivery skips. False means that it timed out
        // or exited with an error.
        auto xdotool = [](const QStringList &args) {
            QProcess p;
            p.start("xdotool", args);
            return p.waitForFinished(kWait) && p.exitCode() == 0;
        };
        // A tool-box button first: it must not take the keyboard.
        const QPoint home = m_window->toolBox()->findChild<QPushButton *>("btnHome")->mapToGlobal(QPoint(12, 12));
        QVERIFY(xdotool({"mousemove", QString::number(home.x()), QString::number(home.y()), "click", "1"}));
        QVERIFY(xdotool({"key", "a"}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_forwarded.isEmpty(), kWait);
        // Being first also shows that the click on the tool box button forwarded no mouse event of
        // its own.
        QCOMPARE(m_forwarded[0].key, int(Qt::Key_A));
        m_forwarded.clear();
        const QPoint inPicture = m_window->videoWidget()->mapToGlobal(QPoint(100, 300));
        QVERIFY(xdotool({"mousemove", QString::number(inPicture.x()), QString::number(inPicture.y())}));
        QVERIFY(xdotool({"click", "1"}));
        // In X, button 4 is one step of the wheel upwards.
        QVERIFY(xdotool({"click", "4"}));
        // The wheel step was sent last, so once it has arrived the earlier click must be in the
        // list as well and can be searched for without another wait.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(m_forwarded.begin(), m_forwarded.end(),
                                             [](const Forwarded &f) { return f.type == QEvent::Wheel; }),
                                 kWait);
        const auto press = std::find_if(m_forwarded.begin(), m_forwarded.end(),
                                        [](const Forwarded &f) { return f.type == QEvent::MouseButtonPress; });
        QVERIFY(press != m_forwarded.end());
        // The position is local to the picture, although the event passed from the picture widget
        // up to the window on its way.
        QCOMPARE(press->pos, QPointF(100, 300));
    }

    void nothingForwardedWithoutASession()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->setDevice(nullptr);
        QTest::mouseClick(m_window->videoWidget(), Qt::LeftButton, {}, QPoint(50, 50));
        QTest::keyClick(m_window, Qt::Key_A);
        QVERIFY(m_forwarded.isEmpty());
    }

    void fullScreenKeys()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->onFullScreenPlay();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWait);
        // Escape shows the tip for a moment and still reaches the phone.
        QTest::keyPress(m_window, Qt::Key_Escape);
        QVERIFY(m_window->fullScreenTip()->isVisible());
        QCOMPARE(m_window->fullScreenTip()->geometry().center(), m_window->videoWidget()->rect().center());
        // Started after the tip is already up, so it measures slightly less than the tip's real
        // time on screen. The check for 700 ms below can therefore only err on the strict side.
        QElapsedTimer shown;
        shown.start();
        QCOMPARE(m_forwarded.size(), 1);
        QCOMPARE(m_forwarded[0].key, int(Qt::Key_Escape));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->fullScreenTip()->isHidden(), kWait);
        QVERIFY(shown.elapsed() >= 700);
        QTest::keyRelease(m_window, Qt::Key_Escape);
        // F11 only leaves full screen.
        QTest::keyPress(m_window, Qt::Key_F11);
        QTest::keyRelease(m_window, Qt::Key_F11);
        // Still the press and release of Escape: in full screen neither half of F11 is forwarded.
        // A stray release would reach the phone without its press.
        QCOMPARE(m_forwarded.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), kWait);
        QVERIFY(!m_window->toolBar()->isHidden());
        // Out of full screen F11 is an ordinary key.
        QTest::keyClick(m_window, Qt::Key_F11);
        // Two more than before, the press and release of F11, now that it has no window function.
        QCOMPARE(m_forwarded.size(), 4);
    }

    // The tip's timer belongs to the window: closing the window while the tip
    // shows leaves nothing to fire on a deleted label.
    void escapeTipDiesWithTheWindow()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->onFullScreenPlay();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWait);
        QTest::keyPress(m_window, Qt::Key_Escape);
        QVERIFY(m_window->fullScreenTip()->isVisible());
        delete m_window.data();
        // The tip stays up for at least 700 ms, so this second gives a timer left behind by the
        // deleted window the chance to fire, which would crash the test here.
        QTest::qWait(1000);
    }

    // A window whose picture is a plain child (as the extreme mode's): no GL
    // widget, sampling answers "nothing", and both sizes are the child's.
    void withoutThePictureWidget()
    {
        class PlainScreen : public VideoScreen
        {
        public:
            // The child has to be in place before initUI() runs, since that lays out whatever
            // picture widget it finds. A constructor of a derived class is early enough.
            PlainScreen() { m_videoWidget = new QWidget(this); }
        };
        delete m_window.data();
        auto *plain = new PlainScreen;
        // Handing the new window to the guarded member lets cleanup() delete it like any other.
        m_window = plain;
        plain->initUI();
        plain->setDevice(m_session.get());
        QVERIFY(!plain->glWidget());
        // With nothing to sample from, adding a point must be harmless, and the queries below must
        // answer with false or empty results.
        plain->addColorPoint(1, QPointF(0.5, 0.5));
        SampledColor colour = 0;
        QVERIFY(!plain->colorResult(1, colour));
        QVERIFY(plain->colorResults().isEmpty());
        QVERIFY(plain->sceneResults().isEmpty());
        QVERIFY(plain->isColorSampleEnabled());
        plain->updateShowSize(QSize(1080, 2400));
        plain->show();
        QVERIFY(QTest::qWaitForWindowExposed(plain));
        QTRY_VERIFY_WITH_TIMEOUT(plain->videoWidget()->height() == 880, kWait);
        QTest::mouseClick(plain->videoWidget(), Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(m_forwarded.size(), 2);
        // No frame is ever fed here, so the widget's own size stands in for the frame size. A
        // click then scales by 1 and keeps its position.
        QCOMPARE(m_forwarded[0].frameSize, plain->videoWidget()->size());
        QCOMPARE(m_forwarded[0].showSize, plain->videoWidget()->size());
        QCOMPARE(plain->videoAreaSize(), plain->videoWidget()->size());
    }

    // Uses the whole screen geometry, not the available area. Going there removes the margins and
    // coming back restores them, the same as when maximising.
    void fullScreenByShortcut()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        QTest::keyClick(m_window, Qt::Key_Return, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QGuiApplication::primaryScreen()->geometry().size(), kWait);
        QCOMPARE(m_window->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        QTest::keyClick(m_window, Qt::Key_Return, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), kWait);
        QCOMPARE(m_window->layout()->contentsMargins(), QMargins(10, 10, 10, 10));
    }

    void androidKeysFromTheToolBox_data()
    {
        QTest::addColumn<QString>("button");
        // Signals and slots are kept as SIGNAL and SLOT strings so that they fit into table
        // columns. Such names are resolved at run time, so the result of connect() has to be
        // checked.
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("record");
        // The number in a record is Android's key code: 3 home, 4 back, 187 app switch, 26 power,
        // 24 and 25 volume. The last two rows are control messages of their own, not keys.
        QTest::newRow("home") << "btnHome" << QByteArray(SIGNAL(androidHomeClick()))
                              << QByteArray(SLOT(onAndroidHomeKeyReq())) << "key down code=3";
        QTest::newRow("back") << "btnReturn" << QByteArray(SIGNAL(androidReturnClick()))
                              << QByteArray(SLOT(onAndroidGoBackKeyReq())) << "key down code=4";
        QTest::newRow("task") << "btnTaskList" << QByteArray(SIGNAL(androidTaskListClick()))
                              << QByteArray(SLOT(onAndroidAPPSwitch())) << "key down code=187";
        QTest::newRow("power") << "btnPWR" << QByteArray(SIGNAL(androidPwrClick()))
                               << QByteArray(SLOT(onAndroidPower())) << "key down code=26";
        QTest::newRow("volume up") << "btnVolZovo" << QByteArray(SIGNAL(androidVolZovo()))
                                   << QByteArray(SLOT(onAndrodVolumeUpReq())) << "key down code=24";
        QTest::newRow("volume down") << "btnVolMinus" << QByteArray(SIGNAL(androidVolMinus()))
                                     << QByteArray(SLOT(onAndrodVolumeDownReq())) << "key down code=25";
        QTest::newRow("notification panel")
            << "btnExpandNotifyPannel" << QByteArray(SIGNAL(androidExpandNotifyClick()))
            << QByteArray(SLOT(onExpandNotificationPanel())) << "expand-notification-panel";
        QTest::newRow("screen off") << "btnScreenoff" << QByteArray(SIGNAL(androidScreenoffClick()))
                                    << QByteArray(SLOT(onAndroidScreenoff())) << "screen-power";
    }
    void androidKeysFromTheToolBox()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, signal);
        QFETCH(QByteArray, slot);
        QFETCH(QString, record);
        // What the session wires between its window and the key mapping.
        QVERIFY(connect(m_window, signal.constData(), m_controller, slot.constData()));
        // click() works on a button that was never shown, so this test needs neither a visible
        // window nor a frame.
        m_window->toolBox()->findChild<QPushButton *>(button)->click();
        const QStringList got = waitForRecords(1);
        QVERIFY(!got.isEmpty());
        // Compares only the beginning of the first record, so whatever else a description holds,
        // and any records that follow, don't matter.
        QVERIFY2(got[0].startsWith(record), qPrintable(got.join(" | ")));
    }

    // The mapping switch presses the key map's switch key; without one, nothing.
    void mappingSwitchPressesTheSwitchKey()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        auto *toggle = m_window->toolBox()->findChild<QPushButton *>("keyMappingPushButton");
        // Three states in a row: no key map loaded, a key map without a switch key, and one with a
        // key. In the first two the click must send nothing at all.
        toggle->click();
        QVERIFY(m_forwarded.isEmpty());
        KeyMapChangeInfo noKey = twoScenes(QString());
        m_window->onKeyMapingChange(noKey);
        toggle->click();
        QVERIFY(m_forwarded.isEmpty());
        m_window->onKeyMapingChange(twoScenes("Key_QuoteLeft"));
        toggle->click();
        // One click makes a full press and release, so the switch key can't stay held down at the
        // phone.
        QCOMPARE(m_forwarded.size(), 2);
        QCOMPARE(m_forwarded[0].type, QEvent::KeyPress);
        QCOMPARE(m_forwarded[1].type, QEvent::KeyRelease);
        QCOMPARE(m_forwarded[0].key, int(Qt::Key_QuoteLeft));
    }

    // The tool box takes its 32 pixels away from the window and not from the picture: the window
    // goes from 448 to 416 wide while the picture stays at 396.
    void hidingTheToolBoxKeepsThePicture()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        const QSize window = m_window->size();
        const QSize video = m_window->keepRatioWidget()->size();
        m_window->toolBox()->findChild<QPushButton *>("btnHide")->click();
        QVERIFY(m_window->toolBox()->isHidden());
        auto *showBox = m_window->toolBar()->findChild<QPushButton *>("toolboxBtn");
        QVERIFY(!showBox->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), window - QSize(32, 0), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->keepRatioWidget()->size(), video, kWait);
        // Full screen and back: the tool box stays as the user left it.
        m_window->onFullScreenPlay();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWait);
        m_window->onFullScreenPlay();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), kWait);
        QVERIFY(m_window->toolBox()->isHidden());
        QVERIFY(!showBox->isHidden());
        showBox->click();
        QVERIFY(showBox->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), window, kWait);
    }

    void closeDeletesTheWindowAndTellsTheSession()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        QSignalSpy closed(m_session.get(), &SessionStandIn::someDevicesClose);
        QSignalSpy devices(m_session.get(), &SessionStandIn::devicesManagerClick);
        m_window->toolBar()->findChild<QPushButton *>("devicesBtn")->click();
        QCOMPARE(devices.count(), 1);
        m_window->toolBar()->findChild<QPushButton *>("closeBtn")->click();
        QCOMPARE(closed.count(), 1);
        // The deletion may come only once the event loop runs again, so the guarded pointer is
        // polled instead of checked once.
        QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), kWait);
    }

    void markerText_data()
    {
        QTest::addColumn<MappingNodePosInfo>("info");
        QTest::addColumn<QString>("text");
        QTest::newRow("tap") << node(0, 2, 0.5, 0.5, Qt::Key_J) << "J";
        // The memo is cut after 6 characters and marked with two dots: "Reload gun" becomes
        // "Reload..". A memo of exactly 6, as in the next row, stays as it is and gets no dots.
        QTest::newRow("hold with memo, cut to 6") << node(0, 1, 0.2, 0.3, Qt::Key_F, "Reload gun") << "F-Reload..";
        QTest::newRow("memo of 6 stays") << node(0, 4, 0.2, 0.3, Qt::Key_G, "Grenad") << "G-Grenad";
        QTest::newRow("ideograph memo, cut to 4")
            << node(0, 3, 0.2, 0.3, Qt::Key_K, QString::fromUtf8("开火射击模式")) << QString::fromUtf8("K-开火射击..");
        QTest::newRow("4 ideographs stay")
            << node(0, 1, 0.2, 0.3, Qt::Key_K, QString::fromUtf8("开火射击")) << QString::fromUtf8("K-开火射击");
        // Each of these characters takes two UTF-16 units, so 6 characters are 12 units of the
        // QString. Cutting by units would leave 3 of them, or split one in half.
        QTest::newRow("emoji memo: whole characters")
            << node(0, 1, 0.2, 0.3, Qt::Key_K, QString::fromUtf8("🚗🚗🚗🚗🚗🚗🚗")) << QString::fromUtf8("K-🚗🚗🚗🚗🚗🚗..");
        // A lambda called on the spot, since node() has no parameter for the modifier and a table
        // row needs a single expression.
        QTest::newRow("modifier, no spaces") << [] {
            MappingNodePosInfo i = node(0, 2, 0.1, 0.1, Qt::Key_R);
            i.modifier = int(Qt::ShiftModifier);
            return i;
        }() << "Shift+R";
        QTest::newRow("free look key") << node(1, 1, 0.5, 0.5, Qt::Key_V) << "V";
        QTest::newRow("shooting mode") << node(1, 0, 0.5, 0.5, Qt::Key_QuoteLeft) << "Press [ ~ ] on/off shooting mode";
        // The text is put together as up, left, down, right, which is not the order in which the
        // fields are set here. That order is what makes the usual keys read as WASD.
        QTest::newRow("D-pad: up, left, down, right") << [] {
            MappingNodePosInfo i = node(0, 0, 0.2, 0.7, 0);
            i.up = Qt::Key_W;
            i.down = Qt::Key_S;
            i.left = Qt::Key_A;
            i.right = Qt::Key_D;
            return i;
        }() << "WASD";
        QTest::newRow("red dot") << node(2, 0, 0.3, 0.3, 0) << QString();
        // A kind the window doesn't know gives an empty text, not the name of its key.
        QTest::newRow("unknown kind") << node(5, 0, 0.3, 0.3, Qt::Key_A) << QString();
    }
    void markerText()
    {
        QFETCH(MappingNodePosInfo, info);
        QFETCH(QString, text);
        QCOMPARE(VideoScreen::markerText(info), text);
    }

    void markersOverThePicture()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        QVector<MappingNodePosInfo> list{node(0, 2, 0.5, 0.5, Qt::Key_J), node(1, 0, 0.5, 0.5, Qt::Key_QuoteLeft),
                                         node(2, 0, 0.25, 0.75, 0), node(0, 1, 0.8, 0.2, Qt::Key_K, "<b>x</b>")};
        m_window->onMappingPosChange(list);
        const QList<MappingNodeLabel *> &markers = m_window->markers();
        QCOMPARE(markers.size(), 4);
        const QSize v = m_window->videoWidget()->size();
        // Repeats the window's own arithmetic, with the truncation to int applied last. At 396
        // wide, a marker 30 wide at x = 0.5 sits at int(198 - 15) = 183.
        auto centredAt = [&](MappingNodeLabel *m, double x, double y) {
            return m->isVisible() && m->x() == int(x * v.width() - m->width() * 0.5) &&
                   m->y() == int(y * v.height() - m->height() * 0.5);
        };
        QVERIFY(centredAt(markers[0], 0.5, 0.5));
        QCOMPARE(markers[0]->text(), QString("J"));
        // Shooting mode's text sits at the top centre of the picture.
        QVERIFY(centredAt(markers[1], 0.5, 0.02));
        QVERIFY(markers[2]->isRedDot());
        QCOMPARE(markers[2]->size(), QSize(4, 4));
        QVERIFY(centredAt(markers[2], 0.25, 0.75));
        // A memo that looks like markup shows as typed.
        QCOMPARE(markers[3]->textFormat(), Qt::PlainText);
        // The text has 8 characters and is cut to 6, so markup characters count like any others.
        QCOMPARE(markers[3]->text(), QString("K-<b>x</.."));

        // Markers off by Alt+H, with the "more" tools (and their button) folded
        // away: the red dot stays. Alt+H again brings them back.
        QVERIFY(m_window->toolBox()->showMappingsButton()->isHidden());
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        QTest::keyClick(m_window, Qt::Key_H, Qt::AltModifier);
        QVERIFY(markers[0]->isHidden());
        QVERIFY(markers[3]->isHidden());
        QVERIFY(markers[2]->isVisible());
        QVERIFY(!m_window->isShowKeysPosition());
        QTest::keyClick(m_window, Qt::Key_H, Qt::AltModifier);
        QVERIFY(markers[0]->isVisible());
        // Mapping released by the engine: only the red dot.
        m_window->onInputProcessStatusChange(true);
        QVERIFY(markers[0]->isHidden());
        QVERIFY(markers[2]->isVisible());
        QVERIFY(!m_window->toolBox()->findChild<QWidget *>("keyMappingGroupBox")->isEnabled());
        // A change of the running app makes the mapping active again, without a status message
        // from the engine.
        m_window->onRunnningAppChanged("com.example.game");
        QVERIFY(m_window->isMappingActive());
        // A new list replaces the markers and re-places them after a resize; a
        // key in the picture's corner keeps its marker whole inside the picture.
        m_window->onInputProcessStatusChange(false);
        m_window->onMappingPosChange({node(0, 2, 0.5, 0.5, Qt::Key_L), node(0, 2, 1.0, 1.0, Qt::Key_Semicolon)});
        QCOMPARE(m_window->markers().size(), 2);
        // 880 + 100 = 980 high, and 980 * 0.45 = 441 wide, which is the 45 added here. The size
        // keeps the ratio, so the picture can fill the new room completely.
        m_window->resize(m_window->size() + QSize(45, 100));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->videoWidget()->height(), 980, kWait);
        MappingNodeLabel *l = m_window->markers()[0];
        QTRY_COMPARE_WITH_TIMEOUT(l->y(), int(490 - l->height() * 0.5), kWait);
        MappingNodeLabel *corner = m_window->markers()[1];
        // Centred on (1.0, 1.0), three quarters of the marker would lie outside. It is pushed back
        // until its last pixel is the picture's last pixel.
        QCOMPARE(corner->geometry().bottomRight(),
                 QPoint(m_window->videoWidget()->width() - 1, m_window->videoWidget()->height() - 1));
    }

    // The scene label and the key markers read a stored ShowKeysAlpha by one
    // rule; a combination key's marker holds its whole text.
    void keysAlphaAndMarkerText_data()
    {
        // A value outside 0 to 1 is replaced by 0.75 and not moved to the nearest limit: -0.5 does
        // not become 0. The limit 0 itself is accepted and makes the text fully transparent.
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("alpha");
        QTest::newRow("negative") << -0.5 << "0.75";
        QTest::newRow("above 1") << 1.5 << "0.75";
        QTest::newRow("0.3") << 0.3 << "0.3";
        QTest::newRow("0") << 0.0 << "0";
    }
    void keysAlphaAndMarkerText()
    {
        QFETCH(double, stored);
        QFETCH(QString, alpha);
        // Stored before the window is made anew, because the window from init() was built with the
        // earlier value.
        Config::instance()->setShowKeysAlpha(stored);
        delete m_window.data();
        makeWindow();
        MappingNodePosInfo combo = node(0, 1, 0.5, 0.5, Qt::Key_1);
        combo.modifier = int(Qt::ControlModifier);
        m_window->onMappingPosChange({combo, node(0, 2, 0.3, 0.3, Qt::Key_Backspace, "open")});
        m_window->onScenseUpdate(1, "Walk");
        const QString sheet = m_window->sceneLabel()->styleSheet();
        QVERIFY2(sheet.contains(QString("background-color: rgba(36, 36, 36, %1);").arg(alpha)), qPrintable(sheet));
        QVERIFY2(sheet.contains(QString("color: rgba(255, 255, 0, %1);").arg(alpha)), qPrintable(sheet));
        for (MappingNodeLabel *marker : m_window->markers()) {
            // Six significant digits are enough to tell the values apart and hide the tiny error
            // that 0.3 has in binary.
            QCOMPARE(QString::number(marker->m_alpha, 'g', 6), alpha);
            // The text's box, inside the marker's padding and border.
            const QSize text = marker->fontMetrics().boundingRect(marker->text()).size();
            QVERIFY2(marker->contentsRect().width() >= text.width() && marker->contentsRect().height() >= text.height(),
                     qPrintable(marker->text()));
        }
        Config::instance()->setShowKeysAlpha(0.75);
    }

    void sceneLabelAndCounters()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->onMappingPosChange({});
        m_window->onScenseUpdate(2, "<b>x</b>");
        QLabel *label = m_window->sceneLabel();
        QVERIFY(label->isVisible());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QString("SC: <b>x</b>"));
        // A scene id of -1 means that no scene is active: the label is hidden and emptied,
        // whatever name comes with it.
        m_window->onScenseUpdate(-1, "gone");
        QVERIFY(label->isHidden());
        QVERIFY(label->text().isEmpty());
        m_window->onFPSUpdate(58);
        QCOMPARE(m_window->fpsLabel()->text(), QString("FPS 58"));
        // The values differ so that each can be followed into its place in the text. The second
        // argument, 1, doesn't appear in it.
        m_window->onFPSUpdateAll(60, 1, 61, 62, 63, 59);
        QCOMPARE(m_window->fpsLabel()->text(), QString("FPS 60 SC 61 RC 62 DC 63 RD 59"));
    }

    // The session connects the statistics whenever ShowStats is on: the label
    // is there for them even with ShowFPS off. Neither on: no label.
    void counterLabelFollowsTheSettings()
    {
        QVERIFY(m_window->fpsLabel()->isHidden());
        Config::instance()->setShowStats(true);
        delete m_window.data();
        makeWindow();
        // Put back before the check, so that a failure can't leave the setting on for the tests
        // that follow.
        Config::instance()->setShowStats(false);
        QVERIFY(!m_window->fpsLabel()->isHidden());
    }

    // Shown on the first four loads of a key map with two scenes; a resize
    // redraws it without counting; one scene shows nothing.
    void sceneGuide()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        KeyMapChangeInfo one = twoScenes();
        // Takes away "Drive" and leaves only the default scene. With nothing to switch to, the
        // guide isn't shown and the count stays at 0.
        one.scenses.removeLast();
        m_window->onKeyMapingChange(one);
        QVERIFY(!m_window->guideButton());
        QCOMPARE(Config::instance()->getShowScenesGuideCount(), 0);

        m_window->onKeyMapingChange(twoScenes());
        QVERIFY(m_window->guideButton());
        QCOMPARE(Config::instance()->getShowScenesGuideCount(), 1);
        m_window->resize(m_window->size() + QSize(0, 40));
        // The redraw may replace the button, so it is asked for anew on each pass instead of being
        // kept in a variable.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->guideButton() && m_window->guideButton()->height() == m_window->height(),
                                 kWait);
        QCOMPARE(Config::instance()->getShowScenesGuideCount(), 1);
        for (int load = 2; load <= 4; ++load) {
            m_window->onKeyMapingChange(twoScenes());
            QVERIFY(m_window->guideButton());
        }
        QCOMPARE(Config::instance()->getShowScenesGuideCount(), 4);
        // The fourth stays through a resize.
        m_window->resize(m_window->size() - QSize(0, 40));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->guideButton() && m_window->guideButton()->height() == m_window->height(),
                                 kWait);
        // The fifth load: the count has reached 4, so no guide appears and the count doesn't grow
        // past 4.
        m_window->onKeyMapingChange(twoScenes());
        QVERIFY(!m_window->guideButton());
        QCOMPARE(Config::instance()->getShowScenesGuideCount(), 4);

        // A click takes it away.
        Config::instance()->setShowScenesGuideCount(0);
        m_window->onKeyMapingChange(twoScenes());
        QTest::mouseClick(m_window->guideButton(), Qt::LeftButton, {}, QPoint(50, 50));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->guideButton(), kWait);
    }

    // Without an editor the button says so; with one it opens once and is raised after.
    void keyMappingEditor()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        auto *button = m_window->toolBox()->findChild<QPushButton *>("btnKeyboardSetting");
        button->click();
        QVERIFY(!m_window->keyMapperWindow());
        int opened = 0;
        QObject *givenSession = nullptr;
        // The opener receives the window's session and returns the editor widget. It counts its
        // calls, which shows whether a click on the button built a new editor or went back to the
        // open one.
        DeviceOpeners::setKeyMapEditorOpener([&](QObject *session) -> QWidget * {
            ++opened;
            givenSession = session;
            auto *editor = new QWidget;
            // Closing the editor deletes it, and the window has to notice that: the next click
            // must call the opener again instead of using the dead widget.
            editor->setAttribute(Qt::WA_DeleteOnClose);
            editor->resize(300, 200);
            return editor;
        });
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->keyMapperWindow() && m_window->keyMapperWindow()->isVisible(), kWait);
        button->click();
        QCOMPARE(opened, 1);
        QCOMPARE(givenSession, static_cast<QObject *>(m_session.get()));
        QPointer<QWidget> editor = m_window->keyMapperWindow();
        editor->close();
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWait);
        button->click();
        QCOMPARE(opened, 2);
        // The editor was made without a parent and is still open, so the test removes it itself.
        delete m_window->keyMapperWindow();
    }

    // Pictures for a person to look at, and two checks a person would make:
    // the picture is there, and the margin around the body is see-through.
    void screenshots()
    {
        Config::instance()->setShowFPS(true);
        delete m_window.data();
        makeWindow();
        Config::instance()->setShowFPS(false);
        // Something light behind the window, to see the shadow against.
        QWidget backdrop;
        backdrop.setAutoFillBackground(true);
        backdrop.setPalette(QPalette(QColor(236, 239, 244)));
        backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));

        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->raise();
        m_window->setTitle("QUIB+ | Pixel 7");
        m_window->onRunnningAppChanged("com.example.game");
        KeyMapChangeInfo scenes = twoScenes();
        KeyMapChangeInfo::ScenseEntry fly;
        fly.id = 3;
        fly.name = "Fly";
        scenes.scenses.append(fly);
        // Four is the limit, so loading the scenes below puts no guide over the first screenshot.
        Config::instance()->setShowScenesGuideCount(4);
        m_window->onKeyMapingChange(scenes);
        m_window->onScenseUpdate(1, "Walk");
        MappingNodePosInfo dpad = node(0, 0, 0.22, 0.78, 0);
        dpad.up = Qt::Key_W;
        dpad.down = Qt::Key_S;
        dpad.left = Qt::Key_A;
        dpad.right = Qt::Key_D;
        m_window->onMappingPosChange({dpad, node(0, 2, 0.8, 0.8, Qt::Key_Space, "Jump"),
                                      node(0, 1, 0.7, 0.65, Qt::Key_F, "Fire"), node(0, 2, 0.85, 0.12, Qt::Key_M),
                                      node(1, 1, 0.5, 0.4, Qt::Key_QuoteLeft), node(2, 0, 0.5, 0.5, 0)});
        m_window->onFPSUpdateAll(60, 0, 60, 60, 60, 60);
        m_window->toolBox()->findChild<QPushButton *>("btnMore")->click();
        // A toast is a window of its own and would lie over the picture in the screenshot.
        Toast::instance()->window()->hide();
        // Gives the windows and the compositor time to finish painting before the screen is read.
        QTest::qWait(300);
        const QImage shot = grabRoot("videoscreen-portrait.png");
        QVERIFY(!shot.isNull());
        const QRect frame = m_window->geometry();
        // The margin shows the backdrop through the faint outer shadow rings.
        QVERIFY2(colorDistance(shot.pixel(frame.topLeft() + QPoint(1, 1)), qRgb(236, 239, 244)) <= 12,
                 qPrintable(QColor(shot.pixel(frame.topLeft() + QPoint(1, 1))).name()));
        // The picture: the sky's blue near the top left of the video.
        const QPoint video = m_window->videoWidget()->mapToGlobal(QPoint(20, 150));
        // Row 150 of 880 lies about a third of the way down the sky, where the painted colour has
        // roughly 74 red and 190 blue. A swap of the two channels would turn the check below
        // around.
        const QColor sky(shot.pixel(video));
        QVERIFY2(sky.blue() > sky.red() + 40, qPrintable(sky.name()));

        // The scene guide over a portrait and a landscape game.
        Config::instance()->setShowScenesGuideCount(0);
        m_window->onKeyMapingChange(twoScenes());
        QTest::qWait(300);
        QVERIFY(!grabRoot("videoscreen-guide-portrait.png").isNull());
        const YuvFrame landscape = rgbToYuv(gamePicture(1920, 1080), 0);
        feed(m_window, landscape);
        // The frame's new shape resizes the window as well: 1920 / 1.5 = 1280, and 720 by the
        // ratio. The second feed waits for that, so a frame arrives at the final size before the
        // screenshot.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->keepRatioWidget()->size(), QSize(1280, 720), kWait);
        feed(m_window, landscape);
        m_window->onKeyMapingChange(twoScenes());
        QTest::qWait(300);
        QVERIFY(!grabRoot("videoscreen-guide.png").isNull());
        backdrop.hide();
    }

    // The picture lies on a native surface of its own: what the X server shows
    // there is the picture with the markers drawn over it, and the surface
    // follows the picture's place through full screen and back.
    void pictureOnItsOwnSurface()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        YuvSurfaceWindow *surface = m_window->glWidget()->nativeSurface();
        QVERIFY(surface);
        // The surface's geometry is compared in the window's coordinates, so the picture widget's
        // corner has to be mapped up to the window first.
        auto surfacePlace = [&] {
            QWidget *video = m_window->videoWidget();
            return QRect(video->mapTo(m_window, QPoint(0, 0)), video->size());
        };
        QTRY_COMPARE_WITH_TIMEOUT(surface->geometry(), surfacePlace(), kWait);
        // Shown and drawn by its own thread: what is read back below is its own.
        QTRY_VERIFY_WITH_TIMEOUT(surface->isExposed() && surface->presentedCount() > 0, kWait);
        m_window->onMappingPosChange({node(2, 0, 0.25, 0.75, 0)});
        const QPoint dot = m_window->markers()[0]->geometry().center();
        // Reads the native surface back from the X server. A marker's geometry belongs to the
        // picture widget, which shares its origin with the surface, so the same point serves for
        // both.
        auto shownAt = [&](const QPoint &p) {
            return QColor(QGuiApplication::primaryScreen()->grabWindow(surface->winId()).toImage().pixel(p));
        };
        QTRY_VERIFY_WITH_TIMEOUT(colorDistance(shownAt(dot).rgb(), qRgb(255, 0, 0)) <= 8, kWait);
        // The sky beside it.
        const QColor sky = shownAt(QPoint(20, 150));
        QVERIFY2(sky.blue() > sky.red() + 40, qPrintable(sky.name()));

        m_window->onFullScreenPlay();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(surface->geometry(), surfacePlace(), kWait);
        // The direct way out, while other tests leave by calling onFullScreenPlay() a second time.
        // The surface has to follow in either case.
        m_window->exitFullScreen();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(surface->geometry(), surfacePlace(), kWait);
    }

    // A key pressed while the picture's swap is held (a slow GL) reaches the
    // phone all the same: nothing on the key's road waits for a draw.
    void keysNeverWaitForTheDraw()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        YuvSurfaceWindow *surface = m_window->glWidget()->nativeSurface();
        QVERIFY(surface);
        QTRY_VERIFY_WITH_TIMEOUT(surface->presentedCount() > 0, kWait);
        QSemaphore entered;
        QSemaphore release;
        // Runs on the thread that draws the surface. It reports that a swap is about to happen and
        // then holds it there; the limit of 60 seconds keeps a failed test from hanging for good.
        surface->setBeforeSwapForTesting([&] {
            entered.release();
            release.tryAcquire(1, 60000);
        });
        const YuvFrame frame = rgbToYuv(gamePicture(1080, 2400), 0);
        feed(m_window, frame);
        // Blocks this thread until the draw is really held. Without it the key could arrive before
        // the swap and the test would prove nothing.
        QVERIFY(entered.tryAcquire(1, kWait));
        // Another frame comes while the draw is held.
        feed(m_window, frame);
        QProcess xdotool;
        xdotool.start("xdotool", {"key", "a"});
        const QStringList got = waitForRecords(2);
        // A second swap would have released entered again, so a count of 0 shows that the drawing
        // thread was still in the first one when the key's records came in. It is read before the
        // hold is lifted, because afterwards it would say nothing.
        const bool heldThroughout = release.available() == 0 && entered.available() == 0;
        // Removed before the held draw is let go, so that the frame waiting behind it isn't
        // stopped as well. The checks come after this clean-up: a failing QVERIFY returns at once
        // and would leave the drawing thread held on local semaphores.
        surface->setBeforeSwapForTesting(nullptr);
        release.release();
        xdotool.waitForFinished(kWait);
        QVERIFY(heldThroughout);
        QCOMPARE(got.size(), 2);
        QVERIFY2(got[0].startsWith("key down code=29"), qPrintable(got[0]));
        QVERIFY2(got[1].startsWith("key up code=29"), qPrintable(got[1]));
    }

    // The guide goes with the first press anywhere, and that press still works
    // a button of the bars under it; on the picture it only takes the guide away.
    void guidePassesTheFirstClick()
    {
        QVERIFY(showAndStream(QSize(1080, 2400)));
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        // A real click through the X server, so it goes to whatever lies on top at that point,
        // here the guide and not the widget named. The position is taken at the moment of the
        // call, so that widget must already be in its final place.
        auto click = [](QWidget *w, QPoint at) {
            const QPoint p = w->mapToGlobal(at);
            QProcess xdotool;
            xdotool.start("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
            return xdotool.waitForFinished(kWait) && xdotool.exitCode() == 0;
        };

        m_window->onKeyMapingChange(twoScenes());
        QVERIFY(m_window->guideButton());
        QVERIFY(click(m_window->videoWidget(), QPoint(100, 300)));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->guideButton(), kWait);
        // A second click on the picture is a touch: the first one was none.
        QVERIFY(click(m_window->videoWidget(), QPoint(120, 320)));
        auto presses = [&] {
            QList<QPointF> at;
            for (const Forwarded &f : qAsConst(m_forwarded)) {
                if (f.type == QEvent::MouseButtonPress)
                    at.append(f.pos);
            }
            return at;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!presses().isEmpty(), kWait);
        // Exactly one press, at the second position. If the guide had passed the first one on,
        // (100, 300) would stand before it.
        QCOMPARE(presses(), QList<QPointF>{QPointF(120, 320)});

        // The tool box's scene button, seen through the guide's hole.
        m_window->onKeyMapingChange(twoScenes());
        QVERIFY(m_window->guideButton());
        QSignalSpy scene(m_window.data(), &VideoScreen::scenseChange);
        // value(0) gives a null pointer for an empty list, which the next check catches; indexing
        // would fail hard.
        QPushButton *drive = m_window->toolBox()->sceneButtons().value(0);
        QVERIFY(drive);
        // The new button in its place in the box first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(click(drive, drive->rect().center()));
        QTRY_COMPARE_WITH_TIMEOUT(scene.size(), 1, kWait);
        // The id of "Drive". The one click has both removed the guide and switched the scene.
        QCOMPARE(scene.at(0).at(0).toInt(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->guideButton(), kWait);

        // The window's close button closes the window at the first click.
        m_window->onKeyMapingChange(twoScenes());
        QVERIFY(m_window->guideButton());
        auto *close = m_window->toolBar()->findChild<QPushButton *>("closeBtn");
        QVERIFY(click(close, close->rect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), kWait);
    }

    // Every text of the guide whole, in every language, from the narrowest
    // window up: no word, no bracket of a shortcut cut off.
    void guideWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("window"); // (1, 1): as small as the window goes
        QTest::addColumn<bool>("toolBox");
        QTest::addColumn<QString>("hotKey");
        const QStringList languages = QDir(":/i18n").entryList({"quib_zovo_pc_*.qm"});
        // Without the compiled translations the list would be empty and the test would pass with
        // no rows at all.
        QVERIFY(languages.size() >= 11);
        // Taken by value, because remove() changes the string: "quib_zovo_pc_en.qm" becomes "en".
        for (QString file : languages) {
            const QString code = file.remove("quib_zovo_pc_").remove(".qm");
            // 380 is the tool bar's 360 plus the two margins of 10, the narrowest a window gets
            // once the tool box is hidden. 932 is 880 plus 52.
            QTest::newRow(qPrintable(code + ", 380 wide, no tool box"))
                << code << QSize(1080, 2400) << QSize(380, 932) << false << "Key_F1";
            // A long key name in the smallest window is the tightest case for the shortcut texts.
            QTest::newRow(qPrintable(code + ", smallest, long key"))
                << code << QSize(1080, 2400) << QSize(1, 1) << true << "Ctrl+Key_Backspace";
            // The smallest a 16:9 picture gets by dragging an edge: 711 x 400.
            QTest::newRow(qPrintable(code + ", smallest landscape"))
                << code << QSize(2400, 1080) << QSize(711 + 52, 400 + 52) << true << "Shift+Key_F12";
        }
    }
    void guideWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, frame);
        QFETCH(QSize, window);
        QFETCH(bool, toolBox);
        QFETCH(QString, hotKey);
        QTranslator translator;
        QVERIFY(translator.load(":/i18n/quib_zovo_pc_" + language));
        // Has to be installed before the window is made, because the texts are translated as the
        // widgets are created; hence the window from init() is replaced.
        QCoreApplication::installTranslator(&translator);
        delete m_window.data();
        makeWindow();
        // The guide lies over the whole window: a picture is needed only in
        // the screenshots for people to look at.
        const bool screenshot = QTest::currentDataTag() == QLatin1String("en, 380 wide, no tool box") ||
                                QTest::currentDataTag() == QLatin1String("ja, smallest, long key");
        bool shown = true;
        if (screenshot) {
            shown = showAndStream(frame);
        } else {
            m_window->updateShowSize(frame);
            m_window->show();
            shown = QTest::qWaitForWindowExposed(m_window);
        }
        if (!toolBox)
            m_window->onToolboxHideChanged();
        m_window->resize(window);
        KeyMapChangeInfo info = twoScenes();
        info.scenses[1].hotKey = hotKey;
        m_window->onKeyMapingChange(info);
        // Taken out as soon as the guide has its texts and before the first check, since a failing
        // check returns from the function. That is also why shown is only stored above and tested
        // below.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(shown);
        if (window != QSize(1, 1))
            QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), window, kWait);
        QPushButton *button = m_window->guideButton();
        QVERIFY(button);
        // The guide's button covers the whole window, so equal sizes show that the guide has been
        // redrawn after the resize. The labels are measured only then.
        QTRY_COMPARE_WITH_TIMEOUT(button->size(), m_window->size(), kWait);
        auto *guide = button->findChild<ScenesGuideWidget *>();
        QVERIFY(guide);
        // Carries out a pending layout now, so that the geometries read below are final.
        guide->layout()->activate();
        QVERIFY(QRect(QPoint(0, 0), m_window->size()).contains(guide->geometry()));
        const QList<QLabel *> labels = guide->findChildren<QLabel *>();
        int texts = 0;
        for (QLabel *label : labels) {
            // Labels without text or hidden within the guide take no room and aren't counted.
            // isVisibleTo() asks about the guide alone and doesn't depend on the window being
            // exposed.
            if (label->text().isEmpty() || !label->isVisibleTo(guide))
                continue;
            ++texts;
            // Whole inside every frame that holds it.
            for (QWidget *w = label; w != guide; w = w->parentWidget())
                QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(label->objectName()));
            // The text laid out at the label's width takes no more than the label.
            QTextDocument doc;
            // A QTextDocument has a margin of its own by default, which would be added to the
            // measured text and make it look too large.
            doc.setDocumentMargin(0);
            doc.setDefaultFont(label->font());
            if (label->textFormat() == Qt::PlainText)
                doc.setPlainText(label->text());
            else
                doc.setHtml(label->text());
            const QRect room = label->contentsRect();
            // The width is fixed only for labels that wrap. The others are measured on one line,
            // so a text that is too long shows as too wide instead of too high.
            if (label->wordWrap())
                doc.setTextWidth(room.width());
            // The document measures in fractions and the label in whole pixels; the spare pixel
            // absorbs the rounding.
            QVERIFY2(
                doc.idealWidth() <= room.width() + 1,
                qPrintable(
                    QString("%1: %2 wide in %3").arg(label->objectName()).arg(doc.idealWidth()).arg(room.width())));
            QVERIFY2(
                doc.size().height() <= room.height() + 1,
                qPrintable(
                    QString("%1: %2 high in %3").arg(label->objectName()).arg(doc.size().height()).arg(room.height())));
        }
        // The tip, both titles and both shortcuts.
        QCOMPARE(texts, 5);
        if (screenshot) {
            // The picture is drawn by another thread, so the screenshot waits until at least one
            // frame has been presented.
            QTRY_VERIFY_WITH_TIMEOUT(m_window->glWidget()->nativeSurface()->presentedCount() > 0, kWait);
            QTest::qWait(300);
            QVERIFY(!grabRoot(QString("videoscreen-guide-%1-%2.png").arg(language).arg(m_window->width())).isNull());
        }
    }
};

// The order counts: the isolated home comes before anything reads the configuration, and the X
// server must be up before QApplication, which connects to the display in its constructor. The
// locals are destroyed in reverse, so the application is gone before its server.
int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QuibTest::PrivateXServer server;
    QuibTest::PrivateXServer::Options options;
    // Must agree with the size checked in initTestCase(), from which the expected window sizes are
    // worked out.
    options.screen = "1920x1040x24";
    options.windowManager = true;
    options.compositor = true;
    if (!server.start(options)) {
        fprintf(stderr, "the X server with openbox and xcompmgr did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    // Fixes the pixels per point of the fonts, so text widths, and with them the checks of the
    // guide and the markers, don't depend on the resolution the X server reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestVideoScreen tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_videoscreen.moc"
