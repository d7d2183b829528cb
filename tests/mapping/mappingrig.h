#pragma once

// What the key-map mapping tests share: a controller that notes the manual
// clock's time of each message it is posted, and the recorder's messages read
// back as "time line" text, so touch sequences are asserted with their timing.
#include "keymapping/control/controlmsg.h"
#include "keymapping/control/inputmappingcontroller.h"

#include "support/manualclock.h"
#include "support/phonesim/controllink.h"
#include "support/testpaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTest>

namespace MappingRig {

inline QString readFixture(const QString &relative)
{
    QFile f(QuibTest::fixturePath(relative));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class TimedController : public InputMappingController
{
public:
    TimedController()
        : InputMappingController(QString())
    {}
    QuibTest::ManualClock *clock = nullptr;
    QVector<qint64> times;

    bool event(QEvent *e) override
    {
        if (e->type() == static_cast<QEvent::Type>(ControlMsg::kEventType))
            times << (clock ? clock->nowMs() : -1);
        return InputMappingController::event(e);
    }
};

// A touch as "action finger x,y of WxH"; other messages as the recorder says.
inline QString shortLine(const PhoneSim::ControlRecord &r)
{
    if (r.type != 2)
        return r.describe();
    static const char *const actions[] = {"down", "up", "move"};
    return QString("%1 %2 %3,%4 of %5x%6")
        .arg(r.action >= 0 && r.action < 3 ? actions[r.action] : "?")
        .arg(qint64(r.pointerId))
        .arg(r.x)
        .arg(r.y)
        .arg(r.width)
        .arg(r.height);
}

inline void flush(TimedController *controller)
{
    QCoreApplication::sendPostedEvents(controller, ControlMsg::kEventType);
}

// Millisecond by millisecond, so each message is written at its own time.
inline void advance(QuibTest::ManualClock *clock, TimedController *controller, int ms)
{
    for (int i = 0; i < ms; ++i) {
        clock->advance(1);
        flush(controller);
    }
}

// Everything written since the last call as "time line" (touches only when
// asked), then forgotten.
inline QStringList taken(PhoneSim::ControlLink &link, TimedController *controller, bool touchesOnly = false,
                         int waitMs = 5000)
{
    flush(controller);
    const int expected = controller->times.size();
    if (!QTest::qWaitFor([&] { return link.recorder->records().size() >= expected; }, waitMs))
        return {"messages did not arrive"};
    QStringList out;
    const auto &records = link.recorder->records();
    for (int i = 0; i < records.size(); ++i) {
        if (touchesOnly && records.at(i).type != 2)
            continue;
        out << QString("%1 %2").arg(i < expected ? controller->times.at(i) : -1).arg(shortLine(records.at(i)));
    }
    link.recorder->clear();
    controller->times.clear();
    return out;
}

} // namespace MappingRig
