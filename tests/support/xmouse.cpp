#include "xmouse.h"

#include "xkeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace QuibTest {

XMouse::XMouse()
    : m_display(openXTestDisplay())
{
    if (m_display)
        XGetPointerControl(m_display, &m_acceleration[0], &m_acceleration[1], &m_acceleration[2]);
}

XMouse::~XMouse()
{
    if (!m_display)
        return;
    for (int b = 1; b <= 5; ++b) {
        if (m_held & (1u << b))
            release(b);
    }
    XCloseDisplay(m_display);
}

void XMouse::moveBy(int dx, int dy, int step)
{
    if (!m_display || step <= 0)
        return;
    while (dx != 0 || dy != 0) {
        const int sx = dx > 0 ? std::min(dx, step) : std::max(dx, -step);
        const int sy = dy > 0 ? std::min(dy, step) : std::max(dy, -step);
        XTestFakeRelativeMotionEvent(m_display, sx, sy, CurrentTime);
        XSync(m_display, False);
        dx -= sx;
        dy -= sy;
    }
}

void XMouse::moveTo(int x, int y, int screen)
{
    if (!m_display)
        return;
    // XTest's absolute motion stays on the screen the pointer is on when the
    // screens share their coordinates (separate X screens): it is taken across
    // as a warp, then moved there as a device moves it.
    int current = -1;
    position(&current);
    if (screen >= 0 && current != screen) {
        XWarpPointer(m_display, None, RootWindow(m_display, screen), 0, 0, 0, 0, x, y);
        XSync(m_display, False);
    }
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

void XMouse::button(int button, bool press, int afterMs)
{
    if (!m_display)
        return;
    if (press)
        m_held |= 1u << button;
    else
        m_held &= ~(1u << button);
    XTestFakeButtonEvent(m_display, unsigned(button), press ? True : False, unsigned(afterMs));
}

void XMouse::press(int button, int afterMs)
{
    this->button(button, true, afterMs);
    XSync(m_display, False);
}

void XMouse::release(int button)
{
    this->button(button, false, 0);
    XSync(m_display, False);
}

void XMouse::click(int count, int button)
{
    for (int i = 0; i < count; ++i) {
        this->button(button, true, 0);
        this->button(button, false, 0);
    }
    if (m_display)
        XSync(m_display, False);
}

QPoint XMouse::position(int *screen) const
{
    if (screen)
        *screen = -1;
    if (!m_display)
        return QPoint(-1, -1);
    for (int s = 0; s < ScreenCount(m_display); ++s) {
        Window root = 0, child = 0;
        int rx = -1, ry = -1, wx = 0, wy = 0;
        unsigned int mask = 0;
        // True only on the root of the screen the pointer is on.
        if (XQueryPointer(m_display, RootWindow(m_display, s), &root, &child, &rx, &ry, &wx, &wy, &mask)) {
            if (screen)
                *screen = s;
            return QPoint(rx, ry);
        }
    }
    return QPoint(-1, -1);
}

bool XMouse::isFree() const
{
    if (!m_display)
        return false;
    int screen = -1;
    position(&screen);
    const Window root = RootWindow(m_display, screen < 0 ? DefaultScreen(m_display) : screen);
    // Confined to its own root, where the pointer already is: a grab request
    // without a confining window makes the X server drop the confinement of
    // another client's grab even as it refuses the request.
    const int status =
        XGrabPointer(m_display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, root, None, CurrentTime);
    if (status == GrabSuccess)
        XUngrabPointer(m_display, CurrentTime);
    XSync(m_display, False);
    return status == GrabSuccess;
}

QString XMouse::acceleration() const
{
    int numerator = 0, denominator = 0, threshold = 0;
    if (m_display)
        XGetPointerControl(m_display, &numerator, &denominator, &threshold);
    return QStringLiteral("%1/%2 %3").arg(numerator).arg(denominator).arg(threshold);
}

void XMouse::restoreAcceleration()
{
    if (!m_display)
        return;
    XChangePointerControl(m_display, True, True, m_acceleration[0], m_acceleration[1], m_acceleration[2]);
    XSync(m_display, False);
}

} // namespace QuibTest
