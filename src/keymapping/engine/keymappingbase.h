#pragma once

#include "keymapping/engine/mappinginfo.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QVector>

class ControlMsg;
class InputMappingController;
class KeyMapObj;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// A mapping strategy: turns the device window's events into control messages
// that it posts to the controller, which alone writes them to the phone.
class KeyMappingBase : public QObject
{
    Q_OBJECT
public:
    KeyMappingBase(InputMappingController *controller, QObject *parent);
    ~KeyMappingBase() override;

    virtual KeyMapObj *getKeyMapObj();
    virtual void activateScense(int sceneId);
    virtual int activateDefaultScense();
    virtual void onDynamicKeyUpdate(QHash<int, QPointF> keyPos, QSet<int> clearKey);
    virtual void mouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize) = 0;
    virtual void wheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize) = 0;
    virtual void keyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize) = 0;
    virtual bool queryFlag();

    // Lifts every touch the strategy holds on the phone and frees a cursor it
    // captured. The controller calls it before it replaces the strategy, so no
    // finger stays down on the phone with nobody left to lift it.
    virtual void releaseAll();
    // The window lost the keys (another window, a dialog of ours): a pointer
    // held for aiming is let go and the aim's finger comes up; the mode stays,
    // and the next move in the window takes both again.
    virtual void releaseCursor();

    // The one exit of every message: posted to the controller, which takes it.
    void sendControlMsg(ControlMsg *msg);

    // A position in the shown picture to integer frame pixels. False when the
    // sizes are empty or the position is not finite; otherwise the position is
    // clamped to the picture first, so the result is always a pixel of the frame.
    static bool mapToFrame(const QPointF &localPos, const QSize &frameSize, const QSize &showSize, QPoint *out);

signals:
    void scenseUpdate(int scenseId, QString scenseName);
    void grabCursor(bool grab);
    void mappingPosChangeSignal(QVector<MappingNodePosInfo> poses);
    void keyMapingChangeSignal(KeyMapChangeInfo info);
    void inputProcessStatusChangeSignal(bool isRelease);

protected:
    QPointer<InputMappingController> m_inputController;
    qint32 m_keyRepeatCount = 0;
};
