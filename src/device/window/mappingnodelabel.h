#pragma once

#include <QLabel>
#include <QPointF>
#include <QString>

// One marker over the video: a small translucent label with a mapped key's
// text, or a 4 x 4 red dot. The device window creates, places and deletes it.
class MappingNodeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MappingNodeLabel(QWidget *parent = nullptr);
    ~MappingNodeLabel() override;

    void setRedDot();
    bool isRedDot() const { return m_isRedDot; }

    double m_alpha = 0.75;     // border and background
    double m_textAlpha = 0.85; // text
    QPointF m_pos;             // relative position on the picture (0..1)
    QString m_text;            // the text the device window last gave the label

private:
    bool m_isRedDot = false;
};
