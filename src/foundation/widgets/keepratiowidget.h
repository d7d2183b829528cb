#pragma once

#include <QPointer>
#include <QWidget>

// Keeps one child at a fixed width-to-height ratio, centred; without a usable
// ratio (or in a container of no area) the child fills the container.
class KeepRatioWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KeepRatioWidget(QWidget *parent = nullptr);

    // Re-parents the widget to this container; null is ignored.
    void setWidget(QWidget *widget);
    // Width divided by height; -1 (or any value not above 0) means "fill".
    // Non-finite values are ignored: a phone may report a height of 0.
    void setWidthHeightRatio(float ratio);
    float widthHeightRatio() const { return m_ratio; }

signals:
    // After every resize, once the child is placed.
    void resized(QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeWidget();

    float m_ratio = -1.0f;
    QPointer<QWidget> m_widget;
};
