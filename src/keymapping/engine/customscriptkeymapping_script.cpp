// Script keys and smart keys: keys that act over time or wherever the scene
// detector last saw their target.
#include "customscriptkeymapping.h"

#include "keymapping/control/controlmsg.h"
#include "keymapping/engine/mappingclock.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMutexLocker>

#include <memory>

namespace {

// Steps a script waits for only above this; shorter delays are within the
// lift of a click anyway.
constexpr int kMinScriptDelayMs = 20;
// Pending steps per key; a player hammering a key with a long script must not
// grow the list without end.
constexpr int kMaxPendingSteps = 4096;

} // namespace

void CustomScriptKeyMapping::processScriptKey(const KeyMapObj::KeyMapNode &node, const QKeyEvent &keyEvent)
{
    if (node.node_type != KeyMapObj::script_key) {
        qDebugKeyMappingType(qWarning() << "processScriptKey!! the mapNode type not match!  type is", node.node_type);
        return;
    }
    const bool press = keyEvent.type() == QEvent::KeyPress;
    if (!press && keyEvent.type() != QEvent::KeyRelease)
        return;
    // The node's own key: a Shift binding is stored and held under the unshifted key.
    const int key = node.key.key > 0 ? node.key.key : keyEvent.key();
    const QVector<KeyMapObj::ScriptTask> &steps = press ? node.key_press_script : node.key_up_script;
    ScriptQueue &queue = scriptQueue(press);
    {
        QMutexLocker lock(&queue.mutex);
        QVector<KeyMapObj::ScriptTask> &list = queue.pending[key];
        const int room = kMaxPendingSteps - list.size();
        if (steps.size() > room)
            qWarning("processScriptKey: too many steps pending for key %d, %d dropped.", key,
                     int(steps.size() - qMax(0, room)));
        list += steps.mid(0, qMax(0, room));
    }
    runScript(key, press);
}

bool CustomScriptKeyMapping::hasPendingScript(int key, bool press)
{
    ScriptQueue &queue = scriptQueue(press);
    QMutexLocker lock(&queue.mutex);
    return queue.pending.contains(key);
}

void CustomScriptKeyMapping::runScript(int key, bool press)
{
    ScriptQueue &queue = scriptQueue(press);
    QMutexLocker lock(&queue.mutex);
    for (;;) {
        const auto it = queue.pending.find(key);
        if (it == queue.pending.end())
            return;
        if (it->isEmpty()) {
            queue.pending.erase(it);
            return;
        }
        const KeyMapObj::ScriptTask task = it->takeFirst();
        if (task.type == KeyMapObj::SIT_DELAY && task.delay > kMinScriptDelayMs) {
            // The rest waits for the timer; the id is known only once started.
            auto id = std::make_shared<int>(0);
            *id = m_clock->start(task.delay, false, [this, id, press] {
                ScriptQueue &q = scriptQueue(press);
                int waiting = 0;
                {
                    QMutexLocker l(&q.mutex);
                    if (!q.timers.contains(*id))
                        return;
                    waiting = q.timers.take(*id);
                }
                runScript(waiting, press);
            });
            queue.timers.insert(*id, key);
            return;
        }
        runScriptTask(key, task);
    }
}

void CustomScriptKeyMapping::runScriptTask(int key, const KeyMapObj::ScriptTask &task)
{
    switch (task.type) {
    case KeyMapObj::SIT_CLICK:
        click(key, task.x, task.y);
        break;
    case KeyMapObj::SIT_ACTIVE_SCENSE:
        if (const KeyMapObj::Scense *scense = m_keyMap.getScenseByName(task.scenseName)) {
            const int id = scense->id;
            qDebug() << "activate scense " << id;
            activateScense(id);
        }
        break;
    case KeyMapObj::SIT_ENTER_SHOTTING_MODE:
        // Entering twice would load the aim anew under a finger already placed.
        if (m_mouseFree) {
            m_mouseFree = false;
            enterShootingMode(m_frameSize, m_showSize);
        }
        break;
    case KeyMapObj::SIT_EXIST_SHOTTING_MODE:
        if (!m_mouseFree) {
            m_mouseFree = true;
            leaveShootingMode();
        }
        break;
    default:
        // Delays of 20 ms or less, and steps this build does not know.
        break;
    }
}

void CustomScriptKeyMapping::dropPendingScripts()
{
    for (ScriptQueue *queue : {&m_pressScripts, &m_releaseScripts}) {
        QMutexLocker lock(&queue->mutex);
        for (auto it = queue->timers.cbegin(); it != queue->timers.cend(); ++it) {
            if (m_clock)
                m_clock->stop(it.key());
        }
        queue->timers.clear();
        queue->pending.clear();
    }
}

void CustomScriptKeyMapping::liftClick(int slot, quint64 touch, int holder, double x, double y)
{
    // Only the finger this click put down: the slot may have been lifted (a
    // scene change, mapping off) and taken by another touch since.
    if (slot < 0 || slot >= kFingerCount || m_fingers[slot] != holder || m_touchCount[slot] != touch) {
        qWarning("touch up warning!!! the key %d finger not exist!!", holder);
        return;
    }
    sendTouchEvent(slot, x, y, ControlMsg::AMOTION_EVENT_ACTION_UP);
    m_fingers[slot] = 0;
}

// ---- smart keys ----

void CustomScriptKeyMapping::onDynamicKeyUpdate(QHash<int, QPointF> keyPos, QSet<int> clearKey)
{
    for (auto it = keyPos.cbegin(); it != keyPos.cend(); ++it)
        m_dynamicKeyPos.insert(it.key(), it.value());
    for (int id : qAsConst(clearKey))
        m_dynamicKeyPos.remove(id);
}

void CustomScriptKeyMapping::dynamicPosKeyEvent(const KeyMapObj::KeyMapNode &node, int holder, bool press)
{
    if (node.node_sub_type == KeyMapObj::press_release && !press) {
        // Lifted where it went down, whether or not the detector still sees the
        // target: otherwise a cleared position would leave the finger down.
        const int slot = findSlot(holder);
        if (slot >= 0)
            liftSlot(slot);
        return;
    }
    if (!press)
        return;
    const auto it = m_dynamicKeyPos.constFind(node.id);
    if (it == m_dynamicKeyPos.constEnd())
        return;
    const QPointF at = *it;
    if (node.node_sub_type == KeyMapObj::press_release) {
        touchDown(holder, at.x(), at.y());
    } else if (node.node_sub_type == KeyMapObj::single_click) {
        // A tap lifted 20 to 29 ms later, like any click.
        click(holder, at.x(), at.y());
    }
}
