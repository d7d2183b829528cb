/*
 * Passes usage events on to the GAnalytics singleton, turning a scene change into a page view of
 * the scene named by the label and dropping it when that label is empty. The LogService object is
 * made on first use under a mutex and published through an atomic pointer, so later calls skip the
 * lock.
 */
#include "logservice.h"

#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/ganalytics.h"

#include <QAtomicPointer>
#include <QMutex>

namespace {
QAtomicPointer<LogService> s_instance;
QMutex s_instanceMutex;
} // namespace

LogService::LogService(QObject *parent)
    : QObject(parent)
{}

LogService *LogService::instance()
{
    if (LogService *existing = s_instance.loadAcquire())
        return existing;
    QMutexLocker locker(&s_instanceMutex);
    // Looked at again under the lock, as another thread may have stored the object since the first
    // load.
    if (!s_instance.loadAcquire())
        s_instance.storeRelease(new LogService());
    return s_instance.loadAcquire();
}

void LogService::sendEvent(const QString &page, const QString &category, const QString &action, const QString &label,
                           int value)
{
    Q_UNUSED(category)
    if (action == AnalyticsNames::wp_scene_change) {
        // A scene change is a page view of the new scene.
        if (!label.isEmpty())
            GAnalytics::instance()->sendEvent(label, QStringLiteral("page_view"), label, QString());
        return;
    }
    // A value of -1 becomes an empty text, while 0 is still sent as "0".
    GAnalytics::instance()->sendEvent(page, action, label, value == -1 ? QString() : QString::number(value));
}
