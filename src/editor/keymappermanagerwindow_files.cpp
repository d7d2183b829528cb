// File, picture and device actions: save, restore the default, clear the open
// scene, delete the user's or the cloud copy, import a picture, open the
// key-map folder, the phone's touch and pointer overlays, and the offer of a
// freshly downloaded cloud key map.

#include "keymappermanagerwindow.h"
#include "keymappermanagerwindowform.h"

#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/widgets/messageboxes.h"
#include "foundation/widgets/screenplacement.h"
#include "foundation/widgets/toast.h"
#include "keymapping/model/keymapstore.h"
#include "phonelink/adb/adbprocess.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

// Carries out the editor's button and menu actions on key-map files, the open scene and the
// phone's settings. Saving writes m_keyMap to the user's path, while restoring deletes that file
// and asks for a reload. Handlers that ask or tell something may find the window gone when the box
// closes, so they hold a QPointer to it and test it before using members again; clearing a scene
// also compares m_reloadGeneration. The touch and pointer actions share one adb helper that
// outlives the window if need be. When the phone goes or comes back, only a note and the controls
// that need it change.
void KeyMapperManagerWindow::on_saveButton_clicked()
{
    sendButtonEvent(QStringLiteral("save_config"));
    // The store gives no path for a package or model that is not a plain
    // name; such a key map cannot be saved.
    const bool saved = !m_userKeyMappingPath.isEmpty() && m_keyMap.save(m_userKeyMappingPath);
    QPointer<KeyMapperManagerWindow> self = this;
    if (!saved) {
        MessageBoxes::tell(tr("Failed to save"));
        return;
    }
    MessageBoxes::tell(tr("Successfully saved"));
    // The statistics and the signal below read members, so they must not run if the window went
    // away behind the message box.
    if (!self)
        return;
    LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_saved_set_key, m_packageName, -1);
    sendSavedStatistics();
    // Sent only after the file has been written, so a listener that reads it again finds the saved
    // keys.
    emit keyMapSaved(m_modelName, m_packageName);
}

void KeyMapperManagerWindow::on_resetButton_clicked()
{
    sendButtonEvent(QStringLiteral("reset"));
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Restore the default configuration"));
    if (!self || !yes)
        return;
    // A missing user file already counts as restored: the removal is skipped and the reload still
    // runs. Only a file that exists and cannot be removed stops here, with the editor's key map
    // left as it was.
    if (!m_userKeyMappingPath.isEmpty() && QFileInfo::exists(m_userKeyMappingPath) &&
        !QFile::remove(m_userKeyMappingPath)) {
        MessageBoxes::tell(tr("Failed to restore"));
        return;
    }
    requestReload();
}

void KeyMapperManagerWindow::on_clearButton_clicked()
{
    sendButtonEvent(QStringLiteral("clear"));
    const int sceneId = currentSceneId();
    const KeyMapObj::Scense *scene = m_keyMap.getScenseById(sceneId);
    if (!scene)
        return;
    // The id and this counter are carried across the question instead of the scene pointer, which
    // a reload could leave dangling.
    const int generation = m_reloadGeneration;
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Do you want to Clear all keys of [ %1 ]").arg(scene->scene_name));
    // A reload while the question was open renumbered the scenes: what was
    // read before it must not be written after it.
    if (!self || !yes || generation != m_reloadGeneration || sceneId != currentSceneId())
        return;
    // The old rows leave the view before their nodes leave the model; openScene builds the view
    // again from the emptied scene.
    clearSceneView();
    KeyMapObj::Scense *stored = m_keyMap.getScenseById(sceneId);
    if (!stored)
        return;
    // What is not copied below keeps the value of a new scene, and that is what clears the keys. A
    // field that must survive clearing has to be added to this list.
    KeyMapObj::Scense fresh;
    fresh.id = stored->id;
    fresh.scene_name = stored->scene_name;
    fresh.hot_key = stored->hot_key;
    fresh.finger_print = stored->finger_print;
    fresh.finger_print_verion_num = stored->finger_print_verion_num;
    fresh.memo = stored->memo;
    fresh.is_default = stored->is_default;
    // In place, so that the scene keeps its place in the file.
    *stored = fresh;
    // Has to follow the assignment: tables built earlier still describe the nodes just dropped.
    m_keyMap.rebuildLookupTables();
    openScene(m_keyMap.getScenseById(sceneId));
}

void KeyMapperManagerWindow::on_refreshButton_clicked()
{
    sendButtonEvent(QStringLiteral("screenshot"));
    emit refrashScreenshot();
}

// Same request as the refresh button, but without its button event.
void KeyMapperManagerWindow::on_actionScreencap_from_devices_triggered()
{
    emit refrashScreenshot();
}

void KeyMapperManagerWindow::on_actionUpload_config_triggered() {}

void KeyMapperManagerWindow::on_actionDeleteCloudConfig_triggered()
{
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Are you sure to delete the cloud config?"));
    if (!self || !yes)
        return;
    // An empty path or a missing file ends quietly. No reload is requested, so the open editor
    // keeps the key map it has.
    const QString path = getCloudKeyMappingPath(m_modelName, m_packageName, true);
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

void KeyMapperManagerWindow::on_actionDeleteCustomConfig_triggered()
{
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Are you sure to delete the custom config?"));
    if (!self || !yes)
        return;
    const QString path = getUserKeyMappingPath(m_modelName, m_packageName, false);
    if (path.isEmpty())
        return;
    // There is no check for existence first, so QFile::remove also fails, and the message appears,
    // when there is no such file.
    if (!QFile::remove(path)) {
        MessageBoxes::tell(tr("Failed to restore"));
        return;
    }
    if (!self)
        return;
    // Deleting changes the stored key map just as saving does, so listeners get the same signal.
    // It goes out before close(), while the members are certain to be there.
    emit keyMapSaved(m_modelName, m_packageName);
    close();
}

void KeyMapperManagerWindow::on_actionImport_screencap_triggered()
{
    QPointer<KeyMapperManagerWindow> self = this;
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Open File"), QString(), tr("Images (*.png *.jpeg *.jpg)"));
    if (!self)
        return;
    // A cancelled dialog returns an empty string, which is answered with a notice and leaves the
    // current picture in place.
    if (file.isEmpty()) {
        QMessageBox box(QMessageBox::Information, tr("Path"), tr("You didn't select any files."), QMessageBox::Ok);
        ScreenPlacement::placeOnFirstShow(&box);
        box.exec();
        return;
    }
    loadScreencap(file);
}

void KeyMapperManagerWindow::on_actionOpen_config_folder_triggered()
{
    const QString folder = getAppKeyMappingPath(m_modelName, m_packageName);
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void KeyMapperManagerWindow::runAdbSettings(const QStringList &args, const QString &logName)
{
    // Without a parent the command can finish after the editor has closed; the process then
    // deletes itself in the handler below.
    auto *process = new AdbProcess(nullptr);
    process->m_logEnabled = false;
    // Connected before execute() so that an early result is not missed. The lambda captures the
    // process and the name but not the window.
    connect(process, &AdbProcess::adbProcessResult, process, [process, logName](AdbProcess::ADB_EXEC_RESULT result) {
        // The start report is not the end: deleting the process here would cut off the running
        // command.
        if (result == AdbProcess::ADB_SUCCESS_START)
            return;
        // The log line ending in 1 marks any end of the command, the one ending in 2 only success,
        // so a failure leaves just the first.
        qDebug().noquote() << QStringLiteral("KeyMapperManagerWindow::%1 1").arg(logName);
        if (result == AdbProcess::ADB_SUCCESS_EXEC)
            qDebug().noquote() << QStringLiteral("KeyMapperManagerWindow::%1 2").arg(logName);
        process->deleteLater();
    });
    // With the arguments show_touches and 1 the phone runs "settings put system show_touches 1".
    process->execute(m_serial, QStringList{"shell", "settings", "put", "system"} + args);
}

void KeyMapperManagerWindow::on_actionShow_pointer_triggered()
{
    // A system setting of the phone: it stays on after the editor closes, until it is set back to
    // 0.
    runAdbSettings({"pointer_location", "1"}, QStringLiteral("on_actionShow_pointer_triggered"));
}

void KeyMapperManagerWindow::on_actionHide_pointer_triggered()
{
    runAdbSettings({"pointer_location", "0"}, QStringLiteral("on_actionHide_pointer_triggered"));
}

void KeyMapperManagerWindow::on_actionShow_touch_triggered()
{
    runAdbSettings({"show_touches", "1"}, QStringLiteral("on_actionShow_touch_triggered"));
}

void KeyMapperManagerWindow::on_actionHide_touch_triggered()
{
    runAdbSettings({"show_touches", "0"}, QStringLiteral("on_actionHide_touch_triggered"));
}

void KeyMapperManagerWindow::on_appCloudConfigDownloaded(QString modelName, QString packageName)
{
    // A download may be for another app or phone model than the one being edited.
    if (modelName != m_modelName || packageName != m_packageName)
        return;
    // Asked once nothing else is asking: the answer reloads the whole key map.
    whenNoModal([this]() {
        // Tested when the question is due, not when the download ended, because the user may have
        // saved a key map in between.
        if (QFileInfo::exists(m_userKeyMappingPath))
            return;
        QPointer<KeyMapperManagerWindow> self = this;
        const bool yes = MessageBoxes::ask(
            tr("A new keymap configuration has been detected for this app, do you want to load it?"), false);
        if (self && yes)
            requestReload();
    });
}

void KeyMapperManagerWindow::offerQuickConfig()
{
    // One key map with content, the user's or the cloud's, is enough to hold back the offer.
    if (!readUserKeyMapping(m_modelName, m_packageName).isEmpty() ||
        !readCloudKeyMapping(m_modelName, m_packageName).isEmpty())
        return;
    Toast::instance()->showInfo(tr("The game has no key mapping configs, follow the guide to quickly configure"), 3000);
    on_quickConfigButton_clicked();
}

void KeyMapperManagerWindow::onPhoneGone()
{
    // A repeated report changes nothing. In the same way, onPhoneBack stays silent unless a loss
    // came first, so the first connection shows no note.
    if (m_phoneGone)
        return;
    m_phoneGone = true;
    // The key map is the editor's own copy: nothing of it goes with the phone,
    // and a save writes the user's file for the next time the phone connects.
    showPhoneNote(tr("The phone is disconnected. Your changes are kept, and Save still stores them."), "text-red");
    //: Tool tip of the editor's buttons that need the phone, once it has gone.
    setPhoneActionsEnabled(false, tr("The phone is disconnected"));
}

void KeyMapperManagerWindow::onPhoneBack()
{
    if (!m_phoneGone)
        return;
    m_phoneGone = false;
    showPhoneNote(tr("The phone is connected again."), "text-hl-lv0");
    setPhoneActionsEnabled(true, QString());
}

void KeyMapperManagerWindow::showPhoneNote(const QString &text, const char *styleClass)
{
    QLabel *note = ui->phoneGoneLabel;
    note->setText(text);
    note->setProperty("class", QLatin1String(styleClass));
    // Qt does not apply style sheet rules again when a dynamic property changes; without this pair
    // the note would keep its former colour.
    note->style()->unpolish(note);
    note->style()->polish(note);
    note->show();
}

void KeyMapperManagerWindow::setPhoneActionsEnabled(bool enabled, const QString &toolTip)
{
    ui->refreshButton->setEnabled(enabled);
    ui->refreshButton->setToolTip(toolTip);
    // A new action that needs the phone must join this list, or it stays enabled while the phone
    // is away.
    for (QAction *action : {ui->actionScreencap_from_devices, ui->actionShow_pointer, ui->actionHide_pointer,
                            ui->actionShow_touch, ui->actionHide_touch}) {
        if (action) {
            action->setEnabled(enabled);
            action->setToolTip(toolTip);
        }
    }
}
