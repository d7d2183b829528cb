#pragma once

#include "device/extreme/viewerwindows.h"
#include "device/session/deviceparams.h"
#include "phonelink/render/sampledcolor.h"

#include <QDialog>
#include <QHash>
#include <QMutex>
#include <QPointF>
#include <QSize>
#include <QTimer>

#include <functional>

class ScrcpyStarter;

// The frameless host of the external viewer's window in extreme mode: it takes
// the viewer's window in, keeps it on the picture-sized rectangle the device
// window asks for, samples the colours of registered points of the viewer's
// picture for scene detection, and takes screenshots of it. GUI thread.
class ScrcpyWindow : public QDialog
{
    Q_OBJECT
public:
    // Milliseconds of a clock that never runs backwards (the sampling throttle).
    using Clock = std::function<qint64()>;

    explicit ScrcpyWindow(QWidget *parent = nullptr);
    ~ScrcpyWindow() override;

    void start(DeviceParams params);
    // Centres the viewer's window on a rectangle of the picture's size.
    void setGcrcpyGeo(QSize videoSize);
    // Saves a picture of the viewer's window; false, and no file, without one.
    bool screenShot(QString fileName);

    void setColorSampleEnabled(bool enabled);
    bool isColorSampleEnabled() const { return m_sampleEnabled; }
    void addColorPoint(int pointId, QPointF pos);
    void clearColorPoints();
    bool colorResult(int pointId, SampledColor &color);
    SampledColorHash colorResults();
    void addScenePoint(int sceneId, int pointId, QPointF pos);
    void clearScenePoints();
    SampledColorHash sceneResults();
    // The scene whose points the scene sampling reads.
    void setCurrentScene(int sceneId);
    int currentScene() const { return m_currentScene; }

    // A relative position (0..1) as a pixel of the viewer's window, inside it.
    // False while the picture's size is not known.
    bool toPixel(QPointF pos, QPoint *pixel) const;

    // For the device window and tests.
    ScrcpyStarter *starter() const { return m_starter; }
    ViewerWindows::Handle viewerWindow() const;
    QRect viewerRect() const { return m_viewerRect; }
    QSize videoSize() const { return m_videoSize; }
    bool isSampling() const { return m_sampleTimer.isActive(); }
    void setClockForTesting(Clock clock);
    // One tick of the sampling timer.
    void sampleTick();

    static constexpr int kSampleTimerMs = 83;
    static constexpr int kSampleIntervalMs = 66;
    static constexpr int kReleasePollMs = 20;
    // A manager that never lets go is not waited for longer than this.
    static constexpr int kReleasePolls = 50;

signals:
    void colorSimpleFinished();
    void scenseColorSimpleFinished();
    void scrcpyReady();
    // The user closed the host window; it deletes itself next.
    void close();
    // The viewer program could not be started (missing, or not a program).
    void viewerStartFailed(QString program, QString reason);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onScrcpyReady();
    void takeIn();
    void onScrcpyFinished();
    void sampleColors();
    void sampleScenes();
    bool throttlePasses(qint64 now, qint64 &last, bool &sampledOnce) const;
    bool samplePoints(const QHash<int, QPointF> &points, SampledColorHash *results);

    ScrcpyStarter *m_starter = nullptr;
    QSize m_videoSize{-1, -1};
    QRect m_viewerRect;
    Clock m_clock;
    qint64 m_lastColorSampleMs = 0;
    bool m_colorSampledOnce = false;
    QHash<int, QPointF> m_colorPoints;
    SampledColorHash m_colorResults;
    QHash<int, QHash<int, QPointF>> m_scenePoints;
    SampledColorHash m_sceneResults;
    int m_currentScene = -1;
    QMutex m_colorMutex;
    QMutex m_sceneMutex;
    qint64 m_lastSceneSampleMs = 0;
    bool m_sceneSampledOnce = false;
    bool m_sampleEnabled = false;
    QTimer m_sampleTimer;
    // Polls until the window manager has let go of the viewer's window.
    QTimer m_releaseTimer;
    int m_releasePolls = 0;
};
