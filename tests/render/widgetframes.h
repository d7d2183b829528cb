#pragma once

// The GL view and the frames of yuvframes.h, as the render tests use them.

#include "phonelink/render/qyuvopenglwidget.h"

#include "yuvframes.h"

#include <QPointF>

// The centres of a picture's four quadrants, as fractions of its size, in the
// order of quadrantImage's colours.
const QPointF kCentres[4] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};

inline void render(QYUVOpenGLWidget &widget, const YuvFrame &frame)
{
    widget.renderFrame(frame.width, frame.height, frame.data(0), frame.data(1), frame.data(2), frame.linesize[0],
                       frame.linesize[1], frame.linesize[2]);
}
