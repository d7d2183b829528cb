// The D-pad: four keys steer one finger around a centre the way a thumb works a
// game's joystick. The finger glides toward where the held keys point, turning
// at most pi/8 and growing at most 0.02 per 20 ms step.
#include "customscriptkeymapping.h"

#include "keymapping/engine/mappingclock.h"

#include <QtMath>

#include <cmath>
#include <limits>

namespace {

constexpr double kStepLength = 0.02;
constexpr double kMaxTurn = M_PI / 8;
constexpr double kSameLine = 0.0001;
constexpr double kStraightUpSlack = 0.003;
constexpr double kEdgeMin = 0.02;
constexpr double kEdgeMax = 0.98;
// Small wobbles so the glide does not run on a perfectly straight line.
constexpr double kJitter[] = {-0.004, -0.003, -0.002, -0.001, 0.001, 0.002, 0.003, 0.004};
constexpr int kJitterCount = int(sizeof(kJitter) / sizeof(kJitter[0]));

enum Direction { Left = 0, Right = 1, Down = 2, Up = 3 };

bool equalVectors(double ax, double ay, double bx, double by)
{
    return qFuzzyCompare(ax, bx) && qFuzzyCompare(ay, by);
}

} // namespace

void CustomScriptKeyMapping::stopTimer(int *id)
{
    if (*id != 0 && m_clock)
        m_clock->stop(*id);
    *id = 0;
}

void CustomScriptKeyMapping::dpadKeyEvent(const KeyMapObj::KeyMapNode &node, int key, bool press)
{
    DpadState &d = m_dpad;
    stopTimer(&d.releaseTimer);

    if (key == node.left.key)
        d.held[Left] = press;
    else if (key == node.right.key)
        d.held[Right] = press;
    else if (key == node.down.key)
        d.held[Down] = press;
    else if (key == node.up.key)
        d.held[Up] = press;

    const double r = node.radius;
    const double u = node.up_offset;
    double dx = 0.0;
    double dy = 0.0;
    if (d.held[Left])
        dx -= r;
    if (d.held[Right])
        dx += r;
    if (d.held[Down])
        dy += r;
    if (d.held[Up])
        dy -= u + r;
    double length = std::sqrt(dx * dx + dy * dy);
    // Straight up may reach further than the radius: many games sprint there.
    const bool straightUp = u > 0 && std::fabs(dx) < kStraightUpSlack && dy < 0;
    if (!straightUp)
        length = qMin(length, r);
    const double angle = std::atan2(dy, dx);
    const double targetX = length * std::cos(angle);
    const double targetY = length * std::sin(angle);

    const bool anyHeld = d.held[Left] || d.held[Right] || d.held[Down] || d.held[Up];
    if (anyHeld) {
        if (!d.active) {
            // No free finger: the held keys are kept, and the D-pad engages as
            // soon as a finger frees while they are still down.
            if (touchDown(kDpadHolder, node.node_pos_x, node.node_pos_y) < 0) {
                d.waitingNodeId = node.id;
                return;
            }
            d.waitingNodeId = 0;
            d.curX = d.curY = 0.0;
            d.offsetX = d.offsetY = 0.0;
            d.active = true;
        } else {
            stopTimer(&d.stepTimer);
        }
        d.centreX = node.node_pos_x;
        d.centreY = node.node_pos_y;
        d.upOffset = u;
        d.releaseDelay = node.release_delay;
        d.targetX = targetX;
        d.targetY = targetY;
        d.angle = angle;
        d.stepTimer = m_clock->start(kDpadStepMs, true, [this] { dpadStep(); });
        return;
    }

    if (!d.active) {
        d.waitingNodeId = 0;
        return;
    }
    if (d.releaseDelay <= 0) {
        releaseDpad();
        return;
    }
    d.targetX = d.targetY = 0.0;
    d.curX = d.curY = 0.0;
    d.releaseTimer = m_clock->start(d.releaseDelay, false, [this] {
        m_dpad.releaseTimer = 0;
        releaseDpad();
    });
}

void CustomScriptKeyMapping::dpadStep()
{
    DpadState &d = m_dpad;
    if (equalVectors(d.curX, d.curY, d.targetX, d.targetY))
        stopTimer(&d.stepTimer);

    const double cross = d.curX * d.targetY - d.curY * d.targetX;
    if (std::fabs(cross) < kSameLine) {
        const double targetLength = std::hypot(d.targetX, d.targetY);
        const double currentLength = std::hypot(d.curX, d.curY);
        if (targetLength - currentLength > kStepLength) {
            d.curX += kStepLength * std::cos(d.angle) + kJitter[m_random->bounded(kJitterCount)];
            d.curY += kStepLength * std::sin(d.angle) + kJitter[m_random->bounded(kJitterCount)];
        } else {
            d.curX = d.targetX;
            d.curY = d.targetY;
        }
    } else {
        const double lengths = std::hypot(d.curX, d.curY) * std::hypot(d.targetX, d.targetY);
        double turn = 0.0;
        if (lengths > 0.0) {
            const double cosine = qBound(-1.0, (d.curX * d.targetX + d.curY * d.targetY) / lengths, 1.0);
            turn = qMin(kMaxTurn, std::acos(cosine));
        }
        if (cross < 0)
            turn = -turn;
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const double x = d.curX * c - d.curY * s;
        const double y = d.curX * s + d.curY * c;
        d.curX = x;
        d.curY = y;
    }

    // The phone's picture is not square: a fraction of its width is not the
    // same distance as the same fraction of its height.
    double vx = d.curX;
    double vy = d.curY;
    if (m_frameSize.width() > 0 && m_frameSize.height() > 0) {
        const double aspect = double(m_frameSize.width()) / m_frameSize.height();
        if (aspect > 1.0)
            vx /= aspect;
        else
            vy *= aspect;
    }
    const double px = qBound(kEdgeMin, d.centreX + vx, kEdgeMax);
    const double py = qBound(kEdgeMin, d.centreY + vy, kEdgeMax);
    touchMove(kDpadHolder, px, py);
    d.offsetX = px - d.centreX;
    d.offsetY = py - d.centreY;
}

void CustomScriptKeyMapping::releaseDpad()
{
    DpadState &d = m_dpad;
    stopTimer(&d.stepTimer);
    stopTimer(&d.releaseTimer);
    if (d.active)
        touchUp(kDpadHolder, d.centreX + d.offsetX, d.centreY + d.offsetY);
    d.held = {};
    d.curX = d.curY = 0.0;
    d.targetX = d.targetY = 0.0;
    d.active = false;
}

void CustomScriptKeyMapping::dpadFingerFreed()
{
    DpadState &d = m_dpad;
    if (d.waitingNodeId == 0 || d.active)
        return;
    const int nodeId = d.waitingNodeId;
    d.waitingNodeId = 0;
    const KeyMapObj::Scense *scense = m_keyMap.getScenseByIndex(m_keyMap.getCurrentScenseIndex());
    const KeyMapObj::KeyMapNode *node = scense ? m_keyMap.getKeyMapNode(scense->id, nodeId) : nullptr;
    if (!node || node->node_type != KeyMapObj::arrow_keys) {
        d.held = {};
        return;
    }
    // A key code no binding has: the held flags stay as they are and the
    // D-pad goes down for them.
    dpadKeyEvent(*node, std::numeric_limits<int>::min(), true);
}

void CustomScriptKeyMapping::dpadForgetWaiting()
{
    if (m_dpad.waitingNodeId == 0)
        return;
    m_dpad.waitingNodeId = 0;
    if (!m_dpad.active)
        m_dpad.held = {};
}
