#pragma once

#include "keymapping/control/controlmsg.h"
#include "keymapping/control/devicemsgstream.h"
#include "keymapping/engine/keyrepeatfilter.h"
#include "keymapping/engine/mappinginfo.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

class KeyMapObj;
class KeyMappingBase;
class MappingClock;
class QKeyEvent;
class QMouseEvent;
class QTcpSocket;
class QWheelEvent;

// The hub of one phone's input: hands the window's events to the active mapping
// strategy, writes every posted ControlMsg to the control socket in posting
// order, and reads the phone's messages from it.
class InputMappingController : public QObject
{
    Q_OBJECT
public:
    explicit InputMappingController(const QString &keyMapJson, QObject *parent = nullptr);
    ~InputMappingController() override;

    void changeGameScript(const QString &keyMapJson);
    void setControlSocket(QTcpSocket *socket);
    KeyMapObj *getKeyMapObj();
    void postControlMsg(ControlMsg *msg);
    void postKeyClick(int keycode);
    // The filter between the window's keys and the strategy, for tests.
    KeyRepeatFilter *keyRepeatFilter() { return &m_keyFilter; }

    bool event(QEvent *e) override;

signals:
    void scenseUpdate(int scenseId, QString scenseName);
    void grabCursor(bool grab);
    void mappingPosChangeSignal(QVector<MappingNodePosInfo> poses);
    void keyMapingChangeSignal(KeyMapChangeInfo info);
    void inputProcessStatusChangeSignal(bool isRelease);
    void screenUpdate(int width, int height, int rotation);

public slots:
    void onAndroidHomeKeyReq();
    void onAndroidGoBackKeyReq();
    void onAndroidMenuReq();
    void onAndrodVolumeUpReq();
    void onAndrodVolumeDownReq();
    void onAndroidAPPSwitch();
    void onAndroidPower();
    void onAndroidScreenoff();
    void onPhoneCusorStateChanage(bool isOn);
    void onExpandNotificationPanel();
    void onSetScreenPowerMode(ControlMsg::ScreenPowerMode mode);
    void onControlSocketReadReady();
    void onMouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize);
    void onKeyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize);
    void onWheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize);
    void onScenseChange(int scenseId);
    void onDynamicKeyUpdate(QHash<int, QPointF> keyPos, QSet<int> clearKey);
    // The keys go elsewhere (the window lost the focus): each held key is
    // released once, and its real release, when it comes here, is dropped.
    void releaseHeldKeys();
    // The window lost the keys: the pointer held for aiming is let go too.
    void releaseCursor();

private slots:
    void onMappingGrabCursor(bool grab);

private:
    void connectMapping(KeyMappingBase *mapping);
    void dropMapping();
    void installNormalMapping();
    void dispatchDeviceMsg(const CtlMsgParser &parser);
    void writeControlMsg(const ControlMsg &msg);
    void deliverKey(const QKeyEvent &event);

    QPointer<QTcpSocket> m_controlSocket;
    QPointer<KeyMappingBase> m_keyMapping;
    bool m_screenOff = false;
    // What the strategy last asked of the cursor, so a strategy that goes away
    // while holding it can be made to let go.
    bool m_cursorGrabbed = false;

    // Every key passes here on its way to the strategy, so a key held down
    // reaches it as one press and one release.
    std::unique_ptr<MappingClock> m_keyClock;
    KeyRepeatFilter m_keyFilter;
    QSize m_keyFrameSize;
    QSize m_keyShowSize;

    DeviceMsgStream m_deviceStream;
    // Bumped whenever the socket changes, so a read loop interrupted by a slot
    // that swapped the socket stops instead of parsing into the new stream.
    quint32 m_socketGeneration = 0;
    bool m_badStreamLogged = false;
    // The rest of a flood waits for the next turn of the loop, once.
    bool m_readQueued = false;

public:
    // One turn of the loop hands on at most this many of the phone's messages:
    // a phone that floods the channel holds the GUI thread for moments only.
    static constexpr int kMessagesPerTurn = 256;
};
