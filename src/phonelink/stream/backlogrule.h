#pragma once

#include <QtGlobal>

// How far the picture has fallen behind the phone, and what the decoder does
// about it. Each frame's presentation time (the phone's clock, microseconds) is
// set against the moment it reaches the decoder (our clock, microseconds): the
// frame that ever came fastest sets the zero, so the lag of a frame is how much
// longer than that one it took to get here. Everything in between (the phone's
// sending, the socket's buffers, our own decoding of earlier frames) counts.
//
// The rule:
//  - more than kBehindUs behind: decode cheaper (skip frames no other frame
//    refers to) and show nothing that old, nor a frame that is that old once
//    decoded. The picture waits while the decoder has the time to itself;
//    below kCaughtUpUs it decodes as usual again.
//  - still behind and not on course to be within kBehindUs in kCatchUpUs (the
//    least lag of each kTrendUs window against the one before): decode nothing
//    until a key frame that is not behind, which starts the picture afresh.
// Short of that skip, every frame that others refer to is decoded, so what is
// shown is always exactly the phone's picture.
//
// All of that only while more of the stream waits behind the frame. A frame
// with nothing behind it is the newest there is: it is shown, and no decoding
// could make up its lag, which lies on the road from the phone (a slower
// network, say). A lag that holds from one window to the next while the stream
// runs dry in them is that road's: it becomes part of the zero.
class BacklogRule
{
public:
    static constexpr qint64 kBehindUs = 100000;
    static constexpr qint64 kCaughtUpUs = 50000;
    static constexpr qint64 kTrendUs = 500000;
    static constexpr qint64 kCatchUpUs = 2000000;
    // Skipping to a key frame: after this long, any key frame will do (it sets a
    // new zero: a phone whose times do not follow the clock cannot freeze the
    // picture for good) ...
    static constexpr qint64 kKeyWaitUs = 3000000;
    // ... and after this long, any frame (a stream that flags no key frames).
    static constexpr qint64 kGiveUpUs = 15000000;
    // The two clocks may run at slightly different rates: the zero is let
    // forward by this much per second of ours, far more than crystals drift.
    static constexpr qint64 kDriftPpm = 500;

    enum class Action {
        Decode,      // decode, and show the frame
        DecodeStale, // decode (others refer to it), but do not show it
        Drop,        // skip: a key frame starts the picture afresh
    };

    struct Decision
    {
        Action action = Action::Decode;
        bool cheap = false; // skip frames that no other frame refers to
        qint64 lagUs = 0;
    };

    // One frame packet. ptsUs < 0: the phone gave no time (the lag is taken as
    // the last one). moreWaiting: more of the stream has come in behind it.
    Decision onFrame(qint64 ptsUs, bool keyFrame, qint64 nowUs, bool moreWaiting = true);
    void reset();

    qint64 lagUs() const { return m_lagUs; }
    Action lastAction() const { return m_lastAction; }
    // How far behind a frame of this time is at nowUs, on the zero measured so
    // far (0 before the first frame or without a time): for a frame that took
    // long to decode or to draw.
    qint64 ageUs(qint64 ptsUs, qint64 nowUs) const { return m_started && ptsUs >= 0 ? nowUs - ptsUs - m_zeroUs : 0; }

private:
    qint64 measure(qint64 ptsUs, qint64 nowUs);
    Decision decide(qint64 ptsUs, bool keyFrame, qint64 nowUs, bool moreWaiting);
    bool fallingBehind(qint64 lagUs, qint64 nowUs, bool moreWaiting);
    void forgetTrend();
    bool resumes(qint64 ptsUs, bool keyFrame, qint64 nowUs);

    bool m_started = false;
    qint64 m_zeroUs = 0; // the smallest (arrival - pts) seen, let forward for drift
    qint64 m_lastPtsUs = 0;
    qint64 m_lastNowUs = 0;
    qint64 m_lagUs = 0;
    bool m_cheap = false;
    Action m_lastAction = Action::Decode;
    // Behind: the window being watched, and the least lag of the one before.
    qint64 m_windowFromUs = -1;
    qint64 m_windowMinUs = 0;
    qint64 m_previousMinUs = -1;
    bool m_windowRanDry = false; // a frame in it had nothing behind it
    // Skipping to a key frame since (-1: not skipping).
    qint64 m_skippingSinceUs = -1;
};
