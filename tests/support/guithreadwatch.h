#pragma once

// A timer on the GUI thread while something runs there: how many ticks came,
// the longest gap between two by the clock, the longest stretch of work the
// thread did between two (its own CPU time, which a busy machine that takes
// the CPU away does not add to), and the most heap in use.
//
// The gap by the clock is what the player sees; the work between two ticks is
// what the program controls. When a gap bound fails, the work says whether
// the program or the machine made the gap.

#include <QElapsedTimer>
#include <QObject>

#include <malloc.h>
#include <time.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace QuibTest {

// Heap bytes this process has in use (big blocks that malloc maps count too).
// Under AddressSanitizer freed blocks wait in its quarantine, so its own count
// of live bytes is taken instead.
inline qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// CPU time the calling thread has used, in microseconds.
inline qint64 threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

class GuiThreadWatch : public QObject
{
public:
    explicit GuiThreadWatch(int intervalMs = 10)
    {
        m_heapAtStart = m_heapPeak = heapInUse();
        m_clock.start();
        m_cpuAtLast = threadCpuUs();
        m_timerId = startTimer(intervalMs, Qt::PreciseTimer);
    }
    int ticks() const { return m_ticks; }
    qint64 longestGapMs() const { return qMax(m_longestGap, m_clock.elapsed() - m_last); }
    // The most CPU time the GUI thread spent between two ticks, in ms. Only
    // meaningful when read on the GUI thread (it takes the stretch up to now).
    double longestWorkMs() const { return qMax(m_longestWorkUs, threadCpuUs() - m_cpuAtLast) / 1000.0; }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    qint64 heapGrowth() const { return m_heapPeak - m_heapAtStart; }
    // Forgets what was seen so far (a set-up that may take its time).
    void restart()
    {
        m_last = m_clock.elapsed();
        m_cpuAtLast = threadCpuUs();
        m_longestGap = 0;
        m_longestWorkUs = 0;
        m_ticks = 0;
        m_heapAtStart = m_heapPeak = heapInUse();
    }

protected:
    void timerEvent(QTimerEvent *) override
    {
        const qint64 now = m_clock.elapsed();
        const qint64 cpu = threadCpuUs();
        m_longestGap = qMax(m_longestGap, now - m_last);
        m_longestWorkUs = qMax(m_longestWorkUs, cpu - m_cpuAtLast);
        m_last = now;
        m_cpuAtLast = cpu;
        ++m_ticks;
        m_heapPeak = qMax(m_heapPeak, heapInUse());
    }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestGap = 0;
    qint64 m_cpuAtLast = 0;
    qint64 m_longestWorkUs = 0;
    int m_ticks = 0;
    int m_timerId = 0;
    qint64 m_heapAtStart = 0;
    qint64 m_heapPeak = 0;
};

} // namespace QuibTest
