#pragma once

#include <QObject>

#include <atomic>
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
// the newest decoded one each time. Frames are decoded on several threads side
// by side while more of the stream waits, each frame the moment nothing more
// does, so a picture that fell behind catches up on every core without a
// frame of delay once it has. When the picture falls behind the phone,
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
    // moreWaiting: another frame has come in behind this packet, and is pushed
    // next; keyFrameAhead: a key frame has. Without moreWaiting every frame
    // decoded so far is handed on before this returns.
    bool push(const AVPacket *packet, bool moreWaiting = false, bool keyFrameAhead = false);
    // Thread-safe, for the stream's end: a push under way ends at the codec
    // call it is in, and no frame is handed on after it; later pushes take
    // nothing (and are no error) until open().
    void stop();
    void peekFrame(FramePeekCallback onPeek);
    FpsCounter *getFpsCounter() const;

    // Full range (0..255, as YUVJ420P or a frame flagged so) rather than video's 16..235.
    static bool isFullRange(int format, int colorRange);

    // Decoding threads of the next open(); 0 = the measured default.
    void setThreadCount(int threads) { m_threadCount = threads; }
    static int defaultThreadCount();
    // The priority of the decoding threads where the system grants it: ahead
    // of the program's other work and the machine's (see ThreadPriority).
    static constexpr int kDecodingThreadLevel = -5;

    // Whether frames that arrive too late are skipped as BacklogRule says (the
    // default); off, every frame is decoded however late.
    void setBacklogRuleEnabled(bool enabled) { m_backlogRuleEnabled = enabled; }
    const BacklogRule &backlog() const { return m_backlog; }
    void setClockForTesting(Clock clock);
    // Called on the decoding thread with every frame as it comes out of the
    // codec, before the screen may skip it.
    void setDecodedHookForTesting(std::function<void(const AVFrame *)> hook) { m_decodedHook = std::move(hook); }

signals:
    void updateFPS(quint32 fps);
    void newFrame();
    // Before the render callback of the first frame whose range differs from the
    // previous one's (frames start as limited range).
    void colorRangeChanged(bool fullRange);

public slots:
    void onNewFrame();

private:
    bool decode(const AVPacket *packet, bool moreWaiting, bool keyFrameAhead);
    bool send(const AVPacket *packet, bool isFrame);
    bool passOnHeldFrames();
    bool receiveFrames(int *received);
    static bool isSupportedFormat(int format);
    void countSkipped();

    VideoBuffer *m_buffer = nullptr;
    AVCodecContext *m_codecCtx = nullptr;
    FrameRenderCallback m_onFrame;
    std::atomic<bool> m_stopped{false};
    bool m_formatRefused = false;
    bool m_fullRange = false;
    int m_threadCount = 0;
    // Frames the frame threads hold back (threads - 1), and packets taken in
    // since the last frame: below the first, frames wait inside.
    int m_heldBack = 0;
    int m_sinceFrameSent = 0;
    AVPacket *m_passOn = nullptr;
    bool m_backlogRuleEnabled = true;
    BacklogRule m_backlog;
    bool m_cheap = false;
    Clock m_clock;
    std::function<void(const AVFrame *)> m_decodedHook;
};
