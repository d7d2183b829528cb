#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// YUV 4:2:0 frames for the render tests, made from RGB pictures with libswscale
// (BT.601, limited range unless asked for full range), with padded rows like a
// decoder's.
struct YuvFrame
{
    int width = 0;
    int height = 0;
    int linesize[3] = {0, 0, 0};
    QByteArray planes[3];

    const quint8 *data(int plane) const { return reinterpret_cast<const quint8 *>(planes[plane].constData()); }
};

// Four blocks: top left, top right, bottom left, bottom right.
struct Quadrants
{
    QColor topLeft;
    QColor topRight;
    QColor bottomLeft;
    QColor bottomRight;
};

Quadrants defaultQuadrants();
Quadrants otherQuadrants();
QImage quadrantImage(int width, int height, const Quadrants &colors);

// `padding` extra bytes per row of every plane; they are filled with a value that
// shows up as a wrong colour when rows are read without the line size.
YuvFrame rgbToYuv(const QImage &image, int padding, bool fullRange = false);
// The frame converted back to RGB by libswscale: the reference for read-backs.
QImage yuvToRgbReference(int width, int height, const quint8 *const data[3], const int linesize[3],
                         bool fullRange = false);
QImage yuvToRgbReference(const YuvFrame &frame, bool fullRange = false);

// Largest per-channel difference.
int colorDistance(QRgb a, QRgb b);
// A colour sample (red in the lowest byte, then green, then blue) as a QRgb.
QRgb sampleRgb(quint32 sample);
