#pragma once

#include "keymapping/engine/mappingclock.h"

#include <QMap>
#include <QPair>
#include <QVector>

#include <functional>

namespace QuibTest {

// A clock that stands still until the test moves it. Timers that come due on
// the way fire in order of due time, then of starting, as often as they would.
class ManualClock : public MappingClock
{
public:
    qint64 nowMs() const override { return m_now; }

    int start(int ms, bool repeat, std::function<void()> fire) override
    {
        const int id = ++m_lastId;
        const qint64 interval = ms > 0 ? ms : 0;
        m_timers.insert(id, Timer{m_now + interval, interval, repeat, std::move(fire)});
        m_started.append(qMakePair(ms, repeat));
        return id;
    }
    void stop(int id) override { m_timers.remove(id); }
    bool isActive(int id) const override { return m_timers.contains(id); }

    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        for (;;) {
            int next = 0;
            qint64 due = 0;
            for (auto it = m_timers.cbegin(); it != m_timers.cend(); ++it) {
                if (it->due <= end && (next == 0 || it->due < due)) {
                    next = it.key();
                    due = it->due;
                }
            }
            if (next == 0)
                break;
            m_now = due;
            const std::function<void()> fire = m_timers.value(next).fire;
            if (m_timers[next].repeat)
                m_timers[next].due += m_timers[next].interval > 0 ? m_timers[next].interval : 1;
            else
                m_timers.remove(next);
            if (fire)
                fire();
        }
        m_now = end;
    }

    int pending() const { return m_timers.size(); }
    // (interval, repeat) of every timer started so far.
    const QVector<QPair<int, bool>> &started() const { return m_started; }

private:
    struct Timer
    {
        qint64 due = 0;
        qint64 interval = 0;
        bool repeat = false;
        std::function<void()> fire;
    };
    qint64 m_now = 0;
    int m_lastId = 0;
    QMap<int, Timer> m_timers; // by id: the order of starting
    QVector<QPair<int, bool>> m_started;
};

// Hands out the given values in turn, each cut to the bound asked for.
class ScriptedRandom : public MappingRandom
{
public:
    explicit ScriptedRandom(QVector<int> values)
        : m_values(std::move(values))
    {}
    int bounded(int bound) override
    {
        if (bound <= 1 || m_values.isEmpty())
            return 0;
        const int v = m_values.at(m_next++ % m_values.size());
        return qBound(0, v, bound - 1);
    }

private:
    QVector<int> m_values;
    int m_next = 0;
};

} // namespace QuibTest
