#include "demuxer.h"

#include "fpscounter.h"
#include "phonelink/server/videosocket.h"

#include <QDebug>
#include <QMutexLocker>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
constexpr quint64 kConfigFlag = quint64(1) << 63;
constexpr quint64 kKeyFrameFlag = quint64(1) << 62;

quint64 readBE64(const uchar *p)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

quint32 readBE32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}
} // namespace

Demuxer::Demuxer(QObject *parent)
    : QThread(parent)
{}

Demuxer::~Demuxer()
{
    if (isRunning()) {
        stopDecode();
        wait();
    }
    QMutexLocker locker(&m_socketMutex);
    if (m_videoSocket) {
        m_videoSocket->close();
        delete m_videoSocket.data();
    }
}

void Demuxer::installVideoSocket(VideoSocket *socket)
{
    if (!socket || isRunning())
        return;
    QMutexLocker locker(&m_socketMutex);
    // The socket moves to the reading thread in startDecode(): until then it stays
    // on the caller's thread, where it can still be deleted cleanly.
    m_videoSocket = socket;
}

void Demuxer::setFpsCounter(FpsCounter *counter)
{
    m_fpsCounter = counter;
}

bool Demuxer::startDecode()
{
    QMutexLocker locker(&m_socketMutex);
    if (!m_videoSocket || isRunning())
        return false;
    m_videoSocket->moveToThread(this);
    start(QThread::TimeCriticalPriority);
    return true;
}

void Demuxer::stopDecode()
{
    QMutexLocker locker(&m_socketMutex);
    if (m_videoSocket)
        m_videoSocket->interrupt();
}

void Demuxer::waitDecode()
{
    wait();
}

void Demuxer::run()
{
    runStream([this](char *buffer, int size) { return receiveExactly(buffer, size); });
    avcodec_free_context(&m_codecCtx);
    dropSocket();
    emit onStreamStop();
}

void Demuxer::demux(const ByteReader &read)
{
    runStream(read);
    avcodec_free_context(&m_codecCtx);
    emit onStreamStop();
}

void Demuxer::runStream(const ByteReader &read)
{
    // Only the parser needs a context; it is never opened, so it carries no
    // decoder's private state (the H.264 decoder's is large and zeroed).
    m_codecCtx = avcodec_alloc_context3(nullptr);
    if (!m_codecCtx) {
        qCritical("Could not allocate codec context");
        return;
    }
    m_parser = av_parser_init(AV_CODEC_ID_H264);
    if (!m_parser) {
        qCritical("Could not initialize parser");
        return;
    }
    // The phone sends whole frames in every packet.
    m_parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;

    AVPacket *packet = av_packet_alloc();
    if (!packet) {
        qCritical("OOM");
        av_parser_close(m_parser);
        m_parser = nullptr;
        return;
    }
    for (;;) {
        if (!receivePacket(read, packet))
            break;
        const bool ok = pushPacket(packet);
        av_packet_unref(packet);
        if (!ok)
            break;
    }
    qDebug("End of frames");
    av_packet_free(&m_pending);
    av_packet_free(&packet);
    av_parser_close(m_parser);
    m_parser = nullptr;
}

bool Demuxer::receiveExactly(char *buffer, int size)
{
    QPointer<VideoSocket> socket;
    {
        QMutexLocker locker(&m_socketMutex);
        socket = m_videoSocket;
    }
    if (!socket)
        return false;
    return socket->receiveExactly(buffer, size) == size;
}

// Without a socket (a stream fed through demux()) there is nothing to ask: taken
// as more to come, the way a stream that is behind would be.
bool Demuxer::moreWaiting()
{
    QPointer<VideoSocket> socket;
    {
        QMutexLocker locker(&m_socketMutex);
        socket = m_videoSocket;
    }
    return !socket || socket->hasPendingData();
}

bool Demuxer::receivePacket(const ByteReader &read, AVPacket *packet)
{
    uchar header[kHeaderSize];
    if (!read(reinterpret_cast<char *>(header), kHeaderSize))
        return false;
    const quint64 ptsFlags = readBE64(header);
    const quint32 length = readBE32(header + 8);
    if (length > kMaxPacketSize) {
        qCritical("Video packet too large: %u bytes", length);
        return false;
    }
    if (av_new_packet(packet, static_cast<int>(length)) < 0) {
        qCritical("Could not allocate packet");
        return false;
    }
    if (length > 0 && !read(reinterpret_cast<char *>(packet->data), static_cast<int>(length))) {
        av_packet_unref(packet);
        return false;
    }
    if (ptsFlags & kConfigFlag)
        packet->pts = AV_NOPTS_VALUE;
    else
        packet->pts = static_cast<int64_t>(ptsFlags & ~(kConfigFlag | kKeyFrameFlag));
    if (ptsFlags & kKeyFrameFlag)
        packet->flags |= AV_PKT_FLAG_KEY;
    packet->dts = packet->pts;
    return true;
}

bool Demuxer::pushPacket(AVPacket *packet)
{
    const bool isConfig = packet->pts == AV_NOPTS_VALUE;
    if (!m_pending && !isConfig)
        return processFrame(packet);

    if (!m_pending) {
        m_pending = av_packet_alloc();
        if (!m_pending || av_new_packet(m_pending, packet->size) < 0) {
            av_packet_free(&m_pending);
            qCritical("Could not create packet");
            return false;
        }
    } else {
        // Endless configuration packets would grow this without bound.
        if (quint64(m_pending->size) + quint64(packet->size) > kMaxPacketSize) {
            qCritical("Could not grow packet: configuration data too large");
            return false;
        }
        if (av_grow_packet(m_pending, packet->size) < 0) {
            qCritical("Could not grow packet");
            return false;
        }
    }
    if (packet->size > 0)
        memcpy(m_pending->data + m_pending->size - packet->size, packet->data, static_cast<size_t>(packet->size));

    if (isConfig) {
        emit getConfigFrame(packet);
        return true;
    }
    m_pending->pts = packet->pts;
    m_pending->dts = packet->dts;
    m_pending->flags = packet->flags;
    const bool ok = processFrame(m_pending);
    av_packet_free(&m_pending);
    return ok;
}

bool Demuxer::processFrame(AVPacket *packet)
{
    uint8_t *outData = nullptr;
    int outSize = 0;
    av_parser_parse2(m_parser, m_codecCtx, &outData, &outSize, packet->data, packet->size, AV_NOPTS_VALUE,
                     AV_NOPTS_VALUE, -1);
    if (m_parser->key_frame == 1)
        packet->flags |= AV_PKT_FLAG_KEY;
    packet->dts = packet->pts;
    if (m_fpsCounter)
        m_fpsCounter->addRec();
    emit getFrame(packet, moreWaiting());
    return true;
}

void Demuxer::dropSocket()
{
    QMutexLocker locker(&m_socketMutex);
    if (m_videoSocket) {
        // Deleted here, on the thread that owns it now.
        m_videoSocket->close();
        delete m_videoSocket.data();
    }
}
