// Script keys, smart keys and the wheel of the key-map-driven mapping, on a
// manual clock with fixed random picks, written to a real control socket and
// read back by the phone's recorder.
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
#include <QSignalSpy>
#include <QWheelEvent>

#include <memory>

namespace {

using MappingRig::readFixture;
using MappingRig::shortLine;
using MappingRig::TimedController;

constexpr int kWait = 5000;
// 2400x1080 shown at half size on a 720-pixel desktop: moves are given on a
// 1600x720 screen.
const QSize kFrame(2400, 1080);
const QSize kShown(1200, 540);
constexpr int kDesktopHeight = 720;
constexpr int kNotch = 120;

} // namespace

class TestScripts : public QObject
{
    Q_OBJECT

    std::unique_ptr<PhoneSim::ControlLink> m_link;
    TimedController *m_controller = nullptr;
    CustomScriptKeyMapping *m_mapping = nullptr;
    QuibTest::ManualClock *m_clock = nullptr;

    void load(QVector<int> randomPicks = {0})
    {
        delete m_mapping;
        m_clock = new QuibTest::ManualClock;
        m_controller->clock = m_clock;
        m_mapping = new CustomScriptKeyMapping(m_controller, nullptr, std::unique_ptr<MappingClock>(m_clock),
                                               std::make_unique<QuibTest::ScriptedRandom>(randomPicks));
        m_mapping->setDesktopHeight(kDesktopHeight);
        m_mapping->setKeyMapJson(readFixture("mapping/data/scripts.json"));
        m_mapping->activateDefaultScense();
    }
    void activate(const QString &name)
    {
        m_mapping->activateScense(m_mapping->getKeyMapObj()->getScenseByName(name)->id);
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
    }
    int nodeId(const QString &memo)
    {
        const KeyMapObj::Scense *s = m_mapping->getKeyMapObj()->getScenseByName("Main");
        for (const KeyMapObj::KeyMapNode &n : s->key_mapping) {
            if (n.memo == memo)
                return n.id;
        }
        return -1;
    }

    void key(QEvent::Type type, int k)
    {
        QKeyEvent e(type, k, Qt::NoModifier);
        m_mapping->keyEvent(&e, kFrame, kShown);
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
    }
    void press(int k) { key(QEvent::KeyPress, k); }
    void release(int k) { key(QEvent::KeyRelease, k); }
    void tap(int k)
    {
        press(k);
        release(k);
    }
    void wheel(int dy, int dx = 0, QSize shown = kShown, QPointF pos = {600, 270})
    {
        QWheelEvent e(pos, pos, QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        m_mapping->wheelEvent(&e, kFrame, shown);
        QCoreApplication::sendPostedEvents(m_controller, ControlMsg::kEventType);
    }
    void advance(int ms) { MappingRig::advance(m_clock, m_controller, ms); }

    // Everything written since the last call, as "time line".
    QStringList taken() { return MappingRig::taken(*m_link, m_controller, false, kWait); }

private slots:
    void init()
    {
        Config::instance()->setPhoneCursorEnabled(false);
        m_link = std::make_unique<PhoneSim::ControlLink>();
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

    // ---- scripts ----

    // A delay of 20 ms runs on at once, one of 21 ms waits; the release script
    // runs on release; nothing stays pending once a script has run out.
    void delaysAndReleaseScript()
    {
        load();
        press(Qt::Key_Q);
        QVERIFY(m_mapping->hasPendingScript(Qt::Key_Q, true));
        advance(20);
        QVERIFY(m_mapping->hasPendingScript(Qt::Key_Q, true));
        advance(1);
        QVERIFY(!m_mapping->hasPendingScript(Qt::Key_Q, true));
        release(Qt::Key_Q);
        advance(30);
        QCOMPARE(taken(), QStringList({
                              "0 down 0 240,216 of 2400x1080",
                              "0 down 1 720,432 of 2400x1080",
                              "20 up 0 240,216 of 2400x1080",
                              "20 up 1 720,432 of 2400x1080",
                              "21 down 0 1200,648 of 2400x1080",
                              "21 down 1 1680,864 of 2400x1080",
                              "41 up 0 1200,648 of 2400x1080",
                              "41 up 1 1680,864 of 2400x1080",
                          }));
        QVERIFY(!m_mapping->hasPendingScript(Qt::Key_Q, false));

        // A script that ends in a delay is gone once the delay is over.
        press(Qt::Key_O);
        advance(49);
        QVERIFY(m_mapping->hasPendingScript(Qt::Key_O, true));
        advance(1);
        QVERIFY(!m_mapping->hasPendingScript(Qt::Key_O, true));
        QCOMPARE(m_clock->pending(), 0);
    }

    // Two clicks of one key at once, the first lifted last: each lift comes up
    // at its own point, not at the other's (which would drag on the phone).
    void clicksLiftTheirOwnFingers()
    {
        load({9, 0});
        press(Qt::Key_I);
        advance(30);
        QCOMPARE(taken(), QStringList({
                              "0 down 0 240,108 of 2400x1080",
                              "0 down 1 2160,972 of 2400x1080",
                              "20 up 1 2160,972 of 2400x1080",
                              "29 up 0 240,108 of 2400x1080",
                          }));
    }

    // Scenes by their exact name; shooting mode on and off through the seams
    // the shooting-mode key uses.
    void scenesAndShootingMode()
    {
        load();
        QSignalSpy scenes(m_mapping, &KeyMappingBase::scenseUpdate);
        tap(Qt::Key_Y);
        QCOMPARE(scenes.size(), 0);
        press(Qt::Key_T);
        QCOMPARE(scenes.size(), 1);
        QCOMPARE(scenes.at(0).at(1).toString(), QString("Swipe"));

        load();
        QVERIFY(m_mapping->isMouseFree());
        press(Qt::Key_U);
        QVERIFY(!m_mapping->isMouseFree());
        press(Qt::Key_U);
        QVERIFY(!m_mapping->isMouseFree());
        release(Qt::Key_U);
        QVERIFY(m_mapping->isMouseFree());
        // The shooting-mode key takes it from where the script left it.
        press(Qt::Key_U);
        tap(Qt::Key_QuoteLeft);
        QVERIFY(m_mapping->isMouseFree());
    }

    // Switching mapping off drops what scripts still had to do, and a delay
    // timer that would resume them.
    void mappingOffDropsPendingScripts()
    {
        load();
        press(Qt::Key_Q);
        press(Qt::Key_O);
        advance(10);
        tap(Qt::Key_F12);
        QVERIFY(!m_mapping->isMappingOn());
        QVERIFY(!m_mapping->hasPendingScript(Qt::Key_Q, true));
        QVERIFY(!m_mapping->hasPendingScript(Qt::Key_O, true));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("touch up warning!!! the key .* finger not exist!!"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("touch up warning!!! the key .* finger not exist!!"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("touch up warning!!! the key .* finger not exist!!"));
        advance(100);
        QCOMPARE(m_clock->pending(), 0);
        const QStringList lines = taken();
        QCOMPARE(lines.size(), 6); // three downs, three ups at the switch
        for (const QString &line : lines.mid(3))
            QVERIFY2(line.startsWith("10 up "), qPrintable(line));
    }

    // ---- smart keys ----

    // Nothing happens without a position. A held key is lifted where it went
    // down even when the detector cleared the position meanwhile; a new key map
    // forgets every position.
    void smartKeyHold()
    {
        load();
        tap(Qt::Key_F);
        QCOMPARE(taken(), QStringList());
        const int hold = nodeId("hold");
        m_mapping->onDynamicKeyUpdate({{hold, QPointF(0.25, 0.75)}}, {});
        press(Qt::Key_F);
        m_mapping->onDynamicKeyUpdate({}, {hold});
        release(Qt::Key_F);
        tap(Qt::Key_F);
        QCOMPARE(taken(), QStringList({"0 down 0 600,810 of 2400x1080", "0 up 0 600,810 of 2400x1080"}));

        m_mapping->onDynamicKeyUpdate({{hold, QPointF(0.25, 0.75)}}, {});
        QCOMPARE(m_mapping->dynamicKeyPositions().size(), 1);
        m_mapping->setKeyMapJson(readFixture("mapping/data/scripts.json"));
        QVERIFY(m_mapping->dynamicKeyPositions().isEmpty());
    }

    void smartKeyTap_data()
    {
        QTest::addColumn<int>("pick");
        QTest::newRow("shortest") << 0;
        QTest::newRow("longest") << 9;
    }
    void smartKeyTap()
    {
        QFETCH(int, pick);
        load({pick});
        m_mapping->onDynamicKeyUpdate({{nodeId("tap"), QPointF(0.5, 0.5)}}, {});
        press(Qt::Key_G);
        release(Qt::Key_G);
        advance(40);
        QCOMPARE(taken(), QStringList({"0 down 0 1200,540 of 2400x1080",
                                       QString("%1 up 0 1200,540 of 2400x1080").arg(20 + pick)}));
    }

    // ---- wheel ----

    // A notch clicks its node; more notches within 300 ms click nothing. A
    // horizontal turn counts as down.
    void wheelClicks()
    {
        load();
        wheel(kNotch);
        advance(100);
        wheel(kNotch);
        advance(199);
        wheel(-kNotch);
        advance(1);
        wheel(0, kNotch);
        advance(30);
        QCOMPARE(taken(), QStringList({
                              "0 down 0 1200,1026 of 2400x1080",
                              "20 up 0 1200,1026 of 2400x1080",
                              "300 down 0 1200,54 of 2400x1080",
                              "320 up 0 1200,54 of 2400x1080",
                          }));
    }

    // Two notches start a swipe: down at p, four moves of one step 20 ms apart,
    // up one step further; notches during it change nothing.
    void wheelSwipeSequence()
    {
        load();
        activate("Swipe");
        wheel(kNotch);
        advance(20);
        wheel(kNotch);
        advance(50);
        wheel(kNotch); // ignored while swiping
        advance(100);
        QCOMPARE(taken(), QStringList({
                              "20 down 0 1200,540 of 2400x1080",
                              "40 move 0 800,403 of 1600x720",
                              "60 move 0 800,446 of 1600x720",
                              "80 move 0 800,490 of 1600x720",
                              "100 move 0 800,533 of 1600x720",
                              "120 up 0 1200,864 of 2400x1080",
                          }));
        QCOMPARE(m_clock->pending(), 0);
        // After a swipe the next notch only arms again.
        wheel(kNotch);
        QCOMPARE(taken(), QStringList());
    }

    void wheelSwipeStep_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("firstMove"); // of p = (0.5, 0.5) on 1600x720
        QTest::newRow("20 ms up: 0.06") << 20 << kNotch << "move 0 800,403 of 1600x720";
        QTest::newRow("30 ms up: 0.06") << 30 << kNotch << "move 0 800,403 of 1600x720";
        QTest::newRow("31 ms up: 0.02") << 31 << kNotch << "move 0 800,374 of 1600x720";
        QTest::newRow("40 ms down: -0.02") << 40 << -kNotch << "move 0 800,346 of 1600x720";
        QTest::newRow("500 ms: still a swipe") << 500 << kNotch << "move 0 800,374 of 1600x720";
        QTest::newRow("501 ms: armed again") << 501 << kNotch << QString();
    }
    void wheelSwipeStep()
    {
        QFETCH(int, gap);
        QFETCH(int, delta);
        QFETCH(QString, firstMove);
        load();
        activate("Swipe");
        advance(1000);
        wheel(delta);
        advance(gap);
        wheel(delta);
        advance(20);
        const QStringList lines = taken();
        if (firstMove.isEmpty()) {
            QCOMPARE(lines, QStringList());
            return;
        }
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1), QString("%1 %2").arg(1020 + gap).arg(firstMove));
    }

    // Without a shown size the wheel sends nothing and arms nothing; a swipe
    // without a free finger starts no timer; a scene change ends a swipe.
    void wheelEdges()
    {
        load();
        wheel(kNotch, 0, QSize(0, 0));
        activate("Swipe");
        wheel(kNotch, 0, QSize(1200, 0));
        wheel(kNotch, 0, QSize(0, 0));
        QCOMPARE(taken(), QStringList());
        QCOMPARE(m_clock->pending(), 0);

        for (int i = 0; i < CustomScriptKeyMapping::kFingerCount; ++i)
            m_mapping->touchDown(1000 + i, 0.5, 0.5);
        wheel(kNotch);
        QTest::ignoreMessage(QtWarningMsg, "touch down warning!!! every finger slot is taken, the touch is dropped.");
        wheel(kNotch);
        QCOMPARE(m_clock->pending(), 0);
        activate("Swipe"); // lifts the ten
        taken();

        wheel(kNotch);
        wheel(kNotch);
        advance(40);
        activate("Main");
        advance(100);
        QCOMPARE(taken(), QStringList({
                              "0 down 0 1200,540 of 2400x1080",
                              "20 move 0 800,403 of 1600x720",
                              "40 move 0 800,446 of 1600x720",
                              "40 up 0 1200,670 of 2400x1080",
                          }));
        QCOMPARE(m_clock->pending(), 0);
    }
};

QUIB_TEST_MAIN(TestScripts)
#include "tst_scripts.moc"
