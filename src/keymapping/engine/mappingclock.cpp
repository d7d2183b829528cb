#include "mappingclock.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTimer>

MappingClock::~MappingClock() = default;

MappingRandom::~MappingRandom() = default;

QtMappingClock::QtMappingClock() = default;

QtMappingClock::~QtMappingClock()
{
    // The timers are children and go with us; their callbacks must not run.
    for (Entry &e : m_timers)
        e.timer->stop();
}

qint64 QtMappingClock::nowMs() const
{
    return QDeadlineTimer::current().deadline();
}

int QtMappingClock::start(int ms, bool repeat, std::function<void()> fire)
{
    // Ids wrap far beyond any number of live timers; 0 stays "no timer".
    do {
        m_lastId = m_lastId == std::numeric_limits<int>::max() ? 1 : m_lastId + 1;
    } while (m_timers.contains(m_lastId));
    const int id = m_lastId;
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::CoarseTimer);
    timer->setSingleShot(!repeat);
    timer->setInterval(qMax(0, ms));
    connect(timer, &QTimer::timeout, this, [this, id] { onTimeout(id); });
    m_timers.insert(id, Entry{timer, std::move(fire)});
    timer->start();
    return id;
}

void QtMappingClock::stop(int id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    QTimer *timer = it->timer;
    m_timers.erase(it);
    timer->stop();
    // It may be the timer whose timeout is running right now.
    timer->deleteLater();
}

bool QtMappingClock::isActive(int id) const
{
    return m_timers.contains(id);
}

void QtMappingClock::onTimeout(int id)
{
    const auto it = m_timers.constFind(id);
    if (it == m_timers.constEnd())
        return;
    // A copy: the callback may stop this timer or start others.
    const std::function<void()> fire = it->fire;
    if (it->timer->isSingleShot())
        stop(id);
    if (fire)
        fire();
}

int GlobalMappingRandom::bounded(int bound)
{
    return bound > 1 ? int(QRandomGenerator::global()->bounded(quint32(bound))) : 0;
}
