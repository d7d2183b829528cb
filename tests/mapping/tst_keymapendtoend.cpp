// The controller with a key map, on a real loopback socket to the phone
// simulator's recorder: keys in, touches out, with the program's own timers.
#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/model/keymapobj.h"

#include "support/phonesim/controllink.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// Upper bound in milliseconds for each wait. A wait ends as soon as its condition holds, so the
// full time is spent only when a test fails.
constexpr int kWait = 5000;
const QSize kFrame(2400, 1080);
// Exactly half of kFrame both ways. Expected touches are in frame pixels, so 1536,972 is the point
// (0.64, 0.9) of 2400x1080.
const QSize kShown(1200, 540);

QString shooter()
{
    QFile f(QuibTest::fixturePath("keymapping/data/shooter.clear.json"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Each test gets a new link and controller from init(), so finger ids start at 0 and no records
// carry over from the test before.
class TestKeyMapEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<PhoneSim::ControlLink> m_link;
    QPointer<InputMappingController> m_controller;

    void key(QEvent::Type type, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(type, k, mods);
        m_controller->onKeyEvent(&e, kFrame, kShown);
    }
    QStringList lines() const { return m_link->recorder->descriptions(); }
    // Runs the event loop while it waits, which lets the controller's timers and the socket make
    // progress. More than count records also pass, so the tests compare the whole list afterwards.
    bool waitFor(int count)
    {
        return QTest::qWaitFor([&] { return m_link->recorder->records().size() >= count; }, kWait);
    }

private slots:
    void init()
    {
        Config::instance()->setPhoneCursorEnabled(false);
        m_link = std::make_unique<PhoneSim::ControlLink>();
        QVERIFY(m_link->open(kWait));
        m_controller = new InputMappingController(QString());
        m_controller->setControlSocket(m_link->pc);
    }
    void cleanup()
    {
        // The controller was given the link's socket, so it goes before the link does.
        delete m_controller;
        m_link.reset();
    }

    void announcements()
    {
        // One list for all three signals, so the comparison checks their order as well as their
        // contents.
        QStringList seen;
        connect(m_controller, &InputMappingController::keyMapingChangeSignal, this,
                [&](const KeyMapChangeInfo &info) { seen << QString("keymap %1 scenes").arg(info.scenses.size()); });
        connect(m_controller, &InputMappingController::scenseUpdate, this,
                [&](int, const QString &name) { seen << "scense " + name; });
        connect(m_controller, &InputMappingController::mappingPosChangeSignal, this,
                [&](const QVector<MappingNodePosInfo> &poses) { seen << QString("markers %1").arg(poses.size()); });
        m_controller->changeGameScript(shooter());
        QCOMPARE(seen, QStringList({"keymap 2 scenes", "scense Infantry", "markers 12"}));
        QVERIFY(m_controller->getKeyMapObj());

        const int vehicle = m_controller->getKeyMapObj()->getScenseByName("Vehicle")->id;
        m_controller->onScenseChange(vehicle);
        m_controller->onScenseChange(vehicle + 100); // no such scene: nothing
        // mid(3) skips the entries from loading the key map. Exactly two more show that the
        // unknown id announced nothing.
        QCOMPARE(QStringList(seen.mid(3)), QStringList({"scense Vehicle", "markers 4"}));
    }

    // A click, a D-pad hold and release, and a held key lifted when the key map
    // is replaced, as the phone receives them.
    void keysBecomeTouches()
    {
        m_controller->changeGameScript(shooter());
        key(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
        key(QEvent::KeyRelease, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(waitFor(2));
        QCOMPARE(lines(), QStringList({"touch down id=0 at 1536,972 of 2400x1080 pressure=65535 buttons=0",
                                       "touch up id=0 at 1536,972 of 2400x1080 pressure=0 buttons=0"}));
        // Later waits count records from zero, and dpad.first() must be the new touch down.
        m_link->recorder->clear();

        key(QEvent::KeyPress, Qt::Key_W);
        QVERIFY(waitFor(4)); // down and a few steps of the glide
        key(QEvent::KeyRelease, Qt::Key_W);
        // The number of glide steps depends on real timers, so this waits for a last record with
        // action 1, Android's touch up, and not for a count. The list can't be empty here, as four
        // records have already arrived.
        QVERIFY(QTest::qWaitFor([&] { return m_link->recorder->records().last().action == 1; }, kWait));
        const QStringList dpad = lines();
        QCOMPARE(dpad.first(), QString("touch down id=0 at 432,778 of 2400x1080 pressure=65535 buttons=0"));
        for (int i = 1; i + 1 < dpad.size(); ++i)
            QVERIFY2(dpad.at(i).startsWith("touch move id=0 "), qPrintable(dpad.at(i)));
        // W moves the finger straight up, so x stays 432. The y is left open, since it depends on
        // how far the glide got before the release.
        QVERIFY2(dpad.last().startsWith("touch up id=0 at 432,"), qPrintable(dpad.last()));
        m_link->recorder->clear();

        m_controller->onScenseChange(m_controller->getKeyMapObj()->getScenseByName("Vehicle")->id);
        key(QEvent::KeyPress, Qt::Key_H);
        // H gets no release event, so the touch up expected below can only come from replacing the
        // key map.
        m_controller->changeGameScript(QString());
        QVERIFY(waitFor(2));
        QCOMPARE(lines(), QStringList({"touch down id=0 at 2040,756 of 2400x1080 pressure=65535 buttons=0",
                                       "touch up id=0 at 2040,756 of 2400x1080 pressure=0 buttons=0"}));
    }

    // With mapping switched off keys reach the phone as key codes.
    void mappingSwitchedOff()
    {
        m_controller->changeGameScript(shooter());
        QSignalSpy status(m_controller, &InputMappingController::inputProcessStatusChangeSignal);
        key(QEvent::KeyPress, Qt::Key_F12);
        key(QEvent::KeyRelease, Qt::Key_F12);
        key(QEvent::KeyPress, Qt::Key_A);
        key(QEvent::KeyRelease, Qt::Key_A);
        QVERIFY(waitFor(2));
        // The press and release of F12 together give one status change, and neither appears among
        // the key codes sent; 29 is Android's code for A.
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).toBool(), true);
        QCOMPARE(lines(), QStringList({"key down code=29 repeat=0 meta=0x0", "key up code=29 repeat=0 meta=0x0"}));
    }
};

QUIB_TEST_MAIN(TestKeyMapEndToEnd)
#include "tst_keymapendtoend.moc"
