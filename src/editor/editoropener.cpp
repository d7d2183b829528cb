#include "editoropener.h"

#include "keymappermanagerwindow.h"

#include "device/session/device.h"
#include "device/window/deviceopeners.h"
#include "foundation/widgets/toast.h"

#include <QCoreApplication>

namespace KeyMapEditorOpener {

QString packageUnknownText()
{
    return QCoreApplication::translate("KeyMapperManagerWindow",
                                       "The game on the phone is not known yet, please try again in a moment");
}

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
    QObject::connect(device, &Device::screenshotFinish, editor, &KeyMapperManagerWindow::loadScreencap);
    QObject::connect(device, &Device::appBingToFront, editor, &KeyMapperManagerWindow::on_appBindToFront);
    QObject::connect(device, &Device::appCloudConfigDownloaded, editor,
                     &KeyMapperManagerWindow::on_appCloudConfigDownloaded);
    QObject::connect(editor, &KeyMapperManagerWindow::keyMapSaved, device, &Device::onKeyMapFileSaved);
    QObject::connect(editor, &KeyMapperManagerWindow::refrashScreenshot, device, &Device::onScreenShot);
    // The editor outlives its session; it is told when the session ends.
    QObject::connect(device, &Device::deviceDisconnect, editor, &KeyMapperManagerWindow::onPhoneGone);
    device->onScreenShot();
    return editor;
}

void registerKeyMapEditorOpener()
{
    DeviceOpeners::setKeyMapEditorOpener(
        [](QObject *device) -> QWidget * { return openFor(qobject_cast<Device *>(device)); });
}

} // namespace KeyMapEditorOpener
