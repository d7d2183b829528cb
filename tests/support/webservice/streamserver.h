#pragma once

// A package stream for download tests: an HTTPS server on a thread of its own
// that answers every GET with pattern bytes as fast as the client takes them,
// so a test can see what a fast or endless stream does to the program's own
// thread. Uses the certificate of a started WebServiceFixture (trusted through
// it).
//
//   QuibTest::StreamServer stream(web);
//   QVERIFY(stream.start({/*contentLength*/ -1, /*bytes*/ -1}));   // endless, no length
//   offer.url = stream.url("/package.tgz").toString();
//   ... stream.bytesSent()
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>
#include <QUrl>

#include <atomic>

namespace QuibTest {

class WebServiceFixture;
class StreamWorker;

class StreamServer
{
public:
    struct Stream
    {
        qint64 contentLength = -1; // announced; none when negative
        qint64 bytes = -1;         // sent in all; endless when negative
    };

    explicit StreamServer(const WebServiceFixture &fixture);
    ~StreamServer();
    StreamServer(const StreamServer &) = delete;
    StreamServer &operator=(const StreamServer &) = delete;

    bool start(const Stream &stream);
    QUrl url(const QString &path) const;
    qint64 bytesSent() const { return m_sent.load(); }
    int requests() const { return m_requests.load(); }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QThread m_thread;
    StreamWorker *m_worker = nullptr;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_requests{0};
};

} // namespace QuibTest
