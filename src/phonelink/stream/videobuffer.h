#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <functional>

extern "C" {
#include <libavutil/frame.h>
}

class FpsCounter;

// Called with the width, height and the BGRA pixels (stride width * 4) of a
// screenshot; the pixels are valid only during the call.
using FramePeekCallback = std::function<void(int width, int height, uint8_t *bgra)>;

// Two-frame hand-off between the decoding thread and the GUI thread: the decoder
// fills one frame while the GUI may hold the other; a frame the GUI did not take
// in time is replaced by the newer one and counted as skipped.
class VideoBuffer : public QObject
{
    Q_OBJECT
public:
    explicit VideoBuffer(QObject *parent = nullptr);
    ~VideoBuffer() override;

    bool init();
    void release();

    void lock();
    void unlock();

    // Decoding thread: the frame to decode into.
    AVFrame *decodingFrame();
    // Decoding thread: publishes the decoded frame. Returns true when the frame it
    // replaces was never taken (it was skipped).
    bool offerFrame();
    // GUI thread, with the lock held: the newest frame, marked as taken.
    const AVFrame *takeRenderingFrame();
    // GUI thread: the newest frame as BGRA; nothing is called without a frame.
    void peekFrame(FramePeekCallback onPeek);

    FpsCounter *getFpsCounter() const;

signals:
    void updateFPS(quint32 fps);

private:
    AVFrame *m_decodingFrame = nullptr;
    AVFrame *m_renderingFrame = nullptr;
    QMutex m_mutex;
    bool m_renderingFrameConsumed = true;
    QPointer<FpsCounter> m_fpsCounter;
    bool m_usesCounter = false;
};
