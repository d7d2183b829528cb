// Shooting mode and free look: mouse motion drags one finger from a node's
// centre, the way a thumb steers a game's aim or camera. The cursor is held in
// the picture; when it nears the edge it is put back, and when the finger
// nears the edge of its area it is lifted and put down at the centre again.
#include "customscriptkeymapping.h"

#include "keymapping/engine/mappingclock.h"

#include <QCursor>
#include <QMouseEvent>
#include <QtMath>

#include <cmath>

namespace {

// One event moves the finger at most this far, however far the mouse jumped.
constexpr double kMaxStepPx = 30.0;
// A sensitivity of 0 or less would freeze the aim.
constexpr double kLowestSensitivity = 0.1;
// The cursor is put back before it leaves this share of the picture.
constexpr double kInnerLow = 0.05;
constexpr double kInnerHigh = 0.95;
// A finger at the very edge of the phone screen would slide off it.
constexpr double kBoundaryMin = 0.04;
constexpr double kBoundaryMax = 0.96;

bool isUnparked(double x, double y)
{
    return qFuzzyCompare(x, -1.0) && qFuzzyCompare(y, -1.0);
}

} // namespace

void CustomScriptKeyMapping::loadMouseMoveNode(const KeyMapObj::MouseMoveNode &node)
{
    MouseMoveState &m = m_mouseMove;
    m.nodeType = node.node_type;
    m.centreX = node.pos_x;
    m.centreY = node.pos_y;
    m.hasBoundary = node.has_boundary;
    m.twoFingerRecenter = node.node_type == KeyMapObj::MMT_FIRE && node.recenter_type == KeyMapObj::Type2;
    m.boundaryRadius = node.boundary_radius;
    m.switchDelay = node.switch_delay_ms;
    const bool view = node.node_type == KeyMapObj::MMT_VIEW;
    m.enterDelay = view ? node.enter_delay_ms : 0;
    m.exitDelay = view ? node.exit_delay_ms : 0;
    m.autoRelease = node.auto_release;
    m.autoReleaseMs = node.auto_release_ms;
    m.sensitivityX = node.sensitivity_x;
    m.sensitivityY = node.sensitivity_y;
}

void CustomScriptKeyMapping::enterShootingMode(const QSize &frameSize, const QSize &showSize)
{
    // The plain mouse touch must not stay down once the mouse aims instead.
    forceCursorUp(frameSize, showSize);
    cancelMouseMoveShots();
    loadMouseMoveNode(m_keyMap.getCurrentFireNode());
    // Where the cursor was before the aim took it says nothing about the aim.
    m_mouseMove.hasLastMouse = false;
}

void CustomScriptKeyMapping::leaveShootingMode()
{
    cancelMouseMoveShots();
    releaseMouseMoveDrag();
    m_mouseMove.hasLastMouse = false;
    // At the key itself: the pointer may be held where no mouse event comes
    // from, and the player must not need one to get it back.
    setCursorFree(true);
}

void CustomScriptKeyMapping::releaseCursor()
{
    if (m_mouseFree || m_cursorFree)
        return;
    // As if shooting mode began anew at the next move: a delayed put-down of
    // free look must not press a finger while the player is away.
    cancelMouseMoveShots();
    releaseMouseMoveDrag();
    loadMouseMoveNode(m_keyMap.getCurrentFireNode());
    m_mouseMove.hasLastMouse = false;
    setCursorFree(true);
}

void CustomScriptKeyMapping::cancelMouseMoveShots()
{
    MouseMoveState &m = m_mouseMove;
    stopTimer(&m.autoReleaseTimer);
    stopTimer(&m.switchUpShot);
    stopTimer(&m.switchDownShot);
    stopTimer(&m.enterShot);
    stopTimer(&m.exitShot);
    // Those shots would have given the motion back.
    m.inputEnabled = true;
}

void CustomScriptKeyMapping::putDownMouseMoveFinger()
{
    MouseMoveState &m = m_mouseMove;
    // A scene without such a node has no centre: nothing may touch (0, 0).
    if (m.fingerDown || m.nodeType == KeyMapObj::MMT_INVLIDE)
        return;
    if (touchDown(kMouseMoveHolder, m.centreX, m.centreY) < 0)
        return;
    m.fingerDown = true;
    m.curX = m.centreX;
    m.curY = m.centreY;
}

void CustomScriptKeyMapping::releaseMouseMoveDrag()
{
    MouseMoveState &m = m_mouseMove;
    if (m.fingerDown) {
        const bool two = m.secondSlot >= 0;
        touchUp(kMouseMoveHolder, m.curX, m.curY);
        if (two)
            touchUp(kMouseMoveHolder, m.curX, m.curY);
    }
    m.fingerDown = false;
    m.secondSlot = -1;
    m.primarySlot = -1;
    m.parkedX = -1.0;
    m.parkedY = -1.0;
}

void CustomScriptKeyMapping::releaseMouseMoveFinger(int slot)
{
    releaseMouseMoveDrag();
    // A finger held under the drag's id that the drag did not put down.
    if (slot >= 0 && slot < kFingerCount && m_fingers[slot] == kMouseMoveHolder)
        liftSlot(slot);
}

int CustomScriptKeyMapping::mouseMoveSlot() const
{
    const int primary = m_mouseMove.primarySlot;
    if (primary >= 0 && primary < kFingerCount && m_fingers[primary] == kMouseMoveHolder)
        return primary;
    return findSlot(kMouseMoveHolder);
}

void CustomScriptKeyMapping::noteMouseMoveSlot(int slot)
{
    MouseMoveState &m = m_mouseMove;
    if (m.primarySlot >= 0 && m.primarySlot != slot && m_fingers[m.primarySlot] == kMouseMoveHolder)
        m.secondSlot = slot;
    else
        m.primarySlot = slot;
}

void CustomScriptKeyMapping::mouseMoveSlotFreed(int slot)
{
    MouseMoveState &m = m_mouseMove;
    if (slot == m.primarySlot) {
        // The second finger now steers.
        m.primarySlot = m.secondSlot;
        m.secondSlot = -1;
    } else if (slot == m.secondSlot) {
        m.secondSlot = -1;
    }
}

bool CustomScriptKeyMapping::mouseMoveEvent(const QMouseEvent &event)
{
    if (event.type() != QEvent::MouseMove)
        return false;
    MouseMoveState &m = m_mouseMove;
    if (m.nodeType == KeyMapObj::MMT_INVLIDE)
        return true;
    const QSize show = m_showSize;
    const QSize screen = moveScreenSize();
    // No picture yet: nothing to aim at, and nothing to divide by.
    if (show.width() <= 0 || show.height() <= 0 || screen.width() <= 0 || screen.height() <= 0 ||
        m_frameSize.width() <= 0 || m_frameSize.height() <= 0)
        return true;

    const QPoint p = event.pos();
    const int left = int(kInnerLow * show.width());
    const int right = int(kInnerHigh * show.width());
    const int top = int(kInnerLow * show.height());
    const int bottom = int(kInnerHigh * show.height());
    if (!(p.x() > left && p.x() < right && p.y() > top && p.y() < bottom)) {
        // Back to the centre's spot, held inside the inner area: a centre near
        // the edge would otherwise send the cursor back out on every event.
        if (right - left >= 2 && bottom - top >= 2) {
            const QPoint target(qBound(left + 1, qRound(m.centreX * show.width()), right - 1),
                                qBound(top + 1, qRound(m.centreY * show.height()), bottom - 1));
            const QPoint delta = target - p;
            if (m_cursorWarp)
                m_cursorWarp(delta);
            else
                QCursor::setPos(QCursor::pos() + delta);
        }
        m.hasLastMouse = false;
        return true;
    }

    const QPointF local = event.localPos();
    if (m.inputEnabled && m.hasLastMouse) {
        const double dx = qBound(-kMaxStepPx, local.x() - m.lastMouse.x(), kMaxStepPx);
        const double dy = qBound(-kMaxStepPx, local.y() - m.lastMouse.y(), kMaxStepPx);
        const double sx = m.sensitivityX > 0.0 ? m.sensitivityX : kLowestSensitivity;
        const double sy = m.sensitivityY > 0.0 ? m.sensitivityY : kLowestSensitivity;
        const double newX = m.curX + sx * dx / screen.width();
        const double newY = m.curY + sy * dy / screen.height();
        const double stepX = newX - m.curX;
        const double stepY = newY - m.curY;
        m.curX = newX;
        m.curY = newY;

        putDownMouseMoveFinger();
        if (!m.fingerDown) {
            // All ten fingers are held: the aim waits for one.
            m.lastMouse = local;
            m.hasLastMouse = true;
            return true;
        }
        if (m.autoRelease && m.autoReleaseMs > 0) {
            stopTimer(&m.autoReleaseTimer);
            m.autoReleaseTimer = m_clock->start(m.autoReleaseMs, false, [this] {
                m_mouseMove.autoReleaseTimer = 0;
                releaseMouseMoveDrag();
            });
        }

        bool outside = false;
        if (m.hasBoundary) {
            const double bl = qMax(kBoundaryMin, m.centreX - m.boundaryRadius);
            const double br = qMin(kBoundaryMax, m.centreX + m.boundaryRadius);
            const double bt = qMax(kBoundaryMin, m.centreY - m.boundaryRadius);
            const double bb = qMin(kBoundaryMax, m.centreY + m.boundaryRadius);
            outside = m.curX < bl || m.curX > br || m.curY < bt || m.curY > bb;
        }
        if (outside) {
            m.inputEnabled = false;
            stopTimer(&m.autoReleaseTimer);
            if (m.switchDelay >= 1) {
                // The game sees the thumb leave and come back at the centre.
                stopTimer(&m.switchUpShot);
                stopTimer(&m.switchDownShot);
                m.switchUpShot = m_clock->start(m.switchDelay, false, [this] {
                    m_mouseMove.switchUpShot = 0;
                    releaseMouseMoveDrag();
                });
                m.switchDownShot = m_clock->start(2 * m.switchDelay, false, [this] {
                    m_mouseMove.switchDownShot = 0;
                    putDownMouseMoveFinger();
                    m_mouseMove.inputEnabled = true;
                });
            } else if (!m.twoFingerRecenter) {
                releaseMouseMoveDrag();
                putDownMouseMoveFinger();
                m.inputEnabled = true;
            } else if (m.secondSlot < 0) {
                // The old finger stays where it is while a second one takes over
                // at the centre, so the game never sees the aim let go.
                m.parkedX = m.curX;
                m.parkedY = m.curY;
                touchMove(kMouseMoveHolder, m.parkedX, m.parkedY);
                m.curX = m.centreX;
                m.curY = m.centreY;
                touchDown(kMouseMoveHolder, m.centreX, m.centreY);
                m.inputEnabled = true;
                m.lastMouse = local;
                m.hasLastMouse = true;
                return true;
            } else {
                m.inputEnabled = true;
            }
        } else if (m.twoFingerRecenter && m.secondSlot >= 0 && !isUnparked(m.parkedX, m.parkedY)) {
            m.parkedX += stepX;
            m.parkedY += stepY;
            touchUp(kMouseMoveHolder, m.parkedX, m.parkedY);
            m.parkedX = -1.0;
            m.parkedY = -1.0;
        }
        if (m.fingerDown)
            touchMove(kMouseMoveHolder, m.curX, m.curY);
    }
    m.lastMouse = local;
    m.hasLastMouse = true;
    return true;
}

void CustomScriptKeyMapping::freeLookEvent(int keyOrButton, QEvent::Type type, bool isMouse)
{
    const bool activate =
        type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool deactivate = type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease;
    if (!activate && !deactivate)
        return;
    MouseMoveState &m = m_mouseMove;
    // The opposite transition's pending shot would undo this one.
    cancelMouseMoveShots();
    m.inputEnabled = false;
    releaseMouseMoveDrag();

    if (activate) {
        // A copy: the node list may change before the shot fires.
        const KeyMapObj::MouseMoveNode node =
            isMouse ? *m_keyMap.findViewNodeByMouseButton(keyOrButton) : *m_keyMap.findViewNodeByKey(keyOrButton);
        auto enter = [this, node] {
            loadMouseMoveNode(node);
            putDownMouseMoveFinger();
            m_mouseMove.inputEnabled = true;
        };
        if (node.enter_delay_ms >= 1) {
            m.enterShot = m_clock->start(node.enter_delay_ms, false, [this, enter] {
                m_mouseMove.enterShot = 0;
                enter();
            });
        } else {
            enter();
        }
        return;
    }

    auto leave = [this] {
        loadMouseMoveNode(m_keyMap.getCurrentFireNode());
        putDownMouseMoveFinger();
        m_mouseMove.inputEnabled = true;
    };
    if (m.exitDelay > 0) {
        m.exitShot = m_clock->start(m.exitDelay, false, [this, leave] {
            m_mouseMove.exitShot = 0;
            leave();
        });
    } else {
        leave();
    }
}
