#include "demuxer.h"

#include "fpscounter.h"
#include "phonelink/server/videosocket.h"

#include <QDebug>
#include <QMutexLocker>

#include <functional>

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
    m_stopping = false;
    start(QThread::TimeCriticalPriority);
    return true;
}

void Demuxer::stopDecode()
{
    m_stopping = true;
    QMutexLocker locker(&m_socketMutex);
    if (m_videoSocket)
        m_videoSocket->interrupt();
}

void Demuxer::waitDecode()
{
    wait();
}

namespace {
// The video socket as the stream's source, looked up afresh at each use: it may
// be interrupted from another thread.
class SocketSource : public Demuxer::ByteSource
{
public:
    explicit SocketSource(std::function<QPointer<VideoSocket>()> socket)
        : m_socket(std::move(socket))
    {}

    bool read(char *buffer, int size) override
    {
        const QPointer<VideoSocket> socket = m_socket();
        return socket && socket->receiveExactly(buffer, size) == size;
    }
    bool hasWaiting(qint64 size) override
    {
        const QPointer<VideoSocket> socket = m_socket();
        return socket && socket->hasPendingData(size);
    }
    void peek(char *buffer, int size) override
    {
        if (const QPointer<VideoSocket> socket = m_socket())
            socket->peek(buffer, size);
    }

private:
    std::function<QPointer<VideoSocket>()> m_socket;
};
} // namespace

void Demuxer::run()
{
    SocketSource source([this] {
        QMutexLocker locker(&m_socketMutex);
        return m_videoSocket;
    });
    runStream(source);
    avcodec_free_context(&m_codecCtx);
    dropSocket();
    emit onStreamStop();
}

void Demuxer::demux(ByteSource &source)
{
    runStream(source);
    avcodec_free_context(&m_codecCtx);
    emit onStreamStop();
}

void Demuxer::runStream(ByteSource &source)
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
    // A stop ends the stream at the next frame: what was taken in ahead is
    // dropped, not decoded (a minute of frames may wait there, and the session
    // waits for this thread only so long).
    bool going = true;
    while (going && !stopping()) {
        // Waits for the stream only when nothing is left to hand on.
        if (m_ahead.empty() && !takeIn(source, packet))
            break;
        while (m_ahead.size() < size_t(kMaxAheadFrames) && m_aheadBytes < kMaxAheadBytes && !stopping() &&
               wholePacketWaiting(source)) {
            if (!takeIn(source, packet)) {
                going = false;
                break;
            }
        }
        if (!m_ahead.empty() && !stopping())
            handOnFirst(packet);
    }
    // What came before the end is still shown, unless the stream was stopped.
    while (!m_ahead.empty() && !stopping())
        handOnFirst(packet);
    qDebug("End of frames");
    clearAhead();
    av_packet_free(&m_pending);
    av_packet_free(&packet);
    av_parser_close(m_parser);
    m_parser = nullptr;
}

// One packet from the stream: a frame is taken in, a configuration packet kept
// for the frame after it.
bool Demuxer::takeIn(ByteSource &source, AVPacket *packet)
{
    if (!receivePacket(source, packet))
        return false;
    const bool ok = pushPacket(packet);
    av_packet_unref(packet);
    return ok;
}

// Whether a whole packet has come in, so that taking it in waits for nothing.
bool Demuxer::wholePacketWaiting(ByteSource &source)
{
    if (!source.hasWaiting(kHeaderSize))
        return false;
    uchar header[kHeaderSize];
    source.peek(reinterpret_cast<char *>(header), kHeaderSize);
    const quint32 length = readBE32(header + 8);
    // Too long to be taken in: reading it ends the stream at once.
    return length > kMaxPacketSize || source.hasWaiting(qint64(kHeaderSize) + length);
}

bool Demuxer::receivePacket(ByteSource &source, AVPacket *packet)
{
    uchar header[kHeaderSize];
    if (!source.read(reinterpret_cast<char *>(header), kHeaderSize))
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
    if (length > 0 && !source.read(reinterpret_cast<char *>(packet->data), static_cast<int>(length))) {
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
        return queueFrame(packet, false);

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
    const bool ok = queueFrame(m_pending, true);
    av_packet_free(&m_pending);
    return ok;
}

// Takes the frame's data over (the packet is left empty) into the frames ahead.
bool Demuxer::queueFrame(AVPacket *packet, bool carriesConfig)
{
    AVPacket *frame = av_packet_alloc();
    if (!frame) {
        qCritical("Could not allocate packet");
        return false;
    }
    av_packet_move_ref(frame, packet);
    uint8_t *outData = nullptr;
    int outSize = 0;
    av_parser_parse2(m_parser, m_codecCtx, &outData, &outSize, frame->data, frame->size, AV_NOPTS_VALUE, AV_NOPTS_VALUE,
                     -1);
    if (m_parser->key_frame == 1)
        frame->flags |= AV_PKT_FLAG_KEY;
    frame->dts = frame->pts;
    if (m_fpsCounter)
        m_fpsCounter->addRec();
    m_ahead.push_back({frame, carriesConfig});
    m_aheadBytes += frame->size;
    if (frame->flags & AV_PKT_FLAG_KEY)
        ++m_keyFramesAhead;
    return true;
}

// A frame goes out in the one reused packet (its data moved, not copied), a
// frame with the configuration merged in as a packet of its own. That one is
// never reported as one to skip: the key frame ahead may not repeat it.
void Demuxer::handOnFirst(AVPacket *reusable)
{
    Ahead first = m_ahead.front();
    m_ahead.pop_front();
    m_aheadBytes -= first.packet->size;
    if (first.packet->flags & AV_PKT_FLAG_KEY)
        --m_keyFramesAhead;
    // Whole frames only: the decoder holds this one back for the next, which
    // must then follow at once, not when the rest of it has come in.
    const bool moreWaiting = !m_ahead.empty();
    AVPacket *out = first.packet;
    if (!first.carriesConfig) {
        av_packet_move_ref(reusable, first.packet);
        out = reusable;
    }
    emit getFrame(out, moreWaiting, m_keyFramesAhead > 0 && !first.carriesConfig);
    av_packet_unref(reusable);
    av_packet_free(&first.packet);
}

void Demuxer::clearAhead()
{
    for (Ahead &a : m_ahead)
        av_packet_free(&a.packet);
    m_ahead.clear();
    m_aheadBytes = 0;
    m_keyFramesAhead = 0;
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
