#include "decoder.h"

#include "foundation/util/threadpriority.h"
#include "fpscounter.h"

#include <QDebug>

#include <chrono>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
}

namespace {
// Frame threads: each decodes a frame of its own, a frame waiting only for the
// rows it refers to in the one before, so a stream of one slice per frame (as
// phones' encoders send) decodes on as many cores as there are threads, and a
// machine busy with other work gives decoding a share per thread.
constexpr int kMinFrameThreads = 2;
constexpr int kMaxFrameThreads = 4;

// A packet with no picture that the H.264 decoder takes as no error and keeps
// nothing of: an access unit delimiter alone, behind the tag with which
// FFmpeg's decoder lets such a packet through. Each one moves the frame
// threads on by one, so the frame before it comes out.
const uint8_t kPassOnPacket[] = {'Q', '2', '6', '4', 0, 0, 0, 1, 0x09, 0xf0};

qint64 monotonicUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

QString errorText(int code)
{
    char text[255] = {0};
    av_strerror(code, text, sizeof(text) - 1);
    return QString::fromLocal8Bit(text);
}
} // namespace

Decoder::Decoder(FrameRenderCallback onFrame, QObject *parent)
    : QObject(parent)
    , m_buffer(new VideoBuffer())
    , m_onFrame(std::move(onFrame))
    , m_clock(&monotonicUs)
{
    m_buffer->init();
    connect(this, &Decoder::newFrame, this, &Decoder::onNewFrame, Qt::QueuedConnection);
    connect(m_buffer, &VideoBuffer::updateFPS, this, &Decoder::updateFPS);
}

Decoder::~Decoder()
{
    close();
    av_packet_free(&m_passOn);
    m_buffer->release();
    delete m_buffer;
    m_buffer = nullptr;
    m_onFrame = nullptr;
}

bool Decoder::open()
{
    close();
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec) {
        qCritical("H.264 decoder not found");
        return false;
    }
    m_codecCtx = avcodec_alloc_context3(codec);
    if (!m_codecCtx) {
        qCritical("Could not allocate decoder context");
        return false;
    }
    // Frame threads hold each frame until the threads after it have one of
    // their own; push() passes frames on at once unless more of the stream is
    // queued, so the low-delay flag (which rules frame threads out) is not set:
    // the picture comes no later for it.
    m_codecCtx->thread_type = FF_THREAD_FRAME;
    m_codecCtx->thread_count = m_threadCount > 0 ? m_threadCount : defaultThreadCount();
    int opened = 0;
    {
        // The codec's threads are made here and take this thread's priority.
        const ThreadPriority::ScopedRaise raise(kDecodingThreadLevel);
        opened = avcodec_open2(m_codecCtx, codec, nullptr);
    }
    if (opened < 0) {
        qCritical("Could not open H.264 codec");
        avcodec_free_context(&m_codecCtx);
        return false;
    }
    m_heldBack = (m_codecCtx->active_thread_type & FF_THREAD_FRAME) ? m_codecCtx->thread_count - 1 : 0;
    m_sinceFrameSent = m_heldBack;
    if (m_heldBack > 0 && !m_passOn) {
        m_passOn = av_packet_alloc();
        if (!m_passOn || av_new_packet(m_passOn, int(sizeof kPassOnPacket)) < 0) {
            qCritical("Could not allocate packet");
            av_packet_free(&m_passOn);
            avcodec_free_context(&m_codecCtx);
            return false;
        }
        memcpy(m_passOn->data, kPassOnPacket, sizeof kPassOnPacket);
    }
    m_formatRefused = false;
    m_stopped = false;
    m_backlog.reset();
    m_cheap = false;
    return true;
}

int Decoder::defaultThreadCount()
{
    // One more than the cores, as FFmpeg's own choice: a thread that waits for
    // the rows of the frame before it leaves its core to the next.
    return qBound(kMinFrameThreads, ThreadPriority::usableCores() + 1, kMaxFrameThreads);
}

void Decoder::setClockForTesting(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&monotonicUs);
}

void Decoder::countSkipped()
{
    if (FpsCounter *counter = m_buffer->getFpsCounter())
        counter->addSkipped();
}

void Decoder::close()
{
    avcodec_free_context(&m_codecCtx);
}

void Decoder::stop()
{
    m_stopped = true;
}

bool Decoder::push(const AVPacket *packet, bool moreWaiting, bool keyFrameAhead)
{
    if (!m_codecCtx || !m_buffer || !packet)
        return false;
    if (m_stopped.load())
        return true;
    const bool sent = decode(packet, moreWaiting, keyFrameAhead);
    // With nothing more to decode the frames the threads hold are the newest
    // there are: they come out now, not when the next packet comes.
    const bool passedOn = moreWaiting || passOnHeldFrames();
    return sent && passedOn;
}

bool Decoder::decode(const AVPacket *packet, bool moreWaiting, bool keyFrameAhead)
{
    // An empty packet carries no picture: the codec would refuse it as invalid.
    if (packet->size <= 0)
        return true;
    if (m_backlogRuleEnabled) {
        const qint64 pts = packet->pts == AV_NOPTS_VALUE ? -1 : qint64(packet->pts);
        const bool wasFallingBehind = m_backlog.fallingBehind();
        const BacklogRule::Decision decision = m_backlog.onFrame(pts, m_clock(), moreWaiting, keyFrameAhead);
        if (m_backlog.fallingBehind() && !wasFallingBehind)
            qWarning("Decoding cannot keep up with the phone: the picture is %lld ms behind and falls further until "
                     "the next key frame",
                     decision.lagUs / 1000);
        if (decision.action == BacklogRule::Action::Drop) {
            countSkipped();
            return true;
        }
        if (decision.cheap != m_cheap) {
            // Frames that no other frame refers to can go unseen at no cost to
            // the picture; the codec reads this before each frame.
            m_codecCtx->skip_frame = decision.cheap ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
            m_cheap = decision.cheap;
        }
    }
    return send(packet, true);
}

bool Decoder::send(const AVPacket *packet, bool isFrame)
{
    int ret = avcodec_send_packet(m_codecCtx, packet);
    while (ret == AVERROR(EAGAIN)) {
        // The codec holds frames it wants taken first; the packet goes in again
        // afterwards, never dropped (unless the stream has stopped).
        int received = 0;
        if (!receiveFrames(&received))
            return false;
        if (m_stopped.load())
            return true;
        ret = avcodec_send_packet(m_codecCtx, packet);
        if (ret == AVERROR(EAGAIN) && received == 0) {
            qCritical("Could not send video packet: decoder accepts no input and gives no output");
            return false;
        }
    }
    // Taken in, even when what came back is an earlier frame's error: each
    // packet in moves the frame threads on by one.
    m_sinceFrameSent = isFrame ? 0 : m_sinceFrameSent + 1;
    if (ret < 0) {
        qCritical("Could not send video packet: %s", qUtf8Printable(errorText(ret)));
        return false;
    }
    int received = 0;
    return receiveFrames(&received);
}

bool Decoder::passOnHeldFrames()
{
    bool ok = true;
    while (m_sinceFrameSent < m_heldBack && m_passOn && !m_stopped.load()) {
        // Frames that nothing refers to are skipped by the codec: the packet
        // passes on even where the tag were not known.
        const AVDiscard skip = m_codecCtx->skip_frame;
        m_codecCtx->skip_frame = AVDISCARD_NONREF;
        ok = send(m_passOn, false) && ok;
        m_codecCtx->skip_frame = skip;
    }
    return ok;
}

// Takes every frame the codec has ready: one packet can yield more than one.
// Each is offered to the screen however late: while more are decoded behind
// it, the screen's thread takes only the newest when it comes to it.
bool Decoder::receiveFrames(int *received)
{
    for (;;) {
        AVFrame *frame = m_buffer->decodingFrame();
        if (!frame)
            return false;
        const int ret = avcodec_receive_frame(m_codecCtx, frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0) {
            qCritical("Could not receive video frame: %d", ret);
            return false;
        }
        ++*received;
        if (m_stopped.load()) {
            // The stream has ended: what the codec finishes now is shown no more.
            av_frame_unref(frame);
            return true;
        }
        if (!isSupportedFormat(frame->format)) {
            // The view and the screenshots only handle 4:2:0 planes.
            if (!m_formatRefused)
                qCritical("Unsupported video frame format: %d", frame->format);
            m_formatRefused = true;
            av_frame_unref(frame);
            continue;
        }
        m_formatRefused = false;
        if (m_decodedHook)
            m_decodedHook(frame);
        const bool previousSkipped = m_buffer->offerFrame();
        if (!previousSkipped) {
            // A skipped frame's newFrame is still queued and will show this one.
            if (FpsCounter *counter = m_buffer->getFpsCounter())
                counter->addDec();
            emit newFrame();
        }
    }
}

bool Decoder::isSupportedFormat(int format)
{
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
}

bool Decoder::isFullRange(int format, int colorRange)
{
    return format == AV_PIX_FMT_YUVJ420P || colorRange == AVCOL_RANGE_JPEG;
}

void Decoder::onNewFrame()
{
    if (!m_onFrame || !m_buffer)
        return;
    // The frame is the GUI's own until the next take: no lock is held while it
    // is drawn, so decoding goes on meanwhile. It is the newest decoded, so it
    // is drawn however late: the phone may send nothing more while its screen
    // stands still.
    const AVFrame *frame = m_buffer->takeRenderingFrame();
    if (frame && frame->data[0]) {
        const bool fullRange = isFullRange(frame->format, frame->color_range);
        if (fullRange != m_fullRange) {
            m_fullRange = fullRange;
            emit colorRangeChanged(fullRange);
        }
        m_onFrame(frame->width, frame->height, frame->data[0], frame->data[1], frame->data[2], frame->linesize[0],
                  frame->linesize[1], frame->linesize[2]);
        if (FpsCounter *counter = m_buffer->getFpsCounter())
            counter->addRender();
    }
}

void Decoder::peekFrame(FramePeekCallback onPeek)
{
    if (m_buffer)
        m_buffer->peekFrame(std::move(onPeek));
}

FpsCounter *Decoder::getFpsCounter() const
{
    return m_buffer ? m_buffer->getFpsCounter() : nullptr;
}
