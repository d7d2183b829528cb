#include "inputmappingcontroller.h"

#include "keymapping/engine/customscriptfactory.h"
#include "keymapping/engine/keymappingbase.h"
#include "keymapping/engine/mappingclock.h"
#include "keymapping/engine/nativekeys.h"
#include "keymapping/engine/normalkeymapping.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QTcpSocket>

namespace {

// Android key codes of the tool box's buttons.
constexpr int kKeycodeHome = 3;
constexpr int kKeycodeBack = 4;
constexpr int kKeycodeMenu = 82;
constexpr int kKeycodeVolumeUp = 24;
constexpr int kKeycodeVolumeDown = 25;
constexpr int kKeycodeAppSwitch = 187;
constexpr int kKeycodePower = 26;

bool sizesUsable(const QSize &frameSize, const QSize &showSize)
{
    return frameSize.width() > 0 && frameSize.height() > 0 && showSize.width() > 0 && showSize.height() > 0;
}

} // namespace

InputMappingController::InputMappingController(const QString &keyMapJson, QObject *parent)
    : QObject(parent)
    , m_keyClock(std::make_unique<QtMappingClock>())
    , m_keyFilter(m_keyClock.get(), [this](const QKeyEvent &event) { deliverKey(event); })
{
    // Asked here, before any window of the session takes keys: with it the
    // server sends no release while a key is held.
    m_keyFilter.setDetectableAutoRepeat(NativeKeys::requestDetectableAutoRepeat());
    m_keyFilter.setInputWaiting(&NativeKeys::inputWaiting);
    changeGameScript(keyMapJson);
}

InputMappingController::~InputMappingController() = default;

void InputMappingController::connectMapping(KeyMappingBase *mapping)
{
    connect(mapping, &KeyMappingBase::grabCursor, this, &InputMappingController::onMappingGrabCursor);
    connect(mapping, &KeyMappingBase::scenseUpdate, this, &InputMappingController::scenseUpdate);
    connect(mapping, &KeyMappingBase::mappingPosChangeSignal, this, &InputMappingController::mappingPosChangeSignal);
    connect(mapping, &KeyMappingBase::inputProcessStatusChangeSignal, this,
            &InputMappingController::inputProcessStatusChangeSignal);
}

void InputMappingController::dropMapping()
{
    if (!m_keyMapping)
        return;
    // Lift what the old strategy holds while its signals still reach us; its
    // messages go into our queue ahead of anything the new one sends.
    m_keyMapping->releaseAll();
    // The keys it held are lifted with it; the next strategy takes a key that
    // is still down at its next press or repeat.
    m_keyFilter.forget();
    if (m_cursorGrabbed)
        onMappingGrabCursor(false);
    disconnect(m_keyMapping, nullptr, this, nullptr);
    delete m_keyMapping.data();
    m_keyMapping.clear();
}

void InputMappingController::installNormalMapping()
{
    qDebug() << "";
    auto *mapping = new NormalKeyMapping(this, this);
    m_keyMapping = mapping;
    connectMapping(mapping);
    connect(mapping, &KeyMappingBase::keyMapingChangeSignal, this, &InputMappingController::keyMapingChangeSignal);
    emit scenseUpdate(-1, QString());
    emit mappingPosChangeSignal(QVector<MappingNodePosInfo>());
    emit keyMapingChangeSignal(KeyMapChangeInfo());
}

void InputMappingController::changeGameScript(const QString &keyMapJson)
{
    dropMapping();
    if (keyMapJson.isEmpty()) {
        installNormalMapping();
        return;
    }
    KeyMappingBase *mapping = CustomScriptFactory::createCustomScriptKeyMapping(this, this);
    if (!mapping) {
        qWarning("InputMappingController::changeGameScript key-map mapping unavailable, plain mapping used.");
        installNormalMapping();
        return;
    }
    m_keyMapping = mapping;
    connect(mapping, &KeyMappingBase::keyMapingChangeSignal, this, &InputMappingController::keyMapingChangeSignal);
    CustomScriptFactory::setKeyMapJson(mapping, keyMapJson);
    connectMapping(mapping);
    mapping->activateDefaultScense();
}

void InputMappingController::onMappingGrabCursor(bool grab)
{
    m_cursorGrabbed = grab;
    emit grabCursor(grab);
}

void InputMappingController::setControlSocket(QTcpSocket *socket)
{
    if (!socket) {
        qWarning("WTF.input mapping.control socket could not be none!!!!!");
        return;
    }
    // One phone, one control stream: the socket of an earlier connection no
    // longer feeds this controller.
    if (m_controlSocket && m_controlSocket != socket)
        disconnect(m_controlSocket, nullptr, this, nullptr);
    m_controlSocket = socket;
    ++m_socketGeneration;
    m_deviceStream.clear();
    m_badStreamLogged = false;
    // Each touch is a small write that must leave at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // What the phone sends beyond one read waits in the kernel (and holds the
    // phone back) rather than piling up here.
    socket->setReadBufferSize(DeviceMsgStream::kReadChunk);
    connect(socket, &QTcpSocket::readyRead, this, &InputMappingController::onControlSocketReadReady,
            Qt::UniqueConnection);
    // What the phone sent before we were wired would otherwise wait for its next message.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &InputMappingController::onControlSocketReadReady, Qt::QueuedConnection);
}

KeyMapObj *InputMappingController::getKeyMapObj()
{
    return m_keyMapping ? m_keyMapping->getKeyMapObj() : nullptr;
}

void InputMappingController::postControlMsg(ControlMsg *msg)
{
    if (!msg)
        return;
    // Ahead of queued paints and frame announcements: a key should not wait
    // behind the picture. All messages share the priority, so they keep their
    // order.
    QCoreApplication::postEvent(this, msg, Qt::HighEventPriority);
}

void InputMappingController::postKeyClick(int keycode)
{
    auto *down = new ControlMsg(ControlMsg::CMT_INJECT_KEYCODE);
    down->setInjectKeycodeData(ControlMsg::AKEY_EVENT_ACTION_DOWN, keycode, 0, 0);
    postControlMsg(down);
    auto *up = new ControlMsg(ControlMsg::CMT_INJECT_KEYCODE);
    up->setInjectKeycodeData(ControlMsg::AKEY_EVENT_ACTION_UP, keycode, 0, 0);
    postControlMsg(up);
}

bool InputMappingController::event(QEvent *e)
{
    if (e->type() == static_cast<QEvent::Type>(ControlMsg::kEventType)) {
        if (auto *msg = dynamic_cast<ControlMsg *>(e))
            writeControlMsg(*msg);
        return true;
    }
    return QObject::event(e);
}

void InputMappingController::writeControlMsg(const ControlMsg &msg)
{
    if (!m_controlSocket) {
        qWarning("could not send msg. control socket not init!!!!");
        return;
    }
    // Touches and keys fit on the stack; only long texts take the heap.
    char bytes[64];
    const qint64 size = msg.serialize(bytes, sizeof(bytes));
    if (size <= qint64(sizeof(bytes)))
        m_controlSocket->write(bytes, size);
    else
        m_controlSocket->write(msg.serialize());
    // Hand the bytes to the system now rather than on the socket's next
    // event-loop pass: a touch should leave as soon as the key is pressed.
    m_controlSocket->flush();
}

void InputMappingController::onAndroidHomeKeyReq()
{
    postKeyClick(kKeycodeHome);
}

void InputMappingController::onAndroidGoBackKeyReq()
{
    postKeyClick(kKeycodeBack);
}

void InputMappingController::onAndroidMenuReq()
{
    postKeyClick(kKeycodeMenu);
}

void InputMappingController::onAndrodVolumeUpReq()
{
    postKeyClick(kKeycodeVolumeUp);
}

void InputMappingController::onAndrodVolumeDownReq()
{
    postKeyClick(kKeycodeVolumeDown);
}

void InputMappingController::onAndroidAPPSwitch()
{
    postKeyClick(kKeycodeAppSwitch);
}

void InputMappingController::onAndroidPower()
{
    postKeyClick(kKeycodePower);
}

void InputMappingController::onAndroidScreenoff()
{
    auto *msg = new ControlMsg(ControlMsg::CMT_SET_SCREEN_POWER_MODE);
    msg->setScreenPowerModeData(m_screenOff ? ControlMsg::SPM_NORMAL : ControlMsg::SPM_OFF);
    postControlMsg(msg);
    m_screenOff = !m_screenOff;
    qDebug("InputMappingController::onAndroidScreenoff");
}

void InputMappingController::onPhoneCusorStateChanage(bool isOn)
{
    if (isOn)
        return;
    postControlMsg(ControlMsg::createCursorMsg(QStringLiteral("HIDE"), -99999, -99999, 100, 100));
}

void InputMappingController::onExpandNotificationPanel()
{
    postControlMsg(new ControlMsg(ControlMsg::CMT_EXPAND_NOTIFICATION_PANEL));
}

void InputMappingController::onSetScreenPowerMode(ControlMsg::ScreenPowerMode mode)
{
    auto *msg = new ControlMsg(ControlMsg::CMT_SET_SCREEN_POWER_MODE);
    msg->setScreenPowerModeData(static_cast<quint8>(mode));
    postControlMsg(msg);
}

void InputMappingController::onControlSocketReadReady()
{
    m_readQueued = false;
    if (!m_controlSocket) {
        qWarning("input mapping controller onControlSocketReadReady fail.controlSocket is none.");
        return;
    }
    const QPointer<InputMappingController> self(this);
    const quint32 generation = m_socketGeneration;
    char chunk[DeviceMsgStream::kReadChunk];
    int handed = 0;
    // Messages already queued from an earlier turn go first.
    bool parse = m_deviceStream.buffered() > 0;
    while (parse || (m_controlSocket && m_controlSocket->bytesAvailable() > 0)) {
        if (!parse) {
            const qint64 got = m_controlSocket->read(chunk, sizeof(chunk));
            if (got <= 0)
                break;
            m_deviceStream.append(chunk, got);
        }
        parse = false;
        for (;;) {
            if (handed == kMessagesPerTurn) {
                // The rest, queued here or in the socket, on the next turn.
                if (!m_readQueued) {
                    m_readQueued = true;
                    QMetaObject::invokeMethod(this, &InputMappingController::onControlSocketReadReady,
                                              Qt::QueuedConnection);
                }
                return;
            }
            CtlMsgParser parser;
            const int used = m_deviceStream.next(&parser);
            if (used == 0)
                break;
            if (used < 0) {
                // The message's end is unknown, so no later byte of this
                // connection can be framed: a guess would read a clipboard's
                // text as commands. Drain it all, now and at every arrival.
                if (!m_badStreamLogged) {
                    qWarning("input mapping controller: unreadable device message, the phone's further messages "
                             "are ignored.");
                    m_badStreamLogged = true;
                }
                m_controlSocket->skip(m_controlSocket->bytesAvailable());
                return;
            }
            ++handed;
            dispatchDeviceMsg(parser);
            // A slot may have deleted us or swapped the socket.
            if (!self || generation != m_socketGeneration)
                return;
        }
    }
}

void InputMappingController::dispatchDeviceMsg(const CtlMsgParser &parser)
{
    switch (parser.type()) {
    case CtlMsgParser::DMT_CLIPBOARD: {
        qDebug("received click board msg.");
        // Without a GUI application there is no clipboard to set.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QString text = parser.clipboardText();
        // Setting an equal text would still notify every clipboard watcher.
        if (clipboard->text(QClipboard::Clipboard) != text)
            clipboard->setText(text, QClipboard::Clipboard);
        break;
    }
    case CtlMsgParser::DMT_SCREEN: {
        int width = 0;
        int height = 0;
        int rotation = 0;
        parser.getScreen(width, height, rotation);
        emit screenUpdate(width, height, rotation);
        break;
    }
    default:
        qDebug("input mapping ctl unknow socket msg type %d.", parser.type());
        break;
    }
}

void InputMappingController::onMouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize)
{
    // Before the first frame is shown there is nothing to map a position onto.
    if (!m_keyMapping || !sizesUsable(frameSize, showSize))
        return;
    m_keyMapping->mouseEvent(from, frameSize, showSize);
}

void InputMappingController::onKeyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize)
{
    // Keys need no picture: Android keys and the switch keys work before the
    // first frame, and touches of mapped keys use the last sizes the mapping saw.
    if (!m_keyMapping || !from)
        return;
    m_keyFrameSize = frameSize;
    m_keyShowSize = showSize;
    m_keyFilter.keyEvent(*from);
}

void InputMappingController::deliverKey(const QKeyEvent &event)
{
    if (m_keyMapping)
        m_keyMapping->keyEvent(&event, m_keyFrameSize, m_keyShowSize);
}

void InputMappingController::releaseHeldKeys()
{
    m_keyFilter.releaseHeld();
}

void InputMappingController::releaseCursor()
{
    if (m_keyMapping)
        m_keyMapping->releaseCursor();
}

void InputMappingController::onWheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize)
{
    if (!m_keyMapping || !sizesUsable(frameSize, showSize))
        return;
    m_keyMapping->wheelEvent(from, frameSize, showSize);
}

void InputMappingController::onScenseChange(int scenseId)
{
    if (scenseId < 0 || !m_keyMapping)
        return;
    qDebug("scense change 2");
    KeyMapObj *keyMap = m_keyMapping->getKeyMapObj();
    if (keyMap && CustomScriptFactory::hasScense(keyMap, scenseId))
        m_keyMapping->activateScense(scenseId);
}

void InputMappingController::onDynamicKeyUpdate(QHash<int, QPointF> keyPos, QSet<int> clearKey)
{
    if (!m_keyMapping)
        return;
    m_keyMapping->onDynamicKeyUpdate(std::move(keyPos), std::move(clearKey));
}
