#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QUIBApiBaseRequest;

// How every caller reaches the vendor's web service, so that each sends the same
// wire format: the endpoint address, the TLS and time-out settings, the headers
// in their order, the signed body, and a size cap on what comes back.
//
//   QNetworkReply *reply = QUIBApi::post(manager, QUIBApi::endpointUrl(QUIBApi::kHelpContentPath),
//                                        createHelperContentRequest());
//   ... on finished: if (!QUIBApi::replyOversize(reply)) parse QUIBApi::readBody(reply)
namespace QUIBApi {

inline constexpr char kCheckClientUpdatePath[] = "/api/v1/checkclientupdate/";
inline constexpr char kGetKeyMappingPath[] = "/api/v1/getkeymapping/";
inline constexpr char kHelpContentPath[] = "/api/v1/helpcontent/";
inline constexpr char kReportErrPath[] = "/api/v1/reporterr/";

// The program's version, one number for the whole build: the project's version
// in CMakeLists.txt, which the packages carry too.
inline constexpr char kPackageVersion[] = QUIB_VERSION;
inline constexpr char kPackageBuild[] = "build-GB-" QUIB_VERSION_BUILD;
inline constexpr char kPackageChannel[] = "gp";
inline constexpr char kUserAgent[] = "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like "
                                     "Gecko) Chrome/66.0.3359.181 Safari/537.36";

inline constexpr int kTransferTimeoutMs = 3000;
// Requests made here get kTransferTimeoutMs, unless a test that holds one open
// on purpose lifts it (0: none). GUI thread.
void setTransferTimeoutForTesting(int ms);
// The help text is the largest reply; nothing the service sends is near this.
inline constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;

// The service's base address: the constant of QuibConstants, unless the
// environment variable QUIB_API_BASE_URL names another (read once; tests point
// it at their local service). Requests, crash dumps and the machine's
// description must not travel in clear text: an address that is not https is
// refused, unless it is this machine's (http to a loopback address).
QString baseUrl();
bool isSecureBaseUrl(const QUrl &url);
// The override when it is secure, else the built-in address; no trailing "/".
QString baseUrlFrom(const QString &override, const QString &builtIn);
QUrl endpointUrl(const QString &path);

// A request to url with the shared TLS settings, time-out and raw headers, in
// the order: Content-Type (only when jsonContentType), User-Agent, X-QUIB-API-VER,
// X-QUIB-HEAD, X-QUIB-SIGN.
QNetworkRequest makeRequest(const QUrl &url, const QUIBApiBaseRequest &request, bool jsonContentType = true);

// POSTs the request's body and deletes the request. The reply (the manager's
// child) is aborted when its body grows past maxBytes, or when it has not
// finished by its deadline (replydeadline.h).
QNetworkReply *post(QNetworkAccessManager *manager, const QUrl &url, QUIBApiBaseRequest *request,
                    qint64 maxBytes = kMaxReplyBytes);

// The error report: a two-part form, "dump" with the file and "data" with the
// signed body. Deletes the request; null when the dump cannot be read.
QNetworkReply *postReportErr(QNetworkAccessManager *manager, const QUrl &url, QUIBApiBaseRequest *request,
                             const QString &dumpPath, qint64 maxBytes = kMaxReplyBytes);

// Aborts the reply once its body (announced or received) passes maxBytes; the
// reply ends (with an error, unless every byte had already arrived) and
// replyOversize() is true.
void limitReplySize(QNetworkReply *reply, qint64 maxBytes);
bool replyOversize(const QNetworkReply *reply);
// The reply's body; empty when it grew past its cap.
QByteArray readBody(QNetworkReply *reply);

// A bounded piece of a reply for the log.
QString logPrefix(const QString &text, int maxChars = 256);

} // namespace QUIBApi
