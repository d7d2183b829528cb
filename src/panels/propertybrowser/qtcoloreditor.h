#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

// The value editor of a colour row: a swatch, the colour's text and a button
// that opens the colour dialog. The dialog offers no alpha and its choice is
// always opaque: a picked colour must never be taken for an unset one, which the
// finger prints tell apart by their alpha.
class QtColorEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QtColorEditor(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The swatch shown beside a colour in the tree and in this editor: a
    // chequered square under the colour, so that transparency shows.
    static QPixmap swatch(const QColor &color, int size);

signals:
    void colorPicked(const QColor &color);

private:
    void openDialog();

    QColor m_color;
    QLabel *m_swatch = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_button = nullptr;
};
