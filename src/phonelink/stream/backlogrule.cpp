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

BacklogRule::Decision BacklogRule::onFrame(qint64 ptsUs, qint64 nowUs, bool moreWaiting, bool keyFrameAhead)
{
    const Decision decision = decide(ptsUs, nowUs, moreWaiting, keyFrameAhead);
    m_lastAction = decision.action;
    return decision;
}

BacklogRule::Decision BacklogRule::decide(qint64 ptsUs, qint64 nowUs, bool moreWaiting, bool keyFrameAhead)
{
    m_lagUs = ptsUs >= 0 ? measure(ptsUs, nowUs) : m_lagUs;
    if (m_lagUs <= kBehindUs) {
        forgetTrend();
        m_fallingBehind = false;
    } else {
        watchTrend(m_lagUs, nowUs, moreWaiting);
    }
    if (m_lagUs > kBehindUs)
        m_cheap = true;
    else if (m_lagUs < kCaughtUpUs)
        m_cheap = false;
    // Once skipping, on to the key frame: the frames in between refer to the
    // ones skipped, however little behind they are.
    m_skipping = keyFrameAhead && (m_skipping || m_lagUs > kBehindUs);
    if (m_skipping)
        return {Action::Drop, m_cheap, m_lagUs};
    // The newest frame there is gets decoded whole, whatever refers to it.
    return {Action::Decode, m_cheap && moreWaiting, m_lagUs};
}

void BacklogRule::forgetTrend()
{
    m_windowFromUs = -1;
    m_previousMinUs = -1;
    m_windowRanDry = false;
}

// The least lag of a window leaves out the jitter of single frames. One that
// does not shrink fast enough to be caught up from one window to the next
// while the stream ran dry in them had nothing queued to catch up by: it is
// the road's own. One that grows past kFarBehindUs with the stream queued is
// decoding that cannot keep up.
void BacklogRule::watchTrend(qint64 lagUs, qint64 nowUs, bool moreWaiting)
{
    if (m_windowFromUs < 0) {
        m_windowFromUs = nowUs;
        m_windowMinUs = lagUs;
        m_windowRanDry = !moreWaiting;
        return;
    }
    m_windowMinUs = std::min(m_windowMinUs, lagUs);
    m_windowRanDry = m_windowRanDry || !moreWaiting;
    if (nowUs - m_windowFromUs < kTrendUs)
        return;
    if (m_previousMinUs >= 0) {
        const qint64 shrunk = m_previousMinUs - m_windowMinUs;
        const qint64 left = m_windowMinUs - kBehindUs;
        const bool catchingUp = shrunk > 0 && left * (nowUs - m_windowFromUs) <= shrunk * kCatchUpUs;
        if (m_windowRanDry && !catchingUp) {
            m_zeroUs += m_windowMinUs;
            m_lagUs = std::max<qint64>(0, lagUs - m_windowMinUs);
            m_cheap = m_lagUs > kBehindUs;
            m_fallingBehind = false;
            forgetTrend();
            return;
        }
        m_fallingBehind = m_windowMinUs > m_previousMinUs && m_windowMinUs > kFarBehindUs;
    }
    m_previousMinUs = m_windowMinUs;
    m_windowFromUs = nowUs;
    m_windowMinUs = lagUs;
    m_windowRanDry = !moreWaiting;
}
