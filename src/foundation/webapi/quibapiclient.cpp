/*
 * Builds signed requests, posts them and bounds what comes back. Both post functions take over the
 * request object: they copy its headers and body out, delete it, give the data to the manager and
 * then attach a size cap and a time limit to the reply. The cap and the oversize verdict are
 * dynamic properties of the reply itself, so replyOversize() and readBody() need nothing but the
 * reply. The base address is settled on first use, and endpointUrl() builds on it.
 */
#include "quibapiclient.h"

#include "foundation/config/quibconstants.h"
#include "foundation/webapi/quibapibase.h"
#include "foundation/webapi/replydeadline.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace {
constexpr char kMaxBytesProperty[] = "quibMaxReplyBytes";
constexpr char kOversizeProperty[] = "quibReplyOversize";
// makeRequest() reads this for each request, so a change reaches later requests but not those
// already under way.
int s_transferTimeoutMs = QUIBApi::kTransferTimeoutMs;
} // namespace

namespace QUIBApi {

bool isSecureBaseUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Clear text stays on this machine: a local stand-in of the service.
    const QString host = url.host().toLower();
    return scheme == QLatin1String("http") && (host == QLatin1String("localhost") || QHostAddress(host).isLoopback());
}

QString baseUrlFrom(const QString &override, const QString &builtIn)
{
    QString url = builtIn;
    if (!override.isEmpty()) {
        // Strict parsing makes a malformed override invalid, so it is refused as an insecure one
        // is, and the built-in address stays in use.
        if (isSecureBaseUrl(QUrl(override, QUrl::StrictMode)))
            url = override;
        else
            qCritical().noquote() << "web service address refused (not https, not this machine):" << override.left(256);
    }
    while (url.endsWith('/'))
        url.chop(1);
    return url;
}

QString baseUrl()
{
    // A function-local static is initialised on the first call only, so the environment variable
    // must be set before that.
    static const QString base =
        baseUrlFrom(qEnvironmentVariable("QUIB_API_BASE_URL"), QString::fromLatin1(QuibConstants::kApiBaseUrl));
    return base;
}

void setTransferTimeoutForTesting(int ms)
{
    // A negative value becomes 0, which switches the transfer time-out off.
    s_transferTimeoutMs = qMax(0, ms);
}

QUrl endpointUrl(const QString &path)
{
    return QUrl(baseUrl() + path);
}

QNetworkRequest makeRequest(const QUrl &url, const QUIBApiBaseRequest &request, bool jsonContentType)
{
    QNetworkRequest r(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    // TlsV1SslV3 is deprecated in Qt 5.15 and negotiates what SecureProtocols does.
    ssl.setProtocol(QSsl::SecureProtocols);
    r.setSslConfiguration(ssl);
    r.setTransferTimeout(s_transferTimeoutMs);
    // A multipart post must leave this out: the manager then writes the multipart type itself,
    // with the boundary that separates the parts.
    if (jsonContentType)
        r.setRawHeader("Content-Type", "application/json");
    r.setRawHeader("User-Agent", kUserAgent);
    r.setRawHeader(QUIBApiBaseRequest::apiVersionHeaderName().toLatin1(), QUIBApiBaseRequest::apiVersion().toLatin1());
    r.setRawHeader(QUIBApiBaseRequest::headHeaderName().toLatin1(), request.head().toLatin1());
    r.setRawHeader(QUIBApiBaseRequest::signHeaderName().toLatin1(), request.sign().toLatin1());
    return r;
}

QNetworkReply *post(QNetworkAccessManager *manager, const QUrl &url, QUIBApiBaseRequest *request, qint64 maxBytes)
{
    const QNetworkRequest r = makeRequest(url, *request, true);
    const QByteArray body = request->body().toUtf8();
    // The head, sign and body have been copied out by now, so nothing needs the request any more.
    delete request;
    QNetworkReply *reply = manager->post(r, body);
    limitReplySize(reply, maxBytes);
    limitCallTime(reply);
    return reply;
}

QNetworkReply *postReportErr(QNetworkAccessManager *manager, const QUrl &url, QUIBApiBaseRequest *request,
                             const QString &dumpPath, qint64 maxBytes)
{
    const QNetworkRequest r = makeRequest(url, *request, false);
    const QByteArray body = request->body().toUtf8();
    // Deleted before the file is tried, so that the early null return below frees it too.
    delete request;

    auto *dump = new QFile(dumpPath);
    if (!dump->open(QIODevice::ReadOnly)) {
        delete dump;
        return nullptr;
    }
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The file is read while the upload runs, so it must live as long as the form. The form in
    // turn becomes the reply's child after the post, and deleting the reply frees all three.
    dump->setParent(multiPart);

    QHttpPart data;
    data.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant("form-data; name=\"data\""));
    data.setBody(body);

    // Only the file's own name, quoted: a folder with blanks or ';' would break
    // the part header, and the user's home path is nobody else's business.
    QString fileName = QFileInfo(dumpPath).fileName();
    // A quote or a line break would end the quoted name or the header line early.
    fileName.remove('"').remove('\r').remove('\n');
    QHttpPart file;
    file.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QVariant(QString("form-data;name=%1;filename=\"%2\";type = application/octet-stream").arg("dump", fileName)));
    file.setBodyDevice(dump);
    // The service reads the dump first, then the signed data.
    multiPart->append(file);
    multiPart->append(data);

    QNetworkReply *reply = manager->post(r, multiPart);
    multiPart->setParent(reply);
    limitReplySize(reply, maxBytes);
    // A dump of several megabytes on a slow uplink outlasts any fixed time.
    limitTransferTime(reply);
    return reply;
}

void limitReplySize(QNetworkReply *reply, qint64 maxBytes)
{
    reply->setProperty(kMaxBytesProperty, maxBytes);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        if (reply->property(kOversizeProperty).toBool())
            return;
        // An announced length above the cap ends the reply at the first progress signal; an
        // unknown total is -1 and never counts. With a cap of 4194304, exactly that many bytes
        // pass and one more aborts.
        if (received > maxBytes || total > maxBytes) {
            // Set before abort(), which can run the finished() handlers before it returns; they
            // must already see the verdict.
            reply->setProperty(kOversizeProperty, true);
            reply->abort();
        }
    });
}

bool replyOversize(const QNetworkReply *reply)
{
    return reply && reply->property(kOversizeProperty).toBool();
}

QByteArray readBody(QNetworkReply *reply)
{
    if (replyOversize(reply))
        return QByteArray();
    const QVariant cap = reply->property(kMaxBytesProperty);
    // A reply that never went through limitReplySize() has no cap property and gets the default.
    const qint64 maxBytes = cap.isValid() ? cap.toLongLong() : kMaxReplyBytes;
    // Reading consumes the data, so a second call does not return the same bytes again. Call it
    // once, after finished().
    return reply->read(maxBytes);
}

QString logPrefix(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // The note comes on top of maxChars: 300 characters with a limit of 256 give the first 256 and
    // then " ... (300 characters)".
    return text.left(maxChars) + QString(" ... (%1 characters)").arg(text.size());
}

} // namespace QUIBApi
