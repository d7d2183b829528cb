/*
 * Pins the control protocol byte for byte in both directions. Outgoing messages are built by small
 * helpers, serialized and compared with hand-written hex. Incoming bytes go either straight to
 * CtlMsgParser, which handles the one message at the front of a buffer, or through
 * DeviceMsgStream, which keeps unfinished bytes between reads and hands the parser one message per
 * next() call. Both report progress the same way: a positive count of bytes used, 0 to wait for
 * more, or a negative value for an unknown type. Ticks also feed the shared FpsCounter, so that
 * test resets it first.
 */
#include "keymapping/control/controlmsg.h"
#include "keymapping/control/ctlmsgparser.h"
#include "keymapping/control/devicemsgstream.h"
#include "phonelink/stream/fpscounter.h"

#include "support/testmain.h"

#include <QBuffer>

#include <cmath>
#include <limits>

namespace {

// Turns hex digits into bytes. The spaces only mark field borders for the reader, and writing the
// bytes as digits lets zero bytes appear without ending the C string.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// The QRect is no rectangle on screen: x and y carry the touch position, width and height the size
// of the screen it refers to. The caller owns the returned message.
ControlMsg *touch(quint64 id, int action, int buttons, QRect pos, float pressure)
{
    auto *m = new ControlMsg(ControlMsg::CMT_INJECT_TOUCH_EVENT);
    m->setInjectTouchData(id, action, buttons, pos, pressure);
    return m;
}

ControlMsg *key(int action, int keycode, int repeat, int meta)
{
    auto *m = new ControlMsg(ControlMsg::CMT_INJECT_KEYCODE);
    m->setInjectKeycodeData(action, keycode, repeat, meta);
    return m;
}

// Serves both the inject and the custom text type, which share one layout and differ in the type
// byte.
ControlMsg *text(ControlMsg::ControlMsgType type, const QString &t)
{
    auto *m = new ControlMsg(type);
    m->setInjectTextData(t);
    return m;
}

// The power mode setter fills the single value byte behind the type, so it also serves the back
// and get-clipboard messages.
ControlMsg *oneByte(ControlMsg::ControlMsgType type, quint8 value)
{
    auto *m = new ControlMsg(type);
    m->setScreenPowerModeData(value);
    return m;
}

ControlMsg *scroll(QRect pos, int h, int v)
{
    auto *m = new ControlMsg(ControlMsg::CMT_INJECT_SCROLL_EVENT);
    m->setInjectScrollData(pos, h, v);
    return m;
}

ControlMsg *clipboard(quint64 seq, bool paste, const QString &t)
{
    auto *m = new ControlMsg(ControlMsg::CMT_SET_CLIPBOARD);
    m->setClipboardData(seq, paste, t);
    return m;
}

// What a test keeps of one parsed message. The text is held as UTF-8 so that it can be compared
// with byte literals.
struct Parsed
{
    int type;
    QByteArray text;
    bool operator==(const Parsed &o) const { return type == o.type && text == o.text; }
};

// Feeds the stream in the given pieces and collects every message it yields.
QList<Parsed> feed(const QList<QByteArray> &pieces, int *errors = nullptr)
{
    // One stream for all pieces, so a message cut between two pieces is completed by the later
    // one.
    DeviceMsgStream stream;
    QList<Parsed> out;
    for (const QByteArray &piece : pieces) {
        stream.append(piece.constData(), piece.size());
        for (;;) {
            // A fresh parser per message keeps the type and text of the previous one from showing
            // up in this one.
            CtlMsgParser parser;
            const int used = stream.next(&parser);
            if (used == 0)
                break;
            // Ends only this piece; the next is still appended and tried. A stream that stays dead
            // therefore adds one error per remaining piece.
            if (used < 0) {
                if (errors)
                    ++*errors;
                break;
            }
            out << Parsed{parser.type(), parser.clipboardText().toUtf8()};
        }
    }
    return out;
}

} // namespace

// Test data columns store their values in a QVariant, which needs the pointer type declared to the
// meta-object system.
Q_DECLARE_METATYPE(ControlMsg *)

class TestControlMsg : public QObject
{
    Q_OBJECT

private slots:
    // Each row allocates its message here, and goldenBytes() frees it. Multi-byte fields are big
    // endian, and the groups in the hex follow the fields.
    void goldenBytes_data()
    {
        QTest::addColumn<ControlMsg *>("msg");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("key down home") << key(0, 3, 0, 0) << hex("00 00 00000003 00000000 00000000");
        QTest::newRow("key up home") << key(1, 3, 0, 0) << hex("00 01 00000003 00000000 00000000");
        QTest::newRow("key repeat and meta") << key(0, 29, 2, 0x1001) << hex("00 00 0000001D 00000002 00001001");
        // The action is cut to its low byte, 0x101 to 01, while the key code keeps 32 bits, so -2
        // becomes FFFFFFFE.
        QTest::newRow("key negative code") << key(0x101, -2, 0, 0) << hex("00 01 FFFFFFFE 00000000 00000000");
        QTest::newRow("inject text") << text(ControlMsg::CMT_INJECT_TEXT, "hi") << hex("01 00000002 6869");
        // The length counts encoded bytes, not characters: this single character takes two.
        QTest::newRow("inject text utf8")
            << text(ControlMsg::CMT_INJECT_TEXT, QString::fromUtf8("\xC3\xA9")) << hex("01 00000002 C3A9");
        QTest::newRow("text up to NUL") << text(ControlMsg::CMT_INJECT_TEXT, QString("ab") + QChar(0) + "cd")
                                        << hex("01 00000002 6162");
        // After type and action come 8 bytes of id, 4 each for x and y, 2 each for width and
        // height, 2 of pressure and 4 of buttons.
        QTest::newRow("touch down mouse") << touch(~quint64(0), 0, 1, QRect(100, 200, 1080, 2400), 1.0f)
                                          << hex("02 00 FFFFFFFFFFFFFFFF 00000064 000000C8 0438 0960 FFFF 00000001");
        QTest::newRow("touch move finger 3 half pressure")
            << touch(3, 2, 0, QRect(1, 2, 720, 1600), 0.5f)
            << hex("02 02 0000000000000003 00000001 00000002 02D0 0640 8000 00000000");
        // 70000 is 0x11170, of which the low 16 bits, 1170, are sent. Positions have 32 bits and
        // keep their sign.
        QTest::newRow("touch negative position, width cut to 16 bits")
            << touch(9, 1, 0x12, QRect(-1, -2, 70000, 2400), 0.0f)
            << hex("02 01 0000000000000009 FFFFFFFF FFFFFFFE 1170 0960 0000 00000012");
        // Position and screen size are followed by the horizontal and then the vertical amount,
        // both signed 32-bit.
        QTest::newRow("scroll down") << scroll(QRect(540, 1200, 1080, 2400), 0, -2)
                                     << hex("03 0000021C 000004B0 0438 0960 00000000 FFFFFFFE");
        QTest::newRow("scroll right") << scroll(QRect(0, 0, 1080, 2400), 2, 0)
                                      << hex("03 00000000 00000000 0438 0960 00000002 00000000");
        QTest::newRow("back or screen on") << oneByte(ControlMsg::CMT_BACK_OR_SCREEN_ON, 1) << hex("04 01");
        // Types without a payload are the type byte alone.
        QTest::newRow("expand notifications") << new ControlMsg(ControlMsg::CMT_EXPAND_NOTIFICATION_PANEL) << hex("05");
        QTest::newRow("expand settings") << new ControlMsg(ControlMsg::CMT_EXPAND_SETTINGS_PANEL) << hex("06");
        QTest::newRow("collapse panels") << new ControlMsg(ControlMsg::CMT_COLLAPSE_PANELS) << hex("07");
        QTest::newRow("get clipboard") << oneByte(ControlMsg::CMT_GET_CLIPBOARD, 0) << hex("08 00");
        // The sequence number comes first, then the paste flag, then the text with its length.
        QTest::newRow("set clipboard") << clipboard(0x0102030405060708ULL, true, "ab")
                                       << hex("09 0102030405060708 01 00000002 6162");
        QTest::newRow("set clipboard empty, no paste")
            << clipboard(0, false, "") << hex("09 0000000000000000 00 00000000");
        QTest::newRow("screen off") << oneByte(ControlMsg::CMT_SET_SCREEN_POWER_MODE, ControlMsg::SPM_OFF)
                                    << hex("0A 00");
        QTest::newRow("screen on") << oneByte(ControlMsg::CMT_SET_SCREEN_POWER_MODE, ControlMsg::SPM_NORMAL)
                                   << hex("0A 02");
        QTest::newRow("rotate") << new ControlMsg(ControlMsg::CMT_ROTATE_DEVICE) << hex("0B");
        QTest::newRow("custom text empty") << text(ControlMsg::CMT_CUSTOM_TEXT, "") << hex("64 00000000");
        QTest::newRow("custom text") << text(ControlMsg::CMT_CUSTOM_TEXT, "ok") << hex("64 00000002 6F6B");
        // A type the enum does not know still serializes, as its bare type byte.
        QTest::newRow("unknown type 12") << new ControlMsg(static_cast<ControlMsg::ControlMsgType>(12)) << hex("0C");
    }
    void goldenBytes()
    {
        QFETCH(ControlMsg *, msg);
        QFETCH(QByteArray, expected);
        // A failing QCOMPARE returns from the function at once; the scoped pointer frees the
        // message on that path too.
        QScopedPointer<ControlMsg> owner(msg);
        QCOMPARE(msg->serialize().toHex(' '), expected.toHex(' '));
        // The value is the same for each row, whatever its message kind, so it cannot stand in for
        // the type byte on the wire.
        QCOMPARE(int(msg->type()), 1002);
        // Into a caller's buffer: the same bytes when they fit; one byte short, the
        // size it needs and not a byte written.
        QByteArray buffer(expected.size() + 8, '\xAA');
        // The buffer is 8 bytes longer than the message and filled with AA, so a write past the
        // end shows up as a changed byte.
        QCOMPARE(msg->serialize(buffer.data(), expected.size()), qint64(expected.size()));
        QCOMPARE(buffer, expected + QByteArray(8, '\xAA'));
        buffer.fill('\xAA');
        // For the one-byte messages this passes a capacity of 0, which must also return the needed
        // size.
        QCOMPARE(msg->serialize(buffer.data(), expected.size() - 1), qint64(expected.size()));
        QCOMPARE(buffer, QByteArray(expected.size() + 8, '\xAA'));
    }

    void pressure_data()
    {
        QTest::addColumn<float>("pressure");
        QTest::addColumn<QByteArray>("expected");
        // Pressure is scaled by 65536, so 0.5 gives 8000, but 1.0 would give 10000, one more than
        // 16 bits hold, and is capped.
        QTest::newRow("1.0 caps at FFFF") << 1.0f << hex("FFFF");
        QTest::newRow("0.5") << 0.5f << hex("8000");
        QTest::newRow("0.0") << 0.0f << hex("0000");
        QTest::newRow("just below 1") << 0.99999f << hex("FFFF");
        QTest::newRow("0.25") << 0.25f << hex("4000");
        QTest::newRow("above 1") << 2.0f << hex("FFFF");
        QTest::newRow("negative") << -1.0f << hex("0000");
        // NaN compares false with everything, so a plain range clamp could let it through; it has
        // to end up as 0.
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << hex("0000");
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << hex("FFFF");
    }
    void pressure()
    {
        QFETCH(float, pressure);
        QFETCH(QByteArray, expected);
        QScopedPointer<ControlMsg> m(touch(0, 0, 0, QRect(), pressure));
        // Pressure starts at offset 22: 1 type, 1 action, 8 id, 8 position and 4 size bytes lie
        // before it.
        QCOMPARE(m->serialize().mid(22, 2).toHex(), expected.toHex());
    }

    void writePositionBlock()
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        // 65536 needs 17 bits and must arrive whole as 00010000, which shows that only the size
        // fields are cut to 16 bits.
        ControlMsg::writePosition(&out, QRect(-3, 65536, 1080, 2400));
        QCOMPARE(bytes.toHex(' '), hex("FFFFFFFD 00010000 0438 0960").toHex(' '));
    }

    void cursorCommand()
    {
        QScopedPointer<ControlMsg> hide(ControlMsg::createCursorMsg("HIDE", -99999, -99999, 100, 100));
        const QByteArray text = "Cursor```{\"height\":100,\"status\":\"HIDE\",\"width\":100,\"x\":-99999,\"y\":-99999}";
        QCOMPARE(text.size(), 73);
        // 0x49 is 73, the text size checked above. The cursor command travels as custom text, type
        // 0x64, with its JSON keys in sorted order.
        QCOMPARE(hide->serialize(), hex("64 00000049") + text);

        QScopedPointer<ControlMsg> tap(ControlMsg::createCursorMsg("TAP", 100, 200, 1080, 2400));
        // Skips the type byte and the four length bytes to compare the text alone.
        QCOMPARE(tap->serialize().mid(5),
                 QByteArray("Cursor```{\"height\":2400,\"status\":\"TAP\",\"width\":1080,\"x\":100,\"y\":200}"));
    }

    // The result column is the number of bytes used, 0 for wait or -1 for an unknown type. The
    // type column stays at -1 when no message was read.
    void parseOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("nothing") << QByteArray() << 0 << -1 << QByteArray();
        QTest::newRow("4 bytes of clipboard") << hex("00 000000") << 0 << -1 << QByteArray();
        QTest::newRow("4 bytes of screen") << hex("5A 000000") << 0 << -1 << QByteArray();
        // Even an unknown type is not rejected before five bytes are there.
        QTest::newRow("4 bytes of unknown") << hex("07 000000") << 0 << -1 << QByteArray();
        QTest::newRow("empty clipboard") << hex("00 00000000") << 5 << 0 << QByteArray();
        // 5 header bytes and 2 of text make 7; the 5A behind them belongs to the next message and
        // is left alone.
        QTest::newRow("clipboard, extra behind") << hex("00 00000002 4142 5A") << 7 << 0 << QByteArray("AB");
        QTest::newRow("clipboard incomplete") << hex("00 00000003 4142") << 0 << -1 << QByteArray();
        QTest::newRow("screen") << (hex("5A 0000000B") + "1080:2400:1") << 16 << 90 << QByteArray("1080:2400:1");
        QTest::newRow("tick alone") << hex("63") << 0 << -1 << QByteArray();
        QTest::newRow("4 bytes of ticks") << hex("63 63 63 63") << 0 << -1 << QByteArray();
        // Five bytes must be queued, but only one is used; the other four wait again.
        QTest::newRow("5 bytes of ticks") << hex("63 63 63 63 63") << 1 << 99 << QByteArray();
        QTest::newRow("tick before clipboard") << hex("63 00 00000000") << 1 << 99 << QByteArray();
        QTest::newRow("unknown type") << hex("07 00000000") << -1 << -1 << QByteArray();
        // As a signed char this type byte is -128; it must be refused like other unknown types.
        QTest::newRow("byte 0x80 is negative") << hex("80 00000000") << -1 << -1 << QByteArray();
        QTest::newRow("length at the cap waits") << hex("00 00100000") << 0 << -1 << QByteArray();
        // Over the cap only the header is consumed; the rest is the stream's to skip.
        QTest::newRow("length above the cap skipped") << hex("00 00100001") << 5 << 0 << QByteArray();
        // The length has to be compared as unsigned: read as signed it would be -1 and slip under
        // the cap.
        QTest::newRow("length FFFFFFFF skipped") << hex("5A FFFFFFFF 41") << 5 << 90 << QByteArray();
    }
    void parseOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(int, type);
        QFETCH(QByteArray, text);
        CtlMsgParser parser;
        QCOMPARE(parser.parse(bytes), result);
        QCOMPARE(parser.type(), type);
        QCOMPARE(parser.clipboardText().toUtf8(), text);
    }

    void parseAtCap()
    {
        // The length in the header, 0x100000, must equal kMaxPayloadLength; if the cap changes,
        // this literal has to change with it.
        QByteArray msg = hex("00 00100000") + QByteArray(CtlMsgParser::kMaxPayloadLength, 'x');
        CtlMsgParser parser;
        // One byte short must wait without spoiling the parser, which is used again for the full
        // message.
        QCOMPARE(parser.parse(msg.left(msg.size() - 1)), 0);
        QCOMPARE(parser.parse(msg), msg.size());
        QCOMPARE(parser.clipboardText().size(), int(CtlMsgParser::kMaxPayloadLength));
    }

    // A tick is one byte, counted once when consumed; like every message it
    // waits until five bytes are queued, however often parsing is tried.
    void ticksAreCountedOnce()
    {
        FpsCounter *counter = FpsCounter::instance();
        counter->tick(); // start from zero
        QSignalSpy spy(counter, &FpsCounter::update);
        // 2 and then 3 bytes are too few. The last piece makes 10: three ticks leave 7, the
        // clipboard takes 6, and the final tick is alone. feed() drops its stream, so that tick
        // does not reach the next call.
        QList<Parsed> got = feed({hex("63 63"), hex("63"), hex("00 00000001 41 63")});
        QCOMPARE(got.size(), 4); // three ticks and the clipboard; the last tick waits
        counter->tick();
        QCOMPARE(spy.at(0).at(2).toUInt(), 3u); // snd
        // Up to 4 bytes nothing is read, though each piece triggers a try. With 6 queued, two
        // ticks are used and the remaining 4 wait.
        got = feed({hex("63"), hex("63"), hex("63"), hex("63"), hex("63 63")});
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).type, 99);
        counter->tick();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(2).toUInt(), 2u);
    }

    void screenText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rotation");
        QTest::newRow("three parts") << QByteArray("1080:2400:1") << 1080 << 2400 << 1;
        // Anything but exactly three parts yields zero for all three values.
        QTest::newRow("two parts") << QByteArray("1080:2400") << 0 << 0 << 0;
        // A part that is no number becomes 0 on its own and leaves the other two intact.
        QTest::newRow("not a number") << QByteArray("1080:2400:x") << 1080 << 2400 << 0;
        QTest::newRow("empty parts kept") << QByteArray("::") << 0 << 0 << 0;
        QTest::newRow("four parts") << QByteArray("1:2:3:4") << 0 << 0 << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 0;
    }
    void screenText()
    {
        QFETCH(QByteArray, text);
        QByteArray msg = hex("5A") + QByteArray(4, '\0') + text;
        // Only the lowest length byte is set, which is enough for the short texts of these rows.
        msg[4] = char(text.size());
        CtlMsgParser parser;
        QCOMPARE(parser.parse(msg), msg.size());
        // Starting from -1 shows that getScreen() really writes the zeros expected for bad text.
        int w = -1, h = -1, r = -1;
        parser.getScreen(w, h, r);
        QTEST(w, "width");
        QTEST(h, "height");
        QTEST(r, "rotation");
    }

    // A clipboard, a screen message, a tick, an empty clipboard and another
    // screen, split in two at every byte.
    void streamAtEverySplit()
    {
        const QByteArray all = hex("00 00000006") + QByteArray("h\xC3\xA9llo") + hex("5A 0000000B") + "1080:2400:1" +
                               hex("63") + hex("00 00000000") + hex("5A 0000000A") + "720:1600:0";
        const QList<Parsed> expected = {
            {0, "h\xC3\xA9llo"}, {90, "1080:2400:1"}, {99, ""}, {0, ""}, {90, "720:1600:0"}};
        // Both ends are included, so an empty first and an empty second piece are tried too.
        for (int split = 0; split <= all.size(); ++split) {
            const QList<Parsed> got = feed({all.left(split), all.mid(split)});
            QVERIFY2(got == expected, qPrintable(QString("split at %1").arg(split)));
        }
        // And one byte at a time.
        QList<QByteArray> bytes;
        for (char c : all)
            bytes << QByteArray(1, c);
        QVERIFY(feed(bytes) == expected);
    }

    // After a message of unknown type nothing more of the connection is read,
    // neither what was queued behind it nor what comes later.
    void streamEndsAtAnUnknownType()
    {
        int errors = 0;
        const QByteArray good = hex("5A 00000005") + "1:2:3";
        // The first piece yields one message and then an error, hiding the good message behind it.
        // The second piece meets the same dead stream, which makes two errors.
        const QList<Parsed> got = feed({good + hex("07 00000000") + good, good}, &errors);
        QCOMPARE(errors, 2);
        QCOMPARE(got.size(), 1);
        DeviceMsgStream stream;
        const QByteArray bad = hex("07 00000000 5A");
        stream.append(bad.constData(), bad.size());
        CtlMsgParser parser;
        QCOMPARE(stream.next(&parser), -1);
        stream.append(good.constData(), good.size());
        // Once the stream has ended, appended bytes are dropped instead of piling up.
        QCOMPARE(stream.buffered(), 0);
        QCOMPARE(stream.next(&parser), -1);
        // Only clear() lifts the ended state; the same bytes that were refused before are then
        // read normally.
        stream.clear(); // a new connection
        stream.append(good.constData(), good.size());
        QCOMPARE(stream.next(&parser), good.size());
    }

    // A clipboard over the cap whose text looks like a screen message: its
    // declared bytes are skipped wherever the reads split them, so only the
    // real screen message behind it is read, and nothing of it is kept.
    void clipboardOverTheCapIsSkipped()
    {
        const quint32 length = CtlMsgParser::kMaxPayloadLength + 1;
        QByteArray clip = hex("00") + QByteArray(4, '\0');
        // Writes the length big endian: 1048577 becomes 00 10 00 01.
        for (int i = 0; i < 4; ++i)
            clip[1 + i] = char(length >> (24 - 8 * i));
        // 16 bytes long and itself a complete screen message, so reading resumed at a multiple of
        // 16 inside the text would yield a false screen.
        const QByteArray fake = hex("5A 0000000B") + "1080:2400:0";
        QByteArray text = fake;
        while (text.size() < int(length))
            text += fake;
        text.truncate(int(length));
        const QByteArray real = hex("5A 0000000A") + "720:1600:3";
        const QByteArray all = clip + text + real;
        const QList<Parsed> expected = {{90, "720:1600:3"}};
        // The cuts fall after the type, after the header, one byte into the text, at the second
        // fake message (5 + 16), at a larger offset, just before, at and after the end of the
        // text, and before the last byte.
        for (int split : {1, 5, 6, 21, 65536, int(length) + 4, int(length) + 5, int(length) + 6, all.size() - 1}) {
            int errors = 0;
            const QList<Parsed> got = feed({all.left(split), all.mid(split)}, &errors);
            QVERIFY2(got == expected && errors == 0, qPrintable(QString("split at %1").arg(split)));
        }
        QList<QByteArray> chunks;
        // Here the skip has to carry on over about a thousand appends, not just one.
        for (int at = 0; at < all.size(); at += 1000)
            chunks << all.mid(at, 1000);
        QVERIFY(feed(chunks) == expected);

        DeviceMsgStream stream;
        stream.append(all.constData(), 5 + 100);
        CtlMsgParser parser;
        // The parser alone reports 5 for such a header, but the stream swallows it and returns 0,
        // so no empty clipboard reaches the caller.
        QCOMPARE(stream.next(&parser), 0);
        QCOMPARE(stream.buffered(), 0);
        // 100 of the 1048577 text bytes have arrived and been dropped, so 1048477 are still to be
        // skipped.
        QCOMPARE(stream.skipping(), quint64(length - 100));
    }
};

QUIB_TEST_MAIN(TestControlMsg)
#include "tst_controlmsg.moc"
