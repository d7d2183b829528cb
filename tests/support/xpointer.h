#pragma once

#include <QPoint>

typedef struct _XDisplay Display;

namespace QuibTest {

// A player's mouse: motion and button presses that the X server makes from
// XTest requests on a connection of its own, so they reach the program as a
// real mouse's do, with the server's own time and the modifiers held on its
// keyboard. The presses of one call go to the server together: the clicks of
// a double or triple click come within the double-click time even on a busy
// machine, and the server stamps each with its own clock.
class XPointer
{
public:
    // On DISPLAY.
    XPointer();
    ~XPointer();
    XPointer(const XPointer &) = delete;
    XPointer &operator=(const XPointer &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // To a point of the screen, in the X server's pixels.
    void moveTo(QPoint global);
    // `count` clicks of the left button where the pointer is (3: a triple click).
    void click(int count = 1);
    // The server takes a press `afterMs` after what it had before, in its
    // own time.
    void press(int afterMs = 0);
    void release();

private:
    void button(bool press, int afterMs);

    Display *m_display = nullptr;
    bool m_pressed = false;
};

} // namespace QuibTest
