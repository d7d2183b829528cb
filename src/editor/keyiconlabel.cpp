/*
 * Converts a key's place between stage fractions and pixels in both directions. doStageIconReGeo
 * applies placement to a new stage size, while doMoveIcon reads a pixel corner back into fractions
 * and emits them. The pixmap stored by setIconPixmap supplies the proportions, so an icon without
 * one is not placed.
 */
#include "keyiconlabel.h"

#include "keymapping/keynames/keyname.h"

#include <QEvent>
#include <QMouseEvent>
#include <QtGlobal>

KeyIconLabel::KeyIconLabel(QWidget *parent)
    : QLabel(parent)
    , m_hoverStyle(QStringLiteral("background:rgb(167, 167, 167);"))
{
    // The label filters its own events, so eventFilter sees them before the label's handlers do.
    installEventFilter(this);
}

void KeyIconLabel::setRelativePos(QPointF pos)
{
    m_relativeX = pos.x();
    m_relativeY = pos.y();
}

void KeyIconLabel::setIconPixmap(const QPixmap &pixmap)
{
    m_iconPixmap = pixmap;
    resize(pixmap.size());
    setPixmap(pixmap);
}

void KeyIconLabel::setIcon(const QString &path, const QString &keyName)
{
    m_iconPath = path;
    QPixmap pixmap(path);
    if (!keyName.isEmpty())
        pixmap = getKeyIconPixmap(keyName, QColor(QStringLiteral("#81d3f8")));
    setIconPixmap(pixmap);
}

QRect KeyIconLabel::placement(const QSize &stageSize) const
{
    // A picture without height cannot be scaled; such an icon stays unplaced.
    if (m_iconPixmap.isNull() || m_iconPixmap.height() <= 0)
        return QRect();
    // Multiplying first keeps the integer division exact enough: 48 units on a stage 1080 high
    // give 72, whereas 48 / 720 would be 0. A 96 by 48 picture then becomes 144 by 72.
    const int h = m_heightUnits * stageSize.height() / 720;
    const int w = m_iconPixmap.width() * h / m_iconPixmap.height();
    const int cx = int(stageSize.width() * m_relativeX);
    const int cy = int(stageSize.height() * m_relativeY);
    return QRect(cx - w / 2, cy - h / 2, w, h);
}

void KeyIconLabel::doStageIconReGeo(QSize currSize, QSize newSize)
{
    Q_UNUSED(currSize)
    const QRect r = placement(newSize);
    if (r.isNull())
        return;
    setGeometry(r);
    // Scaled from the stored picture, not the displayed one, so repeated resizes do not add up
    // their losses.
    setPixmap(m_iconPixmap.scaled(r.size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void KeyIconLabel::doMoveIcon(QPoint pos)
{
    QWidget *stage = parentWidget();
    if (!stage || stage->width() <= 0 || stage->height() <= 0)
        return;
    const QPoint corner = pos.x() == -1 ? geometry().topLeft() : pos;
    const QPoint centre = corner + QPoint(width() / 2, height() / 2);
    // An icon dropped half over the edge keeps its key on the picture.
    m_relativeX = qBound(0.0, double(centre.x()) / stage->width(), 1.0);
    m_relativeY = qBound(0.0, double(centre.y()) / stage->height(), 1.0);
    emit moveIcon(QPointF(m_relativeX, m_relativeY));
}

void KeyIconLabel::doMouseEnter()
{
    setStyleSheet(m_hoverStyle);
}

void KeyIconLabel::doMouseLeave()
{
    setStyleSheet(m_normalStyle);
}

bool KeyIconLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        // Only the right button on its own counts; a press while another button is held emits
        // nothing.
        if (event->type() == QEvent::Enter)
            emit mouseEnter();
        else if (event->type() == QEvent::Leave)
            emit mouseLeave();
        else if (event->type() == QEvent::MouseButtonPress &&
                 static_cast<QMouseEvent *>(event)->buttons() == Qt::RightButton)
            emit rightButtonDown();
    }
    return QLabel::eventFilter(watched, event);
}
