#include "controlmsg.h"

#include "foundation/util/bytestream.h"

#include <QBuffer>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The pressure as the phone reads it: 16-bit fixed point where 1.0 is the top.
quint16 pressureToFixed(float pressure)
{
    if (!(pressure > 0.0f)) // also catches NaN
        return 0;
    const double scaled = double(pressure) * 65536.0;
    if (scaled >= 65535.0)
        return 0xFFFF;
    return static_cast<quint16>(scaled);
}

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

void ControlMsg::writePosition(QIODevice *out, const QRect &position)
{
    writeUInt32BE(out, static_cast<quint32>(position.left()));
    writeUInt32BE(out, static_cast<quint32>(position.top()));
    writeUInt16BE(out, static_cast<quint16>(position.width()));
    writeUInt16BE(out, static_cast<quint16>(position.height()));
}

QByteArray ControlMsg::serialize() const
{
    QByteArray bytes;
    bytes.reserve(32 + m_text.size());
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    out.putChar(static_cast<char>(m_controlMsgType & 0xFF));
    switch (m_controlMsgType) {
    case CMT_INJECT_KEYCODE:
        out.putChar(static_cast<char>(m_keyAction & 0xFF));
        writeUInt32BE(&out, static_cast<quint32>(m_keycode));
        writeUInt32BE(&out, static_cast<quint32>(m_repeat));
        writeUInt32BE(&out, static_cast<quint32>(m_metaState));
        break;
    case CMT_INJECT_TEXT:
    case CMT_CUSTOM_TEXT: {
        const quint32 length = textLength(m_text);
        writeUInt32BE(&out, length);
        out.write(m_text.constData(), length);
        break;
    }
    case CMT_INJECT_TOUCH_EVENT:
        out.putChar(static_cast<char>(m_touchAction & 0xFF));
        writeUInt64BE(&out, m_pointerId);
        writePosition(&out, m_position);
        writeUInt16BE(&out, pressureToFixed(m_pressure));
        writeUInt32BE(&out, static_cast<quint32>(m_buttons));
        break;
    case CMT_INJECT_SCROLL_EVENT:
        writePosition(&out, m_position);
        writeUInt32BE(&out, static_cast<quint32>(m_hScroll));
        writeUInt32BE(&out, static_cast<quint32>(m_vScroll));
        break;
    case CMT_BACK_OR_SCREEN_ON:
    case CMT_GET_CLIPBOARD:
    case CMT_SET_SCREEN_POWER_MODE:
        out.putChar(static_cast<char>(m_byte));
        break;
    case CMT_SET_CLIPBOARD: {
        const quint32 length = textLength(m_text);
        writeUInt64BE(&out, m_sequence);
        out.putChar(m_paste ? 1 : 0);
        writeUInt32BE(&out, length);
        out.write(m_text.constData(), length);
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
    return bytes;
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
    msg->setInjectTextData(QStringLiteral("Cursor```") + QString::fromUtf8(json));
    return msg;
}
