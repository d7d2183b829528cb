/*
 * Turns one phone command into its big-endian bytes. A message is built with its type, the setter
 * for that type fills the fields it uses, and serialize() emits the type byte followed by those
 * fields. The size comes from the same writeWire() that writes the bytes, run first without a
 * buffer to count and then with one, so the two cannot drift apart. The setters check nothing, and
 * fields that were not set go out with their defaults.
 */
#include "controlmsg.h"

#include "foundation/util/bytestream.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {

// The pressure as the phone reads it: 16-bit fixed point where 1.0 is the top.
quint16 pressureToFixed(float pressure)
{
    if (!(pressure > 0.0f)) // also catches NaN
        return 0;
    const double scaled = double(pressure) * 65536.0;
    // 0.5 gives 32768, but 1.0 gives 65536, one more than 16 bits hold, so the top is clamped
    // before the cast.
    if (scaled >= 65535.0)
        return 0xFFFF;
    return static_cast<quint16>(scaled);
}

// Big-endian fields into a caller's buffer, with no allocation; past the
// buffer's end it only counts, so a caller learns the size it needs.
class WireWriter
{
public:
    // A null buffer forces the capacity to 0, so no field fits and the pass only counts.
    WireWriter(char *out, qint64 capacity)
        : m_out(out)
        , m_capacity(out ? capacity : 0)
    {}
    void u8(quint8 v) { put(v, 1); }
    void u16(quint16 v) { put(v, 2); }
    void u32(quint32 v) { put(v, 4); }
    void u64(quint64 v) { put(v, 8); }
    void bytes(const char *data, qint64 n)
    {
        // A field goes in whole or not at all. The position advances either way, so once one field
        // misses the end no later one can fit, and what was written stays an unbroken prefix.
        if (m_pos + n <= m_capacity)
            memcpy(m_out + m_pos, data, size_t(n));
        m_pos += n;
    }
    // x and y (i32), then width and height cut to 16 bits.
    void position(const QRect &p)
    {
        u32(static_cast<quint32>(p.left()));
        u32(static_cast<quint32>(p.top()));
        u16(static_cast<quint16>(p.width()));
        u16(static_cast<quint16>(p.height()));
    }
    qint64 size() const { return m_pos; }

private:
    void put(quint64 v, int n)
    {
        // Most significant byte first: for n = 2 and v = 0x1234, i = 0 shifts by 8 and stores
        // 0x12, then i = 1 stores 0x34.
        if (m_pos + n <= m_capacity)
            for (int i = 0; i < n; ++i)
                m_out[m_pos + i] = static_cast<char>((v >> (8 * (n - 1 - i))) & 0xFF);
        m_pos += n;
    }

    char *m_out;
    qint64 m_capacity;
    qint64 m_pos = 0;
};

// Text length up to its first NUL, as the phone's reader expects.
quint32 textLength(const QByteArray &text)
{
    return static_cast<quint32>(qstrnlen(text.constData(), static_cast<uint>(text.size())));
}

} // namespace

ControlMsg::ControlMsg(ControlMsgType controlMsgType)
    : SystemEvent(SystemEvent::ControlMsgEvent)
    , m_controlMsgType(controlMsgType)
{}

ControlMsg::~ControlMsg() = default;

void ControlMsg::setInjectKeycodeData(qint32 action, qint32 keycode, qint32 repeat, qint32 metaState)
{
    m_keyAction = action;
    m_keycode = keycode;
    m_repeat = repeat;
    m_metaState = metaState;
}

void ControlMsg::setInjectTouchData(quint64 pointerId, qint32 action, qint32 buttons, QRect position, float pressure)
{
    m_pointerId = pointerId;
    m_touchAction = action;
    m_buttons = buttons;
    m_position = position;
    m_pressure = pressure;
}

void ControlMsg::setInjectScrollData(QRect position, qint32 hScroll, qint32 vScroll)
{
    m_position = position;
    m_hScroll = hScroll;
    m_vScroll = vScroll;
}

void ControlMsg::setInjectTextData(const QString &text)
{
    // Converted here, so the length sent later counts UTF-8 bytes and not characters.
    m_text = text.toUtf8();
}

void ControlMsg::setClipboardData(quint64 sequence, bool paste, const QString &text)
{
    m_sequence = sequence;
    m_paste = paste;
    m_text = text.toUtf8();
}

void ControlMsg::setScreenPowerModeData(quint8 value)
{
    m_byte = value;
}

// The same 12 bytes as WireWriter::position(), for a device: a change to one layout has to be made
// in the other too.
void ControlMsg::writePosition(QIODevice *out, const QRect &position)
{
    writeUInt32BE(out, static_cast<quint32>(position.left()));
    writeUInt32BE(out, static_cast<quint32>(position.top()));
    writeUInt16BE(out, static_cast<quint16>(position.width()));
    writeUInt16BE(out, static_cast<quint16>(position.height()));
}

QByteArray ControlMsg::serialize() const
{
    // The buffer can start uninitialized because the second pass fills exactly the bytes that the
    // first one counted.
    QByteArray bytes(int(writeWire(nullptr, 0)), Qt::Uninitialized);
    writeWire(bytes.data(), bytes.size());
    return bytes;
}

qint64 ControlMsg::serialize(char *out, qint64 capacity) const
{
    const qint64 size = writeWire(nullptr, 0);
    // Checked before writing, since writeWire() alone would leave the start of a message in a
    // buffer that is too small.
    if (out && size <= capacity)
        writeWire(out, capacity);
    return size;
}

qint64 ControlMsg::writeWire(char *out, qint64 capacity) const
{
    WireWriter w(out, capacity);
    w.u8(static_cast<quint8>(m_controlMsgType & 0xFF));
    switch (m_controlMsgType) {
    case CMT_INJECT_KEYCODE:
        w.u8(static_cast<quint8>(m_keyAction & 0xFF));
        w.u32(static_cast<quint32>(m_keycode));
        w.u32(static_cast<quint32>(m_repeat));
        w.u32(static_cast<quint32>(m_metaState));
        break;
    case CMT_INJECT_TEXT:
    case CMT_CUSTOM_TEXT: {
        // The length and the bytes are cut at the same place: a text of "ab", a NUL and "cd" goes
        // out as length 2 and "ab".
        const quint32 length = textLength(m_text);
        w.u32(length);
        w.bytes(m_text.constData(), length);
        break;
    }
    // 28 bytes in all: type 1, action 1, pointer 8, position 12, pressure 2, buttons 4.
    case CMT_INJECT_TOUCH_EVENT:
        w.u8(static_cast<quint8>(m_touchAction & 0xFF));
        w.u64(m_pointerId);
        w.position(m_position);
        w.u16(pressureToFixed(m_pressure));
        w.u32(static_cast<quint32>(m_buttons));
        break;
    case CMT_INJECT_SCROLL_EVENT:
        w.position(m_position);
        w.u32(static_cast<quint32>(m_hScroll));
        w.u32(static_cast<quint32>(m_vScroll));
        break;
    case CMT_BACK_OR_SCREEN_ON:
    case CMT_GET_CLIPBOARD:
    case CMT_SET_SCREEN_POWER_MODE:
        w.u8(m_byte);
        break;
    case CMT_SET_CLIPBOARD: {
        const quint32 length = textLength(m_text);
        w.u64(m_sequence);
        w.u8(m_paste ? 1 : 0);
        w.u32(length);
        w.bytes(m_text.constData(), length);
        break;
    }
    case CMT_EXPAND_NOTIFICATION_PANEL:
    case CMT_EXPAND_SETTINGS_PANEL:
    case CMT_COLLAPSE_PANELS:
    case CMT_ROTATE_DEVICE:
        break;
    default:
        qDebug() << "Unknown event type:" << int(m_controlMsgType);
        break;
    }
    return w.size();
}

ControlMsg *ControlMsg::createCursorMsg(const QString &status, int x, int y, int width, int height)
{
    QJsonObject command;
    command.insert("status", status);
    command.insert("x", x);
    command.insert("y", y);
    command.insert("width", width);
    command.insert("height", height);
    // QJsonObject keeps its keys sorted, which is the order the helper app reads.
    const QByteArray json = QJsonDocument(command).toJson(QJsonDocument::Compact);
    auto *msg = new ControlMsg(CMT_CUSTOM_TEXT);
    // The JSON writer escapes a NUL inside the status, so textLength() does not cut the command
    // short.
    msg->setInjectTextData(QStringLiteral("Cursor```") + QString::fromUtf8(json));
    return msg;
}
