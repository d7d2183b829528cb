/*
 * Each reader tests the value's type before converting it; a missing key yields an undefined
 * value, which fails that test just as a wrong type does.
 */
#include "jsonread.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

bool jsonReadBool(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    return v.isBool() ? v.toBool() : false;
}

double jsonReadDouble(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble())
        return 0.0;
    const double d = v.toDouble();
    return std::isfinite(d) ? d : 0.0;
}

int jsonReadInt(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return 0;
    // Checked before the cast, since converting an out-of-range double to int is undefined:
    // 2147483647 passes, 2147483648 gives 0.
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(d);
}

QString jsonReadString(const QJsonObject &object, const QString &key, const QString &fallback)
{
    const QJsonValue v = object.value(key);
    return v.isString() ? v.toString() : fallback;
}
