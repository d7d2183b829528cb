// Keys held as a player holds them: pressed and released through the X server
// (XTest on an Xvfb of the test's own, the server's auto-repeat on at 200 ms and
// 30 a second, openbox giving the focus, xcompmgr compositing) while the
// simulated phone streams, on the device window's GL surface, on its widget
// path and in extreme mode. Each kind of key reaches the phone as one press
// and one release however long it is held: the server's repeats never do.
#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/mappingnodelabel.h"
#include "device/window/quibtoolbox.h"
#include "device/window/videoscreen.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/nativekeys.h"
#include "keymapping/model/keymapstore.h"
#include "keymapping/scene/scensedetector.h"
#include "phonelink/render/qyuvopenglwidget.h"

#include "devicerig.h"
#include "support/privatexmain.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/xkeyboard.h"

#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QX11Info>

#include <xcb/xcb.h>

using namespace DeviceTest;

namespace {

const QString kGame = QStringLiteral("com.example.heldkeys");
const QByteArray kName = "SimPhone";
constexpr int kWidth = 480;
constexpr int kHeight = 272;
// As `xset r rate 200 30`: a held key repeats from 0.2 s on, 30 times a second.
constexpr int kRepeatDelayMs = 200;
constexpr int kRepeatsPerSecond = 30;
constexpr int kHoldMs = 2000;
// After a release, how long anything late (a tap's lift, a script's click)
// may take to reach the phone; what comes later than this is not waited for.
constexpr int kSettleMs = 400;
// How long the touches a key makes may take to arrive.
constexpr int kArriveMs = 5000;

enum class Path { GlSurface, Widget, Extreme };
// Whether the program's connection has detectable auto-repeat: where a server
// refuses it, held keys come as releases and presses at one server time.
enum class Repeat { Detectable, Pairs };

bool encodeClip(const QString &dir, PhoneSim::H264Clip *clip)
{
    PhoneSim::H264EncodeOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 600;
    options.fps = 60;
    options.keyInterval = 60;
    // The colour the key map's smart key finds its place by.
    options.flatColour = "d06020";
    QString error;
    return PhoneSim::encodeH264(options, dir, "clip", clip, &error);
}

bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    return p.waitForFinished(kBoundMs) && p.exitCode() == 0;
}

// A touch down or up the phone got, with where it was as fractions of the picture.
struct Touch
{
    int action = 0;
    QPointF at;
};

// A touch a row expects; a null point stands for anywhere.
struct Expected
{
    int action;
    QPointF at;
};

constexpr int kDown = 0;
constexpr int kUp = 1;

QString describe(const QVector<Touch> &touches)
{
    QStringList parts;
    for (const Touch &t : touches)
        parts << QStringLiteral("%1@%2,%3")
                     .arg(t.action == kDown ? "down" : "up")
                     .arg(t.at.x(), 0, 'f', 2)
                     .arg(t.at.y(), 0, 'f', 2);
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(' ');
}

bool matches(const QVector<Touch> &got, const QVector<Expected> &want)
{
    if (got.size() != want.size())
        return false;
    for (int i = 0; i < got.size(); ++i) {
        if (got[i].action != want[i].action)
            return false;
        if (!want[i].at.isNull() &&
            (qAbs(got[i].at.x() - want[i].at.x()) > 0.01 || qAbs(got[i].at.y() - want[i].at.y()) > 0.01))
            return false;
    }
    return true;
}

// Counts the key events a widget gets.
struct KeyCounter : QObject
{
    explicit KeyCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::KeyPress ? 1 : 0;
        releases += event->type() == QEvent::KeyRelease ? 1 : 0;
        return false;
    }
    int presses = 0;
    int releases = 0;
};

bool setDetectableAutoRepeat(bool on)
{
    return QuibTest::setDetectableAutoRepeat(QX11Info::display(), on);
}

} // namespace

class TestHeldKeys : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;
    std::unique_ptr<Rig> m_rig;
    QPointer<Device> m_device;
    QuibTest::XKeyboard m_keys;

    VideoScreen *window() const { return m_device ? m_device->videoScreen() : nullptr; }
    InputMappingController *controller() const { return m_device ? m_device->inputMappingController() : nullptr; }

    bool startSession(Path path)
    {
        const bool extreme = path == Path::Extreme;
        PhoneSim::Phone phone = Rig::defaultPhone();
        phone.foregroundActivity = kGame + "/.Main";
        m_rig = std::make_unique<Rig>(phone);
        if (!m_rig->started)
            return false;
        m_rig->device->setDeviceInfo(kName, kWidth, kHeight);
        if (extreme)
            m_rig->device->setExtreme(true);
        else
            m_rig->device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        Config::instance()->setExtremeMode(extreme);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        if (!DeviceManager::instance()->connectDevice(p))
            return false;
        m_device = DeviceManager::instance()->getDevice(kSerial);
        // Shown, the picture up, the game's key map in force, and its first
        // scene found in the picture (which lifts every finger).
        const bool ready = QTest::qWaitFor(
            [&] {
                if (!window() || !window()->isVisible() || !m_device->isPictureShown() || !m_device->scenseDetector() ||
                    m_device->scenseDetector()->currentScenseId() == -1)
                    return false;
                for (MappingNodeLabel *m : window()->markers())
                    if (m->text() == "J-tap")
                        return true;
                return false;
            },
            kBoundMs);
        if (!ready)
            return false;
        if (path == Path::Widget) {
            QYUVOpenGLWidget *gl = window()->glWidget();
            if (!gl)
                return false;
            gl->setNativeSurfaceEnabled(false);
            if (gl->nativeSurface())
                return false;
        }
        return focusWindow(window());
    }

    // As a player clicks a window: the window manager gives it the focus.
    bool focusWindow(QWidget *w)
    {
        if (!xdotool({"windowactivate", "--sync", QString::number(w->winId())}))
            return false;
        return QTest::qWaitFor([w] { return w->isActiveWindow(); }, kBoundMs);
    }

    int recordCount() const { return m_rig->device->controlRecords().size(); }

    // Touch downs and ups from the given record on; moves are left out.
    QVector<Touch> touchesSince(int from) const
    {
        QVector<Touch> touches;
        const QList<PhoneSim::ControlRecord> records = m_rig->device->controlRecords();
        for (int i = from; i < records.size(); ++i) {
            const PhoneSim::ControlRecord &r = records.at(i);
            if (r.type != 2 || (r.action != kDown && r.action != kUp) || r.width == 0 || r.height == 0)
                continue;
            touches.append({r.action, QPointF(double(r.x) / r.width, double(r.y) / r.height)});
        }
        return touches;
    }

    // Waits until the touches since `from` are as many as wanted (bounded),
    // then a while longer for any that should not come.
    QVector<Touch> settledTouches(int from, int wanted)
    {
        // Too few is said by the caller's comparison.
        (void)QTest::qWaitFor([&] { return touchesSince(from).size() >= wanted; }, kArriveMs);
        QTest::qWait(kSettleMs);
        return touchesSince(from);
    }

    void hold(const QString &key, int ms = kHoldMs)
    {
        m_keys.press(key);
        QTest::qWait(ms);
    }

    void tap(const QString &key)
    {
        m_keys.press(key);
        QTest::qWait(30);
        m_keys.release(key);
        QTest::qWait(100);
    }

    void heldKeys(Path path, Repeat repeat)
    {
        QVERIFY(startSession(path));
        if (repeat == Repeat::Pairs) {
            QVERIFY(setDetectableAutoRepeat(false));
            controller()->keyRepeatFilter()->setDetectableAutoRepeat(false);
            // The server does send the pairs now.
            QWidget probe;
            probe.setGeometry(0, 0, 50, 50);
            probe.show();
            QVERIFY(focusWindow(&probe));
            KeyCounter keys(&probe);
            hold("j", 600);
            m_keys.release("j");
            QTRY_VERIFY_WITH_TIMEOUT(keys.releases > 3, kBoundMs);
            QVERIFY(focusWindow(window()));
        }

        QSignalSpy scenes(controller(), &InputMappingController::scenseUpdate);
        QSignalSpy markerToggles(window()->toolBox(), &QUIBToolBox::showMappingsSignal);
        const QPointF fire(0.6, 0.5);
        struct Row
        {
            const char *name;
            // Pressed in this order and held, then released the other way round.
            QStringList keys;
            QVector<Expected> whileHeld;
            QVector<Expected> afterRelease;
            int sceneChanges;
            int markerToggles;
            // Tapped before and after, to enter and leave the state the row needs.
            QStringList tapBefore;
            QStringList tapAfter;
            // What the taps after send: awaited, so that a touch a loaded
            // machine delivers late is not taken for the next row's.
            QVector<Expected> afterTaps = {};
        };
        const QVector<Expected> freeLook = {{kDown, {0.8, 0.4}}};
        const QVector<Expected> backToAim = {{kUp, {0.8, 0.4}}, {kDown, {0.6, 0.5}}};
        // Leaving shooting mode lifts the aim.
        const QVector<Expected> aimLifted = {{kUp, {0.6, 0.5}}};
        const QVector<Row> rows = {
            {"tap", {"j"}, {{kDown, {0.1, 0.1}}, {kUp, {0.1, 0.1}}}, {}, 0, 0, {}, {}},
            {"hold", {"k"}, {{kDown, {0.3, 0.1}}}, {{kUp, {0.3, 0.1}}}, 0, 0, {}, {}},
            {"D-pad direction", {"w"}, {{kDown, {0.2, 0.7}}}, {{kUp, {}}}, 0, 0, {}, {}},
            {"script key",
             {"t"},
             {{kDown, {0.7, 0.2}}, {kUp, {0.7, 0.2}}},
             {{kDown, {0.9, 0.2}}, {kUp, {0.9, 0.2}}},
             0,
             0,
             {},
             {}},
            {"shooting-mode fire", {"l"}, {{kDown, {0.5, 0.1}}}, {{kUp, {0.5, 0.1}}}, 0, 0, {"grave"}, {}},
            {"free look in shooting mode", {"v"}, freeLook, backToAim, 0, 0, {}, {"grave"}, aimLifted},
            // The shooting key itself: shooting mode comes on once, which the
            // free look key then shows by putting the aim down at its end.
            {"shooting-mode key", {"grave"}, {}, {}, 0, 0, {}, {}},
            {"free look after the shooting key", {"v"}, freeLook, backToAim, 0, 0, {}, {"grave"}, aimLifted},
            {"smart key", {"g"}, {{kDown, {0.4, 0.6}}}, {{kUp, {0.4, 0.6}}}, 0, 0, {}, {}},
            {"scene key", {"F2"}, {}, {}, 1, 0, {}, {"F1"}},
            {"scene switch key", {"F11"}, {}, {}, 1, 0, {}, {"F1"}},
            {"tool box shortcut", {"Alt_L", "h"}, {}, {}, 0, 1, {}, {}},
        };
        QStringList faults;
        for (const Row &row : rows) {
            for (const QString &key : row.tapBefore)
                tap(key);
            scenes.clear();
            markerToggles.clear();
            const int from = recordCount();
            for (const QString &key : row.keys)
                m_keys.press(key);
            QTest::qWait(kHoldMs);
            const QVector<Touch> held = settledTouches(from, row.whileHeld.size());
            for (int i = row.keys.size() - 1; i >= 0; --i)
                m_keys.release(row.keys.at(i));
            const QVector<Touch> all = settledTouches(from, row.whileHeld.size() + row.afterRelease.size());
            if (!matches(held, row.whileHeld) || !matches(all, row.whileHeld + row.afterRelease))
                faults << QStringLiteral("%1: while held %2; in all %3").arg(row.name, describe(held), describe(all));
            if (scenes.size() != row.sceneChanges || markerToggles.size() != row.markerToggles)
                faults << QStringLiteral("%1: %2 scene changes, %3 marker toggles")
                              .arg(row.name)
                              .arg(scenes.size())
                              .arg(markerToggles.size());
            for (const QString &key : row.tapAfter)
                tap(key);
            if (!row.afterTaps.isEmpty()) {
                const QVector<Expected> whole = row.whileHeld + row.afterRelease + row.afterTaps;
                const QVector<Touch> left = settledTouches(from, whole.size());
                if (!matches(left, whole))
                    faults << QStringLiteral("%1: with the taps after %2").arg(row.name, describe(left));
            }
        }
        // The markers were turned off once: on again.
        window()->toolBox()->showMappingsButton()->click();

        // Two keys held, one released: each reaches the phone once, in the
        // order of the player's hands.
        const int from = recordCount();
        hold("k", 500);
        hold("w", kHoldMs);
        m_keys.release("w");
        const QVector<Touch> one = settledTouches(from, 3);
        QTest::qWait(1000);
        m_keys.release("k");
        const QVector<Touch> both = settledTouches(from, 4);
        const QVector<Expected> hands = {{kDown, {0.3, 0.1}}, {kDown, {0.2, 0.7}}, {kUp, {}}, {kUp, {0.3, 0.1}}};
        if (!matches(one, hands.mid(0, 3)) || !matches(both, hands))
            faults
                << QStringLiteral("two keys: after the first release %1; in all %2").arg(describe(one), describe(both));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        qputenv("QUIB_ANDROID_SERVER_EX_PATH", qgetenv("QUIB_ANDROID_SERVER_PATH"));
        const QString viewer = m_dir.path() + "/viewer";
        QVERIFY(QFile::copy(QuibTest::buildDir() + "/tests/support/quib_standin_viewer", viewer));
        qputenv("QUIB_SCRCPY_PATH", viewer.toLocal8Bit());
        // Two scenes would bring the scenes guide over the picture.
        Config::instance()->setShowScenesGuideCount(4);
        QVERIFY(encodeClip(m_dir.path(), &m_clip));
        QProcess p;
        p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher",
                {QuibTest::fixturePath("device/data/heldkeys.clear.json"), m_dir.path() + "/heldkeys.json"});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        const QString folder = getAppKeyMappingBasePath(kGame);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QuibTest::writeFile(folder + "/default.json", QuibTest::readFile(m_dir.path() + "/heldkeys.json")));
        QVERIFY(m_keys.isOpen());
        QVERIFY(m_keys.setAutoRepeat(kRepeatDelayMs, kRepeatsPerSecond));
    }

    void cleanup()
    {
        m_keys.releaseAll();
        if (m_device)
            DeviceManager::instance()->disconnectDevice(kSerial);
        QVERIFY(QTest::qWaitFor([&] { return m_device.isNull(); }, kBoundMs));
        m_rig.reset();
        // The next session's controller finds the server as the program does.
        QVERIFY(setDetectableAutoRepeat(true));
    }

    // Qt's xcb plugin reads its events on the connection that it opened with
    // Xlib: the flag the engine asks for through the display holds for them,
    // and a held key reaches a window as presses until its one release.
    void theServerSendsNoReleaseWhileAKeyIsHeld()
    {
        QVERIFY(QX11Info::isPlatformX11());
        QCOMPARE(QuibTest::connectionNumber(QX11Info::display()), xcb_get_file_descriptor(QX11Info::connection()));
        QVERIFY(NativeKeys::requestDetectableAutoRepeat());
        QWidget widget;
        widget.setFocusPolicy(Qt::StrongFocus);
        widget.setGeometry(100, 100, 200, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(focusWindow(&widget));
        KeyCounter keys(&widget);
        hold("j", 1000);
        QVERIFY2(keys.presses > 10 && keys.releases == 0,
                 qPrintable(QStringLiteral("%1 presses, %2 releases").arg(keys.presses).arg(keys.releases)));
        m_keys.release("j");
        QTRY_COMPARE_WITH_TIMEOUT(keys.releases, 1, kBoundMs);
    }

    // Every kind of key held 2 s: as many downs and ups as one press and one
    // release make, none of them before the release; a scene key and a tool
    // box shortcut act once. Then two keys held and one of them released. One
    // function for each road to the window, each within the watchdog's bound.
    void heldKeysOnTheGlSurface() { heldKeys(Path::GlSurface, Repeat::Detectable); }
    void heldKeysOnTheWidgetPath() { heldKeys(Path::Widget, Repeat::Detectable); }
    void heldKeysInExtremeMode() { heldKeys(Path::Extreme, Repeat::Detectable); }
    void heldKeysWhereRepeatsComeAsPairs() { heldKeys(Path::GlSurface, Repeat::Pairs); }

    // Focus lost while a key is held (to another window, to a dialog of the
    // device window): the key's finger lifts once, and its release, which the
    // other window gets, changes nothing.
    void focusLostWhileHeld_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("another window") << false;
        QTest::newRow("a dialog") << true;
    }

    void focusLostWhileHeld()
    {
        QFETCH(bool, dialog);
        QVERIFY(startSession(Path::GlSurface));
        const int from = recordCount();
        hold("k", 1000);
        QWidget other;
        QDialog modal(window());
        QWidget *away = dialog ? static_cast<QWidget *>(&modal) : &other;
        away->setGeometry(50, 50, 200, 150);
        if (dialog)
            modal.open();
        else
            other.show();
        QVERIFY(QTest::qWaitForWindowExposed(away));
        QVERIFY(focusWindow(away));
        const QVector<Touch> lifted = settledTouches(from, 2);
        QTest::qWait(500);
        m_keys.release("k");
        QTest::qWait(kSettleMs);
        away->hide();
        QVERIFY(focusWindow(window()));
        QTest::qWait(kSettleMs);
        const QVector<Expected> once = {{kDown, {0.3, 0.1}}, {kUp, {0.3, 0.1}}};
        QVERIFY2(matches(lifted, once), qPrintable(describe(lifted)));
        QVERIFY2(matches(touchesSince(from), once), qPrintable(describe(touchesSince(from))));
    }
};

int main(int argc, char *argv[])
{
    QuibTest::PrivateXServer::Options options;
    options.windowManager = true;
    options.compositor = true;
    return QuibTest::runOnPrivateX<TestHeldKeys>(argc, argv, options);
}

#include "tst_heldkeys.moc"
