/*
 * Turns usage events into JSON and posts them one at a time. GAnalytics builds a payload and puts
 * it in the worker's queue; the worker's timer then calls postMessage(), which sends the head. The
 * head leaves the queue only when it was accepted or has grown too old, so a failed event is tried
 * again on a later tick. m_pending marks the reply in flight, and the timer rests until that reply
 * ends.
 */
#include "ganalytics.h"

#include "foundation/config/config.h"
#include "foundation/config/quibconstants.h"
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/webapi/replydeadline.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSysInfo>
#include <QUrlQuery>

namespace {

// As the web service's: an override that would send the events in clear text
// to another machine is refused.
QString analyticsBaseUrl()
{
    // Worked out once, on the first call; later changes to the environment variable have no effect
    // in this run.
    static const QString base = QUIBApi::baseUrlFrom(qEnvironmentVariable("QUIB_ANALYTICS_BASE_URL"),
                                                     QString::fromLatin1(QuibConstants::kAnalyticsBaseUrl));
    return base;
}

// The operating system's family, as the Windows client sent "Windows".
QString osFamily()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == "linux")
        return QStringLiteral("Linux");
    if (kernel == "winnt")
        return QStringLiteral("Windows");
    if (kernel == "darwin")
        return QStringLiteral("macOS");
    // Other kernels are reported under the name Qt gives them.
    return kernel;
}

// The program's name and version, from its constants rather than the
// application object, which only the program's own main fills in.
const char kProgramName[] = "QUIB+";

QString programVersion()
{
    return QString::fromLatin1(QUIBApi::kPackageVersion);
}

// The service expects each user property wrapped in an object with a "value" member.
QJsonObject valueObject(const QJsonValue &value)
{
    return QJsonObject{{"value", value}};
}

} // namespace

GAnalyticsWorker::GAnalyticsWorker(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    m_timer.setInterval(30000);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &GAnalyticsWorker::postMessage);
    m_request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    m_request.setRawHeader("User-Agent",
                           QString("%1/%2").arg(QString::fromUtf8(kProgramName), programVersion()).toUtf8());
    // A post that never finishes would stop the queue for the rest of the run.
    m_request.setTransferTimeout(kPostTimeoutMs);
}

// Adds an event and makes room by dropping old ones. The head stays while it is being posted,
// because postMessageFinished() removes the first entry on success and would otherwise discard an
// event that was never sent. With a limit of 3 and A in flight, adding D to A, B, C leaves A, C,
// D.
void GAnalyticsWorker::enqueue(const QJsonObject &payload)
{
    // The head may be in flight: drop the oldest behind it.
    while (m_queue.size() >= kMaxQueued && m_queue.size() > 1)
        m_queue.removeAt(isPosting() ? 1 : 0);
    // Stamped with the same clock that postMessage() uses to judge its age.
    m_queue.append({payload, m_clock()});
}

void GAnalyticsWorker::setSendInterval(int ms)
{
    // A running timer starts over with the new interval; a stopped one stays stopped, since
    // sending is disabled or a post is under way.
    m_timer.setInterval(ms);
    if (m_timer.isActive())
        m_timer.start();
}

void GAnalyticsWorker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // While a post is in flight the timer stays off, and the reply's handler carries on. Disabling
    // neither aborts that post nor empties the queue.
    if (enabled && !isPosting())
        m_timer.start();
    else
        m_timer.stop();
}

QUrl GAnalyticsWorker::collectUrl() const
{
    QUrl url(analyticsBaseUrl() + "/mp/collect");
    url.setQuery(QString("measurement_id=%1&api_secret=%2").arg(m_measurementId, m_apiSecret));
    return url;
}

void GAnalyticsWorker::startTimerIfEnabled()
{
    if (m_enabled)
        m_timer.start();
}

void GAnalyticsWorker::postMessage()
{
    if (isPosting())
        return;
    // Goes round again only to skip events that are too old; it ends with an empty queue or one
    // post started.
    for (;;) {
        if (m_queue.isEmpty()) {
            // Needed because an earlier round may have stopped the timer before dropping the last
            // event.
            startTimerIfEnabled();
            return;
        }
        m_timer.stop();
        // Keeps the connection open only if another event follows. It is worked out again each
        // round: with one stale and one fresh event, the fresh one is sent with "close".
        const QByteArray connection = m_queue.size() > 1 ? "keep-alive" : "close";
        // An event exactly at the limit is still sent.
        if (m_queue.first().time.msecsTo(m_clock()) > kMaxAgeMs) {
            m_queue.removeFirst();
            continue;
        }
        const QByteArray body = QJsonDocument(m_queue.first().payload).toJson(QJsonDocument::Compact);
        m_request.setRawHeader("Connection", connection);
        m_request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        if (m_measurementId.isEmpty())
            log(2, "google analytics measurement id was not set!");
        if (m_apiSecret.isEmpty())
            log(2, "google analytics api seceret was not set!");
        m_request.setUrl(collectUrl());
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // For a client connection this mode requires a valid server certificate.
        ssl.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
        m_request.setSslConfiguration(ssl);
        // At the lowest level used here, so the full payload is printed only when m_logLevel is 0
        // or less.
        log(0, "GA Query string = " + QString::fromUtf8(body));
        if (!m_manager)
            m_manager = new QNetworkAccessManager(this);
        m_pending = m_manager->post(m_request, body);
        // A trickling service would otherwise hold the queue for good.
        QUIBApi::limitCallTime(m_pending);
        connect(m_pending, &QNetworkReply::finished, this, &GAnalyticsWorker::postMessageFinished);
        return;
    }
}

void GAnalyticsWorker::postMessageFinished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    // Ignores a direct call and any reply other than the current one.
    if (!reply || reply != m_pending)
        return;
    // Cleared before postMessage() is called below, which returns at once while a post is pending.
    m_pending = nullptr;
    // Released on both paths: a failing service must not leak a reply per tick.
    reply->deleteLater();
    // Without an HTTP answer, as after a timeout, the attribute is missing and gives 0, which
    // counts as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status <= 299) {
        log(0, "Message sent");
        if (!m_queue.isEmpty())
            m_queue.removeFirst();
        // After a success the next event goes out at once, so a backlog drains without waiting for
        // the timer.
        if (m_enabled)
            postMessage();
        return;
    }
    log(2, QString("Error posting message: %1").arg(reply->errorString()));
    // The head is still queued, so the next tick sends it again until it passes the age limit.
    startTimerIfEnabled();
}

void GAnalyticsWorker::log(int level, const QString &text) const
{
    if (level >= m_logLevel)
        qDebug().noquote() << "[Analytics]" + text;
}

GAnalytics::GAnalytics(QObject *parent)
    : QObject(parent)
    , m_worker(new GAnalyticsWorker(this))
{}

GAnalytics *GAnalytics::instance()
{
    // Created on the first call; the language makes this initialisation happen once even with
    // several threads.
    static GAnalytics *s_instance = new GAnalytics();
    return s_instance;
}

QString GAnalytics::defaultClientId()
{
    QByteArray machine = QSysInfo::machineUniqueId();
    // Minimal containers have no machine id; the host name is the next best
    // stable thing, and is hashed the same way.
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    // Empty when neither a machine id nor a host name is known.
    return keyedMachineId(machine, QuibConstants::kAnalyticsClientIdKey);
}

// Builds one request body with a single event. The label is used only for "wp_dev_model", and the
// value only becomes a suffix of the event name.
QJsonObject GAnalytics::buildPayload(const QString &page, const QString &action, const QString &label,
                                     const QString &value) const
{
    const QString clientId = m_worker->clientId();
    const QLocale locale = QLocale::system();
    const QStringList languages = locale.uiLanguages();

    QJsonObject userProperties;
    userProperties.insert("ui_language", valueObject(languages.isEmpty() ? QString() : languages.first().toLower()));
    userProperties.insert("client_version", valueObject(programVersion()));
    userProperties.insert("pc_country", valueObject(QLocale::countryToString(locale.country())));
    if (action == "wp_dev_model")
        userProperties.insert("device_model", valueObject(label));

    QJsonObject params;
    params.insert("category", page);
    // The service needs an engagement time and a session id to show the activity in its reports.
    params.insert("engagement_time_msec", 100);
    params.insert("session_id", Config::instance()->getSessionId());
    if (action == "page_view") {
        params.insert("page_location", programVersion());
        params.insert("page_title", page);
    }
    // The page stands in as the one item viewed: "device" becomes both item_id and item_name. A
    // value needs a currency beside it, even when it is 0.
    if (action == "view_item") {
        params.insert("currency", "USD");
        params.insert("value", 0);
        params.insert("items", QJsonArray{QJsonObject{{"item_id", page}, {"item_name", page}}});
    }
    params.insert("os", osFamily());

    QJsonObject event;
    // Joined only here, so the comparisons above see the plain action.
    event.insert("name", value.isEmpty() ? action : action + "_" + value);
    event.insert("params", params);

    QJsonObject payload;
    payload.insert("client_id", clientId);
    payload.insert("user_id", clientId);
    payload.insert("user_properties", userProperties);
    payload.insert("events", QJsonArray{event});
    return payload;
}

void GAnalytics::sendEvent(const QString &page, const QString &action, const QString &label, const QString &value)
{
    // Built before the session timestamp is updated, so the event carries the session id in force
    // when it happened.
    const QJsonObject payload = buildPayload(page, action, label, value);
    Config::instance()->setSessionTimestamp(false);
    // Only queues the event; the worker sends it on a timer tick or after a successful post.
    m_worker->enqueue(payload);
}

void GAnalytics::sendEvent(const QString &action)
{
    // With no page the category is an empty string, and with no value the action is sent
    // unchanged.
    sendEvent(QString(), action, QString(), QString());
}
