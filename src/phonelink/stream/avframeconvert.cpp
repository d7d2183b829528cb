/*
 * Converts frames between pixel formats and sizes through a libswscale context bound to the
 * formats set before init(). convert() refuses a source that does not match them, then gives the
 * target new buffers and scales into those. toPacked() runs the whole sequence once on a local
 * converter, at unchanged size, and copies the rows out without padding.
 */
#include "avframeconvert.h"

#include <QDebug>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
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
    // A format set after this reaches the context only through release() and another init(),
    // though the checks in convert() already go by the new values.
    if (m_convertCtx)
        return true;
    m_convertCtx = sws_getContext(m_srcWidth, m_srcHeight, m_srcFormat, m_dstWidth, m_dstHeight, m_dstFormat,
                                  SWS_BICUBIC, nullptr, nullptr, nullptr);
    return m_convertCtx != nullptr;
}

// The context reads as many rows and bytes as it was made for: a frame of
// another size or format (a phone turned mid-stream) would be read past its end.
bool AVFrameConvert::sourceUsable(const AVFrame *source) const
{
    if (source->width != m_srcWidth || source->height != m_srcHeight || source->format != m_srcFormat)
        return false;
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(m_srcFormat);
    if (!desc)
        return false;
    const int planes = av_pix_fmt_count_planes(m_srcFormat);
    for (int i = 0; i < planes; ++i) {
        // For YUV420P 720 wide, plane 0 needs 720 bytes a row and planes 1 and 2 need 360. A
        // negative linesize (rows stored bottom-up) is refused too.
        if (!source->data[i] || source->linesize[i] < av_image_get_linesize(m_srcFormat, m_srcWidth, i))
            return false;
    }
    // A palette is not counted as a plane, so the loop has not checked its pointer in data[1].
    return !(desc->flags & AV_PIX_FMT_FLAG_PAL) || source->data[1];
}

bool AVFrameConvert::convert(const AVFrame *source, AVFrame *target)
{
    if (!m_convertCtx || !source || !target || !sourceUsable(source))
        return false;
    // Unref also resets the frame's fields, so format and size are set after it;
    // av_frame_get_buffer sizes the buffers from them.
    av_frame_unref(target);
    target->format = m_dstFormat;
    target->width = m_dstWidth;
    target->height = m_dstHeight;
    if (av_frame_get_buffer(target, 0) < 0)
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

bool AVFrameConvert::toPacked(const AVFrame *source, AVPixelFormat format, std::vector<uint8_t> *pixels)
{
    pixels->clear();
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(format);
    if (!source || !source->data[0] || source->width <= 0 || source->height <= 0 || !desc ||
        av_pix_fmt_count_planes(format) != 1 || (desc->flags & AV_PIX_FMT_FLAG_PAL))
        return false;
    const int width = source->width;
    const int height = source->height;
    const int rowBytes = av_image_get_linesize(format, width, 0);
    if (rowBytes <= 0 || av_image_check_size(unsigned(width), unsigned(height), 0, nullptr) < 0)
        return false;

    AVFrameConvert convert;
    convert.setSourceFormat(width, height, static_cast<AVPixelFormat>(source->format));
    convert.setTargetFormat(width, height, format);
    AVFrame *target = av_frame_alloc();
    const bool ok = target && convert.init() && convert.convert(source, target);
    if (ok) {
        // Target rows may be padded for alignment: RGB24 at 718 wide packs to 2154 bytes a row,
        // whatever the target's linesize.
        pixels->resize(size_t(rowBytes) * size_t(height));
        av_image_copy_plane(pixels->data(), rowBytes, target->data[0], target->linesize[0], rowBytes, height);
    }
    av_frame_free(&target);
    return ok;
}
