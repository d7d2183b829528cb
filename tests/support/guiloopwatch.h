#pragma once

// Watches the GUI thread's event loop while something runs: a 10 ms timer on
// that thread, how many ticks came, the longest gap between two (by the
// monotonic clock, and by the GUI thread's own processor time: how long our
// work held the loop, whatever else the machine ran meanwhile), the longest
// stand (the gap less the time the thread waited for a processor: work and
// blocking waits, such as a socket waited on outside the loop, but not the
// machine's load), and the most heap in use. Also the processor time the whole
// process has used, which load on the machine hardly changes.
//
//   QuibTest::GuiLoopWatch watch;
//   ... run the work, spinning the event loop ...
//   QVERIFY(watch.longestGapMs() <= 100);

#include <QElapsedTimer>
#include <QObject>
#include <QTimerEvent>

#include <cstdio>
#include <ctime>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace QuibTest {

// How much slower work runs in a sanitizer build: its allocator serves Qt's
// allocations too, and text layout allocates at every turn (about ten times,
// measured on the help texts). Bounds on work are for the program as players
// run it.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kInstrumentedSlowdown = 10;
#else
constexpr int kInstrumentedSlowdown = 1;
#endif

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

// Processor time of all the process's threads, in milliseconds.
inline double processCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor time of the calling thread, in milliseconds.
inline double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// How long the calling thread has waited for a processor while it could run,
// in milliseconds (the kernel's scheduler statistics); 0 where they are missing.
inline double threadRunQueueWaitMs()
{
    FILE *file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file)
        return 0;
    unsigned long long onCpu = 0;
    unsigned long long waiting = 0;
    const int read = std::fscanf(file, "%llu %llu", &onCpu, &waiting);
    std::fclose(file);
    return read == 2 ? double(waiting) / 1e6 : 0;
}

class GuiLoopWatch : public QObject
{
public:
    explicit GuiLoopWatch(int intervalMs = 10)
    {
        m_cpuAtStart = processCpuMs();
        m_clock.start();
        restart();
        startTimer(intervalMs, Qt::PreciseTimer);
    }
    // Forgets what was seen so far (a set-up that may take its time).
    void restart()
    {
        m_last = m_clock.elapsed();
        m_lastWork = threadCpuMs();
        m_lastQueued = threadRunQueueWaitMs();
        m_longestGap = 0;
        m_longestWorkGap = 0;
        m_longestStand = 0;
        m_ticks = 0;
        m_heapAtStart = m_heapPeak = heapInUse();
    }
    int ticks() const { return m_ticks; }
    qint64 longestGapMs() const { return qMax(m_longestGap, m_clock.elapsed() - m_last); }
    // Call on the GUI thread.
    double longestWorkGapMs() const { return qMax(m_longestWorkGap, threadCpuMs() - m_lastWork); }
    // Call on the GUI thread.
    double longestStandMs() const { return qMax(m_longestStand, standSince(m_clock.elapsed())); }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    qint64 heapGrowth() const { return m_heapPeak - m_heapAtStart; }
    double cpuMs() const { return processCpuMs() - m_cpuAtStart; }

protected:
    void timerEvent(QTimerEvent *) override
    {
        const qint64 now = m_clock.elapsed();
        m_longestGap = qMax(m_longestGap, now - m_last);
        m_longestStand = qMax(m_longestStand, standSince(now));
        m_last = now;
        m_lastQueued = threadRunQueueWaitMs();
        const double work = threadCpuMs();
        m_longestWorkGap = qMax(m_longestWorkGap, work - m_lastWork);
        m_lastWork = work;
        ++m_ticks;
        m_heapPeak = qMax(m_heapPeak, heapInUse());
    }

private:
    // The gap from the last tick to `now`, less the time waited for a processor.
    // (A tick's own interval is in it: the loop sleeps until the timer is due.)
    double standSince(qint64 now) const { return double(now - m_last) - (threadRunQueueWaitMs() - m_lastQueued); }

    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestGap = 0;
    double m_lastWork = 0;
    double m_longestWorkGap = 0;
    double m_lastQueued = 0;
    double m_longestStand = 0;
    int m_ticks = 0;
    qint64 m_heapAtStart = 0;
    qint64 m_heapPeak = 0;
    double m_cpuAtStart = 0;
};

} // namespace QuibTest
