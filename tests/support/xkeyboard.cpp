/*
 * Plays key presses and releases into the X server over a private connection. Every event goes
 * through send(), which notes the key name as held or let go, looks up its keycode and injects the
 * event; releaseAll() works from those notes. Without a display the methods do nothing or return
 * false.
 */
#include "xkeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace QuibTest {

namespace {

// Zero, which is no valid keycode, stands for both an unknown name and a key absent from the
// keyboard.
KeyCode keyCodeOf(Display *display, const QString &keyName)
{
    const KeySym sym = XStringToKeysym(keyName.toLatin1().constData());
    return sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
}

} // namespace

Display *openXTestDisplay()
{
    Display *display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

XKeyboard::XKeyboard()
    : m_display(openXTestDisplay())
{}

XKeyboard::~XKeyboard()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XKeyboard::setAutoRepeat(int delayMs, int perSecond)
{
    // Also keeps the division below from dividing by zero. The rate becomes whole milliseconds: 30
    // per second gives an interval of 33.
    if (!m_display || perSecond <= 0)
        return false;
    XAutoRepeatOn(m_display);
    // The core keyboard's rate; the server gives it to the XTest keyboard too.
    const bool set = XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, unsigned(delayMs), unsigned(1000 / perSecond));
    unsigned delay = 0, interval = 0;
    XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &delay, &interval);
    XKeyboardState state;
    XGetKeyboardControl(m_display, &state);
    return set && int(delay) == delayMs && state.global_auto_repeat == AutoRepeatModeOn;
}

bool XKeyboard::hasKey(const QString &keyName)
{
    return m_display && keyCodeOf(m_display, keyName) != 0;
}

void XKeyboard::press(const QString &keyName)
{
    send(keyName, true);
}

void XKeyboard::release(const QString &keyName)
{
    send(keyName, false);
}

void XKeyboard::releaseAll()
{
    // Iterates over a copy, since each release removes its name from m_pressed.
    const QSet<QString> pressed = m_pressed;
    for (const QString &key : pressed)
        release(key);
}

void XKeyboard::send(const QString &keyName, bool press)
{
    if (!m_display)
        return;
    if (press)
        m_pressed.insert(keyName);
    else
        m_pressed.remove(keyName);
    const KeyCode code = keyCodeOf(m_display, keyName);
    if (code == 0)
        return;
    XTestFakeKeyEvent(m_display, code, press ? True : False, CurrentTime);
    // Waits until the server has processed the event, so it has taken effect there before the
    // caller goes on.
    XSync(m_display, False);
}

int connectionNumber(Display *display)
{
    return display ? XConnectionNumber(display) : -1;
}

bool setDetectableAutoRepeat(Display *display, bool on)
{
    // The call returns the resulting state, which is also False on failure; when switching off,
    // only the supported flag tells the two apart.
    Bool supported = False;
    return display && XkbSetDetectableAutoRepeat(display, on ? True : False, &supported) == (on ? True : False) &&
           supported;
}

} // namespace QuibTest
