/*
 * Turns timer ticks into a rotation angle and paints the capsules from it. The timer id is the
 * shared state: starting, stopping and changing the delay keep it at -1 whenever no timer runs. A
 * tick only advances the angle and requests a repaint; paintEvent does the drawing.
 */
#include "progressindicator.h"

#include <QPainter>
#include <QTimerEvent>

ProgressIndicator::ProgressIndicator(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize ProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int ProgressIndicator::heightForWidth(int w) const
{
    return w;
}

void ProgressIndicator::startAnimation()
{
    // Starting again while it spins rewinds the angle but keeps the running timer, so ticks never
    // double.
    m_angle = 0;
    if (m_timerId == -1)
        m_timerId = startTimer(m_delay, Qt::CoarseTimer);
}

void ProgressIndicator::stopAnimation()
{
    if (m_timerId != -1)
        killTimer(m_timerId);
    m_timerId = -1;
    update();
}

void ProgressIndicator::setAnimationDelay(int delay)
{
    // A running timer keeps its old interval, so it is replaced; when stopped, the delay just
    // waits for the next start.
    const bool animating = m_timerId != -1;
    if (animating)
        killTimer(m_timerId);
    m_timerId = -1;
    m_delay = delay;
    if (animating)
        m_timerId = startTimer(m_delay, Qt::CoarseTimer);
}

void ProgressIndicator::setDisplayedWhenStopped(bool state)
{
    m_displayedWhenStopped = state;
    update();
}

void ProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // One capsule's step: twelve ticks make a turn, 480 ms at the default delay.
    m_angle = (m_angle + 30) % 360;
    update();
}

void ProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!m_displayedWhenStopped && m_timerId == -1)
        return;

    const int width = qMin(this->width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // At the hinted size of 20: outer radius 9, inner 3, so capsules are 6 long, 2 wide, with
    // corner radius 1.
    const int outerRadius = int((width - 1) * 0.5);
    const int innerRadius = int((width - 1) * 0.5 * 0.38);
    const int capsuleHeight = outerRadius - innerRadius;
    const int capsuleWidth = int(width > 32 ? capsuleHeight * 0.23 : capsuleHeight * 0.35);
    const int capsuleRadius = capsuleWidth / 2;

    for (int i = 0; i < 12; ++i) {
        QColor color = m_color;
        color.setAlphaF(1.0 - (i / 12.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.save();
        painter.translate(rect().center());
        // Capsule 0 is opaque and leads clockwise; each later one sits 30 degrees behind and
        // fainter, down to 1/12 alpha.
        painter.rotate(m_angle - i * 30.0);
        painter.drawRoundedRect(QRectF(-capsuleWidth * 0.5, -outerRadius, capsuleWidth, capsuleHeight), capsuleRadius,
                                capsuleRadius);
        painter.restore();
    }
}
