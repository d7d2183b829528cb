/*
 * Builds 4:2:0 test pictures, turns them back into RGB and works out the colours a renderer should
 * show for them. Both conversions go through convertFrame, which writes into an FFmpeg frame; its
 * callers copy only the visible bytes of each row into Qt memory and then free that frame.
 * patternFrame instead hands its AVFrame to the caller, who must free it, and FencedPlanes copies
 * such a frame into guarded buffers. Failure comes back as a null pointer, an empty frame or a
 * null image, so callers have to check.
 */
#include "yuvframes.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include <cstdlib>

Quadrants defaultQuadrants()
{
    return {QColor(220, 40, 40), QColor(40, 200, 60), QColor(50, 60, 210), QColor(230, 230, 230)};
}

// Each quadrant is at least 150 away from the same one in defaultQuadrants (bottom left: red 200
// against 50), so a picture left over from one set cannot pass for the other.
Quadrants otherQuadrants()
{
    return {QColor(240, 220, 30), QColor(30, 30, 30), QColor(200, 40, 200), QColor(40, 200, 200)};
}

QImage quadrantImage(int width, int height, const Quadrants &colors)
{
    QImage image(width, height, QImage::Format_RGB888);
    // With an odd size the middle column and row go to the right and bottom blocks: width 5 gives
    // columns 0-1 and 2-4.
    const int halfW = width / 2;
    const int halfH = height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= halfW;
            const bool bottom = y >= halfH;
            const QColor &c =
                bottom ? (right ? colors.bottomRight : colors.bottomLeft) : (right ? colors.topRight : colors.topLeft);
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

namespace {

// BT.601 both ways; RGB is always full range, YUV as asked.
void setRanges(SwsContext *ctx, bool sourceFull, bool targetFull)
{
    const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
    // Brightness 0, and contrast and saturation of 1.0 in 16.16 fixed point, leave the colours
    // unadjusted.
    sws_setColorspaceDetails(ctx, coefficients, sourceFull ? 1 : 0, coefficients, targetFull ? 1 : 0, 0, 1 << 16,
                             1 << 16);
}

// Converts into a frame of FFmpeg's own allocation: libswscale writes whole
// blocks of pixels, past the end of rows that are not a multiple of them.
AVFrame *convertFrame(int width, int height, AVPixelFormat from, const uint8_t *const data[], const int linesize[],
                      AVPixelFormat to, int flags, bool sourceFull, bool targetFull)
{
    SwsContext *ctx = sws_getContext(width, height, from, width, height, to, flags, nullptr, nullptr, nullptr);
    AVFrame *frame = av_frame_alloc();
    bool ok = ctx && frame;
    if (ok) {
        setRanges(ctx, sourceFull, targetFull);
        frame->format = to;
        frame->width = width;
        frame->height = height;
        // The buffer can only be allocated once format, width and height are set. sws_scale
        // returns the rows it wrote, so a short conversion counts as a failure too.
        ok = av_frame_get_buffer(frame, 0) == 0 &&
             sws_scale(ctx, data, linesize, 0, height, frame->data, frame->linesize) == height;
    }
    sws_freeContext(ctx);
    // av_frame_free also sets the pointer to null, which is what the caller then gets.
    if (!ok)
        av_frame_free(&frame);
    return frame;
}

} // namespace

YuvFrame rgbToYuv(const QImage &source, int padding, bool fullRange)
{
    // RGB888 has the byte order of AV_PIX_FMT_RGB24. The local image must outlive the conversion,
    // because src points into its pixels.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const uint8_t *src[1] = {image.constBits()};
    const int srcStride[1] = {int(image.bytesPerLine())};
    AVFrame *converted = convertFrame(image.width(), image.height(), AV_PIX_FMT_RGB24, src, srcStride,
                                      AV_PIX_FMT_YUV420P, SWS_POINT | SWS_ACCURATE_RND, true, fullRange);
    if (!converted)
        return {};
    YuvFrame frame;
    frame.width = image.width();
    frame.height = image.height();
    // Chroma sizes round up, so a picture 5 pixels wide has 3 chroma samples per row.
    const int widths[3] = {frame.width, (frame.width + 1) / 2, (frame.width + 1) / 2};
    const int heights[3] = {frame.height, (frame.height + 1) / 2, (frame.height + 1) / 2};
    const char fill[3] = {char(0xa5), char(0x10), char(0xf0)};
    for (int plane = 0; plane < 3; ++plane) {
        frame.linesize[plane] = widths[plane] + padding;
        // The whole plane is filled first and only the visible width is copied over it, so the
        // padding keeps the fill. Width 100 with padding 12 gives line sizes of 112, 62 and 62.
        frame.planes[plane] = QByteArray(frame.linesize[plane] * heights[plane], fill[plane]);
        for (int y = 0; y < heights[plane]; ++y)
            std::memcpy(frame.planes[plane].data() + qptrdiff(y) * frame.linesize[plane],
                        converted->data[plane] + qptrdiff(y) * converted->linesize[plane], size_t(widths[plane]));
    }
    av_frame_free(&converted);
    return frame;
}

QImage yuvToRgbReference(int width, int height, const quint8 *const data[3], const int linesize[3], bool fullRange)
{
    AVFrame *converted = convertFrame(width, height, AV_PIX_FMT_YUV420P, data, linesize, AV_PIX_FMT_RGB24,
                                      SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, fullRange, true);
    if (!converted)
        return {};
    // QImage aligns its rows to 4 bytes (5 pixels take 15 bytes in a row of 16), so the rows are
    // copied one by one.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), converted->data[0] + qptrdiff(y) * converted->linesize[0], size_t(width) * 3);
    av_frame_free(&converted);
    return image;
}

QImage yuvToRgbReference(const YuvFrame &frame, bool fullRange)
{
    const quint8 *const data[3] = {frame.data(0), frame.data(1), frame.data(2)};
    return yuvToRgbReference(frame.width, frame.height, data, frame.linesize, fullRange);
}

// The top byte is ignored and the result is opaque: 0x00602814 gives red 0x14, green 0x28, blue
// 0x60.
QRgb sampleRgb(quint32 sample)
{
    return qRgb(sample & 0xff, (sample >> 8) & 0xff, (sample >> 16) & 0xff);
}

int colorDistance(QRgb a, QRgb b)
{
    return qMax(std::abs(qRed(a) - qRed(b)), qMax(std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))));
}

// Values stay within 16 to 235, so none equals the 255 in the luma padding. One step right adds 29
// and one step down adds 53, modulo 220, so a picture shifted by one pixel differs everywhere:
// (0,0) is 16, (1,0) is 45, (0,1) is 69.
int patternLuma(int x, int y)
{
    return 16 + (x * 29 + y * 53) % 220;
}

AVFrame *patternFrame(const QSize &size, int u, int v)
{
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    const int chromaWidth = (size.width() + 1) / 2;
    const int chromaHeight = (size.height() + 1) / 2;
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? size.height() : chromaHeight;
        const int width = plane == 0 ? size.width() : chromaWidth;
        quint8 *data = frame->data[plane];
        const int linesize = frame->linesize[plane];
        for (int y = 0; y < rows; ++y) {
            quint8 *row = data + qptrdiff(y) * linesize;
            std::memset(row + width, plane == 0 ? 0xff : 0x00, size_t(linesize - width));
            if (plane == 0) {
                for (int x = 0; x < width; ++x)
                    row[x] = quint8(patternLuma(x, y));
            } else {
                std::memset(row, plane == 1 ? u : v, size_t(width));
            }
        }
    }
    return frame;
}

FencedPlanes::FencedPlanes(const AVFrame *frame, bool tight)
{
    const int widths[3] = {frame->width, (frame->width + 1) / 2, (frame->width + 1) / 2};
    const int heights[3] = {frame->height, (frame->height + 1) / 2, (frame->height + 1) / 2};
    for (int plane = 0; plane < 3; ++plane) {
        const int rowBytes = tight ? widths[plane] : frame->linesize[plane];
        // The last row counts only its pixels, which puts the end of the buffer right after them.
        // A luma plane of 5x3 with line size 32 takes 2 * 32 + 5 = 69 bytes, or 15 when tight.
        const size_t bytes = size_t(heights[plane] - 1) * size_t(rowBytes) + size_t(widths[plane]);
        buffers[plane] = QuibTest::FencedBuffer(bytes);
        // Stopping here leaves this plane's data pointer null, which is how isValid learns of the
        // failure.
        if (!buffers[plane].isValid())
            return;
        for (int y = 0; y < heights[plane]; ++y)
            std::memcpy(buffers[plane].data() + qptrdiff(y) * rowBytes,
                        frame->data[plane] + qptrdiff(y) * frame->linesize[plane],
                        size_t(y + 1 < heights[plane] ? rowBytes : widths[plane]));
        data[plane] = buffers[plane].data();
        linesize[plane] = rowBytes;
    }
}

bool FencedPlanes::isValid() const
{
    return data[0] && data[1] && data[2];
}

QRgb limitedRangeColour(int y, int u, int v)
{
    // The value is cut to an integer before it is clamped: with neutral chroma, Y 235 gives 1.164
    // * 219 = 254.9 and so 254, not 255.
    const auto clamp = [](double value) { return qBound(0, int(value), 255); };
    const double c = 1.164 * (y - 16);
    return qRgb(clamp(c + 1.596 * (v - 128)), clamp(c - 0.813 * (v - 128) - 0.392 * (u - 128)),
                clamp(c + 2.017 * (u - 128)));
}
