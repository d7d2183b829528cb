#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Posts queued Measurement Protocol payloads one at a time on a timer, oldest
// first, retrying failures until a payload is four hours old.
class GAnalyticsWorker : public QObject
{
    Q_OBJECT
public:
    struct QueuedMessage
    {
        QJsonObject payload;
        QDateTime time;
    };
    using Clock = std::function<QDateTime()>;

    static constexpr qint64 kMaxAgeMs = 14400000;
    static constexpr int kPostTimeoutMs = 3000;
    // Offline for a long run, events would pile up without end: the oldest go.
    static constexpr int kMaxQueued = 1000;

    explicit GAnalyticsWorker(QObject *parent = nullptr);

    void enqueue(const QJsonObject &payload);

    void setMeasurementId(const QString &id) { m_measurementId = id; }
    void setApiSecret(const QString &secret) { m_apiSecret = secret; }
    void setClientId(const QString &id) { m_clientId = id; }
    QString clientId() const { return m_clientId; }
    void setLogLevel(int level) { m_logLevel = level; }
    void setSendInterval(int ms);
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The local time of queueing and of the age test; tests move it.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QList<QueuedMessage> queue() const { return m_queue; }
    bool isPosting() const { return !m_pending.isNull(); }
    bool isTimerActive() const { return m_timer.isActive(); }

    // The collection endpoint: the analytics base address (or the variable
    // QUIB_ANALYTICS_BASE_URL, read once) with "/mp/collect" and the query.
    QUrl collectUrl() const;

public slots:
    void postMessage();
    void postMessageFinished();

private:
    void log(int level, const QString &text) const;
    void startTimerIfEnabled();

    QNetworkAccessManager *m_manager = nullptr;
    QList<QueuedMessage> m_queue;
    QTimer m_timer;
    QNetworkRequest m_request;
    int m_logLevel = 2;
    QString m_measurementId;
    QString m_apiSecret;
    QString m_clientId;
    bool m_enabled = false;
    QPointer<QNetworkReply> m_pending;
    Clock m_clock;
};

// Builds one GA4 payload per usage event and hands it to its worker.
class GAnalytics : public QObject
{
    Q_OBJECT
public:
    explicit GAnalytics(QObject *parent = nullptr);

    // GUI thread only.
    static GAnalytics *instance();

    // The installation's client id: a keyed hash of the machine id, never the
    // id itself.
    static QString defaultClientId();

    void setClientId(const QString &id) { m_worker->setClientId(id); }
    void setMeasurementId(const QString &id) { m_worker->setMeasurementId(id); }
    void setApiSecret(const QString &secret) { m_worker->setApiSecret(secret); }
    void setSendInterval(int ms) { m_worker->setSendInterval(ms); }
    void setLogLevel(int level) { m_worker->setLogLevel(level); }
    void setEnabled(bool enabled) { m_worker->setEnabled(enabled); }

    void sendEvent(const QString &page, const QString &action, const QString &label, const QString &value);
    void sendEvent(const QString &action);

    // The payload sendEvent queues (reads the analytics session id).
    QJsonObject buildPayload(const QString &page, const QString &action, const QString &label,
                             const QString &value) const;

    GAnalyticsWorker *worker() const { return m_worker; }

private:
    GAnalyticsWorker *m_worker;
};
