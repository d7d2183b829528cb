#pragma once

#include <QMutex>
#include <QTcpSocket>

#include <atomic>

// The TCP socket of the video stream. The demuxer thread reads it with blocking
// exact-length receives; any thread may interrupt those reads.
class VideoSocket : public QTcpSocket
{
    Q_OBJECT
public:
    explicit VideoSocket(QObject *parent = nullptr);
    ~VideoSocket() override;

    // Blocks until size bytes are buffered, then reads them. Returns the read's
    // result (size, or -1 on a read error), or 0 for a null buffer, a closed or
    // failed socket, or after interrupt().
    int receiveExactly(char *buffer, int size);

    // Thread-safe: wakes a blocked receiveExactly() and makes every later one
    // fail, so a reader thread can be stopped from the GUI thread in bounded time.
    void interrupt();
    bool isInterrupted() const { return m_interrupted.load(); }

    // Reader thread: whether at least size bytes have come that were not read,
    // the kernel's included. Never waits.
    bool hasPendingData(qint64 size = 1);

private:
    bool prepareWait();

    std::atomic<bool> m_interrupted{false};
    QMutex m_handleMutex;
    qintptr m_interruptHandle = -1;
};
