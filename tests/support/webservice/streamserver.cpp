/*
 * Streams a repeating a-to-z pattern over TLS to clients, from a server object that lives on a
 * thread of its own. start() creates the worker, moves it to that thread, starts the thread and
 * blocks until listening has been tried there. For each connection the worker collects the request
 * head, writes a response head, then calls feed(), which runs again whenever encrypted bytes leave
 * the socket. The worker adds to two atomic counters owned by StreamServer, which the caller reads
 * from its own thread.
 */
#include "streamserver.h"

#include "webservicefixture.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>

namespace QuibTest {

namespace {
constexpr int kChunkBytes = 256 * 1024;
// Kept queued in the socket: enough to never run dry, little enough to stop
// soon after the client does.
constexpr qint64 kQueuedBytes = 1024 * 1024;
} // namespace

class StreamWorker : public QTcpServer
{
public:
    StreamWorker(const QSslCertificate &certificate, const QSslKey &key, const StreamServer::Stream &stream,
                 std::atomic<qint64> *sent, std::atomic<int> *requests)
        : m_certificate(certificate)
        , m_key(key)
        , m_stream(stream)
        , m_sent(sent)
        , m_requests(requests)
        , m_chunk(kChunkBytes, Qt::Uninitialized)
    {
        for (int i = 0; i < m_chunk.size(); ++i)
            m_chunk[i] = char('a' + i % 26);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        auto written = std::make_shared<qint64>(-1); // -1 until the request is in
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request, written] {
            request->append(socket->readAll());
            // Answers once per connection. Later input still lands in the buffer, but written is
            // no longer -1, so no second head goes out.
            if (*written >= 0 || !request->contains("\r\n\r\n"))
                return;
            ++*m_requests;
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            // Independent of the bytes really sent, so a test can announce 1000 and stream more,
            // fewer or endlessly.
            if (m_stream.contentLength >= 0)
                head += "Content-Length: " + QByteArray::number(m_stream.contentLength) + "\r\n";
            head += "Connection: close\r\n\r\n";
            socket->write(head);
            *written = 0;
            feed(socket, written);
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket, written] {
            if (*written >= 0)
                feed(socket, written);
        });
        socket->startServerEncryption();
    }

private:
    void feed(QSslSocket *socket, const std::shared_ptr<qint64> &written)
    {
        // Counts plain bytes awaiting encryption as well as encrypted ones awaiting the network.
        // An empty queue takes about four 256 KiB chunks before reaching the 1 MiB limit.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->encryptedBytesToWrite() + socket->bytesToWrite() < kQueuedBytes) {
            qint64 n = m_chunk.size();
            // With bytes = 600000 the writes are 262144, 262144 and 75712; the next pass gets 0
            // and closes. A negative total skips this clamp, so the stream ends only when the
            // client leaves.
            if (m_stream.bytes >= 0)
                n = qMin(n, m_stream.bytes - *written);
            if (n <= 0) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_chunk.constData(), n);
            *written += n;
            *m_sent += n;
        }
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
    StreamServer::Stream m_stream;
    std::atomic<qint64> *m_sent;
    std::atomic<int> *m_requests;
    QByteArray m_chunk;
};

StreamServer::StreamServer(const WebServiceFixture &fixture)
    : m_certificate(fixture.certificate())
    , m_key(fixture.privateKey())
{}

StreamServer::~StreamServer()
{
    // A finishing thread still deletes what was handed to deleteLater.
    if (m_worker)
        m_worker->deleteLater();
    // Joining the thread here keeps the counters alive for as long as the worker can write to
    // them.
    m_thread.quit();
    m_thread.wait();
}

bool StreamServer::start(const Stream &stream)
{
    if (m_worker)
        return false;
    m_worker = new StreamWorker(m_certificate, m_key, stream, &m_sent, &m_requests);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    bool listening = false;
    // Listening must happen on the thread that will serve the connections. The blocking call also
    // keeps the captured local valid and has m_port set before url() can be used.
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            listening = m_worker->listen(QHostAddress::LocalHost, 0);
            m_port = m_worker->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

QUrl StreamServer::url(const QString &path) const
{
    return QUrl(QString("https://127.0.0.1:%1%2").arg(m_port).arg(path));
}

} // namespace QuibTest
