/*
 * Turns Qt mouse, wheel and key events into control messages: one touch pointer, scroll steps and
 * Android key codes. Mouse and wheel positions first go through mapToFrame, and an event whose
 * position does not map is dropped. mouseEvent records the position, buttons and sizes of the last
 * touch it sent, along with whether a touch is down. forceCursorUp works from that record, so it
 * can lift the touch when no release event arrives, and releaseAll calls it with the recorded
 * sizes. Key events need no position and share only a repeat counter between calls.
 */
#include "normalkeymapping.h"

#include "foundation/config/config.h"
#include "keymapping/control/controlmsg.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// Qt's left, right, middle, back and forward buttons have Android's bit values.
constexpr int kAndroidButtonBits = 0x1F;

int androidButtons(Qt::MouseButtons buttons)
{
    // Left and middle together give 1 | 4 = 5; a button beyond the five, such as 0x20, is masked
    // out.
    return static_cast<int>(buttons) & kAndroidButtonBits;
}

int sign(int value)
{
    // Each comparison counts as 0 or 1, so -120 gives 0 - 1 = -1 and 0 gives 0.
    return (value > 0) - (value < 0);
}

} // namespace

NormalKeyMapping::NormalKeyMapping(InputMappingController *controller, QObject *parent)
    : KeyMappingBase(controller, parent)
{}

NormalKeyMapping::~NormalKeyMapping() = default;

void NormalKeyMapping::sendCursorMsg(const QString &status, const QPoint &pos, const QSize &frameSize)
{
    sendControlMsg(ControlMsg::createCursorMsg(status, pos.x(), pos.y(), frameSize.width(), frameSize.height()));
}

void NormalKeyMapping::mouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize)
{
    if (!from)
        return;
    QPoint pos;
    // Nothing has been changed yet at this point: if a release does not map, m_pressed stays set
    // and forceCursorUp can still lift the touch.
    if (!mapToFrame(from->localPos(), frameSize, showSize, &pos))
        return;
    const bool phoneCursor = Config::instance()->getPhoneCursorEnabled();
    qint32 action = 0;
    switch (from->type()) {
    case QEvent::MouseButtonPress:
        action = ControlMsg::AMOTION_EVENT_ACTION_DOWN;
        m_pressed = true;
        if (phoneCursor)
            sendCursorMsg(QStringLiteral("TAP"), pos, frameSize);
        break;
    case QEvent::MouseButtonRelease:
        action = ControlMsg::AMOTION_EVENT_ACTION_UP;
        m_pressed = false;
        if (phoneCursor)
            sendCursorMsg(QStringLiteral("SHOW"), pos, frameSize);
        break;
    case QEvent::MouseMove:
        // Without the left button a move is only hovering, even with the right button held. It
        // returns before the record below, which therefore keeps the last touch that was sent.
        if (!(from->buttons() & Qt::LeftButton)) {
            if (phoneCursor)
                sendCursorMsg(QStringLiteral("SHOW"), pos, frameSize);
            return;
        }
        action = ControlMsg::AMOTION_EVENT_ACTION_MOVE;
        if (phoneCursor)
            sendCursorMsg(QStringLiteral("TAP"), pos, frameSize);
        break;
    default:
        return;
    }

    // The position is kept in window coordinates, not as the mapped pos, so that forceCursorUp can
    // map it again for other sizes.
    m_lastPos = from->localPos();
    m_lastFrameSize = frameSize;
    m_lastShowSize = showSize;
    const int buttons = androidButtons(from->buttons());
    // Example: left then right pressed gives 1, then 1 | 3 = 3; releasing right leaves buttons at
    // 1, and the mask is replaced by 1. OR alone could never drop a button.
    if (action == ControlMsg::AMOTION_EVENT_ACTION_UP)
        m_buttonMask = buttons; // what is still held after the release
    else
        m_buttonMask |= buttons;

    auto *msg = new ControlMsg(ControlMsg::CMT_INJECT_TOUCH_EVENT);
    // The QRect is no area: its corner carries the touch position and its size the frame size.
    msg->setInjectTouchData(kMousePointerId, action, buttons, QRect(pos, frameSize),
                            action == ControlMsg::AMOTION_EVENT_ACTION_DOWN ? 1.0f : 0.0f);
    sendControlMsg(msg);
}

void NormalKeyMapping::forceCursorUp(QSize frameSize, QSize showSize)
{
    // After a real release or an earlier call there is no touch to lift, so repeated calls send
    // nothing.
    if (!m_pressed)
        return;
    qDebug("normalkeymapping forceCursorUp exec");
    m_pressed = false;
    QPoint pos;
    // A key event may come with no picture size; the touch then comes up on the
    // picture it went down on.
    if (!mapToFrame(m_lastPos, frameSize, showSize, &pos)) {
        // frameSize itself is replaced because the message below must carry the size that pos was
        // mapped with.
        frameSize = m_lastFrameSize;
        if (!mapToFrame(m_lastPos, frameSize, m_lastShowSize, &pos))
            return;
    }
    auto *msg = new ControlMsg(ControlMsg::CMT_INJECT_TOUCH_EVENT);
    // There is no event to ask for buttons here, so the recorded mask stands in.
    msg->setInjectTouchData(kMousePointerId, ControlMsg::AMOTION_EVENT_ACTION_UP, m_buttonMask, QRect(pos, frameSize),
                            0.0f);
    sendControlMsg(msg);
}

void NormalKeyMapping::releaseAll()
{
    forceCursorUp(m_lastFrameSize, m_lastShowSize);
}

void NormalKeyMapping::wheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize)
{
    // A missing event becomes a null delta, so the one check below covers both cases and from can
    // be used after it.
    const QPoint delta = from ? from->angleDelta() : QPoint();
    if (delta.isNull()) {
        qWarning("could not map a null angleDelta wheel event.");
        return;
    }
    QPoint pos;
    if (!mapToFrame(from->position(), frameSize, showSize, &pos))
        return;
    auto *msg = new ControlMsg(ControlMsg::CMT_INJECT_SCROLL_EVENT);
    // Only the direction counts: a delta of (0, -120) scrolls by 0 and -2, and (0, -15) does the
    // same.
    msg->setInjectScrollData(QRect(pos, frameSize), 2 * sign(delta.x()), 2 * sign(delta.y()));
    sendControlMsg(msg);
}

void NormalKeyMapping::keyEvent(const QKeyEvent *from, QSize, QSize)
{
    if (!from)
        return;
    qint32 action = 0;
    if (from->type() == QEvent::KeyPress) {
        action = ControlMsg::AKEY_EVENT_ACTION_DOWN;
        // Holding a key sends downs with counts 0, 1, 2 and so on; the next fresh press starts at
        // 0 again.
        if (from->isAutoRepeat())
            ++m_keyRepeatCount;
        else
            m_keyRepeatCount = 0;
    } else if (from->type() == QEvent::KeyRelease) {
        // X11 wraps every repeated press in a release; only the real release
        // lifts the key, carrying the last repeat count.
        if (from->isAutoRepeat())
            return;
        action = ControlMsg::AKEY_EVENT_ACTION_UP;
    } else {
        return;
    }

    const int keycode = convertKeyCode(from->key(), from->modifiers());
    if (keycode == 0) {
        qWarning("%s", qPrintable(QStringLiteral("unknow key code ,qt code %1.").arg(from->key())));
        return;
    }
    auto *msg = new ControlMsg(ControlMsg::CMT_INJECT_KEYCODE);
    // The modifiers travel beside the key code: Shift+1 may arrive as Key_Exclam and is sent as
    // code 8 with meta state 0x1.
    msg->setInjectKeycodeData(action, keycode, m_keyRepeatCount, convertMetaState(from->modifiers()));
    sendControlMsg(msg);
}

int NormalKeyMapping::convertMetaState(Qt::KeyboardModifiers modifiers)
{
    // The bits are independent and add up: Ctrl+Shift gives 0x1000 | 0x1 = 0x1001.
    int meta = 0;
    if (modifiers & Qt::ShiftModifier)
        meta |= 0x1;
    if (modifiers & Qt::ControlModifier)
        meta |= 0x1000;
    if (modifiers & Qt::AltModifier)
        meta |= 0x2;
    if (modifiers & Qt::MetaModifier)
        meta |= 0x10000;
    return meta;
}

// Works in stages whose order matters: editing and navigation keys convert under any modifier,
// then Alt and Meta chords are refused, then letters and symbols are looked up. So Alt+Left gives
// 21 but Alt+A gives 0.
int NormalKeyMapping::convertKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return 111;
    case Qt::Key_Tab:
        return 61;
    case Qt::Key_Backspace:
        return 67;
    case Qt::Key_Return:
        return 66;
    case Qt::Key_Enter:
        return 160;
    case Qt::Key_Delete:
        return 112;
    case Qt::Key_PageUp:
        return 92;
    case Qt::Key_PageDown:
        return 93;
    case Qt::Key_Home:
        return 122;
    case Qt::Key_End:
        return 123;
    case Qt::Key_Left:
        return 21;
    case Qt::Key_Up:
        return 19;
    case Qt::Key_Right:
        return 22;
    case Qt::Key_Down:
        return 20;
    default:
        break;
    }
    // Ctrl is not refused, so Ctrl+C still yields a key code and its meta state.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    // Qt names letter keys by their capitals with or without Shift, and both ranges are
    // contiguous: C gives 29 + 2 = 31.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 29 + (qtKey - Qt::Key_A);
    // Qt reports the shifted character as the key, so characters sharing a key on a US keyboard
    // share a code, and the meta state tells them apart.
    switch (qtKey) {
    case Qt::Key_Space:
        return 62;
    case Qt::Key_0:
        return 7;
    case Qt::Key_1:
    case Qt::Key_Exclam:
        return 8;
    case Qt::Key_2:
        return 9;
    case Qt::Key_3:
        return 10;
    case Qt::Key_4:
    case Qt::Key_Dollar:
        return 11;
    case Qt::Key_5:
    case Qt::Key_Percent:
        return 12;
    case Qt::Key_6:
    case Qt::Key_AsciiCircum:
        return 13;
    case Qt::Key_7:
    case Qt::Key_Ampersand:
        return 14;
    case Qt::Key_8:
        return 15;
    case Qt::Key_9:
        return 16;
    // Android has separate codes for some shifted characters, so "#" gives 18 and not the 10 of
    // the 3 key; "*", "@", "+" and the parentheses are treated alike.
    case Qt::Key_NumberSign:
        return 18;
    case Qt::Key_Asterisk:
        return 17;
    case Qt::Key_ParenLeft:
        return 162;
    case Qt::Key_ParenRight:
        return 163;
    case Qt::Key_Plus:
        return 81;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 55;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 69;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 56;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 76;
    case Qt::Key_Colon:
    case Qt::Key_Semicolon:
        return 74;
    case Qt::Key_Equal:
        return 70;
    case Qt::Key_At:
        return 77;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 71;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 73;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 72;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 68;
    case Qt::Key_QuoteDbl:
    case Qt::Key_Apostrophe:
        return 75;
    default:
        // Keys outside the tables, such as F1, end here, and keyEvent then logs them and sends
        // nothing.
        return 0;
    }
}
