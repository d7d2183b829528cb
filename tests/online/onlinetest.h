#pragma once

// Shared by the online tests: what the update service offers, and the usage
// events that reached the analytics queue.
#include "foundation/tracking/ganalytics.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace OnlineTest {

struct Offer
{
    QString versionName = "QUIB+ 0.4.3";
    QString versionCode = "0.4.3.0";
    QString url;
    int size = -1;
    bool isForce = false;
    QString notices;
    QString md5;
    int contentType = 1;
    int resCode = 200;
};

// The update check's reply as the service words it.
inline QByteArray offerJson(const Offer &o)
{
    QJsonObject j{{"res_code", o.resCode},
                  {"res_msg", "ok"},
                  {"versionName", o.versionName},
                  {"versionCode", o.versionCode},
                  {"url", o.url},
                  {"size", o.size},
                  {"isForce", o.isForce},
                  {"notices", QString::fromLatin1(o.notices.toUtf8().toBase64())},
                  {"md5", o.md5},
                  {"contentType", o.contentType}};
    return QJsonDocument(j).toJson(QJsonDocument::Compact);
}

// Event names queued for analytics, oldest first.
inline QStringList queuedEvents()
{
    QStringList names;
    const auto queue = GAnalytics::instance()->worker()->queue();
    for (const auto &message : queue) {
        const QJsonArray events = message.payload.value("events").toArray();
        for (const auto &event : events)
            names << event.toObject().value("name").toString();
    }
    return names;
}

} // namespace OnlineTest
