#pragma once

#include "keymapping/control/systemevent.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QIODevice;

// One command for the phone. Producers post it to the InputMappingController as
// an event; the controller alone turns it into bytes on the control socket.
class ControlMsg : public SystemEvent
{
public:
    enum ControlMsgType {
        CMT_NULL = -1,
        CMT_INJECT_KEYCODE = 0,
        CMT_INJECT_TEXT = 1,
        CMT_INJECT_TOUCH_EVENT = 2,
        CMT_INJECT_SCROLL_EVENT = 3,
        CMT_BACK_OR_SCREEN_ON = 4,
        CMT_EXPAND_NOTIFICATION_PANEL = 5,
        CMT_EXPAND_SETTINGS_PANEL = 6,
        CMT_COLLAPSE_PANELS = 7,
        CMT_GET_CLIPBOARD = 8,
        CMT_SET_CLIPBOARD = 9,
        CMT_SET_SCREEN_POWER_MODE = 10,
        CMT_ROTATE_DEVICE = 11,
        CMT_CUSTOM_TEXT = 100,
    };

    enum ScreenPowerMode {
        SPM_OFF = 0,
        SPM_NORMAL = 2,
    };

    // Android motion actions used by the mappings.
    enum TouchAction {
        AMOTION_EVENT_ACTION_DOWN = 0,
        AMOTION_EVENT_ACTION_UP = 1,
        AMOTION_EVENT_ACTION_MOVE = 2,
    };

    // Android key actions.
    enum KeyAction {
        AKEY_EVENT_ACTION_DOWN = 0,
        AKEY_EVENT_ACTION_UP = 1,
    };

    explicit ControlMsg(ControlMsgType controlMsgType);
    ~ControlMsg() override;

    ControlMsgType controlMsgType() const { return m_controlMsgType; }

    void setInjectKeycodeData(qint32 action, qint32 keycode, qint32 repeat, qint32 metaState);
    void setInjectTouchData(quint64 pointerId, qint32 action, qint32 buttons, QRect position, float pressure);
    void setInjectScrollData(QRect position, qint32 hScroll, qint32 vScroll);
    // Types 1 and 100.
    void setInjectTextData(const QString &text);
    // Type 9.
    void setClipboardData(quint64 sequence, bool paste, const QString &text);
    // The one-byte payload of types 4, 8 and 10.
    void setScreenPowerModeData(quint8 value);

    QByteArray serialize() const;
    // The same bytes into out, without allocating; returns the size the message
    // needs, and writes it whole only when that is at most capacity.
    qint64 serialize(char *out, qint64 capacity) const;
    // x and y (i32), then width and height cut to 16 bits.
    static void writePosition(QIODevice *out, const QRect &position);

    // "Cursor```" and a compact JSON object: the phone-cursor command of the helper app.
    static ControlMsg *createCursorMsg(const QString &status, int x, int y, int width, int height);

    static constexpr int kEventType = SystemEvent::ControlMsgEvent;

private:
    // Writes what fits and returns the whole size.
    qint64 writeWire(char *out, qint64 capacity) const;

    ControlMsgType m_controlMsgType;

    // Key (type 0).
    qint32 m_keyAction = 0;
    qint32 m_keycode = 0;
    qint32 m_repeat = 0;
    qint32 m_metaState = 0;

    // Touch (type 2) and scroll (type 3).
    quint64 m_pointerId = 0;
    qint32 m_touchAction = 0;
    qint32 m_buttons = 0;
    QRect m_position;
    float m_pressure = 0.0f;
    qint32 m_hScroll = 0;
    qint32 m_vScroll = 0;

    // Text (types 1, 9 and 100); QByteArray keeps its own NUL.
    QByteArray m_text;
    quint64 m_sequence = 0;
    bool m_paste = false;

    // Types 4, 8 and 10.
    quint8 m_byte = 0;
};
