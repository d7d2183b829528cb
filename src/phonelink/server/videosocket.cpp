#include "videosocket.h"

#include "sockethandle.h"

#include <QMutexLocker>

VideoSocket::VideoSocket(QObject *parent)
    : QTcpSocket(parent)
{}

VideoSocket::~VideoSocket()
{
    abort();
    QMutexLocker locker(&m_handleMutex);
    m_interrupted = true;
    closeSocketHandle(m_interruptHandle);
    m_interruptHandle = -1;
}

int VideoSocket::receiveExactly(char *buffer, int size)
{
    if (!buffer)
        return 0;
    while (bytesAvailable() < size) {
        if (!prepareWait())
            return 0;
        // Without a deadline: the phone sends nothing while its screen stands
        // still. interrupt() ends the wait when the stream has to stop.
        if (state() != QAbstractSocket::ConnectedState || !waitForReadyRead(-1))
            return 0;
    }
    if (m_interrupted.load())
        return 0;
    return static_cast<int>(read(buffer, size));
}

bool VideoSocket::hasPendingData(qint64 size)
{
    if (bytesAvailable() >= size)
        return true;
    // What the kernel holds reaches the buffer only in a wait: one of no time
    // fetches it.
    return !m_interrupted.load() && state() == QAbstractSocket::ConnectedState && waitForReadyRead(0) &&
           bytesAvailable() >= size;
}

// Checked under the same lock as interrupt(), so an interrupt either is seen here
// or finds the handle and shuts the connection down before the wait starts.
bool VideoSocket::prepareWait()
{
    QMutexLocker locker(&m_handleMutex);
    if (m_interrupted.load())
        return false;
    if (m_interruptHandle < 0)
        m_interruptHandle = duplicateSocketHandle(socketDescriptor());
    return true;
}

void VideoSocket::interrupt()
{
    QMutexLocker locker(&m_handleMutex);
    m_interrupted = true;
    shutdownSocketHandle(m_interruptHandle);
}
