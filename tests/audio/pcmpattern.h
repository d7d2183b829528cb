#pragma once

// The known sound a simulated helper app streams, and the search for it in what
// the null sink's monitor recorded. Signed 16-bit little endian, stereo: the
// left channel climbs by a fixed step through the whole signed range (so half
// of it is negative) and the right channel is its bitwise complement.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace PcmPattern {

constexpr int kStep = 97;

inline int16_t left(qint64 frame)
{
    return int16_t(uint16_t((frame * kStep) & 0xFFFF));
}

// `frames` frames starting at frame `first`.
inline QByteArray make(qint64 first, int frames)
{
    QByteArray out(frames * 4, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const int16_t l = left(first + i);
        qToLittleEndian<int16_t>(l, out.data() + i * 4);
        qToLittleEndian<int16_t>(int16_t(~l), out.data() + i * 4 + 2);
    }
    return out;
}

// The longest run of consecutive recorded frames that follow the pattern.
inline int longestRun(const QByteArray &recording)
{
    const int frames = recording.size() / 4;
    int best = 0;
    int run = 0;
    int16_t previous = 0;
    for (int i = 0; i < frames; ++i) {
        const int16_t l = qFromLittleEndian<int16_t>(recording.constData() + i * 4);
        const int16_t r = qFromLittleEndian<int16_t>(recording.constData() + i * 4 + 2);
        const bool fits = r == int16_t(~l) && (l != 0 || r != 0);
        if (fits && run > 0 && int16_t(uint16_t(previous) + kStep) == l)
            ++run;
        else
            run = fits ? 1 : 0;
        previous = l;
        if (run > best)
            best = run;
    }
    return best;
}

} // namespace PcmPattern
