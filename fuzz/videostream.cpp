// The video stream as the phone sends it (12-byte headers and payloads), fed from
// memory into the demuxer's reading loop and the decoder, on this thread, as the
// demuxer thread runs them on the socket's bytes. The first byte of an input
// chooses how the stream ends: the phone hanging up, a stop while the bytes are
// on their way (the read fails half-way), or a stop before any. The loop must
// end, report its stop exactly once, and have handed on exactly the frames the
// wire announced (configuration merged into the frame after it), or, when
// stopped early, the first of them. The first byte also says whether the frames
// go on to the decoder (3, 4 and 5 as 0, 1 and 2 with decoding).
// Seeds: 64x48 three-frame streams from
//   ffmpeg -f lavfi -i testsrc2=size=64x48:rate=30 -frames:v 3 -c:v libx264 -preset ultrafast -bf 0
//          -pix_fmt yuv420p (or yuv444p, a format the view cannot show) -x264-params no-info=1 -f h264 tiny.h264
// cut into packets (SPS+PPS as the configuration packet), with the stream faults.
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QVector>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavutil/log.h>
}

namespace {

enum Ending : uint8_t { HangUp = 0, StopWhileSending = 1, StopAtOnce = 2 };

quint64 be(const uint8_t *p, int n)
{
    quint64 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The sizes of the frames the demuxer should hand on, read apart from it.
QVector<int> announcedFrames(const uint8_t *data, size_t size)
{
    QVector<int> frames;
    qint64 pending = -1;
    size_t at = 0;
    while (size - at >= size_t(Demuxer::kHeaderSize)) {
        const bool config = (data[at] & 0x80) != 0;
        const quint64 length = be(data + at + 8, 4);
        at += Demuxer::kHeaderSize;
        if (length > Demuxer::kMaxPacketSize || size - at < length)
            break;
        at += length;
        if (pending >= 0 && quint64(pending) + length > Demuxer::kMaxPacketSize)
            break;
        if (config) {
            pending = pending < 0 ? qint64(length) : pending + qint64(length);
            continue;
        }
        frames << int(pending < 0 ? length : quint64(pending) + length);
        pending = -1;
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_videostream";
    static char *argv[] = {name, nullptr};
    static bool ready = false;
    if (!ready) {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.critical=false"));
        av_log_set_level(AV_LOG_QUIET);
        ready = true;
    }
    if (size == 0)
        return 0;
    const uint8_t ending = data[0] % 3;
    // Opening the decoder costs more than all the rest of an input (threads,
    // large zeroed tables): only inputs that ask for it (the seeds named
    // decode-*) go on to the decoder, the others check the demuxer alone.
    const bool decode = (data[0] / 3) % 2 == 1;
    ++data;
    --size;

    // Where the stream stops: the phone's end, half-way, or before any byte.
    const size_t stopAt = ending == HangUp ? size : ending == StopWhileSending ? size / 2 : 0;
    // Everything up to the stop has come in at once: the demuxer takes all of
    // it in ahead of the decoder.
    struct Source : Demuxer::ByteSource
    {
        const uint8_t *data;
        size_t stopAt;
        size_t at = 0;
        Source(const uint8_t *d, size_t s)
            : data(d)
            , stopAt(s)
        {}
        bool read(char *buffer, int n) override
        {
            if (n < 0 || stopAt - at < size_t(n))
                return false;
            std::memcpy(buffer, data + at, size_t(n));
            at += size_t(n);
            return true;
        }
        bool hasWaiting(qint64 n) override { return n >= 0 && stopAt - at >= quint64(n); }
        void peek(char *buffer, int n) override { std::memcpy(buffer, data + at, size_t(n)); }
    } source(data, stopAt);

    Decoder decoder;
    if (decode)
        decoder.open();
    Demuxer demuxer;
    demuxer.setFpsCounter(decoder.getFpsCounter());
    QVector<int> handed;
    int stops = 0;
    QObject::connect(
        &demuxer, &Demuxer::getFrame, &decoder,
        [&handed, &decoder, decode](AVPacket *packet, bool moreWaiting, bool keyFrameAhead) {
            handed << packet->size;
            if (decode)
                decoder.push(packet, moreWaiting, keyFrameAhead);
        },
        Qt::DirectConnection);
    QObject::connect(
        &demuxer, &Demuxer::onStreamStop, &decoder, [&stops]() { ++stops; }, Qt::DirectConnection);
    demuxer.demux(source);
    if (stops != 1)
        abort();
    const QVector<int> announced = announcedFrames(data, size);
    if (ending == HangUp ? handed != announced : handed != announced.mid(0, handed.size()))
        abort();
    // Frames announced to the GUI thread: delivered, as its event loop would.
    QCoreApplication::sendPostedEvents();
    return 0;
}
