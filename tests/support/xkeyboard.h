#pragma once

#include <QSet>
#include <QString>

typedef struct _XDisplay Display;

namespace QuibTest {

// A player's keyboard: presses and releases that the X server makes from XTest
// requests on a connection of its own, so they reach the program as a real
// keyboard's do, through the window that has the focus and with the server's
// own auto-repeat of a held key.
class XKeyboard
{
public:
    // On DISPLAY.
    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Auto-repeat on, every key repeating after delayMs at perSecond, as
    // `xset r on; xset r rate delayMs perSecond` sets it.
    bool setAutoRepeat(int delayMs, int perSecond);
    // X's name of a key ("j", "Tab", "F2", "grave"): see XStringToKeysym.
    void press(const QString &keyName);
    void release(const QString &keyName);
    // Lets go of every key still pressed, so a test that stopped half way
    // leaves none held for the next.
    void releaseAll();
    // Whether the server knows the name and the keyboard has the key.
    bool hasKey(const QString &keyName);

private:
    void send(const QString &keyName, bool press);

    Display *m_display = nullptr;
    QSet<QString> m_pressed;
};

// A connection of its own to DISPLAY whose server has XTest; null otherwise.
Display *openXTestDisplay();
// The socket of an Xlib display.
int connectionNumber(Display *display);
// Sets XKB's detectable auto-repeat of a client connection; true when the
// server holds it as asked.
bool setDetectableAutoRepeat(Display *display, bool on);

} // namespace QuibTest
