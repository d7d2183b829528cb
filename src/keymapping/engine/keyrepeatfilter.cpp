#include "keyrepeatfilter.h"

#include "keymapping/engine/mappingclock.h"

#include <QKeyEvent>

namespace {

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent &event, QEvent::Type type, bool autoRepeat)
{
    auto copy = std::make_unique<QKeyEvent>(type, event.key(), event.modifiers(), event.nativeScanCode(),
                                            event.nativeVirtualKey(), event.nativeModifiers(), event.text(), autoRepeat,
                                            event.count());
    copy->setTimestamp(event.timestamp());
    return copy;
}

} // namespace

KeyRepeatFilter::KeyRepeatFilter(MappingClock *clock, Deliver deliver)
    : m_clock(clock)
    , m_deliver(std::move(deliver))
{}

KeyRepeatFilter::~KeyRepeatFilter()
{
    if (m_clock)
        m_clock->stop(m_pendingTimer);
}

void KeyRepeatFilter::keyEvent(const QKeyEvent &event)
{
    const QEvent::Type type = event.type();
    if (type == QEvent::KeyPress) {
        if (m_pendingRelease && HeldKeys::idOf(*m_pendingRelease) == HeldKeys::idOf(event) &&
            m_pendingRelease->timestamp() == event.timestamp()) {
            // The server's repeat: the key stays down.
            dropPending();
        } else {
            deliverPending();
        }
        const bool repeat = m_held.press(event);
        if (event.isAutoRepeat() == repeat)
            m_deliver(event);
        else
            m_deliver(*copyOf(event, type, repeat));
        return;
    }
    if (type != QEvent::KeyRelease)
        return;
    deliverPending();
    if (!m_held.isHeld(event))
        return;
    // Qt saw the repeat's press behind this release.
    if (event.isAutoRepeat())
        return;
    // Keys the program makes itself, and any key where the server tells
    // repeats apart, are released at once.
    if (m_detectable || event.nativeScanCode() == 0 || !m_clock) {
        m_held.release(event);
        m_deliver(event);
        return;
    }
    m_pendingRelease = copyOf(event, type, false);
    m_pendingSinceMs = m_clock->nowMs();
    m_pendingLookedWaiting = true;
    m_pendingTimer = m_clock->start(kRepeatPairWaitMs, false, [this] { pendingWaitEnded(); });
}

void KeyRepeatFilter::pendingWaitEnded()
{
    m_pendingTimer = 0;
    // A timer that comes due runs before the input read meanwhile is handed
    // on, so the release is let go only at a look that follows one which found
    // no input waiting unread: what was read by then has been handed on.
    const bool waiting = m_inputWaiting && m_inputWaiting();
    if ((waiting || m_pendingLookedWaiting) && m_clock->nowMs() - m_pendingSinceMs < kRepeatPairLongestWaitMs) {
        m_pendingLookedWaiting = waiting;
        m_pendingTimer = m_clock->start(kRepeatPairRecheckMs, false, [this] { pendingWaitEnded(); });
        return;
    }
    deliverPending();
}

void KeyRepeatFilter::deliverPending()
{
    if (!m_pendingRelease)
        return;
    m_clock->stop(m_pendingTimer);
    m_pendingTimer = 0;
    const std::unique_ptr<QKeyEvent> release = std::move(m_pendingRelease);
    m_held.release(*release);
    m_deliver(*release);
}

void KeyRepeatFilter::dropPending()
{
    if (m_clock)
        m_clock->stop(m_pendingTimer);
    m_pendingTimer = 0;
    m_pendingRelease.reset();
}

void KeyRepeatFilter::releaseHeld()
{
    deliverPending();
    const QVector<HeldKeys::Key> keys = m_held.takeAll();
    for (const HeldKeys::Key &key : keys) {
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.scanCode, key.virtualKey, key.nativeModifiers,
                          key.text, false, 1);
        m_deliver(release);
    }
}

void KeyRepeatFilter::forget()
{
    dropPending();
    m_held.clear();
}
