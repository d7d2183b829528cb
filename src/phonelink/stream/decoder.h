#pragma once

#include <QObject>

#include <functional>

#include "videobuffer.h"

struct AVCodecContext;
struct AVPacket;

// Called with the newest frame's size, its Y, U and V planes (4:2:0, chroma at
// half width and height) and their line sizes; valid only during the call.
using FrameRenderCallback = std::function<void(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                                               int linesizeY, int linesizeU, int linesizeV)>;

// H.264 to YUV 4:2:0 for one phone. push() runs on the demuxer thread; frames
// reach the render callback on the thread the decoder lives in (the GUI thread).
class Decoder : public QObject
{
    Q_OBJECT
public:
    explicit Decoder(FrameRenderCallback onFrame = FrameRenderCallback(), QObject *parent = nullptr);
    ~Decoder() override;

    bool open();
    void close();
    bool push(const AVPacket *packet);
    void peekFrame(FramePeekCallback onPeek);
    FpsCounter *getFpsCounter() const;

    // Full range (0..255, as YUVJ420P or a frame flagged so) rather than video's 16..235.
    static bool isFullRange(int format, int colorRange);

signals:
    void updateFPS(quint32 fps);
    void newFrame();
    // Before the render callback of the first frame whose range differs from the
    // previous one's (frames start as limited range).
    void colorRangeChanged(bool fullRange);

public slots:
    void onNewFrame();

private:
    bool receiveFrames(int *received);
    static bool isSupportedFormat(int format);

    VideoBuffer *m_buffer = nullptr;
    AVCodecContext *m_codecCtx = nullptr;
    FrameRenderCallback m_onFrame;
    bool m_formatRefused = false;
    bool m_fullRange = false;
};
