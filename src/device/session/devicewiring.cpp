// What a session lays between the key-mapping engine, the scene detector and
// the window each time the key map changes, plus cursor capture and screenshots.

#include "device/session/device.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/mousetap/mousetap.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/keynames/keyname.h"
#include "keymapping/model/keymapobj.h"
#include "keymapping/scene/scensedetector.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/stream/decoder.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QShortcut>

namespace {

// The session that made the process-wide cursor capture; only it releases it,
// so that one phone's teardown never frees the capture another one holds.
QPointer<Device> &cursorOwner()
{
    static QPointer<Device> owner;
    return owner;
}

} // namespace

bool Device::holdsCursor() const
{
    return cursorOwner() == this;
}

void Device::initMappingSignals()
{
    VideoScreen *window = m_videoScreen;
    InputMappingController *controller = m_inputMappingController;
    ScenseDetector *detector = m_scenseDetector;
    if (!window || !controller || !detector)
        return;
    window->setColorSampleEnabled(false);

    disconnect(window, &VideoScreen::colorSimpleFinished, this, &Device::onColorSimpleFinished);
    disconnect(window, &VideoScreen::scenseColorSimpleFinished, this, &Device::onScenseColorSimpleFinished);
    disconnect(window, &VideoScreen::scenseChange, controller, &InputMappingController::onScenseChange);
    disconnect(detector, &ScenseDetector::scenseChange, controller, &InputMappingController::onScenseChange);
    disconnect(detector, &ScenseDetector::dynamicKeyPosUpdate, controller, &InputMappingController::onDynamicKeyUpdate);
    disconnect(controller, &InputMappingController::scenseUpdate, window, &VideoScreen::onScenseUpdate);
    disconnect(controller, &InputMappingController::mappingPosChangeSignal, window, &VideoScreen::onMappingPosChange);

    // Point ids start again in every key map: points of the previous one would
    // be read as the new map's smart-key samples.
    window->clearColorPoints();
    window->clearScenePoints();

    KeyMapObj *keyMap = controller->getKeyMapObj();
    if (keyMap) {
        for (int i = 0; i < keyMap->getScenseCount(); ++i) {
            KeyMapObj::Scense *scense = keyMap->getScenseByIndex(i);
            if (!scense)
                continue;
            if (QVector<KeyMapObj::FingerPrintPoint> *points = keyMap->getScenseFingerPrint(scense->id))
                for (const KeyMapObj::FingerPrintPoint &point : qAsConst(*points))
                    window->addColorPoint(point.id, QPointF(point.pos_x, point.pos_y));
            for (const KeyMapObj::KeyMapNode &node : qAsConst(scense->key_mapping)) {
                if (node.node_type != KeyMapObj::dymaic_pos_key)
                    continue;
                for (const KeyMapObj::PosInfo &candidate : node.pos_info)
                    for (const KeyMapObj::FingerPrintPoint &point : candidate.finger_print)
                        window->addScenePoint(scense->id, point.id, QPointF(point.pos_x, point.pos_y));
            }
        }
    }
    if (keyMap)
        detector->loadScenses(keyMap);
    else
        detector->resetTables();

    connect(window, &VideoScreen::colorSimpleFinished, this, &Device::onColorSimpleFinished);
    connect(window, &VideoScreen::scenseColorSimpleFinished, this, &Device::onScenseColorSimpleFinished);
    connect(window, &VideoScreen::scenseChange, controller, &InputMappingController::onScenseChange);
    connect(detector, &ScenseDetector::scenseChange, controller, &InputMappingController::onScenseChange);
    connect(detector, &ScenseDetector::dynamicKeyPosUpdate, controller, &InputMappingController::onDynamicKeyUpdate);
    connect(controller, &InputMappingController::scenseUpdate, window, &VideoScreen::onScenseUpdate);
    connect(controller, &InputMappingController::mappingPosChangeSignal, window, &VideoScreen::onMappingPosChange);
    window->setColorSampleEnabled(true);
}

void Device::initSceneShortcuts()
{
    VideoScreen *window = m_videoScreen;
    if (!m_inputMappingController || !window)
        return;
    for (const QPointer<QShortcut> &shortcut : qAsConst(m_sceneShortcuts))
        delete shortcut.data();
    m_sceneShortcuts.clear();

    KeyMapObj *keyMap = m_inputMappingController->getKeyMapObj();
    if (!keyMap)
        return;
    const QVector<KeyMapObj::Scense> scenses = *keyMap->getScenses();
    for (const KeyMapObj::Scense &scense : scenses) {
        if (scense.hot_key.isEmpty())
            continue;
        const QKeySequence sequence(jsonKeyNameToDisplayName(scense.hot_key), QKeySequence::NativeText);
        auto *shortcut = new QShortcut(sequence, window, nullptr, nullptr, Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        shortcut->setProperty("SceneId", scense.id);
        shortcut->setProperty("SceneName", scense.scene_name);
        QPointer<VideoScreen> target(window);
        // A held hot key activates its scene once: each activation lifts the
        // fingers the player holds down.
        connect(shortcut, &QShortcut::activated, window, [shortcut, target] {
            if (target && !target->isShortcutRepeat())
                emit target->scenseChange(shortcut->property("SceneId").toInt());
        });
        m_sceneShortcuts.append(shortcut);
    }
}

void Device::onGameScriptChange(QString gameScript)
{
    if (gameScript.isNull())
        return;
    if (m_inputMappingController) {
        m_inputMappingController->changeGameScript(gameScript);
        initSceneShortcuts();
    }
    initMappingSignals();
}

void Device::onKeyMapFileSaved(QString modelName, QString packageName)
{
    if (modelName == m_model && packageName == m_runningPackage)
        onGameScriptChange(getKeyMappingPath(packageName));
}

void Device::onColorSimpleFinished()
{
    if (!m_scenseDetector || !m_videoScreen || !m_videoScreen->isColorSampleEnabled())
        return;
    const SampledColorHash samples = m_videoScreen->colorResults();
    m_scenseDetector->doEmitScenseChangeSignal(&samples);
}

void Device::onScenseColorSimpleFinished()
{
    if (!m_scenseDetector || !m_videoScreen || !m_videoScreen->isColorSampleEnabled())
        return;
    const SampledColorHash samples = m_videoScreen->sceneResults();
    m_scenseDetector->updateDynamicKeyPos(&samples);
}

void Device::onGrabCursor(bool grab)
{
    qDebug() << "onGrabCursor" << grab;
    if (!grab) {
        // Released whether or not the window still exists, but only when this
        // session made the capture.
        if (holdsCursor()) {
            MouseTap::getInstance()->grabCursor(QRect(), false);
            cursorOwner() = nullptr;
        }
        return;
    }
    if (!m_videoScreen)
        return;
    const QRect rect = m_videoScreen->cursorClipRect();
    if (rect.isEmpty())
        return;
    MouseTap::getInstance()->grabCursor(rect, true);
    cursorOwner() = this;
}

void Device::onScreenShot()
{
    // The session's kind decides where the picture comes from, not the setting
    // of the moment.
    if (isExtremeSession()) {
        const QString path = getScreenshotPath() + "/" + "snapshot.png";
        // The old file goes first, so an editor never shows an earlier picture as new.
        QFile::remove(path);
        if (saveExtremeScreenshot(path)) {
            qDebug() << "save screen shot success."
                     << "location:" << path;
            emit screenshotFinish(path);
        }
        return;
    }
    if (m_decoder)
        m_decoder->peekFrame([this](int width, int height, uint8_t *data) { saveScreenshot(width, height, data); });
}

bool Device::saveExtremeScreenshot(const QString &)
{
    return false;
}

bool Device::saveScreenshot(int width, int height, uint8_t *data)
{
    if (!data || width <= 0 || height <= 0)
        return false;
    const QImage image(data, width, height, width * 4, QImage::Format_RGB32);
    const QString path = getScreenshotPath() + "/" + "snapshot.png";
    // Removed first: a save that fails must not leave an older picture that
    // the editor would show as this one.
    QFile::remove(path);
    const bool saved = image.save(path, "PNG", 100);
    if (!saved) {
        qWarning() << "save screen shot fail."
                   << "location:" << path;
        return false;
    }
    qDebug() << "save screen shot success."
             << "location:" << path;
    emit screenshotFinish(path);
    return true;
}

QString Device::getScreenshotPath()
{
    return Config::getScreenShotPath();
}
