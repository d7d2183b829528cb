#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

typedef struct _XDisplay Display;

namespace QuibTest {

// A player's mouse: motions and buttons the X server makes from XTest requests
// on a connection of its own, so they reach whichever window the server gives
// them to (a grab, a confinement) as a real mouse's do; and the pointer read
// back from the server.
class XMouse
{
public:
    // On DISPLAY.
    XMouse();
    ~XMouse();
    XMouse(const XMouse &) = delete;
    XMouse &operator=(const XMouse &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // As a hand moves the mouse: by (dx, dy) from wherever the pointer is, in
    // steps of at most `step` pixels, each delivered before the next.
    void moveBy(int dx, int dy, int step = 40);
    // As a tablet puts it: to (x, y) of the given X screen's root (-1: the
    // screen the pointer is on).
    void moveTo(int x, int y, int screen = -1);
    void moveTo(const QPoint &at) { moveTo(at.x(), at.y()); }
    // The server takes the press `afterMs` after what it had before, in its
    // own time.
    void press(int button = 1, int afterMs = 0);
    void release(int button = 1);
    // `count` clicks where the pointer is (2: a double click, 3: a triple
    // click), sent to the server together so they come within the double-click
    // time even on a busy machine, each stamped with the server's own clock.
    void click(int count = 1, int button = 1);

    // Where the server has the pointer, on the root of the X screen it is on,
    // and which screen that is.
    QPoint position(int *screen = nullptr) const;
    // Whether a client other than the program can take the pointer now: false
    // while another client holds it grabbed (the program capturing it).
    bool isFree() const;
    // The server's pointer acceleration, "numerator/denominator threshold".
    QString acceleration() const;
    // Back to what it was when this was made, as after a program that ended
    // without putting it back.
    void restoreAcceleration();

private:
    void button(int button, bool press, int afterMs);

    Display *m_display = nullptr;
    int m_acceleration[3] = {0, 0, 0};
    // Buttons held, let go when this goes so that no test leaves one held.
    unsigned m_held = 0;
};

} // namespace QuibTest
