/*
 * Serves canned HTTP replies on two loopback ports, one TLS and one plain, and records what
 * clients sent. start() makes a throwaway certificate and opens both ports; each accepted socket
 * goes to handleConnection(), which gathers one complete request and passes it to onRequest().
 * There, calls to the signed paths are checked for headers, signature and body members, the
 * request is stored, and a reply is picked and sent. A failed check is kept in the request's
 * problem text and turns the reply into a 400. The fixture works through the event loop of its
 * thread, so a test has to keep that loop running, for example with waitForRequests().
 */
#include "webservicefixture.h"

#include "wirecheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

namespace QuibTest {

namespace {

constexpr int kMaxHeaderBytes = 64 * 1024;
constexpr qint64 kMaxRequestBodyBytes = 64 * 1024 * 1024;
constexpr int kCertificateWaitMs = 20000;

const QStringList kSignedPaths = {"/api/v1/checkclientupdate/", "/api/v1/getkeymapping/", "/api/v1/helpcontent/",
                                  "/api/v1/reporterr/"};

// The members each call's body must carry, and whether each is a number.
QMap<QString, bool> expectedMembers(const QByteArray &path)
{
    if (path == "/api/v1/checkclientupdate/")
        return {{"versionCode", false}};
    if (path == "/api/v1/getkeymapping/")
        return {{"brand", false},
                {"model", false},
                {"romVersion", false},
                {"cpu", false},
                {"cpubit", false},
                {"gpu", false},
                {"appName", false},
                {"packageName", false},
                {"versionName", false},
                {"versionCode", false},
                {"physicalResolutionWidth", true},
                {"physicalResolutionHeigh", true},
                {"videoResolutionWidth", true},
                {"videoResolutionHeigh", true},
                {"dpi", false}};
    if (path == "/api/v1/reporterr/")
        return {{"writeDate", true}};
    // Reached by /api/v1/helpcontent/ too: it is a signed path without an entry, so its body must
    // decode to an object with no members.
    return {};
}

const QMap<QString, bool> kHeadMembers = {
    {"pkgVersion", false}, {"pkgBuild", false},   {"pkgChannel", false},   {"uuid", false},
    {"cpu", false},        {"resolution", false}, {"mac", false},          {"memory", true},
    {"os", false},         {"osbit", false},      {"osVer", false},        {"machineName", false},
    {"ip", false},         {"openGLVer", false},  {"jarServerVer", false}, {"lan", false}};

// Returns an empty string when all is well. QMap keeps its keys sorted, so member order plays no
// part, while a missing or an extra member makes the lists differ. A number sent as text fails the
// second check: "memory" given as a string has isNumber false where true is expected.
QString checkMembers(const QVariantMap &got, const QMap<QString, bool> &expected, const QString &what)
{
    if (QStringList(got.keys()) != QStringList(expected.keys()))
        return what + " members differ: " + QStringList(got.keys()).join(',');
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const bool isNumber = got.value(it.key()).type() == QVariant::Double;
        if (isNumber != it.value())
            return what + " member " + it.key() + " has the wrong type";
    }
    return QString();
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    // Any status a test picks still gets a well-formed status line; the 411 for chunked bodies is
    // one that lands here.
    default:
        return "Status";
    }
}

// A parameter of a header value such as boundary=..., quoted or not.
QByteArray headerParameter(const QByteArray &value, const QByteArray &name)
{
    for (QByteArray piece : value.split(';')) {
        piece = piece.trimmed();
        // Only the piece is lower-cased for the comparison, so name must be passed in lower case.
        // The value is cut from the untouched piece because a boundary is case-sensitive:
        // boundary="abC" gives abC.
        if (piece.toLower().startsWith(name + "=")) {
            QByteArray v = piece.mid(name.size() + 1).trimmed();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return QByteArray();
}

// Succeeds only on reaching the closing delimiter, the one followed by "--". On failure, parts may
// already hold the parts read before the fault. Text ahead of the first delimiter is skipped.
bool parseMultipart(const QByteArray &body, const QByteArray &boundary, QList<WebServiceFixture::Part> *parts)
{
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return true;
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const int headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            return false;
        WebServiceFixture::Part part;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const int colon = l.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = l.left(colon).trimmed().toLower();
            if (name == "content-disposition")
                part.disposition = l.mid(colon + 1).trimmed();
            else if (name == "content-type")
                part.contentType = l.mid(colon + 1).trimmed();
        }
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // part's body. Adding 2 to next then puts pos on the dashes, where the top of the loop
        // expects it.
        const int next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            return false;
        part.body = body.mid(headersEnd + 4, next - headersEnd - 4);
        parts->append(part);
        pos = next + 2;
    }
}

} // namespace

// Accepts connections for one of the two ports and hands them on as plain QTcpSocket pointers, so
// the request code is the same for both. The certificate and key are read from the owner per
// connection and must be set before encryption starts.
class FixtureServer : public QTcpServer
{
public:
    FixtureServer(WebServiceFixture *owner, bool tls)
        : QTcpServer(owner)
        , m_owner(owner)
        , m_tls(tls)
    {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = nullptr;
        if (m_tls) {
            auto *ssl = new QSslSocket(this);
            if (!ssl->setSocketDescriptor(descriptor)) {
                delete ssl;
                return;
            }
            ssl->setLocalCertificate(m_owner->m_certificate);
            ssl->setPrivateKey(m_owner->m_key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            // The client may refuse our certificate; that is its test, not our error.
            connect(ssl, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), ssl,
                    [ssl] { ssl->ignoreSslErrors(); });
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
        }
        m_owner->handleConnection(socket, m_tls);
    }

private:
    WebServiceFixture *m_owner;
    bool m_tls;
};

// Gives the first match, whatever its letter case. A missing header gives a null array, which
// handleConnection() tests for with isNull().
QByteArray WebServiceFixture::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

// Keeps arrival order, repeats and the client's own spelling, so a test can compare all three.
QList<QByteArray> WebServiceFixture::Request::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &h : headers)
        names.append(h.first);
    return names;
}

WebServiceFixture::Reply WebServiceFixture::Reply::json(const QByteArray &text, int status)
{
    Reply r;
    r.status = status;
    r.body = text;
    r.headers = {{"Content-Type", "application/json"}};
    return r;
}

WebServiceFixture::Reply WebServiceFixture::Reply::bytes(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "application/octet-stream"}};
    return r;
}

WebServiceFixture::Reply WebServiceFixture::Reply::redirect(const QUrl &to, int status)
{
    Reply r;
    r.status = status;
    r.headers = {{"Location", to.toEncoded()}};
    return r;
}

WebServiceFixture::WebServiceFixture(QObject *parent)
    : QObject(parent)
{}

WebServiceFixture::~WebServiceFixture() = default;

QByteArray WebServiceFixture::signingSalt()
{
    // The service's own copy of the secret it shares with the client.
    return QByteArrayLiteral("qUiB+s1gN@2023");
}

QByteArray WebServiceFixture::userAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/66.0.3359.181 Safari/537.36");
}

// Blocks while the openssl program runs, up to kCertificateWaitMs. On failure it returns false
// and, if error is not null, stores the reason there.
bool WebServiceFixture::start(QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Deleted with its files when this function returns, so the certificate and key have to be
    // loaded into members before then.
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail("no temporary folder");
    const QString keyPath = dir.filePath("key.pem");
    const QString certPath = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // The alternative name has to be the IP address used in baseUrl(), since clients compare it
    // with the host they connect to. "-nodes" leaves the key unencrypted, so QSslKey can read it
    // without a passphrase.
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(kCertificateWaitMs) || openssl.exitCode() != 0)
        return fail("openssl req failed: " + QString::fromLocal8Bit(openssl.readAll()));
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return fail("certificate files missing");
    m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    // The algorithm must match the "ec" key requested above; with another one the key would come
    // out null and start() would fail.
    m_key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull())
        return fail("certificate or key unreadable");

    m_tlsServer = new FixtureServer(this, true);
    m_plainServer = new FixtureServer(this, false);
    // Port 0 lets the system choose a free port, so several fixtures can run side by side. The URL
    // functions ask the servers for the real numbers.
    if (!m_tlsServer->listen(QHostAddress::LocalHost, 0) || !m_plainServer->listen(QHostAddress::LocalHost, 0))
        return fail("listen failed");
    return true;
}

QUrl WebServiceFixture::baseUrl() const
{
    return QUrl(QString("https://127.0.0.1:%1").arg(m_tlsServer ? m_tlsServer->serverPort() : 0));
}

QUrl WebServiceFixture::url(const QString &path) const
{
    return QUrl(baseUrl().toString() + path);
}

QUrl WebServiceFixture::plainUrl(const QString &path) const
{
    return QUrl(QString("http://127.0.0.1:%1").arg(m_plainServer ? m_plainServer->serverPort() : 0) + path);
}

// Call after start(), which fills the certificate. This changes the default for the whole process:
// connections that take the default configuration from then on accept the fixture, while
// configurations copied earlier stay as they were.
void WebServiceFixture::trustInThisProcess() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void WebServiceFixture::setReply(const QString &path, const Reply &reply)
{
    m_standing.insert(path, reply);
}

// Queued replies for a path are used up one request at a time, in the order added, before the
// standing reply applies.
void WebServiceFixture::queueReply(const QString &path, const Reply &reply)
{
    m_queued[path].append(reply);
}

// Recorded requests stay, so counts passed to waitForRequests() still include the earlier ones.
void WebServiceFixture::clearReplies()
{
    m_standing.clear();
    m_queued.clear();
}

// Compares the path without its query, so /a matches a request for /a?x=1.
QList<WebServiceFixture::Request> WebServiceFixture::requests(const QString &path) const
{
    QList<Request> matching;
    for (const Request &r : m_requests) {
        if (r.path == path.toUtf8())
            matching.append(r);
    }
    return matching;
}

// Counts every request recorded so far, not just those arriving during the call: to wait for one
// more, pass the present total plus one. Returns true at once if the count is already reached,
// even with a zero time-out.
bool WebServiceFixture::waitForRequests(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_requests.size() < count) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return false;
        // Waiting on the spy runs the event loop, which is what lets the servers on this thread
        // accept and read. Slices of at most 200 ms make the loop check the count and the
        // remaining time again.
        QSignalSpy spy(this, &WebServiceFixture::requestReceived);
        spy.wait(int(qMin<qint64>(left, 200)));
    }
    return true;
}

// Handles one request per connection. The buffer and the done flag are shared by the lambdas and
// live as long as the connections that hold them. consume() parses from the start of the buffer at
// each call until the whole request is there.
void WebServiceFixture::handleConnection(QTcpSocket *socket, bool tls)
{
    auto buffer = QSharedPointer<QByteArray>::create();
    auto done = QSharedPointer<bool>::create(false);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Reads what has come, or no more than the pace allows.
    auto take = [this, socket] { return m_readPaceBytes > 0 ? socket->read(m_readPaceBytes) : socket->readAll(); };
    auto consume = [this, socket, tls, buffer, done, take] {
        // Input after the request is read and dropped, so it can neither pile up nor trigger a
        // second reply.
        if (*done) {
            socket->readAll();
            return;
        }
        buffer->append(take());
        const int headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer->size() > kMaxHeaderBytes)
                socket->abort();
            return;
        }
        Request request;
        request.tls = tls;
        const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
        // Trimming removes the carriage return left by the split. "GET /a?x=1 HTTP/1.1" gives
        // three pieces, then path /a and query x=1.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) {
            socket->abort();
            return;
        }
        request.method = requestLine.at(0);
        const QByteArray target = requestLine.at(1);
        const int question = target.indexOf('?');
        request.path = question < 0 ? target : target.left(question);
        request.query = question < 0 ? QByteArray() : target.mid(question + 1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        // Without a Content-Length the end of the body can't be found here, so the refusal goes
        // out at once. It bypasses onRequest(): the request is not recorded and requestReceived()
        // is not emitted.
        if (!request.header("Transfer-Encoding").isNull()) {
            *done = true;
            send(socket, Reply::json(R"({"res_code":411,"res_msg":"chunked bodies are not served"})", 411));
            return;
        }
        bool ok = true;
        const QByteArray lengthText = request.header("Content-Length");
        // No Content-Length means no body, so a GET is complete with its blank line. Text that
        // isn't a number clears ok and drops the connection, as do negative and oversized lengths.
        const qint64 length = lengthText.isNull() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || length < 0 || length > kMaxRequestBodyBytes) {
            socket->abort();
            return;
        }
        // The 4 is the blank line ending the head. With headerEnd at 100 and a length of 20, 124
        // bytes are needed; with fewer, nothing is kept from this parse and the next read starts
        // over.
        if (buffer->size() - headerEnd - 4 < length)
            return;
        request.body = buffer->mid(headerEnd + 4, int(length));
        *done = true;
        buffer->clear();
        onRequest(socket, request);
    };
    if (m_readPaceBytes <= 0) {
        connect(socket, &QTcpSocket::readyRead, this, consume);
        return;
    }
    // A slow reader: what is not read stays in the socket, and the sender
    // waits on its full window.
    socket->setReadBufferSize(m_readPaceBytes);
    // Reads by the clock, not on readyRead, which would not fire again for data already waiting.
    // At 1024 bytes every 10 ms, a client gets rid of roughly 100 KB a second. The timer is a
    // child of the socket, so it can't call consume() after the socket is gone.
    auto *pace = new QTimer(socket);
    connect(pace, &QTimer::timeout, this, consume);
    pace->start(m_readPaceMs);
}

// Keeps the first problem found. Most faults let the check go on, so the decoded head and body are
// still stored for the test to look at; it returns early where the later steps would have nothing
// sound to work on.
void WebServiceFixture::checkSignedCall(Request &request) const
{
    auto refuse = [&request](const QString &why) {
        if (request.problem.isEmpty())
            request.problem = why;
    };
    if (request.method != "POST")
        return refuse("method is not POST");

    const bool multipart = request.path == "/api/v1/reporterr/";
    // The names the client sets, in its order; Qt's own headers may come between.
    QList<QByteArray> expectedOrder = {"User-Agent", "X-QUIB-API-VER", "X-QUIB-HEAD", "X-QUIB-SIGN"};
    // A multipart call's Content-Type is left out of the order check, and its value is examined
    // with the form further down.
    if (!multipart)
        expectedOrder.prepend("Content-Type");
    QList<QByteArray> seen;
    for (const auto &h : request.headers) {
        // Collects the expected names in arrival order, so one comparison catches a missing,
        // repeated or swapped header. Matching ignores case first: x-quib-sign counts as present
        // but is reported for its spelling.
        for (const QByteArray &name : expectedOrder) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
                if (h.first != name)
                    refuse("header name spelt " + QString::fromLatin1(h.first));
                seen.append(name);
            }
        }
    }
    if (seen != expectedOrder)
        refuse("headers missing, repeated or out of order: " + QString::fromLatin1(seen.join(',')));
    if (request.header("User-Agent") != userAgent())
        refuse("wrong User-Agent");
    if (request.header("X-QUIB-API-VER") != "1.0")
        refuse("wrong X-QUIB-API-VER");

    QByteArray headJson;
    if (!strictBase64Decode(request.header("X-QUIB-HEAD"), &headJson)) {
        refuse("X-QUIB-HEAD is not base64");
    } else {
        QString problem;
        if (!parseIndentedFlatJson(headJson, &request.head, &problem))
            refuse("X-QUIB-HEAD: " + problem);
        else if (const QString m = checkMembers(request.head, kHeadMembers, "X-QUIB-HEAD"); !m.isEmpty())
            refuse(m);
    }

    // The signature covers the base64 text as sent, not the JSON inside it. For a form, that text
    // is the body of the second part.
    QByteArray signedBody = request.body;
    if (multipart) {
        const QByteArray contentType = request.header("Content-Type");
        const QByteArray boundary = headerParameter(contentType, "boundary");
        if (!contentType.startsWith("multipart/form-data") || boundary.isEmpty() ||
            !parseMultipart(request.body, boundary, &request.parts))
            return refuse("not a multipart form");
        // Compared byte for byte, so spacing counts: the dump part has no space after its
        // semicolons, the data part has one. The file name after "filename=" is left open.
        if (request.parts.size() != 2 || !request.parts.at(0).disposition.startsWith("form-data;name=dump;filename=") ||
            request.parts.at(1).disposition != "form-data; name=\"data\"")
            return refuse("form parts are not dump then data");
        signedBody = request.parts.at(1).body;
    } else if (request.header("Content-Type") != "application/json") {
        refuse("wrong Content-Type");
    }

    // The salt goes after the body, and the digest is compared exactly, so the letter case of the
    // hex digits has to match md5Hex() too.
    if (md5Hex(signedBody + signingSalt()) != request.header("X-QUIB-SIGN"))
        refuse("signature does not match the body");
    QByteArray json;
    if (!strictBase64Decode(signedBody, &json))
        return refuse("body is not base64");
    QString problem;
    if (!parseIndentedFlatJson(json, &request.json, &problem))
        return refuse("body: " + problem);
    if (const QString m = checkMembers(request.json, expectedMembers(request.path), "body"); !m.isEmpty())
        refuse(m);
}

// The order of the checks is the priority: a problem, then a queued reply, then the standing one,
// then a default. A refused request returns before the queue is touched, so it doesn't use up a
// reply meant for a correct one.
WebServiceFixture::Reply WebServiceFixture::replyFor(const Request &request)
{
    const QString path = QString::fromUtf8(request.path);
    if (!request.problem.isEmpty()) {
        QByteArray why = request.problem.toUtf8();
        // Backslashes must be escaped before quotes. For a"b this gives a\"b; the other way round,
        // the added backslash would itself be doubled and the quote would end the JSON string
        // early.
        why.replace('\\', "\\\\").replace('"', "\\\"");
        return Reply::json(R"({"res_code":400,"res_msg":")" + why + "\"}", 400);
    }
    auto queued = m_queued.find(path);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->takeFirst();
    if (m_standing.contains(path))
        return m_standing.value(path);
    if (kSignedPaths.contains(path))
        return Reply::json(R"({"res_code":200,"res_msg":"ok"})");
    return Reply::bytes("not found", 404);
}

// The request is stored before the signal, so a waiting test finds it when it wakes. The reply is
// chosen before the signal as well, so a slot that changes replies affects later requests, not
// this one.
void WebServiceFixture::onRequest(QTcpSocket *socket, Request request)
{
    if (kSignedPaths.contains(QString::fromUtf8(request.path)))
        checkSignedCall(request);
    m_requests.append(request);
    const Reply reply = replyFor(request);
    emit requestReceived();
    // Leaves the connection open without an answer, so the client's own time-out can be tested.
    if (reply.silent)
        return;
    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> guarded(socket);
        // Having the socket as context cancels the reply if the client leaves during the delay.
        QTimer::singleShot(reply.delayMs, socket, [this, guarded, reply] {
            if (guarded)
                send(guarded, reply);
        });
        return;
    }
    send(socket, reply);
}

void WebServiceFixture::send(QTcpSocket *socket, const Reply &reply)
{
    QByteArray body = reply.body;
    // Zero or more replaces the given body with a pattern of that size: 28 yields a to z followed
    // by a and b. This spares a test from building large bodies itself.
    if (reply.generatedBodySize >= 0) {
        body.resize(int(reply.generatedBodySize));
        for (int i = 0; i < body.size(); ++i)
            body[i] = char('a' + i % 26);
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    for (const auto &h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    // Takes the full size, before the cut below. With a 1000-byte body and closeAfterBodyBytes at
    // 300, the client is told 1000, gets 300 and sees the connection close early. A cut of 0 sends
    // the head alone, and one beyond the size changes nothing.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.closeAfterBodyBytes >= 0)
        body.truncate(int(qMin<qint64>(reply.closeAfterBodyBytes, body.size())));
    if (reply.trickleMs > 0) {
        // Never silent long enough for a stall time-out, never done.
        auto *timer = new QTimer(socket);
        auto sent = QSharedPointer<int>::create(0);
        // Sends one byte per tick and closes on the tick after the last. Three bytes at 500 ms go
        // out at 500, 1000 and 1500 ms, with the close at 2000. The timer belongs to the socket
        // and ends with it if the client leaves first.
        connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(reply.trickleMs);
        return;
    }
    socket->write(body);
    // Flushes what was written, then closes: a cut body arrives cut.
    socket->disconnectFromHost();
}

} // namespace QuibTest
