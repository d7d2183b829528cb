#include "testports.h"

#include <QRandomGenerator>
#include <QTcpServer>

namespace QuibTest {

quint16 freePort()
{
    constexpr int kLow = 20000;
    constexpr int kHigh = 32000; // the default ephemeral range starts at 32768
    for (int attempt = 0; attempt < 200; ++attempt) {
        const quint16 port = quint16(kLow + QRandomGenerator::global()->bounded(kHigh - 100 - kLow));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    // Everything tried was taken: let the kernel pick.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace QuibTest
