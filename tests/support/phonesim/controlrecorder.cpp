/*
 * Turns the byte stream of a control socket into records and writes the phone's own messages back.
 * Arriving bytes collect in one buffer; frameLength() measures the message at its front, and
 * onReadyRead() cuts it off and decodes its big-endian fields by type. A partial message stays in
 * the buffer until more bytes come, while an unknown type ends decoding, since its length cannot
 * be told. The lengths in the one switch and the offsets in the other describe the same layouts
 * and must be changed together.
 */
#include "controlrecorder.h"

#include <QTcpSocket>

namespace PhoneSim {

namespace {

// The caller makes sure that both bytes exist. Without the quint8 casts a byte such as 0xFF could
// be widened as -1 and overwrite the high half.
quint16 be16(const QByteArray &b, int at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

quint32 be32(const QByteArray &b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

quint64 be64(const QByteArray &b, int at)
{
    return (quint64(be32(b, at)) << 32) | be32(b, at + 4);
}

QByteArray bigEndian32(quint32 v)
{
    QByteArray out(4, '\0');
    out[0] = char(v >> 24);
    out[1] = char(v >> 16);
    out[2] = char(v >> 8);
    out[3] = char(v);
    return out;
}

QString touchAction(int action)
{
    switch (action) {
    case 0:
        return "down";
    case 1:
        return "up";
    case 2:
        return "move";
    default:
        return QString("action%1").arg(action);
    }
}

} // namespace

QString ControlRecord::describe() const
{
    const QString at = QString("at %1,%2 of %3x%4").arg(x).arg(y).arg(width).arg(height);
    switch (type) {
    case 0:
        return QString("key %1 code=%2 repeat=%3 meta=0x%4")
            .arg(action == 0   ? "down"
                 : action == 1 ? "up"
                               : QString::number(action))
            .arg(keycode)
            .arg(repeat)
            .arg(metaState, 0, 16);
    case 1:
        return QString("text \"%1\"").arg(QString::fromUtf8(text));
    case 2:
        // The id is shown signed, so one with all 64 bits set reads as -1.
        return QString("touch %1 id=%2 %3 pressure=%4 buttons=%5")
            .arg(touchAction(action))
            .arg(qint64(pointerId))
            .arg(at)
            .arg(pressure)
            .arg(buttons);
    case 3:
        return QString("scroll %1 h=%2 v=%3").arg(at).arg(hScroll).arg(vScroll);
    case 4:
        return QString("back-or-screen-on %1").arg(value);
    case 5:
        return "expand-notification-panel";
    case 6:
        return "expand-settings-panel";
    case 7:
        return "collapse-panels";
    case 8:
        return QString("get-clipboard %1").arg(value);
    case 9:
        return QString("set-clipboard seq=%1 paste=%2 \"%3\"").arg(sequence).arg(paste).arg(QString::fromUtf8(text));
    case 10:
        return QString("screen-power %1").arg(value);
    case 11:
        return "rotate-device";
    case 100:
        return QString("custom \"%1\"").arg(QString::fromUtf8(text));
    default:
        return QString("unknown type %1").arg(type);
    }
}

ControlRecorder::ControlRecorder(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    connect(socket, &QTcpSocket::readyRead, this, &ControlRecorder::onReadyRead);
    // Bytes that came before the connect raise no signal of their own. Nobody can be listening to
    // recorded() yet, so what is decoded here is found through records().
    if (socket->bytesAvailable() > 0)
        onReadyRead();
}

QStringList ControlRecorder::descriptions() const
{
    QStringList lines;
    for (const ControlRecord &r : m_records)
        lines << r.describe();
    return lines;
}

qint64 ControlRecorder::frameLength() const
{
    if (m_pending.isEmpty())
        return 0;
    const int type = quint8(m_pending[0]);
    // Measures a message that ends in a text: the header, then as many bytes as its length field
    // says. With a header of 5 and a length of 3 it waits for 8 bytes. The sum is 64 bits wide, so
    // a huge length cannot wrap round to a small one.
    auto withText = [this](int header, int lengthAt) -> qint64 {
        if (m_pending.size() < header)
            return 0;
        const qint64 total = header + qint64(be32(m_pending, lengthAt));
        return m_pending.size() >= total ? total : 0;
    };
    qint64 fixed = 0;
    switch (type) {
    case 0:
        // Type 1, action 1, key code 4, repeat 4, meta state 4.
        fixed = 14;
        break;
    case 1:
    case 100:
        return withText(5, 1);
    case 2:
        // Type 1, action 1, pointer id 8, position 8, size 4, pressure 2, buttons 4.
        fixed = 28;
        break;
    case 3:
        // Type 1, position 8, size 4, two scroll amounts of 4 each.
        fixed = 21;
        break;
    case 4:
    case 8:
    case 10:
        fixed = 2;
        break;
    case 5:
    case 6:
    case 7:
    case 11:
        fixed = 1;
        break;
    case 9:
        // Type 1, sequence 8, paste flag 1, then the text's length at offset 10.
        return withText(14, 10);
    default:
        return -1;
    }
    return m_pending.size() >= fixed ? fixed : 0;
}

void ControlRecorder::onReadyRead()
{
    if (!m_socket)
        return;
    // After an error the bytes are still collected but no longer decoded, so pendingBytes() goes
    // on growing.
    m_pending.append(m_socket->readAll());
    bool any = false;
    while (m_error.isEmpty()) {
        const qint64 length = frameLength();
        if (length < 0) {
            m_error = QString("unknown control message type %1").arg(quint8(m_pending[0]));
            break;
        }
        if (length == 0)
            break;
        ControlRecord r;
        r.raw = m_pending.left(int(length));
        // The message was copied to raw first; the decoding below reads that copy, with offsets
        // counted from the type byte.
        m_pending.remove(0, int(length));
        const QByteArray &b = r.raw;
        r.type = quint8(b[0]);
        switch (r.type) {
        case 0:
            r.action = quint8(b[1]);
            r.keycode = be32(b, 2);
            r.repeat = be32(b, 6);
            r.metaState = be32(b, 10);
            break;
        case 1:
        case 100:
            r.text = b.mid(5);
            break;
        case 2:
            r.action = quint8(b[1]);
            r.pointerId = be64(b, 2);
            r.x = qint32(be32(b, 10));
            r.y = qint32(be32(b, 14));
            r.width = be16(b, 18);
            r.height = be16(b, 20);
            r.pressure = be16(b, 22);
            r.buttons = be32(b, 24);
            break;
        case 3:
            r.x = qint32(be32(b, 1));
            r.y = qint32(be32(b, 5));
            r.width = be16(b, 9);
            r.height = be16(b, 11);
            r.hScroll = qint32(be32(b, 13));
            r.vScroll = qint32(be32(b, 17));
            break;
        case 4:
        case 8:
        case 10:
            r.value = quint8(b[1]);
            break;
        case 9:
            r.sequence = be64(b, 1);
            r.paste = b[9] != 0;
            r.text = b.mid(14);
            break;
        default:
            break;
        }
        m_records.append(r);
        any = true;
    }
    // One signal covers the whole batch. It comes after the loop, so a listener may call clear()
    // without disturbing the decoding.
    if (any)
        emit recorded();
}

void ControlRecorder::sendWithLength(char type, const QByteArray &payload)
{
    // A three-byte payload goes out as the type, 00 00 00 03 and the three bytes.
    sendRaw(QByteArray(1, type) + bigEndian32(quint32(payload.size())) + payload);
}

void ControlRecorder::sendClipboard(const QByteArray &utf8)
{
    sendWithLength(char(0), utf8);
}

void ControlRecorder::sendScreen(int width, int height, int rotation)
{
    sendScreenText(QString("%1:%2:%3").arg(width).arg(height).arg(rotation).toLatin1());
}

void ControlRecorder::sendScreenText(const QByteArray &text)
{
    sendWithLength(char(90), text);
}

void ControlRecorder::sendCounterTick()
{
    // This message is its type byte alone, with no length after it.
    sendRaw(QByteArray(1, char(99)));
}

void ControlRecorder::sendRaw(const QByteArray &bytes)
{
    if (!m_socket)
        return;
    m_socket->write(bytes);
    m_socket->flush();
}

} // namespace PhoneSim
