#pragma once

#include "phonelink/render/sampledcolor.h"
#include "phonelink/render/yuvglrenderer.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <functional>

class QOpenGLDebugMessage;
class YuvSurfaceWindow;

// Draws decoded YUV 4:2:0 frames with three single-channel textures and a BT.601
// shader, and samples the colours of registered points of the picture on the CPU
// for scene detection.
//
// With the native surface on (where the platform allows it), the frames are
// drawn on a native GL window of their own that lies over the widget, by a
// thread of their own: the GUI thread only copies each frame over, and no
// composition of the whole window follows each frame. What lies over the
// picture (the widget's children and the overlay widgets) is then drawn in the
// same pass, from an image made again only when one of them changes. The widget
// itself still draws the newest frame when asked (a grab, a resize).
class QYUVOpenGLWidget : public QOpenGLWidget, private QOpenGLFunctions
{
    Q_OBJECT
public:
    // Milliseconds of a clock that never runs backwards (the sampling throttle).
    using Clock = std::function<qint64()>;

    explicit QYUVOpenGLWidget(QWidget *parent = nullptr);
    ~QYUVOpenGLWidget() override;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    void setVisible(bool visible) override;

    void setFrameSize(const QSize &frameSize);
    const QSize &frameSize() const { return m_frameSize; }
    // The planes are read only during the call.
    void updateTextures(const quint8 *dataY, const quint8 *dataU, const quint8 *dataV, int linesizeY, int linesizeU,
                        int linesizeV);
    // The decoder's render callback: the frame size, then the planes.
    void renderFrame(int width, int height, const quint8 *dataY, const quint8 *dataU, const quint8 *dataV,
                     int linesizeY, int linesizeU, int linesizeV);

    void addColorPoint(int id, const QPointF &relativePos);
    void clearColorPoints();
    SampledColorHash colorResults();
    bool colorResult(int id, SampledColor &color);

    void addScenePoint(int scenseId, int pointId, const QPointF &relativePos);
    void setCurrentScene(int scenseId);
    void clearScenePoints();
    SampledColorHash sceneResults();

    void setColorSampleEnabled(bool enabled);
    bool isColorSampleEnabled() const { return m_sampleEnabled; }

    // BT.601, limited range unless fullRange.
    static SampledColor yuvToRgb(int y, int u, int v, bool fullRange = false);
    // One sampling pass: the colour of every point's texel in a frame of `frameSize`
    // whose line sizes are at least the plane widths.
    static SampledColorHash samplePoints(const QHash<int, QPointF> &points, const QSize &frameSize,
                                         const quint8 *const data[3], const int linesize[3], bool fullRange = false);

    // The picture on a native surface of its own, from the next frame on.
    void setNativeSurfaceEnabled(bool enabled);
    // Makes the surface ahead of the first frame, hidden until this widget
    // shows: its drawing thread sets up its GL meanwhile (long for a software
    // GL on a busy machine), so the first frame is drawn the moment it comes.
    // With the size the frames will have (once the phone said it, and the
    // window has its size), the drawing thread gets ready for those too.
    void prepareSurface(const QSize &frameSize = QSize());
    // The surface while frames go to it, else null.
    YuvSurfaceWindow *nativeSurface() const;
    // Frames go to a surface that cannot draw them yet: until readyToShow,
    // showing this widget would only cost its own GL's making.
    bool isSurfacePending() const;
    // While this widget is hidden, with a surface ready to draw: shows the
    // surface now and emits pictureUp once it has drawn, when showing the
    // widget (whose own GL is then made on this thread) no longer holds the
    // picture up. False, and nothing, otherwise.
    bool showSurfaceAhead();
    // A widget outside this one that is drawn over the picture where the two
    // overlap (on the native surface; elsewhere the toolkit draws it anyway).
    void addOverlayWidget(QWidget *widget);

    void setClockForTesting(Clock clock);
    // How long frames wait for a surface whose drawing thread is not ready
    // before this widget draws them itself; a wait under way is counted anew.
    void setSurfaceReadyBoundForTesting(int ms);
    // How many times the plane textures were created; tests check that an
    // unchanged frame size keeps them.
    int textureCreateCount() const { return m_renderer.textureCreateCount(); }
    // Uploads row by row as on contexts without GL_UNPACK_ROW_LENGTH (OpenGL ES 2).
    void setRowByRowUploadForTesting(bool rowByRow) { m_renderer.setRowByRowUpload(rowByRow); }

signals:
    // The surface is ready to draw, or gave up and left the drawing to this
    // widget: either way the picture can show now.
    void readyToShow();
    void pictureUp();
    void colorSimpleFinished();
    void scenseColorSimpleFinished();

public slots:
    void onMessageLogged(const QOpenGLDebugMessage &message);
    // Whether the frames that follow use the full 0..255 range (YUVJ420P) rather
    // than video's limited one; the decoder tells (Decoder::colorRangeChanged).
    void setFullRange(bool fullRange);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    using Planes = YuvGlRenderer::Planes;

    bool ensureSurface();
    bool makeSurface();
    void dropSurface();
    // The surface is given up: this widget draws the frames.
    void drawHere();
    void watchAncestors();
    void placeSurface();
    void watchOverlay(QWidget *widget);
    void scheduleOverlay();
    void renderOverlay();
    bool throttlePasses(qint64 now, qint64 &last, bool &sampledOnce) const;
    void sampleColorPoints(const Planes &planes);
    void sampleScenePoints(const Planes &planes);
    void emitColorSampled();
    void emitSceneSampled();

    QSize m_frameSize{-1, -1};
    bool m_needUpdate = false;
    bool m_glInitialized = false;
    YuvGlRenderer m_renderer;

    bool m_nativeEnabled = false;
    QPointer<YuvSurfaceWindow> m_surface;
    // The frame of the surface that the widget's own textures hold.
    quint64 m_uploadedSerial = 0;
    QList<QPointer<QWidget>> m_watchedAncestors;
    QList<QPointer<QWidget>> m_overlayWidgets;
    bool m_overlayPending = false;
    bool m_renderingOverlay = false;
    bool m_showing = false;
    bool m_ahead = false; // the surface shows before this widget
    // Frames have come to a surface that cannot draw them yet: a GL that
    // stalls there must not keep the picture from the player for ever.
    QTimer m_surfaceReadyTimer;
    int m_surfaceReadyBoundMs = 8000;

    Clock m_clock;
    qint64 m_lastColorSampleMs = 0;
    qint64 m_lastSceneSampleMs = 0;
    bool m_colorSampledOnce = false;
    bool m_sceneSampledOnce = false;
    bool m_colorSignalPending = false;
    bool m_sceneSignalPending = false;

    QHash<int, QPointF> m_colorPoints;
    SampledColorHash m_colorResults;
    QHash<int, QHash<int, QPointF>> m_scenePoints;
    SampledColorHash m_sceneResults;
    int m_currentScene = -1;
    QMutex m_colorMutex;
    QMutex m_sceneMutex;
    bool m_sampleEnabled = false;
    bool m_fullRange = false;
};
