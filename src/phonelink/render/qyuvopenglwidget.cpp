#include "qyuvopenglwidget.h"

#include "phonelink/render/yuvsurfacewindow.h"

#include <QChildEvent>
#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLDebugLogger>
#include <QPainter>
#include <QWindow>

#include <chrono>
#include <cmath>

namespace {

constexpr qint64 kSampleIntervalMs = 66;

qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Texel index of a relative coordinate; positions from key maps may be out of
// range or not numbers at all.
int texelIndex(double relative, int size)
{
    if (!std::isfinite(relative))
        relative = 0.0;
    const double pos = qBound(0.0, relative * (size - 1), double(size - 1));
    return int(std::floor(pos + 0.5));
}

int clampByte(double value)
{
    return qBound(0, int(value), 255);
}

// What changes the look of a widget drawn over the picture.
bool changesOverlay(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
    case QEvent::ChildRemoved:
        return true;
    default:
        return false;
    }
}

} // namespace

QYUVOpenGLWidget::QYUVOpenGLWidget(QWidget *parent)
    : QOpenGLWidget(parent)
    , m_clock(&monotonicMs)
{
    m_surfaceReadyTimer.setSingleShot(true);
    connect(&m_surfaceReadyTimer, &QTimer::timeout, this, [this] {
        if (!m_surface || m_surface->isReady())
            return;
        qWarning("QYUVOpenGLWidget: the picture's drawing thread is not ready after %d ms; the picture is drawn "
                 "without it",
                 m_surfaceReadyBoundMs);
        drawHere();
    });
}

QYUVOpenGLWidget::~QYUVOpenGLWidget()
{
    // Its drawing thread is told to end (and left to, when its GL holds it)
    // before the widget's GL goes.
    delete m_surface.data();
    makeCurrent();
    m_renderer.destroy();
    doneCurrent();
}

QSize QYUVOpenGLWidget::minimumSizeHint() const
{
    return QSize(50, 50);
}

QSize QYUVOpenGLWidget::sizeHint() const
{
    return size();
}

void QYUVOpenGLWidget::setVisible(bool visible)
{
    // The surface shows first: showing this widget makes its own GL on this
    // thread and draws it (long for a software GL), which the picture on the
    // surface need not wait for.
    if (visible && m_surface && isHidden() && parentWidget() && parentWidget()->isVisible()) {
        m_showing = true;
        placeSurface();
        m_showing = false;
    }
    QOpenGLWidget::setVisible(visible);
    m_ahead = false;
}

void QYUVOpenGLWidget::setFrameSize(const QSize &frameSize)
{
    if (m_frameSize == frameSize)
        return;
    m_frameSize = frameSize;
    m_needUpdate = true;
    // With a surface the widget's own textures follow the newest frame when it
    // next paints; until the surface draws, the widget shows the frames.
    if (m_surface) {
        if (!m_surface->isReady())
            update();
        return;
    }
    // Re-create the textures now when the context exists, so the frame that
    // brought the new size is uploaded rather than lost; otherwise at the
    // first paint. (A repaint of a GL widget is not synchronous on every platform.)
    if (m_glInitialized && context()) {
        makeCurrent();
        m_renderer.setFrameSize(m_frameSize);
        m_needUpdate = false;
        doneCurrent();
    }
    update();
}

void QYUVOpenGLWidget::renderFrame(int width, int height, const quint8 *dataY, const quint8 *dataU, const quint8 *dataV,
                                   int linesizeY, int linesizeU, int linesizeV)
{
    setFrameSize(QSize(width, height));
    updateTextures(dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
}

void QYUVOpenGLWidget::updateTextures(const quint8 *dataY, const quint8 *dataU, const quint8 *dataV, int linesizeY,
                                      int linesizeU, int linesizeV)
{
    // From its making on the surface holds the newest frame; it draws them once
    // its thread is ready, the widget until then.
    const bool toSurface = ensureSurface();
    // Until the first paint after a size change the textures do not match the frame.
    if (!toSurface && (!m_renderer.texturesReady() || m_needUpdate || !m_glInitialized))
        return;

    const Planes planes{{dataY, dataU, dataV}, {linesizeY, linesizeU, linesizeV}};
    // A line size shorter than a row (or negative, as for bottom-up images) would
    // make both the upload and the sampler read outside the plane.
    for (int i = 0; i < 3; ++i) {
        const int planeWidth = YuvGlRenderer::planeSize(m_frameSize, i).width();
        if (planes.data[i] && planes.linesize[i] < planeWidth) {
            qWarning() << "QYUVOpenGLWidget::updateTextures bad line size" << planes.linesize[i] << "for width"
                       << planeWidth;
            return;
        }
    }

    if (toSurface) {
        if (!dataY || !dataU || !dataV || m_frameSize.width() <= 0 || m_frameSize.height() <= 0)
            return;
        m_surface->presentFrame(m_frameSize, planes.data, planes.linesize);
        if (!m_surface->isReady()) {
            update();
            if (!m_surfaceReadyTimer.isActive())
                m_surfaceReadyTimer.start(m_surfaceReadyBoundMs);
        }
    } else {
        makeCurrent();
        m_renderer.upload(planes);
        doneCurrent();
        update();
    }

    if (dataY && dataU && dataV) {
        sampleColorPoints(planes);
        sampleScenePoints(planes);
    }
}

void QYUVOpenGLWidget::initializeGL()
{
    initializeOpenGLFunctions();
    m_glInitialized = true;

    QOpenGLContext *ctx = context();
    if (ctx->format().testOption(QSurfaceFormat::DebugContext)) {
        auto *logger = new QOpenGLDebugLogger(this);
        if (logger->initialize()) {
            connect(logger, &QOpenGLDebugLogger::messageLogged, this, &QYUVOpenGLWidget::onMessageLogged);
            logger->startLogging();
        }
    }
    m_renderer.initialize(ctx);

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    qDebug() << "opengl version" << reinterpret_cast<const char *>(glGetString(GL_VERSION));
}

void QYUVOpenGLWidget::resizeGL(int width, int height)
{
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(width * ratio), int(height * ratio));
    update();
}

void QYUVOpenGLWidget::paintGL()
{
    if (m_surface) {
        // The newest frame the surface holds: every frame while the surface is
        // not ready to draw, afterwards only when the widget paints (a grab, a
        // resize).
        const YuvSurfaceWindow::Frame *newest = m_surface->newestFrame();
        if (newest && newest->serial != m_uploadedSerial && m_renderer.setFrameSize(newest->size)) {
            m_renderer.upload({{newest->planes[0].data(), newest->planes[1].data(), newest->planes[2].data()},
                               {newest->linesize[0], newest->linesize[1], newest->linesize[2]}});
            m_uploadedSerial = newest->serial;
        }
        m_needUpdate = false;
    } else if (m_needUpdate) {
        m_renderer.invalidateTextures();
        m_renderer.setFrameSize(m_frameSize);
        m_needUpdate = false;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    m_renderer.setFullRange(m_fullRange);
    m_renderer.draw();
}

// ---- the native surface ----

void QYUVOpenGLWidget::setNativeSurfaceEnabled(bool enabled)
{
    m_nativeEnabled = enabled;
    if (!enabled)
        dropSurface();
}

YuvSurfaceWindow *QYUVOpenGLWidget::nativeSurface() const
{
    return m_surface;
}

bool QYUVOpenGLWidget::isSurfacePending() const
{
    return m_surface && !m_surface->isReady();
}

bool QYUVOpenGLWidget::showSurfaceAhead()
{
    if (!isHidden() || !m_surface || !m_surface->isReady() || !parentWidget() || !parentWidget()->isVisible())
        return false;
    m_ahead = true;
    placeSurface();
    if (!m_surface->isVisible()) {
        m_ahead = false;
        return false;
    }
    return true;
}

void QYUVOpenGLWidget::prepareSurface(const QSize &frameSize)
{
    if (!m_nativeEnabled || !YuvSurfaceWindow::isSupported())
        return;
    if (!m_surface) {
        // The window's own native window, made now rather than when it first
        // shows; this widget stays a plain child of it.
        window()->winId();
        if (!makeSurface())
            return;
    }
    if (frameSize.isValid()) {
        placeSurface();
        m_surface->prepare(frameSize);
    }
}

bool QYUVOpenGLWidget::ensureSurface()
{
    if (m_surface)
        return true;
    if (!m_nativeEnabled || !isVisible() || !YuvSurfaceWindow::isSupported())
        return false;
    return makeSurface();
}

bool QYUVOpenGLWidget::makeSurface()
{
    QWindow *top = window()->windowHandle();
    if (!top || !top->handle())
        return false;
    m_surface = new YuvSurfaceWindow(top);
    m_surface->setFullRange(m_fullRange);
    connect(m_surface, &YuvSurfaceWindow::framePresented, this, [this] {
        if (m_ahead)
            emit pictureUp();
    });
    // Shown once it can draw: a window that only waits for its GL would hide
    // the picture the widget still draws.
    connect(m_surface, &YuvSurfaceWindow::ready, this, [this] {
        m_surfaceReadyTimer.stop();
        placeSurface();
        scheduleOverlay();
        emit readyToShow();
    });
    // Back to drawing in the widget when the surface cannot.
    connect(m_surface, &YuvSurfaceWindow::drawingFailed, this, &QYUVOpenGLWidget::drawHere);
    // A minimised window shows nothing: its picture is not drawn either.
    connect(top, &QWindow::windowStateChanged, this, &QYUVOpenGLWidget::placeSurface);
    m_uploadedSerial = 0;
    watchAncestors();
    placeSurface();
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        watchOverlay(child);
    scheduleOverlay();
    return true;
}

void QYUVOpenGLWidget::drawHere()
{
    setNativeSurfaceEnabled(false);
    emit readyToShow();
}

void QYUVOpenGLWidget::dropSurface()
{
    m_surfaceReadyTimer.stop();
    if (QWindow *top = window()->windowHandle())
        disconnect(top, &QWindow::windowStateChanged, this, &QYUVOpenGLWidget::placeSurface);
    for (const QPointer<QWidget> &ancestor : qAsConst(m_watchedAncestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_watchedAncestors.clear();
    if (!m_surface)
        return;
    delete m_surface.data();
    // The widget draws the frames again: its textures are made at its next
    // paint, and the frames after it are drawn.
    m_needUpdate = true;
    update();
}

void QYUVOpenGLWidget::watchAncestors()
{
    // The surface is a child of the top-level window: every move of this widget
    // within it, the widget's own or one of its ancestors', moves the surface.
    for (QWidget *w = this; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_watchedAncestors.append(w);
    }
}

void QYUVOpenGLWidget::placeSurface()
{
    if (!m_surface)
        return;
    const QRect area(mapTo(window(), QPoint(0, 0)), size());
    if (m_surface->geometry() != area)
        m_surface->setGeometry(area);
    const QWindow *top = window()->windowHandle();
    const bool shown = m_surface->isReady() && (isVisible() || m_showing || m_ahead) && !area.isEmpty() &&
                       !(top && top->windowStates() & Qt::WindowMinimized);
    if (m_surface->isVisible() != shown)
        m_surface->setShown(shown);
}

void QYUVOpenGLWidget::addOverlayWidget(QWidget *widget)
{
    if (!widget)
        return;
    m_overlayWidgets.append(widget);
    watchOverlay(widget);
    connect(widget, &QObject::destroyed, this, &QYUVOpenGLWidget::scheduleOverlay);
    scheduleOverlay();
}

void QYUVOpenGLWidget::watchOverlay(QWidget *widget)
{
    widget->installEventFilter(this);
    const QList<QWidget *> descendants = widget->findChildren<QWidget *>();
    for (QWidget *child : descendants)
        child->installEventFilter(this);
}

void QYUVOpenGLWidget::childEvent(QChildEvent *event)
{
    QOpenGLWidget::childEvent(event);
    if (!m_surface)
        return;
    if (event->added() && event->child()->isWidgetType())
        watchOverlay(static_cast<QWidget *>(event->child()));
    scheduleOverlay();
}

bool QYUVOpenGLWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_surface)
        return QOpenGLWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (m_watchedAncestors.contains(static_cast<QWidget *>(watched))) {
        // This widget or one that holds it: only where the surface lies.
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
            placeSurface();
        if (watched == this && (type == QEvent::Resize || type == QEvent::Show))
            scheduleOverlay();
        return QOpenGLWidget::eventFilter(watched, event);
    }
    // A widget drawn over the picture, or one inside it.
    if (m_renderingOverlay)
        return QOpenGLWidget::eventFilter(watched, event);
    if (type == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watchOverlay(static_cast<QWidget *>(child));
    }
    if (changesOverlay(type) || type == QEvent::ChildAdded)
        scheduleOverlay();
    return QOpenGLWidget::eventFilter(watched, event);
}

void QYUVOpenGLWidget::scheduleOverlay()
{
    if (m_overlayPending || !m_surface)
        return;
    m_overlayPending = true;
    // Once for all the changes of one pass of the event loop.
    QMetaObject::invokeMethod(this, &QYUVOpenGLWidget::renderOverlay, Qt::QueuedConnection);
}

void QYUVOpenGLWidget::renderOverlay()
{
    m_overlayPending = false;
    if (!m_surface)
        return;
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGBA8888_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QRegion area;
    m_renderingOverlay = true;
    {
        QPainter painter(&image);
        const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            if (child->isHidden() || child->isWindow())
                continue;
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
            area += child->geometry();
        }
        const QPoint origin = mapTo(window(), QPoint(0, 0));
        for (const QPointer<QWidget> &widget : qAsConst(m_overlayWidgets)) {
            if (!widget || !widget->isVisible() || widget->window() != window())
                continue;
            const QPoint at = widget->mapTo(window(), QPoint(0, 0)) - origin;
            widget->render(&painter, at, QRegion(), QWidget::DrawChildren);
            area += QRect(at, widget->size());
        }
    }
    m_renderingOverlay = false;
    m_overlayWidgets.removeAll(nullptr);
    m_surface->setOverlay(image, area & rect());
}

void QYUVOpenGLWidget::onMessageLogged(const QOpenGLDebugMessage &message)
{
    qDebug() << message;
}

SampledColor QYUVOpenGLWidget::yuvToRgb(int y, int u, int v, bool fullRange)
{
    const double d = u - 128;
    const double e = v - 128;
    if (fullRange)
        return makeSampledColor(clampByte(y + 1.402 * e), clampByte(y - 0.714136 * e - 0.344136 * d),
                                clampByte(y + 1.772 * d));
    const double c = 1.164 * (y - 16);
    return makeSampledColor(clampByte(c + 1.596 * e), clampByte(c - 0.813 * e - 0.392 * d), clampByte(c + 2.017 * d));
}

void QYUVOpenGLWidget::setFullRange(bool fullRange)
{
    if (m_fullRange == fullRange)
        return;
    m_fullRange = fullRange;
    if (m_surface)
        m_surface->setFullRange(fullRange);
    else
        update();
}

void QYUVOpenGLWidget::setSurfaceReadyBoundForTesting(int ms)
{
    m_surfaceReadyBoundMs = ms;
    if (m_surfaceReadyTimer.isActive())
        m_surfaceReadyTimer.start(ms);
}

void QYUVOpenGLWidget::setClockForTesting(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&monotonicMs);
}

bool QYUVOpenGLWidget::throttlePasses(qint64 now, qint64 &last, bool &sampledOnce) const
{
    const qint64 elapsed = now - last;
    // A clock that steps back restarts the period instead of stalling it.
    if (sampledOnce && elapsed >= 0 && elapsed < kSampleIntervalMs)
        return false;
    last = now;
    sampledOnce = true;
    return true;
}

SampledColorHash QYUVOpenGLWidget::samplePoints(const QHash<int, QPointF> &points, const QSize &frameSize,
                                                const quint8 *const data[3], const int linesize[3], bool fullRange)
{
    const int width = frameSize.width();
    const int height = frameSize.height();
    if (width <= 0 || height <= 0 || !data[0] || !data[1] || !data[2])
        return {};
    SampledColorHash table;
    table.reserve(points.size());
    for (auto it = points.cbegin(); it != points.cend(); ++it) {
        const int px = texelIndex(it.value().x(), width);
        const int py = texelIndex(it.value().y(), height);
        const int y = data[0][qptrdiff(py) * linesize[0] + px];
        const int u = data[1][qptrdiff(py / 2) * linesize[1] + px / 2];
        const int v = data[2][qptrdiff(py / 2) * linesize[2] + px / 2];
        table.insert(it.key(), yuvToRgb(y, u, v, fullRange));
    }
    return table;
}

void QYUVOpenGLWidget::sampleColorPoints(const Planes &planes)
{
    if (!m_sampleEnabled)
        return;
    if (!throttlePasses(m_clock(), m_lastColorSampleMs, m_colorSampledOnce))
        return;
    SampledColorHash table = samplePoints(m_colorPoints, m_frameSize, planes.data, planes.linesize, m_fullRange);
    {
        QMutexLocker locker(&m_colorMutex);
        m_colorResults.swap(table);
    }
    emitColorSampled();
}

void QYUVOpenGLWidget::sampleScenePoints(const Planes &planes)
{
    if (!m_sampleEnabled)
        return;
    if (!throttlePasses(m_clock(), m_lastSceneSampleMs, m_sceneSampledOnce))
        return;
    const auto scene = m_scenePoints.constFind(m_currentScene);
    if (scene == m_scenePoints.cend())
        return;
    SampledColorHash table = samplePoints(scene.value(), m_frameSize, planes.data, planes.linesize, m_fullRange);
    {
        QMutexLocker locker(&m_sceneMutex);
        m_sceneResults.swap(table);
    }
    emitSceneSampled();
}

// The signals are delivered from the event loop, after the upload has returned:
// the render callback runs under the decoder's frame lock, and a receiver may
// take a screenshot or feed the widget again.
void QYUVOpenGLWidget::emitColorSampled()
{
    if (m_colorSignalPending)
        return;
    m_colorSignalPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_colorSignalPending = false;
            emit colorSimpleFinished();
        },
        Qt::QueuedConnection);
}

void QYUVOpenGLWidget::emitSceneSampled()
{
    if (m_sceneSignalPending)
        return;
    m_sceneSignalPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_sceneSignalPending = false;
            emit scenseColorSimpleFinished();
        },
        Qt::QueuedConnection);
}

void QYUVOpenGLWidget::addColorPoint(int id, const QPointF &relativePos)
{
    m_colorPoints.insert(id, relativePos);
}

void QYUVOpenGLWidget::clearColorPoints()
{
    m_colorPoints.clear();
    QMutexLocker locker(&m_colorMutex);
    m_colorResults.clear();
}

SampledColorHash QYUVOpenGLWidget::colorResults()
{
    QMutexLocker locker(&m_colorMutex);
    return m_colorResults;
}

bool QYUVOpenGLWidget::colorResult(int id, SampledColor &color)
{
    QMutexLocker locker(&m_colorMutex);
    const auto it = m_colorResults.constFind(id);
    if (it == m_colorResults.cend())
        return false;
    color = it.value();
    return true;
}

void QYUVOpenGLWidget::addScenePoint(int scenseId, int pointId, const QPointF &relativePos)
{
    m_scenePoints[scenseId].insert(pointId, relativePos);
}

void QYUVOpenGLWidget::setCurrentScene(int scenseId)
{
    m_currentScene = scenseId;
}

void QYUVOpenGLWidget::clearScenePoints()
{
    m_scenePoints.clear();
    QMutexLocker locker(&m_sceneMutex);
    m_sceneResults.clear();
}

SampledColorHash QYUVOpenGLWidget::sceneResults()
{
    QMutexLocker locker(&m_sceneMutex);
    return m_sceneResults;
}

void QYUVOpenGLWidget::setColorSampleEnabled(bool enabled)
{
    m_sampleEnabled = enabled;
}
