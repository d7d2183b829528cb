#pragma once

#include <QByteArray>
#include <QtGlobal>

// Pieces of the adb server's protocol that its client and the shell query share.
namespace AdbWire {

// A command's output is kept whole in memory, whether adb's child or the
// server delivers it; beyond this much it is cut off.
constexpr int kMaxCommandOutput = 16 * 1024 * 1024;

// The server's lengths and sync ids are little-endian.
inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

inline quint32 fromLe32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

} // namespace AdbWire
