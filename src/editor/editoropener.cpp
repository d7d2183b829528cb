#include "editoropener.h"

#include "keymappermanagerwindow.h"

#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/deviceopeners.h"
#include "device/window/videoscreen.h"
#include "foundation/widgets/toast.h"

#include <QCoreApplication>

namespace KeyMapEditorOpener {

QString packageUnknownText()
{
    return QCoreApplication::translate("KeyMapperManagerWindow",
                                       "The game on the phone is not known yet, please try again in a moment");
}

namespace {

// The session's side of the editor: screenshots, saves that reload the running
// key map, cloud key maps, and the end of the session.
void wire(KeyMapperManagerWindow *editor, Device *device)
{
    QObject::connect(device, &Device::screenshotFinish, editor, &KeyMapperManagerWindow::loadScreencap);
    QObject::connect(device, &Device::appBingToFront, editor, &KeyMapperManagerWindow::on_appBindToFront);
    QObject::connect(device, &Device::appCloudConfigDownloaded, editor,
                     &KeyMapperManagerWindow::on_appCloudConfigDownloaded);
    QObject::connect(editor, &KeyMapperManagerWindow::keyMapSaved, device, &Device::onKeyMapFileSaved);
    QObject::connect(editor, &KeyMapperManagerWindow::refrashScreenshot, device, &Device::onScreenShot);
    QObject::connect(device, &Device::deviceDisconnect, editor, &KeyMapperManagerWindow::onPhoneGone);
}

// The editor outlives its session. When the phone comes back (a new session of
// the same serial connects), the editor works with that session and its window
// takes the editor as its own.
void followReturns(KeyMapperManagerWindow *editor)
{
    QObject::connect(DeviceManager::instance(), &DeviceManager::deviceAdded, editor, [editor](Device *device) {
        if (!editor->isPhoneGone() || device->getDeviceParams().serial != editor->serial())
            return;
        wire(editor, device);
        QObject::connect(device, &Device::linkReady, editor, [editor, device] {
            if (VideoScreen *window = device->videoScreen())
                window->adoptKeyMapperWindow(editor);
            editor->onPhoneBack();
        });
    });
}

} // namespace

KeyMapperManagerWindow *openFor(Device *device)
{
    if (!device)
        return nullptr;
    // Without the game the editor would have no key-map folder: nothing it
    // edits could be saved.
    const QString package = device->getRunningPackage();
    if (package.isEmpty()) {
        Toast::instance()->showInfo(packageUnknownText(), 3000);
        return nullptr;
    }
    auto *editor = new KeyMapperManagerWindow(nullptr, device->getModel(), package, device->getDeviceParams().serial);
    wire(editor, device);
    followReturns(editor);
    device->onScreenShot();
    return editor;
}

void registerKeyMapEditorOpener()
{
    DeviceOpeners::setKeyMapEditorOpener(
        [](QObject *device) -> QWidget * { return openFor(qobject_cast<Device *>(device)); });
}

} // namespace KeyMapEditorOpener
