// Frames per second of the video pipeline (socket, demuxer thread, parser,
// decoder, frame buffer) against a bare libavcodec decode loop of the same
// packets with the same codec settings, plus the time from a packet's arrival to
// its frame being ready. Prints figures; passes or fails nothing.

#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "support/phonesim/videostreamfixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSize>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace PhoneSim;

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The packets as the decoder gets them: configuration merged into the first frame.
std::vector<QByteArray> decoderPackets(const H264Clip &clip)
{
    std::vector<QByteArray> packets;
    for (int i = 0; i < clip.frames.size(); ++i)
        packets.push_back(i == 0 ? clip.config + clip.frames.at(0) : clip.frames.at(i));
    return packets;
}

// Frames per second of a plain send/receive loop; the baseline.
double bareDecodeFps(const std::vector<QByteArray> &packets)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(ctx, codec, nullptr) < 0)
        return 0;
    AVPacket *pkt = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int frames = 0;
    const qint64 start = nowNs();
    for (const QByteArray &data : packets) {
        av_new_packet(pkt, data.size());
        memcpy(pkt->data, data.constData(), size_t(data.size()));
        if (avcodec_send_packet(ctx, pkt) == 0) {
            while (avcodec_receive_frame(ctx, frame) == 0)
                ++frames;
        }
        av_packet_unref(pkt);
    }
    const qint64 elapsed = nowNs() - start;
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    return frames * 1e9 / double(elapsed);
}

struct PipelineResult
{
    double fps = 0;
    int frames = 0;
    std::vector<double> latencyMs; // per frame, arrival to ready
};

// Streams the clip over loopback TCP from a writer thread (paced at fps, or at
// full speed for fps 0) into a demuxer and decoder wired as a session wires them.
PipelineResult runPipeline(const H264Clip &clip, int fps)
{
    PipelineResult result;
    const QList<VideoChunk> chunks = [&] {
        VideoStreamFixture phone;
        phone.setClip(clip);
        return phone.chunks();
    }();
    const int n = clip.frames.size();
    std::vector<qint64> written(size_t(n), 0), arrived(size_t(n), 0), ready(size_t(n), 0);

    std::promise<quint16> portPromise;
    std::future<quint16> port = portPromise.get_future();
    std::thread writer([&] {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            portPromise.set_value(0);
            return;
        }
        portPromise.set_value(server.serverPort());
        if (!server.waitForNewConnection(10000))
            return;
        QTcpSocket *socket = server.nextPendingConnection();
        VideoStreamFixture::writeBlocking(socket, chunks, fps, [&](int frame) {
            if (frame < n)
                written[size_t(frame)] = nowNs();
        });
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(10000);
        delete socket;
    });

    auto *socket = new VideoSocket();
    socket->connectToHost(QHostAddress::LocalHost, port.get());
    if (!socket->waitForConnected(10000)) {
        delete socket;
        writer.join();
        return result;
    }
    Decoder decoder([](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) {});
    decoder.open();
    Demuxer demuxer;
    demuxer.setFpsCounter(decoder.getFpsCounter());
    demuxer.installVideoSocket(socket);
    std::atomic<int> index{0};
    QObject::connect(
        &demuxer, &Demuxer::getFrame, &demuxer,
        [&](AVPacket *) {
            const int i = index.load();
            if (i < n)
                arrived[size_t(i)] = nowNs();
        },
        Qt::DirectConnection);
    QObject::connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
    QObject::connect(
        &demuxer, &Demuxer::getFrame, &demuxer,
        [&](AVPacket *) {
            const int i = index.fetch_add(1);
            if (i < n)
                ready[size_t(i)] = nowNs();
        },
        Qt::DirectConnection);
    QEventLoop loop;
    QObject::connect(&demuxer, &Demuxer::onStreamStop, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    const qint64 start = nowNs();
    demuxer.startDecode();
    loop.exec();
    demuxer.waitDecode();
    const qint64 elapsed = nowNs() - start;
    writer.join();

    result.frames = std::min(index.load(), n);
    result.fps = result.frames * 1e9 / double(elapsed);
    for (int i = 0; i < result.frames; ++i) {
        // Paced: from the last byte leaving the phone side; full speed: from the
        // demuxer having the whole packet (the socket queue is not our latency).
        const qint64 from = fps > 0 ? written[size_t(i)] : arrived[size_t(i)];
        if (from > 0 && ready[size_t(i)] >= from)
            result.latencyMs.push_back((ready[size_t(i)] - from) / 1e6);
    }
    return result;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QTemporaryDir dir;
    const int rounds = 3;
    std::printf("video pipeline vs bare libavcodec (H.264, low delay, 8 Mbit/s, 60 fps, %d rounds, best)\n", rounds);
    const QList<QSize> sizes{QSize(720, 1280), QSize(1080, 2400)};
    for (const QSize &size : sizes) {
        H264EncodeOptions options;
        options.width = size.width();
        options.height = size.height();
        options.frames = 300;
        options.fps = 60;
        options.bitRate = 8000000;
        options.keyInterval = 120;
        options.indexBlocks = false;
        options.noise = true;
        options.preset = QStringLiteral("veryfast");
        H264Clip clip;
        QString error;
        if (!encodeH264(options, dir.path(), QStringLiteral("bench%1").arg(size.height()), &clip, &error)) {
            std::printf("%dx%d: cannot make the stream: %s\n", size.width(), size.height(), qPrintable(error));
            continue;
        }
        qint64 bytes = clip.config.size();
        for (const QByteArray &f : qAsConst(clip.frames))
            bytes += f.size();
        const std::vector<QByteArray> packets = decoderPackets(clip);

        double bare = 0, ours = 0;
        PipelineResult best;
        for (int r = 0; r < rounds; ++r) {
            bare = std::max(bare, bareDecodeFps(packets));
            PipelineResult run = runPipeline(clip, 0);
            if (run.fps > ours) {
                ours = run.fps;
                best = run;
            }
        }
        const PipelineResult paced = runPipeline(clip, 60);
        std::printf("%dx%d  %d frames, %.2f Mbit/s\n", size.width(), size.height(), int(clip.frames.size()),
                    bytes * 8.0 / (clip.frames.size() / 60.0) / 1e6);
        std::printf("  bare decode      %8.1f fps\n", bare);
        std::printf("  our pipeline     %8.1f fps  (%d frames)  ratio %.3f\n", ours, best.frames,
                    bare > 0 ? ours / bare : 0.0);
        std::printf("  full speed: demuxed packet -> frame ready  p50 %.2f ms  p99 %.2f ms\n",
                    percentile(best.latencyMs, 0.5), percentile(best.latencyMs, 0.99));
        std::printf("  paced 60 fps: packet sent -> frame ready  p50 %.2f ms  p99 %.2f ms  (%d frames)\n",
                    percentile(paced.latencyMs, 0.5), percentile(paced.latencyMs, 0.99), paced.frames);
    }
    return 0;
}
