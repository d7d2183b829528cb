#include "yuvframes.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cstdlib>

Quadrants defaultQuadrants()
{
    return {QColor(220, 40, 40), QColor(40, 200, 60), QColor(50, 60, 210), QColor(230, 230, 230)};
}

Quadrants otherQuadrants()
{
    return {QColor(240, 220, 30), QColor(30, 30, 30), QColor(200, 40, 200), QColor(40, 200, 200)};
}

QImage quadrantImage(int width, int height, const Quadrants &colors)
{
    QImage image(width, height, QImage::Format_RGB888);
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
    sws_setColorspaceDetails(ctx, coefficients, sourceFull ? 1 : 0, coefficients, targetFull ? 1 : 0, 0, 1 << 16,
                             1 << 16);
}

} // namespace

YuvFrame rgbToYuv(const QImage &source, int padding, bool fullRange)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    YuvFrame frame;
    frame.width = image.width();
    frame.height = image.height();
    const int chromaWidth = (frame.width + 1) / 2;
    const int chromaHeight = (frame.height + 1) / 2;
    frame.linesize[0] = frame.width + padding;
    frame.linesize[1] = chromaWidth + padding;
    frame.linesize[2] = chromaWidth + padding;
    frame.planes[0] = QByteArray(frame.linesize[0] * frame.height, char(0xa5));
    frame.planes[1] = QByteArray(frame.linesize[1] * chromaHeight, char(0x10));
    frame.planes[2] = QByteArray(frame.linesize[2] * chromaHeight, char(0xf0));

    SwsContext *ctx = sws_getContext(frame.width, frame.height, AV_PIX_FMT_RGB24, frame.width, frame.height,
                                     AV_PIX_FMT_YUV420P, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!ctx)
        return {};
    setRanges(ctx, true, fullRange);
    const uint8_t *src[1] = {image.constBits()};
    const int srcStride[1] = {int(image.bytesPerLine())};
    uint8_t *dst[3] = {reinterpret_cast<uint8_t *>(frame.planes[0].data()),
                       reinterpret_cast<uint8_t *>(frame.planes[1].data()),
                       reinterpret_cast<uint8_t *>(frame.planes[2].data())};
    sws_scale(ctx, src, srcStride, 0, frame.height, dst, frame.linesize);
    sws_freeContext(ctx);
    return frame;
}

QImage yuvToRgbReference(int width, int height, const quint8 *const data[3], const int linesize[3], bool fullRange)
{
    QImage image(width, height, QImage::Format_RGB888);
    SwsContext *ctx = sws_getContext(width, height, AV_PIX_FMT_YUV420P, width, height, AV_PIX_FMT_RGB24,
                                     SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!ctx)
        return {};
    setRanges(ctx, fullRange, true);
    uint8_t *dst[1] = {image.bits()};
    const int dstStride[1] = {int(image.bytesPerLine())};
    sws_scale(ctx, data, linesize, 0, height, dst, dstStride);
    sws_freeContext(ctx);
    return image;
}

QImage yuvToRgbReference(const YuvFrame &frame, bool fullRange)
{
    const quint8 *const data[3] = {frame.data(0), frame.data(1), frame.data(2)};
    return yuvToRgbReference(frame.width, frame.height, data, frame.linesize, fullRange);
}

QRgb sampleRgb(quint32 sample)
{
    return qRgb(sample & 0xff, (sample >> 8) & 0xff, (sample >> 16) & 0xff);
}

int colorDistance(QRgb a, QRgb b)
{
    return qMax(std::abs(qRed(a) - qRed(b)), qMax(std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))));
}
