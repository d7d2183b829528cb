#pragma once

#include <QImage>
#include <QMutex>
#include <QRegion>
#include <QSize>
#include <QWaitCondition>
#include <QWindow>

#include <atomic>
#include <functional>
#include <vector>

class QThread;

// The picture on a native GL window of its own inside the device window: a
// thread of its own uploads each frame, draws it and what lies over it (one
// image of the overlays) in one pass and swaps, so the GUI thread never waits
// for the GL and no toolkit composition of the whole window follows each
// frame. It takes neither input nor focus: the pointer and the keys reach the
// window below as if it were not there.
class YuvSurfaceWindow : public QWindow
{
    Q_OBJECT
public:
    // One frame as the GUI thread handed it over: the planes copied whole,
    // line sizes kept.
    struct Frame
    {
        QSize size;
        int linesize[3] = {0, 0, 0};
        std::vector<quint8> planes[3];
        quint64 serial = 0;
    };

    explicit YuvSurfaceWindow(QWindow *parent);
    ~YuvSurfaceWindow() override;

    // Whether pictures can be drawn from a thread of their own here.
    static bool isSupported();

    // GUI thread: copies the planes (valid during the call only) and has the
    // newest frame drawn. Nothing waits for the drawing.
    void presentFrame(const QSize &frameSize, const quint8 *const data[3], const int linesize[3]);
    // GUI thread: shows or hides the window; shown, the picture is drawn at
    // once.
    void setShown(bool shown);
    // GUI thread: frames of this size are to come (the phone said so): the
    // drawing thread gets ready for them, at the window's size, before the
    // first. Nothing once a frame has come.
    void prepare(const QSize &frameSize);
    // GUI thread: the newest frame handed over, or null before the first.
    const Frame *newestFrame() const;
    void setFullRange(bool fullRange);
    // What lies over the picture, in the surface's pixels (device independent)
    // and premultiplied; drawn only inside `area`.
    void setOverlay(const QImage &image, const QRegion &area);

    // Whether the drawing thread is ready to draw (its GL set up): until then
    // the window is best left hidden, and the frames drawn otherwise.
    bool isReady() const { return m_threadReady.load(); }
    // Swaps done since the start; each also emits framePresented (queued).
    quint64 presentedCount() const { return m_presented.load(); }
    // Runs on the drawing thread right before each swap.
    void setBeforeSwapForTesting(std::function<void()> hook);

signals:
    void ready();
    void framePresented();
    // No GL context could draw here: whoever feeds the surface draws otherwise.
    void drawingFailed();

protected:
    void exposeEvent(QExposeEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    class RenderThread;
    friend class RenderThread;

    void startThread();
    void stopThread();
    void requestDraw();

    // Three frames: the GUI thread writes one, the newest finished waits in the
    // second, the drawing thread reads the third; the lock covers the swaps.
    Frame m_frames[3];
    int m_writing = 0; // the GUI thread's
    int m_ready = 1;   // shared, under m_mutex
    int m_drawing = 2; // the drawing thread's
    quint64 m_lastSerial = 0;

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    // Under m_mutex.
    quint64 m_readySerial = 0;
    QImage m_overlay;
    QRegion m_overlayArea;
    quint64 m_overlaySerial = 0;
    QSize m_pixelSize;
    QSizeF m_logicalSize;
    bool m_exposed = false;
    bool m_shown = false;
    QSize m_prepareFrameSize;
    quint64 m_prepareSerial = 0;
    bool m_fullRange = false;
    bool m_drawRequested = false;
    bool m_quit = false;
    std::function<void()> m_beforeSwap;

    QThread *m_thread = nullptr;
    std::atomic<quint64> m_presented{0};
    std::atomic<bool> m_threadReady{false};
};
