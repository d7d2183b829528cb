#include "avframeconvert.h"

#include <QDebug>

extern "C" {
#include <libswscale/swscale.h>
}

AVFrameConvert::~AVFrameConvert()
{
    release();
}

void AVFrameConvert::setSourceFormat(int width, int height, AVPixelFormat format)
{
    m_srcWidth = width;
    m_srcHeight = height;
    m_srcFormat = format;
    qDebug("Convert::src frame info %dx%d", width, height);
}

void AVFrameConvert::setTargetFormat(int width, int height, AVPixelFormat format)
{
    m_dstWidth = width;
    m_dstHeight = height;
    m_dstFormat = format;
}

bool AVFrameConvert::init()
{
    if (m_convertCtx)
        return true;
    m_convertCtx = sws_getContext(m_srcWidth, m_srcHeight, m_srcFormat, m_dstWidth, m_dstHeight, m_dstFormat,
                                  SWS_BICUBIC, nullptr, nullptr, nullptr);
    return m_convertCtx != nullptr;
}

bool AVFrameConvert::convert(const AVFrame *source, AVFrame *target)
{
    if (!m_convertCtx || !source || !target)
        return false;
    const int rows =
        sws_scale(m_convertCtx, source->data, source->linesize, 0, m_srcHeight, target->data, target->linesize);
    return rows > 0;
}

void AVFrameConvert::release()
{
    if (m_convertCtx) {
        sws_freeContext(m_convertCtx);
        m_convertCtx = nullptr;
    }
}
