/*
 * Plays a clip into a socket from a worker thread, each frame at its own deadline on the monotonic
 * clock. start() hands the descriptor to run(), which sends the configuration, then loops over the
 * frames through writeAll() until stop() or a send error, and closes the descriptor itself. Times
 * and progress pass to other threads through atomics, so they can be read while the thread runs.
 */
#include "pacedwriter.h"

#include "xscreen.h"

#include "support/phonesim/videostreamfixture.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace PlayerBench {

namespace {
constexpr quint64 kConfigBit = quint64(1) << 63;
constexpr quint64 kKeyBit = quint64(1) << 62;
} // namespace

PacedWriter::PacedWriter(const Clip &clip, Framing framing, int maxFrames)
    : m_clip(clip)
    , m_framing(framing)
    , m_due(size_t(maxFrames))
    , m_sent(size_t(maxFrames))
{
    // 0 is what dueNs() and sentNs() report as "not yet", so the slots must hold it before the
    // thread starts.
    for (auto &t : m_due)
        t = 0;
    for (auto &t : m_sent)
        t = 0;
}

PacedWriter::~PacedWriter()
{
    stop();
}

void PacedWriter::start(int fd)
{
    // Joins an earlier thread first: assigning to a std::thread that is still joinable ends the
    // program, and m_stop may be cleared only after that thread has seen it.
    stop();
    m_stop = false;
    m_thread = std::thread([this, fd] { run(fd); });
}

void PacedWriter::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

qint64 PacedWriter::dueNs(int frame) const
{
    return frame >= 0 && size_t(frame) < m_due.size() ? m_due[size_t(frame)].load() : 0;
}

qint64 PacedWriter::sentNs(int frame) const
{
    return frame >= 0 && size_t(frame) < m_sent.size() ? m_sent[size_t(frame)].load() : 0;
}

bool PacedWriter::writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        // The reader is behind and the socket's buffers are full.
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        // The 100 ms limit on the poll lets stop() get through even while the reader takes
        // nothing.
        if (m_stop)
            return false;
    }
    return true;
}

void PacedWriter::run(int fd)
{
    raiseThreadPriority();
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int n = m_clip.frames.size();
    const qint64 periodNs = 1000000000LL / qMax(1, m_clip.fps);
    const QByteArray config =
        m_framing == Framing::Device
            ? PhoneSim::videoPacketHeader(kConfigBit, quint32(m_clip.config.size())) + m_clip.config
            : m_clip.config;
    bool ok = n > 0 && writeAll(fd, config.constData(), size_t(config.size()));
    const qint64 start = monotonicNs();
    for (int frame = 0; ok && !m_stop; ++frame) {
        // Counted from start, not from the last frame, so a late wake-up does not shift later
        // frames: at 60 fps the period is 16666666 ns and frame 3 is due at start + 49999998.
        const qint64 due = start + frame * periodNs;
        timespec until{time_t(due / 1000000000), long(due % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
        const int i = frame % n;
        const QByteArray &au = m_clip.frames.at(i);
        QByteArray packet;
        if (m_framing == Framing::Device) {
            // The phone stamps a frame when it is captured: pts in microseconds,
            // running on across loops of the clip.
            const quint64 pts = quint64(due - start) / 1000u;
            packet =
                PhoneSim::videoPacketHeader(pts | (m_clip.keyFrames.value(i) ? kKeyBit : 0), quint32(au.size())) + au;
        } else {
            // An access unit delimiter after the frame: ffmpeg's parser then
            // hands the frame on at once instead of waiting for the next one.
            packet = au + QByteArray("\x00\x00\x00\x01\x09\xf0", 6);
        }
        ok = writeAll(fd, packet.constData(), size_t(packet.size()));
        if (size_t(frame) < m_due.size()) {
            m_due[size_t(frame)] = due;
            m_sent[size_t(frame)] = ok ? monotonicNs() : 0;
        }
        // Raised after the frame's times are stored, so whoever sees the new count also finds
        // those times, if the frame has a slot.
        if (ok)
            m_written = frame + 1;
    }
    // An empty clip ends here as failed too, since ok is then false from the start.
    if (!ok && !m_stop)
        m_failed = true;
    ::close(fd);
}

} // namespace PlayerBench
