#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWindow>

#include <functional>
#include <memory>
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

    // End of the program, GUI thread: tells every drawing thread to end (the
    // windows go only with Qt's teardown, which must not meet one running)
    // and leaves them to LingeringThreads, whose wait the program then makes.
    static void endAllThreads();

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
    bool isReady() const;
    // Swaps done since the start; each also emits framePresented.
    quint64 presentedCount() const;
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
    // What the window and its drawing thread both hold: the thread keeps it
    // alive for as long as it runs, whatever becomes of the window. The thread
    // reaches the window itself only by queued calls, and draws on its native
    // window by its handle.
    struct Shared;
    class RenderThread;

    void startThread();
    // Tells the thread to end, and that the native window is no longer to be
    // drawn on, and waits up to boundMs. A thread still in its GL then runs on
    // with its own state, and ends by itself; this window starts a new one
    // when it draws again.
    void stopThread(int boundMs);
    void requestDraw();

    std::shared_ptr<Shared> m_shared;
    // Whether a thread draws for this window (or tried and failed): none is
    // started again until it is stopped or left behind.
    bool m_started = false;
    QPointer<QThread> m_thread;
    int m_writing = 0; // the frame the GUI thread writes
    quint64 m_lastSerial = 0;
};
