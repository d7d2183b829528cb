/*
 * Gathers counts from several threads in atomics. Once a second a timer swaps them for zero and
 * emits the totals. start() and stop() must run on the object's own thread, as Qt timers require.
 */
#include "fpscounter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTimerEvent>

namespace {
FpsCounter *s_counter = nullptr;
QMutex s_counterMutex;
} // namespace

FpsCounter *FpsCounter::instance()
{
    QMutexLocker locker(&s_counterMutex);
    // Shared by every decoder and kept to the end of the process: a session
    // that ends must not pull the counter from under the others.
    if (!s_counter)
        s_counter = new FpsCounter();
    return s_counter;
}

FpsCounter::FpsCounter(QObject *parent)
    : QObject(parent)
{}

FpsCounter::~FpsCounter()
{
    QMutexLocker locker(&s_counterMutex);
    if (s_counter == this)
        s_counter = nullptr;
}

void FpsCounter::start()
{
    resetCounts();
    // A repeated start() replaces the running timer, so two never tick side by side; the
    // unfinished second's counts are dropped.
    if (const int old = m_timerId.exchange(0))
        killTimer(old);
    m_timerId.store(startTimer(1000, Qt::CoarseTimer), std::memory_order_release);
}

void FpsCounter::stop()
{
    if (const int old = m_timerId.exchange(0))
        killTimer(old);
    resetCounts();
}

void FpsCounter::tick()
{
    // An increment that lands after its exchange goes into the next report, so none is lost.
    const quint32 fps = m_fps.exchange(0);
    const quint32 skipped = m_skipped.exchange(0);
    const quint32 snd = m_snd.exchange(0);
    const quint32 rec = m_rec.exchange(0);
    const quint32 dec = m_dec.exchange(0);
    const quint32 render = m_render.exchange(0);
    emit update(fps, skipped, snd, rec, dec, render);
    emit updateFPS(fps);
}

void FpsCounter::timerEvent(QTimerEvent *event)
{
    // After stop() the stored id is 0, which no running timer has.
    if (event->timerId() == m_timerId.load())
        tick();
}

void FpsCounter::resetCounts()
{
    m_fps = 0;
    m_skipped = 0;
    m_snd = 0;
    m_rec = 0;
    m_dec = 0;
    m_render = 0;
}
