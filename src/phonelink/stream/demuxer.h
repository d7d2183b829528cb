#pragma once

#include <QMutex>
#include <QPointer>
#include <QThread>

#include <functional>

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
// whether more of the stream has already come in behind the frame.
class Demuxer : public QThread
{
    Q_OBJECT
public:
    // Largest payload taken from the wire; a longer one ends the stream instead
    // of being allocated. A 4K key frame at a high bit rate stays well below it.
    static constexpr quint32 kMaxPacketSize = 16 * 1024 * 1024;
    static constexpr int kHeaderSize = 12;

    // Fills buffer with exactly size bytes of the stream; false when it ended.
    using ByteReader = std::function<bool(char *buffer, int size)>;

    explicit Demuxer(QObject *parent = nullptr);
    ~Demuxer() override;

    void installVideoSocket(VideoSocket *socket);
    void setFpsCounter(FpsCounter *counter);
    bool startDecode();
    // Thread-safe: interrupts the blocking read so the thread ends promptly.
    void stopDecode();
    void waitDecode();
    // What the thread does with the socket, done on the calling thread with
    // bytes from read: for feeding the stream without a socket (fuzzing).
    void demux(const ByteReader &read);

signals:
    void onStreamStop();
    void getFrame(AVPacket *packet, bool moreWaiting);
    void getConfigFrame(AVPacket *packet);

protected:
    void run() override;

private:
    void runStream(const ByteReader &read);
    bool receivePacket(const ByteReader &read, AVPacket *packet);
    bool pushPacket(AVPacket *packet);
    bool processFrame(AVPacket *packet);
    bool receiveExactly(char *buffer, int size);
    bool moreWaiting();
    void dropSocket();

    QPointer<FpsCounter> m_fpsCounter;
    // Guards the socket pointer between the GUI thread (install, stop) and this
    // thread, which deletes the socket when the stream ends.
    QMutex m_socketMutex;
    QPointer<VideoSocket> m_videoSocket;
    AVCodecContext *m_codecCtx = nullptr;
    AVCodecParserContext *m_parser = nullptr;
    AVPacket *m_pending = nullptr;
};
