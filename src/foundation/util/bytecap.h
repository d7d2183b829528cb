#pragma once

#include <QByteArray>

// Appends as much of chunk as keeps to within cap bytes and drops the rest:
// output from a child or a server is kept whole in memory, so a source that
// never stops writing is cut off instead of filling it.
inline void appendCapped(QByteArray &to, const QByteArray &chunk, int cap)
{
    if (to.size() < cap)
        to += chunk.left(cap - to.size());
}
