// The scene column: the list with the open scene marked, adding, copying,
// deleting and opening scenes, the hot key, the finger print and the scene's
// property tree.

#include "keymappermanagerwindow.h"
#include "keymappermanagerwindowform.h"

#include "foundation/config/quibconstants.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/widgets/messageboxes.h"
#include "keymapping/keynames/keyname.h"
#include "keymapping/model/keymapstore.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/keybinding.h"
#include "panels/qwertydialog.h"
#include "qtvariantproperty.h"

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QRegExpValidator>
#include <QUrl>

namespace {

// The marker is for display only: the plain name and description live in the item's roles, so a
// row can be rebuilt at will. The multi-argument arg() fills all places in one pass, so a "%1"
// inside a description stays as typed. Name "Lobby" with description "menu" gives "Lobby [Editing]
// - menu" for the open scene, else "Lobby - menu".
QString itemText(const QString &name, const QString &desc, bool editing)
{
    if (editing)
        return QStringLiteral("%1 %2 - %3").arg(name, KeyMapperManagerWindow::tr("[Editing]"), desc);
    return QStringLiteral("%1 - %2").arg(name, desc);
}

// scene.id must be set already, because rows are later found by it. It is kept as a string, so
// readers go through toString().toInt().
QListWidgetItem *makeItem(const KeyMapObj::Scense &scene)
{
    auto *item = new QListWidgetItem(itemText(scene.scene_name, scene.memo, false));
    item->setData(KeyMapperManagerWindow::kSceneIdRole, QString::number(scene.id));
    item->setData(KeyMapperManagerWindow::kSceneNameRole, scene.scene_name);
    item->setData(KeyMapperManagerWindow::kSceneDescRole, scene.memo);
    return item;
}

} // namespace

// Gives -1 both when no scene is open and when the recorded one is no longer in the key map.
int KeyMapperManagerWindow::currentSceneId() const
{
    // The window's own record, never the list's texts: a description may
    // hold the editing marker too.
    if (m_openSceneId == -1)
        return -1;
    return const_cast<KeyMapObj &>(m_keyMap).getScenseById(m_openSceneId) ? m_openSceneId : -1;
}

// Redraws every row and records the one with this id as open. An id without a row, or -1, leaves
// no scene open. The picture and the property tree aren't touched: code that switches scenes
// follows this with clearSceneView() and openScene().
void KeyMapperManagerWindow::markEditingScene(int sceneId)
{
    QListWidget *list = ui->scenesListWidget;
    m_openSceneId = -1;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const int id = item->data(kSceneIdRole).toString().toInt();
        const bool editing = sceneId != -1 && id == sceneId;
        item->setText(itemText(item->data(kSceneNameRole).toString(), item->data(kSceneDescRole).toString(), editing));
        if (editing) {
            m_openSceneId = id;
            list->setCurrentItem(item);
        }
    }
}

// When no row has this exact name, the scene already marked stays open.
void KeyMapperManagerWindow::markEditingSceneByName(const QString &name)
{
    QListWidget *list = ui->scenesListWidget;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(kSceneNameRole).toString() == name) {
            markEditingScene(list->item(i)->data(kSceneIdRole).toString().toInt());
            return;
        }
    }
}

// Tries F1 to F10 in order and gives the JSON name, the form kept in hot_key. With F1 and F2 taken
// it gives F3; with all ten taken it gives an empty string, and the new scene gets no hot key.
QString KeyMapperManagerWindow::nextFreeSceneHotKey()
{
    for (int key = Qt::Key_F1; key <= Qt::Key_F10; ++key) {
        int nodeId = -1;
        if (!m_keyMap.findKey(0, 0, key, &nodeId))
            return keyCodeToJsonName(0, key);
    }
    return QString();
}

// Counting starts at 1 and no old suffix is cut off: copying "Lobby" while "Lobby_1" exists gives
// "Lobby_2", and copying "Lobby_1" gives "Lobby_1_1".
QString KeyMapperManagerWindow::uniqueSceneName(const QString &base)
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_%2").arg(base).arg(n);
        if (!m_keyMap.getScenseByName(name))
            return name;
    }
}

// Expects the display name, not the JSON name stored in hot_key. An empty name clears icon and
// label, so the key shown before doesn't linger.
void KeyMapperManagerWindow::showSceneHotKey(const QString &keyDisplayName)
{
    if (keyDisplayName.isEmpty()) {
        ui->sceneShortcutIcon->clear();
        ui->sceneShortcutLbl->clear();
        return;
    }
    showKeyIcon(ui->sceneShortcutIcon, keyDisplayName, QColor(QStringLiteral("#81d3f8")));
    ui->sceneShortcutLbl->setText(keyDisplayNameToLabel(keyDisplayName));
}

// Appends rows without clearing the list, so the caller must empty it first, as reloadKeyMap()
// does. The default scene ends up marked as open, but the caller still has to pass it to
// openScene().
void KeyMapperManagerWindow::loadScenesList()
{
    if (m_keyMap.getScenseCount() == 0) {
        KeyMapObj::Scense scene;
        scene.scene_name = QStringLiteral("Default");
        scene.memo = tr("Default scene");
        scene.is_default = true;
        scene.finger_print_verion_num = 1;
        scene.hot_key = nextFreeSceneHotKey();
        int newId = -1;
        m_keyMap.addScense(scene, &newId);
        m_keyMap.rebuildLookupTables();
    }
    // Cleared first, so a key map where no scene is flagged as default ends with none marked. If
    // several are flagged, the last one wins.
    m_defaultSceneId = -1;
    for (int i = 0; i < m_keyMap.getScenseCount(); ++i) {
        const KeyMapObj::Scense *scene = m_keyMap.getScenseByIndex(i);
        ui->scenesListWidget->addItem(makeItem(*scene));
        if (scene->is_default)
            m_defaultSceneId = scene->id;
    }
    markEditingScene(m_defaultSceneId);
}

// The new scene joins the key map and the list but isn't opened; the marked scene stays the one
// being edited.
void KeyMapperManagerWindow::on_addSceneBtn_clicked()
{
    KeyMapObj::Scense scene;
    //: Base name of a new scene; the program adds _1, _2... Scripts call scenes by
    //: name, so use only the letters A-Z and a-z, digits and "_".
    scene.scene_name = uniqueSceneName(tr("New_scene"));
    scene.finger_print_verion_num = 1;
    scene.is_default = false;
    scene.hot_key = nextFreeSceneHotKey();
    int newId = -1;
    m_keyMap.addScense(scene, &newId);
    m_keyMap.rebuildLookupTables();
    // The id comes back through newId, and makeItem() needs it in the scene to store it in the
    // row.
    scene.id = newId;
    ui->scenesListWidget->addItem(makeItem(scene));
    sendButtonEvent(QStringLiteral("add_scene"));
}

void KeyMapperManagerWindow::on_copySceneBtn_clicked()
{
    QListWidgetItem *current = ui->scenesListWidget->currentItem();
    if (!current)
        return;
    const KeyMapObj::Scense *source = m_keyMap.getScenseById(current->data(kSceneIdRole).toString().toInt());
    if (!source)
        return;
    KeyMapObj::Scense scene;
    // The source is the selected row, not necessarily the open scene. Fields are copied one by one
    // so that the id, the hot key and the default flag aren't taken over. A field added to Scense
    // has to be added here as well, or copies lose it.
    scene.scene_name = uniqueSceneName(source->scene_name);
    scene.finger_print = source->finger_print;
    scene.finger_print_verion_num = source->finger_print_verion_num;
    scene.memo = source->memo;
    scene.key_mapping = source->key_mapping;
    scene.mouse_move_mapping = source->mouse_move_mapping;
    scene.finger_print_points = source->finger_print_points;
    scene.wheel_for_swipe = source->wheel_for_swipe;
    scene.is_show_dot = source->is_show_dot;
    scene.dot_pos_x = source->dot_pos_x;
    scene.dot_pos_y = source->dot_pos_y;
    scene.has_dpad = source->has_dpad;
    // A second default would change which scene loadScenesList() marks, and the copy could not be
    // deleted.
    scene.is_default = false;
    scene.hot_key = nextFreeSceneHotKey();
    int newId = -1;
    m_keyMap.addScense(scene, &newId);
    m_keyMap.rebuildLookupTables();
    scene.id = newId;
    ui->scenesListWidget->addItem(makeItem(scene));
    sendButtonEvent(QStringLiteral("copy_scene"));
}

void KeyMapperManagerWindow::on_deleteSceneBtn_clicked()
{
    QListWidgetItem *current = ui->scenesListWidget->currentItem();
    if (!current)
        return;
    const int sceneId = current->data(kSceneIdRole).toString().toInt();
    const KeyMapObj::Scense *scene = m_keyMap.getScenseById(sceneId);
    if (!scene)
        return;
    if (scene->is_default) {
        MessageBoxes::tell(tr("Default scene can not be removed."));
        return;
    }
    // Events go on while the question is open, so the window may be destroyed or the key map
    // reloaded before the answer. The counter tells of a reload, after which the same id may stand
    // for another scene.
    const int generation = m_reloadGeneration;
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Delete [ %1 ]").arg(scene->scene_name));
    // self must be tested first, because the later tests read members of this window.
    if (!self || !yes || generation != m_reloadGeneration || !m_keyMap.getScenseById(sceneId))
        return;
    m_keyMap.removeScense(sceneId);
    m_keyMap.rebuildLookupTables();
    for (int i = 0; i < ui->scenesListWidget->count(); ++i) {
        if (ui->scenesListWidget->item(i)->data(kSceneIdRole).toString().toInt() == sceneId) {
            delete ui->scenesListWidget->takeItem(i);
            break;
        }
    }
    // When the open scene is deleted, the default one takes its place. Marking comes first,
    // because currentSceneId() then gives the default's id. Deleting another scene leaves the view
    // alone.
    if (m_openSceneId == sceneId) {
        markEditingScene(m_defaultSceneId);
        clearSceneView();
        openScene(m_keyMap.getScenseById(currentSceneId()));
    }
    sendButtonEvent(QStringLiteral("del_scene"));
}

void KeyMapperManagerWindow::on_scenesListWidget_itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    sendButtonEvent(QStringLiteral("scene_list_dbclick"));
    const int newId = item->data(kSceneIdRole).toString().toInt();
    KeyMapObj::Scense *newScene = m_keyMap.getScenseById(newId);
    if (!newScene)
        return;
    // Has to be looked up before markEditingScene() overwrites the record of the open scene.
    KeyMapObj::Scense *oldScene = m_keyMap.getScenseById(currentSceneId());
    markEditingScene(newId);
    emit sceneChange(newScene, oldScene);
    emit sceneChange(newScene);
    clearSceneView();
    // Looked up again by id, since slots connected to sceneChange may have changed the key map in
    // between.
    openScene(m_keyMap.getScenseById(newId));
}

void KeyMapperManagerWindow::on_editSceneShortcutButton_clicked()
{
    sendButtonEvent(QStringLiteral("scene_shortcut"));
    const int sceneId = currentSceneId();
    if (sceneId == -1)
        return;
    const int generation = m_reloadGeneration;
    QPointer<KeyMapperManagerWindow> self = this;
    // The dialog is a child of this window and dies with it, so the guarded pointer tells after
    // exec() whether it still exists. Deleting a null pointer below does nothing.
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, &m_keyMap, sceneId);
    dialog->disableComboAndMouseButtonKeys();
    const int result = dialog->exec();
    const QString name = dialog ? dialog->selectedKeyName() : QString();
    delete dialog.data();
    if (!self || result != 1 || name.isEmpty() || generation != m_reloadGeneration)
        return;
    KeyMapObj::Scense *scene = m_keyMap.getScenseById(sceneId);
    if (!scene)
        return;
    scene->hot_key = keyDisplayNameToJsonName(name);
    // Another scene may have been opened meanwhile; its hot key must stay on show.
    if (sceneId == currentSceneId())
        showSceneHotKey(name);
}

void KeyMapperManagerWindow::on_editSceneFingerPrintBtn_clicked()
{
    sendButtonEvent(QStringLiteral("scene_finger_print"));
    KeyMapObj::Scense *scene = m_keyMap.getScenseById(currentSceneId());
    if (!scene)
        return;
    closePropertyPanel();
    auto *panel = new FingerPrintPropertySetting(this, false);
    panel->setData(&m_keyMap, *scene, nullptr);
    m_propertySetting = panel;
    showPropertySetting();
}

void KeyMapperManagerWindow::on_fingerPrintLabel_linkActivated(QString link)
{
    // The label's link target is only "#", so it doesn't say which page to open.
    Q_UNUSED(link)
    QDesktopServices::openUrl(
        QUrl(QLatin1String(QuibConstants::kApiBaseUrl) + QStringLiteral("/a/l/finger-print-tutorial-en/")));
}

// Writes the name into the tree without running sceneValueChanged(), which setValue() would
// otherwise enter again. Listening resumes at once, so the user's next edit is handled.
void KeyMapperManagerWindow::resetSceneNameProperty(const QString &name)
{
    if (!m_sceneTree->name)
        return;
    disconnect(m_variantManager, &QtVariantPropertyManager::valueChanged, this,
               &KeyMapperManagerWindow::sceneValueChanged);
    m_sceneTree->name->setValue(name);
    connect(m_variantManager, &QtVariantPropertyManager::valueChanged, this,
            &KeyMapperManagerWindow::sceneValueChanged);
}

// Applies an edit in the property tree to the open scene, not to the selected row. The property
// pointer, compared with those in m_sceneTree, decides which field changes.
void KeyMapperManagerWindow::sceneValueChanged(QtProperty *property, QVariant val)
{
    const int sceneId = currentSceneId();
    KeyMapObj::Scense *scene = m_keyMap.getScenseById(sceneId);
    if (!scene || !property)
        return;
    QListWidgetItem *editingItem = nullptr;
    for (int i = 0; i < ui->scenesListWidget->count(); ++i) {
        if (ui->scenesListWidget->item(i)->data(kSceneIdRole).toString().toInt() == sceneId)
            editingItem = ui->scenesListWidget->item(i);
    }

    if (property == m_sceneTree->name) {
        const QString text = val.toString();
        const QString oldName = scene->scene_name;
        // The whole text must match: "Level2" passes, while "Level 2" fails because of the space.
        QRegExpValidator validator(QRegExp(QStringLiteral("[A-Za-z0-9]+"), Qt::CaseSensitive));
        QString probe = text;
        int pos = 0;
        QPointer<KeyMapperManagerWindow> self = this;
        if (text.isEmpty() || validator.validate(probe, pos) != QValidator::Acceptable) {
            resetSceneNameProperty(oldName);
            MessageBoxes::tell(tr("Scene name only accept a-z & 0-9 chars."));
            return;
        }
        // Must come before the duplicate check, which would otherwise find the scene's own row.
        if (text == oldName)
            return;
        for (int i = 0; i < ui->scenesListWidget->count(); ++i) {
            if (ui->scenesListWidget->item(i)->data(kSceneNameRole).toString() == text) {
                resetSceneNameProperty(oldName);
                MessageBoxes::tell(tr("[ %1 ] is already exists").arg(text));
                return;
            }
        }
        scene->scene_name = text;
        if (editingItem) {
            editingItem->setData(kSceneNameRole, text);
            editingItem->setData(kSceneDescRole, scene->memo);
        }
        // Redraws from the roles, so they have to be updated first.
        markEditingScene(sceneId);
    } else if (property == m_sceneTree->description) {
        scene->memo = val.toString();
        if (editingItem) {
            editingItem->setData(kSceneDescRole, scene->memo);
            editingItem->setText(itemText(scene->scene_name, scene->memo, true));
        }
    } else if (property == m_sceneTree->wheelForSwipe) {
        scene->wheel_for_swipe = val.toBool();
    } else if (property == m_sceneTree->showDot || property == m_sceneTree->dotPos) {
        // A change to either property stores both. The tree holds the position in percent and the
        // scene holds fractions: 25 and 80 become 0.25 and 0.8.
        scene->is_show_dot = m_sceneTree->showDot->value().toBool();
        const QPointF p = m_sceneTree->dotPos->value().toPointF();
        scene->dot_pos_x = float(p.x() / 100.0);
        scene->dot_pos_y = float(p.y() / 100.0);
    }
}

// Ends on the default scene, whichever was open before. The counter goes up first, so that dialogs
// still waiting discard their answers. The list is cleared because loadScenesList() only appends.
void KeyMapperManagerWindow::reloadKeyMap()
{
    ++m_reloadGeneration;
    m_keyMappingPath = getAppKeyMappingPath(m_modelName, m_packageName);
    m_userKeyMappingPath = getUserKeyMappingPath(m_modelName, m_packageName, true);
    loadKeyMap();
    ui->scenesListWidget->clear();
    clearSceneView();
    loadScenesList();
    openScene(m_keyMap.getScenseById(currentSceneId()));
    emit keyMapSaved(m_modelName, m_packageName);
}

// A scene with five nodes, one of them dymaic_pos_key and two script_key, adds 5 to keys, 1 to
// smart and 2 to script. fp counts the scenes that have finger print points, not the points.
void KeyMapperManagerWindow::sendSavedStatistics()
{
    int scenes = 0, keys = 0, smart = 0, script = 0, fp = 0, mice = 0;
    for (int i = 0; i < m_keyMap.getScenseCount(); ++i) {
        const KeyMapObj::Scense *scene = m_keyMap.getScenseByIndex(i);
        ++scenes;
        keys += scene->key_mapping.size();
        for (const KeyMapObj::KeyMapNode &node : scene->key_mapping) {
            if (node.node_type == KeyMapObj::dymaic_pos_key)
                ++smart;
            else if (node.node_type == KeyMapObj::script_key)
                ++script;
        }
        if (!scene->finger_print_points.isEmpty())
            ++fp;
        mice += scene->mouse_move_mapping.size();
    }
    const QList<QPair<QString, int>> counts{
        {AnalyticsNames::wp_saved_scene_count, scenes},    {AnalyticsNames::wp_saved_key_count, keys},
        {AnalyticsNames::wp_saved_key_smart_count, smart}, {AnalyticsNames::wp_saved_key_script_count, script},
        {AnalyticsNames::wp_saved_scene_fp_count, fp},     {AnalyticsNames::wp_saved_mouse_count, mice},
    };
    for (const auto &c : counts)
        LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system, c.first,
                                          m_packageName, c.second);
}
