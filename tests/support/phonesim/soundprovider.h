#pragma once

// The helper app's sound socket on a simulated phone: every connection made
// through a forward to "localabstract:sndcpy" gets PCM from a generator, either
// paced like a real capture (10 ms every 10 ms) or as fast as the reader takes
// it. Counters tell a test what the phone could send.

#include "support/phonesim/phonesimulator.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace PhoneSim {

class SoundProvider
{
public:
    // Frames [first, first + count) of the sound, 4 bytes each.
    using Generator = std::function<QByteArray(qint64 first, int count)>;

    enum class Pace { RealTime, Flood };

    struct Counters
    {
        std::atomic<int> connections{0};
        std::atomic<int> open{0};
        std::atomic<qint64> bytesSent{0};
    };

    // Serves `sim`'s phone `serial`. `stopAfterBytes` > 0 closes each stream
    // after that much (a capture that ends on the phone).
    SoundProvider(PhoneSimulator *sim, const QString &serial, Generator generator, Pace pace = Pace::RealTime,
                  qint64 stopAfterBytes = 0);
    ~SoundProvider();

    const Counters &counters() const { return *m_counters; }

private:
    PhoneSimulator *m_sim;
    QString m_serial;
    std::shared_ptr<Counters> m_counters;
};

} // namespace PhoneSim
