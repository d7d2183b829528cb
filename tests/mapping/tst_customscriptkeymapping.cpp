#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/customscriptkeymapping.h"

#include "mappingrig.h"
#include "support/manualclock.h"
#include "support/phonesim/controllink.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <QtMath>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using MappingRig::readFixture;
using MappingRig::shortLine;
using MappingRig::TimedController;

constexpr int kWait = 5000;
// A landscape game: 2400x1080 frame shown at half size, on a 720-pixel desktop,
// so moves are given on a 1600x720 screen.
const QSize kFrame(2400, 1080);
const QSize kShown(1200, 540);
constexpr int kDesktopHeight = 720;

using Link = PhoneSim::ControlLink;

// One touch line of taken(), with its position as a fraction of the screen it names.
struct Touch
{
    int t = 0;
    QString action;
    QPointF at;
    QString line;
};

QVector<Touch> parseTouches(const QStringList &lines)
{
    static const QRegularExpression re("^(\\d+) (down|up|move) \\d+ (-?\\d+),(-?\\d+) of (\\d+)x(\\d+)$");
    QVector<Touch> out;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = re.match(line);
        if (!m.hasMatch()) {
            out.append(Touch{-1, "unparsed", {}, line});
            continue;
        }
        const double w = m.captured(5).toDouble();
        const double h = m.captured(6).toDouble();
        out.append(Touch{m.captured(1).toInt(), m.captured(2),
                         QPointF(m.captured(3).toInt() / w, m.captured(4).toInt() / h), line});
    }
    return out;
}

// Equal within a pixel's rounding on the smaller screens the tests use.
bool samePoint(const QPointF &a, const QPointF &b)
{
    return std::fabs(a.x() - b.x()) <= 1.0 / 1000 && std::fabs(a.y() - b.y()) <= 1.0 / 500;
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
    // "+W" presses, "-Right" releases, a number advances that many ms.
    void runScript(const QStringList &script)
    {
        for (const QString &step : script) {
            if (step.startsWith('+') || step.startsWith('-')) {
                const QString name = step.mid(1);
                const int k = name.size() == 1 ? int(name.at(0).toLatin1())
                                               : QMetaEnum::fromType<Qt::Key>().keyToValue(qPrintable("Key_" + name));
                if (step.startsWith('+'))
                    press(k);
                else
                    release(k);
            } else {
                advance(step.toInt());
            }
        }
    }

    void advance(int ms) { MappingRig::advance(m_clock, m_controller, ms); }

    // Everything written since the last call, as "time line".
    QStringList taken() { return MappingRig::taken(*m_link, m_controller, false, kWait); }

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
        QTest::ignoreMessage(QtWarningMsg, "touch down warning!!! every finger slot is taken, the touch is dropped.");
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
        // Let go at the key, with no mouse event after it.
        tap(Qt::Key_QuoteLeft);
        QCOMPARE(grabs.size(), 2);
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

    // The D-pad's promises, checked on whatever the glide sends: one finger goes
    // down at the centre; every move stays inside [0.02, 0.98] and comes at most
    // once per 20 ms; each step grows the offset by at most 0.02 plus the jitter
    // and turns it by at most pi/8; while the keys are held the offset settles at
    // the length and direction they ask for; the finger comes up where it last
    // was, the release delay after the last key (at once for a delay of 0 or less).
    // Shooter D-pad: centre 0.18,0.72, radius 0.09, up offset 0.02, delay 30 ms;
    // vehicle: centre 0.16,0.75, radius 0.1, no delay; keys.json: centre
    // 0.5,0.95, radius 0.1, delay -5, on the arrow keys.
    void dpadGlide_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("scense");
        QTest::addColumn<QStringList>("script"); // +key, -key, or a number of ms
        QTest::addColumn<int>("holdEnd");        // ms: the offset is checked just before
        QTest::addColumn<double>("finalLength"); // of the offset, -1: not checked
        QTest::addColumn<double>("finalAngle");  // radians, y down
        QTest::addColumn<QList<int>>("upTimes"); // the D-pad finger's lifts
        QTest::addColumn<bool>("goesAround");    // a reversal turns through the upper or lower half
        const QString shooter = "keymapping/data/shooter.clear.json";
        const double r = 0.09;
        const double u = 0.02;
        // Held 400 ms: long enough to settle whatever the jitter picks.
        QTest::newRow("diagonal ends at the radius")
            << shooter << "Infantry" << QStringList({"+W", "+D", "400", "-W", "-D", "60"}) << 400 << r
            << std::atan2(-(r + u), r) << QList<int>({430}) << false;
        QTest::newRow("up reaches radius plus offset")
            << shooter << "Infantry" << QStringList({"+W", "400", "-W", "60"}) << 400 << r + u << -M_PI / 2
            << QList<int>({430}) << false;
        QTest::newRow("left and right cancel, up goes straight")
            << shooter << "Infantry" << QStringList({"+A", "+D", "+W", "400", "-A", "-D", "-W", "60"}) << 400 << r + u
            << -M_PI / 2 << QList<int>({430}) << false;
        QTest::newRow("down") << shooter << "Infantry" << QStringList({"+S", "400", "-S", "60"}) << 400 << r << M_PI / 2
                              << QList<int>({430}) << false;
        QTest::newRow("tap shorter than a step") << shooter << "Vehicle" << QStringList({"+A", "10", "-A", "60"}) << 10
                                                 << 0.0 << 0.0 << QList<int>({10}) << false;
        QTest::newRow("release delay cut short by a press")
            << shooter << "Infantry" << QStringList({"+A", "100", "-A", "10", "+A", "400", "-A", "60"}) << 510 << r
            << M_PI << QList<int>({540}) << false;
        QTest::newRow("reversal mid-glide turns in steps")
            << shooter << "Infantry" << QStringList({"+A", "20", "+D", "-A", "400", "-D", "60"}) << 420 << r << 0.0
            << QList<int>({450}) << true;
        QTest::newRow("centre at the edge, no delay")
            << "mapping/data/keys.json" << QString()
            << QStringList({"+Right", "100", "-Right", "+Down", "100", "-Down"}) << 100 << -1.0 << 0.0
            << QList<int>({100, 200}) << false;
    }
    void dpadGlide()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, scense);
        QFETCH(QStringList, script);
        QFETCH(int, holdEnd);
        QFETCH(double, finalLength);
        QFETCH(double, finalAngle);
        QFETCH(QList<int>, upTimes);
        QFETCH(bool, goesAround);
        load(fixture);
        if (!scense.isEmpty())
            m_mapping->activateScense(m_mapping->getKeyMapObj()->getScenseByName(scense)->id);
        const KeyMapObj::KeyMapNode *node = nullptr;
        for (const KeyMapObj::KeyMapNode &n : m_mapping->getKeyMapObj()
                                                  ->getScenseByIndex(m_mapping->getKeyMapObj()->getCurrentScenseIndex())
                                                  ->key_mapping) {
            if (n.node_type == KeyMapObj::arrow_keys)
                node = &n;
        }
        QVERIFY(node);
        const QPointF centre(node->node_pos_x, node->node_pos_y);
        runScript(script);

        const QVector<Touch> touches = parseTouches(taken());
        QVERIFY(!touches.isEmpty());
        QCOMPARE(touches.first().action, QString("down"));
        QCOMPARE(touches.first().t, 0);
        QVERIFY(samePoint(touches.first().at, centre));

        // Steps of the glide as offsets from the centre, in the proportions the
        // glide works in (a fraction of the height counts as much as one of the width).
        const double aspect = double(kFrame.width()) / kFrame.height();
        const auto offset = [&](const QPointF &p) {
            return QPointF((p.x() - centre.x()) * aspect, p.y() - centre.y());
        };
        const double pixel = 1.0 / 720 + aspect / 1600; // one pixel of rounding, either axis
        const double jitter = 0.004 * std::sqrt(2.0);
        QList<int> ups;
        QPointF last = centre;
        QPointF previous(0, 0);
        int previousMoveTime = -1000;
        QPointF held(0, 0);
        bool sawHeld = false;
        double furthestSideways = 0.0;
        for (const Touch &t : touches.mid(1)) {
            if (t.action == "up") {
                ups << t.t;
                QVERIFY2(samePoint(t.at, last), qPrintable(t.line)); // where it last was
                last = centre;
                previous = QPointF(0, 0);
                continue;
            }
            if (t.action == "down") {
                QVERIFY2(samePoint(t.at, centre), qPrintable(t.line));
                continue;
            }
            QCOMPARE(t.action, QString("move"));
            QVERIFY2(t.at.x() >= 0.02 - pixel && t.at.x() <= 0.98 + pixel && t.at.y() >= 0.02 - pixel &&
                         t.at.y() <= 0.98 + pixel,
                     qPrintable(t.line));
            QVERIFY2(t.t - previousMoveTime >= 20, qPrintable(t.line));
            previousMoveTime = t.t;
            const QPointF now = offset(t.at);
            const double grown = std::hypot(now.x(), now.y()) - std::hypot(previous.x(), previous.y());
            QVERIFY2(grown <= 0.02 + jitter + 2 * pixel, qPrintable(t.line));
            const double shorter = qMin(std::hypot(now.x(), now.y()), std::hypot(previous.x(), previous.y()));
            if (shorter > 0.01 && node->radius < 1) {
                const double turn = std::fabs(
                    std::remainder(std::atan2(now.y(), now.x()) - std::atan2(previous.y(), previous.x()), 2 * M_PI));
                QVERIFY2(turn <= M_PI / 8 + std::atan((jitter + 2 * pixel) / shorter), qPrintable(t.line));
            }
            if (t.t <= holdEnd) {
                held = now;
                sawHeld = true;
                furthestSideways = qMax(furthestSideways, std::fabs(now.y()));
            }
            previous = now;
            last = t.at;
        }
        QCOMPARE(ups, upTimes);
        if (finalLength > 0) {
            QVERIFY(sawHeld);
            QVERIFY2(std::fabs(std::hypot(held.x(), held.y()) - finalLength) <= 2 * pixel,
                     qPrintable(QString("offset %1,%2").arg(held.x()).arg(held.y())));
            QVERIFY2(std::fabs(std::remainder(std::atan2(held.y(), held.x()) - finalAngle, 2 * M_PI)) < 0.03,
                     qPrintable(QString("offset %1,%2").arg(held.x()).arg(held.y())));
        }
        if (goesAround)
            QVERIFY(furthestSideways >= 0.015);
        QVERIFY(!m_mapping->isDpadActive());
        QCOMPARE(m_clock->pending(), 0);
    }

    // With a huge radius the cosine between the finger's and the target's
    // direction rounds past 1 once they agree: the finger keeps pointing up and
    // right, on the picture's edge, instead of jumping to the top-left corner.
    void dpadHugeRadiusKeepsItsDirection()
    {
        QString json = readFixture("mapping/data/keys.json");
        QVERIFY(json.contains("\"radius\": 0.1,"));
        json.replace("\"radius\": 0.1,", "\"radius\": 1e20,");
        loadText(json, {3, 4});
        press(Qt::Key_Up);
        press(Qt::Key_Right);
        advance(100);
        const QVector<Touch> touches = parseTouches(taken());
        QCOMPARE(touches.size(), 6);
        for (const Touch &t : touches.mid(1)) {
            QCOMPARE(t.action, QString("move"));
            QVERIFY2(t.at.x() > 0.5 && t.at.y() < 0.95, qPrintable(t.line));
            QVERIFY2(t.at.x() <= 0.98 + 1e-3 && t.at.y() >= 0.02 - 1e-3, qPrintable(t.line));
            QVERIFY2(samePoint(t.at, touches.at(1).at), qPrintable(t.line));
        }
    }

    // All ten fingers taken: a D-pad key pressed then is remembered, and the
    // D-pad goes down as soon as a finger frees, if the key is still held.
    void dpadWaitsForAFreeFinger_data()
    {
        QTest::addColumn<bool>("stillHeld");
        QTest::newRow("key still held") << true;
        QTest::newRow("key let go first") << false;
    }
    void dpadWaitsForAFreeFinger()
    {
        QFETCH(bool, stillHeld);
        load("mapping/data/keys.json");
        for (int k = Qt::Key_A; k <= Qt::Key_J; ++k)
            press(k);
        taken();
        QTest::ignoreMessage(QtWarningMsg, "touch down warning!!! every finger slot is taken, the touch is dropped.");
        press(Qt::Key_Up);
        QVERIFY(!m_mapping->isDpadActive());
        if (!stillHeld)
            release(Qt::Key_Up);
        advance(10);
        release(Qt::Key_C);
        QStringList expected = {"10 up 2 360,108 of 2400x1080"};
        if (stillHeld)
            expected << "10 down 2 1200,1026 of 2400x1080";
        advance(30);
        QStringList got = taken();
        QCOMPARE(got.mid(0, expected.size()), expected);
        QCOMPARE(m_mapping->isDpadActive(), stillHeld);
        if (!stillHeld) {
            QCOMPARE(got.size(), 1);
            return;
        }
        QVERIFY(got.size() > 2);
        QVERIFY2(got.at(2).startsWith("30 move 2 "), qPrintable(got.at(2)));
        release(Qt::Key_Up); // a release delay below zero: up at once
        QVERIFY(!m_mapping->isDpadActive());
        QCOMPARE(m_mapping->fingerHolder(2), 0);
    }

    // A key event needs no picture: with sizes of zero its touch uses the sizes
    // last seen, and the switch keys still switch.
    void keysWithoutPictureSize()
    {
        load("keymapping/data/shooter.clear.json");
        press(Qt::Key_R); // sizes seen
        QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier);
        m_mapping->keyEvent(&w, QSize(0, 0), QSize(0, 0));
        QKeyEvent f12(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
        m_mapping->keyEvent(&f12, QSize(), QSize());
        QVERIFY(!m_mapping->isMappingOn());
        // Switching back on lifts the plain mouse touch on the picture it went down on.
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        m_mapping->keyEvent(&f12, QSize(0, 0), QSize(0, 0));
        QVERIFY(m_mapping->isMappingOn());
        QCOMPARE(taken(), QStringList({"0 down 0 1680,918 of 2400x1080", "0 down 1 432,778 of 2400x1080",
                                       "0 up 0 1680,918 of 2400x1080", "0 up 1 432,778 of 2400x1080",
                                       "0 down -1 1200,540 of 2400x1080", "0 up -1 1200,540 of 2400x1080"}));
    }

    // The pointer held for aiming is let go at once, with no mouse event
    // after: by the shooting-mode key, by the mapping switch key, and when the
    // window loses the keys, which lifts the aim's finger too and keeps
    // shooting mode: the next moves take the pointer and the finger again.
    void pointerLetGoAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("shooting-mode key") << "shooting";
        QTest::newRow("mapping switch key") << "mapping";
        QTest::newRow("the window lost the keys") << "focus";
    }
    void pointerLetGoAtOnce()
    {
        QFETCH(QString, how);
        load("keymapping/data/shooter.clear.json");
        QSignalSpy grabs(m_mapping, &KeyMappingBase::grabCursor);
        tap(Qt::Key_QuoteLeft);
        mouse(QEvent::MouseMove, Qt::NoButton, {600, 270});
        mouse(QEvent::MouseMove, Qt::NoButton, {610, 275});
        QCOMPARE(grabs.size(), 1);
        QVERIFY(!taken().filter(" down ").isEmpty());
        if (how == "shooting")
            tap(Qt::Key_QuoteLeft);
        else if (how == "mapping")
            tap(Qt::Key_F12);
        else
            m_mapping->releaseCursor();
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
        QCOMPARE(grabs.size(), 2);
        QCOMPARE(grabs.at(1).at(0).toBool(), false);
        QVERIFY(m_mapping->isCursorFree());
        const QStringList lifted = taken();
        QVERIFY2(lifted.size() == 1 && lifted.first().startsWith("0 up "), qPrintable(lifted.join('\n')));
        if (how != "focus")
            return;
        QVERIFY(!m_mapping->isMouseFree());
        mouse(QEvent::MouseMove, Qt::NoButton, {600, 270});
        mouse(QEvent::MouseMove, Qt::NoButton, {604, 272});
        QCOMPARE(grabs.size(), 3);
        QCOMPARE(grabs.at(2).at(0).toBool(), true);
        // Down again at the aim's centre, (0.6, 0.4) of the picture.
        const QStringList again = taken();
        QVERIFY2(again.contains("0 down 0 1440,432 of 2400x1080"), qPrintable(again.join('\n')));
    }

    // The cursor held for aiming is let go when the picture is shown at another
    // size (the spot it is held on moved), and taken again by the next mouse event.
    void capturedCursorFreedWhenShownSizeChanges()
    {
        load("keymapping/data/shooter.clear.json");
        QSignalSpy grabs(m_mapping, &KeyMappingBase::grabCursor);
        tap(Qt::Key_QuoteLeft);
        mouse(QEvent::MouseMove, Qt::NoButton);
        QCOMPARE(grabs.size(), 1);
        QVERIFY(!m_mapping->isCursorFree());

        QMouseEvent move(QEvent::MouseMove, {300, 100}, {300, 100}, {300, 100}, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        m_mapping->mouseEvent(&move, kFrame, QSize(800, 360));
        QCOMPARE(grabs.size(), 2);
        QCOMPARE(grabs.at(1).at(0).toBool(), false);
        QVERIFY(m_mapping->isCursorFree());
        m_mapping->mouseEvent(&move, kFrame, QSize(800, 360));
        QCOMPARE(grabs.size(), 3);
        QCOMPARE(grabs.at(2).at(0).toBool(), true);

        // A key event brings the new size too.
        QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
        m_mapping->keyEvent(&r, kFrame, kShown);
        QCOMPARE(grabs.size(), 4);
        QVERIFY(m_mapping->isCursorFree());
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
