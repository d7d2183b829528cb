/*
 * Declares a widget whose look and speed are Qt properties, so they can be set by name as well as
 * through the slots. It stays idle until startAnimation() is called.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A spinning busy indicator of twelve capsules that fade around a circle.
class ProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit ProgressIndicator(QWidget *parent = nullptr);

    int animationDelay() const { return m_delay; }
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    const QColor &color() const { return m_color; }
    bool isAnimated() const { return m_timerId != -1; }

    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

public slots:
    void startAnimation();
    void stopAnimation();
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor &color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Degrees, from 0 to 330 in steps of 30.
    int m_angle = 0;
    int m_timerId = -1;
    // Milliseconds between two steps of the rotation.
    int m_delay = 40;
    // When false, a stopped indicator paints nothing but still keeps its room in a layout.
    bool m_displayedWhenStopped = false;
    QColor m_color = Qt::black;
};
