/*
 * Turns keys, mouse buttons and mouse moves into finger touches on the phone, as the loaded key
 * map says. Force keys are tried first; what the map does not claim at the moment goes to the
 * plain mapping, and the rest finds a node whose type picks the touch to make. Each finger
 * occupies a slot of m_fingers holding the key, button or reserved holder that put it down, and
 * the touches made here are sent by sendTouchEvent(). Scene changes, switching mapping off and
 * releaseAll() go through clearAllFingers(), so the next state starts without stray fingers.
 */
#include "customscriptkeymapping.h"

#include "keymapping/control/controlmsg.h"
#include "keymapping/engine/mappingclock.h"
#include "keymapping/engine/nativekeys.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

// The wire carries sizes in 16 bits.
constexpr int kMaxWireSize = 0xFFFF;

// Cursor and screen calls need a QGuiApplication; under a plain QCoreApplication the cast gives
// null and the callers leave both alone.
bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

CustomScriptKeyMapping::CustomScriptKeyMapping(InputMappingController *controller, QObject *parent)
    : CustomScriptKeyMapping(controller, parent, std::make_unique<QtMappingClock>(),
                             std::make_unique<GlobalMappingRandom>())
{}

// Taking the clock and the random source as arguments lets a caller control delays and jitter. A
// null one is replaced, so the other methods use both unchecked.
CustomScriptKeyMapping::CustomScriptKeyMapping(InputMappingController *controller, QObject *parent,
                                               std::unique_ptr<MappingClock> clock,
                                               std::unique_ptr<MappingRandom> random)
    : NormalKeyMapping(controller, parent)
    , m_clock(std::move(clock))
    , m_random(std::move(random))
{
    if (!m_clock)
        m_clock = std::make_unique<QtMappingClock>();
    if (!m_random)
        m_random = std::make_unique<GlobalMappingRandom>();
    // This height sets the scale of move messages, see moveScreenSize().
    if (hasGuiApplication()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            m_desktopHeight = screen->geometry().height();
    }
}

CustomScriptKeyMapping::~CustomScriptKeyMapping()
{
    // The hidden cursor is an override on the whole application, so it would outlive this object
    // if it were not restored here.
    if (!m_cursorFree)
        setCursorFree(true);
    // Pending lifts and glides end here, before anything they touch is gone.
    m_clock.reset();
}

void CustomScriptKeyMapping::setKeyMapJson(QString json)
{
    // Smart-key positions name nodes of the old document.
    m_dynamicKeyPos.clear();
    // Loading activates no scene. The caller does that afterwards with activateDefaultScense(),
    // once the scene signals are connected.
    m_keyMap.loadFromJson(json);
    emit keyMapingChangeSignal(keyMapChangeInfo());
    // The flag is true while mapping is off, as in toggleMapping().
    emit inputProcessStatusChangeSignal(!m_mappingOn);
}

KeyMapChangeInfo CustomScriptKeyMapping::keyMapChangeInfo() const
{
    KeyMapChangeInfo info;
    info.isEmpty = false;
    info.switchKey = m_keyMap.getForceMappingSwitchKeyName();
    // getScenses() is not const, hence the cast; the document is only read here.
    auto &doc = const_cast<KeyMapObj &>(m_keyMap);
    const QVector<KeyMapObj::Scense> &scenses = *doc.getScenses();
    for (int i = 0; i < scenses.size(); ++i) {
        const KeyMapObj::Scense &s = scenses.at(i);
        KeyMapChangeInfo::ScenseEntry entry;
        // The index is the place in the list and the id is the document's own number. The two can
        // differ, and activateScense() takes the id.
        entry.index = i;
        entry.id = s.id;
        entry.isDefault = s.is_default;
        entry.name = s.scene_name;
        entry.memo = s.memo;
        entry.hotKey = s.hot_key;
        info.scenses.append(entry);
    }
    return info;
}

KeyMapObj *CustomScriptKeyMapping::getKeyMapObj()
{
    return &m_keyMap;
}

int CustomScriptKeyMapping::activateDefaultScense()
{
    // An id of -1 means there is no default scene: nothing is activated and no markers are
    // published.
    const int id = m_keyMap.getDefaultScenseId();
    if (id == -1)
        return -1;
    activateScense(id);
    return id;
}

void CustomScriptKeyMapping::activateScense(int sceneId)
{
    qDebug() << "activateScense next sid" << sceneId;
    // A pending D-pad release keeps running: the finger may stay in the next scene.
    stopTimer(&m_dpad.stepTimer);
    // Fingers are dealt with while the old scene is still current, and the next id decides whether
    // the D-pad finger may stay. The markers are read from the current scene, so they are
    // published last.
    clearAllFingers(sceneId);
    m_keyMap.activateScense(sceneId);
    publishMarkers(sceneId);
}

void CustomScriptKeyMapping::publishMarkers(int sceneId)
{
    const KeyMapObj::Scense *named = sceneId == -1 ? nullptr : m_keyMap.getScenseById(sceneId);
    emit scenseUpdate(sceneId, named ? named->scene_name : QString());

    // The list is emitted even when there is no current scene; listeners then get an empty one
    // instead of keeping the old markers.
    QVector<MappingNodePosInfo> poses;
    const KeyMapObj::Scense *scense = m_keyMap.getScenseByIndex(m_keyMap.getCurrentScenseIndex());
    if (scense) {
        for (const KeyMapObj::KeyMapNode &node : scense->key_mapping) {
            MappingNodePosInfo p;
            // The kind tells key nodes (0), mouse-move nodes (1) and the scene's dot (2) apart.
            p.kind = 0;
            p.memo = node.memo;
            p.type = node.node_type;
            switch (node.node_type) {
            // A D-pad has four keys and no single one, so it fills its own fields, and the
            // continue moves on to the next node, past the common key fields below.
            case KeyMapObj::arrow_keys:
                p.x = node.node_pos_x;
                p.y = node.node_pos_y;
                p.key = Qt::Key_unknown;
                p.modifier = 0;
                p.isKey = false;
                p.radius = float(node.radius);
                p.up = node.up.key;
                p.down = node.down.key;
                p.left = node.left.key;
                p.right = node.right.key;
                poses.append(p);
                continue;
            case KeyMapObj::press_release:
            case KeyMapObj::single_click:
                p.x = node.node_pos_x;
                p.y = node.node_pos_y;
                break;
            default:
                p.x = node.display_pos_x;
                p.y = node.display_pos_y;
                break;
            }
            p.key = node.key.key;
            p.modifier = node.key.modifiers;
            p.isKey = node.key.type == KeyMapObj::AT_KEY;
            poses.append(p);
        }
        for (const KeyMapObj::MouseMoveNode &node : scense->mouse_move_mapping) {
            MappingNodePosInfo p;
            p.kind = 1;
            p.x = node.pos_x;
            p.y = node.pos_y;
            p.memo = node.memo;
            p.type = node.node_type;
            if (node.node_type == KeyMapObj::MMT_VIEW) {
                p.key = node.active_key.key;
                p.modifier = node.active_key.modifiers;
                p.isKey = node.active_key.type == KeyMapObj::AT_KEY;
            } else {
                // A mouse-move node that is not a view is marked with the key that toggles
                // shooting mode.
                p.key = m_keyMap.getForceMouseMoveReleaseKey();
            }
            poses.append(p);
        }
        if (scense->is_show_dot) {
            MappingNodePosInfo p;
            p.kind = 2;
            p.x = scense->dot_pos_x;
            p.y = scense->dot_pos_y;
            poses.append(p);
        }
    }
    emit mappingPosChangeSignal(poses);
}

// ---- fingers ----

int CustomScriptKeyMapping::findSlot(int holder) const
{
    // The lowest matching slot wins: holder 0 gives the first free finger, and a key holding two
    // fingers gives the lower one.
    for (int i = 0; i < kFingerCount; ++i) {
        if (m_fingers[i] == holder)
            return i;
    }
    return -1;
}

int CustomScriptKeyMapping::touchDown(int holder, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        qWarning("touch down warning!!! position is not a number.");
        return -1;
    }
    // 0 marks a free slot: a finger held under it could never be found again.
    if (holder == 0) {
        qWarning("touch down warning!!! no holder.");
        return -1;
    }
    // A holder that is already down is not refused; it simply takes a second slot, as two quick
    // taps of one key do.
    const int slot = findSlot(0);
    if (slot < 0) {
        qWarning("touch down warning!!! every finger slot is taken, the touch is dropped.");
        return -1;
    }
    m_fingers[slot] = holder;
    // Numbers the touches of a slot. click() passes the number to its delayed lift, so that touch
    // can be told from a later one in the same slot.
    ++m_touchCount[slot];
    if (holder == kMouseMoveHolder)
        noteMouseMoveSlot(slot);
    sendTouchEvent(slot, x, y, ControlMsg::AMOTION_EVENT_ACTION_DOWN);
    return slot;
}

void CustomScriptKeyMapping::touchMove(int holder, double x, double y)
{
    // The slot of the mouse-move finger is tracked apart, through noteMouseMoveSlot() and
    // mouseMoveSlotFreed(); other holders are searched for.
    const int slot = holder == kMouseMoveHolder ? mouseMoveSlot() : findSlot(holder);
    if (slot < 0) {
        qWarning("touch move warning!!! the key %d finger not exist!!", holder);
        return;
    }
    sendTouchEvent(slot, x, y, ControlMsg::AMOTION_EVENT_ACTION_MOVE);
}

void CustomScriptKeyMapping::touchUp(int holder, double x, double y)
{
    const int slot = holder == kMouseMoveHolder ? mouseMoveSlot() : findSlot(holder);
    if (slot < 0) {
        qWarning("touch up warning!!! the key %d finger not exist!!", holder);
        return;
    }
    // The lift goes out while the slot is still taken. The D-pad is told only once the slot reads
    // 0, so a touchDown() made from there could use it.
    sendTouchEvent(slot, x, y, ControlMsg::AMOTION_EVENT_ACTION_UP);
    m_fingers[slot] = 0;
    if (holder == kMouseMoveHolder)
        mouseMoveSlotFreed(slot);
    dpadFingerFreed();
}

QSize CustomScriptKeyMapping::moveScreenSize() const
{
    // Moves are given on a screen of the desktop's height and the frame's
    // proportions; without usable sizes the frame itself serves.
    const qint64 fw = m_frameSize.width();
    const qint64 fh = m_frameSize.height();
    if (fh <= 0 || fw <= 0 || m_desktopHeight <= 0)
        return m_frameSize;
    // A 1080 by 2400 frame on a desktop 1080 high gives 1080 * 1080 / 2400 = 486, so moves are
    // placed on 486 by 1080. The product is formed in 64 bits, and a side that would not fit the
    // wire falls back to the frame.
    const qint64 vw = fw * m_desktopHeight / fh;
    if (vw <= 0 || vw > kMaxWireSize || m_desktopHeight > kMaxWireSize)
        return m_frameSize;
    return QSize(int(vw), m_desktopHeight);
}

void CustomScriptKeyMapping::sendTouchEvent(int slot, double x, double y, int action)
{
    if (slot < 0 || slot >= kFingerCount) {
        qDebug("sendTouchEvent assert %d", slot);
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        // A finger that is down must still come up, where it last was.
        if (action != ControlMsg::AMOTION_EVENT_ACTION_UP) {
            qWarning("sendTouchEvent: position is not a number, touch dropped.");
            return;
        }
        // The middle of the picture stands in when the slot has no recorded position.
        const QPointF last = m_lastFingerPos.value(slot, QPointF(0.5, 0.5));
        x = last.x();
        y = last.y();
    }
    // A position off the picture would touch nothing the game shows.
    x = qBound(0.0, x, 1.0);
    y = qBound(0.0, y, 1.0);
    // The size travels with the point in the message, so the two scales can be mixed. With the
    // 1080 by 2400 frame above, the point (0.5, 0.5) is sent as (540, 1200) for a press and as
    // (243, 540) for a move.
    const QSize size = (action == ControlMsg::AMOTION_EVENT_ACTION_MOVE && m_lastFingerPos.contains(slot))
                           ? moveScreenSize()
                           : m_frameSize;
    const QPoint pos(qRound(x * qMax(0, size.width())), qRound(y * qMax(0, size.height())));
    auto *msg = new ControlMsg(ControlMsg::CMT_INJECT_TOUCH_EVENT);
    msg->setInjectTouchData(quint64(slot), action, 0, QRect(pos, size),
                            action == ControlMsg::AMOTION_EVENT_ACTION_DOWN ? 1.0f : 0.0f);
    sendControlMsg(msg);
    // Stored after clamping and kept after a lift; liftSlot() and the fallback above read it.
    m_lastFingerPos.insert(slot, QPointF(x, y));
}

void CustomScriptKeyMapping::liftSlot(int slot)
{
    // Lifts by slot, where the finger last was. The mouse-move slot record is not updated here, so
    // that finger has to go through releaseMouseMoveFinger() instead.
    const QPointF at = m_lastFingerPos.value(slot, QPointF(0.5, 0.5));
    sendTouchEvent(slot, at.x(), at.y(), ControlMsg::AMOTION_EVENT_ACTION_UP);
    m_fingers[slot] = 0;
    dpadFingerFreed();
}

void CustomScriptKeyMapping::clearAllFingers(int nextSceneId)
{
    // A swipe whose finger goes must not tick on without one.
    cancelWheel();
    // A pending put-down of the aim would outlive the fingers it belongs to.
    cancelMouseMoveShots();
    // Has to come before the loop, whose liftSlot() calls report freed fingers to the D-pad.
    dpadForgetWaiting();
    for (int slot = 0; slot < kFingerCount; ++slot) {
        const int holder = m_fingers[slot];
        if (holder == 0)
            continue;
        if (holder == kDpadHolder) {
            qDebug("clearAllFingers m_finger %d", holder);
            // The D-pad finger is kept when the next scene has a D-pad too, so a player who is
            // walking does not stop at the switch. Callers without a next scene pass -1.
            if (!m_keyMap.scenseHasDpad(nextSceneId)) {
                qDebug() << "clearAllFingers m_finger next index" << nextSceneId;
                releaseDpad();
            }
        } else if (holder == kMouseMoveHolder) {
            releaseMouseMoveFinger(slot);
        } else {
            // By slot: a key holding two fingers (a quick double tap) loses both.
            liftSlot(slot);
        }
    }
}

void CustomScriptKeyMapping::click(int holder, double x, double y)
{
    // Without a finger there is nothing to lift, and a lift by holder could take
    // another finger of the same key.
    const int slot = touchDown(holder, x, y);
    if (slot < 0)
        return;
    // The lambda copies the slot, touch number and position, so it does not depend on the node,
    // which may be gone if the key map is reloaded before the lift.
    const quint64 touch = m_touchCount[slot];
    // The random part keeps taps from all lasting equally long.
    const int delay = kClickLiftMs + m_random->bounded(kClickLiftSpreadMs);
    m_clock->start(delay, false, [this, slot, touch, holder, x, y] { liftClick(slot, touch, holder, x, y); });
}

void CustomScriptKeyMapping::releaseAll()
{
    // Scripts go first, as one still pending could put a finger down after the clearing. Unlike in
    // activateScense(), the D-pad release timer is stopped too, because no scene follows that
    // could keep its finger.
    dropPendingScripts();
    stopTimer(&m_dpad.stepTimer);
    stopTimer(&m_dpad.releaseTimer);
    clearAllFingers(-1);
    NormalKeyMapping::releaseAll();
    if (!m_cursorFree)
        setCursorFree(true);
}

// ---- cursor and sizes ----

void CustomScriptKeyMapping::setCursorFree(bool free)
{
    // Uses the last stored frame size; mouseEvent() passes its own because it grabs the cursor
    // before storing.
    setCursorFree(free, m_frameSize);
}

void CustomScriptKeyMapping::setCursorFree(bool free, const QSize &frameSize)
{
    // Qt stacks override cursors, so hiding twice would need two restores. This test keeps each
    // hide paired with one restore.
    if (free == m_cursorFree)
        return;
    m_cursorFree = free;
    if (!free) {
        emit grabCursor(true);
        if (hasGuiApplication())
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        sendCursorMsg(QStringLiteral("HIDE"), QPoint(-99999, -99999), frameSize);
    } else {
        emit grabCursor(false);
        if (hasGuiApplication())
            QGuiApplication::restoreOverrideCursor();
    }
}

void CustomScriptKeyMapping::storeSizes(const QSize &frameSize, const QSize &showSize)
{
    // A resized picture moves the spot the cursor is held on; let it go. The
    // first size seen is no change.
    if (showSize != m_showSize && !m_showSize.isEmpty() && !m_cursorFree)
        setCursorFree(true);
    m_frameSize = frameSize;
    m_showSize = showSize;
}

// ---- keys ----

bool CustomScriptKeyMapping::handleForceKey(const QKeyEvent &event, const QSize &frameSize, const QSize &showSize)
{
    // The roles are tried in a fixed order, scene switch, shooting, mapping, so a key bound to two
    // of them does only the first. Presses and repeats return true as well: they are swallowed and
    // reach neither a node nor the plain mapping.
    const int key = event.key();
    const bool scenes = m_keyMap.isForceScenesSwitchKey(key);
    const bool shooting = !scenes && m_keyMap.isForceMouseMoveReleaseKey(key);
    const bool mapping = !scenes && !shooting && m_keyMap.isForceMappingSwitchKey(key);
    if (!scenes && !shooting && !mapping)
        return false;
    // X11 repeats a held key as release and press pairs; only the real release switches.
    if (event.type() != QEvent::KeyRelease || event.isAutoRepeat())
        return true;
    if (scenes)
        switchToNextScense();
    else if (shooting)
        toggleMouseFree(frameSize, showSize);
    else
        toggleMapping(frameSize, showSize);
    return true;
}

void CustomScriptKeyMapping::switchToNextScense()
{
    const int count = m_keyMap.getScenseCount();
    if (count <= 0)
        return;
    // With 3 scenes and index 2 current, (2 + 1) % 3 wraps to 0. A negative index counts as 0, and
    // a single scene is activated again, which also clears its fingers.
    const int current = qMax(0, m_keyMap.getCurrentScenseIndex());
    const KeyMapObj::Scense *next = m_keyMap.getScenseByIndex((current + 1) % count);
    // An id of -1 stands for no scene elsewhere, so such a scene cannot be switched to.
    if (!next || next->id == -1)
        return;
    activateScense(next->id);
}

void CustomScriptKeyMapping::toggleMapping(const QSize &frameSize, const QSize &showSize)
{
    m_mappingOn = !m_mappingOn;
    if (!m_mappingOn) {
        // A script must not keep tapping once the player has taken the keys back.
        dropPendingScripts();
        clearAllFingers(-1);
        // The mouse is the player's again at once, not at its next move.
        setCursorFree(true);
        emit inputProcessStatusChangeSignal(true);
    } else {
        forceCursorUp(frameSize, showSize);
        loadMouseMoveNode(m_keyMap.getCurrentFireNode());
        emit inputProcessStatusChangeSignal(false);
    }
}

void CustomScriptKeyMapping::toggleMouseFree(const QSize &frameSize, const QSize &showSize)
{
    // Reached from a key through handleForceKey() and from a mouse button through mouseEvent(), in
    // both cases on the release.
    m_mouseFree = !m_mouseFree;
    if (!m_mouseFree)
        enterShootingMode(frameSize, showSize);
    else
        leaveShootingMode();
}

void CustomScriptKeyMapping::keyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize)
{
    if (!from)
        return;
    const bool press = from->type() == QEvent::KeyPress;
    if (!press && from->type() != QEvent::KeyRelease)
        return;
    // Tested before m_mappingOn: the switch key must work while mapping is off, or mapping could
    // not be turned on again by key.
    if (handleForceKey(*from, frameSize, showSize))
        return;
    if (!m_mappingOn) {
        // The plain mapping gets the event as it came, repeats included.
        NormalKeyMapping::keyEvent(from, frameSize, showSize);
        return;
    }
    // Before the first frame the sizes may be empty; the last usable ones are then kept.
    if (frameSize.width() > 0 && frameSize.height() > 0 && showSize.width() > 0 && showSize.height() > 0)
        storeSizes(frameSize, showSize);
    // A repeated press would put down another finger for the same key, since touchDown() does not
    // look for an existing one.
    if (from->isAutoRepeat())
        return;

    const int key = from->key();
    // While shooting, a view key takes precedence over any other node bound to the same key.
    if (!m_mouseFree && m_keyMap.hasViewNodeForKey(key)) {
        freeLookEvent(key, from->type(), false);
        return;
    }

    // The keypad flag says where a key is, not that a modifier is held.
    Qt::KeyboardModifiers mods =
        from->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A modifier key can report itself as held. Cleared here, Ctrl alone is looked up as a plain
    // key and not as Ctrl+Ctrl.
    if ((mods == Qt::ControlModifier && key == Qt::Key_Control) ||
        (mods == Qt::ShiftModifier && key == Qt::Key_Shift) || (mods == Qt::AltModifier && key == Qt::Key_Alt))
        mods = Qt::NoModifier;

    KeyMapObj::KeyMapNode *node = nullptr;
    int holder = key;
    if (press) {
        // The modifiers are compared as a whole, so Ctrl+Shift+K matches none of the three
        // branches and falls back to the plain binding of K.
        if (mods == Qt::ControlModifier) {
            node = m_keyMap.findCtrlKeyNode(key);
        } else if (mods == Qt::ShiftModifier) {
            // Shift turns "1" into "!"; the binding is stored under "1".
            const int unshifted = NativeKeys::unshiftedKey(*from);
            node = m_keyMap.findShiftKeyNode(unshifted);
            // The finger goes under the unshifted key only when a Shift binding was found;
            // otherwise the fallback below sets the holder back to the key itself.
            if (node->node_type != KeyMapObj::invlide)
                holder = unshifted;
        } else if (mods == Qt::AltModifier) {
            node = m_keyMap.findAltKeyNode(key);
        }
    }
    // A failed lookup gives a node of type invlide, not null; null here means that no modifier
    // lookup was made. If the plain lookup fails too, the switch below does nothing.
    if (!node || node->node_type == KeyMapObj::invlide) {
        node = m_keyMap.findKeyNode(key);
        holder = key;
    }

    switch (node->node_type) {
    case KeyMapObj::arrow_keys:
        dpadKeyEvent(*node, holder, press);
        break;
    // The finger stays down as long as the key.
    case KeyMapObj::press_release:
        if (press)
            touchDown(holder, node->node_pos_x, node->node_pos_y);
        else
            touchUp(holder, node->node_pos_x, node->node_pos_y);
        break;
    // The key's release is ignored, since click() has already scheduled its own lift.
    case KeyMapObj::single_click:
        if (press)
            click(holder, node->node_pos_x, node->node_pos_y);
        break;
    case KeyMapObj::dymaic_pos_key:
        dynamicPosKeyEvent(*node, holder, press);
        break;
    // The script handler gets the event itself, for the press and for the release.
    case KeyMapObj::script_key:
        processScriptKey(*node, *from);
        break;
    default:
        break;
    }
}

// ---- mouse and wheel ----

void CustomScriptKeyMapping::mouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize)
{
    if (!from)
        return;
    // A scene without a mouse-move node leaves the mouse to the plain mapping, with a visible
    // cursor.
    if (!m_mappingOn || !m_keyMap.hasMouseMoveNode()) {
        if (!m_cursorFree)
            setCursorFree(true);
        NormalKeyMapping::mouseEvent(from, frameSize, showSize);
        return;
    }
    const int button = int(from->button());
    // Move events carry NoButton and are kept out of the lookup. The test comes before m_mouseFree
    // so that the same button can both free the mouse and take it back; its press is swallowed.
    if (button != Qt::NoButton && m_keyMap.isForceMouseMoveReleaseKey(button)) {
        if (from->type() == QEvent::MouseButtonRelease)
            toggleMouseFree(frameSize, showSize);
        return;
    }
    if (m_mouseFree) {
        if (!m_cursorFree)
            setCursorFree(true);
        NormalKeyMapping::mouseEvent(from, frameSize, showSize);
        return;
    }

    // The grab comes before storeSizes(), so a changed picture size leaves the cursor free for
    // this event, and the next one grabs it anew.
    setCursorFree(false, frameSize);
    storeSizes(frameSize, showSize);

    const QEvent::Type type = from->type();
    // Qt reports the second press of a quick pair as a double click instead of a press; without it
    // every second fast tap would be lost.
    const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool up = type == QEvent::MouseButtonRelease;
    // Free look takes its button before the aim and the button nodes see it.
    if ((down || up) && m_keyMap.hasViewNodeForMouseButton(button)) {
        freeLookEvent(button, type, true);
        return;
    }
    if (mouseMoveEvent(*from))
        return;
    if (!down && !up)
        return;

    // The button's code is the holder. The left button is 1: its press writes 1 into a free slot,
    // and its release finds that slot again and sets it back to 0.
    const KeyMapObj::KeyMapNode *node = m_keyMap.findMouseButtonNode(button);
    switch (node->node_type) {
    case KeyMapObj::press_release:
        if (down)
            touchDown(button, node->node_pos_x, node->node_pos_y);
        else
            touchUp(button, node->node_pos_x, node->node_pos_y);
        break;
    // As with keys, only the press counts; the lift follows from the timer in click().
    case KeyMapObj::single_click:
        if (down)
            click(button, node->node_pos_x, node->node_pos_y);
        break;
    default:
        break;
    }
}
