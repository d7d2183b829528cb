#pragma once

#include <QtGlobal>

// How far the picture has fallen behind the phone, and what the decoder does
// about it. Each frame's presentation time (the phone's clock, microseconds) is
// set against the moment it reaches the decoder (our clock, microseconds): the
// frame that ever came fastest sets the zero, so the lag of a frame is how much
// longer than that one it took to get here. Everything in between (the phone's
// sending, the socket's buffers, our own decoding of earlier frames) counts.
//
// Every frame a phone sends is one that later frames are built on, up to the
// next key frame (seconds away), so a frame skipped leaves nothing decodable
// until then: the picture would stand still. The rule therefore keeps decoding
// and showing, however late, and skips only what no later frame needs:
//  - more than kBehindUs behind: frames that no other frame refers to (rare from
//    a phone), until the lag is below kCaughtUpUs again;
//  - more than kBehindUs behind with a key frame already in behind this frame:
//    everything up to that key frame (the frames in between refer to the ones
//    skipped), which starts the picture afresh at once.
// When decoding is slower than the stream for good, nothing else bounds the
// lag: it grows until the next key frame comes in, and drops back there. The
// rule notes that state (more than kFarBehindUs behind and still growing from
// one kTrendUs window to the next) so that it can be told.
//
// A frame with nothing of the stream behind it is the newest there is: no
// decoding could make up its lag, which lies on the road from the phone (a
// slower network, say). A lag that holds from one window to the next while the
// stream runs dry in them is that road's: it becomes part of the zero.
class BacklogRule
{
public:
    static constexpr qint64 kBehindUs = 100000;
    static constexpr qint64 kCaughtUpUs = 50000;
    static constexpr qint64 kTrendUs = 500000;
    static constexpr qint64 kFarBehindUs = 1000000;
    // A lag not on course to be below kBehindUs within this, while the stream
    // ran dry, is the road's.
    static constexpr qint64 kCatchUpUs = 2000000;
    // The two clocks may run at slightly different rates: the zero is let
    // forward by this much per second of ours, far more than crystals drift.
    static constexpr qint64 kDriftPpm = 500;

    enum class Action {
        Decode, // decode, and show the frame
        Drop,   // skip: a key frame behind it starts the picture afresh
    };

    struct Decision
    {
        Action action = Action::Decode;
        bool cheap = false; // skip frames that no other frame refers to
        qint64 lagUs = 0;
    };

    // One frame packet. ptsUs < 0: the phone gave no time (the lag is taken as
    // the last one). moreWaiting: more of the stream has come in behind it;
    // keyFrameAhead: a key frame has come in behind it.
    Decision onFrame(qint64 ptsUs, qint64 nowUs, bool moreWaiting = true, bool keyFrameAhead = false);
    void reset();

    qint64 lagUs() const { return m_lagUs; }
    Action lastAction() const { return m_lastAction; }
    // Far behind and still falling further: only the next key frame catches up.
    bool fallingBehind() const { return m_fallingBehind; }

private:
    qint64 measure(qint64 ptsUs, qint64 nowUs);
    Decision decide(qint64 ptsUs, qint64 nowUs, bool moreWaiting, bool keyFrameAhead);
    void watchTrend(qint64 lagUs, qint64 nowUs, bool moreWaiting);
    void forgetTrend();

    bool m_started = false;
    qint64 m_zeroUs = 0; // the smallest (arrival - pts) seen, let forward for drift
    qint64 m_lastPtsUs = 0;
    qint64 m_lastNowUs = 0;
    qint64 m_lagUs = 0;
    bool m_cheap = false;
    bool m_fallingBehind = false;
    bool m_skipping = false; // to the key frame ahead
    Action m_lastAction = Action::Decode;
    // Behind: the window being watched, and the least lag of the one before.
    qint64 m_windowFromUs = -1;
    qint64 m_windowMinUs = 0;
    qint64 m_previousMinUs = -1;
    bool m_windowRanDry = false; // a frame in it had nothing behind it
};
