#pragma once

// What a thread of ours may ask of the system's scheduler. An ordinary user
// may always lower a thread of its own; raising one above the others of the
// machine needs a grant the system gives only some (on Linux a nice limit or
// the right to set it), so a raise is tried and may do nothing. The platform
// file supplies it.
namespace ThreadPriority {

// The processor cores this process may run on (what the system lets it use,
// which a user may narrow), at least 1.
int usableCores();

// The calling thread's weight: 0 normal, above 0 yielding to other work by
// that many steps, below 0 ahead of it.
int currentThreadLevel();

// Sets the calling thread's weight. Lower levels than 0 are refused where the
// system does not grant them (then false, and the level stays). Threads the
// calling thread starts later take its level.
bool setCurrentThreadLevel(int level);

// The calling thread raised to `level` for as long as this lives, then back
// where it was (going back down is always allowed): for the threads a call
// starts, which take the level of their maker. Nothing when the thread is
// already there or the system refuses.
class ScopedRaise
{
public:
    explicit ScopedRaise(int level);
    ~ScopedRaise();
    ScopedRaise(const ScopedRaise &) = delete;
    ScopedRaise &operator=(const ScopedRaise &) = delete;
    // Whether the thread was raised.
    bool taken() const { return m_taken; }

private:
    int m_previous = 0;
    bool m_taken = false;
};

} // namespace ThreadPriority
