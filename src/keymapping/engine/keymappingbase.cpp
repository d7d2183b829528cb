/*
 * Gives strategies do-nothing defaults for the optional calls, plus two shared helpers.
 * sendControlMsg passes a message to the controller or frees it, and mapToFrame scales a shown
 * position to a frame pixel, leaving its output untouched on failure.
 */
#include "keymappingbase.h"

#include "keymapping/control/controlmsg.h"
#include "keymapping/control/inputmappingcontroller.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

KeyMappingBase::KeyMappingBase(InputMappingController *controller, QObject *parent)
    : QObject(parent)
    , m_inputController(controller)
{
    // Queued signal connections can carry these types only once they are registered.
    qRegisterMetaType<MappingNodePosInfo>();
    qRegisterMetaType<QVector<MappingNodePosInfo>>();
    qRegisterMetaType<KeyMapChangeInfo>();
}

KeyMappingBase::~KeyMappingBase() = default;

KeyMapObj *KeyMappingBase::getKeyMapObj()
{
    return nullptr;
}

void KeyMappingBase::activateScense(int) {}

int KeyMappingBase::activateDefaultScense()
{
    return -1;
}

void KeyMappingBase::onDynamicKeyUpdate(QHash<int, QPointF>, QSet<int>) {}

bool KeyMappingBase::queryFlag()
{
    return false;
}

void KeyMappingBase::releaseAll() {}

void KeyMappingBase::releaseCursor() {}

void KeyMappingBase::sendControlMsg(ControlMsg *msg)
{
    if (!msg) {
        qDebug("controlMsg is none");
        return;
    }
    if (!m_inputController) {
        qDebug("m_inputController is none.");
        // The caller has given the message up, so with the controller gone it must be freed here.
        delete msg;
        return;
    }
    m_inputController->postControlMsg(msg);
}

bool KeyMappingBase::mapToFrame(const QPointF &localPos, const QSize &frameSize, const QSize &showSize, QPoint *out)
{
    if (frameSize.width() <= 0 || frameSize.height() <= 0 || showSize.width() <= 0 || showSize.height() <= 0)
        return false;
    // Checked before the clamp, which cannot be relied on to stop a NaN from reaching qRound.
    if (!std::isfinite(localPos.x()) || !std::isfinite(localPos.y()))
        return false;
    const double x = qBound(0.0, localPos.x(), double(showSize.width()));
    const double y = qBound(0.0, localPos.y(), double(showSize.height()));
    // With a 1080 wide frame shown 540 wide, 270 maps to 540, and the edge 540 to 1080, cut to
    // 1079 below.
    const int px = qRound(x * frameSize.width() / showSize.width());
    const int py = qRound(y * frameSize.height() / showSize.height());
    // The far edge of the picture is the last pixel, not one past it.
    *out = QPoint(qMin(px, frameSize.width() - 1), qMin(py, frameSize.height() - 1));
    return true;
}
