#pragma once

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <cstdint>
#include <vector>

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
    // Converts a frame of the source format and size. The target's buffers are
    // replaced by new ones from FFmpeg: libswscale writes whole blocks of pixels,
    // past the end of a row that is not a multiple of them, and only FFmpeg's
    // own allocation is aligned and padded for that.
    bool convert(const AVFrame *source, AVFrame *target);
    void release();

    // The source as packed rows of a single-plane format (row after row, no
    // padding); false, with nothing in pixels, when it cannot be converted.
    static bool toPacked(const AVFrame *source, AVPixelFormat format, std::vector<uint8_t> *pixels);

private:
    bool sourceUsable(const AVFrame *source) const;

    int m_srcWidth = 0;
    int m_srcHeight = 0;
    AVPixelFormat m_srcFormat = AV_PIX_FMT_NONE;
    int m_dstWidth = 0;
    int m_dstHeight = 0;
    AVPixelFormat m_dstFormat = AV_PIX_FMT_NONE;
    SwsContext *m_convertCtx = nullptr;
};
