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

// Hand-off between the decoding thread and the GUI thread: the decoder fills one
// frame, the newest finished frame waits in a second, and the GUI draws from a
// third that only it touches, so neither side ever waits while the other works
// (the lock covers pointer swaps only). A frame the GUI did not take in time is
// replaced by the newer one and counted as skipped.
class VideoBuffer : public QObject
{
    Q_OBJECT
public:
    explicit VideoBuffer(QObject *parent = nullptr);
    ~VideoBuffer() override;

    bool init();
    void release();

    // Decoding thread: the frame to decode into.
    AVFrame *decodingFrame();
    // Decoding thread: publishes the decoded frame. Returns true when the frame it
    // replaces was never taken (it was skipped).
    bool offerFrame();
    // GUI thread: the newest frame, marked as taken; it stays the GUI's own, and
    // unchanged, until the next call.
    const AVFrame *takeRenderingFrame();
    // GUI thread: the newest frame as BGRA; nothing is called without a frame.
    void peekFrame(FramePeekCallback onPeek);

    FpsCounter *getFpsCounter() const;

signals:
    void updateFPS(quint32 fps);

private:
    AVFrame *m_decodingFrame = nullptr;
    AVFrame *m_renderingFrame = nullptr;
    AVFrame *m_shownFrame = nullptr; // the GUI thread's alone
    QMutex m_mutex;
    bool m_renderingFrameConsumed = true;
    QPointer<FpsCounter> m_fpsCounter;
    bool m_usesCounter = false;
};
