#include "yuvsurfacewindow.h"

#include "phonelink/render/yuvglrenderer.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPlatformSurfaceEvent>
#include <QThread>

#include <cstring>

namespace {

// The drawing thread waits this long at most before it looks again; a bound,
// not a pace: every request wakes it at once.
constexpr unsigned long kIdleWaitMs = 1000;
// How long the GUI thread lets a drawing thread finish its frame and end.
constexpr unsigned long kStopWaitMs = 5000;

const char *const kOverlayVertex = R"(attribute vec2 position;
attribute vec2 texturePos;
varying vec2 textureOut;
void main(void)
{
    gl_Position = vec4(position, 0.0, 1.0);
    textureOut = texturePos;
}
)";

const char *const kOverlayFragment = R"(varying vec2 textureOut;
uniform sampler2D overlay;
void main(void)
{
    gl_FragColor = texture2D(overlay, textureOut);
}
)";

// The overlays as one premultiplied texture, blended over the picture only
// inside their area: small markers cost a few small quads, not a second pass
// over the whole picture.
class OverlayPass : protected QOpenGLFunctions
{
public:
    bool initialize(QOpenGLContext *context)
    {
        initializeOpenGLFunctions();
        QString fragment = QString::fromLatin1(kOverlayFragment);
        if (context->isOpenGLES())
            fragment.prepend(QStringLiteral("precision mediump float;\n"));
        m_ready = m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kOverlayVertex) &&
                  m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) && m_program.link();
        if (!m_ready)
            qWarning() << "YuvSurfaceWindow overlay program failed:" << m_program.log();
        return m_ready;
    }

    void destroy()
    {
        if (m_texture)
            glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }

    // `image` is RGBA8888 premultiplied; `area` in its device-independent pixels.
    void setOverlay(const QImage &image, const QRegion &area)
    {
        m_vertices.clear();
        m_logicalSize = image.isNull() ? QSizeF() : QSizeF(image.size()) / image.devicePixelRatio();
        if (!m_ready || image.isNull() || area.isEmpty())
            return;
        if (!m_texture)
            glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLint oldAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.constBits());
        glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The rectangles of a region never overlap: nothing is blended twice.
        for (const QRect &r : area) {
            const QRectF rect = QRectF(r).intersected(QRectF(QPointF(0, 0), m_logicalSize));
            if (rect.isEmpty())
                continue;
            const QPointF corners[6] = {rect.topLeft(),  rect.topRight(),    rect.bottomLeft(),
                                        rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
            for (const QPointF &c : corners) {
                m_vertices.push_back(GLfloat(c.x()));
                m_vertices.push_back(GLfloat(c.y()));
            }
        }
    }

    // Over a viewport of `logical` device-independent pixels.
    void draw(const QSizeF &logical)
    {
        if (m_vertices.empty() || logical.isEmpty() || !m_texture)
            return;
        std::vector<GLfloat> positions;
        std::vector<GLfloat> texturePositions;
        positions.reserve(m_vertices.size());
        texturePositions.reserve(m_vertices.size());
        for (size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
            const double x = m_vertices[i];
            const double y = m_vertices[i + 1];
            positions.push_back(GLfloat(2.0 * x / logical.width() - 1.0));
            positions.push_back(GLfloat(1.0 - 2.0 * y / logical.height()));
            texturePositions.push_back(GLfloat(x / m_logicalSize.width()));
            texturePositions.push_back(GLfloat(y / m_logicalSize.height()));
        }
        m_program.bind();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_program.setAttributeArray("position", positions.data(), 2);
        m_program.enableAttributeArray("position");
        m_program.setAttributeArray("texturePos", texturePositions.data(), 2);
        m_program.enableAttributeArray("texturePos");
        m_program.setUniformValue("overlay", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(positions.size() / 2));
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);
        m_program.disableAttributeArray("position");
        m_program.disableAttributeArray("texturePos");
        m_program.release();
    }

private:
    bool m_ready = false;
    QOpenGLShaderProgram m_program;
    GLuint m_texture = 0;
    QSizeF m_logicalSize;
    std::vector<GLfloat> m_vertices; // x, y pairs in the image's device-independent pixels
};

// A software GL compiles its shaders at their first draw, which takes long on a
// busy machine: done once before the window shows, into a back buffer that is
// never swapped, so the first frame is not late.
void warmUp(QOpenGLContext &context, YuvGlRenderer &renderer, OverlayPass &overlay)
{
    const quint8 black[4] = {16, 16, 16, 16};
    const quint8 grey[4] = {128, 128, 128, 128};
    if (renderer.setFrameSize(QSize(2, 2)))
        renderer.upload({{black, grey, grey}, {2, 1, 1}});
    QImage image(2, 2, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    overlay.setOverlay(image, QRegion(0, 0, 2, 2));
    QOpenGLFunctions *gl = context.functions();
    gl->glViewport(0, 0, 2, 2);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    renderer.draw();
    overlay.draw(QSizeF(2, 2));
    gl->glFinish();
    overlay.setOverlay(QImage(), QRegion());
    renderer.invalidateTextures();
}

// The first picture at a real size costs a software GL far more than the
// ones after it (the textures made and first filled, the rasteriser's set-up
// for the window's size): done with a flat frame into the back buffer, never
// swapped, while the phone's first frame is still on its way. A step is left
// out once that frame has come: drawing it does the same.
void warmUpFor(QOpenGLContext &context, YuvGlRenderer &renderer, const QSize &frameSize, const QSize &pixels,
               const std::function<bool()> &frameCame)
{
    if (!renderer.setFrameSize(frameSize) || frameCame())
        return;
    std::vector<quint8> planes[3];
    YuvGlRenderer::Planes flat{};
    for (int i = 0; i < 3; ++i) {
        const QSize plane = YuvGlRenderer::planeSize(frameSize, i);
        planes[i].assign(size_t(plane.width()) * size_t(plane.height()), i == 0 ? 16 : 128);
        flat.data[i] = planes[i].data();
        flat.linesize[i] = plane.width();
    }
    renderer.upload(flat);
    if (frameCame())
        return;
    QOpenGLFunctions *gl = context.functions();
    gl->glViewport(0, 0, pixels.width(), pixels.height());
    gl->glClear(GL_COLOR_BUFFER_BIT);
    renderer.draw();
    gl->glFinish();
}

} // namespace

class YuvSurfaceWindow::RenderThread : public QThread
{
public:
    explicit RenderThread(YuvSurfaceWindow *window)
        : m_window(window)
    {
        setObjectName("picture");
    }

protected:
    void run() override;

private:
    YuvSurfaceWindow *m_window;
};

YuvSurfaceWindow::YuvSurfaceWindow(QWindow *parent)
    : QWindow(parent)
{
    setSurfaceType(QSurface::OpenGLSurface);
    // The window below keeps the pointer, the cursor shapes and the focus.
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    create();
    // The drawing thread gets ready while the window is being placed and shown.
    startThread();
}

YuvSurfaceWindow::~YuvSurfaceWindow()
{
    stopThread();
}

bool YuvSurfaceWindow::isSupported()
{
    // The window stack, the input passing through and the drawing thread were
    // measured on X11; elsewhere the GL widget draws as before.
    return QGuiApplication::platformName() == QLatin1String("xcb") && QOpenGLContext::supportsThreadedOpenGL();
}

void YuvSurfaceWindow::presentFrame(const QSize &frameSize, const quint8 *const data[3], const int linesize[3])
{
    Frame &frame = m_frames[m_writing];
    frame.size = frameSize;
    for (int i = 0; i < 3; ++i) {
        const QSize plane = YuvGlRenderer::planeSize(frameSize, i);
        // What the upload reads: every row at the line size, the last one only
        // as wide as the plane (a buffer need not hold more).
        const size_t bytes =
            plane.isEmpty() ? 0 : size_t(linesize[i]) * size_t(plane.height() - 1) + size_t(plane.width());
        frame.linesize[i] = linesize[i];
        // Once per size: the vectors keep their memory between frames.
        frame.planes[i].resize(bytes);
        if (bytes)
            std::memcpy(frame.planes[i].data(), data[i], bytes);
    }
    frame.serial = ++m_lastSerial;
    {
        QMutexLocker locker(&m_mutex);
        std::swap(m_writing, m_ready);
        m_readySerial = frame.serial;
        m_wake.wakeAll();
    }
    if (!m_thread)
        startThread();
}

const YuvSurfaceWindow::Frame *YuvSurfaceWindow::newestFrame() const
{
    // Only the GUI thread writes frames and their serials: it may read them all.
    const Frame *newest = nullptr;
    for (const Frame &frame : m_frames) {
        if (frame.serial != 0 && (!newest || frame.serial > newest->serial))
            newest = &frame;
    }
    return newest;
}

void YuvSurfaceWindow::setFullRange(bool fullRange)
{
    QMutexLocker locker(&m_mutex);
    if (m_fullRange == fullRange)
        return;
    m_fullRange = fullRange;
    m_drawRequested = true;
    m_wake.wakeAll();
}

void YuvSurfaceWindow::setOverlay(const QImage &image, const QRegion &area)
{
    QMutexLocker locker(&m_mutex);
    m_overlay = image;
    m_overlayArea = area;
    ++m_overlaySerial;
    m_wake.wakeAll();
}

void YuvSurfaceWindow::setBeforeSwapForTesting(std::function<void()> hook)
{
    QMutexLocker locker(&m_mutex);
    m_beforeSwap = std::move(hook);
}

void YuvSurfaceWindow::prepare(const QSize &frameSize)
{
    if (frameSize.isEmpty())
        return;
    QMutexLocker locker(&m_mutex);
    m_prepareFrameSize = frameSize;
    m_pixelSize = size() * devicePixelRatio();
    m_logicalSize = size();
    ++m_prepareSerial;
    m_wake.wakeAll();
}

void YuvSurfaceWindow::requestDraw()
{
    QMutexLocker locker(&m_mutex);
    m_exposed = isExposed();
    m_pixelSize = size() * devicePixelRatio();
    m_logicalSize = size();
    m_drawRequested = true;
    m_wake.wakeAll();
}

void YuvSurfaceWindow::exposeEvent(QExposeEvent *event)
{
    Q_UNUSED(event)
    if (!isExposed()) {
        // Hidden with its window, say: nothing is drawn until it shows again.
        QMutexLocker locker(&m_mutex);
        m_shown = false;
    }
    requestDraw();
    if (isExposed() && !m_thread && m_lastSerial > 0)
        startThread();
}

void YuvSurfaceWindow::setShown(bool shown)
{
    if (!shown) {
        QMutexLocker locker(&m_mutex);
        m_shown = false;
    }
    setVisible(shown);
    if (!shown)
        return;
    // Drawn from now on, not from when the GUI thread comes to the expose
    // event: the window's map request is already queued for the X server,
    // ahead of the picture, on the same connection.
    QMutexLocker locker(&m_mutex);
    m_shown = true;
    m_drawRequested = true;
    m_wake.wakeAll();
}

void YuvSurfaceWindow::resizeEvent(QResizeEvent *event)
{
    QWindow::resizeEvent(event);
    requestDraw();
}

bool YuvSurfaceWindow::event(QEvent *event)
{
    // The drawing thread must be done with the native window before it goes.
    if (event->type() == QEvent::PlatformSurface && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                                                        QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        stopThread();
    return QWindow::event(event);
}

void YuvSurfaceWindow::startThread()
{
    if (m_thread || !handle())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_quit = false;
        m_exposed = isExposed();
        m_pixelSize = size() * devicePixelRatio();
        m_logicalSize = size();
        m_drawRequested = true;
    }
    m_thread = new RenderThread(this);
    m_thread->start();
}

void YuvSurfaceWindow::stopThread()
{
    if (!m_thread)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_quit = true;
        m_wake.wakeAll();
    }
    if (!m_thread->wait(kStopWaitMs)) {
        // A GL driver that never returns: the thread keeps what it uses.
        qCritical("YuvSurfaceWindow: the picture thread did not end");
        return;
    }
    delete m_thread;
    m_thread = nullptr;
}

void YuvSurfaceWindow::RenderThread::run()
{
    YuvSurfaceWindow *w = m_window;
    QOpenGLContext context;
    context.setFormat(w->requestedFormat());
    if (!context.create() || !context.makeCurrent(w)) {
        qWarning("YuvSurfaceWindow: no GL context for the picture");
        emit w->drawingFailed();
        return;
    }
    {
        YuvGlRenderer renderer;
        renderer.initialize(&context);
        OverlayPass overlay;
        overlay.initialize(&context);
        QOpenGLFunctions *gl = context.functions();
        warmUp(context, renderer, overlay);
        w->m_threadReady = true;
        emit w->ready();
        quint64 drawnSerial = 0;
        quint64 overlaySerial = 0;
        quint64 preparedSerial = 0;
        for (;;) {
            bool newFrame = false;
            bool newOverlay = false;
            bool drawNow = false;
            QSize prepareFor;
            QImage overlayImage;
            QRegion overlayArea;
            QSize pixels;
            QSizeF logical;
            bool fullRange = false;
            std::function<void()> beforeSwap;
            {
                QMutexLocker locker(&w->m_mutex);
                // Frames that come while the window is hidden wait, the newest winning.
                auto draw = [&] {
                    return (w->m_exposed || w->m_shown) && (w->m_drawRequested || w->m_readySerial != drawnSerial ||
                                                            w->m_overlaySerial != overlaySerial);
                };
                // Getting ready for a size is worth it only before its first frame.
                auto prepare = [&] { return w->m_prepareSerial != preparedSerial && w->m_readySerial == 0; };
                auto work = [&] { return draw() || prepare(); };
                while (!w->m_quit && !work())
                    w->m_wake.wait(&w->m_mutex, kIdleWaitMs);
                if (w->m_quit)
                    break;
                if (prepare())
                    prepareFor = w->m_prepareFrameSize;
                preparedSerial = w->m_prepareSerial;
                drawNow = draw();
                if (drawNow && w->m_readySerial != drawnSerial) {
                    std::swap(w->m_drawing, w->m_ready);
                    drawnSerial = w->m_readySerial;
                    newFrame = true;
                }
                if (drawNow && w->m_overlaySerial != overlaySerial) {
                    overlayImage = w->m_overlay;
                    overlayArea = w->m_overlayArea;
                    overlaySerial = w->m_overlaySerial;
                    newOverlay = true;
                }
                if (drawNow)
                    w->m_drawRequested = false;
                pixels = w->m_pixelSize;
                logical = w->m_logicalSize;
                fullRange = w->m_fullRange;
                beforeSwap = w->m_beforeSwap;
            }
            if (pixels.isEmpty() || !context.makeCurrent(w))
                continue;
            if (!prepareFor.isEmpty())
                warmUpFor(context, renderer, prepareFor, pixels, [w] {
                    QMutexLocker locker(&w->m_mutex);
                    return w->m_readySerial != 0;
                });
            if (!drawNow)
                continue;
            if (newFrame) {
                // Only this thread reads the drawing frame, and no one writes it.
                const Frame &frame = w->m_frames[w->m_drawing];
                if (renderer.setFrameSize(frame.size)) {
                    const YuvGlRenderer::Planes planes{
                        {frame.planes[0].data(), frame.planes[1].data(), frame.planes[2].data()},
                        {frame.linesize[0], frame.linesize[1], frame.linesize[2]}};
                    renderer.upload(planes);
                }
            }
            if (newOverlay)
                overlay.setOverlay(overlayImage, overlayArea);
            renderer.setFullRange(fullRange);
            gl->glViewport(0, 0, pixels.width(), pixels.height());
            gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            renderer.draw();
            overlay.draw(logical);
            if (beforeSwap)
                beforeSwap();
            context.swapBuffers(w);
            ++w->m_presented;
            emit w->framePresented();
        }
        // The GL objects go while their context is current.
        context.makeCurrent(w);
        overlay.destroy();
        renderer.destroy();
    }
    context.doneCurrent();
}
