#include "keepratiowidget.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

#include <cmath>

KeepRatioWidget::KeepRatioWidget(QWidget *parent)
    : QWidget(parent)
{}

// The device window gives the container a background image through its style
// sheet; a QWidget subclass draws style-sheet backgrounds only when asked.
void KeepRatioWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void KeepRatioWidget::setWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->setParent(this);
    m_widget = widget;
}

void KeepRatioWidget::setWidthHeightRatio(float ratio)
{
    if (!std::isfinite(ratio))
        return;
    if (std::fabs(double(ratio) - double(m_ratio)) < 0.000001)
        return;
    m_ratio = ratio;
    placeWidget();
}

void KeepRatioWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeWidget();
    emit resized(event->size());
}

void KeepRatioWidget::placeWidget()
{
    if (!m_widget)
        return;
    const int w = width();
    const int h = height();
    const double ratio = m_ratio;
    if (w <= 0 || h <= 0 || !(ratio > 0.0) || !std::isfinite(ratio)) {
        m_widget->setGeometry(0, 0, w, h);
        return;
    }
    const double current = double(w) / double(h);
    if (ratio > current) {
        // Too tall: full width; the height W / ratio is below H, so it fits an int.
        const int childHeight = int(double(w) / ratio);
        m_widget->setGeometry(0, (h - childHeight) / 2, w, childHeight);
    } else {
        const int childWidth = int(double(h) * ratio);
        m_widget->setGeometry((w - childWidth) / 2, 0, childWidth, h);
    }
}
