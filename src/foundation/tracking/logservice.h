#pragma once

#include <QObject>
#include <QString>

// The one door for usage events. A plain object, not a widget, so that events
// can be sent before any window exists.
class LogService : public QObject
{
    Q_OBJECT
public:
    explicit LogService(QObject *parent = nullptr);

    static LogService *instance();

    // The category is accepted for the callers' sake and not sent; value -1
    // means none.
    void sendEvent(const QString &page, const QString &category, const QString &action, const QString &label,
                   int value = -1);
};
