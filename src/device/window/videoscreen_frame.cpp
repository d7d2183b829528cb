// The device window has no system frame: dragging by the tool bar, resizing
// from the edges with the picture's ratio kept, maximising and the shadow.
#include "videoscreen.h"

#include "device/window/videoscreen_ui.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The narrowest window that a top or left resize may leave.
constexpr int kMinResizedWidth = 100;

// Alpha of the shadow rings outside the body, from the body outwards.
constexpr int kShadowAlpha[] = {0, 150, 128, 64, 32, 16, 8, 4, 2, 1};

} // namespace

bool VideoScreen::isMaximizedOrFullScreen() const
{
    return isMaximized() || isFullScreen();
}

// Also sets the matching cursor. Grips are about 5 pixels deep at the left and top and 8 at the
// right and bottom; where branches overlap, the first match wins. In a window 400 wide and 800
// high, (395, 400) is Right, (4, 2) is Top though it also fits TopLeft, and the inside gives None
// and the arrow.
VideoScreen::EdgeRegion VideoScreen::edgeRegionAt(int x, int y)
{
    const int w = width();
    const int h = height();
    EdgeRegion region = None;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (x >= 4 && x <= w - 8 && y < 5) {
        region = Top;
        cursor = Qt::SizeVerCursor;
    } else if (x >= 4 && x <= w - 8 && y >= h - 8 && y < h) {
        region = Bottom;
        cursor = Qt::SizeVerCursor;
    } else if (x < 5 && y < 4) {
        region = TopLeft;
        cursor = Qt::SizeFDiagCursor;
    } else if (x < 5 && y >= 4 && y <= h - 8) {
        region = Left;
        cursor = Qt::SizeHorCursor;
    } else if (y >= 4 && y <= h - 8 && x >= w - 8 && x < w) {
        region = Right;
        cursor = Qt::SizeHorCursor;
    } else if (x >= w - 8 && y >= h - 8) {
        region = BottomRight;
        cursor = Qt::SizeFDiagCursor;
    } else if (x < 5 && y >= h - 8) {
        region = BottomLeft;
        cursor = Qt::SizeBDiagCursor;
    } else if (x >= w - 8 && y < 5) {
        region = TopRight;
        cursor = Qt::SizeBDiagCursor;
    }
    setCursor(cursor);
    return region;
}

void VideoScreen::clearLayoutMargins()
{
    ui->videoScreenLayout->setContentsMargins(0, 0, 0, 0);
}

void VideoScreen::restoreLayoutMargins()
{
    // The array holds left, right, top, bottom while Qt takes left, top, right, bottom, hence the
    // indices 0, 2, 1, 3.
    ui->videoScreenLayout->setContentsMargins(m_layoutMargins[0], m_layoutMargins[2], m_layoutMargins[1],
                                              m_layoutMargins[3]);
}

void VideoScreen::onShowMaxSignal()
{
    if (!isMaximized()) {
        clearLayoutMargins();
        showMaximized();
    } else {
        restoreLayoutMargins();
        showNormal();
    }
}

void VideoScreen::onGrabCursor(bool grab)
{
    m_cursorGrabbed = grab;
    if (grab) {
        // No drag or resize outlives the capture, and no edge cursor stays.
        m_moving = false;
        m_resizing = false;
        m_edgeRegion = None;
        setCursor(Qt::ArrowCursor);
    }
}

// Relies on the last hover: frameMove has stored the edge under the pointer in m_edgeRegion, and
// that edge is tried before the tool bar. A resize anchors in global coordinates, a drag in window
// coordinates.
bool VideoScreen::framePress(QMouseEvent *event)
{
    if (m_cursorGrabbed)
        return false;
    if (event->button() == Qt::LeftButton && m_edgeRegion != None && !isMaximizedOrFullScreen()) {
        m_resizing = true;
        m_dragAnchor = event->globalPos();
        return true;
    }
    QUIBToolBar *bar = ui->toolBarWidget;
    if (bar->isVisible() && bar->rect().contains(bar->mapFrom(this, event->pos()))) {
        if (event->button() == Qt::LeftButton && !isMaximizedOrFullScreen()) {
            m_dragAnchor = event->pos();
            m_moving = true;
        }
        // A press on the bar counts as used even when it starts no drag, as with the right button
        // or a maximised window.
        return true;
    }
    return false;
}

bool VideoScreen::frameMove(QMouseEvent *event)
{
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (leftHeld && m_moving) {
        // Puts the grabbed point back under the pointer: pressed at (50, 20) and now at (60, 25),
        // the window moves by (10, 5). The anchor stays fixed because it is relative to the
        // window.
        move(pos() + event->pos() - m_dragAnchor);
        event->accept();
        return true;
    }
    if (m_cursorGrabbed || isMaximizedOrFullScreen())
        return false;
    if (!(leftHeld && m_resizing)) {
        m_edgeRegion = edgeRegionAt(event->pos().x(), event->pos().y());
        return false;
    }

    const QPoint global = event->globalPos();
    const int dx = global.x() - m_dragAnchor.x();
    const int dy = global.y() - m_dragAnchor.y();
    int dw = 0;
    int dh = 0;
    decorationSize(&dw, &dh);
    const QRect g = geometry();
    float ratio = ui->keepRatioWigdet->widthHeightRatio();
    // The negated comparison also catches NaN, which would otherwise reach the integer casts
    // below.
    if (!(ratio > 0.0f) || !std::isfinite(ratio))
        ratio = m_widthHeightRatio;
    const int minW = ui->toolBarWidget->minimumWidth();
    const int minH = ui->toolBoxWidget->minimumHeight();
    // Caps the picture's height in top and left resizes: with the window's bottom at 899 and a bar
    // 40 high it is 859. It is applied after the minimums and so wins over them.
    const int topLimit = g.bottom() - ui->toolBarWidget->height();

    QRect r = g;
    bool apply = true;
    int w = 0;
    int h = 0;
    // Right and bottom are set through the width and height so that the window
    // is exactly the picture and its decoration.
    auto keepRightBottom = [&]() {
        // QRect::right() is left plus width minus 1, hence the + 1: a right edge at 499 and a
        // total width of 300 give left 200.
        r.setLeft(g.right() + 1 - (w + dw));
        r.setTop(g.bottom() + 1 - (h + dh));
    };
    switch (m_edgeRegion) {
    case Top:
    case TopLeft:
    case TopRight:
        // Moving up makes dy negative and enlarges the picture. At ratio 0.5 with dw 20 and dh 80,
        // a 420 by 880 window dragged up by 20 gets a picture of 410 by 820 and becomes 430 by
        // 900.
        h = g.height() - dh - dy;
        h = std::max(h, minH);
        h = std::max(h, int(float(minW) / ratio));
        h = std::min(h, topLimit);
        w = int(float(h) * ratio);
        if (m_edgeRegion == TopRight) {
            r.setTop(g.bottom() + 1 - (h + dh));
            r.setWidth(w + dw);
        } else {
            keepRightBottom();
            // The difference is the width minus 1, so the narrowest window accepted is 101 wide;
            // below that the geometry stays as it was.
            apply = r.right() - r.left() >= kMinResizedWidth;
        }
        break;
    case Left:
        w = g.width() - dw - dx;
        w = std::max(w, minW);
        w = std::max(w, int(float(minH) * ratio));
        w = std::min(w, int(float(topLimit) * ratio));
        h = int(float(w) / ratio);
        keepRightBottom();
        apply = r.right() - r.left() >= kMinResizedWidth;
        qDebug() << "rect right " << r.right() << "rect buttom " << r.bottom() << "move range" << dx;
        break;
    case Right:
        w = g.width() + dx - dw;
        w = std::max(w, minW);
        w = std::max(w, int(float(minH) * ratio));
        h = int(float(w) / ratio);
        r.setWidth(w + dw);
        r.setHeight(h + dh);
        break;
    case Bottom:
    case BottomRight:
    case BottomLeft:
        h = g.height() + dy - dh;
        h = std::max(h, int(float(minW) / ratio));
        h = std::max(h, minH);
        w = int(float(h) * ratio);
        if (m_edgeRegion == BottomLeft)
            r.setLeft(g.right() + 1 - (w + dw));
        else
            r.setWidth(w + dw);
        r.setHeight(h + dh);
        qDebug() << "move_height_range" << dy;
        break;
    case None:
        apply = false;
        break;
    }
    if (apply && r.isValid())
        setGeometry(r);
    // The sizes above start from the current geometry, so each event must carry just the step
    // since the previous one.
    m_dragAnchor = global;
    return true;
}

// True just for the left release that ends a resize or drag, so other releases stay open to the
// caller.
bool VideoScreen::frameRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (m_resizing) {
        m_resizing = false;
        return true;
    }
    if (m_moving) {
        m_moving = false;
        return true;
    }
    return false;
}

bool VideoScreen::frameDoubleClick(QMouseEvent *event)
{
    QUIBToolBar *bar = ui->toolBarWidget;
    if (!bar->isVisible() || !bar->rect().contains(bar->mapFrom(this, event->pos())))
        return false;
    qDebug() << "toolBarWidget double click";
    // The first press of the double click started a drag that no release ends.
    m_moving = false;
    if (isMaximized()) {
        restoreLayoutMargins();
        showNormal();
    } else {
        clearLayoutMargins();
        showMaximized();
    }
    return true;
}

void VideoScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!isMaximizedOrFullScreen()) {
        // Repeated on each paint so that the margins follow the window state however it changed,
        // not just through the maximise handlers.
        restoreLayoutMargins();
        painter.setRenderHint(QPainter::Antialiasing);
        const int w = width();
        const int h = height();
        painter.fillRect(QRect(10, 10, w - 20, h - 20), m_backgroundColor);
        painter.setBrush(Qt::NoBrush);
        // Ring 0 outlines the body with the default pen; rings 1 to 9 go outwards a pixel each,
        // fading from alpha 150 to 1. Ring 9 starts at (1, 1), so the shadow fills the 10 pixel
        // margin. The loop count must match the length of kShadowAlpha.
        for (int k = 0; k < 10; ++k) {
            if (k == 0)
                painter.setPen(QPen());
            else
                painter.setPen(QColor(0, 0, 0, kShadowAlpha[k]));
            painter.drawRoundedRect(QRect(10 - k, 10 - k, w - 20 + 2 * k, h - 20 + 2 * k), 4, 4, Qt::AbsoluteSize);
        }
    } else {
        clearLayoutMargins();
        painter.fillRect(rect(), m_backgroundColor);
    }
    painter.end();
    QWidget::paintEvent(event);
}
