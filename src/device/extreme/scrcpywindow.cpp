/*
 * Hosts the external viewer's window inside this dialog and samples pixel colours from its
 * picture. The starter reports the window, which is withdrawn from the window manager, polled
 * until released and then embedded; only then does the sample timer start. Each tick turns
 * relative points into pixels of the current video size, reads them and publishes whole result
 * tables. Result tables are guarded by mutexes, whereas the point tables, the scene choice and the
 * enable flag have no lock and belong to the thread that runs the timer.
 */
#include "device/extreme/scrcpywindow.h"

#include "device/extreme/scrcpystarter.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

ScrcpyWindow::ScrcpyWindow(QWidget *parent)
    : QDialog(parent)
    , m_starter(new ScrcpyStarter(this))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Never on screen as a title; window lists and tools tell the host by it.
    //: Title of the window that holds the external viewer's picture in Extreme mode.
    setWindowTitle(tr("QUIB+ viewer"));
    setStyleSheet("background-image:url(:/assets/images/bg/color_bg_black.png)");
    connect(m_starter, &ScrcpyStarter::scrcpyReady, this, &ScrcpyWindow::onScrcpyReady);
    connect(m_starter, &ScrcpyStarter::scrcpyFinished, this, &ScrcpyWindow::onScrcpyFinished);
    connect(m_starter, &ScrcpyStarter::startFailed, this, &ScrcpyWindow::viewerStartFailed);
    m_sampleTimer.setInterval(kSampleTimerMs);
    connect(&m_sampleTimer, &QTimer::timeout, this, &ScrcpyWindow::sampleTick);
    m_releaseTimer.setInterval(kReleasePollMs);
    // The wait is bounded: after kReleasePolls ticks the window is taken in even if it was never
    // reported as released.
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] {
        if (ViewerWindows::instance()->isReleased(viewerWindow()) || ++m_releasePolls >= kReleasePolls)
            takeIn();
    });
}

ScrcpyWindow::~ScrcpyWindow()
{
    qDebug("ScrcpyWindow::~ScrcpyWindow");
    m_sampleTimer.stop();
    m_releaseTimer.stop();
    // Ends the viewer: its window is asked to close and the process to end.
    delete m_starter;
    // Cleared so that viewerWindow() answers 0 during the rest of the teardown instead of reading
    // a deleted starter.
    m_starter = nullptr;
}

void ScrcpyWindow::start(DeviceParams params)
{
    m_starter->start(std::move(params));
}

ViewerWindows::Handle ScrcpyWindow::viewerWindow() const
{
    return m_starter ? m_starter->hwnd() : 0;
}

void ScrcpyWindow::onScrcpyReady()
{
    qDebug("ScrcpyStarter::scrcpyReady");
    const ViewerWindows::Handle window = viewerWindow();
    if (!window)
        return;
    // The window manager holds the viewer's window in a frame of its own; it
    // must let go first, or it would take the window back.
    ViewerWindows::instance()->withdraw(window);
    // The count starts afresh for each viewer, so a restarted one gets the full waiting time.
    m_releasePolls = 0;
    if (ViewerWindows::instance()->isReleased(window))
        takeIn();
    else
        m_releaseTimer.start();
}

void ScrcpyWindow::takeIn()
{
    m_releaseTimer.stop();
    const ViewerWindows::Handle window = viewerWindow();
    if (!window)
        return;
    // Before the device window has said where the picture goes, the viewer fills the host.
    const QRect geometry = m_videoSize.isValid() ? m_viewerRect : rect();
    ViewerWindows::instance()->embed(window, ViewerWindows::Handle(winId()), geometry);
    emit scrcpyReady();
    m_sampleTimer.start();
}

void ScrcpyWindow::onScrcpyFinished()
{
    // The handle went with the viewer: nothing may read through it any more.
    m_sampleTimer.stop();
    // The viewer can end while its window is still awaiting release. The starter also reports the
    // end after a failed start, when neither timer has been running.
    m_releaseTimer.stop();
    qDebug("the external viewer has ended");
}

// Centres the picture in the host: a 270x600 video in a 1000x600 host starts at x = (1000 - 270) /
// 2 = 365, y = 0. A video larger than the host gets negative offsets and is cut on both sides. May
// be called before the viewer has a window; the rectangle is kept and takeIn() applies it. Until a
// size is set, no point can be sampled.
void ScrcpyWindow::setGcrcpyGeo(QSize videoSize)
{
    const QRect r((width() - videoSize.width()) / 2, (height() - videoSize.height()) / 2, videoSize.width(),
                  videoSize.height());
    qDebug() << "ScrcpyWindow::setGcrcpyGeo" << r;
    m_viewerRect = r;
    if (const ViewerWindows::Handle window = viewerWindow())
        ViewerWindows::instance()->moveResize(window, r);
    m_videoSize = r.size();
}

bool ScrcpyWindow::screenShot(QString fileName)
{
    const ViewerWindows::Handle window = viewerWindow();
    if (!window) {
        qWarning("no external viewer window to take a screenshot of");
        return false;
    }
    const QImage picture = ViewerWindows::instance()->grab(window);
    // QImage picks the file format from the suffix of the name, so an unknown suffix fails here
    // too.
    if (picture.isNull() || !picture.save(fileName)) {
        qWarning() << "screenshot of the external viewer failed" << fileName;
        return false;
    }
    return true;
}

void ScrcpyWindow::setColorSampleEnabled(bool enabled)
{
    // Gates colour and scene sampling alike. The timer keeps running and the last results stay
    // readable.
    m_sampleEnabled = enabled;
}

void ScrcpyWindow::addColorPoint(int pointId, QPointF pos)
{
    m_colorPoints.insert(pointId, pos);
}

void ScrcpyWindow::clearColorPoints()
{
    m_colorPoints.clear();
    QMutexLocker locker(&m_colorMutex);
    m_colorResults.clear();
}

// Returns false and leaves the caller's colour untouched when the point has no sampled value yet.
bool ScrcpyWindow::colorResult(int pointId, SampledColor &color)
{
    QMutexLocker locker(&m_colorMutex);
    const auto it = m_colorResults.constFind(pointId);
    if (it == m_colorResults.cend())
        return false;
    color = it.value();
    return true;
}

SampledColorHash ScrcpyWindow::colorResults()
{
    QMutexLocker locker(&m_colorMutex);
    // The copy is made before the locker is destroyed, so the caller holds a table that later
    // samples do not alter.
    return m_colorResults;
}

void ScrcpyWindow::addScenePoint(int sceneId, int pointId, QPointF pos)
{
    // The first point of a scene creates its table; adding the same point id again replaces the
    // position.
    m_scenePoints[sceneId].insert(pointId, pos);
}

void ScrcpyWindow::clearScenePoints()
{
    m_scenePoints.clear();
    QMutexLocker locker(&m_sceneMutex);
    m_sceneResults.clear();
}

SampledColorHash ScrcpyWindow::sceneResults()
{
    QMutexLocker locker(&m_sceneMutex);
    return m_sceneResults;
}

void ScrcpyWindow::setCurrentScene(int sceneId)
{
    m_currentScene = sceneId;
}

void ScrcpyWindow::setClockForTesting(Clock clock)
{
    m_clock = std::move(clock);
}

bool ScrcpyWindow::toPixel(QPointF pos, QPoint *pixel) const
{
    const int w = m_videoSize.width();
    const int h = m_videoSize.height();
    if (w <= 0 || h <= 0)
        return false;
    // A relative 1.0 is the last pixel, not the one past it.
    const double x = std::isfinite(pos.x()) ? pos.x() : 0.0;
    const double y = std::isfinite(pos.y()) ? pos.y() : 0.0;
    *pixel =
        QPoint(qBound(0, qRound(w * qBound(0.0, x, 1.0)), w - 1), qBound(0, qRound(h * qBound(0.0, y, 1.0)), h - 1));
    return true;
}

void ScrcpyWindow::sampleTick()
{
    if (!viewerWindow() || !m_sampleEnabled)
        return;
    sampleColors();
    sampleScenes();
}

// Passes at most once per kSampleIntervalMs and records the time only when it passes. The flag
// lets the first sample through whatever the clock reads, even 0. Colours and scenes each keep
// their own time and flag, so neither delays the other.
bool ScrcpyWindow::throttlePasses(qint64 now, qint64 &last, bool &sampledOnce) const
{
    const qint64 elapsed = now - last;
    // A clock that steps back restarts the period instead of stalling it.
    if (sampledOnce && elapsed >= 0 && elapsed < kSampleIntervalMs)
        return false;
    last = now;
    sampledOnce = true;
    return true;
}

// All or nothing: one point that cannot be converted fails the whole round, and the caller keeps
// its previous results.
bool ScrcpyWindow::samplePoints(const QHash<int, QPointF> &points, SampledColorHash *results)
{
    QHash<int, QPoint> pixels;
    pixels.reserve(points.size());
    for (auto it = points.cbegin(); it != points.cend(); ++it) {
        QPoint pixel;
        if (!toPixel(it.value(), &pixel))
            return false;
        pixels.insert(it.key(), pixel);
    }
    return ViewerWindows::instance()->samplePixels(viewerWindow(), pixels, results);
}

void ScrcpyWindow::sampleColors()
{
    if (!m_sampleEnabled || !throttlePasses(m_clock(), m_lastColorSampleMs, m_colorSampledOnce))
        return;
    SampledColorHash table;
    if (!samplePoints(m_colorPoints, &table))
        return;
    {
        QMutexLocker locker(&m_colorMutex);
        // Only the swap happens under the lock, so readers never wait for the pixel reading. The
        // old table is freed after the lock is released.
        m_colorResults.swap(table);
    }
    // Emitted without the lock held, so a directly connected slot can call colorResult() without
    // deadlock.
    emit colorSimpleFinished();
}

void ScrcpyWindow::sampleScenes()
{
    if (!m_sampleEnabled || !throttlePasses(m_clock(), m_lastSceneSampleMs, m_sceneSampledOnce))
        return;
    // Only the current scene is sampled. With no points for it, sceneResults() keeps what the last
    // successful round stored.
    const auto scene = m_scenePoints.constFind(m_currentScene);
    if (scene == m_scenePoints.cend())
        return;
    SampledColorHash table;
    if (!samplePoints(scene.value(), &table))
        return;
    {
        QMutexLocker locker(&m_sceneMutex);
        m_sceneResults.swap(table);
    }
    emit scenseColorSimpleFinished();
}

void ScrcpyWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(0, 0, width(), height());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, QBrush(QColor(36, 36, 36, 255)));
    QDialog::paintEvent(event);
}

void ScrcpyWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    qDebug() << "ScrcpyWindow::resizeEvent" << event;
}

void ScrcpyWindow::closeEvent(QCloseEvent *event)
{
    emit close();
    // Deletion waits for the event loop, as this object is still handling its own event. The
    // window must therefore be created with new; its destructor then ends the viewer.
    deleteLater();
    event->accept();
}
