#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class KeyIconLabel;
class QGraphicsScene;
class QGraphicsView;
class QLabel;

// The editor's picture area: a darkening layer over the screenshot, the key
// icons on it, and a transparent overlay on which range previews are drawn.
// A left press on the bare picture asks for a new tap key; a left press on an
// icon drags it. Drags are taken only from this stage itself.
class KeysStageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KeysStageWidget(QWidget *parent = nullptr);

    void addIcon(KeyIconLabel *icon);
    QGraphicsScene *graphicsScene() const { return m_scene; }
    QGraphicsView *graphicsView() const { return m_view; }
    QLabel *backgroundLabel() const { return m_background; }

    static QString dragDataType() { return QStringLiteral("application/x-quibpitemdata"); }

signals:
    void stageResize(QSize currSize, QSize newSize);
    void tryAddTap(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QLabel *m_background = nullptr;
    QPoint m_dropPos;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
};
