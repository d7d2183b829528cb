/*
 * Ends replies that take too long, by a single-shot timer that belongs to each reply. A call gets
 * a fixed time; a transfer gets a base time that its moved bytes extend. Both end in expire(),
 * which marks the reply before aborting it, so that replyTimedOut() can tell the cause afterwards.
 */
#include "replydeadline.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTimer>

#include <limits>
#include <memory>

namespace QUIBApi {

namespace {

constexpr char kTimedOutProperty[] = "quibReplyTimedOut";

// Read when a limit is attached: setDeadlines() does not change replies that already have theirs.
Deadlines g_deadlines;

void expire(QNetworkReply *reply)
{
    if (reply->isFinished())
        return;
    qWarning().noquote() << "request passed its deadline, ended:" << reply->url().toString(QUrl::RemoveQuery);
    // Must precede abort(), whose finished() handlers may ask replyTimedOut() at once.
    reply->setProperty(kTimedOutProperty, true);
    reply->abort();
}

// The timer is the reply's child: it goes with the reply, and never fires
// after the reply finished.
QTimer *deadlineTimer(QNetworkReply *reply)
{
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    return timer;
}

} // namespace

Deadlines deadlines()
{
    return g_deadlines;
}

void setDeadlines(const Deadlines &deadlines)
{
    g_deadlines = deadlines;
}

void limitCallTime(QNetworkReply *reply)
{
    QTimer *timer = deadlineTimer(reply);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { expire(reply); });
    timer->start(g_deadlines.callMs);
}

void limitTransferTime(QNetworkReply *reply)
{
    struct Progress
    {
        QElapsedTimer clock;
        qint64 sent = 0;
        qint64 received = 0;
    };
    // Shared by the lambdas below and freed with the last of their connections.
    auto progress = std::make_shared<Progress>();
    progress->clock.start();
    const Deadlines d = g_deadlines;
    // Keeps the division below valid for a rate of zero or less.
    const qint64 rate = qMax<qint64>(1, d.transferMinBytesPerSecond);
    QTimer *timer = deadlineTimer(reply);
    // Both signals report running totals, so the values are stored, not added up.
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer,
                     [progress](qint64 sent, qint64) { progress->sent = sent; });
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer,
                     [progress](qint64 received, qint64) { progress->received = received; });
    // Wakes when the bytes so far would be too few, and sleeps on while they
    // are not: one timer, whatever the rate.
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timer, progress, d, rate] {
        // With the default limits, 1638400 bytes moved by the first wake at 15 s put the deadline
        // at 15000 + 100000 = 115000 ms, so the timer sleeps another 100 s. With nothing moved it
        // stays at 15000 ms and the reply expires.
        const qint64 due = d.transferBaseMs + (progress->sent + progress->received) * 1000 / rate;
        const qint64 left = due - progress->clock.elapsed();
        if (left > 0) {
            // QTimer takes an int; a longer wait is cut to the largest one and worked out anew on
            // waking.
            timer->start(int(qMin<qint64>(left, std::numeric_limits<int>::max())));
            return;
        }
        expire(reply);
    });
    timer->start(d.transferBaseMs);
}

bool replyTimedOut(const QNetworkReply *reply)
{
    return reply && reply->property(kTimedOutProperty).toBool();
}

} // namespace QUIBApi
