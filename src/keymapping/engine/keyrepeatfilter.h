#pragma once

#include "keymapping/engine/heldkeys.h"

#include <functional>
#include <memory>

class MappingClock;
class QKeyEvent;

// The engine's view of the keyboard, whatever the X server sends: a key's
// first press, its repeats and its release, each passed on once. A press of a
// key already held is a repeat and goes on marked as one; a release of a key
// not held is dropped. Where the server does not grant detectable auto-repeat
// it repeats a held key as a release and a press at one server time: such a
// release waits briefly for its press and, when it comes, both are the repeat.
// GUI thread.
class KeyRepeatFilter
{
public:
    using Deliver = std::function<void(const QKeyEvent &event)>;

    // How long a release of a key from the X server waits for the press of a
    // repeat: the server sends the two together, so this covers the time they
    // take to be read; a real release reaches the phone this much later. Then
    // the release looks again after the input already read has been handled,
    // and again while more of the server's input waits unread (a program that
    // gets no time to read it), up to the longest wait.
    static constexpr int kRepeatPairWaitMs = 50;
    static constexpr int kRepeatPairRecheckMs = 2;
    static constexpr int kRepeatPairLongestWaitMs = 250;

    // The clock is not owned and must outlive the filter.
    KeyRepeatFilter(MappingClock *clock, Deliver deliver);
    ~KeyRepeatFilter();
    KeyRepeatFilter(const KeyRepeatFilter &) = delete;
    KeyRepeatFilter &operator=(const KeyRepeatFilter &) = delete;

    // Whether the server sends a held key's repeats as presses alone.
    void setDetectableAutoRepeat(bool granted) { m_detectable = granted; }
    bool isDetectableAutoRepeat() const { return m_detectable; }
    // Whether input from the window system waits that the program has not read.
    void setInputWaiting(std::function<bool()> waiting) { m_inputWaiting = std::move(waiting); }

    void keyEvent(const QKeyEvent &event);
    // Each held key is released once, as it was pressed: the keys go elsewhere
    // (the window lost the focus) and their real releases will not come here.
    void releaseHeld();
    // Held keys are forgotten without releases: whoever held them is gone.
    void forget();
    bool isHolding() const { return !m_held.isEmpty() || m_pendingRelease; }

private:
    void pendingWaitEnded();
    void deliverPending();
    void dropPending();

    MappingClock *m_clock;
    Deliver m_deliver;
    HeldKeys m_held;
    bool m_detectable = false;
    // A release that waits for the press of a repeat.
    std::unique_ptr<QKeyEvent> m_pendingRelease;
    int m_pendingTimer = 0;
    qint64 m_pendingSinceMs = 0;
    // Whether the last look found input waiting (so at first: look again).
    bool m_pendingLookedWaiting = true;
    std::function<bool()> m_inputWaiting;
};
