/*
 * Fetches the help text in two steps and stores it in the configuration. updateContent() posts a
 * request and returns without waiting; onNetworkFinished() later runs from the event loop, turns
 * away failed or oversized replies, parses the body and writes three Config values. The outcome
 * goes out through updateFinished, since updateContent() itself returns nothing.
 */
#include "helpermanager.h"

#include "foundation/config/config.h"
#include "foundation/webapi/quibapicalls.h"
#include "foundation/webapi/quibapiclient.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
QMutex s_instanceMutex;
HelperManager *s_instance = nullptr;
} // namespace

HelperManager::HelperManager() = default;

HelperManager *HelperManager::instance()
{
    // Guards only the creation, so that two threads cannot each make an object; what callers do
    // with it afterwards is outside the lock.
    QMutexLocker locker(&s_instanceMutex);
    if (!s_instance)
        s_instance = new HelperManager();
    return s_instance;
}

void HelperManager::updateContent()
{
    auto *manager = new QNetworkAccessManager(this);
    m_networkAccessManager = manager;
    QUIBHelperContentRequest *request = createHelperContentRequest();
    const QUrl url = QUIBApi::endpointUrl(QUIBApi::kHelpContentPath);
    // Serves the log line only, since post() is given request itself; it has to be built while
    // request still exists.
    const QNetworkRequest networkRequest = QUIBApi::makeRequest(url, *request);
    qDebug().noquote() << "HelperManager::updateContent"
                       << QString::fromUtf8(networkRequest.rawHeader(QUIBApiBaseRequest::headHeaderName().toUtf8()));
    // post() deletes the request.
    QNetworkReply *reply = QUIBApi::post(manager, url, request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &HelperManager::onNetworkFinished);
}

void HelperManager::onNetworkFinished()
{
    // The reply that finished, not the latest one: two fetches may overlap.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    disconnect(reply, &QNetworkReply::finished, this, &HelperManager::onNetworkFinished);
    qDebug() << "HelperManager::onNetworkFinished" << reply->error();

    QNetworkAccessManager *manager = reply->manager();
    // deleteLater() because this slot runs inside a signal of the reply: both objects stay valid
    // until control is back in the event loop.
    const auto release = [reply, manager]() {
        reply->deleteLater();
        if (manager)
            manager->deleteLater();
    };

    if (reply->error() != QNetworkReply::NoError || QUIBApi::replyOversize(reply)) {
        qWarning() << "HelperManager::onNetworkFinished fail.";
        release();
        emit updateFinished(false);
        return;
    }

    const QString text = QString::fromUtf8(QUIBApi::readBody(reply));
    release();
    QUIBHelperContentResponse *response = createHelperContentResponse(text);
    bool stored = false;
    if (response->resCode() == 200) {
        qDebug().noquote() << "HelperManager::onNetworkFinished" << response->editTimestamp() << response->contentType()
                           << QUIBApi::logPrefix(response->content());
        // A size of exactly 1048576 passes, 1048577 does not; then, as with a resCode other than
        // 200, the earlier Config values stay.
        if (response->content().size() > kMaxContentBytes) {
            qWarning() << "HelperManager::onNetworkFinished content too large, not stored:"
                       << response->content().size();
        } else {
            Config *config = Config::instance();
            config->setHelpContentEditTimestamp(response->editTimestamp());
            config->setHelpContent(response->content());
            config->setHelpContentType(response->contentType());
            stored = true;
        }
    }
    delete response;
    emit updateFinished(stored);
}
