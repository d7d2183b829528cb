#include "bosskey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDebug>
#include <QVector>
#include <QX11Info>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// The modifier bit of Num Lock on this server; Mod2 on nearly every desktop.
quint16 numLockMask(Display *display)
{
    quint16 mask = 0;
    XModifierKeymap *map = XGetModifierMapping(display);
    if (!map)
        return Mod2Mask;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            if (map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                mask = quint16(1 << modifier);
        }
    }
    XFreeModifiermap(map);
    return mask ? mask : quint16(Mod2Mask);
}

// A passive grab of the key on the root window: the press reaches us whichever
// client has the focus. Caps Lock and Num Lock are modifiers to X, so each of
// their combinations is grabbed too, or the key would die with Num Lock on.
class X11BossKey : public BossKey, public QAbstractNativeEventFilter
{
public:
    X11BossKey(quint16 modifiers, QObject *parent)
        : BossKey(parent)
        , m_modifiers(modifiers)
    {
        m_connection = QX11Info::connection();
        Display *display = QX11Info::display();
        if (!m_connection || !display)
            return;
        m_root = xcb_window_t(QX11Info::appRootWindow());
        m_keycode = XKeysymToKeycode(display, XK_q);
        if (m_keycode == 0)
            return;
        const quint16 numLock = numLockMask(display);
        const quint16 variants[] = {0, quint16(LockMask), numLock, quint16(LockMask | numLock)};
        for (quint16 extra : variants) {
            const quint16 mask = m_modifiers | extra;
            // owner_events 0: the press and its release come to the root window
            // even while one of our own windows has the focus.
            xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 0, m_root, mask, m_keycode,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
                qWarning() << "BossKey: the key is held by another program, error" << error->error_code;
                free(error);
                continue;
            }
            m_grabbed.append(mask);
        }
        if (!m_grabbed.isEmpty())
            QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11BossKey() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
        if (!m_connection)
            return;
        for (quint16 mask : qAsConst(m_grabbed))
            xcb_ungrab_key(m_connection, m_keycode, m_root, mask);
        xcb_flush(m_connection);
    }

    bool isRegistered() const override { return !m_grabbed.isEmpty(); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override
    {
        Q_UNUSED(result)
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const quint8 type = event->response_type & ~0x80;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (key->detail != m_keycode)
            return false;
        if (type == XCB_KEY_RELEASE) {
            m_down = false;
            m_lastRelease = key->time;
            return false;
        }
        // Only our grab: the same letter typed into one of our windows arrives
        // with that window as its event window.
        if (key->event != m_root)
            return false;
        const quint16 relevant = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
        if ((key->state & relevant) != m_modifiers)
            return false;
        // Auto-repeat sends presses while held, each after a release of the same time.
        const bool repeat = m_down || (m_lastRelease != 0 && key->time == m_lastRelease);
        m_down = true;
        if (!repeat)
            emit activated();
        return true;
    }

private:
    quint16 m_modifiers;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_keycode = 0;
    QVector<quint16> m_grabbed;
    bool m_down = false;
    xcb_timestamp_t m_lastRelease = 0;
};

} // namespace

BossKey *BossKey::createPlatform(int modifiers, QObject *parent)
{
    if (!QX11Info::isPlatformX11())
        return nullptr;
    quint16 mask = 0;
    if (modifiers & Control)
        mask |= ControlMask;
    if (modifiers & Alt)
        mask |= Mod1Mask;
    if (modifiers & Shift)
        mask |= ShiftMask;
    return new X11BossKey(mask, parent);
}
