#include "backlogrule.h"

#include <algorithm>

void BacklogRule::reset()
{
    *this = BacklogRule();
}

qint64 BacklogRule::measure(qint64 ptsUs, qint64 nowUs)
{
    const qint64 offset = nowUs - ptsUs;
    // A time that steps back is a new clock on the phone (its encoder started
    // again): the lag is measured afresh from there.
    if (!m_started || ptsUs < m_lastPtsUs) {
        m_started = true;
        m_zeroUs = offset;
    } else {
        const qint64 elapsed = std::max<qint64>(0, nowUs - m_lastNowUs);
        m_zeroUs = std::min(m_zeroUs + elapsed * kDriftPpm / 1000000, offset);
    }
    m_lastPtsUs = ptsUs;
    m_lastNowUs = nowUs;
    return offset - m_zeroUs;
}

BacklogRule::Decision BacklogRule::onFrame(qint64 ptsUs, bool keyFrame, qint64 nowUs, bool moreWaiting)
{
    const Decision decision = decide(ptsUs, keyFrame, nowUs, moreWaiting);
    m_lastAction = decision.action;
    return decision;
}

BacklogRule::Decision BacklogRule::decide(qint64 ptsUs, bool keyFrame, qint64 nowUs, bool moreWaiting)
{
    m_lagUs = ptsUs >= 0 ? measure(ptsUs, nowUs) : m_lagUs;
    if (m_skippingSinceUs >= 0) {
        if (!resumes(ptsUs, keyFrame, nowUs))
            return {Action::Drop, m_cheap, m_lagUs};
        m_skippingSinceUs = -1;
    }
    const qint64 lag = m_lagUs;
    if (lag > kBehindUs)
        m_cheap = true;
    else if (lag < kCaughtUpUs)
        m_cheap = false;
    if (lag <= kBehindUs) {
        forgetTrend();
        return {Action::Decode, m_cheap, lag};
    }
    const bool behind = fallingBehind(lag, nowUs, moreWaiting);
    // Nothing newer to show instead, nothing queued to catch up by skipping.
    if (!moreWaiting)
        return {Action::Decode, false, m_lagUs};
    if (m_lagUs <= kBehindUs) // the road's delay, now part of the zero
        return {Action::Decode, m_cheap, m_lagUs};
    if (!keyFrame && behind) {
        m_skippingSinceUs = nowUs;
        forgetTrend();
        return {Action::Drop, m_cheap, lag};
    }
    return {Action::DecodeStale, m_cheap, lag};
}

void BacklogRule::forgetTrend()
{
    m_windowFromUs = -1;
    m_previousMinUs = -1;
    m_windowRanDry = false;
}

// The least lag of a window leaves out the jitter of single frames. A lag that
// shrinks fast enough is being caught up (after a stall, say): decoding on is
// then the quickest way back; one that does not, will not be. Unless the stream
// ran dry in the window: then nothing was queued to catch up, and a lag that
// does not shrink is the road's own.
bool BacklogRule::fallingBehind(qint64 lagUs, qint64 nowUs, bool moreWaiting)
{
    if (m_windowFromUs < 0) {
        m_windowFromUs = nowUs;
        m_windowMinUs = lagUs;
        m_windowRanDry = !moreWaiting;
        return false;
    }
    m_windowMinUs = std::min(m_windowMinUs, lagUs);
    m_windowRanDry = m_windowRanDry || !moreWaiting;
    const qint64 elapsed = nowUs - m_windowFromUs;
    if (elapsed < kTrendUs)
        return false;
    bool behind = false;
    if (m_previousMinUs >= 0) {
        const qint64 shrunk = m_previousMinUs - m_windowMinUs;
        const qint64 left = m_windowMinUs - kBehindUs;
        behind = shrunk <= 0 || left * elapsed > shrunk * kCatchUpUs;
        if (m_windowRanDry && behind) {
            m_zeroUs += m_windowMinUs;
            m_lagUs = std::max<qint64>(0, lagUs - m_windowMinUs);
            m_cheap = m_lagUs > kBehindUs;
            forgetTrend();
            return false;
        }
    }
    m_previousMinUs = m_windowMinUs;
    m_windowFromUs = nowUs;
    m_windowMinUs = lagUs;
    m_windowRanDry = !moreWaiting;
    return behind;
}

// Skipping ends at a key frame that is not behind: one from the backlog would
// only be behind again.
bool BacklogRule::resumes(qint64 ptsUs, bool keyFrame, qint64 nowUs)
{
    const qint64 skipped = nowUs - m_skippingSinceUs;
    if (keyFrame && m_lagUs <= kBehindUs)
        return true;
    if ((keyFrame && skipped >= kKeyWaitUs) || skipped >= kGiveUpUs) {
        // Whatever the times said, this frame is where the picture goes on.
        if (ptsUs >= 0)
            m_zeroUs = nowUs - ptsUs;
        m_lagUs = 0;
        return true;
    }
    return false;
}
