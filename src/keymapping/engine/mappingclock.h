#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>

#include <functional>
#include <limits>

class QTimer;

// Where a mapping gets its time: the current time and the timers that drive
// glides, lifts and releases. The program uses QtMappingClock; tests drive a
// clock of their own so touch sequences come out the same on every run.
class MappingClock
{
public:
    virtual ~MappingClock();

    // Milliseconds on a monotonic scale.
    virtual qint64 nowMs() const = 0;
    // Calls fire after ms milliseconds, again every ms while repeat is set, until
    // stopped. Returns an id above 0. A one-shot timer is gone once it has fired.
    virtual int start(int ms, bool repeat, std::function<void()> fire) = 0;
    // Stopping an unknown or finished id (or 0) does nothing.
    virtual void stop(int id) = 0;
    virtual bool isActive(int id) const = 0;
};

// Uniform picks for the small random parts of a touch (jitter, lift delays).
class MappingRandom
{
public:
    virtual ~MappingRandom();
    // A value in [0, bound); 0 when bound is 1 or less.
    virtual int bounded(int bound) = 0;
};

// Qt timers (coarse, on the owner's thread). Its timers die with it, so a mapping
// that owns it can be deleted at any time without a late callback.
class QtMappingClock : public QObject, public MappingClock
{
    Q_OBJECT
public:
    QtMappingClock();
    ~QtMappingClock() override;

    qint64 nowMs() const override;
    int start(int ms, bool repeat, std::function<void()> fire) override;
    void stop(int id) override;
    bool isActive(int id) const override;

private:
    struct Entry
    {
        QTimer *timer = nullptr;
        std::function<void()> fire;
    };
    void onTimeout(int id);

    QHash<int, Entry> m_timers;
    int m_lastId = 0;
};

// The process-wide generator.
class GlobalMappingRandom : public MappingRandom
{
public:
    int bounded(int bound) override;
};
