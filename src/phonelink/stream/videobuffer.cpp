#include "videobuffer.h"

#include "avframeconvert.h"
#include "fpscounter.h"

#include <QMutexLocker>

#include <vector>

namespace {
// The counter is shared by every phone's buffer; it stops only when the last
// buffer is released, so one session ending does not stop the others' counts.
QMutex s_usersMutex;
int s_counterUsers = 0;
} // namespace

VideoBuffer::VideoBuffer(QObject *parent)
    : QObject(parent)
{}

VideoBuffer::~VideoBuffer()
{
    release();
}

bool VideoBuffer::init()
{
    if (m_decodingFrame)
        return true;
    m_decodingFrame = av_frame_alloc();
    m_renderingFrame = av_frame_alloc();
    m_shownFrame = av_frame_alloc();
    if (!m_decodingFrame || !m_renderingFrame || !m_shownFrame) {
        av_frame_free(&m_decodingFrame);
        av_frame_free(&m_renderingFrame);
        av_frame_free(&m_shownFrame);
        return false;
    }
    m_renderingFrameConsumed = true;
    m_fpsCounter = FpsCounter::instance();
    connect(m_fpsCounter.data(), &FpsCounter::updateFPS, this, &VideoBuffer::updateFPS);
    {
        QMutexLocker locker(&s_usersMutex);
        ++s_counterUsers;
        m_usesCounter = true;
    }
    m_fpsCounter->start();
    return true;
}

void VideoBuffer::release()
{
    {
        QMutexLocker locker(&m_mutex);
        av_frame_free(&m_decodingFrame);
        av_frame_free(&m_renderingFrame);
        av_frame_free(&m_shownFrame);
    }
    if (!m_usesCounter)
        return;
    m_usesCounter = false;
    QMutexLocker locker(&s_usersMutex);
    if (--s_counterUsers == 0 && m_fpsCounter)
        m_fpsCounter->stop();
}

AVFrame *VideoBuffer::decodingFrame()
{
    return m_decodingFrame;
}

bool VideoBuffer::offerFrame()
{
    QMutexLocker locker(&m_mutex);
    const bool skipped = !m_renderingFrameConsumed;
    if (skipped && m_fpsCounter && m_fpsCounter->isStarted())
        m_fpsCounter->addSkipped();
    std::swap(m_decodingFrame, m_renderingFrame);
    m_renderingFrameConsumed = false;
    return skipped;
}

const AVFrame *VideoBuffer::takeRenderingFrame()
{
    QMutexLocker locker(&m_mutex);
    // Taken twice without a newer frame: the one already shown is still the newest.
    if (!m_renderingFrameConsumed)
        std::swap(m_renderingFrame, m_shownFrame);
    m_renderingFrameConsumed = true;
    if (m_fpsCounter && m_fpsCounter->isStarted())
        m_fpsCounter->addFps();
    return m_shownFrame;
}

void VideoBuffer::peekFrame(FramePeekCallback onPeek)
{
    if (!onPeek)
        return;
    // The newest frame: one not yet taken is referenced under the lock (no pixels
    // copied), so the conversion below holds up no decoding; otherwise it is the
    // one shown, which only this thread touches.
    AVFrame *waiting = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_shownFrame)
            return;
        if (!m_renderingFrameConsumed && m_renderingFrame->data[0]) {
            waiting = av_frame_alloc();
            if (!waiting || av_frame_ref(waiting, m_renderingFrame) < 0) {
                av_frame_free(&waiting);
                return;
            }
        }
    }
    const AVFrame *source = waiting ? waiting : m_shownFrame;
    std::vector<uint8_t> pixels;
    const bool ok = AVFrameConvert::toPacked(source, AV_PIX_FMT_BGRA, &pixels);
    const int width = source->width;
    const int height = source->height;
    av_frame_free(&waiting);
    if (ok)
        onPeek(width, height, pixels.data());
}

FpsCounter *VideoBuffer::getFpsCounter() const
{
    return m_fpsCounter.data();
}
