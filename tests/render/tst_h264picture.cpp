// Real H.264 from libx264, decoded by libavcodec, fed to the widget the way the
// decoder's render callback does: the picture path without the socket.
#include "phonelink/stream/decoder.h"

#include "support/testmain.h"
#include "widgetframes.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <functional>

namespace {

// Encodes a still picture of four coloured quadrants with the ffmpeg command, decodes it, and
// compares what the view draws and samples with a reference converted from the same decoded
// planes. The first test passes libavcodec's frames straight to the widget; the other two cut the
// stream into access units and push them through Decoder, whose callback feeds the widget. The
// view's clock is a local variable that each test moves on by 100 per frame. The view must be
// shown and given its sample points before the first frame arrives, and signals must be connected
// before the first packet.
constexpr int kTimeoutMs = 5000;

// Decodes an Annex B stream and calls `onFrame` with every picture while it is
// valid. Returns the number of pictures, or -1 when decoding cannot start.
int decodeAnnexB(const QByteArray &stream, const std::function<void(const AVFrame *)> &onFrame)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return -1;
    // All four objects are made before the first check, so one cleanup at the end serves success
    // and failure alike; the free functions accept null.
    AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    // Stays -1 unless the decoder opens, which keeps "could not start" apart from a stream that
    // gave 0 pictures.
    int count = -1;
    if (parser && ctx && packet && frame && avcodec_open2(ctx, codec, nullptr) == 0) {
        count = 0;
        // One packet may yield no picture or several, so this takes pictures until the decoder
        // asks for more input or reports its end. The same frame is reused and its planes released
        // by the next receive, so onFrame must copy what it wants to keep.
        auto drain = [&] {
            while (avcodec_receive_frame(ctx, frame) == 0) {
                onFrame(frame);
                ++count;
            }
        };
        const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
        int left = stream.size();
        while (left > 0) {
            uint8_t *out = nullptr;
            int outSize = 0;
            // The parser takes as many bytes as it needs and sets outSize once a whole access unit
            // is together. It may stop short of the end of the data, so the position moves by what
            // was used, not by what was offered.
            const int used =
                av_parser_parse2(parser, ctx, &out, &outSize, data, left, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                break;
            data += used;
            left -= used;
            if (outSize > 0) {
                // The packet borrows the parser's memory and has no buffer of its own, so freeing
                // the packet later leaves these bytes alone.
                packet->data = out;
                packet->size = outSize;
                avcodec_send_packet(ctx, packet);
                drain();
            }
        }
        uint8_t *out = nullptr;
        int outSize = 0;
        // A unit's end shows only when the next one begins, so the parser still holds the last
        // unit here. Empty input tells it that the stream is over and makes it hand that unit out;
        // without this call the last picture would be missing.
        av_parser_parse2(parser, ctx, &out, &outSize, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (outSize > 0) {
            packet->data = out;
            packet->size = outSize;
            avcodec_send_packet(ctx, packet);
        }
        // A null packet puts the decoder into draining, so that the pictures it has held back come
        // out in the last drain().
        avcodec_send_packet(ctx, nullptr);
        drain();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    av_parser_close(parser);
    return count;
}

// The access units of an Annex B stream, as the demuxer would hand them on.
QVector<QByteArray> splitAnnexB(const QByteArray &stream)
{
    QVector<QByteArray> units;
    AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_H264);
    // The parser needs a codec context to work with, but nothing is decoded here, so the context
    // is not opened.
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (parser && ctx) {
        const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
        int left = stream.size();
        // No test of left in the loop head: after the last bytes are used, one more pass with null
        // data and length 0 is needed to get the final unit out of the parser.
        for (;;) {
            uint8_t *out = nullptr;
            int outSize = 0;
            const int used = av_parser_parse2(parser, ctx, &out, &outSize, left > 0 ? data : nullptr, left,
                                              AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                break;
            // Copied, because the parser's output is valid only until its next call.
            if (outSize > 0)
                units.append(QByteArray(reinterpret_cast<const char *>(out), outSize));
            // Stands before the subtraction, so it sees the length this pass was given. The pass
            // that uses up the data goes round again, and the empty pass after it ends the loop.
            if (left == 0)
                break;
            data += used;
            left -= used;
        }
    }
    avcodec_free_context(&ctx);
    av_parser_close(parser);
    return units;
}

// A stream of three frames of the four blocks, as libx264 makes it.
bool encodeBlocks(const QTemporaryDir &dir, int width, int height, const Quadrants &colors, const QString &pixelFormat,
                  QByteArray *stream)
{
    // Both file names are fixed, so a second call with the same directory replaces the first
    // stream. The bytes are therefore returned in memory and not as a path.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty() || !quadrantImage(width, height, colors).save(dir.filePath("blocks.png")))
        return false;
    QProcess encoder;
    // -loop repeats the still picture without end and -frames:v stops it after three. -y lets
    // ffmpeg replace the file of an earlier call without asking, and the low -qp keeps the colours
    // close enough to the source for the tests' tolerances.
    encoder.start(ffmpeg, {"-v",
                           "error",
                           "-y",
                           "-loop",
                           "1",
                           "-i",
                           dir.filePath("blocks.png"),
                           "-frames:v",
                           "3",
                           "-c:v",
                           "libx264",
                           "-preset",
                           "ultrafast",
                           "-qp",
                           "10",
                           "-pix_fmt",
                           pixelFormat,
                           "-f",
                           "h264",
                           dir.filePath("blocks.h264")});
    // A failed run must return here: the directory may still hold the stream of an earlier call,
    // which would otherwise be read as this one.
    if (!encoder.waitForFinished(60000) || encoder.exitCode() != 0)
        return false;
    QFile file(dir.filePath("blocks.h264"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *stream = file.readAll();
    return !stream->isEmpty();
}

// Shows the view at a size, sampling the four quadrant centres (point ids
// firstId and the three after it) on the given clock.
bool showSampling(QYUVOpenGLWidget &widget, const QSize &size, qint64 &now, int firstId)
{
    widget.resize(size);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget, kTimeoutMs))
        return false;
    // The clock reads the caller's variable by reference, so the caller moves time by changing it
    // and must keep it alive while the widget takes frames.
    widget.setClockForTesting([&now] { return now; });
    widget.setColorSampleEnabled(true);
    // With firstId 100 the points get ids 100 to 103, in the order of kCentres; the tests list
    // their expected colours in that same order.
    for (int i = 0; i < 4; ++i)
        widget.addColorPoint(firstId + i, kCentres[i]);
    return true;
}

} // namespace

// The tests widen step by step: one limited-range stream without Decoder, then both colour ranges
// through it, then a row of sizes through a single decoder and view.
class TestH264Picture : public QObject
{
    Q_OBJECT

private slots:
    void decodedFramesDrawAndSample()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        QVERIFY2(!ffmpeg.isEmpty(), "the ffmpeg command is needed to make the H.264 stream");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Not a multiple of 16, so the decoder's rows are padded beyond the width.
        const int width = 150;
        // H.264 codes whole blocks of 16 by 16, so 150x90 is coded as 160x96 and cropped back to
        // the picture.
        const int height = 90;
        const Quadrants colors = defaultQuadrants();
        QVERIFY(quadrantImage(width, height, colors).save(dir.filePath("blocks.png")));

        QProcess encoder;
        encoder.start(ffmpeg, {"-v",
                               "error",
                               "-y",
                               "-loop",
                               "1",
                               "-i",
                               dir.filePath("blocks.png"),
                               "-frames:v",
                               "3",
                               "-c:v",
                               "libx264",
                               "-preset",
                               "ultrafast",
                               "-qp",
                               "10",
                               "-pix_fmt",
                               "yuv420p",
                               "-f",
                               "h264",
                               dir.filePath("blocks.h264")});
        QVERIFY(encoder.waitForFinished(60000));
        QVERIFY2(encoder.exitCode() == 0, encoder.readAllStandardError().constData());
        QFile file(dir.filePath("blocks.h264"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stream = file.readAll();
        QVERIFY(!stream.isEmpty());

        QYUVOpenGLWidget widget;
        qint64 now = 1000;
        // The view is twice the picture's size in both directions, so drawing has to scale.
        QVERIFY(showSampling(widget, QSize(300, 180), now, 100));
        const QColor expected[4] = {colors.topLeft, colors.topRight, colors.bottomLeft, colors.bottomRight};
        QSignalSpy spy(&widget, &QYUVOpenGLWidget::colorSimpleFinished);

        QImage reference;
        int paddedRows = 0;
        // A failing QCOMPARE in this lambda returns from the lambda alone: the test is marked as
        // failed, but decoding goes on with the next frame.
        const int frames = decodeAnnexB(stream, [&](const AVFrame *frame) {
            QCOMPARE(frame->format, int(AV_PIX_FMT_YUV420P));
            if (frame->linesize[0] > frame->width)
                ++paddedRows;
            now += 100;
            widget.renderFrame(frame->width, frame->height, frame->data[0], frame->data[1], frame->data[2],
                               frame->linesize[0], frame->linesize[1], frame->linesize[2]);
            // Converted now, while the planes are valid. Each frame replaces the reference, so the
            // last one stays, which is also the one the view shows when it is grabbed.
            const quint8 *const planes[3] = {frame->data[0], frame->data[1], frame->data[2]};
            reference = yuvToRgbReference(frame->width, frame->height, planes, frame->linesize);
        });
        QCOMPARE(frames, 3);
        // Makes sure that the padded case was really met: if rows were exactly as wide as the
        // picture, a view that ignored the line size would pass too.
        QCOMPARE(paddedRows, 3);
        QCOMPARE(widget.frameSize(), QSize(width, height));

        const QImage grab = widget.grabFramebuffer();
        for (int i = 0; i < 4; ++i) {
            // The same relative point is looked up in two sizes: at a quarter of the width that is
            // x = 75 in a grab 300 wide and x = 37 in the picture of 150.
            const QPoint g(int(kCentres[i].x() * grab.width()), int(kCentres[i].y() * grab.height()));
            const QPoint r(int(kCentres[i].x() * width), int(kCentres[i].y() * height));
            const QRgb got = grab.pixel(g);
            // The reference comes from the same decoded planes, so 3 covers rounding alone. The
            // source colours below have also been through the encoder and need the wider 8.
            QVERIFY2(colorDistance(got, reference.pixel(r)) <= 3, qPrintable(QString::number(got, 16)));
            QVERIFY2(colorDistance(got, expected[i].rgb()) <= 8, qPrintable(QString::number(got, 16)));

            SampledColor color = 0;
            QVERIFY(widget.colorResult(100 + i, color));
            const QRgb sampled = sampleRgb(color);
            QVERIFY2(colorDistance(sampled, expected[i].rgb()) <= 8, qPrintable(QString::number(sampled, 16)));
        }
        // Three frames were rendered but one signal is expected. The macro keeps the event loop
        // running while it waits for it.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kTimeoutMs);
    }

    // A stream flagged full range decodes to YUVJ420P; the decoder takes it,
    // says so before the frame is drawn, and the view draws and samples it as
    // full range, as libswscale converts it. A limited stream changes nothing.
    void fullRangeStreamThroughTheDecoder_data()
    {
        QTest::addColumn<QString>("pixelFormat");
        QTest::addColumn<int>("decodedFormat");
        QTest::newRow("limited") << "yuv420p" << int(AV_PIX_FMT_YUV420P);
        QTest::newRow("full range") << "yuvj420p" << int(AV_PIX_FMT_YUVJ420P);
    }
    void fullRangeStreamThroughTheDecoder()
    {
        QFETCH(QString, pixelFormat);
        QFETCH(int, decodedFormat);
        // The expected format also decides how the reference is converted and how many range
        // signals are due.
        const bool full = decodedFormat == AV_PIX_FMT_YUVJ420P;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const int width = 96;
        const int height = 64;
        // Dark and light blocks: where the two ranges differ most.
        const Quadrants colors{QColor(20, 20, 20), QColor(240, 240, 240), QColor(30, 200, 60), QColor(230, 30, 40)};
        QByteArray stream;
        QVERIFY2(encodeBlocks(dir, width, height, colors, pixelFormat, &stream), "ffmpeg with libx264 is needed");

        // What the decoding library itself makes of the stream.
        QImage reference;
        // The range must go into the conversion, because the same bytes mean different colours:
        // luma 16 is black in limited range but a dark grey in full range. A view that ignored the
        // flag would miss this reference in the dark and light blocks.
        QCOMPARE(decodeAnnexB(stream,
                              [&](const AVFrame *frame) {
                                  QCOMPARE(frame->format, decodedFormat);
                                  const quint8 *const planes[3] = {frame->data[0], frame->data[1], frame->data[2]};
                                  reference =
                                      yuvToRgbReference(frame->width, frame->height, planes, frame->linesize, full);
                              }),
                 3);

        QYUVOpenGLWidget widget;
        qint64 now = 1000;
        QVERIFY(showSampling(widget, QSize(width, height), now, 0));

        int rendered = 0;
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            now += 100;
            widget.renderFrame(w, h, y, u, v, ly, lu, lv);
            ++rendered;
        });
        // Spy and view are connected before the decoder opens, so a range reported with the first
        // picture reaches the view in time and is counted.
        QSignalSpy ranges(&decoder, &Decoder::colorRangeChanged);
        connect(&decoder, &Decoder::colorRangeChanged, &widget, &QYUVOpenGLWidget::setFullRange);
        QVERIFY(decoder.open());
        for (const QByteArray &unit : splitAnnexB(stream)) {
            AVPacket *packet = av_packet_alloc();
            // The packet only points into the unit, which the list owns for the length of the
            // loop. The cast is needed because AVPacket has no const data pointer; freeing the
            // packet does not free these bytes.
            packet->data = reinterpret_cast<uint8_t *>(const_cast<char *>(unit.constData()));
            packet->size = unit.size();
            QVERIFY(decoder.push(packet));
            av_packet_free(&packet);
            // No event loop runs between the pushes, so whatever is queued for the decoder is
            // delivered by hand before the next unit goes in.
            QCoreApplication::sendPostedEvents(&decoder);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rendered, 3, kTimeoutMs);
        // Three full-range frames give one signal: it reports a change, not each frame. Limited
        // range is the starting state and gives none.
        QCOMPARE(ranges.size(), full ? 1 : 0);

        const QImage grab = widget.grabFramebuffer();
        const QColor expected[4] = {colors.topLeft, colors.topRight, colors.bottomLeft, colors.bottomRight};
        for (int i = 0; i < 4; ++i) {
            const QPoint g(int(kCentres[i].x() * grab.width()), int(kCentres[i].y() * grab.height()));
            const QPoint r(int(kCentres[i].x() * width), int(kCentres[i].y() * height));
            const QRgb got = grab.pixel(g);
            QVERIFY2(colorDistance(got, reference.pixel(r)) <= 3,
                     qPrintable(QString::number(got, 16) + " vs " + QString::number(reference.pixel(r), 16)));
            QVERIFY2(colorDistance(got, expected[i].rgb()) <= 8, qPrintable(QString::number(got, 16)));
            SampledColor color = 0;
            QVERIFY(widget.colorResult(i, color));
            const QRgb sampled = sampleRgb(color);
            // Samples are held to the reference as tightly as the drawing, so a sampler that kept
            // to the limited formula would fail on the full-range row.
            QVERIFY2(colorDistance(sampled, reference.pixel(r)) <= 3, qPrintable(QString::number(sampled, 16)));
        }
    }

    // Real streams at the sizes a phone sends, one after another through one
    // decoder as when the phone turns mid-stream: 4:2:0 pictures have even
    // sizes, a monochrome stream is cropped to the pixel and decodes to 4:2:0
    // frames of odd width or height. Each frame is drawn and sampled at its
    // own size, and its screenshot is exactly its size, in its colours.
    void decodedSizesOneAfterAnother()
    {
        struct Stream
        {
            QSize size;
            QString pixelFormat;
        };
        // The order matters, since each stream meets what the one before left behind: a turn from
        // 780x360 to 360x780, a jump up to 1080x2340, then down to 2x2 and 1x1. Wherever a side is
        // odd the format is gray. Those streams are mixed with yuv420p ones, so the range has to
        // switch back as well as forth.
        const Stream streams[] = {{{780, 360}, "yuv420p"},   {{360, 780}, "yuv420p"}, {{781, 361}, "gray"},
                                  {{1080, 2340}, "yuv420p"}, {{2, 2}, "yuv420p"},     {{1, 1}, "gray"},
                                  {{17, 9}, "gray"},         {{361, 781}, "gray"}};
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QYUVOpenGLWidget widget;
        qint64 now = 1000;
        QVERIFY(showSampling(widget, QSize(200, 200), now, 0));

        QImage reference;
        QSize rendered;
        // A monochrome stream from libx264 is flagged full range.
        bool fullRange = false;
        // The reference uses the range known at the moment the picture arrives. A range signal
        // that came after its frame would leave this reference converted the wrong way.
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            now += 100;
            rendered = QSize(w, h);
            widget.renderFrame(w, h, y, u, v, ly, lu, lv);
            const quint8 *const planes[3] = {y, u, v};
            const int linesizes[3] = {ly, lu, lv};
            reference = yuvToRgbReference(w, h, planes, linesizes, fullRange);
        });
        // One handler sets both the flag and the view, so the reference and the drawing change
        // range together.
        connect(&decoder, &Decoder::colorRangeChanged, &widget, [&](bool full) {
            fullRange = full;
            widget.setFullRange(full);
        });
        QVERIFY(decoder.open());
        for (const Stream &stream : streams) {
            const QString name =
                QStringLiteral("%1x%2 %3").arg(stream.size.width()).arg(stream.size.height()).arg(stream.pixelFormat);
            QByteArray bytes;
            QVERIFY2(encodeBlocks(dir, stream.size.width(), stream.size.height(), defaultQuadrants(),
                                  stream.pixelFormat, &bytes),
                     qPrintable(name));
            // The decoder is neither reopened nor flushed between streams; it has to pick up the
            // new size from the new stream's own headers.
            for (const QByteArray &unit : splitAnnexB(bytes)) {
                AVPacket *packet = av_packet_alloc();
                packet->data = reinterpret_cast<uint8_t *>(const_cast<char *>(unit.constData()));
                packet->size = unit.size();
                QVERIFY2(decoder.push(packet, false), qPrintable(name));
                av_packet_free(&packet);
                QCoreApplication::sendPostedEvents(&decoder);
            }
            // Compared without waiting: a picture of the new size must be out by the time the
            // stream's units are pushed, or the size of the stream before would still stand here.
            QCOMPARE(rendered, stream.size);
            QCOMPARE(widget.frameSize(), stream.size);
            QImage shot;
            // The QImage merely wraps the callback's buffer, so copy() is needed to keep the
            // pixels after it returns. If no picture is offered, shot stays null and the size
            // check fails.
            decoder.peekFrame(
                [&](int w, int h, uint8_t *bgra) { shot = QImage(bgra, w, h, w * 4, QImage::Format_RGB32).copy(); });
            QVERIFY2(shot.size() == stream.size, qPrintable(name));
            for (int i = 0; i < 4; ++i) {
                // Tiny pictures still work: at 2x2 the quadrant centres fall on pixels 0 and 1 of
                // each side, one pixel per quadrant, and at 1x1 all four fall on the single pixel
                // 0,0.
                const QPoint p(int(kCentres[i].x() * stream.size.width()), int(kCentres[i].y() * stream.size.height()));
                const QRgb want = reference.pixel(p);
                QVERIFY2(colorDistance(shot.pixel(p), want) <= 4,
                         qPrintable(name + ": screenshot " + QString::number(shot.pixel(p), 16)));
                SampledColor sample = 0;
                QVERIFY2(widget.colorResult(i, sample), qPrintable(name));
                // The sampler picks the nearest texel, a pixel off the quadrant centre at most.
                QVERIFY2(colorDistance(sampleRgb(sample), want) <= 8,
                         qPrintable(name + ": sample " + QString::number(sampleRgb(sample), 16)));
            }
            // Until here the view had the size of the stream before, or 200x200 at first, so the
            // samples above do not depend on it. At the picture's own size one drawn pixel is one
            // picture pixel, and the same point serves for both images. No new frame is sent, so
            // the view must redraw the last one from what it kept.
            widget.resize(stream.size);
            const QImage grab = widget.grabFramebuffer();
            QCOMPARE(grab.size(), stream.size);
            for (int i = 0; i < 4; ++i) {
                const QPoint p(int(kCentres[i].x() * stream.size.width()), int(kCentres[i].y() * stream.size.height()));
                QVERIFY2(colorDistance(grab.pixel(p), reference.pixel(p)) <= 4,
                         qPrintable(name + ": drawn " + QString::number(grab.pixel(p), 16)));
            }
        }
    }
};

QUIB_TEST_MAIN(TestH264Picture)
#include "tst_h264picture.moc"
