#pragma once

#include <QObject>

#include <atomic>

// Per-second counts of the video path and the control channel, one per process.
// Counts are taken from the demuxer thread, the GUI thread and the control-socket
// reader; the GUI-thread timer reads and zeroes them, so each count is atomic.
class FpsCounter : public QObject
{
    Q_OBJECT
public:
    static FpsCounter *instance();
    ~FpsCounter() override;

    void start();
    void stop();
    // Asked from the demuxer thread while the GUI thread starts and stops.
    bool isStarted() const { return m_timerId.load(std::memory_order_acquire) != 0; }

    void addFps() { m_fps.fetch_add(1, std::memory_order_relaxed); }
    void addSkipped() { m_skipped.fetch_add(1, std::memory_order_relaxed); }
    void addSnd() { m_snd.fetch_add(1, std::memory_order_relaxed); }
    void addRec() { m_rec.fetch_add(1, std::memory_order_relaxed); }
    void addDec() { m_dec.fetch_add(1, std::memory_order_relaxed); }
    void addRender() { m_render.fetch_add(1, std::memory_order_relaxed); }

    // One second's report: emits the counts and zeroes them. The timer calls it;
    // tests call it directly instead of waiting a second.
    void tick();

signals:
    void update(quint32 fps, quint32 skipped, quint32 snd, quint32 rec, quint32 dec, quint32 render);
    void updateFPS(quint32 fps);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    explicit FpsCounter(QObject *parent = nullptr);
    void resetCounts();

    std::atomic<int> m_timerId{0};
    std::atomic<quint32> m_fps{0};
    std::atomic<quint32> m_skipped{0};
    std::atomic<quint32> m_snd{0};
    std::atomic<quint32> m_rec{0};
    std::atomic<quint32> m_dec{0};
    std::atomic<quint32> m_render{0};
};
