#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/customscriptkeymapping.h"

#include "mappingrig.h"
#include "support/manualclock.h"
#include "support/phonesim/controllink.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace {

using MappingRig::readFixture;
using MappingRig::shortLine;
using MappingRig::TimedController;

constexpr int kWait = 5000;
// A landscape game: 2400x1080 shown at 1200x540 on a 720-pixel desktop, so
// moves are given on a 1600x720 screen. The inner area of the shown picture is
// x in 61..1139, y in 28..512.
const QSize kFrame(2400, 1080);
const QSize kShown(1200, 540);
constexpr int kDesktopHeight = 720;

// One mouse-move node of a test key map.
struct Node
{
    QString type = "MMT_FIRE";
    double x = 0.5;
    double y = 0.5;
    double boundary = 0.0; // 0: none
    bool twoFinger = false;
    int switchDelay = 0;
    int enterDelay = 0;
    int exitDelay = 0;
    int autoReleaseMs = 0;
    double sx = 1.0;
    double sy = 1.0;
    QString activeKey;

    QJsonObject json() const
    {
        QJsonObject o{{"display_pos_x", x},
                      {"display_pos_y", y},
                      {"memo", type},
                      {"node_type", type},
                      {"pos_x", x},
                      {"pos_y", y},
                      {"has_boundary", boundary > 0.0},
                      {"boundary_radius", boundary},
                      {"recenter_type", twoFinger ? "Type2" : "Type1"},
                      {"switch_delay_ms", switchDelay},
                      {"enter_delay_ms", enterDelay},
                      {"exit_delay_ms", exitDelay},
                      {"auto_release", autoReleaseMs > 0},
                      {"auto_release_ms", autoReleaseMs},
                      {"sensitivity_x", sx},
                      {"sensitivity_y", sy}};
        if (!activeKey.isEmpty())
            o.insert("active_key", activeKey);
        return o;
    }
};

QJsonObject scene(const QString &name, const QVector<Node> &nodes, bool isDefault = false)
{
    QJsonArray moves;
    for (const Node &n : nodes)
        moves.append(n.json());
    // A plain key so that a scene without mouse-move nodes still maps something.
    const QJsonArray keys{QJsonObject{{"display_pos_x", 0.1},
                                      {"display_pos_y", 0.1},
                                      {"memo", "tap"},
                                      {"node_type", "press_release"},
                                      {"key", "Key_T"},
                                      {"node_pos_x", 0.1},
                                      {"node_pos_y", 0.1}}};
    return QJsonObject{
        {"scene_name", name},      {"hot_key", ""},       {"wheel_for_swipe", false},     {"is_show_dot", false},
        {"dot_pos_x", 0.5},        {"dot_pos_y", 0.5},    {"finger_print_verion_num", 0}, {"memo", ""},
        {"is_default", isDefault}, {"key_mapping", keys}, {"mouse_move_mapping", moves}};
}

QString keyMap(const QJsonArray &scenes)
{
    const QJsonObject doc{{"force_mapping_switch", "Key_F12"},
                          {"force_mouse_move_release", "Key_QuoteLeft"},
                          {"force_scenes_switch", "Key_F11"},
                          {"match_pkg", "com.example.aim"},
                          {"version_num", 1},
                          {"scenes", scenes}};
    return QString::fromUtf8(QJsonDocument(doc).toJson());
}

} // namespace

// Shooting mode and free look with exact touches: what the phone receives for
// each mouse motion, key and elapsed millisecond.
class TestFreeLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<PhoneSim::ControlLink> m_link;
    TimedController *m_controller = nullptr;
    CustomScriptKeyMapping *m_mapping = nullptr;
    QuibTest::ManualClock *m_clock = nullptr;
    QVector<QPoint> m_warps;
    QSize m_frame = kFrame;
    QSize m_shown = kShown;

    void load(const QJsonArray &scenes, int desktopHeight = kDesktopHeight)
    {
        delete m_mapping;
        m_clock = new QuibTest::ManualClock;
        m_controller->clock = m_clock;
        m_mapping = new CustomScriptKeyMapping(m_controller, nullptr, std::unique_ptr<MappingClock>(m_clock),
                                               std::make_unique<QuibTest::ScriptedRandom>(QVector<int>{0}));
        m_mapping->setDesktopHeight(desktopHeight);
        m_mapping->setCursorWarp([this](const QPoint &d) { m_warps << d; });
        m_mapping->setKeyMapJson(keyMap(scenes));
        m_mapping->activateDefaultScense();
    }
    void load(const Node &fire) { load(QJsonArray{scene("Aim", {fire}, true)}); }

    void flush() { QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType); }
    void key(QEvent::Type type, int k)
    {
        QKeyEvent e(type, k, Qt::NoModifier);
        m_mapping->keyEvent(&e, m_frame, m_shown);
        flush();
    }
    void tap(int k)
    {
        key(QEvent::KeyPress, k);
        key(QEvent::KeyRelease, k);
    }
    void shooting() { tap(Qt::Key_QuoteLeft); }
    void moveTo(int x, int y)
    {
        const QPointF pos(x, y);
        QMouseEvent e(QEvent::MouseMove, pos, pos, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        m_mapping->mouseEvent(&e, m_frame, m_shown);
        flush();
    }
    void button(QEvent::Type type, Qt::MouseButton b)
    {
        const QPointF pos(600, 270);
        QMouseEvent e(type, pos, pos, pos, b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
        m_mapping->mouseEvent(&e, m_frame, m_shown);
        flush();
    }
    void advance(int ms) { MappingRig::advance(m_clock, m_controller, ms); }

    // Touches written since the last call, as "time action finger x,y of WxH".
    QStringList touches() { return MappingRig::taken(*m_link, m_controller, true, kWait); }

private slots:
    void init()
    {
        Config::instance()->setPhoneCursorEnabled(false);
        m_link = std::make_unique<PhoneSim::ControlLink>();
        QVERIFY(m_link->open());
        m_controller = new TimedController;
        m_controller->setControlSocket(m_link->pc);
        m_warps.clear();
        m_frame = kFrame;
        m_shown = kShown;
    }
    void cleanup()
    {
        delete m_mapping;
        m_mapping = nullptr;
        delete m_controller;
        m_link.reset();
    }

    // The first motion puts the finger down at the centre; each later one moves
    // it by at most 30 pixels, scaled by the sensitivity, on the virtual screen
    // of the desktop's height and the frame's proportions.
    void motion_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<double>("sensitivity");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QStringList>("expected");
        const QStringList start{"0 down 0 1200,540 of 2400x1080", "0 move 0 800,360 of 1600x720"};
        QTest::newRow("small step") << kFrame << kShown << 720 << 1.0 << QPoint(10, -5)
                                    << (start + QStringList{"0 move 0 810,355 of 1600x720"});
        QTest::newRow("a jump of 100 moves 30") << kFrame << kShown << 720 << 1.0 << QPoint(100, -60)
                                                << (start + QStringList{"0 move 0 830,330 of 1600x720"});
        QTest::newRow("sensitivity 2") << kFrame << kShown << 720 << 2.0 << QPoint(10, 10)
                                       << (start + QStringList{"0 move 0 820,380 of 1600x720"});
        // 0.1 x 30 / 1600 of the width: 3 pixels.
        QTest::newRow("sensitivity 0 acts as 0.1") << kFrame << kShown << 720 << 0.0 << QPoint(30, 30)
                                                   << (start + QStringList{"0 move 0 803,363 of 1600x720"});
        QTest::newRow("negative sensitivity acts as 0.1") << kFrame << kShown << 720 << -3.0 << QPoint(-30, 0)
                                                          << (start + QStringList{"0 move 0 797,360 of 1600x720"});
        // A tall phone on a 1080-high desktop: trunc(1080 x 1080 / 2340) = 498 wide.
        QTest::newRow("1080x2340 on 1080")
            << QSize(1080, 2340) << QSize(540, 1170) << 1080 << 1.0 << QPoint(30, -30)
            << QStringList{"0 down 0 540,1170 of 1080x2340", "0 move 0 249,540 of 498x1080",
                           "0 move 0 279,510 of 498x1080"};
    }
    void motion()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, shown);
        QFETCH(int, desktop);
        QFETCH(double, sensitivity);
        QFETCH(QPoint, delta);
        QFETCH(QStringList, expected);
        m_frame = frame;
        m_shown = shown;
        Node fire;
        fire.sx = fire.sy = sensitivity;
        load(QJsonArray{scene("Aim", {fire}, true)}, desktop);
        shooting();
        const QPoint c(shown.width() / 2, shown.height() / 2);
        moveTo(c.x(), c.y()); // where the mouse is: nothing yet
        QVERIFY(touches().isEmpty());
        moveTo(c.x(), c.y());
        moveTo(c.x() + delta.x(), c.y() + delta.y());
        QCOMPARE(touches(), expected);
    }

    // The outer 5 % band puts the cursor back at the centre's spot, held inside
    // the inner area, without a touch; the next motion starts afresh.
    void warp_data()
    {
        QTest::addColumn<double>("centreX");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("warp");
        QTest::newRow("left band") << 0.5 << QPoint(60, 270) << QPoint(540, 0);
        QTest::newRow("bottom right corner") << 0.5 << QPoint(1150, 520) << QPoint(-550, -250);
        // The centre's own spot (1188) lies in the band: the target is held at 1139.
        QTest::newRow("centre near the edge") << 0.99 << QPoint(1140, 270) << QPoint(-1, 0);
        QTest::newRow("off the picture") << 0.5 << QPoint(-400, 9000) << QPoint(1000, -8730);
    }
    void warp()
    {
        QFETCH(double, centreX);
        QFETCH(QPoint, at);
        QFETCH(QPoint, warp);
        Node fire;
        fire.x = centreX;
        load(fire);
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        touches();
        moveTo(at.x(), at.y());
        QCOMPARE(m_warps, QVector<QPoint>{warp});
        // After the warp the first motion inside only notes where the mouse is.
        moveTo(at.x() + warp.x(), at.y() + warp.y());
        QVERIFY(touches().isEmpty());
        moveTo(at.x() + warp.x() - 16, at.y() + warp.y());
        QCOMPARE(touches().size(), 1);
        QCOMPARE(m_warps.size(), 1);
    }

    // Past the boundary (radius 0.02 around 0.5: 0.48..0.52) one finger is
    // lifted and put down at the centre again.
    void recenterOneFinger()
    {
        Node fire;
        fire.boundary = 0.02;
        load(fire);
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        moveTo(630, 270); // 0.51875
        moveTo(660, 270); // 0.5375: out
        moveTo(690, 270);
        QCOMPARE(touches(), QStringList({
                                "0 down 0 1200,540 of 2400x1080",
                                "0 move 0 800,360 of 1600x720",
                                "0 move 0 830,360 of 1600x720",
                                "0 up 0 1290,540 of 2400x1080",
                                "0 down 0 1200,540 of 2400x1080",
                                "0 move 0 800,360 of 1600x720",
                                "0 move 0 830,360 of 1600x720",
                            }));
    }

    // Two-finger recenter: the old finger stays put while a second one goes down
    // at the centre; the next motion lifts the old one where it would have gone
    // and the second steers on. Scene activation lifts both and forgets the pair.
    void recenterTwoFingers()
    {
        Node fire;
        fire.boundary = 0.02;
        fire.twoFinger = true;
        load(fire);
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        moveTo(630, 270);
        moveTo(660, 270); // out: finger 0 parks at 0.5375, finger 1 takes the centre
        moveTo(690, 270); // finger 0 lifted at 0.55625; finger 1 to 0.51875
        moveTo(720, 270); // out again: finger 1 parks, finger 0 takes the centre
        QCOMPARE(touches(), QStringList({
                                "0 down 0 1200,540 of 2400x1080",
                                "0 move 0 800,360 of 1600x720",
                                "0 move 0 830,360 of 1600x720",
                                "0 move 0 860,360 of 1600x720",
                                "0 down 1 1200,540 of 2400x1080",
                                "0 up 0 1335,540 of 2400x1080",
                                "0 move 1 830,360 of 1600x720",
                                "0 move 1 860,360 of 1600x720",
                                "0 down 0 1200,540 of 2400x1080",
                            }));
        QCOMPARE(m_mapping->fingerHolder(0), CustomScriptKeyMapping::kMouseMoveHolder);
        QCOMPARE(m_mapping->fingerHolder(1), CustomScriptKeyMapping::kMouseMoveHolder);

        m_mapping->activateScense(m_mapping->getKeyMapObj()->getScenseByIndex(0)->id);
        QCOMPARE(touches(), QStringList({"0 up 1 1200,540 of 2400x1080", "0 up 0 1200,540 of 2400x1080"}));
        // The next motion starts a single finger again, nothing parked.
        moveTo(720, 270);
        moveTo(750, 270);
        QCOMPARE(touches(), QStringList({"0 down 0 1200,540 of 2400x1080", "0 move 0 800,360 of 1600x720",
                                         "0 move 0 830,360 of 1600x720"}));

        // Leaving shooting mode with two fingers down lifts both.
        moveTo(780, 270);
        tap(Qt::Key_QuoteLeft);
        QCOMPARE(touches(), QStringList({"0 move 0 860,360 of 1600x720", "0 down 1 1200,540 of 2400x1080",
                                         "0 up 0 1200,540 of 2400x1080", "0 up 1 1200,540 of 2400x1080"}));
    }

    // With a switch delay of 50 ms the finger comes up 50 ms after leaving its
    // area and down at the centre 50 ms later; motion in between is ignored.
    void switchDelay()
    {
        Node fire;
        fire.boundary = 0.02;
        fire.switchDelay = 50;
        load(fire);
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        moveTo(630, 270);
        moveTo(660, 270); // out
        advance(20);
        moveTo(690, 270); // ignored
        advance(80);
        moveTo(720, 270);
        QCOMPARE(touches(), QStringList({
                                "0 down 0 1200,540 of 2400x1080",
                                "0 move 0 800,360 of 1600x720",
                                "0 move 0 830,360 of 1600x720",
                                "0 move 0 860,360 of 1600x720",
                                "50 up 0 1290,540 of 2400x1080",
                                "100 down 0 1200,540 of 2400x1080",
                                "100 move 0 830,360 of 1600x720",
                            }));
    }

    // A pending put-down (switch delay, free-look enter or exit delay) dies with
    // its reason: no finger goes down afterwards, and motion works again.
    void pendingShotsDie_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("reason");
        for (const char *pending : {"switch", "enter", "exit"}) {
            for (const char *reason : {"leave shooting", "mapping off", "scene", "release all", "free look"}) {
                if (QByteArray(pending) == "switch" || QByteArray(reason) != "free look")
                    QTest::newRow(qPrintable(QString("%1, %2").arg(pending, reason))) << pending << reason;
            }
        }
    }
    void pendingShotsDie()
    {
        QFETCH(QString, pending);
        QFETCH(QString, reason);
        Node fire;
        fire.boundary = 0.02;
        fire.switchDelay = 50;
        Node view;
        view.type = "MMT_VIEW";
        view.x = 0.7;
        view.y = 0.3;
        view.enterDelay = 30;
        view.exitDelay = 30;
        view.activeKey = "Key_Alt";
        load(QJsonArray{scene("Aim", {fire, view}, true), scene("Other", {fire})});
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        if (pending == "switch") {
            moveTo(630, 270);
            moveTo(660, 270); // out: up at +50, down at +100
        } else if (pending == "enter") {
            key(QEvent::KeyPress, Qt::Key_Alt); // down at +30
        } else {
            key(QEvent::KeyPress, Qt::Key_Alt);
            advance(30);
            key(QEvent::KeyRelease, Qt::Key_Alt); // down at +60
        }
        touches();
        advance(5);
        if (reason == "leave shooting")
            tap(Qt::Key_QuoteLeft);
        else if (reason == "mapping off")
            tap(Qt::Key_F12);
        else if (reason == "scene")
            tap(Qt::Key_F11);
        else if (reason == "release all")
            m_mapping->releaseAll();
        else
            key(QEvent::KeyPress, Qt::Key_Alt); // free look starts: the switch's put-down must not follow
        advance(200);
        const QStringList after = touches();
        for (const QString &line : after) {
            if (reason == "free look")
                QVERIFY2(!line.contains(" down ") || line.startsWith("35 down 0 1680,324"), qPrintable(line));
            else
                QVERIFY2(!line.contains(" down "), qPrintable(line));
        }
        if (reason == "leave shooting" || reason == "mapping off")
            return;
        // Motion is not left switched off by the cancelled shot.
        moveTo(600, 270);
        moveTo(610, 270);
        const QStringList more = touches();
        QVERIFY2(!more.isEmpty() && more.last().contains(" move "), qPrintable(more.join("; ")));
    }

    // Auto release lifts the idle finger; the next motion puts it down at the centre.
    void autoRelease()
    {
        Node fire;
        fire.autoReleaseMs = 800;
        load(fire);
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        advance(500);
        moveTo(620, 270); // restarts the timer
        advance(800);
        moveTo(640, 270);
        moveTo(650, 270);
        QCOMPARE(touches(), QStringList({
                                "0 down 0 1200,540 of 2400x1080",
                                "0 move 0 800,360 of 1600x720",
                                "500 move 0 820,360 of 1600x720",
                                "1300 up 0 1230,540 of 2400x1080",
                                "1300 down 0 1200,540 of 2400x1080",
                                "1300 move 0 800,360 of 1600x720",
                                "1300 move 0 810,360 of 1600x720",
                            }));
    }

    // Free look: holding the view key swaps the drag to the view node after its
    // enter delay and back to the shooting node after its exit delay. A tap
    // shorter than the enter delay keeps the shooting node in force.
    void freeLook()
    {
        Node fire;
        fire.sx = fire.sy = 1.0;
        Node view;
        view.type = "MMT_VIEW";
        view.x = 0.7;
        view.y = 0.3;
        view.sx = view.sy = 2.0;
        view.enterDelay = 15;
        view.exitDelay = 25;
        view.activeKey = "Key_Alt";
        Node look;
        look.type = "MMT_VIEW";
        look.x = 0.25;
        look.y = 0.75;
        look.activeKey = "MiddleButton";
        load(QJsonArray{scene("Aim", {fire, view, look}, true)});
        shooting();
        moveTo(600, 270);
        moveTo(600, 270);
        key(QEvent::KeyPress, Qt::Key_Alt);
        moveTo(610, 270); // ignored while the view comes
        advance(15);
        moveTo(620, 270); // 2 x 10 px
        advance(10);
        key(QEvent::KeyRelease, Qt::Key_Alt);
        advance(25);
        moveTo(630, 270);
        QCOMPARE(touches(), QStringList({
                                "0 down 0 1200,540 of 2400x1080",
                                "0 move 0 800,360 of 1600x720",
                                "0 up 0 1200,540 of 2400x1080",
                                "15 down 0 1680,324 of 2400x1080",
                                "15 move 0 1140,216 of 1600x720",
                                "25 up 0 1710,324 of 2400x1080",
                                "50 down 0 1200,540 of 2400x1080",
                                "50 move 0 810,360 of 1600x720",
                            }));

        key(QEvent::KeyPress, Qt::Key_Alt);
        advance(5);
        key(QEvent::KeyRelease, Qt::Key_Alt);
        advance(40);
        moveTo(640, 270);
        QCOMPARE(touches(), QStringList({
                                "50 up 0 1215,540 of 2400x1080",
                                "55 down 0 1200,540 of 2400x1080",
                                "95 move 0 810,360 of 1600x720",
                            }));

        // A mouse button works the same, a double click like a press; no delays.
        button(QEvent::MouseButtonDblClick, Qt::MiddleButton);
        button(QEvent::MouseButtonRelease, Qt::MiddleButton);
        QCOMPARE(touches(), QStringList({
                                "95 up 0 1215,540 of 2400x1080",
                                "95 down 0 600,810 of 2400x1080",
                                "95 up 0 600,810 of 2400x1080",
                                "95 down 0 1200,540 of 2400x1080",
                            }));
    }

    // A scene without a shooting node never touches (0, 0): motion sends
    // nothing, and leaving free look puts no finger down. Nor does motion before
    // there is a picture.
    void nothingToAimWith()
    {
        Node view;
        view.type = "MMT_VIEW";
        view.x = 0.7;
        view.y = 0.3;
        view.activeKey = "Key_Alt";
        load(QJsonArray{scene("Look only", {view}, true)});
        shooting();
        for (int x = 600; x < 700; x += 20)
            moveTo(x, 270);
        QVERIFY(touches().isEmpty());
        key(QEvent::KeyPress, Qt::Key_Alt);
        moveTo(700, 270);
        moveTo(720, 270);
        key(QEvent::KeyRelease, Qt::Key_Alt);
        moveTo(740, 270);
        QCOMPARE(touches(), QStringList({"0 down 0 1680,324 of 2400x1080", "0 move 0 1140,216 of 1600x720",
                                         "0 up 0 1710,324 of 2400x1080"}));

        Node fire;
        load(fire);
        shooting();
        m_frame = QSize(0, 0);
        m_shown = QSize(0, 0);
        moveTo(0, 0);
        moveTo(10, 10);
        m_shown = kShown;
        moveTo(600, 270);
        moveTo(620, 270);
        QVERIFY(touches().isEmpty());
        QVERIFY(m_warps.isEmpty());
    }

    // Switching the mapping back on loads the shooting node of the scene in
    // force, here the second scene's.
    void mappingOnLoadsTheShootingNode()
    {
        Node first;
        Node second;
        second.x = 0.25;
        second.y = 0.25;
        load(QJsonArray{scene("First", {first}, true), scene("Second", {second})});
        shooting();
        tap(Qt::Key_F11);
        tap(Qt::Key_F12);
        tap(Qt::Key_F12);
        moveTo(600, 270);
        moveTo(600, 270);
        QCOMPARE(touches(), QStringList({"0 down 0 600,270 of 2400x1080", "0 move 0 400,180 of 1600x720"}));
    }
};

QUIB_TEST_MAIN(TestFreeLook)
#include "tst_freelook.moc"
