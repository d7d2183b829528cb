// The check for a key named twice, on any bytes: it ends, and Qt's parse of
// what it lets through leaks nothing (the leak checker finds a repeat it
// missed). What Qt writes never names a key twice, so the check finds nothing
// there.
#include "foundation/util/jsonkeys.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    if (!jsonRepeatedKeyError(json).isEmpty())
        return 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    if (!jsonRepeatedKeyError(document.toJson(QJsonDocument::Compact)).isEmpty() ||
        !jsonRepeatedKeyError(document.toJson(QJsonDocument::Indented)).isEmpty())
        std::abort();
    return 0;
}
