#pragma once

// A local stand-in for the vendor's web service, for tests.
//
// HTTPS on 127.0.0.1 with an ephemeral port and a certificate made at start with
// `openssl req -x509`; the certificate is trusted only after
// trustInThisProcess(), and only by this process. A plain-HTTP listener serves
// the same routes (for "redirect to http" and "http refused" tests).
//
//   QuibTest::WebServiceFixture web;
//   QVERIFY(web.start());
//   web.trustInThisProcess();
//   // the program finds it through QUIB_API_BASE_URL = web.baseUrl() (set before
//   // the first call: the address is read once)
//   web.setReply("/api/v1/helpcontent/", Reply::json(R"({"res_code":200,"content":"aGk="})"));
//   web.setFile("/maps/game.json", bytes);                 // GET 200
//   web.setReply("/old", Reply::redirect(web.url("/maps/game.json")));
//   Reply cut = Reply::bytes(bytes); cut.closeAfterBodyBytes = 10;  // close mid-body
//   Reply slow; slow.delayMs = 500;  Reply hung; hung.silent = true;
//   Reply trickle = Reply::json(text); trickle.trickleMs = 100;      // a byte every 100 ms
//   Reply big; big.generatedBodySize = 20 << 20;                      // oversize body
//   web.queueReply(path, reply);   // used once, before the standing reply
//   web.setReadPace(2048, 100);    // later connections: read 2 KiB every 100 ms
//   QVERIFY(web.waitForRequests(1));
//   const auto r = web.requests().last();   // method, path, query, headers in order,
//                                           // body, decoded JSON, head, multipart parts
//   QCOMPARE(r.problem, QString());         // empty: a signed call passed every check
//
// The four signed API paths are checked before anything is answered: method,
// exact header names and values, their order, the strict base64 body in the
// client's indented JSON form with the endpoint's members, the client
// description and the MD5 signature with the shared salt. A call that fails any
// check is answered 400 {"res_code":400,"res_msg":<why>} and recorded with the
// reason in problem. Unscripted paths answer 404.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class QTcpSocket;

namespace QuibTest {

class FixtureServer;

class WebServiceFixture : public QObject
{
    Q_OBJECT
public:
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    struct Part
    {
        QByteArray disposition;
        QByteArray contentType;
        QByteArray body;
    };

    struct Request
    {
        bool tls = true;
        QByteArray method;
        QByteArray path;
        QByteArray query;
        HeaderList headers; // in arrival order, names as sent
        QByteArray body;
        QString problem;   // why a signed call was refused; empty when accepted or not a signed call
        QVariantMap json;  // decoded body of a signed call (strings and doubles)
        QVariantMap head;  // decoded X-QUIB-HEAD
        QList<Part> parts; // multipart form parts, in order
        // The first header of that name (case-insensitive), or a null array.
        QByteArray header(const QByteArray &name) const;
        QList<QByteArray> headerNames() const;
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        HeaderList headers;
        int delayMs = 0;
        bool silent = false;             // read the request, never answer
        qint64 closeAfterBodyBytes = -1; // announce the whole body, close after this many bytes of it
        qint64 generatedBodySize = -1;   // a body of this many pattern bytes instead of body
        int trickleMs = 0;               // the body a byte at a time, one every trickleMs

        static Reply json(const QByteArray &text, int status = 200);
        static Reply bytes(const QByteArray &body, int status = 200);
        static Reply redirect(const QUrl &to, int status = 302);
    };

    explicit WebServiceFixture(QObject *parent = nullptr);
    ~WebServiceFixture() override;

    bool start(QString *error = nullptr);
    QUrl baseUrl() const;                     // https://127.0.0.1:<port>
    QUrl url(const QString &path) const;      // https
    QUrl plainUrl(const QString &path) const; // http, same routes
    QSslCertificate certificate() const { return m_certificate; }
    QSslKey privateKey() const { return m_key; }
    // Adds the certificate to this process's default TLS configuration.
    void trustInThisProcess() const;

    void setReply(const QString &path, const Reply &reply);
    void queueReply(const QString &path, const Reply &reply);
    void setFile(const QString &path, const QByteArray &bytes) { setReply(path, Reply::bytes(bytes)); }
    void clearReplies();
    // Connections accepted from now on read at most bytes every everyMs;
    // bytes 0 reads whatever arrives at once.
    void setReadPace(qint64 bytes, int everyMs)
    {
        m_readPaceBytes = bytes;
        m_readPaceMs = everyMs;
    }

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    bool waitForRequests(int count, int timeoutMs = 5000);

    // The salt the service shares with the client.
    static QByteArray signingSalt();
    static QByteArray userAgent();

signals:
    void requestReceived();

private:
    friend class FixtureServer;
    void handleConnection(QTcpSocket *socket, bool tls);
    void onRequest(QTcpSocket *socket, Request request);
    Reply replyFor(const Request &request);
    void checkSignedCall(Request &request) const;
    void send(QTcpSocket *socket, const Reply &reply);

    FixtureServer *m_tlsServer = nullptr;
    FixtureServer *m_plainServer = nullptr;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QMap<QString, Reply> m_standing;
    QMap<QString, QList<Reply>> m_queued;
    QList<Request> m_requests;
    qint64 m_readPaceBytes = 0;
    int m_readPaceMs = 0;
};

} // namespace QuibTest
