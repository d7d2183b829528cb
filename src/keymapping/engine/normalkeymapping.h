#pragma once

#include "keymapping/engine/keymappingbase.h"

#include <QPointF>
#include <QSize>

// The strategy without a key map: the mouse is one touch pointer, the wheel
// scrolls and keys become Android key codes.
class NormalKeyMapping : public KeyMappingBase
{
    Q_OBJECT
public:
    NormalKeyMapping(InputMappingController *controller, QObject *parent);
    ~NormalKeyMapping() override;

    void mouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize) override;
    void wheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize) override;
    void keyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize) override;
    void releaseAll() override;

    // Lifts the mouse touch if it is down, so no touch stays on the phone when
    // something else takes over the mouse.
    void forceCursorUp(QSize frameSize, QSize showSize);

    // Android key code of a Qt key, 0 when there is none.
    static int convertKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
    // Android meta-state bits of Qt modifiers.
    static int convertMetaState(Qt::KeyboardModifiers modifiers);

    // The touch pointer id of the mouse: all 64 bits set.
    static constexpr quint64 kMousePointerId = ~quint64(0);

protected:
    void sendCursorMsg(const QString &status, const QPoint &pos, const QSize &frameSize);

    bool m_pressed = false;
    QPointF m_lastPos;
    qint32 m_buttonMask = 0;
    // The sizes of the last mouse event, to lift the touch when the strategy goes.
    QSize m_lastFrameSize;
    QSize m_lastShowSize;
};
