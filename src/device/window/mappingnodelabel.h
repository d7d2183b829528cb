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

    // The opacity of everything drawn over the video for the key map (these
    // markers and the scene label): the stored ShowKeysAlpha when it is an
    // opacity from 0 to 1, else 0.75.
    static double keysAlpha();

    // Shows a key's text and takes the size that holds it whole.
    void setKeyText(const QString &text);
    void setRedDot();
    bool isRedDot() const { return m_isRedDot; }

    double m_alpha = 0.75;     // border and background
    double m_textAlpha = 0.85; // text
    QPointF m_pos;             // relative position on the picture (0..1)
    QString m_text;            // the text the device window last gave the label

private:
    bool m_isRedDot = false;
};
