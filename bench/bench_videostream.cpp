// The video pipeline (socket, demuxer thread, parser, decoder, frame buffer,
// render callback on the GUI thread) against a bare libavcodec decode loop of
// the same packets, on phone-sized streams with one and with eight slices per
// frame. Prints, over several interleaved rounds, min / median / max of:
//  - decode throughput, ours at full speed against bare libavcodec with the
//    same number of frame threads (the ratio's spread too);
//  - ours with a slow consumer (a render callback that takes 8 ms, as a slow
//    upload would) against ours with a no-op callback: the decoder should not
//    wait for the GUI;
//  - latency from a frame packet leaving the simulated phone (paced at 60 fps)
//    to that frame reaching the render callback on the GUI thread, p50 and p99.
// Passes or fails nothing. Usage: bench_videostream [rounds] [busy]
// With "busy", a busy loop runs on every core meanwhile (a loaded machine).

#include "benchstats.h"
#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "support/phonesim/videostreamfixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QSize>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <time.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace PhoneSim;

namespace {

using BenchStats::percentile;
using BenchStats::spread;
using BenchStats::Spread;

// CPU time of the whole process (every thread), in nanoseconds.
qint64 cpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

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

// Frames per second of a plain send/receive loop; threads > 1 adds frame
// threads, as the program decodes.
struct Throughput
{
    double fps = 0;
    double cpuMsPerFrame = 0;
};

Throughput bareDecode(const std::vector<QByteArray> &packets, int threads)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->thread_count = threads;
    ctx->thread_type = FF_THREAD_FRAME;
    if (avcodec_open2(ctx, codec, nullptr) < 0)
        return {};
    AVPacket *pkt = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int frames = 0;
    const qint64 start = nowNs();
    const qint64 cpuStart = cpuNs();
    for (const QByteArray &data : packets) {
        av_new_packet(pkt, data.size());
        memcpy(pkt->data, data.constData(), size_t(data.size()));
        if (avcodec_send_packet(ctx, pkt) == 0) {
            while (avcodec_receive_frame(ctx, frame) == 0)
                ++frames;
        }
        av_packet_unref(pkt);
    }
    // The frames the threads still hold.
    if (avcodec_send_packet(ctx, nullptr) == 0) {
        while (avcodec_receive_frame(ctx, frame) == 0)
            ++frames;
    }
    const qint64 elapsed = nowNs() - start;
    const qint64 cpu = cpuNs() - cpuStart;
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    return {frames * 1e9 / double(elapsed), frames > 0 ? cpu / 1e6 / frames : 0};
}

struct PipelineResult
{
    double fps = 0;                // frames decoded per second
    double cpuMsPerFrame = 0;      // the process's CPU time per frame decoded
    int decoded = 0;               // frames the demuxer handed on
    int rendered = 0;              // render callbacks
    std::vector<double> latencyMs; // paced: packet sent -> render callback, per frame shown
};

// Streams the clip over loopback TCP from a writer thread (paced at fps, or at
// full speed for fps 0) into a demuxer and decoder wired as a session wires
// them; the render callback runs on this (the GUI) thread, for callbackMs.
PipelineResult runPipeline(const H264Clip &clip, int fps, int callbackMs, int threads = 0)
{
    PipelineResult result;
    const QList<VideoChunk> chunks = [&] {
        VideoStreamFixture phone;
        phone.setClip(clip);
        return phone.chunks();
    }();
    const int n = clip.frames.size();
    std::vector<std::atomic<qint64>> written(static_cast<size_t>(n));
    for (auto &w : written)
        w = 0;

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
    std::vector<bool> seen(size_t(n), false);
    const bool paced = fps > 0;
    Decoder decoder([&](int w, int, uint8_t *y, uint8_t *, uint8_t *, int ly, int, int) {
        const qint64 t = nowNs();
        ++result.rendered;
        if (paced) {
            const int i = readFrameIndex(y, ly, w);
            if (i >= 0 && i < n && !seen[size_t(i)] && written[size_t(i)] > 0) {
                seen[size_t(i)] = true;
                result.latencyMs.push_back((t - written[size_t(i)]) / 1e6);
            }
        }
        if (callbackMs > 0) {
            // Busy, as an upload keeps the GUI thread busy.
            const qint64 until = t + qint64(callbackMs) * 1000000;
            while (nowNs() < until) {
            }
        }
    });
    decoder.setThreadCount(threads);
    // At full speed every frame is decoded, however far behind the phone's
    // times it falls: the figure is the decoder's throughput. Paced, the
    // pipeline runs as it does in a session.
    decoder.setBacklogRuleEnabled(paced);
    decoder.open();
    Demuxer demuxer;
    demuxer.setFpsCounter(decoder.getFpsCounter());
    demuxer.installVideoSocket(socket);
    std::atomic<int> decoded{0};
    QObject::connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
    QObject::connect(
        &demuxer, &Demuxer::getFrame, &demuxer, [&](AVPacket *) { ++decoded; }, Qt::DirectConnection);
    QEventLoop loop;
    QObject::connect(&demuxer, &Demuxer::onStreamStop, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    const qint64 start = nowNs();
    const qint64 cpuStart = cpuNs();
    demuxer.startDecode();
    loop.exec();
    demuxer.waitDecode();
    const qint64 elapsed = nowNs() - start;
    writer.join();
    QCoreApplication::processEvents(); // the last frame's callback
    result.decoded = std::min(decoded.load(), n);
    result.fps = result.decoded * 1e9 / double(elapsed);
    result.cpuMsPerFrame = result.decoded > 0 ? (cpuNs() - cpuStart) / 1e6 / result.decoded : 0;
    return result;
}

void printSpread(const QByteArray &label, const std::vector<double> &v, const char *unit)
{
    const Spread s = spread(v);
    std::printf("  %-44s min %8.2f  median %8.2f  max %8.2f %s\n", label.constData(), s.min, s.median, s.max, unit);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    av_log_set_level(AV_LOG_ERROR);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<std::unique_ptr<QProcess>> busy;
    if (argc > 2 && QByteArray(argv[2]) == "busy") {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            busy.emplace_back(new QProcess);
            busy.back()->start("sh", {"-c", "while :; do :; done"});
        }
    }
    QTemporaryDir dir;
    std::printf("video pipeline vs bare libavcodec (H.264, low delay, 8 Mbit/s, 60 fps), %d interleaved rounds%s\n",
                rounds, busy.empty() ? "" : qPrintable(QStringLiteral(", busy loops on %1 cores").arg(busy.size())));
    struct Stream
    {
        QSize size;
        int slices;
    };
    const Stream streams[] = {{QSize(720, 1280), 0}, {QSize(1080, 2400), 0}, {QSize(1080, 2400), 8}};
    for (const Stream &stream : streams) {
        H264EncodeOptions options;
        options.width = stream.size.width();
        options.height = stream.size.height();
        options.frames = 300;
        options.fps = 60;
        options.bitRate = 8000000;
        options.keyInterval = 120;
        options.indexBlocks = false;
        options.indexBoxes = true;
        options.noise = true;
        options.slices = stream.slices;
        options.preset = QStringLiteral("veryfast");
        H264Clip clip;
        QString error;
        const QString name = QStringLiteral("bench%1s%2").arg(stream.size.height()).arg(stream.slices);
        if (!encodeH264(options, dir.path(), name, &clip, &error)) {
            std::printf("%dx%d: cannot make the stream: %s\n", stream.size.width(), stream.size.height(),
                        qPrintable(error));
            continue;
        }
        const std::vector<QByteArray> packets = decoderPackets(clip);
        // The paced run is the first three seconds.
        H264Clip pacedClip = clip;
        pacedClip.frames = clip.frames.mid(0, 180);
        pacedClip.keyFrames = clip.keyFrames.mid(0, 180);

        const int threadCounts[] = {1, 2, 4};
        std::vector<double> bare[3], ours[3], ratio[3], bareCpu[3], oursCpu[3], slow, slowRatio, p50, p99;
        int decodedShort = 0;
        for (int r = 0; r < rounds; ++r) {
            for (int t = 0; t < 3; ++t) {
                const Throughput b = bareDecode(packets, threadCounts[t]);
                const PipelineResult run = runPipeline(clip, 0, 0, threadCounts[t]);
                if (run.decoded < clip.frames.size())
                    ++decodedShort;
                bare[t].push_back(b.fps);
                ours[t].push_back(run.fps);
                ratio[t].push_back(b.fps > 0 ? run.fps / b.fps : 0);
                bareCpu[t].push_back(b.cpuMsPerFrame);
                oursCpu[t].push_back(run.cpuMsPerFrame);
            }
            const PipelineResult fast = runPipeline(clip, 0, 0);
            const PipelineResult slowRun = runPipeline(clip, 0, 8);
            const PipelineResult pacedRun = runPipeline(pacedClip, 60, 0);
            if (slowRun.decoded < clip.frames.size())
                ++decodedShort;
            slow.push_back(slowRun.fps);
            slowRatio.push_back(fast.fps > 0 ? slowRun.fps / fast.fps : 0);
            p50.push_back(percentile(pacedRun.latencyMs, 0.5));
            p99.push_back(percentile(pacedRun.latencyMs, 0.99));
        }
        std::printf("\n%dx%d, %s, %d frames%s\n", stream.size.width(), stream.size.height(),
                    stream.slices > 0 ? qPrintable(QStringLiteral("%1 slices per frame").arg(stream.slices))
                                      : "one slice per frame",
                    int(clip.frames.size()), decodedShort ? "  (SOME RUNS DECODED FEWER FRAMES)" : "");
        for (int t = 0; t < 3; ++t) {
            const QByteArray n = QByteArray::number(threadCounts[t]);
            printSpread("bare libavcodec, " + n + " frame thread(s)", bare[t], "fps");
            printSpread("our pipeline, " + n + " frame thread(s)", ours[t], "fps");
            printSpread("  ratio ours / bare", ratio[t], "");
            printSpread("  CPU per frame, bare", bareCpu[t], "ms");
            printSpread("  CPU per frame, ours (with the writer)", oursCpu[t], "ms");
        }
        std::printf("  (our default: %d frame threads)\n", Decoder::defaultThreadCount());
        printSpread("our pipeline, 8 ms callback (slow GUI)", slow, "fps");
        printSpread("  ratio slow GUI / no-op callback", slowRatio, "");
        printSpread("paced 60 fps: sent -> render callback p50", p50, "ms");
        printSpread("paced 60 fps: sent -> render callback p99", p99, "ms");
    }
    for (auto &p : busy) {
        p->kill();
        p->waitForFinished(3000);
    }
    return 0;
}
