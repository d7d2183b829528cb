// The position and colour picker: the screenshot pixel under the pointer, a
// magnified view of its neighbourhood with its position and colour, and the
// shortcuts that copy them into the open finger-print panel.

#include "keymappermanagerwindow.h"
#include "keymappermanagerwindowform.h"

#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/smartkeypropertysetting.h"
#include "qtvariantproperty.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>

namespace {

// Percent of a pixel along a side of n pixels: the last one is 100 %. A side
// of one pixel has only 0 %.
double percentOf(int pixel, int n)
{
    return n > 1 ? pixel * 100.0 / (n - 1) : 0.0;
}

} // namespace

void KeyMapperManagerWindow::rebuildPaddedScreencap()
{
    const int r = kZoomRadius;
    QImage padded(m_screencap.width() + 2 * r, m_screencap.height() + 2 * r, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter painter(&padded);
    painter.drawPixmap(r, r, m_screencap);
    painter.end();
    m_paddedScreencap = padded;
}

void KeyMapperManagerWindow::pickOnHover(const QPoint &windowPos)
{
    QWidget *central = centralWidget();
    // The stage less its one-pixel border, where the central widget has it.
    const QRect area(ui->gameStage->mapTo(central, QPoint(1, 1)), ui->gameStage->size() - QSize(2, 2));
    // Mapped, not offset by the menu bar: a native menu bar takes no room here.
    const QPoint pointer = central->mapFrom(this, windowPos);
    const int w = m_screencap.width();
    const int h = m_screencap.height();
    if (!area.contains(pointer) || m_paddedScreencap.isNull() || w <= 0 || h <= 0 || area.width() <= 0 ||
        area.height() <= 0) {
        showEmptyPicker();
        return;
    }
    // The arrow keys then move the picked pixel; a text being typed keeps
    // its focus while the pointer passes over the picture.
    QWidget *focus = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit *>(focus) && !qobject_cast<QAbstractSpinBox *>(focus) &&
        !qobject_cast<QPlainTextEdit *>(focus) && !qobject_cast<QTextEdit *>(focus))
        ui->gameStage->setFocus();
    // One scale per axis: the stage's size is rounded, so one scale for both
    // would reach past the picture's last row or column.
    const double sx = double(area.width()) / w;
    const double sy = double(area.height()) / h;
    const int x = std::clamp(int((pointer.x() - area.x()) / sx), 0, w - 1);
    const int y = std::clamp(int((pointer.y() - area.y()) / sy), 0, h - 1);
    m_pickedPixel = QPoint(x, y);
    updatePicker(x, y);
}

void KeyMapperManagerWindow::showEmptyPicker()
{
    m_pickedPixel = QPoint(-1, -1);
    ui->zoomShowZone->setPixmap(QPixmap());
    ui->currPosCoordLabel->setText(
        QStringLiteral("%1, %2 (%3, %4)").arg(-1).arg(-1).arg(m_screencap.width()).arg(m_screencap.height()));
    ui->currPosPecentageLabel->setText(QStringLiteral("-1, -1"));
    ui->currPosRGB->setText(QStringLiteral("(-1, -1, -1)"));
    ui->currPosColorDemoLabel->setStyleSheet(m_noColorStyle);
    ui->currPosColorLabel->setText(QStringLiteral("#None"));
}

void KeyMapperManagerWindow::updatePicker(int x, int y)
{
    const int w = m_screencap.width();
    const int h = m_screencap.height();
    if (m_paddedScreencap.isNull() || x < 0 || y < 0 || x >= w || y >= h) {
        showEmptyPicker();
        return;
    }
    const int r = kZoomRadius;
    const QColor colour = m_paddedScreencap.pixelColor(x + r, y + r);
    QImage zoom = m_paddedScreencap.copy(x, y, 2 * r + 1, 2 * r + 1)
                      .scaled(8 * r, 8 * r, Qt::KeepAspectRatio, Qt::FastTransformation);
    {
        QPainter painter(&zoom);
        painter.setPen(QPen(QColor(0, 0, 167), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setOpacity(0.4);
        painter.drawLine(4 * r, 0, 4 * r, 8 * r);
        painter.drawLine(0, 4 * r, 8 * r, 4 * r);
    }
    ui->currPosColorDemoLabel->setStyleSheet(QStringLiteral("background-color:") + colour.name());
    ui->currPosColorLabel->setText(colour.name().toUpper());
    ui->currPosPecentageLabel->setText(
        QStringLiteral("%1%, %2%").arg(percentOf(x, w), 0, 'f', 2).arg(percentOf(y, h), 0, 'f', 2));
    ui->currPosCoordLabel->setText(QStringLiteral("%1, %2 (%3, %4)").arg(x).arg(y).arg(w).arg(h));
    ui->currPosRGB->setText(QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    ui->zoomShowZone->setPixmap(QPixmap::fromImage(zoom));
}

void KeyMapperManagerWindow::pickerShortcutActived()
{
    auto *shortcut = qobject_cast<QShortcut *>(sender());
    if (!shortcut)
        return;
    const QString keyText = shortcut->key().toString(QKeySequence::PortableText);
    LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_keysetter_shortcut, keyText, -1);
    const int x = m_pickedPixel.x();
    const int y = m_pickedPixel.y();
    const int w = m_screencap.width();
    const int h = m_screencap.height();
    if (x < 0 || y < 0 || x >= w || y >= h || m_paddedScreencap.isNull())
        return;
    const QString colourName = m_paddedScreencap.pixelColor(x + kZoomRadius, y + kZoomRadius).name();
    const QPointF position(percentOf(x, w), percentOf(y, h));

    // Found afresh at every press: the panel may have been closed or replaced.
    FingerPrintPropertySetting *target = qobject_cast<FingerPrintPropertySetting *>(m_propertySetting.data());
    if (!target) {
        if (auto *smart = qobject_cast<SmartKeyPropertySetting *>(m_propertySetting.data()))
            target = smart->fingerPrintPanel();
    }
    if (!target)
        return;

    for (int n = 0; n <= 9; ++n) {
        const bool first = keyText == QStringLiteral("Ctrl+Alt+%1").arg(n);
        const bool second = !first && keyText == QStringLiteral("Ctrl+%1").arg(n);
        if (!first && !second)
            continue;
        int i = n == 0 ? 9 : n - 1;
        if (target->samplingPoints().size() < i + 1) {
            i = target->samplingPoints().size();
            target->addSamplingPoint(-1);
        }
        FingerPrintPropertySetting::SamplingPoint *point = target->samplingPoints().at(i);
        if (first) {
            point->point->setValue(position);
            point->color1->setValue(colourName);
        } else {
            point->color2->setValue(colourName);
        }
    }
    if (keyText == QLatin1String("Ctrl+P") && target->tapPositionProperty())
        target->tapPositionProperty()->setValue(position);
}
