#pragma once

#include <memory>

class QOpenGLContext;
class QWindow;

// A window a GL context draws on, known by its native handle alone: the thread
// that draws on it touches none of the toolkit's window objects, which the GUI
// thread may delete at any moment. Drawn on after its native window has gone,
// it makes at worst a window system error, which is no crash.
class NativeGlTarget
{
public:
    virtual ~NativeGlTarget() = default;

    // GUI thread, the window's native window made: its target, or null where
    // the window system offers no such drawing.
    static std::unique_ptr<NativeGlTarget> of(QWindow *window);

    // Drawing thread, `context` made (and current on a surface of its own, so
    // that the toolkit's GL helpers find it): it now draws on the window.
    virtual bool makeCurrent(QOpenGLContext &context) = 0;
    virtual void swapBuffers() = 0;
};
