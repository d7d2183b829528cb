#pragma once

#include <QString>

#include <functional>

// The device window's usage events: all go to the analytics facade, and a test
// may watch them whole (the facade does not send every field).
namespace DeviceUsage {

using Observer = std::function<void(const QString &page, const QString &category, const QString &action,
                                    const QString &label, int value)>;

void sendEvent(const QString &page, const QString &category, const QString &action, const QString &label,
               int value = -1);

// One observer at a time; an empty function removes it. GUI thread only.
void setObserver(Observer observer);

} // namespace DeviceUsage
