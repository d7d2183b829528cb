/*
 * Moves big-endian integers to and from a QIODevice by shifting, so the host's own byte order does
 * not matter, and parses hexadecimal colours. The 64-bit writer is two 32-bit writes, high half
 * first. 0xFFFFFFFF marks failure in both readUInt32BE and parseHexColor, yet valid input can give
 * the same number.
 */
#include "bytestream.h"

#include <QDebug>
#include <QIODevice>

quint32 readUInt32BE(QIODevice *device)
{
    if (!device) {
        qCritical() << "params error.buffer could not be null.";
        return 0xFFFFFFFF;
    }
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        char c = 0;
        // A short read counts as zero bytes; callers check availability first.
        if (!device->getChar(&c))
            c = 0;
        // Bytes 00 00 01 02 build 0, 0, 1 and then 258. The cast to quint8 keeps a byte of 0x80 or
        // more from spreading its sign over the higher bits.
        value = (value << 8) | static_cast<quint8>(c);
    }
    return value;
}

void writeUInt16BE(QIODevice *device, quint16 value)
{
    const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value)};
    device->write(bytes, 2);
}

void writeUInt32BE(QIODevice *device, quint32 value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    device->write(bytes, 4);
}

void writeUInt64BE(QIODevice *device, quint64 value)
{
    writeUInt32BE(device, static_cast<quint32>(value >> 32));
    writeUInt32BE(device, static_cast<quint32>(value));
}

quint32 parseHexColor(const QString &text)
{
    if (text.isEmpty())
        return 0xFFFFFFFF;
    QString digits = text;
    if (digits.startsWith('#'))
        digits.remove(0, 1);
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    // "#FF8000" gives 16744448; text that is not hexadecimal or needs more than 32 bits clears ok.
    return ok ? value : 0xFFFFFFFF;
}
