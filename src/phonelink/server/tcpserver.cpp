#include "phonelink/server/tcpserver.h"

#include "phonelink/server/sockethandle.h"
#include "phonelink/server/videosocket.h"

TcpServer::TcpServer(QObject *parent)
    : QTcpServer(parent)
{}

void TcpServer::incomingConnection(qintptr handle)
{
    // Parentless: the server session hands the video socket to the demuxer thread.
    QTcpSocket *socket = m_isVideoSocket ? new VideoSocket() : new QTcpSocket();
    m_isVideoSocket = false;
    if (!socket->setSocketDescriptor(handle, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        delete socket;
        closeSocketHandle(handle);
        return;
    }
    addPendingConnection(socket);
}
