// The video stream as the phone sends it (12-byte headers and payloads), fed over
// a loopback socket into the demuxer thread and the decoder. The first byte of an
// input chooses how the stream ends: the phone hanging up, stopDecode while the
// bytes are on their way, or stopDecode before any. The thread must stop on its
// own, in bounded time, report its stop exactly once, and have handed on exactly
// the frames the wire announced (configuration merged into the frame after it),
// or, when stopped early, the first of them.
// Seeds: 64x48 three-frame streams from
//   ffmpeg -f lavfi -i testsrc2=size=64x48:rate=30 -frames:v 3 -c:v libx264 -preset ultrafast -bf 0
//          -pix_fmt yuv420p (or yuv444p, a format the view cannot show) -x264-params no-info=1 -f h264 tiny.h264
// cut into packets (SPS+PPS as the configuration packet), with the stream faults.
#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <cstdlib>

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
    ++data;
    --size;

    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost, 0))
        abort();

    auto *socket = new VideoSocket();
    socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!socket->waitForConnected(5000) || !server.waitForNewConnection(5000))
        abort();
    QTcpSocket *phone = server.nextPendingConnection();

    Decoder decoder;
    decoder.open();
    Demuxer demuxer;
    demuxer.setFpsCounter(decoder.getFpsCounter());
    demuxer.installVideoSocket(socket);
    // Both run on the demuxer's thread; read after it has been joined.
    QVector<int> handed;
    std::atomic<int> stops{0};
    QObject::connect(
        &demuxer, &Demuxer::getFrame, &decoder,
        [&handed, &decoder](AVPacket *packet) {
            handed << packet->size;
            decoder.push(packet);
        },
        Qt::DirectConnection);
    QObject::connect(
        &demuxer, &Demuxer::onStreamStop, &decoder, [&stops]() { ++stops; }, Qt::DirectConnection);
    demuxer.startDecode();
    if (ending == StopAtOnce)
        demuxer.stopDecode();

    const qint64 half = qint64(size / 2);
    phone->write(reinterpret_cast<const char *>(data), ending == StopWhileSending ? half : qint64(size));
    while (phone->bytesToWrite() > 0 && phone->waitForBytesWritten(5000)) {
    }
    if (ending == StopWhileSending) {
        demuxer.stopDecode();
        phone->write(reinterpret_cast<const char *>(data) + half, qint64(size) - half);
        while (phone->bytesToWrite() > 0 && phone->waitForBytesWritten(5000)) {
        }
    }
    phone->disconnectFromHost();
    if (phone->state() != QAbstractSocket::UnconnectedState)
        phone->waitForDisconnected(5000);
    // A reader that does not end after the phone hung up is a hang.
    if (!demuxer.wait(10000))
        abort();
    if (stops.load() != 1)
        abort();
    const QVector<int> announced = announcedFrames(data, size);
    if (ending == HangUp ? handed != announced : handed != announced.mid(0, handed.size()))
        abort();
    QCoreApplication::removePostedEvents(&decoder);
    delete phone;
    return 0;
}
