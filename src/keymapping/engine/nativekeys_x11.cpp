#include "nativekeys.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>
#include <QX11Info>

#include <X11/XKBlib.h>
#include <poll.h>
#include <xcb/xcb.h>

// On X11 the event's native scan code is the X key code: the physical key. Its
// symbol without Shift is level 0 of that key in the X server's keyboard map, so
// "Shift+7" binds the 7 key whatever layout puts on its shifted level ("&" on a
// US keyboard, "/" on a German one).
namespace {

// The program's own connection, opened on first use; null without an X server.
Display *xDisplay()
{
    static Display *const display = XOpenDisplay(nullptr);
    return display;
}

// Qt's key for a character keysym: letters by their capital (Qt names keys so),
// -1 for keysyms that are no character.
int qtKeyOfKeysym(KeySym sym)
{
    uint ucs = 0;
    if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff))
        ucs = uint(sym);
    else if ((sym & 0xff000000) == 0x01000000)
        ucs = uint(sym & 0x00ffffff);
    else
        return -1;
    const QString upper = QString::fromUcs4(&ucs, 1).toUpper();
    // "ß" has no one-letter capital; Qt's key is the letter itself.
    if (upper.size() != 1)
        return int(ucs);
    return upper.at(0).unicode();
}

// The keyboard map is fetched for each lookup rather than cached: it changes
// when the user switches layouts, and only shifted keys come here.
class KeyboardMap
{
public:
    explicit KeyboardMap(Display *display)
        : m_xkb(display ? XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd) : nullptr)
    {}
    ~KeyboardMap()
    {
        if (m_xkb)
            XkbFreeKeyboard(m_xkb, 0, True);
    }
    KeyboardMap(const KeyboardMap &) = delete;
    KeyboardMap &operator=(const KeyboardMap &) = delete;

    bool isValid() const { return m_xkb != nullptr; }
    int minKeyCode() const { return m_xkb->min_key_code; }
    int maxKeyCode() const { return m_xkb->max_key_code; }

    KeySym symbol(int keycode, int group, int level) const
    {
        if (!m_xkb || keycode < m_xkb->min_key_code || keycode > m_xkb->max_key_code)
            return NoSymbol;
        const int groups = XkbKeyNumGroups(m_xkb, keycode);
        if (groups <= 0)
            return NoSymbol;
        if (group >= groups)
            group = 0;
        if (level >= XkbKeyGroupWidth(m_xkb, keycode, group))
            return NoSymbol;
        return XkbKeySymEntry(m_xkb, keycode, level, group);
    }

private:
    XkbDescPtr m_xkb;
};

} // namespace

namespace NativeKeys {

int unshiftedKey(const QKeyEvent &event)
{
    // Shift changes only keys that type a character.
    if (event.key() <= 0 || event.key() >= Qt::Key_Escape)
        return event.key();
    const KeyboardMap map(xDisplay());
    if (!map.isValid())
        return event.key();
    const int group = XkbGroupForCoreState(event.nativeModifiers());

    const int keycode = int(event.nativeScanCode());
    if (keycode != 0) {
        const int key = qtKeyOfKeysym(map.symbol(keycode, group, 0));
        return key > 0 ? key : event.key();
    }

    // A synthetic event names no physical key: the key whose shifted level
    // types the event's symbol is the one that was pressed.
    const KeySym wanted = event.nativeVirtualKey() != 0 ? KeySym(event.nativeVirtualKey()) : KeySym(event.key());
    for (int code = map.minKeyCode(); code <= map.maxKeyCode(); ++code) {
        if (map.symbol(code, group, 1) == wanted) {
            const int key = qtKeyOfKeysym(map.symbol(code, group, 0));
            if (key > 0)
                return key;
        }
    }
    return event.key();
}

bool requestDetectableAutoRepeat()
{
    static int granted = -1;
    if (granted >= 0)
        return granted == 1;
    // Before the application object there is no connection to ask on yet.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    granted = 0;
    if (!QX11Info::isPlatformX11())
        return false;
    Display *display = QX11Info::display();
    xcb_connection_t *connection = QX11Info::connection();
    if (!display || !connection)
        return false;
    // The flag belongs to one client connection. Qt's xcb plugin opens its
    // connection through Xlib and reads the events on it with xcb: the display
    // and the connection are one socket, so the flag set through the display
    // holds for the keys Qt reads.
    if (XConnectionNumber(display) != xcb_get_file_descriptor(connection)) {
        qWarning("NativeKeys: Qt's X display and connection differ; held keys are told by their timing.");
        return false;
    }
    Bool supported = False;
    const Bool on = XkbSetDetectableAutoRepeat(display, True, &supported);
    granted = on && supported ? 1 : 0;
    if (!granted)
        qWarning("NativeKeys: the X server does not grant detectable auto-repeat; held keys are told by their timing.");
    return granted == 1;
}

bool inputWaiting()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QX11Info::isPlatformX11())
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection)
        return false;
    // Qt's reader thread takes what arrives on the socket; bytes still there
    // are input it has not read (it had no time to run).
    pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
    return ::poll(&socket, 1, 0) > 0 && (socket.revents & POLLIN);
}

} // namespace NativeKeys
