#pragma once

#include <QHash>
#include <QtGlobal>

// One colour sample of the phone picture: red in the lowest byte, green in the
// next, blue in the third; the top byte carries no colour.
using SampledColor = quint32;

// A batch of samples keyed by sample-point id.
using SampledColorHash = QHash<int, SampledColor>;

inline SampledColor makeSampledColor(int red, int green, int blue)
{
    return SampledColor(red & 0xff) | (SampledColor(green & 0xff) << 8) | (SampledColor(blue & 0xff) << 16);
}
