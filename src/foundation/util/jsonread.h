#pragma once

#include <QJsonObject>
#include <QString>

// Typed reads of one member of a JSON object that fall back when the member is
// missing or holds another type. Key-map files and web-service replies come from
// outside, so nothing here trusts a member's type.

// The boolean, or false (a number 1 is not true).
bool jsonReadBool(const QJsonObject &object, const QString &key);
// The number, or 0.0; infinities count as unreadable.
double jsonReadDouble(const QJsonObject &object, const QString &key);
// A whole number that fits 32 bits, or 0 (1.5, "2" and 1e12 give 0).
int jsonReadInt(const QJsonObject &object, const QString &key);
// The string, or the fallback.
QString jsonReadString(const QJsonObject &object, const QString &key, const QString &fallback = QString());
