// Frame conversion as the screenshots use it, at any size and between any of
// the pixel formats libswscale reads and writes. An input is
//   width (2 bytes, big-endian), height (2 bytes), source format, target format,
//   a byte of flags, then pixel bytes, repeated over the source's buffers;
// formats index the list below (the decoder's own formats first, then every
// other one libswscale takes, in FFmpeg's order). The source is allocated as
// FFmpeg's decoders allocate theirs. A conversion either refuses or gives
// exactly width x height pixels (packed targets: rows of exactly the row's
// bytes); a frame of another size or format than the converter was made for,
// or one whose rows are shorter than its width, is refused.
// Seeds: the sizes whose screenshots once ran over their buffer (780x360,
// 776x360, 584x360, 1080 wide), odd and one-pixel sizes, a monochrome
// stream's 781x361, and other formats.
#include "phonelink/stream/avframeconvert.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Area bound: large enough for every remainder of a row, small enough that an
// input takes milliseconds.
constexpr int kMaxSide = 4096;
constexpr int kMaxArea = 1 << 16;

enum Flags : uint8_t {
    Packed = 1,      // through toPacked (single-plane targets), else convert()
    OtherSize = 2,   // the frame given is one row and column larger than announced
    ShortRows = 4,   // the first plane's rows are one byte shorter than the width needs
    ReuseTarget = 8, // the target already holds buffers of another size
};

struct Formats
{
    std::vector<AVPixelFormat> sources;
    std::vector<AVPixelFormat> targets;
};

Formats makeFormats()
{
    Formats formats;
    const AVPixelFormat first[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_BGRA,    AV_PIX_FMT_GRAY8,
                                   AV_PIX_FMT_NV12,    AV_PIX_FMT_YUV444P,  AV_PIX_FMT_RGB24,   AV_PIX_FMT_RGB565LE,
                                   AV_PIX_FMT_PAL8,    AV_PIX_FMT_YUV422P,  AV_PIX_FMT_RGBA64LE};
    auto usable = [](AVPixelFormat f) {
        const AVPixFmtDescriptor *d = av_pix_fmt_desc_get(f);
        return d && !(d->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM));
    };
    auto add = [&](AVPixelFormat f) {
        if (!usable(f))
            return;
        if (sws_isSupportedInput(f) &&
            std::find(formats.sources.begin(), formats.sources.end(), f) == formats.sources.end())
            formats.sources.push_back(f);
        if (sws_isSupportedOutput(f) &&
            std::find(formats.targets.begin(), formats.targets.end(), f) == formats.targets.end())
            formats.targets.push_back(f);
    };
    for (AVPixelFormat f : first)
        add(f);
    for (const AVPixFmtDescriptor *d = av_pix_fmt_desc_next(nullptr); d; d = av_pix_fmt_desc_next(d))
        add(av_pix_fmt_desc_get_id(d));
    return formats;
}

AVFrame *allocate(int width, int height, AVPixelFormat format)
{
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        abort();
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame, 0) < 0)
        av_frame_free(&frame);
    return frame;
}

void fill(AVFrame *frame, const uint8_t *data, size_t size)
{
    for (int i = 0; i < AV_NUM_DATA_POINTERS && frame->buf[i]; ++i) {
        uint8_t *p = frame->buf[i]->data;
        const size_t n = frame->buf[i]->size;
        if (size == 0) {
            std::memset(p, 0x80, n);
            continue;
        }
        for (size_t at = 0; at < n; at += size)
            std::memcpy(p + at, data, std::min(size, n - at));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_frameconvert";
    static char *argv[] = {name, nullptr};
    static Formats formats;
    if (formats.sources.empty()) {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        av_log_set_level(AV_LOG_QUIET);
        formats = makeFormats();
    }
    if (size < 7)
        return 0;
    int width = 1 + ((data[0] << 8) | data[1]) % kMaxSide;
    int height = 1 + ((data[2] << 8) | data[3]) % kMaxSide;
    height = std::max(1, std::min(height, kMaxArea / width));
    const AVPixelFormat source = formats.sources[data[4] % formats.sources.size()];
    const AVPixelFormat target = formats.targets[data[5] % formats.targets.size()];
    const uint8_t flags = data[6];
    data += 7;
    size -= 7;

    // A format may refuse a size (4:1:1 at three pixels, say): nothing to convert then.
    const int frameWidth = width + ((flags & OtherSize) ? 1 : 0);
    const int frameHeight = height + ((flags & OtherSize) ? 1 : 0);
    AVFrame *frame = allocate(frameWidth, frameHeight, source);
    if (!frame)
        return 0;
    fill(frame, data, size);
    bool broken = (flags & OtherSize) != 0;
    if (flags & ShortRows) {
        const int needed = av_image_get_linesize(source, frameWidth, 0);
        frame->linesize[0] = needed - 1;
        broken = broken || needed > 0;
    }

    if (flags & Packed) {
        // toPacked reads the frame's own size: only short rows make it unusable.
        std::vector<uint8_t> pixels(3, 0xaa);
        const bool ok = AVFrameConvert::toPacked(frame, target, &pixels);
        const AVPixFmtDescriptor *d = av_pix_fmt_desc_get(target);
        const bool single = av_pix_fmt_count_planes(target) == 1 && !(d->flags & AV_PIX_FMT_FLAG_PAL);
        if (ok != (ok && single && !(flags & ShortRows)))
            abort();
        const size_t rowBytes = size_t(std::max(0, av_image_get_linesize(target, frameWidth, 0)));
        if (ok ? pixels.size() != rowBytes * size_t(frameHeight) : !pixels.empty())
            abort();
    } else {
        AVFrameConvert convert;
        convert.setSourceFormat(width, height, source);
        convert.setTargetFormat(width, height, target);
        AVFrame *out = av_frame_alloc();
        if (!out)
            abort();
        if (flags & ReuseTarget) {
            AVFrame *old = allocate(3, 5, AV_PIX_FMT_RGB24);
            if (old) {
                av_frame_move_ref(out, old);
                av_frame_free(&old);
            }
        }
        if (convert.init()) {
            const bool ok = convert.convert(frame, out);
            if (ok && (broken || out->width != width || out->height != height || out->format != target))
                abort();
            // The same converter again, with the same frame: the same answer.
            if (convert.convert(frame, out) != ok)
                abort();
        }
        av_frame_free(&out);
    }
    av_frame_free(&frame);
    return 0;
}
