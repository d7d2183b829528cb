#pragma once

#include "support/fencedbuffer.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

struct AVFrame;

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

// A YUV 4:2:0 frame as libavcodec's decoders hand one over: buffers from
// FFmpeg's own allocation (aligned rows, padding after them), every luma pixel
// patternLuma(x, y), each chroma plane one value; the bytes past each row's
// width are 255 (luma) and 0 (chroma), which show as wrong colours when read.
AVFrame *patternFrame(const QSize &size, int u, int v);
int patternLuma(int x, int y);

// Copies of a frame's planes, each ending right after the last pixel of its
// last row, before a page no one may touch: a reader that goes one byte
// further faults. Tight: rows packed one after another, each exactly the
// plane's width (odd for odd chroma widths), instead of the frame's line sizes.
struct FencedPlanes
{
    explicit FencedPlanes(const AVFrame *frame, bool tight = false);
    bool isValid() const;

    QuibTest::FencedBuffer buffers[3];
    const quint8 *data[3] = {nullptr, nullptr, nullptr};
    int linesize[3] = {0, 0, 0};
};

// One colour sample as the view's sampler computes it (BT.601, limited range):
// c = 1.164 (Y - 16); red c + 1.596 (V - 128), green c - 0.813 (V - 128) -
// 0.392 (U - 128), blue c + 2.017 (U - 128); each truncated and clamped.
QRgb limitedRangeColour(int y, int u, int v);
