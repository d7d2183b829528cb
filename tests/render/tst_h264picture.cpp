// Real H.264 from libx264, decoded by libavcodec, fed to the widget the way the
// decoder's render callback does: the picture path without the socket.
#include "phonelink/render/qyuvopenglwidget.h"

#include "support/testmain.h"
#include "yuvframes.h"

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

constexpr int kTimeoutMs = 5000;

// Decodes an Annex B stream and calls `onFrame` with every picture while it is
// valid. Returns the number of pictures, or -1 when decoding cannot start.
int decodeAnnexB(const QByteArray &stream, const std::function<void(const AVFrame *)> &onFrame)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return -1;
    AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int count = -1;
    if (parser && ctx && packet && frame && avcodec_open2(ctx, codec, nullptr) == 0) {
        count = 0;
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
            const int used =
                av_parser_parse2(parser, ctx, &out, &outSize, data, left, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                break;
            data += used;
            left -= used;
            if (outSize > 0) {
                packet->data = out;
                packet->size = outSize;
                avcodec_send_packet(ctx, packet);
                drain();
            }
        }
        uint8_t *out = nullptr;
        int outSize = 0;
        av_parser_parse2(parser, ctx, &out, &outSize, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (outSize > 0) {
            packet->data = out;
            packet->size = outSize;
            avcodec_send_packet(ctx, packet);
        }
        avcodec_send_packet(ctx, nullptr);
        drain();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    av_parser_close(parser);
    return count;
}

} // namespace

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
        widget.resize(300, 180);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, kTimeoutMs));
        qint64 now = 1000;
        widget.setClockForTesting([&now] { return now; });
        widget.setColorSampleEnabled(true);
        const QPointF centres[4] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
        const QColor expected[4] = {colors.topLeft, colors.topRight, colors.bottomLeft, colors.bottomRight};
        for (int i = 0; i < 4; ++i)
            widget.addColorPoint(100 + i, centres[i]);
        QSignalSpy spy(&widget, &QYUVOpenGLWidget::colorSimpleFinished);

        QImage reference;
        int paddedRows = 0;
        const int frames = decodeAnnexB(stream, [&](const AVFrame *frame) {
            QCOMPARE(frame->format, int(AV_PIX_FMT_YUV420P));
            if (frame->linesize[0] > frame->width)
                ++paddedRows;
            now += 100;
            widget.renderFrame(frame->width, frame->height, frame->data[0], frame->data[1], frame->data[2],
                               frame->linesize[0], frame->linesize[1], frame->linesize[2]);
            const quint8 *const planes[3] = {frame->data[0], frame->data[1], frame->data[2]};
            reference = yuvToRgbReference(frame->width, frame->height, planes, frame->linesize);
        });
        QCOMPARE(frames, 3);
        QCOMPARE(paddedRows, 3);
        QCOMPARE(widget.frameSize(), QSize(width, height));

        const QImage grab = widget.grabFramebuffer();
        for (int i = 0; i < 4; ++i) {
            const QPoint g(int(centres[i].x() * grab.width()), int(centres[i].y() * grab.height()));
            const QPoint r(int(centres[i].x() * width), int(centres[i].y() * height));
            const QRgb got = grab.pixel(g);
            QVERIFY2(colorDistance(got, reference.pixel(r)) <= 3, qPrintable(QString::number(got, 16)));
            QVERIFY2(colorDistance(got, expected[i].rgb()) <= 8, qPrintable(QString::number(got, 16)));

            SampledColor color = 0;
            QVERIFY(widget.colorResult(100 + i, color));
            const QRgb sampled = sampleRgb(color);
            QVERIFY2(colorDistance(sampled, expected[i].rgb()) <= 8, qPrintable(QString::number(sampled, 16)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kTimeoutMs);
    }
};

QUIB_TEST_MAIN(TestH264Picture)
#include "tst_h264picture.moc"
