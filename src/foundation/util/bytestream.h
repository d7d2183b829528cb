#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

// Big-endian (network order) integers over a device, for the control socket.
quint32 readUInt32BE(QIODevice *device);
void writeUInt16BE(QIODevice *device, quint16 value);
void writeUInt32BE(QIODevice *device, quint32 value);
void writeUInt64BE(QIODevice *device, quint64 value);

// "#RRGGBB" or "RRGGBB" (or eight digits) to a number; 0xFFFFFFFF when it is
// not hexadecimal.
quint32 parseHexColor(const QString &text);
