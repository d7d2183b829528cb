#pragma once

// The phone's side of the video socket for bench_player: the clip's frames
// written at their frame rate from a thread of their own, looping, with the
// moment each frame was due and each was on the wire.

#include <QByteArray>
#include <QList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace PlayerBench {

struct Clip
{
    int width = 0;
    int height = 0;
    int fps = 60;
    QByteArray config;
    QList<QByteArray> frames;
    QList<bool> keyFrames;
};

class PacedWriter
{
public:
    enum class Framing {
        Device, // the device-side server's packets: 12-byte header, pts in microseconds
        Raw,    // plain Annex B, as ffplay reads it
    };

    // Room for this many frames' times; frames beyond it are still written.
    PacedWriter(const Clip &clip, Framing framing, int maxFrames);
    ~PacedWriter();

    // Writes to fd (taken over: closed at the end) from now on: the
    // configuration, then every frame at the frame rate from the first on, as
    // a phone sends while its screen moves, whether or not the player shows
    // them yet.
    void start(int fd);
    void stop();

    // CLOCK_MONOTONIC ns: when global frame n (clip frame n % clip length) was due
    // and when its last byte went into the socket; 0 before.
    qint64 dueNs(int frame) const;
    qint64 sentNs(int frame) const;
    int framesWritten() const { return m_written.load(); }
    // Whether the socket failed (the reader went away) before stop().
    bool failed() const { return m_failed.load(); }

private:
    void run(int fd);
    bool writeAll(int fd, const char *data, size_t size);

    const Clip &m_clip;
    Framing m_framing;
    std::vector<std::atomic<qint64>> m_due;
    std::vector<std::atomic<qint64>> m_sent;
    std::atomic<int> m_written{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

} // namespace PlayerBench
