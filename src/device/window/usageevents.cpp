/*
 * Hands each usage event to the observer, if one is set, and then to LogService either way.
 */
#include "usageevents.h"

#include "foundation/tracking/logservice.h"

namespace {

DeviceUsage::Observer &observer()
{
    // Built on first use, so a call during static initialisation finds a valid, empty function.
    static DeviceUsage::Observer s;
    return s;
}

} // namespace

void DeviceUsage::sendEvent(const QString &page, const QString &category, const QString &action, const QString &label,
                            int value)
{
    if (observer())
        observer()(page, category, action, label, value);
    LogService::instance()->sendEvent(page, category, action, label, value);
}

void DeviceUsage::setObserver(Observer observer_)
{
    observer() = std::move(observer_);
}
