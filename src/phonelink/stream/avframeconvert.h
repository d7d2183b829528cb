#pragma once

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

struct SwsContext;

// One pixel-format and size conversion through libswscale.
class AVFrameConvert
{
public:
    AVFrameConvert() = default;
    virtual ~AVFrameConvert();
    AVFrameConvert(const AVFrameConvert &) = delete;
    AVFrameConvert &operator=(const AVFrameConvert &) = delete;

    void setSourceFormat(int width, int height, AVPixelFormat format);
    void setTargetFormat(int width, int height, AVPixelFormat format);
    // Creates the scaling context once; later calls keep it and return true.
    bool init();
    bool convert(const AVFrame *source, AVFrame *target);
    void release();

private:
    int m_srcWidth = 0;
    int m_srcHeight = 0;
    AVPixelFormat m_srcFormat = AV_PIX_FMT_NONE;
    int m_dstWidth = 0;
    int m_dstHeight = 0;
    AVPixelFormat m_dstFormat = AV_PIX_FMT_NONE;
    SwsContext *m_convertCtx = nullptr;
};
