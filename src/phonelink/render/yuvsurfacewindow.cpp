#include "yuvsurfacewindow.h"

#include "foundation/util/lingeringthreads.h"
#include "phonelink/render/nativegltarget.h"
#include "phonelink/render/yuvglrenderer.h"

#include <QDebug>
#include <QGuiApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPlatformSurfaceEvent>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstring>

namespace {

// The drawing thread waits this long at most before it looks again; a bound,
// not a pace: every request wakes it at once.
constexpr unsigned long kIdleWaitMs = 1000;
// How long the GUI thread lets a drawing thread finish its frame and end when
// its window goes: a closing window waits no longer, and a thread still in
// its GL then ends by itself.
constexpr int kStopWaitMs = 250;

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

struct YuvSurfaceWindow::Shared
{
    QMutex mutex;
    QWaitCondition wake;
    // Three frames: the GUI thread writes one, the newest finished waits in
    // `ready`, the drawing thread reads `drawing`; the lock covers the swaps.
    Frame frames[3];
    int ready = 1;
    int drawing = 2;
    // Under mutex.
    quint64 readySerial = 0;
    QImage overlay;
    QRegion overlayArea;
    quint64 overlaySerial = 0;
    QSize pixelSize;
    QSizeF logicalSize;
    bool exposed = false;
    bool shown = false;
    QSize prepareFrameSize;
    quint64 prepareSerial = 0;
    bool fullRange = false;
    bool drawRequested = false;
    bool quit = false;
    // The native window is gone, or about to go: never drawn on again.
    bool windowGone = false;
    std::function<void()> beforeSwap;
    // Whom the thread tells what it did, by a queued call: null once the
    // window no longer listens.
    YuvSurfaceWindow *owner = nullptr;
    // The thread runs on past its window's wait: it says so when it ends.
    bool leftBehind = false;

    // Made on the GUI thread before the thread starts and kept as they are
    // until this state goes, which is on the GUI thread too (the window and
    // the thread object are both deleted there).
    std::unique_ptr<QOffscreenSurface> offscreen; // the context's surface in the toolkit's eyes
    std::unique_ptr<NativeGlTarget> target;       // the native window drawn on

    std::atomic<quint64> presented{0};
    std::atomic<bool> threadReady{false};
};

class YuvSurfaceWindow::RenderThread : public QThread
{
public:
    RenderThread(std::shared_ptr<Shared> shared, std::unique_ptr<QOpenGLContext> context)
        : m_shared(std::move(shared))
        , m_context(std::move(context))
    {
        setObjectName("picture");
        m_context->moveToThread(this);
    }

    void requestEnd()
    {
        QMutexLocker locker(&m_shared->mutex);
        m_shared->quit = true;
        m_shared->wake.wakeAll();
    }

protected:
    void run() override;

private:
    enum class OnWindow { Done, Failed, Gone };
    // A native call on the window, unless it is gone.
    OnWindow onWindow(const std::function<bool(NativeGlTarget &)> &call);
    void drawUntilQuit(QOpenGLContext &context);
    void notify(void (YuvSurfaceWindow::*signal)());

    const std::shared_ptr<Shared> m_shared;
    // Made on the GUI thread and moved to this one, which makes, uses and
    // deletes it.
    std::unique_ptr<QOpenGLContext> m_context;
};

namespace {

// The drawing threads not yet deleted nor left to end by themselves, for the
// end of the program; GUI thread.
QList<QPointer<QThread>> &renderThreads()
{
    static QList<QPointer<QThread>> threads;
    return threads;
}

// The thread is deleted once it has ended, and the program's end waits for it.
void leaveToItself(QThread *thread)
{
    renderThreads().removeAll(thread);
    LingeringThreads::adopt(thread, QStringLiteral("a picture's drawing thread still runs"));
}

} // namespace

YuvSurfaceWindow::YuvSurfaceWindow(QWindow *parent)
    : QWindow(parent)
    , m_shared(std::make_shared<Shared>())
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
    stopThread(kStopWaitMs);
}

bool YuvSurfaceWindow::isSupported()
{
    // The window stack, the input passing through and the drawing thread were
    // measured on X11; elsewhere the GL widget draws as before.
    return QGuiApplication::platformName() == QLatin1String("xcb") && QOpenGLContext::supportsThreadedOpenGL();
}

void YuvSurfaceWindow::endAllThreads()
{
    const QList<QPointer<QThread>> threads = renderThreads();
    for (const QPointer<QThread> &thread : threads) {
        if (!thread)
            continue;
        static_cast<RenderThread *>(thread.data())->requestEnd();
        leaveToItself(thread);
    }
}

void YuvSurfaceWindow::presentFrame(const QSize &frameSize, const quint8 *const data[3], const int linesize[3])
{
    Frame &frame = m_shared->frames[m_writing];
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
        QMutexLocker locker(&m_shared->mutex);
        std::swap(m_writing, m_shared->ready);
        m_shared->readySerial = frame.serial;
        m_shared->wake.wakeAll();
    }
    if (!m_started)
        startThread();
}

const YuvSurfaceWindow::Frame *YuvSurfaceWindow::newestFrame() const
{
    // Only the GUI thread writes frames and their serials: it may read them all.
    const Frame *newest = nullptr;
    for (const Frame &frame : m_shared->frames) {
        if (frame.serial != 0 && (!newest || frame.serial > newest->serial))
            newest = &frame;
    }
    return newest;
}

void YuvSurfaceWindow::setFullRange(bool fullRange)
{
    QMutexLocker locker(&m_shared->mutex);
    if (m_shared->fullRange == fullRange)
        return;
    m_shared->fullRange = fullRange;
    m_shared->drawRequested = true;
    m_shared->wake.wakeAll();
}

void YuvSurfaceWindow::setOverlay(const QImage &image, const QRegion &area)
{
    QMutexLocker locker(&m_shared->mutex);
    m_shared->overlay = image;
    m_shared->overlayArea = area;
    ++m_shared->overlaySerial;
    m_shared->wake.wakeAll();
}

bool YuvSurfaceWindow::isReady() const
{
    return m_started && m_shared->threadReady.load();
}

quint64 YuvSurfaceWindow::presentedCount() const
{
    return m_shared->presented.load();
}

void YuvSurfaceWindow::setBeforeSwapForTesting(std::function<void()> hook)
{
    QMutexLocker locker(&m_shared->mutex);
    m_shared->beforeSwap = std::move(hook);
}

void YuvSurfaceWindow::prepare(const QSize &frameSize)
{
    if (frameSize.isEmpty())
        return;
    QMutexLocker locker(&m_shared->mutex);
    m_shared->prepareFrameSize = frameSize;
    m_shared->pixelSize = size() * devicePixelRatio();
    m_shared->logicalSize = size();
    ++m_shared->prepareSerial;
    m_shared->wake.wakeAll();
}

void YuvSurfaceWindow::requestDraw()
{
    QMutexLocker locker(&m_shared->mutex);
    m_shared->exposed = isExposed();
    m_shared->pixelSize = size() * devicePixelRatio();
    m_shared->logicalSize = size();
    m_shared->drawRequested = true;
    m_shared->wake.wakeAll();
}

void YuvSurfaceWindow::exposeEvent(QExposeEvent *event)
{
    Q_UNUSED(event)
    if (!isExposed()) {
        // Hidden with its window, say: nothing is drawn until it shows again.
        QMutexLocker locker(&m_shared->mutex);
        m_shared->shown = false;
    }
    requestDraw();
    if (isExposed() && !m_started && m_lastSerial > 0)
        startThread();
}

void YuvSurfaceWindow::setShown(bool shown)
{
    if (!shown) {
        QMutexLocker locker(&m_shared->mutex);
        m_shared->shown = false;
    }
    setVisible(shown);
    if (!shown)
        return;
    // Drawn from now on, not from when the GUI thread comes to the expose
    // event: the window's map request is already queued for the X server,
    // ahead of the picture, on the same connection.
    QMutexLocker locker(&m_shared->mutex);
    m_shared->shown = true;
    m_shared->drawRequested = true;
    m_shared->wake.wakeAll();
}

void YuvSurfaceWindow::resizeEvent(QResizeEvent *event)
{
    QWindow::resizeEvent(event);
    requestDraw();
}

bool YuvSurfaceWindow::event(QEvent *event)
{
    // The native window goes (its parent's is made again, say): its thread
    // draws on it no more, and a new thread draws on the next one.
    if (event->type() == QEvent::PlatformSurface && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                                                        QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        stopThread(kStopWaitMs);
    return QWindow::event(event);
}

void YuvSurfaceWindow::startThread()
{
    if (m_started)
        return;
    // Its native window went with its parent's, which was made again: this one
    // is made again only here, as it shows only once its thread is ready.
    if (!handle()) {
        if (parent() && !parent()->handle())
            return;
        create();
    }
    // A state of its own for each thread: one that ran on keeps the old one.
    auto fresh = std::make_shared<Shared>();
    {
        QMutexLocker locker(&m_shared->mutex);
        fresh->overlay = m_shared->overlay;
        fresh->overlayArea = m_shared->overlayArea;
        fresh->overlaySerial = m_shared->overlaySerial;
        fresh->shown = m_shared->shown;
        fresh->prepareFrameSize = m_shared->prepareFrameSize;
        fresh->prepareSerial = m_shared->prepareSerial;
        fresh->fullRange = m_shared->fullRange;
        fresh->beforeSwap = m_shared->beforeSwap;
    }
    fresh->presented = m_shared->presented.load();
    if (const Frame *newest = newestFrame()) {
        fresh->frames[fresh->ready] = *newest;
        fresh->readySerial = newest->serial;
    }
    m_writing = 0;
    fresh->owner = this;
    fresh->exposed = isExposed();
    fresh->pixelSize = size() * devicePixelRatio();
    fresh->logicalSize = size();
    fresh->drawRequested = true;
    fresh->target = NativeGlTarget::of(this);
    fresh->offscreen = std::make_unique<QOffscreenSurface>(screen());
    fresh->offscreen->setFormat(requestedFormat());
    fresh->offscreen->create();
    m_shared = std::move(fresh);

    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(requestedFormat());
    context->setScreen(screen());
    auto *thread = new RenderThread(m_shared, std::move(context));
    // It may outlive this window: it goes by itself once it has ended.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QList<QPointer<QThread>> &threads = renderThreads();
    threads.removeAll(nullptr);
    threads.append(thread);
    m_thread = thread;
    m_started = true;
    thread->start();
}

void YuvSurfaceWindow::stopThread(int boundMs)
{
    if (!m_started)
        return;
    m_started = false;
    {
        QMutexLocker locker(&m_shared->mutex);
        m_shared->quit = true;
        m_shared->windowGone = true;
        m_shared->wake.wakeAll();
    }
    // The thread object goes only by the event loop, which does not run here.
    if (!m_thread || m_thread->wait(boundMs))
        return;
    // A GL that stalls (a busy software GL, a driver or compositor holding a
    // swap): the thread uses nothing of this window's, and ends by itself.
    qWarning("YuvSurfaceWindow: the picture thread did not end within %d ms; it is left to end by itself", boundMs);
    {
        QMutexLocker locker(&m_shared->mutex);
        m_shared->owner = nullptr;
        m_shared->leftBehind = true;
    }
    leaveToItself(m_thread);
}

YuvSurfaceWindow::RenderThread::OnWindow
YuvSurfaceWindow::RenderThread::onWindow(const std::function<bool(NativeGlTarget &)> &call)
{
    {
        QMutexLocker locker(&m_shared->mutex);
        if (m_shared->windowGone || !m_shared->target)
            return OnWindow::Gone;
    }
    // Outside the lock: the call may take long, and the window going meanwhile
    // costs at most a window system error.
    return call(*m_shared->target) ? OnWindow::Done : OnWindow::Failed;
}

void YuvSurfaceWindow::RenderThread::notify(void (YuvSurfaceWindow::*signal)())
{
    // The window may go at any time on the GUI thread, but not while this lock
    // is held: it lets go of `owner` under it first.
    QMutexLocker locker(&m_shared->mutex);
    if (m_shared->owner)
        QMetaObject::invokeMethod(m_shared->owner, signal, Qt::QueuedConnection);
}

void YuvSurfaceWindow::RenderThread::run()
{
    Shared &s = *m_shared;
    QOpenGLContext &context = *m_context;
    // The toolkit's GL helpers need the context current on a surface of its
    // own; the GL then draws on the native window.
    const bool made = context.create() && s.offscreen->isValid() && context.makeCurrent(s.offscreen.get());
    const OnWindow bound =
        made ? onWindow([&](NativeGlTarget &target) { return target.makeCurrent(context); }) : OnWindow::Failed;
    if (bound == OnWindow::Done) {
        drawUntilQuit(context);
    } else if (bound == OnWindow::Failed) {
        qWarning("YuvSurfaceWindow: no GL context for the picture");
        notify(&YuvSurfaceWindow::drawingFailed);
    }
    if (made)
        context.doneCurrent();
    m_context.reset();
    QMutexLocker locker(&s.mutex);
    if (s.leftBehind)
        qInfo("YuvSurfaceWindow: a picture thread left to end by itself has ended");
}

void YuvSurfaceWindow::RenderThread::drawUntilQuit(QOpenGLContext &context)
{
    Shared &s = *m_shared;
    YuvGlRenderer renderer;
    renderer.initialize(&context);
    OverlayPass overlay;
    overlay.initialize(&context);
    QOpenGLFunctions *gl = context.functions();
    warmUp(context, renderer, overlay);
    s.threadReady = true;
    notify(&YuvSurfaceWindow::ready);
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
            QMutexLocker locker(&s.mutex);
            // Frames that come while the window is hidden wait, the newest winning.
            auto draw = [&] {
                return (s.exposed || s.shown) &&
                       (s.drawRequested || s.readySerial != drawnSerial || s.overlaySerial != overlaySerial);
            };
            // Getting ready for a size is worth it only before its first frame.
            auto prepare = [&] { return s.prepareSerial != preparedSerial && s.readySerial == 0; };
            auto work = [&] { return draw() || prepare(); };
            while (!s.quit && !work())
                s.wake.wait(&s.mutex, kIdleWaitMs);
            if (s.quit)
                break;
            if (prepare())
                prepareFor = s.prepareFrameSize;
            preparedSerial = s.prepareSerial;
            drawNow = draw();
            if (drawNow && s.readySerial != drawnSerial) {
                std::swap(s.drawing, s.ready);
                drawnSerial = s.readySerial;
                newFrame = true;
            }
            if (drawNow && s.overlaySerial != overlaySerial) {
                overlayImage = s.overlay;
                overlayArea = s.overlayArea;
                overlaySerial = s.overlaySerial;
                newOverlay = true;
            }
            if (drawNow)
                s.drawRequested = false;
            pixels = s.pixelSize;
            logical = s.logicalSize;
            fullRange = s.fullRange;
            beforeSwap = s.beforeSwap;
        }
        if (pixels.isEmpty())
            continue;
        const OnWindow current = onWindow([&](NativeGlTarget &target) { return target.makeCurrent(context); });
        if (current == OnWindow::Gone)
            break;
        if (current == OnWindow::Failed)
            continue;
        if (!prepareFor.isEmpty())
            warmUpFor(context, renderer, prepareFor, pixels, [&s] {
                QMutexLocker locker(&s.mutex);
                return s.readySerial != 0;
            });
        if (!drawNow)
            continue;
        if (newFrame) {
            // Only this thread reads the drawing frame, and no one writes it.
            const Frame &frame = s.frames[s.drawing];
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
        const OnWindow swapped = onWindow([](NativeGlTarget &target) {
            target.swapBuffers();
            return true;
        });
        if (swapped == OnWindow::Gone)
            break;
        ++s.presented;
        notify(&YuvSurfaceWindow::framePresented);
    }
    // The GL objects go while their context is current: it still is, on this
    // thread, whatever became of the window.
    overlay.destroy();
    renderer.destroy();
}
