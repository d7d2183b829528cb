/*
 * Downloads a URL into memory and hands the complete body to an atomic file write. The constructor
 * checks the address and starts the request, onProgress can cut it short, and onFinished decides
 * the outcome. Success and failure both drop the network objects through release before report
 * queues the signal. A refused address goes straight to report, with no request made.
 */
#include "filedownloader.h"

#include "atomicfile.h"
#include "foundation/webapi/replydeadline.h"

#include <QDebug>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace {
constexpr int kTransferTimeoutMs = 3000;
constexpr int kMaxRedirects = 5;
} // namespace

FileDownloader::FileDownloader(const QString &url, const QString &savePath, QObject *parent, qint64 maxBytes)
    : QObject(parent)
    , m_url(url)
    , m_savePath(savePath)
    , m_maxBytes(maxBytes)
{
    const QUrl target(url, QUrl::TolerantMode);
    // The address may come from a web page's bridge: only https may write over
    // the user's key map.
    if (url.isEmpty() || !target.isValid() || target.scheme().compare("https", Qt::CaseInsensitive) != 0) {
        qWarning().noquote() << "FileDownloader refuses the address" << url.left(256);
        report(false);
        return;
    }

    m_manager = new QNetworkAccessManager(this);
    QNetworkRequest request(target);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    ssl.setProtocol(QSsl::SecureProtocols);
    request.setSslConfiguration(ssl);
    request.setTransferTimeout(kTransferTimeoutMs);
    // Starting from https, this policy follows redirects only to https, so the scheme check above
    // also holds for the final address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    m_reply = m_manager->get(request);
    // A trickle would keep the hand-over busy for as long as the service likes.
    QUIBApi::limitTransferTime(m_reply);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::onFinished, Qt::DirectConnection);
}

FileDownloader::~FileDownloader()
{
    // abort() emits finished synchronously; without the disconnect, onFinished would run on an
    // object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void FileDownloader::onProgress(qint64 received, qint64 total)
{
    if (m_oversize || !m_reply)
        return;
    // total is -1 when the server declares no length, so received is checked too; a declared
    // length over the cap stops the transfer early.
    if (received > m_maxBytes || total > m_maxBytes) {
        // Set before abort(), because that call runs onFinished directly, which reads the flag and
        // clears m_reply.
        m_oversize = true;
        m_reply->abort();
    }
}

void FileDownloader::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Tested before the error code: the abort also leaves an error on the reply, which would be
    // logged as a failed request.
    if (m_oversize) {
        fail("body over the size cap");
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "request key mapping file fail." << reply->errorString();
        fail("request failed");
        return;
    }
    // One byte beyond the cap is enough to tell: with the default, 16777216 bytes pass and
    // 16777217 are refused.
    const QByteArray body = reply->read(m_maxBytes + 1);
    if (body.size() > m_maxBytes) {
        fail("body over the size cap");
        return;
    }
    qDebug().noquote() << "sync file path " + m_savePath;
    QString why;
    if (writeFileAtomically(m_savePath, body, &why) != AtomicWriteResult::Ok) {
        qCritical().noquote() << "open file fail." << why;
        fail("file not written");
        return;
    }
    release();
    report(true);
}

void FileDownloader::fail(const char *why)
{
    qWarning().noquote() << "FileDownloader:" << why << m_url.left(256);
    release();
    report(false);
}

void FileDownloader::release()
{
    if (m_reply) {
        m_reply->disconnect(this);
        // Deferred because this runs inside the reply's own finished signal.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_manager)
        m_manager->deleteLater();
}

void FileDownloader::report(bool ok)
{
    // Never emitted from inside the reply's own signals: a receiver that deletes
    // the downloader must not pull the reply away under Qt's feet.
    QMetaObject::invokeMethod(
        this,
        [this, ok, url = m_url, path = m_savePath] {
            // Deleting the downloader first drops this queued call, so no signal follows then.
            if (ok)
                emit downloadFinished(url, path);
            else
                emit downloadFaild(url, path);
        },
        Qt::QueuedConnection);
}
