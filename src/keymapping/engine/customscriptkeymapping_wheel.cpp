// The wheel with a key map: a notch clicks the node bound to WheelUp or
// WheelDown, or, in a scene made for it, two quick notches swipe the picture
// the way a thumb flicks a list.
#include "customscriptkeymapping.h"

#include "keymapping/engine/mappingclock.h"
#include "keymapping/keynames/keyname.h"

#include <QWheelEvent>

namespace {

// A notch clicks at most this often; games read faster clicks as one.
constexpr int kWheelClickThrottleMs = 300;
// The second notch must follow the first within this to start a swipe.
constexpr qint64 kSwipeArmMs = 500;
constexpr int kSwipeTickMs = 20;
constexpr int kSwipeStepLimit = 4;
// Notches closer than this are a fast turn and swipe further.
constexpr qint64 kFastNotchMs = 30;
constexpr double kFastStep = 0.06;
constexpr double kSlowStep = 0.02;

} // namespace

void CustomScriptKeyMapping::wheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize)
{
    if (!from)
        return;
    if (!m_mappingOn) {
        NormalKeyMapping::wheelEvent(from, frameSize, showSize);
        return;
    }
    // Before the first picture nothing says where on the phone the wheel is.
    if (showSize.width() <= 0 || showSize.height() <= 0)
        return;
    // Stored first, so a click made now lands on this frame's pixels.
    storeSizes(frameSize, showSize);

    if (m_keyMap.isWheelForSwipe()) {
        wheelSwipe(*from, showSize);
        return;
    }
    if (m_wheel.clickTimer != 0)
        return;
    const int code = from->angleDelta().y() > 0 ? KeyName::kWheelUpCode : KeyName::kWheelDownCode;
    const KeyMapObj::KeyMapNode *node = m_keyMap.findMouseButtonNode(code);
    if (node->node_type != KeyMapObj::single_click)
        return;
    m_wheel.clickTimer = m_clock->start(kWheelClickThrottleMs, false, [this] { m_wheel.clickTimer = 0; });
    click(node->key.key, node->node_pos_x, node->node_pos_y);
}

void CustomScriptKeyMapping::wheelSwipe(const QWheelEvent &event, const QSize &showSize)
{
    WheelState &w = m_wheel;
    if (w.swipeTimer != 0)
        return;
    const qint64 now = m_clock->nowMs();
    if (!w.armed || now - w.lastWheelMs > kSwipeArmMs) {
        w.armed = true;
        w.lastWheelMs = now;
        return;
    }
    const double step = now - w.lastWheelMs <= kFastNotchMs ? kFastStep : kSlowStep;
    const QPointF at = event.position();
    w.posX = at.x() / showSize.width();
    w.posY = at.y() / showSize.height();
    w.stepX = 0.0;
    w.stepY = event.angleDelta().y() < 0 ? -step : step;
    w.count = 0;
    // Without a finger there is nothing to swipe with.
    if (touchDown(kWheelSwipeHolder, w.posX, w.posY) < 0)
        return;
    w.swipeTimer = m_clock->start(kSwipeTickMs, true, [this] { wheelSwipeTick(); });
}

void CustomScriptKeyMapping::wheelSwipeTick()
{
    WheelState &w = m_wheel;
    w.posX += w.stepX;
    w.posY += w.stepY;
    if (w.count++ >= kSwipeStepLimit) {
        stopTimer(&w.swipeTimer);
        w.armed = false;
        w.lastWheelMs = 0;
        touchUp(kWheelSwipeHolder, w.posX, w.posY);
        return;
    }
    touchMove(kWheelSwipeHolder, w.posX, w.posY);
}

void CustomScriptKeyMapping::cancelWheel()
{
    stopTimer(&m_wheel.clickTimer);
    stopTimer(&m_wheel.swipeTimer);
    m_wheel.armed = false;
    m_wheel.lastWheelMs = 0;
    m_wheel.count = 0;
}
