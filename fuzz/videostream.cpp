// The video stream as the phone sends it (12-byte headers and payloads), fed over
// a loopback socket into the demuxer thread and the decoder. The input ends with
// the connection closing; the thread must stop on its own, in bounded time.
// Seeds: a 64x48 three-frame stream from
//   ffmpeg -f lavfi -i testsrc2=size=64x48:rate=30 -frames:v 3 -c:v libx264 -preset ultrafast -bf 0
//          -pix_fmt yuv420p -x264-params no-info=1 -f h264 tiny.h264
// cut into packets (SPS+PPS as the configuration packet), with the stream faults.
#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpServer>

#include <cstdint>
#include <cstdlib>

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_videostream";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.critical=false"));
        av_log_set_level(AV_LOG_QUIET);
    }
    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost, 0))
        abort();

    auto *socket = new VideoSocket();
    socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!socket->waitForConnected(5000) || !server.waitForNewConnection(5000))
        abort();
    QTcpSocket *phone = server.nextPendingConnection();

    Decoder decoder;
    decoder.open();
    Demuxer demuxer;
    demuxer.setFpsCounter(decoder.getFpsCounter());
    demuxer.installVideoSocket(socket);
    QObject::connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
    demuxer.startDecode();

    phone->write(reinterpret_cast<const char *>(data), qint64(size));
    while (phone->bytesToWrite() > 0 && phone->waitForBytesWritten(5000)) {
    }
    phone->disconnectFromHost();
    if (phone->state() != QAbstractSocket::UnconnectedState)
        phone->waitForDisconnected(5000);
    // A reader that does not end after the phone hung up is a hang.
    if (!demuxer.wait(10000))
        abort();
    QCoreApplication::removePostedEvents(&decoder);
    delete phone;
    return 0;
}
