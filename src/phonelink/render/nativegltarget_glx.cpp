/*
 * Draws with GLX straight on an X11 window id. The GUI thread reads the display and id once, in
 * of(); after that the drawing thread uses only those two values and the context's GLX handle.
 */
#include "nativegltarget.h"

#include <QOpenGLContext>
#include <QVariant>
#include <QWindow>
#include <QX11Info>
#include <QtPlatformHeaders/QGLXNativeContext>

namespace {

class GlxTarget : public NativeGlTarget
{
public:
    GlxTarget(Display *display, Window window)
        : m_display(display)
        , m_window(window)
    {}

    bool makeCurrent(QOpenGLContext &context) override
    {
        // Looked up once and kept, so a target serves one context: a later call with another would
        // still bind the first.
        if (!m_context) {
            // Another GL integration (EGL) has no such handle: the caller draws otherwise.
            const QVariant native = context.nativeHandle();
            if (!native.canConvert<QGLXNativeContext>())
                return false;
            m_context = native.value<QGLXNativeContext>().context();
        }
        return m_context && glXMakeCurrent(m_display, m_window, m_context);
    }

    void swapBuffers() override { glXSwapBuffers(m_display, m_window); }

private:
    // The toolkit's own connection, which lives until the application goes.
    Display *const m_display;
    const Window m_window;
    GLXContext m_context = nullptr;
};

} // namespace

std::unique_ptr<NativeGlTarget> NativeGlTarget::of(QWindow *window)
{
    // The handle is tested before winId() below, which would otherwise create the missing native
    // window itself.
    if (!window || !window->handle() || !QX11Info::isPlatformX11() || !QX11Info::display())
        return nullptr;
    return std::make_unique<GlxTarget>(QX11Info::display(), Window(window->winId()));
}
