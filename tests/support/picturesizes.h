#pragma once

// Picture sizes that a phone can send, for the tests that sweep every consumer
// of a frame. libswscale and the GL drivers work in blocks of 8, 16, 32 or 64
// pixels, so what matters is every remainder of the width (and height) by
// those, odd ones included, at small and large sizes, in both orientations.

#include <QList>
#include <QSize>
#include <QString>

namespace QuibTest {

// Real phones (and the sizes a size limit makes of them), each in portrait and
// in landscape, with the sizes whose screenshots once ran over their buffer.
inline QList<QSize> phonePictureSizes()
{
    const QSize portrait[] = {{1080, 2340}, {720, 1612}, {1440, 3120}, {360, 780},   {360, 776},  {360, 584},
                              {360, 784},   {720, 1280}, {1080, 2400}, {1080, 1920}, {720, 1560}, {1200, 1920}};
    QList<QSize> sizes;
    for (const QSize &size : portrait)
        sizes << size << size.transposed();
    return sizes;
}

// Odd widths and heights: a phone's encoder may crop its picture to any size
// (a monochrome or 4:4:4 stream crops by single pixels), down to one pixel.
inline QList<QSize> oddPictureSizes()
{
    return {{1, 1},     {1, 2},     {2, 1},       {3, 3},       {5, 7},    {17, 9},   {9, 17},    {63, 47},
            {781, 361}, {361, 781}, {1079, 2339}, {2339, 1079}, {4095, 3}, {3, 4095}, {4095, 257}};
}

// Even widths and heights from 2 to 4096 on a coarse grid whose widths leave
// different remainders by 64 (2, 34, 14, 6, 30, 0), the tallest only on the
// narrowest (the whole grid would be slow to draw and read back); then every
// even width up to 258 (each remainder of 64 and 128) and every even height up
// to 130, on thin pictures.
inline QList<QSize> gridPictureSizes()
{
    const int widths[] = {2, 98, 782, 1542, 2910, 4096};
    const int heights[] = {2, 98, 782};
    QList<QSize> sizes;
    for (int w : widths)
        for (int h : heights)
            sizes << QSize(w, h);
    sizes << QSize(2, 4096) << QSize(98, 4096) << QSize(782, 4096);
    for (int w = 2; w <= 258; w += 2)
        sizes << QSize(w, 6);
    for (int h = 2; h <= 130; h += 2)
        sizes << QSize(10, h);
    return sizes;
}

inline QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace QuibTest
