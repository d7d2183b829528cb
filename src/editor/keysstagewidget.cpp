/*
 * Turns left presses on the stage into either a request for a new tap key or a drag of the pressed
 * icon. The drag starts and ends inside mousePressEvent(): while exec() blocks there, the drag
 * handlers run on the same object, and dropEvent() leaves the drop point in m_dropPos for it to
 * read afterwards. The payload serves as a format marker, since the handlers check its type and
 * the drag's source but do not read its bytes.
 */
#include "keysstagewidget.h"

#include "keyiconlabel.h"

#include <QByteArray>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

// The layout manages only the view, so resizeEvent() has to size the background by hand. The view
// starts hidden because childAt() skips hidden children: while visible it would cover the
// background and be hit in its place.
KeysStageWidget::KeysStageWidget(QWidget *parent)
    : QWidget(parent)
{
    // First child, so that it lies below every icon.
    m_background = new QLabel(this);
    m_background->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 55%);"));
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->hide();
    setAcceptDrops(true);
}

void KeysStageWidget::addIcon(KeyIconLabel *icon)
{
    if (!icon)
        return;
    // Ownership passes to the stage. Changing the parent also hides a widget, hence the show() at
    // the end.
    icon->setParent(this);
    const QRect r = icon->placement(size());
    // A null rectangle leaves the icon's geometry and pixmap as they were. Otherwise the pixmap
    // keeps its proportions: 100x50 fitted into 40x40 becomes 40x20.
    if (!r.isNull()) {
        icon->setGeometry(r);
        icon->setPixmap(icon->iconPixmap().scaled(r.size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    icon->show();
}

void KeysStageWidget::mousePressEvent(QMouseEvent *event)
{
    // buttons() holds every button now down, so a left press while the right one is held is
    // ignored too.
    if (event->buttons() != Qt::LeftButton)
        return;
    QWidget *child = childAt(event->pos());
    if (child == m_background) {
        emit tryAddTap(event->pos());
        return;
    }
    QPointer<KeyIconLabel> icon = qobject_cast<KeyIconLabel *>(child);
    if (!icon)
        return;

    const QPixmap pixmap = icon->pixmap(Qt::ReturnByValue);
    // Keeps the grabbed spot under the cursor: a press at (130, 90) on an icon at (100, 80) gives
    // (30, 10), and a drop at (200, 150) then moves the icon to (170, 140).
    const QPoint offset = event->pos() - icon->pos();
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << pixmap << offset;
    }
    auto *mime = new QMimeData;
    mime->setData(dragDataType(), payload);

    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    drag->setHotSpot(offset);

    // Painting detaches this copy, so pixmap stays unchanged for the restore at the end. The inner
    // scope ends the painter before the copy is handed on.
    QPixmap dimmed = pixmap;
    {
        QPainter painter(&dimmed);
        painter.fillRect(dimmed.rect(), QColor(127, 127, 127, 127));
    }
    icon->setPixmap(dimmed);

    // The drag runs its own event loop: a reload there may delete the icon,
    // and closing the editor the stage itself.
    QPointer<KeysStageWidget> self = this;
    const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // The drag is a child of the stage and goes with it, so it needs its own guarded pointer.
    if (drag)
        drag->deleteLater();
    if (!self || !icon)
        return;
    if (result == Qt::MoveAction) {
        icon->move(m_dropPos - offset);
        icon->doMoveIcon(QPoint(-1, -1));
    } else {
        icon->show();
    }
    // Tested again because the calls above may have deleted the icon.
    if (icon)
        icon->setPixmap(pixmap);
}

void KeysStageWidget::resizeEvent(QResizeEvent *event)
{
    // Sent before the scene and background take the new size. The old size is invalid (-1, -1) in
    // a widget's first resize event.
    emit stageResize(event->oldSize(), event->size());
    QWidget::resizeEvent(event);
    // Keeps one scene unit equal to one stage pixel with the origin at the top left, as long as
    // the view carries no transform.
    m_scene->setSceneRect(0, 0, width(), height());
    m_background->setGeometry(0, 0, event->size().width(), event->size().height());
}

void KeysStageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // source() is null for a drag from another application, so that fails the last test.
    if (!event->mimeData()->hasFormat(dragDataType()) || event->mouseButtons() != Qt::LeftButton ||
        event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void KeysStageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(dragDataType()) || event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void KeysStageWidget::dropEvent(QDropEvent *event)
{
    // Foreign data is never decoded; only our own icons move.
    if (!event->mimeData()->hasFormat(dragDataType()) || event->source() != this) {
        event->ignore();
        return;
    }
    m_dropPos = event->pos();
    // exec() was started with copy as its default action; without this it could return CopyAction,
    // and mousePressEvent() would leave the icon where it was.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
