#pragma once

#include <QTcpServer>

// The local listener of the reverse tunnel. The phone connects the video socket
// first, so the first connection of each listening run becomes a VideoSocket and
// every later one a plain socket.
class TcpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit TcpServer(QObject *parent = nullptr);

    // A new listening run expects the video socket again (a restarted server
    // connects in the same order).
    void resetFirstConnection() { m_isVideoSocket = true; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    bool m_isVideoSocket = true;
};
