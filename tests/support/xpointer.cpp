/*
 * Drives the pointer with XTest requests on the object's own connection, each followed by XSync so
 * the server has handled it before the call returns. Without a connection the calls do nothing.
 */
#include "xpointer.h"

#include "xkeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace QuibTest {

XPointer::XPointer()
    : m_display(openXTestDisplay())
{}

XPointer::~XPointer()
{
    if (!m_display)
        return;
    // A test that stopped half way leaves no button held for the next.
    if (m_pressed)
        release();
    XCloseDisplay(m_display);
}

void XPointer::moveTo(QPoint global)
{
    if (!m_display)
        return;
    // Screen -1 means the one the pointer is on; the last argument is a delay, and CurrentTime is
    // 0.
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XSync(m_display, False);
}

void XPointer::click(int count)
{
    if (!m_display)
        return;
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    }
    XSync(m_display, False);
}

void XPointer::press(int afterMs)
{
    button(true, afterMs);
}

void XPointer::release()
{
    button(false, 0);
}

void XPointer::button(bool press, int afterMs)
{
    if (!m_display)
        return;
    // Tells the destructor whether a release is still owed.
    m_pressed = press;
    XTestFakeButtonEvent(m_display, Button1, press ? True : False, afterMs);
    XSync(m_display, False);
}

} // namespace QuibTest
