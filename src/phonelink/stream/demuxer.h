#pragma once

#include <QMutex>
#include <QPointer>
#include <QThread>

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
// getFrame, which the decoder takes by a direct connection on this thread.
class Demuxer : public QThread
{
    Q_OBJECT
public:
    // Largest payload taken from the wire; a longer one ends the stream instead
    // of being allocated. A 4K key frame at a high bit rate stays well below it.
    static constexpr quint32 kMaxPacketSize = 16 * 1024 * 1024;
    static constexpr int kHeaderSize = 12;

    explicit Demuxer(QObject *parent = nullptr);
    ~Demuxer() override;

    void installVideoSocket(VideoSocket *socket);
    void setFpsCounter(FpsCounter *counter);
    bool startDecode();
    // Thread-safe: interrupts the blocking read so the thread ends promptly.
    void stopDecode();
    void waitDecode();

signals:
    void onStreamStop();
    void getFrame(AVPacket *packet);
    void getConfigFrame(AVPacket *packet);

protected:
    void run() override;

private:
    void runStream();
    bool receivePacket(AVPacket *packet);
    bool pushPacket(AVPacket *packet);
    bool processFrame(AVPacket *packet);
    bool receiveExactly(char *buffer, int size);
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
