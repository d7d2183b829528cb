#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/customscriptkeymapping.h"

#include "support/manualclock.h"
#include "support/phonesim/controllink.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int kWait = 5000;
// A landscape game: 2400x1080 frame shown at half size, on a 720-pixel desktop,
// so moves are given on a 1600x720 screen.
const QSize kFrame(2400, 1080);
const QSize kShown(1200, 540);
constexpr int kDesktopHeight = 720;

QString readFixture(const QString &relative)
{
    QFile f(QuibTest::fixturePath(relative));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The controller writes what the mapping posts; it notes the clock's time of
// each message so sequences can be asserted with their timing.
class TimedController : public InputMappingController
{
public:
    TimedController()
        : InputMappingController(QString())
    {}
    QuibTest::ManualClock *clock = nullptr;
    QVector<qint64> times;

    bool event(QEvent *e) override
    {
        if (e->type() == static_cast<QEvent::Type>(ControlMsg::kEventType))
            times << (clock ? clock->nowMs() : -1);
        return InputMappingController::event(e);
    }
};

using Link = PhoneSim::ControlLink;

QString shortLine(const PhoneSim::ControlRecord &r)
{
    if (r.type != 2)
        return r.describe();
    static const char *const actions[] = {"down", "up", "move"};
    return QString("%1 %2 %3,%4 of %5x%6")
        .arg(r.action >= 0 && r.action < 3 ? actions[r.action] : "?")
        .arg(qint64(r.pointerId))
        .arg(r.x)
        .arg(r.y)
        .arg(r.width)
        .arg(r.height);
}

} // namespace

class TestCustomScriptKeyMapping : public QObject
{
    Q_OBJECT

    std::unique_ptr<Link> m_link;
    TimedController *m_controller = nullptr;
    CustomScriptKeyMapping *m_mapping = nullptr;
    QuibTest::ManualClock *m_clock = nullptr;

    // Jitter picks alternate +0.004 (x) and -0.004 (y); a click lifts after 27 ms.
    void load(const QString &fixture, QVector<int> randomPicks = {7, 0})
    {
        loadText(readFixture(fixture), std::move(randomPicks));
    }
    void loadText(const QString &json, QVector<int> randomPicks)
    {
        delete m_mapping;
        m_clock = new QuibTest::ManualClock;
        m_controller->clock = m_clock;
        m_mapping = new CustomScriptKeyMapping(m_controller, nullptr, std::unique_ptr<MappingClock>(m_clock),
                                               std::make_unique<QuibTest::ScriptedRandom>(randomPicks));
        m_mapping->setDesktopHeight(kDesktopHeight);
        m_mapping->setKeyMapJson(json);
        m_mapping->activateDefaultScense();
    }

    void key(QEvent::Type type, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, quint32 nativeKey = 0,
             bool autoRepeat = false)
    {
        QKeyEvent e(type, k, mods, 0, nativeKey, 0, QString(), autoRepeat);
        m_mapping->keyEvent(&e, kFrame, kShown);
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
    }
    void press(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, quint32 nativeKey = 0)
    {
        key(QEvent::KeyPress, k, mods, nativeKey);
    }
    void release(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { key(QEvent::KeyRelease, k, mods); }
    void tap(int k)
    {
        press(k);
        release(k);
    }
    void mouse(QEvent::Type type, Qt::MouseButton button, QPointF pos = {600, 270})
    {
        QMouseEvent e(type, pos, pos, pos, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
        m_mapping->mouseEvent(&e, kFrame, kShown);
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
    }
    // Millisecond by millisecond, so each message is written at its own time.
    void advance(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            m_clock->advance(1);
            QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
        }
    }

    // Everything written since the last call, as "time line".
    QStringList taken()
    {
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
        const int expected = m_controller->times.size();
        if (!QTest::qWaitFor([&] { return m_link->recorder->records().size() >= expected; }, kWait))
            return {"messages did not arrive"};
        QStringList out;
        const auto &records = m_link->recorder->records();
        for (int i = 0; i < records.size(); ++i)
            out << QString("%1 %2").arg(i < expected ? m_controller->times.at(i) : -1).arg(shortLine(records.at(i)));
        m_link->recorder->clear();
        m_controller->times.clear();
        return out;
    }

private slots:
    void init()
    {
        Config::instance()->setPhoneCursorEnabled(false);
        m_link = std::make_unique<Link>();
        QVERIFY(m_link->open());
        m_controller = new TimedController;
        m_controller->setControlSocket(m_link->pc);
    }
    void cleanup()
    {
        delete m_mapping;
        m_mapping = nullptr;
        delete m_controller;
        m_link.reset();
    }

    // Eleven keys held: fingers 0..9, nothing for the eleventh; a freed finger is
    // taken again by the next key.
    void tenFingers()
    {
        load("mapping/data/keys.json");
        QTest::ignoreMessage(QtWarningMsg, "touch down warning!!! count not register fingerId any more!!!! fucing");
        for (int k = Qt::Key_A; k <= Qt::Key_K; ++k)
            press(k);
        QStringList expected;
        for (int i = 0; i < 10; ++i)
            expected << QString("0 down %1 %2,108 of 2400x1080").arg(i).arg(qRound(0.05 * (i + 1) * 2400));
        QCOMPARE(taken(), expected);
        QCOMPARE(m_mapping->fingerHolder(9), int(Qt::Key_J));

        QTest::ignoreMessage(QtWarningMsg, "touch up warning!!! the key 75 finger not exist!!");
        release(Qt::Key_K); // it never got a finger
        release(Qt::Key_C);
        press(Qt::Key_K);
        QCOMPARE(taken(), QStringList({"0 up 2 360,108 of 2400x1080", "0 down 2 1320,108 of 2400x1080"}));
        QCOMPARE(m_mapping->fingerHolder(2), int(Qt::Key_K));

        // Holder 0 marks a free slot (a node bound to NoButton would hold under it).
        release(Qt::Key_D);
        QTest::ignoreMessage(QtWarningMsg, "touch down warning!!! no holder.");
        QCOMPARE(m_mapping->touchDown(0, 0.5, 0.5), -1);
        QCOMPARE(m_mapping->touchDown(Qt::Key_D, 0.5, 0.5), 3);
    }

    // Only the ten fingers exist on the wire. Before any event has brought the
    // sizes a touch names an empty screen, not one of 65535 pixels.
    void slotsOutsideTheFingersSendNothing()
    {
        load("mapping/data/keys.json");
        QTest::ignoreMessage(QtDebugMsg, "sendTouchEvent assert 10");
        QTest::ignoreMessage(QtDebugMsg, "sendTouchEvent assert -1");
        m_mapping->sendTouchEvent(10, 0.5, 0.5, 0);
        m_mapping->sendTouchEvent(-1, 0.5, 0.5, 1);
        m_mapping->sendTouchEvent(9, 0.5, 0.5, 0);
        QCOMPARE(taken(), QStringList({"0 down 9 0,0 of 0x0"}));
    }

    // A touch off the picture lands on its edge; one that is not a number is not
    // sent, except a lift, which comes where the finger last was.
    void touchPositionsStayOnThePicture()
    {
        load("mapping/data/keys.json");
        press(Qt::Key_A);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QCOMPARE(m_mapping->touchDown(1000, -0.5, 1.5), 1);
        QTest::ignoreMessage(QtWarningMsg, "touch down warning!!! position is not a number.");
        QCOMPARE(m_mapping->touchDown(1001, nan, 0.5), -1);
        QTest::ignoreMessage(QtWarningMsg, "sendTouchEvent: position is not a number, touch dropped.");
        m_mapping->touchMove(1000, 0.5, inf);
        m_mapping->touchUp(1000, inf, 0.5);
        QCOMPARE(m_mapping->fingerHolder(1), 0);
        QCOMPARE(taken(), QStringList({"0 down 0 120,108 of 2400x1080", "0 down 1 0,1080 of 2400x1080",
                                       "0 up 1 0,1080 of 2400x1080"}));
    }

    void modifierLookups_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("nativeKey"); // X11 keysym, 0 for a synthetic event
        QTest::addColumn<int>("x");         // of the node tapped, 0 for none
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("M") << int(Qt::Key_M) << 0 << 0x6d << 240;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << 0x6d << 480;
        QTest::newRow("Alt+M") << int(Qt::Key_M) << alt << 0x6d << 720;
        QTest::newRow("Shift+M") << int(Qt::Key_M) << shift << 0x4d << 960;
        QTest::newRow("Shift+1 from X11") << int(Qt::Key_Exclam) << shift << 0x21 << 1200;
        QTest::newRow("Shift+1 synthetic") << int(Qt::Key_Exclam) << shift << 0 << 1200;
        QTest::newRow("Shift+slash") << int(Qt::Key_Question) << shift << 0x3f << 1440;
        QTest::newRow("1") << int(Qt::Key_1) << 0 << 0x31 << 1680;
        QTest::newRow("Control alone") << int(Qt::Key_Control) << ctrl << 0xffe3 << 1920;
        QTest::newRow("Ctrl+N falls back to N") << int(Qt::Key_N) << ctrl << 0x6e << 2160;
        QTest::newRow("Shift+N falls back to N") << int(Qt::Key_N) << shift << 0x4e << 2160;
        QTest::newRow("Ctrl+Shift+M is plain M") << int(Qt::Key_M) << (ctrl | shift) << 0x4d << 240;
        QTest::newRow("Ctrl+Alt+1 is plain 1") << int(Qt::Key_1) << (ctrl | alt) << 0x31 << 1680;
        QTest::newRow("Ctrl+2 has no node") << int(Qt::Key_2) << ctrl << 0x32 << 0;
        QTest::newRow("Keypad M is M") << int(Qt::Key_M) << int(Qt::KeypadModifier) << 0 << 240;
    }
    void modifierLookups()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, nativeKey);
        QFETCH(int, x);
        load("mapping/data/keys.json");
        press(key, Qt::KeyboardModifiers(modifiers), quint32(nativeKey));
        release(key, Qt::KeyboardModifiers(modifiers));
        advance(30);
        if (x == 0) {
            QCOMPARE(taken(), QStringList());
            return;
        }
        QCOMPARE(taken(), QStringList({QString("0 down 0 %1,540 of 2400x1080").arg(x),
                                       QString("27 up 0 %1,540 of 2400x1080").arg(x)}));
    }

    // The lift comes 20 + r ms after the press, whatever the release does.
    void clickLiftDelay_data()
    {
        QTest::addColumn<int>("pick");
        QTest::newRow("shortest") << 0;
        QTest::newRow("longest") << 9;
    }
    void clickLiftDelay()
    {
        QFETCH(int, pick);
        load("keymapping/data/shooter.clear.json", {pick});
        press(Qt::Key_R);
        advance(5);
        release(Qt::Key_R);
        advance(40);
        const QString down = "0 down 0 1680,918 of 2400x1080";
        QCOMPARE(taken(), QStringList({down, QString("%1 up 0 1680,918 of 2400x1080").arg(20 + pick)}));
        // A second tap while the first finger is still down takes a second finger.
        press(Qt::Key_R);
        advance(3);
        press(Qt::Key_R);
        advance(40);
        const QString lift = "%1 up %2 1680,918 of 2400x1080";
        QCOMPARE(taken(),
                 QStringList({QString("45 down 0 1680,918 of 2400x1080"), QString("48 down 1 1680,918 of 2400x1080"),
                              lift.arg(65 + pick).arg(0), lift.arg(68 + pick).arg(1)}));
    }

    void autoRepeatIsIgnored()
    {
        load("keymapping/data/shooter.clear.json");
        press(Qt::Key_R);
        key(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, 0, true);
        key(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, 0, true);
        // An auto-repeated release of the mapping switch does not switch.
        key(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier, 0, true);
        QVERIFY(m_mapping->isMappingOn());
        QCOMPARE(taken(), QStringList({"0 down 0 1680,918 of 2400x1080"}));
    }

    // The scene switch key steps through the scenes and wraps; a D-pad held
    // across scenes that both have one stays down; other fingers are lifted.
    void sceneSwitching()
    {
        load("keymapping/data/shooter.clear.json");
        QSignalSpy scenes(m_mapping, &KeyMappingBase::scenseUpdate);
        press(Qt::Key_W);
        QCOMPARE(taken(), QStringList({"0 down 0 432,778 of 2400x1080"}));
        tap(Qt::Key_F11);
        QCOMPARE(scenes.size(), 1);
        QCOMPARE(scenes.at(0).at(1).toString(), QString("Vehicle"));
        QVERIFY(m_mapping->isDpadActive());
        press(Qt::Key_H);
        QCOMPARE(taken(), QStringList({"0 down 1 2040,756 of 2400x1080"}));
        tap(Qt::Key_F11);
        QCOMPARE(scenes.at(1).at(1).toString(), QString("Infantry"));
        QCOMPARE(taken(), QStringList({"0 up 1 2040,756 of 2400x1080"}));
        QCOMPARE(m_mapping->fingerHolder(0), CustomScriptKeyMapping::kDpadHolder);
        tap(Qt::Key_F11);
        QCOMPARE(scenes.at(2).at(1).toString(), QString("Vehicle"));
        QCOMPARE(taken(), QStringList());

        // A scene without a D-pad lets it go.
        m_mapping->activateScense(-1);
        QCOMPARE(taken(), QStringList({"0 up 0 432,778 of 2400x1080"}));
        QVERIFY(!m_mapping->isDpadActive());
        QCOMPARE(scenes.last(), QVariantList({-1, QString()}));
    }

    void sceneSwitchWithoutScenes()
    {
        load("mapping/data/noscenes.json");
        QCOMPARE(m_mapping->activateDefaultScense(), -1);
        QSignalSpy scenes(m_mapping, &KeyMappingBase::scenseUpdate);
        tap(Qt::Key_F11);
        QCOMPARE(scenes.size(), 0);
        QCOMPARE(taken(), QStringList());
    }

    void markersAndKeyMapInfo()
    {
        delete m_mapping;
        m_clock = new QuibTest::ManualClock;
        m_controller->clock = m_clock;
        m_mapping = new CustomScriptKeyMapping(m_controller, nullptr, std::unique_ptr<MappingClock>(m_clock),
                                               std::make_unique<QuibTest::ScriptedRandom>(QVector<int>{0}));
        QSignalSpy change(m_mapping, &KeyMappingBase::keyMapingChangeSignal);
        QSignalSpy status(m_mapping, &KeyMappingBase::inputProcessStatusChangeSignal);
        QSignalSpy poses(m_mapping, &KeyMappingBase::mappingPosChangeSignal);
        QSignalSpy scenes(m_mapping, &KeyMappingBase::scenseUpdate);
        m_mapping->setKeyMapJson(readFixture("keymapping/data/shooter.clear.json"));
        QCOMPARE(change.size(), 1);
        const auto info = change.at(0).at(0).value<KeyMapChangeInfo>();
        QVERIFY(!info.isEmpty);
        QCOMPARE(info.switchKey, QString("Key_F12"));
        QCOMPARE(info.scenses.size(), 2);
        QCOMPARE(info.scenses.at(1).index, 1);
        QCOMPARE(info.scenses.at(1).name, QString("Vehicle"));
        QCOMPARE(info.scenses.at(1).hotKey, QString("Key_F2"));
        QCOMPARE(info.scenses.at(0).isDefault, true);
        QCOMPARE(status.at(0).at(0).toBool(), false);

        const int id = m_mapping->activateDefaultScense();
        QCOMPARE(id, info.scenses.at(0).id);
        QCOMPARE(scenes.at(0), QVariantList({id, QString("Infantry")}));
        const auto list = poses.at(0).at(0).value<QVector<MappingNodePosInfo>>();
        QCOMPARE(list.size(), 9 + 2 + 1);
        const MappingNodePosInfo &dpad = list.at(0);
        QCOMPARE(dpad.kind, 0);
        QCOMPARE(dpad.key, int(Qt::Key_unknown));
        QCOMPARE(dpad.radius, 0.09f);
        QCOMPARE(dpad.up, int(Qt::Key_W));
        QCOMPARE(dpad.left, int(Qt::Key_A));
        const MappingNodePosInfo &grenade = list.at(4);
        QCOMPARE(grenade.memo, QString("grenade"));
        QCOMPARE(grenade.key, int(Qt::Key_G));
        QCOMPARE(grenade.modifier, 0x4000000);
        QVERIFY(grenade.isKey);
        const MappingNodePosInfo &fire = list.at(1);
        QVERIFY(!fire.isKey);
        QCOMPARE(fire.key, int(Qt::LeftButton));
        const MappingNodePosInfo &smart = list.at(8);
        QCOMPARE(smart.x, 0.6); // its display position
        const MappingNodePosInfo &aim = list.at(9);
        QCOMPARE(aim.kind, 1);
        QCOMPARE(aim.type, 0);
        QCOMPARE(aim.key, int(Qt::Key_QuoteLeft));
        const MappingNodePosInfo &look = list.at(10);
        QCOMPARE(look.type, 1);
        QCOMPARE(look.key, int(Qt::Key_Alt));
        QVERIFY(look.isKey);
        QCOMPARE(list.at(11).kind, 2);
    }

    // The mapping switch lifts every finger and hands keys to the plain mapping.
    void mappingSwitch()
    {
        load("keymapping/data/shooter.clear.json");
        QSignalSpy status(m_mapping, &KeyMappingBase::inputProcessStatusChangeSignal);
        press(Qt::Key_W);
        press(Qt::Key_R);
        tap(Qt::Key_F12);
        QVERIFY(!m_mapping->isMappingOn());
        tap(Qt::Key_R);
        QTest::ignoreMessage(QtWarningMsg, "touch up warning!!! the key 82 finger not exist!!");
        advance(40); // the pending lift finds no finger
        tap(Qt::Key_F12);
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(0).at(0).toBool(), true);
        QCOMPARE(status.at(1).at(0).toBool(), false);
        QCOMPARE(taken(), QStringList({
                              "0 down 0 432,778 of 2400x1080",
                              "0 down 1 1680,918 of 2400x1080",
                              "0 up 0 432,778 of 2400x1080",
                              "0 up 1 1680,918 of 2400x1080",
                              "0 key down code=46 repeat=0 meta=0x0",
                              "0 key up code=46 repeat=0 meta=0x0",
                          }));
    }

    // Shooting mode: the cursor is captured and mouse buttons tap their nodes.
    void shootingModeButtons()
    {
        load("keymapping/data/shooter.clear.json");
        QSignalSpy grabs(m_mapping, &KeyMappingBase::grabCursor);
        mouse(QEvent::MouseButtonPress, Qt::LeftButton); // a plain touch, lifted on entering
        press(Qt::Key_R);
        tap(Qt::Key_QuoteLeft);
        QVERIFY(!m_mapping->isMouseFree());
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseMove, Qt::NoButton);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
        mouse(QEvent::MouseButtonDblClick, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, Qt::RightButton);
        QCOMPARE(grabs.size(), 1);
        QVERIFY(!m_mapping->isCursorFree());
        tap(Qt::Key_QuoteLeft);
        mouse(QEvent::MouseMove, Qt::NoButton);
        QCOMPARE(grabs.size(), 2);
        QCOMPARE(grabs.at(1).at(0).toBool(), false);
        QCOMPARE(
            taken(),
            QStringList({
                "0 down -1 1200,540 of 2400x1080",
                "0 down 0 1680,918 of 2400x1080",
                "0 up -1 1200,540 of 2400x1080",
                "0 custom \"Cursor```{\"height\":1080,\"status\":\"HIDE\",\"width\":2400,\"x\":-99999,\"y\":-99999}\"",
                "0 down 1 2064,670 of 2400x1080",
                "0 up 1 2064,670 of 2400x1080",
                "0 down 1 1872,518 of 2400x1080",
                "0 up 1 1872,518 of 2400x1080",
            }));
    }

    // The exact glide of the shooter's D-pad (centre 0.18,0.72, radius 0.09, up
    // offset 0.02, release delay 30 ms) and of the vehicle's (radius 0.1, no delay).
    void dpadGlide_data()
    {
        QTest::addColumn<QString>("scense");
        QTest::addColumn<QStringList>("script"); // +key, -key, or a number of ms
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("diagonal ends at the radius")
            << "Infantry" << QStringList({"+W", "+D", "200", "-W", "-D", "60"})
            << QStringList({"0 down 0 432,778 of 2400x1080", "20 move 0 300,504 of 1600x720",
                            "40 move 0 312,490 of 1600x720", "60 move 0 311,490 of 1600x720",
                            "80 move 0 323,476 of 1600x720", "100 move 0 329,468 of 1600x720",
                            "120 move 0 329,468 of 1600x720", "220 move 0 288,518 of 1600x720",
                            "230 up 0 432,778 of 2400x1080"});
        QTest::newRow("up reaches radius plus offset")
            << "Infantry" << QStringList({"+W", "200", "-W", "60"})
            << QStringList({"0 down 0 432,778 of 2400x1080", "20 move 0 291,501 of 1600x720",
                            "40 move 0 288,501 of 1600x720", "60 move 0 291,484 of 1600x720",
                            "80 move 0 288,483 of 1600x720", "100 move 0 291,466 of 1600x720",
                            "120 move 0 288,466 of 1600x720", "140 move 0 291,449 of 1600x720",
                            "160 move 0 288,449 of 1600x720", "180 move 0 288,439 of 1600x720",
                            "200 move 0 288,439 of 1600x720", "230 up 0 432,659 of 2400x1080"});
        QTest::newRow("left and right cancel, up goes straight")
            << "Infantry" << QStringList({"+A", "+D", "+W", "200", "-A", "-D", "-W", "60"})
            << QStringList({"0 down 0 432,778 of 2400x1080", "20 move 0 291,501 of 1600x720",
                            "40 move 0 288,501 of 1600x720", "60 move 0 291,484 of 1600x720",
                            "80 move 0 288,483 of 1600x720", "100 move 0 291,466 of 1600x720",
                            "120 move 0 288,466 of 1600x720", "140 move 0 291,449 of 1600x720",
                            "160 move 0 288,449 of 1600x720", "180 move 0 288,439 of 1600x720",
                            "200 move 0 288,439 of 1600x720", "220 move 0 288,518 of 1600x720",
                            "230 up 0 432,778 of 2400x1080"});
        QTest::newRow("tap shorter than a step")
            << "Vehicle" << QStringList({"+A", "10", "-A", "60"})
            << QStringList({"0 down 0 384,810 of 2400x1080", "10 up 0 384,810 of 2400x1080"});
        QTest::newRow("release delay cut short by a press")
            << "Infantry" << QStringList({"+A", "100", "-A", "10", "+A", "60", "-A", "60"})
            << QStringList({"0 down 0 432,778 of 2400x1080", "20 move 0 276,516 of 1600x720",
                            "40 move 0 276,518 of 1600x720", "60 move 0 265,516 of 1600x720",
                            "80 move 0 264,518 of 1600x720", "100 move 0 253,516 of 1600x720",
                            "130 move 0 276,516 of 1600x720", "150 move 0 276,518 of 1600x720",
                            "170 move 0 265,516 of 1600x720", "190 move 0 288,518 of 1600x720",
                            "200 up 0 432,778 of 2400x1080"});
        QTest::newRow("reversal mid-glide turns in steps")
            << "Infantry" << QStringList({"+A", "20", "+D", "-A", "200", "-D", "60"})
            << QStringList({"0 down 0 432,778 of 2400x1080", "20 move 0 276,516 of 1600x720",
                            "40 move 0 278,511 of 1600x720", "60 move 0 282,508 of 1600x720",
                            "80 move 0 286,507 of 1600x720", "100 move 0 291,507 of 1600x720",
                            "120 move 0 295,509 of 1600x720", "140 move 0 298,512 of 1600x720",
                            "160 move 0 300,517 of 1600x720", "180 move 0 300,518 of 1600x720",
                            "200 move 0 317,516 of 1600x720", "220 move 0 317,518 of 1600x720",
                            "240 move 0 288,518 of 1600x720", "250 up 0 432,778 of 2400x1080"});
    }
    void dpadGlide()
    {
        QFETCH(QString, scense);
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        load("keymapping/data/shooter.clear.json");
        m_mapping->activateScense(m_mapping->getKeyMapObj()->getScenseByName(scense)->id);
        for (const QString &step : script) {
            const int k = step.size() == 2 ? int(step.at(1).toLatin1()) : 0;
            if (step.startsWith('+'))
                press(k);
            else if (step.startsWith('-'))
                release(k);
            else
                advance(step.toInt());
        }
        QCOMPARE(taken(), expected);
        QVERIFY(!m_mapping->isDpadActive());
        QCOMPARE(m_clock->pending(), 0);
    }

    // A release delay at or below zero lets go at once; a centre near the edge
    // keeps every move inside the picture.
    void dpadEdges()
    {
        load("mapping/data/keys.json");
        press(Qt::Key_Right);
        advance(100);
        release(Qt::Key_Right);
        press(Qt::Key_Down);
        advance(100);
        release(Qt::Key_Down);
        QCOMPARE(taken(), QStringList({"0 down 0 1200,1026 of 2400x1080", "20 move 0 817,681 of 1600x720",
                                       "40 move 0 818,684 of 1600x720", "60 move 0 835,681 of 1600x720",
                                       "80 move 0 835,684 of 1600x720", "100 move 0 852,681 of 1600x720",
                                       "100 up 0 1278,1022 of 2400x1080", "100 down 0 1200,1026 of 2400x1080",
                                       "120 move 0 803,696 of 1600x720", "140 move 0 800,696 of 1600x720",
                                       "160 move 0 803,706 of 1600x720", "180 move 0 800,706 of 1600x720",
                                       "200 move 0 803,706 of 1600x720", "200 up 0 1204,1058 of 2400x1080"}));
        QCOMPARE(m_clock->pending(), 0);
    }

    // With a huge radius the cosine between the finger's and the target's
    // direction rounds past 1 once they agree: the finger keeps pointing up and
    // right instead of jumping to the top-left corner.
    void dpadHugeRadiusKeepsItsDirection()
    {
        QString json = readFixture("mapping/data/keys.json");
        QVERIFY(json.contains("\"radius\": 0.1,"));
        json.replace("\"radius\": 0.1,", "\"radius\": 1e20,");
        loadText(json, {3, 4});
        press(Qt::Key_Up);
        press(Qt::Key_Right);
        advance(100);
        const QStringList lines = taken();
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first(), QString("0 down 0 1200,1026 of 2400x1080"));
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines.at(i), QString("%1 move 0 809,675 of 1600x720").arg(20 * i));
    }

    // Frame sizes of zero (no picture yet) never divide.
    void zeroSizes()
    {
        load("keymapping/data/shooter.clear.json");
        QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier);
        m_mapping->keyEvent(&w, QSize(0, 0), QSize(0, 0));
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
        advance(60);
        m_mapping->setDesktopHeight(0);
        QKeyEvent d(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier);
        m_mapping->keyEvent(&d, QSize(2400, 0), kShown);
        advance(60);
        const QStringList lines = taken();
        QVERIFY(lines.size() >= 4);
        QCOMPARE(lines.first(), QString("0 down 0 0,0 of 0x0"));
        for (const QString &line : lines)
            QVERIFY2(line.contains(" 0,0 of 0x0") || line.contains(" of 2400x0"), qPrintable(line));
    }

    // Pending lifts and glides die with the mapping: real timers, deleted at once.
    void timersDieWithTheMapping()
    {
        auto *mapping = new CustomScriptKeyMapping(m_controller, nullptr);
        mapping->setKeyMapJson(readFixture("keymapping/data/shooter.clear.json"));
        mapping->activateDefaultScense();
        QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
        QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier);
        mapping->keyEvent(&r, kFrame, kShown);
        mapping->keyEvent(&w, kFrame, kShown);
        delete mapping;
        QTest::qWait(80);
        const QStringList lines = taken();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains("down 0"));
        QVERIFY(lines.at(1).contains("down 1"));
    }
};

QUIB_TEST_MAIN(TestCustomScriptKeyMapping)
#include "tst_customscriptkeymapping.moc"
