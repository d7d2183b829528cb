#pragma once

#include <QObject>

#include <functional>

#include "backlogrule.h"
#include "videobuffer.h"

struct AVCodecContext;
struct AVPacket;

// Called with the newest frame's size, its Y, U and V planes (4:2:0, chroma at
// half width and height) and their line sizes; valid only during the call.
using FrameRenderCallback = std::function<void(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                                               int linesizeY, int linesizeU, int linesizeV)>;

// H.264 to YUV 4:2:0 for one phone. push() runs on the demuxer thread; frames
// reach the render callback on the thread the decoder lives in (the GUI thread),
// the newest decoded one each time. When the picture falls behind the phone,
// BacklogRule decides what can go undecoded.
class Decoder : public QObject
{
    Q_OBJECT
public:
    // Microseconds of a clock that never runs backwards.
    using Clock = std::function<qint64()>;

    explicit Decoder(FrameRenderCallback onFrame = FrameRenderCallback(), QObject *parent = nullptr);
    ~Decoder() override;

    bool open();
    void close();
    // moreWaiting: more of the stream has come in behind this packet;
    // keyFrameAhead: a key frame has.
    bool push(const AVPacket *packet, bool moreWaiting = true, bool keyFrameAhead = false);
    void peekFrame(FramePeekCallback onPeek);
    FpsCounter *getFpsCounter() const;

    // Full range (0..255, as YUVJ420P or a frame flagged so) rather than video's 16..235.
    static bool isFullRange(int format, int colorRange);

    // Slice threads of the next open(); 0 = the measured default.
    void setThreadCount(int threads) { m_threadCount = threads; }
    static int defaultThreadCount();

    // Whether frames that arrive too late are skipped as BacklogRule says (the
    // default); off, every frame is decoded however late.
    void setBacklogRuleEnabled(bool enabled) { m_backlogRuleEnabled = enabled; }
    const BacklogRule &backlog() const { return m_backlog; }
    void setClockForTesting(Clock clock);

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
    void countSkipped();

    VideoBuffer *m_buffer = nullptr;
    AVCodecContext *m_codecCtx = nullptr;
    FrameRenderCallback m_onFrame;
    bool m_formatRefused = false;
    bool m_fullRange = false;
    int m_threadCount = 0;
    bool m_backlogRuleEnabled = true;
    BacklogRule m_backlog;
    bool m_cheap = false;
    Clock m_clock;
};
