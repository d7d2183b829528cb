#pragma once

#include <QMutex>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <deque>

// Complete, so that the packet signals can be connected (Qt needs the type).
extern "C" {
#include <libavcodec/packet.h>
}

struct AVCodecContext;
struct AVCodecParserContext;
class FpsCounter;
class VideoSocket;

// The video stream's reader thread: cuts the socket's bytes into packets, merges
// configuration packets into the frame that follows and hands every frame on by
// getFrame, which the decoder takes by a direct connection on this thread, with
// whether another whole frame has already come in behind the frame (it is
// handed on next, at once) and whether a key frame has. Before it hands a frame on, it takes in every whole packet that
// has already come, so that a decoder that fell behind sees the key frames it
// can skip ahead to.
class Demuxer : public QThread
{
    Q_OBJECT
public:
    // Largest payload taken from the wire; a longer one ends the stream instead
    // of being allocated. A 4K key frame at a high bit rate stays well below it.
    static constexpr quint32 kMaxPacketSize = 16 * 1024 * 1024;
    static constexpr int kHeaderSize = 12;
    // Frames taken in ahead of the decoder, at most: a minute of a 60 fps
    // stream, or this many bytes. Beyond, the rest waits in the socket.
    static constexpr int kMaxAheadFrames = 3600;
    static constexpr qint64 kMaxAheadBytes = 4 * qint64(kMaxPacketSize);

    // Where the stream's bytes come from: the socket, or a fuzzer's or a test's.
    class ByteSource
    {
    public:
        virtual ~ByteSource() = default;
        // Fills buffer with exactly size bytes, waiting for them; false when
        // the stream ended.
        virtual bool read(char *buffer, int size) = 0;
        // Without waiting: whether at least size bytes have come in unread.
        virtual bool hasWaiting(qint64 size) = 0;
        // The next size bytes, left unread; only after hasWaiting(size).
        virtual void peek(char *buffer, int size) = 0;
    };

    explicit Demuxer(QObject *parent = nullptr);
    ~Demuxer() override;

    void installVideoSocket(VideoSocket *socket);
    void setFpsCounter(FpsCounter *counter);
    bool startDecode();
    // Thread-safe: interrupts the blocking read so the thread ends promptly.
    // The frame being handed on is the last: frames already taken in ahead are
    // dropped.
    void stopDecode();
    void waitDecode();
    // What the thread does with the socket, done on the calling thread with
    // bytes from source: for feeding the stream without a socket (fuzzing,
    // tests).
    void demux(ByteSource &source);

signals:
    void onStreamStop();
    void getFrame(AVPacket *packet, bool moreWaiting, bool keyFrameAhead);
    void getConfigFrame(AVPacket *packet);

protected:
    void run() override;

private:
    struct Ahead
    {
        AVPacket *packet = nullptr;
        bool carriesConfig = false;
    };

    void runStream(ByteSource &source);
    bool takeIn(ByteSource &source, AVPacket *packet);
    bool wholePacketWaiting(ByteSource &source);
    bool receivePacket(ByteSource &source, AVPacket *packet);
    bool pushPacket(AVPacket *packet);
    bool queueFrame(AVPacket *packet, bool carriesConfig);
    void handOnFirst(AVPacket *reusable);
    void clearAhead();
    void dropSocket();
    bool stopping() const { return m_stopping.load(); }

    QPointer<FpsCounter> m_fpsCounter;
    std::atomic<bool> m_stopping{false};
    // Guards the socket pointer between the GUI thread (install, stop) and this
    // thread, which deletes the socket when the stream ends.
    QMutex m_socketMutex;
    QPointer<VideoSocket> m_videoSocket;
    AVCodecContext *m_codecCtx = nullptr;
    AVCodecParserContext *m_parser = nullptr;
    AVPacket *m_pending = nullptr;
    // Frames taken in and not yet handed on, oldest first.
    std::deque<Ahead> m_ahead;
    qint64 m_aheadBytes = 0;
    int m_keyFramesAhead = 0;
};
