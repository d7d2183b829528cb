/*
 * Runs an InputMappingController against a simulated phone and checks both directions of the
 * control channel. Commands, mouse, wheel and key events go in at the controller and are read back
 * from the phone's recorder as descriptions or raw bytes; bytes sent from the phone's end must
 * come out as signals, clipboard text or a counter value. A fresh link and controller are built
 * before every test and data row. Sending and receiving depend on the event loop, so tests wait
 * for records, signals or a sentinel message before comparing. Config, FpsCounter and the
 * clipboard are shared by the whole process, so their state can carry over between tests.
 */
#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/customscriptkeymapping.h"
#include "keymapping/engine/normalkeymapping.h"
#include "phonelink/stream/fpscounter.h"

#include "support/guiloopwatch.h"
#include "support/phonesim/controllink.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWheelEvent>

#include <limits>
#include <memory>

namespace {

// Milliseconds allowed for something that is expected to happen. Checks that nothing happens use
// 200 ms instead, because a passing test sits through that time in full.
constexpr int kWait = 5000;
// Frame and shown size differ by a factor of two on both axes, so the position 50,100 used in many
// tests becomes 100,200 on the phone.
const QSize kFrame(1080, 2400);
const QSize kShown(540, 1200);

// Lets the expected bytes be written in groups, one per message field; the spaces are removed
// before decoding.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

using Link = PhoneSim::ControlLink;

// The same point serves as local, scene and global position. The first button is the one that
// changed and is NoButton for a move; the second argument is the set held after the event, so the
// release of a lone button passes NoButton there.
QMouseEvent mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, pos, pos, pos, button, buttons, Qt::NoModifier);
}

// The pixel delta is left null, so the angle is the sole source of the scroll direction.
QWheelEvent wheel(QPointF pos, QPoint angle)
{
    return QWheelEvent(pos, pos, QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
}

// Counts warnings that contain a text, across the test's own handler.
struct WarningCounter
{
    // A Qt message handler is a plain function pointer and carries no object, so the state has to
    // be static. That allows one live counter at a time; the constructor resets the count, which
    // stays readable through the class.
    static inline QString s_needle;
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
    explicit WarningCounter(const QString &needle)
    {
        s_needle = needle;
        s_count = 0;
        s_previous = qInstallMessageHandler(&handle);
    }
    // Restoring in the destructor matters because a failing QVERIFY or QCOMPARE returns from the
    // test early.
    ~WarningCounter() { qInstallMessageHandler(s_previous); }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (type == QtWarningMsg && msg.contains(s_needle))
            ++s_count;
        // Passing the message on keeps the test library's handler working, including its matching
        // of ignoreMessage texts.
        if (s_previous)
            s_previous(type, context, msg);
    }
};

} // namespace

class TestInputMappingController : public QObject
{
    Q_OBJECT

    std::unique_ptr<Link> m_link;
    // Several tests delete the controller themselves. The QPointer then turns null, and the delete
    // in cleanup does nothing instead of freeing it twice.
    QPointer<InputMappingController> m_controller;

    PhoneSim::ControlRecorder *recorder() { return m_link->recorder.get(); }
    QStringList lines() { return recorder()->descriptions(); }

    // A sentinel message: once it has arrived, everything posted before it has too.
    QStringList linesUpToSentinel()
    {
        // The size is taken first so that a sentinel left from an earlier call, also of type 5,
        // cannot end the wait. On a timeout the returned text makes the caller's comparison fail
        // with a readable reason.
        const int before = recorder()->records().size();
        m_controller->onExpandNotificationPanel();
        if (!QTest::qWaitFor(
                [&] { return recorder()->records().size() > before && recorder()->records().last().type == 5; }, kWait))
            return {"sentinel did not arrive"};
        // This holds everything recorded since the link was opened or the recorder cleared, not
        // just what came since the call; the sentinel itself is taken off the end.
        QStringList got = lines();
        got.removeLast();
        return got;
    }

private slots:
    void init()
    {
        // The setting lives in a process-wide object and mouseWithPhoneCursor turns it on, so it
        // is put back before each test.
        Config::instance()->setPhoneCursorEnabled(false);
        m_link = std::make_unique<Link>();
        QVERIFY(m_link->open());
        m_controller = new InputMappingController(QString());
        m_controller->setControlSocket(m_link->pc);
    }
    void cleanup()
    {
        // The controller works on a socket that belongs to the link, so it has to go before the
        // link does.
        delete m_controller;
        m_link.reset();
    }

    // With the low delay option TCP sends small packets at once instead of holding them back to be
    // joined, which matters for messages of a few bytes such as keys and touches.
    void socketHasNoDelay() { QCOMPARE(m_link->pc->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1); }

    void androidKeySlots_data()
    {
        // The slots are called by name through the meta-object system, so the strings must match
        // the declared spelling exactly; a wrong one shows up as a failed invokeMethod at run
        // time. The numbers are Android key codes.
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("keycode");
        QTest::newRow("home") << QByteArray("onAndroidHomeKeyReq") << 3;
        QTest::newRow("back") << QByteArray("onAndroidGoBackKeyReq") << 4;
        QTest::newRow("menu") << QByteArray("onAndroidMenuReq") << 82;
        QTest::newRow("volume up") << QByteArray("onAndrodVolumeUpReq") << 24;
        QTest::newRow("volume down") << QByteArray("onAndrodVolumeDownReq") << 25;
        QTest::newRow("app switch") << QByteArray("onAndroidAPPSwitch") << 187;
        QTest::newRow("power") << QByteArray("onAndroidPower") << 26;
    }
    void androidKeySlots()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, keycode);
        QVERIFY(QMetaObject::invokeMethod(m_controller, slot.constData()));
        // One call of the slot yields two messages, a press followed by a release.
        QTRY_COMPARE_WITH_TIMEOUT(recorder()->records().size(), 2, kWait);
        QCOMPARE(lines(), QStringList({QString("key down code=%1 repeat=0 meta=0x0").arg(keycode),
                                       QString("key up code=%1 repeat=0 meta=0x0").arg(keycode)}));
        // One row is enough to pin the byte layout: a type byte 00, an action byte (00 down, 01
        // up), then three big-endian four-byte fields, of which the first holds the key code 3.
        if (keycode == 3) {
            QCOMPARE(recorder()->records().at(0).raw, hex("00 00 00000003 00000000 00000000"));
            QCOMPARE(recorder()->records().at(1).raw, hex("00 01 00000003 00000000 00000000"));
        }
    }

    void screenPower()
    {
        // The toggle alternates between 0 and 2, starting with 0. The explicit mode adds a 2 of
        // its own; had it flipped the toggle as well, the last call would have sent 2 instead of
        // 0.
        m_controller->onAndroidScreenoff();
        m_controller->onAndroidScreenoff();
        m_controller->onSetScreenPowerMode(ControlMsg::SPM_NORMAL);
        m_controller->onAndroidScreenoff(); // the explicit mode left the toggle alone
        QCOMPARE(linesUpToSentinel(),
                 QStringList({"screen-power 0", "screen-power 2", "screen-power 2", "screen-power 0"}));
    }

    void phoneCursorState()
    {
        // Two calls but one message: the change to true sends nothing, and the change to false
        // hides the cursor by giving it a position far outside the picture.
        m_controller->onPhoneCusorStateChanage(true);
        m_controller->onPhoneCusorStateChanage(false);
        QCOMPARE(linesUpToSentinel(),
                 QStringList({"custom \"Cursor```{\"height\":100,\"status\":\"HIDE\",\"width\":100,"
                              "\"x\":-99999,\"y\":-99999}\""}));
        // The text from "Cursor" to the closing brace is 73 bytes long, and the message adds five
        // bytes to it.
        QCOMPARE(recorder()->records().at(0).raw.size(), 5 + 73);
    }

    void commandsBeforeTheSocketAreLost()
    {
        InputMappingController early{QString()};
        // The warning is expected twice because the home key is a press and a release, each of
        // which fails by itself. An ignored message that does not appear fails the test.
        QTest::ignoreMessage(QtWarningMsg, "could not send msg. control socket not init!!!!");
        QTest::ignoreMessage(QtWarningMsg, "could not send msg. control socket not init!!!!");
        early.onAndroidHomeKeyReq();
        // Delivers the posted messages now, while there is still no socket. Without this they
        // could wait in the event queue until the socket below is set and then be sent after all.
        QCoreApplication::sendPostedEvents(&early, 0);
        QTest::ignoreMessage(QtWarningMsg, "WTF.input mapping.control socket could not be none!!!!!");
        early.setControlSocket(nullptr);
        m_controller->setControlSocket(nullptr); // changes nothing either
        // Frees the link's socket for the early controller, so that two controllers do not read
        // from and write to the same one.
        delete m_controller;

        early.setControlSocket(m_link->pc);
        early.onAndroidGoBackKeyReq();
        QTRY_COMPARE_WITH_TIMEOUT(recorder()->records().size(), 2, kWait);
        // Code 4 at the front shows that the home key was dropped and not kept for later;
        // otherwise code 3 would come first.
        QCOMPARE(lines().first(), QString("key down code=4 repeat=0 meta=0x0"));
    }

    void plainMappingAnnouncements()
    {
        QStringList seen;
        int strategies = -1;
        connect(m_controller, &InputMappingController::scenseUpdate, this, [&](int id, const QString &name) {
            // Counted inside the signal, since the question is how many strategies exist at the
            // moment of the announcement. A count taken after changeGameScript returns could not
            // tell whether the old one was still around then.
            strategies = m_controller->findChildren<KeyMappingBase *>().size();
            seen << QString("scense %1 '%2'").arg(id).arg(name);
        });
        connect(m_controller, &InputMappingController::mappingPosChangeSignal, this,
                [&](const QVector<MappingNodePosInfo> &poses) { seen << QString("poses %1").arg(poses.size()); });
        connect(m_controller, &InputMappingController::keyMapingChangeSignal, this, [&](const KeyMapChangeInfo &info) {
            seen << QString("keymap empty=%1 switch='%2' scenes=%3")
                        .arg(info.isEmpty)
                        .arg(info.switchKey)
                        .arg(info.scenses.size());
        });
        m_controller->changeGameScript(QString());
        QCOMPARE(seen, QStringList({"scense -1 ''", "poses 0", "keymap empty=1 switch='' scenes=0"}));
        QCOMPARE(strategies, 1); // the old strategy was gone and the new one in place
        QVERIFY(m_controller->getKeyMapObj() == nullptr);
        // With the plain mapping there is no key map object, so these calls must cope with a scene
        // change that has nothing to act on. Their effect on the announcements is not compared.
        m_controller->onScenseChange(-1);
        m_controller->onScenseChange(0);
    }

    // Any text at all, even one that is not JSON, is a key map; only an empty
    // text brings the plain mapping back.
    void anyTextInstallsTheKeyMapStrategy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << QString("not json {");
        QTest::newRow("empty object") << QString("{}");
        QTest::newRow("blank") << QString(" ");
    }
    void anyTextInstallsTheKeyMapStrategy()
    {
        QFETCH(QString, text);
        InputMappingController controller(text);
        // A count of one both before and after the change shows that the strategy is replaced, not
        // added to.
        QCOMPARE(controller.findChildren<KeyMappingBase *>().size(), 1);
        QVERIFY(controller.findChild<CustomScriptKeyMapping *>());
        QVERIFY(controller.getKeyMapObj() != nullptr);
        controller.changeGameScript(QString());
        QCOMPARE(controller.findChildren<KeyMappingBase *>().size(), 1);
        QVERIFY(!controller.findChild<CustomScriptKeyMapping *>());
        QVERIFY(controller.getKeyMapObj() == nullptr);
    }

    // The phone sends three messages in one write; one read handles them all.
    void deviceMessagesInOneRead()
    {
        // A known text that differs from the one sent, so the later comparison proves that the
        // phone's text arrived.
        QGuiApplication::clipboard()->setText("before");
        // The counter is shared, so this tick closes off whatever earlier tests have counted. The
        // tick at the end then covers this test's messages alone and reports 1 for the single 0x63
        // message.
        FpsCounter::instance()->tick();
        QSignalSpy fps(FpsCounter::instance(), &FpsCounter::update);
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        QSignalSpy reads(m_link->pc, &QTcpSocket::readyRead);
        // The buffer holds a clipboard text, a screen message, a lone 0x63 byte and a second
        // screen message. Lengths count bytes, not characters: the accented letter takes two in
        // UTF-8, so the five-letter word has length 6. The 0x63 message has no length field, so
        // the next type byte follows it directly.
        recorder()->sendRaw(hex("00 00000006") + "h\xC3\xA9llo" + hex("5A 0000000B") + "1080:2400:1" + hex("63") +
                            hex("5A 0000000A") + "720:1600:3");
        QTRY_COMPARE_WITH_TIMEOUT(screens.size(), 2, kWait);
        QCOMPARE(screens.at(0), QVariantList({1080, 2400, 1}));
        QCOMPARE(screens.at(1), QVariantList({720, 1600, 3}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("h\xC3\xA9llo"));
        QCOMPARE(reads.size(), 1);
        FpsCounter::instance()->tick();
        QCOMPARE(fps.last().at(2).toUInt(), 1u);
    }

    // A phone that floods the channel with its messages: every one is handed
    // on, in order, and the GUI thread never works more than 50 ms without
    // its loop turning (the phone's end writes on the same thread here).
    void floodIsTakenInTurns()
    {
        // A pair takes 5 + 11 + 1 = 17 bytes, so 4 MiB holds 246723 whole pairs, and with the
        // closing message that makes 493447 messages. The closing one takes 14 bytes, which fits
        // the 16 reserved on top.
        const QByteArray pair = hex("5A 0000000B") + "1080:2400:1" + hex("63");
        const int pairs = 4 * 1024 * 1024 / pair.size();
        QByteArray flood;
        flood.reserve(pairs * pair.size() + 16);
        for (int i = 0; i < pairs; ++i)
            flood += pair;
        // Its result differs from that of the repeated message, so finding it last shows that the
        // order was kept to the end.
        flood += hex("5A 00000009") + "7:8:9:end";
        int screens = 0;
        QVariantList last;
        connect(m_controller, &InputMappingController::screenUpdate, this, [&](int w, int h, int r) {
            ++screens;
            last = {w, h, r};
        });
        // The parser's debug lines for half a million messages stay out of the log.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
                if (type != QtDebugMsg)
                    fprintf(stderr, "%s\n", qPrintable(msg));
            });
        recorder()->sendRaw(flood);
        // Measured from here: the phone's end has handed over its bytes.
        QuibTest::GuiLoopWatch watch;
        const bool all = QTest::qWaitFor([&] { return screens == pairs + 1; }, 60000);
        const double workMs = watch.longestWorkGapMs();
        // Put back before the first check, because a failing check returns at once and would leave
        // the quiet handler installed for the tests that follow.
        qInstallMessageHandler(previous);
        qInfo("%d messages in %lld ms, longest gap %lld ms, longest work between ticks %.1f ms", 2 * pairs + 1,
              watch.elapsedMs(), watch.longestGapMs(), workMs);
        QVERIFY2(all, qPrintable(QString::number(screens)));
        QCOMPARE(last, QVariantList({0, 0, 0})); // "7:8:9:end" has four parts
        QVERIFY2(workMs < 50 * QuibTest::kInstrumentedSlowdown, qPrintable(QString::number(workMs)));
    }

    void equalClipboardLeftAlone()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText("same");
        QSignalSpy changes(clipboard, &QClipboard::dataChanged);
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        // The screen message acts as a marker. Messages are handled in order, so once its signal
        // arrives the clipboard text before it has been dealt with, and a count of zero changes
        // means something.
        recorder()->sendClipboard("same");
        recorder()->sendScreen(1, 2, 0);
        QVERIFY(screens.wait(kWait));
        QCOMPARE(changes.size(), 0);
        // An empty text is still a text: it differs from "same" and so must replace it.
        recorder()->sendClipboard("");
        recorder()->sendScreen(1, 2, 0);
        QVERIFY(screens.wait(kWait));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(clipboard->text(), QString());
    }

    void messageSplitAcrossReads_data()
    {
        QTest::addColumn<int>("split");
        // The message is 10 bytes: one for the type, four for the length, five of text. The cuts
        // fall after the type (1), inside the length (3 and 4), between length and text (5) and
        // before the last byte (9).
        for (int split : {1, 3, 4, 5, 9})
            QTest::newRow(qPrintable(QString("at %1").arg(split))) << split;
    }
    void messageSplitAcrossReads()
    {
        QFETCH(int, split);
        const QByteArray msg = hex("5A 00000005") + "9:8:7";
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        QSignalSpy reads(m_link->pc, &QTcpSocket::readyRead);
        recorder()->sendRaw(msg.left(split));
        // Waiting for the first part to be read keeps TCP from joining it with the rest, which
        // would leave nothing split.
        QVERIFY(reads.wait(kWait));
        QCOMPARE(screens.size(), 0);
        recorder()->sendRaw(msg.mid(split));
        QVERIFY(screens.wait(kWait));
        QCOMPARE(screens.at(0), QVariantList({9, 8, 7}));
    }

    // After a message of unknown type, nothing more of the connection is
    // read: a screen message queued behind it or sent later is not one.
    void unknownTypeEndsTheReading()
    {
        WarningCounter warnings("unreadable device message");
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        QSignalSpy reads(m_link->pc, &QTcpSocket::readyRead);
        // A good message first shows that reading works, so the silence later is due to the
        // unknown type.
        recorder()->sendScreen(1, 1, 1);
        QVERIFY(screens.wait(kWait));
        recorder()->sendRaw(hex("07 00000000") + hex("5A 00000005") + "2:2:2");
        QVERIFY(reads.wait(kWait));
        recorder()->sendScreen(3, 3, 3);
        QVERIFY(reads.wait(kWait));
        recorder()->sendScreen(4, 4, 4);
        QVERIFY(reads.wait(kWait));
        QCOMPARE(screens.size(), 1);
        // One warning for the whole connection, although two more reads follow the one with the
        // unknown type.
        QCOMPARE(WarningCounter::s_count, 1);
        // Bytes that arrive afterwards are still taken from the socket and thrown away, so they do
        // not pile up in its buffer.
        QCOMPARE(m_link->pc->bytesAvailable(), 0);
    }

    // A clipboard over the cap carrying what looks like screen messages: its
    // declared bytes are skipped as they arrive, nothing reaches the PC's
    // clipboard, and the real message behind it is read at its true start.
    void clipboardOverTheCapIsSkipped()
    {
        QGuiApplication::clipboard()->setText("before");
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        QSignalSpy reads(m_link->pc, &QTcpSocket::readyRead);
        const int length = int(CtlMsgParser::kMaxPayloadLength) + 1;
        // The declared length 0x00100001 is 1048577 and must equal the length computed above. If
        // kMaxPayloadLength changes, this literal has to change with it.
        recorder()->sendRaw(hex("00 00100001"));
        QVERIFY(reads.wait(kWait));
        const QByteArray fake = hex("5A 0000000B") + "1080:2400:0";
        QByteArray text;
        while (text.size() < length)
            text += fake;
        // A fake message is 16 bytes and 1048577 is 65536 * 16 + 1, so the text ends with a lone
        // 0x5A, the type byte of a screen message. Skipping one byte too few would take it for the
        // start of the next message.
        text.truncate(length);
        // The text comes in reads that each begin with a screen message.
        for (int at = 0; at < length; at += 256 * fake.size()) {
            recorder()->sendRaw(text.mid(at, 256 * fake.size()));
            QVERIFY(reads.wait(kWait));
        }
        recorder()->sendScreen(720, 1600, 3);
        QVERIFY(screens.wait(kWait));
        QCOMPARE(screens.size(), 1);
        QCOMPARE(screens.at(0), QVariantList({720, 1600, 3}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    }

    void secondSocketReplacesTheFirst()
    {
        Link second;
        QVERIFY(second.open());
        m_controller->setControlSocket(second.pc);
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        recorder()->sendScreen(1, 1, 1);
        second.recorder->sendScreen(2, 2, 2);
        QVERIFY(screens.wait(kWait));
        // The first link's message was sent earlier, so if its socket were still being read, its
        // signal would come in this time or already have been counted.
        QVERIFY(!screens.wait(200));
        QCOMPARE(screens.size(), 1);
        QCOMPARE(screens.at(0), QVariantList({2, 2, 2}));

        m_controller->onAndroidHomeKeyReq();
        QTRY_COMPARE_WITH_TIMEOUT(second.recorder->records().size(), 2, kWait);
        // Waiting on the first phone's own socket gives a stray message time to arrive before the
        // recorder is checked for being empty.
        QVERIFY(!m_link->phone.waitForReadyRead(200));
        QCOMPARE(recorder()->records().size(), 0);
        delete m_controller; // before the second link goes
    }

    void bytesQueuedBeforeTheSocketIsSetAreRead()
    {
        Link late;
        QVERIFY(late.open());
        late.recorder->sendScreen(7, 8, 9);
        // The bytes are in the socket's buffer before the controller knows the socket, so their
        // readyRead has already gone by. The controller must look for waiting data itself.
        QTRY_VERIFY_WITH_TIMEOUT(late.pc->bytesAvailable() > 0, kWait);
        QSignalSpy screens(m_controller, &InputMappingController::screenUpdate);
        m_controller->setControlSocket(late.pc);
        // The spy's wait counts signals from its own start, so the data has to be read on a later
        // turn of the event loop, not inside setControlSocket.
        QVERIFY(screens.wait(kWait));
        QCOMPARE(screens.at(0), QVariantList({7, 8, 9}));
        // The late link is local and goes at the end of the test, so the controller using its
        // socket has to go first.
        delete m_controller;
    }

    // A 1080x2400 frame shown at 540x1200: press, drag and release.
    void mouseDragEndToEnd()
    {
        auto press = mouse(QEvent::MouseButtonPress, {50, 100}, Qt::LeftButton, Qt::LeftButton);
        auto drag1 = mouse(QEvent::MouseMove, {60, 110}, Qt::NoButton, Qt::LeftButton);
        // Chosen to show rounding after scaling: 70.4 * 2 = 140.8 becomes 141 and 130.26 * 2 =
        // 260.52 becomes 261. Cutting off the fraction would give 140,260.
        auto drag2 = mouse(QEvent::MouseMove, {70.4, 130.26}, Qt::NoButton, Qt::LeftButton);
        auto release = mouse(QEvent::MouseButtonRelease, {70.4, 130.26}, Qt::LeftButton, Qt::NoButton);
        for (auto *e : {&press, &drag1, &drag2, &release})
            m_controller->onMouseEvent(e, kFrame, kShown);
        QTRY_COMPARE_WITH_TIMEOUT(recorder()->records().size(), 4, kWait);
        QCOMPARE(lines(), QStringList({
                              "touch down id=-1 at 100,200 of 1080x2400 pressure=65535 buttons=1",
                              "touch move id=-1 at 120,220 of 1080x2400 pressure=0 buttons=1",
                              "touch move id=-1 at 141,261 of 1080x2400 pressure=0 buttons=1",
                              "touch up id=-1 at 141,261 of 1080x2400 pressure=0 buttons=0",
                          }));
        // Field by field: type 02, action 00, the id -1 in eight bytes, x 0x64 = 100, y 0xC8 =
        // 200, width 0x0438 = 1080, height 0x0960 = 2400, pressure FFFF and the buttons in four
        // bytes.
        QCOMPARE(recorder()->records().at(0).raw,
                 hex("02 00 FFFFFFFFFFFFFFFF 00000064 000000C8 0438 0960 FFFF 00000001"));
    }

    void mouseWithPhoneCursor()
    {
        Config::instance()->setPhoneCursorEnabled(true);
        auto hover = mouse(QEvent::MouseMove, {50, 100}, Qt::NoButton, Qt::NoButton);
        auto press = mouse(QEvent::MouseButtonPress, {50, 100}, Qt::RightButton, Qt::RightButton);
        auto release = mouse(QEvent::MouseButtonRelease, {50, 100}, Qt::RightButton, Qt::NoButton);
        for (auto *e : {&hover, &press, &release})
            m_controller->onMouseEvent(e, kFrame, kShown);
        const QString cursor =
            "custom \"Cursor```{\"height\":2400,\"status\":\"%1\",\"width\":1080,\"x\":100,\"y\":200}\"";
        // The cursor message goes ahead of the touch it belongs to, in the same phone coordinates.
        // The hover sends a cursor message and no touch.
        QCOMPARE(linesUpToSentinel(), QStringList({
                                          cursor.arg("SHOW"),
                                          cursor.arg("TAP"),
                                          "touch down id=-1 at 100,200 of 1080x2400 pressure=65535 buttons=2",
                                          cursor.arg("SHOW"),
                                          "touch up id=-1 at 100,200 of 1080x2400 pressure=0 buttons=0",
                                      }));
    }

    void hoverWithoutCursorSendsNothing()
    {
        // Neither move has the left button held. With the phone cursor off, a move with the right
        // button held is dropped just like a plain hover.
        auto hover = mouse(QEvent::MouseMove, {50, 100}, Qt::NoButton, Qt::NoButton);
        auto rightDrag = mouse(QEvent::MouseMove, {50, 100}, Qt::NoButton, Qt::RightButton);
        m_controller->onMouseEvent(&hover, kFrame, kShown);
        m_controller->onMouseEvent(&rightDrag, kFrame, kShown);
        QCOMPARE(linesUpToSentinel(), QStringList());
    }

    // Before the first frame is shown the sizes are zero: the mouse and the wheel
    // have nothing to map onto and are dropped; keys need no picture and pass.
    void zeroSizesDropEvents_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("no frame") << QSize(0, 0) << kShown;
        QTest::newRow("nothing shown") << kFrame << QSize(0, 0);
        // One usable side is not enough, since both axes are scaled.
        QTest::newRow("zero shown height") << kFrame << QSize(540, 0);
        // A default QSize is -1 by -1, so a test for zero alone would let it through.
        QTest::newRow("invalid") << QSize() << QSize();
    }
    void zeroSizesDropEvents()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, shown);
        auto press = mouse(QEvent::MouseButtonPress, {50, 100}, Qt::LeftButton, Qt::LeftButton);
        auto turn = wheel({50, 100}, {0, -120});
        QKeyEvent keyA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        m_controller->onMouseEvent(&press, frame, shown);
        m_controller->onWheelEvent(&turn, frame, shown);
        m_controller->onKeyEvent(&keyA, frame, shown);
        // The key message standing alone shows that the press and the wheel turn sent before it
        // were dropped.
        QCOMPARE(linesUpToSentinel(), QStringList({"key down code=29 repeat=0 meta=0x0"}));
    }

    void positionsClamped_data()
    {
        QTest::addColumn<QPointF>("local");
        QTest::addColumn<QString>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inside") << QPointF(270, 600) << "at 540,1200";
        // Scaled, this is -100,10000, which is held to 0 and to the last row, 2399.
        QTest::newRow("left of and below") << QPointF(-50, 5000) << "at 0,2399";
        // The far edge of the widget scales to 1080,2400, one past the last pixel, and has to be
        // pulled back to 1079,2399.
        QTest::newRow("far corner") << QPointF(540, 1200) << "at 1079,2399";
        // Far beyond the range of an int, so the limit has to be applied before the conversion;
        // converting such a double directly is undefined in C++.
        QTest::newRow("huge") << QPointF(1e300, -1e300) << "at 1079,0";
        // NaN compares false with everything, so limits do not catch it. It and infinity have no
        // place on the picture and the event is dropped, unlike a huge but finite value.
        QTest::newRow("NaN") << QPointF(nan, 5) << "";
        QTest::newRow("infinite") << QPointF(5, inf) << "";
    }
    void positionsClamped()
    {
        QFETCH(QPointF, local);
        QFETCH(QString, expected);
        auto press = mouse(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        m_controller->onMouseEvent(&press, kFrame, kShown);
        // Press and wheel turn use the same point, so both paths must clamp and drop alike.
        auto turn = wheel(local, {0, 120});
        m_controller->onWheelEvent(&turn, kFrame, kShown);
        const QStringList got = linesUpToSentinel();
        if (expected.isEmpty()) {
            QCOMPARE(got, QStringList());
        } else {
            QCOMPARE(got.size(), 2);
            QVERIFY2(got.at(0).contains(expected + " of 1080x2400"), qPrintable(got.at(0)));
            QVERIFY2(got.at(1).contains(expected + " of 1080x2400"), qPrintable(got.at(1)));
        }
    }

    void wheelTurns_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QString>("expected");
        // The size of the turn does not matter, just its sign on each axis: -360 gives -2, 1 gives
        // 2 and 0 stays 0.
        QTest::newRow("down") << QPoint(0, -360) << "scroll at 100,200 of 1080x2400 h=0 v=-2";
        QTest::newRow("up a little") << QPoint(0, 1) << "scroll at 100,200 of 1080x2400 h=0 v=2";
        QTest::newRow("right") << QPoint(120, 0) << "scroll at 100,200 of 1080x2400 h=2 v=0";
        QTest::newRow("diagonal") << QPoint(-15, 240) << "scroll at 100,200 of 1080x2400 h=-2 v=2";
        QTest::newRow("none") << QPoint(0, 0) << "";
    }
    void wheelTurns()
    {
        QFETCH(QPoint, angle);
        QFETCH(QString, expected);
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, "could not map a null angleDelta wheel event.");
        auto turn = wheel({50, 100}, angle);
        m_controller->onWheelEvent(&turn, kFrame, kShown);
        QCOMPARE(linesUpToSentinel(), expected.isEmpty() ? QStringList() : QStringList({expected}));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code"); // 0: nothing is sent
        QTest::addColumn<int>("meta");
        QTest::newRow("A") << int(Qt::Key_A) << 0 << 29 << 0;
        QTest::newRow("Z") << int(Qt::Key_Z) << 0 << 54 << 0;
        QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 29 << 0x1;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 29 << 0x1000;
        // Alt or Meta with a key that types a character sends nothing, while the Left and Escape
        // rows below go through with the modifier in meta.
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << 0 << 0;
        QTest::newRow("Meta+space") << int(Qt::Key_Space) << int(Qt::MetaModifier) << 0 << 0;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << 21 << 0x2;
        QTest::newRow("Meta+Escape") << int(Qt::Key_Escape) << int(Qt::MetaModifier) << 111 << 0x10000;
        // Qt's Enter is the one on the number pad and has its own Android code, apart from Return.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << 160 << 0;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 66 << 0;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << 93 << 0;
        QTest::newRow("0") << int(Qt::Key_0) << 0 << 7 << 0;
        // Android has no key of its own for many symbols, so the code is that of the key carrying
        // the symbol: 8 is the 1 key. The meta value comes from the event's modifiers, so the
        // symbol rows without Shift expect 0.
        QTest::newRow("!") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 8 << 0x1;
        QTest::newRow("(") << int(Qt::Key_ParenLeft) << 0 << 162 << 0;
        QTest::newRow("+") << int(Qt::Key_Plus) << 0 << 81 << 0;
        QTest::newRow("?") << int(Qt::Key_Question) << 0 << 76 << 0;
        QTest::newRow("|") << int(Qt::Key_Bar) << 0 << 73 << 0;
        QTest::newRow("double quote") << int(Qt::Key_QuoteDbl) << 0 << 75 << 0;
        QTest::newRow("~") << int(Qt::Key_AsciiTilde) << 0 << 68 << 0;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0 << 0;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0 << 0;
        QTest::newRow("e acute") << int(Qt::Key_Eacute) << 0 << 0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QFETCH(int, meta);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        if (code == 0) {
            // Press and release each warn, so the text is announced twice.
            const QByteArray warning = QString("unknow key code ,qt code %1.").arg(key).toUtf8();
            QTest::ignoreMessage(QtWarningMsg, warning.constData());
            QTest::ignoreMessage(QtWarningMsg, warning.constData());
        }
        m_controller->onKeyEvent(&press, kFrame, kShown);
        m_controller->onKeyEvent(&release, kFrame, kShown);
        const QStringList expected =
            code == 0 ? QStringList()
                      : QStringList({QString("key down code=%1 repeat=0 meta=0x%2").arg(code).arg(meta, 0, 16),
                                     QString("key up code=%1 repeat=0 meta=0x%2").arg(code).arg(meta, 0, 16)});
        QCOMPARE(linesUpToSentinel(), expected);
    }

    // X11 wraps each repeated press in a release; the phone sees one long press.
    void heldKeyRepeats()
    {
        QList<QKeyEvent *> events;
        events << new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
        for (int i = 0; i < 3; ++i) {
            // The last argument marks an event as auto-repeat. That flag is what tells these
            // releases from the real one after the loop.
            events << new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, "w", true);
            events << new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w", true);
        }
        events << new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, "w");
        events << new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
        for (QKeyEvent *e : events)
            m_controller->onKeyEvent(e, kFrame, kShown);
        qDeleteAll(events);
        // Nine events become six messages: the three repeated releases vanish and the repeated
        // presses count up to 3. The real release still carries the 3, and the press after it
        // starts again at 0.
        QCOMPARE(linesUpToSentinel(), QStringList({
                                          "key down code=51 repeat=0 meta=0x0",
                                          "key down code=51 repeat=1 meta=0x0",
                                          "key down code=51 repeat=2 meta=0x0",
                                          "key down code=51 repeat=3 meta=0x0",
                                          "key up code=51 repeat=3 meta=0x0",
                                          "key down code=51 repeat=0 meta=0x0",
                                      }));
    }

    // Replacing the strategy lifts the finger it holds and frees the cursor.
    void replacingTheStrategyLetsGo()
    {
        QSignalSpy grabs(m_controller, &InputMappingController::grabCursor);
        auto press = mouse(QEvent::MouseButtonPress, {50, 100}, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
        m_controller->onMouseEvent(&press, kFrame, kShown);
        KeyMappingBase *old = m_controller->findChild<KeyMappingBase *>();
        QVERIFY(old);
        // Emitted on the strategy's behalf, so that the controller sees a grabbed cursor without
        // needing a key map that grabs it.
        emit old->grabCursor(true);
        // The plain mapping is replaced by another plain one; an equal kind of strategy is no
        // reason to keep the old object. The pointer taken above must not be used from here on.
        m_controller->changeGameScript(QString());
        QCOMPARE(grabs.size(), 2);
        QCOMPARE(grabs.at(1).at(0).toBool(), false);
        QCOMPARE(m_controller->findChildren<KeyMappingBase *>().size(), 1);
        // The lifting touch repeats the position and the buttons of the press, 3 for left plus
        // right, as no real release event exists to take them from.
        QCOMPARE(linesUpToSentinel(), QStringList({
                                          "touch down id=-1 at 100,200 of 1080x2400 pressure=65535 buttons=3",
                                          "touch up id=-1 at 100,200 of 1080x2400 pressure=0 buttons=3",
                                      }));
        // Nothing held: a second replacement sends nothing and grabs nothing.
        m_controller->changeGameScript(QString());
        QCOMPARE(grabs.size(), 2);
        // The helper returns all that is recorded, so the earlier touches have to be cleared
        // before an empty result can be expected.
        recorder()->clear();
        QCOMPARE(linesUpToSentinel(), QStringList());
    }

    // A strategy that outlives its controller frees what it would send, and
    // nothing reaches the phone.
    void messagesAfterTheControllerAreDropped()
    {
        // Reports its own destruction through the flag, which makes it visible that sendControlMsg
        // frees a message it cannot deliver.
        struct TracedMsg : ControlMsg
        {
            bool *deleted;
            explicit TracedMsg(bool *flag)
                : ControlMsg(ControlMsg::CMT_BACK_OR_SCREEN_ON)
                , deleted(flag)
            {}
            ~TracedMsg() override { *deleted = true; }
        };
        // The null parent keeps the strategy alive when the controller is deleted; as a child of
        // the controller it would be deleted along with it.
        auto *orphan = new NormalKeyMapping(m_controller, nullptr);
        delete m_controller;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QTest::ignoreMessage(QtDebugMsg, "m_inputController is none.");
        orphan->keyEvent(&press, kFrame, kShown);
        bool deleted = false;
        QTest::ignoreMessage(QtDebugMsg, "m_inputController is none.");
        orphan->sendControlMsg(new TracedMsg(&deleted));
        QVERIFY(deleted);
        QTest::ignoreMessage(QtDebugMsg, "controlMsg is none");
        // A null message is accepted and just logged, with a different text from the one for a
        // missing controller.
        orphan->sendControlMsg(nullptr);
        delete orphan;
        // Runs anything still posted, so the wait below would see a message that had merely been
        // delayed.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!m_link->phone.waitForReadyRead(200));
        QCOMPARE(recorder()->records().size(), 0);
    }
};

// A class with Q_OBJECT defined in a source file needs its moc code included after the class,
// which is why that include stands last.
QUIB_TEST_MAIN(TestInputMappingController)
#include "tst_inputmappingcontroller.moc"
