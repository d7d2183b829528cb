/*
 * Feeds generated PCM to each connection that a simulated phone's sound socket accepts. The
 * constructor registers a callback with the simulator; for each socket the callback sets up a
 * timer and a frame position of its own, so parallel streams all begin at frame 0. The streams run
 * in the simulator's thread and report through shared atomic counters. The simulator must outlive
 * this object, because the destructor unregisters the callback there.
 */
#include "support/phonesim/soundprovider.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace PhoneSim {

namespace {

constexpr int kTickMs = 10;
// At 4 bytes per frame this makes 1920 bytes per tick.
constexpr int kFramesPerTick = 480; // 10 ms at 48 kHz
constexpr qint64 kFloodHighWater = 256 * 1024;

} // namespace

SoundProvider::SoundProvider(PhoneSimulator *sim, const QString &serial, Generator generator, Pace pace,
                             qint64 stopAfterBytes)
    : m_sim(sim)
    , m_serial(serial)
    , m_counters(std::make_shared<Counters>())
{
    // The callback captures this local pointer and not the object itself, so a stream that is
    // still open after the destructor has run keeps valid counters.
    std::shared_ptr<Counters> counters = m_counters;
    sim->setAbstractSocketProvider(serial, QStringLiteral("localabstract:sndcpy"), [=](QTcpSocket *socket) {
        ++counters->connections;
        ++counters->open;
        // A connection counts as open until its socket object is destroyed, which can be later
        // than the disconnect.
        QObject::connect(socket, &QObject::destroyed, [counters]() { --counters->open; });
        // As a child of the socket the timer dies with it, and the ticks end.
        auto *timer = new QTimer(socket);
        // The lambda below is copied into the signal connection and also called directly; the
        // shared pointer makes both copies advance the same position.
        auto frame = std::make_shared<qint64>(0);
        QPointer<QTcpSocket> guard(socket);
        auto feed = [=]() {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            int frames = kFramesPerTick;
            if (pace == Pace::Flood) {
                // Once 256 KiB wait in the socket the tick is skipped, so a slow reader holds the
                // flood back and memory stays bounded.
                if (guard->bytesToWrite() >= kFloodHighWater)
                    return;
                frames = 16 * kFramesPerTick;
            }
            if (stopAfterBytes > 0) {
                // With a limit of 10000 bytes in real time, five ticks send 9600, the sixth is cut
                // to the remaining 400 bytes or 100 frames, and the seventh finds nothing left and
                // closes. disconnectFromHost() still sends what is buffered.
                const qint64 left = stopAfterBytes - *frame * 4;
                if (left <= 0) {
                    timer->stop();
                    guard->disconnectFromHost();
                    return;
                }
                frames = int(qMin<qint64>(frames, left / 4));
            }
            const QByteArray pcm = generator(*frame, frames);
            *frame += frames;
            guard->write(pcm);
            counters->bytesSent += pcm.size();
        };
        QObject::connect(timer, &QTimer::timeout, socket, feed);
        timer->start(pace == Pace::Flood ? 1 : kTickMs);
        // The first block goes out with the connection and does not wait for the first tick.
        feed();
    });
}

SoundProvider::~SoundProvider()
{
    // Only new connections are affected; streams already running go on until their sockets close.
    m_sim->clearAbstractSocketProvider(m_serial, QStringLiteral("localabstract:sndcpy"));
}

} // namespace PhoneSim
