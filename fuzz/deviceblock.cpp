// The 68-byte block the phone's server sends first on the video socket, parsed
// as the server parses it. The name must come from the field alone (never past
// its 63rd byte, never past a zero) and the size from the last four bytes.
#include "phonelink/server/server.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < size_t(Server::kDeviceInfoSize))
        return 0;
    // An exact-size copy, so that a read past the block is caught.
    char *block = static_cast<char *>(std::malloc(Server::kDeviceInfoSize));
    std::memcpy(block, data, Server::kDeviceInfoSize);
    QString name = QStringLiteral("unchanged");
    QSize shown(-1, -1);
    const bool ok = Server::parseDeviceInfo(block, name, shown);

    const int width = (data[64] << 8) | data[65];
    const int height = (data[66] << 8) | data[67];
    if (ok != (width > 0 && height > 0))
        std::abort();
    if (ok) {
        const QByteArray field(reinterpret_cast<const char *>(data), 63);
        const int end = field.indexOf('\0');
        if (name != QString::fromUtf8(end < 0 ? field : field.left(end)) || shown != QSize(width, height))
            std::abort();
    } else if (name != QLatin1String("unchanged") || shown != QSize(-1, -1)) {
        std::abort();
    }
    std::free(block);
    return 0;
}
