#pragma once

#include "controlrecorder.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace PhoneSim {

// Both ends of a real loopback TCP connection: the program's control socket
// (pc) and the phone's end, with the phone's recorder on it.
struct ControlLink
{
    QTcpServer server;
    QTcpSocket phone;
    QTcpSocket *pc = nullptr;
    std::unique_ptr<ControlRecorder> recorder;

    bool open(int waitMs = 5000)
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        phone.connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!phone.waitForConnected(waitMs) || !server.waitForNewConnection(waitMs))
            return false;
        pc = server.nextPendingConnection();
        recorder = std::make_unique<ControlRecorder>(&phone);
        return pc != nullptr;
    }
};

} // namespace PhoneSim
