/*
 * Shows a colour as a swatch and text and lets the user pick another. A click leads to openDialog,
 * which defers the modal dialog to the event loop; an accepted colour goes through setColor and is
 * then announced by colorPicked. setColor itself emits nothing, so the owner can push a value in
 * without hearing it back.
 */
#include "qtcoloreditor.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

QtColorEditor::QtColorEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(4);
    m_swatch = new QLabel(this);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_swatch);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_button);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    connect(m_button, &QToolButton::clicked, this, &QtColorEditor::openDialog);
    setColor(Qt::black);
}

void QtColorEditor::setColor(const QColor &color)
{
    m_color = color;
    m_swatch->setPixmap(swatch(color, 14));
    m_text->setText(
        QStringLiteral("[%1, %2, %3] (%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha()));
}

QPixmap QtColorEditor::swatch(const QColor &color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const int half = size / 2;
    painter.fillRect(0, 0, half, half, Qt::lightGray);
    painter.fillRect(half, half, size - half, size - half, Qt::lightGray);
    // The colour is blended over the chequers, so alpha 0 leaves them bare and 255 hides them.
    // With size 14, half is 7 and the border rectangle is 13 wide, because a one-pixel outline
    // covers one pixel more than the given width.
    painter.fillRect(pixmap.rect(), color);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

void QtColorEditor::openDialog()
{
    // The view closes or deletes its editor when a modal dialog takes the focus
    // or the row goes away, so the dialog runs after this call has returned and
    // reports only through a guarded pointer.
    QPointer<QtColorEditor> self(this);
    QColor initial = m_color;
    initial.setAlpha(255);
    // Passing this as context drops the call if the editor dies before the timer fires; self
    // covers the time the dialog is open.
    QTimer::singleShot(0, this, [self, initial]() {
        QColorDialog dialog(initial);
        dialog.setOption(QColorDialog::ShowAlphaChannel, false);
        dialog.setWindowTitle(QtColorEditor::tr("Select Color"));
        if (dialog.exec() != QDialog::Accepted || !self)
            return;
        QColor picked = dialog.selectedColor();
        if (!picked.isValid())
            return;
        picked.setAlpha(255);
        self->setColor(picked);
        emit self->colorPicked(picked);
    });
}
