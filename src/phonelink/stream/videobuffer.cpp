#include "videobuffer.h"

#include "avframeconvert.h"
#include "fpscounter.h"

#include <QMutexLocker>

#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
}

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
    if (!m_decodingFrame || !m_renderingFrame) {
        av_frame_free(&m_decodingFrame);
        av_frame_free(&m_renderingFrame);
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
    }
    if (!m_usesCounter)
        return;
    m_usesCounter = false;
    QMutexLocker locker(&s_usersMutex);
    if (--s_counterUsers == 0 && m_fpsCounter)
        m_fpsCounter->stop();
}

void VideoBuffer::lock()
{
    m_mutex.lock();
}

void VideoBuffer::unlock()
{
    m_mutex.unlock();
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
    m_renderingFrameConsumed = true;
    if (m_fpsCounter && m_fpsCounter->isStarted())
        m_fpsCounter->addFps();
    return m_renderingFrame;
}

void VideoBuffer::peekFrame(FramePeekCallback onPeek)
{
    if (!onPeek)
        return;
    QMutexLocker locker(&m_mutex);
    if (!m_renderingFrame || m_renderingFrame->width <= 0 || m_renderingFrame->height <= 0 ||
        !m_renderingFrame->data[0])
        return;
    const int width = m_renderingFrame->width;
    const int height = m_renderingFrame->height;
    const int bytes = av_image_get_buffer_size(AV_PIX_FMT_BGRA, width, height, 4);
    if (bytes <= 0)
        return;
    std::vector<uint8_t> pixels(static_cast<size_t>(bytes));
    AVFrame *target = av_frame_alloc();
    if (!target)
        return;
    bool ok =
        av_image_fill_arrays(target->data, target->linesize, pixels.data(), AV_PIX_FMT_BGRA, width, height, 4) >= 0;
    if (ok) {
        AVFrameConvert convert;
        convert.setSourceFormat(width, height, static_cast<AVPixelFormat>(m_renderingFrame->format));
        convert.setTargetFormat(width, height, AV_PIX_FMT_BGRA);
        ok = convert.init() && convert.convert(m_renderingFrame, target);
        convert.release();
    }
    av_frame_free(&target);
    locker.unlock();
    if (ok)
        onPeek(width, height, pixels.data());
}

FpsCounter *VideoBuffer::getFpsCounter() const
{
    return m_fpsCounter.data();
}
