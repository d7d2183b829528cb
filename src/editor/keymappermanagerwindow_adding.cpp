// Adding keys of every kind to the open scene, the D-pad and shooting-mode
// controls with their range previews, and opening the key panels.

#include "keyiconlabel.h"
#include "keyitembase.h"
#include "keymappermanagerwindow.h"
#include "keymappermanagerwindowform.h"
#include "keysstagewidget.h"

#include "foundation/widgets/messageboxes.h"
#include "keymapping/keynames/keyname.h"
#include "panels/dpadpropertysetting.h"
#include "panels/globalpropertysetting.h"
#include "panels/gunsightpropertysetting.h"
#include "panels/keybinding.h"
#include "panels/keynodeproertysetting.h"
#include "panels/mousenodepropertysetting.h"
#include "panels/qwertydialog.h"
#include "panels/scriptkeypropertysetting.h"
#include "panels/smartkeypropertysetting.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace {

// Handlers that add a key follow one path: check that the open scene exists, get a key from the
// modal picker, a fixed set or a key-map setting, build a node, store it in m_keyMap, then show a
// row or a fixed icon for it. The id that the key map hands back ties the visible item to the
// stored node, and later handlers look the node up by it. m_dpadNodeId and m_shootingNodeId hold
// that id for the two fixed controls, or -1 for none. Panels share the single slot
// m_propertySetting, so an open one is closed before the next is put there and shown.
struct ScriptTemplate
{
    const char *press;
    const char *release;
    // Passed on as the new row's request to open its panel straight after the add.
    bool openPanel;
};

// In the order of the template menu.
const ScriptTemplate kScriptTemplates[] = {
    {"", "", true},
    {"click 0.5,0.5\nexit shooting", "", false},
    {"click 0.5,0.5\nexit shooting", "click 0.5,0.5\ndelay 500\nenter shooting", false},
    {"exit shooting", "enter shooting", false},
};

// Both sets run up, left, down, right, the order of createDpadNode's arguments and of the code
// list in on_dpadRadioButtonGroup_toggled. The names serve only the occupied check, while the
// nodes take their Qt codes from those other places, so a changed set must be changed there too.
const QStringList kLetterSet{QStringLiteral("W"), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("D")};
const QStringList kArrowSet{QStringLiteral("Up"), QStringLiteral("Left"), QStringLiteral("Down"),
                            QStringLiteral("Right")};

} // namespace

// Shows the key picker, with the given restriction applied first, and returns the chosen key's
// display name. An empty result covers both a cancelled picker and a key map or scene that changed
// meanwhile; callers take it as nothing to add.
QString KeyMapperManagerWindow::pickKey(void (QwertyDialog::*restriction)(), int sceneId)
{
    const int generation = m_reloadGeneration;
    // exec() runs its own event loop, in which this window or the dialog may be destroyed. The
    // guarded pointers then turn null instead of dangling.
    QPointer<KeyMapperManagerWindow> self = this;
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, &m_keyMap, sceneId);
    if (restriction)
        (dialog.data()->*restriction)();
    const int result = dialog->exec();
    // The name is read before the dialog is deleted; 1 is QDialog::Accepted.
    const QString keyName = dialog && result == 1 ? dialog->selectedKeyName() : QString();
    delete dialog.data();
    // Must come before the checks below, which read members of this window.
    if (!self)
        return QString();
    // The key map was replaced or another scene opened while the picker ran.
    if (generation != m_reloadGeneration || sceneId != currentSceneId())
        return QString();
    return keyName;
}

// Returns the id of the node that holds the key in the scene, or -1 when the key is free. A
// negative sceneId stands for the open scene.
int KeyMapperManagerWindow::keyOwnerNodeId(const QString &keyName, int sceneId)
{
    if (sceneId < 0)
        sceneId = currentSceneId();
    // The key map is searched by modifiers and key code, so the display name is taken apart first.
    int modifiers = 0;
    int key = -1;
    keyDisplayNameToCode(keyName, &modifiers, &key);
    int nodeId = -1;
    m_keyMap.findKey(sceneId, modifiers, key, &nodeId);
    return nodeId;
}

// Only fills in a node; the caller adds it to the key map and receives its id there. The centre is
// used for both the node and the display position, so the two start out equal.
KeyMapObj::KeyMapNode KeyMapperManagerWindow::createDpadNode(int up, int left, int down, int right, QPointF centre,
                                                             double radius)
{
    KeyMapObj::KeyMapNode node;
    node.node_type = KeyMapObj::arrow_keys;
    node.node_pos_x = node.display_pos_x = centre.x();
    node.node_pos_y = node.display_pos_y = centre.y();
    node.radius = radius;
    node.up = {KeyMapObj::AT_KEY, up, 0};
    node.left = {KeyMapObj::AT_KEY, left, 0};
    node.down = {KeyMapObj::AT_KEY, down, 0};
    node.right = {KeyMapObj::AT_KEY, right, 0};
    node.up_offset = 0.0;
    node.release_delay = 0;
    return node;
}

void KeyMapperManagerWindow::showOccupiedMessage()
{
    MessageBoxes::tell(tr("This key is occupied."));
}

// Free look, scripts and smart keys.

void KeyMapperManagerWindow::on_freeViewKeyBtn_clicked()
{
    const int sceneId = currentSceneId();
    if (!m_keyMap.getScenseById(sceneId))
        return;
    // No scene pointer is held across the picker, since a reload may replace the key map while it
    // is open. Only the id is kept, and the scene is looked up again for the row.
    const QString keyName = pickKey(&QwertyDialog::disableComboAndWheelKeys, sceneId);
    if (keyName.isEmpty())
        return;
    KeyMapObj::MouseMoveNode node;
    node.node_type = KeyMapObj::MMT_VIEW;
    node.pos_x = node.display_pos_x = 0.5;
    node.pos_y = node.display_pos_y = 0.5;
    node.has_boundary = true;
    node.boundary_radius = 0.3;
    node.switch_delay_ms = 50;
    node.enter_delay_ms = 50;
    node.exit_delay_ms = 50;
    node.auto_release = false;
    node.auto_release_ms = 500;
    node.sensitivity_x = node.sensitivity_y = 0.6;
    node.active_key = bindingOfDisplayName(keyName);
    // A result other than 0 means that nothing was added, so no row is made for it.
    int newId = -1;
    if (m_keyMap.addMouseMoveNode(sceneId, &node, &newId, true) != 0)
        return;
    // The row is built from this local node, and openRowPanel later finds the stored one by the
    // row's id, so the id has to be set before the row is made.
    node.id = newId;
    addFreeLookItem(QPointF(0.5, 0.5), &node, m_keyMap.getScenseById(sceneId), keyName, true);
    sendButtonEvent(QStringLiteral("add_freelook"));
}

void KeyMapperManagerWindow::on_addScriptKeyBtn_clicked()
{
    if (!m_scriptMenu)
        return;
    // Opens the menu upwards: with a height hint of 120 its top left corner lies 120 pixels above
    // the button's, so its lower edge meets the button's top.
    const QPoint at = ui->addScriptKeyBtn->mapToGlobal(QPoint(0, -m_scriptMenu->sizeHint().height()));
    m_scriptMenu->popup(at);
}

void KeyMapperManagerWindow::on_addScriptKeyBtnActionTriggered()
{
    // sender() is null when the slot is called directly rather than by a menu action.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    bool ok = false;
    // The action carries its template's index as text. With four templates "0" to "3" pass;
    // anything else, including text that is no number, ends here before the array is read.
    const int number = action->data().toString().toInt(&ok);
    if (!ok || number < 0 || number >= int(std::size(kScriptTemplates)))
        return;
    const int sceneId = currentSceneId();
    if (!m_keyMap.getScenseById(sceneId))
        return;
    const QString keyName = pickKey(&QwertyDialog::disableComboAndMouseButtonKeys, sceneId);
    if (keyName.isEmpty())
        return;
    // Closed only after a key was picked, so cancelling the picker leaves the open panel alone.
    closePropertyPanel();

    const ScriptTemplate &t = kScriptTemplates[number];
    KeyMapObj::KeyMapNode node;
    node.node_type = KeyMapObj::script_key;
    node.display_pos_x = node.display_pos_y = 0.5;
    node.key = bindingOfDisplayName(keyName);
    // Both halves go into the same node, true for the press script and false for the release
    // script, before the node is handed to the key map.
    m_keyMap.parseScript(QString::fromLatin1(t.press), &node, true);
    m_keyMap.parseScript(QString::fromLatin1(t.release), &node, false);
    int newId = -1;
    if (m_keyMap.addKeyMapNode(sceneId, &node, &newId, true) != 0)
        return;
    node.id = newId;
    addScriptKeyItem(m_keyMap.getScenseById(sceneId), &node, keyName, QPointF(0.5, 0.5), t.openPanel);
    sendButtonEvent(QStringLiteral("add_script_key"));
}

void KeyMapperManagerWindow::on_addSmartKeyBtn_clicked()
{
    const int sceneId = currentSceneId();
    if (!m_keyMap.getScenseById(sceneId))
        return;
    const QString keyName = pickKey(&QwertyDialog::disableComboAndMouseButtonKeys, sceneId);
    if (keyName.isEmpty())
        return;
    closePropertyPanel();
    KeyMapObj::KeyMapNode node;
    node.node_type = KeyMapObj::dymaic_pos_key;
    // What the smart panel's Save gives; the file keeps a smart key's key only
    // with a tap or hold sub type, so a key left without Save is not lost.
    node.node_sub_type = KeyMapObj::single_click;
    // Matches the point given to the row below, so that the stored display position and the item
    // on the stage agree.
    node.display_pos_x = node.display_pos_y = 0.5;
    node.key = bindingOfDisplayName(keyName);
    int newId = -1;
    if (m_keyMap.addKeyMapNode(sceneId, &node, &newId, true) != 0)
        return;
    node.id = newId;
    addSmartKeyItem(m_keyMap.getScenseById(sceneId), &node, keyName, QPointF(0.5, 0.5), true);
    sendButtonEvent(QStringLiteral("add_smart_key"));
}

// The D-pad.

void KeyMapperManagerWindow::on_dpadGroupBox_toggled(bool arg1)
{
    const int sceneId = currentSceneId();
    if (!arg1) {
        // The stored node is removed only while the icon is shown and an id is held. With the icon
        // hidden, the id is merely forgotten and the key map keeps its node.
        if (!m_dpadIcon->isHidden() && m_dpadNodeId != -1) {
            // The D-pad panel was given a pointer to this node, so it is closed before the node
            // goes.
            closePropertyPanel();
            m_keyMap.removeKeyMapNode(sceneId, m_dpadNodeId, true);
        }
        m_dpadNodeId = -1;
        m_dpadIcon->hide();
        return;
    }
    // A box ticked while a D-pad is already known must not add a second one.
    if (m_dpadNodeId != -1 || !m_keyMap.getScenseById(sceneId))
        return;
    // The slider counts thousandths: 150 gives a range of 0.15.
    const double range = ui->dpadSlider->value() / 1000.0;
    const bool arrows = ui->dpadUldrRadio->isChecked();
    const QStringList keys = arrows ? kArrowSet : kLetterSet;
    for (const QString &key : keys) {
        // One taken key of the four is enough to refuse the whole D-pad; nothing has been added
        // yet.
        if (keyOwnerNodeId(key, sceneId) != -1) {
            {
                // Without the block, unticking the box would call this slot again with false. The
                // inner scope ends the block before the message is shown.
                const QSignalBlocker block(ui->dpadGroupBox);
                ui->dpadGroupBox->setChecked(false);
            }
            showOccupiedMessage();
            return;
        }
    }
    KeyMapObj::KeyMapNode node =
        arrows ? createDpadNode(Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, QPointF(0.2, 0.75), range)
               : createDpadNode(Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D, QPointF(0.2, 0.75), range);
    int newId = -1;
    if (m_keyMap.addKeyMapNode(sceneId, &node, &newId, true) != 0)
        return;
    m_dpadNodeId = newId;
    placeFixedIcon(m_dpadIcon, QPointF(node.node_pos_x, node.node_pos_y));
}

// The button number is not used; the set is read from the arrow radio button, as it is when the
// D-pad is added.
void KeyMapperManagerWindow::on_dpadRadioButtonGroup_toggled(int number)
{
    Q_UNUSED(number)
    sendButtonEvent(QStringLiteral("dpad_arrow_toggle"));
    const int sceneId = currentSceneId();
    if (m_dpadIcon->isHidden() || m_dpadNodeId == -1)
        return;
    const KeyMapObj::KeyMapNode *stored = m_keyMap.getKeyMapNode(sceneId, m_dpadNodeId);
    if (!stored)
        return;
    // The keys are changed in a copy, which keeps the position and radius and leaves the stored
    // node as it was if a key turns out to be taken.
    KeyMapObj::KeyMapNode node = *stored;
    const bool arrows = ui->dpadUldrRadio->isChecked();
    const QList<int> codes = arrows ? QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}
                                    : QList<int>{Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D};
    // A click on the set the D-pad already has changes nothing.
    if (node.up.key == codes.at(0) && node.left.key == codes.at(1) && node.down.key == codes.at(2) &&
        node.right.key == codes.at(3))
        return;
    const QStringList keys = arrows ? kArrowSet : kLetterSet;
    for (const QString &key : keys) {
        // If the D-pad is node 7 and W belongs to node 12, a switch to letters is refused: the
        // arrow button is ticked again and the node keeps its arrows. Should that tick run this
        // slot again, the comparison above ends it.
        const int owner = keyOwnerNodeId(key, sceneId);
        // The D-pad's own keys are not taken from it.
        if (owner != -1 && owner != m_dpadNodeId) {
            (arrows ? ui->dpadQuibRadio : ui->dpadUldrRadio)->setChecked(true);
            showOccupiedMessage();
            return;
        }
    }
    node.up = {KeyMapObj::AT_KEY, codes.at(0), 0};
    node.left = {KeyMapObj::AT_KEY, codes.at(1), 0};
    node.down = {KeyMapObj::AT_KEY, codes.at(2), 0};
    node.right = {KeyMapObj::AT_KEY, codes.at(3), 0};
    m_keyMap.updateKeyMapNode(sceneId, node, true);
}

// Previews a range as a yellow ring around the icon, drawn on the stage's graphics view.
void KeyMapperManagerWindow::drawRangeCircle(KeyIconLabel *centre, double range)
{
    QGraphicsScene *scene = m_stage->graphicsScene();
    // Deletes the previous ring, so that dragging a slider does not pile them up.
    scene->clear();
    // Makes scene coordinates equal to stage pixels, which the icon's position is given in.
    scene->setSceneRect(0, 0, m_stage->width(), m_stage->height());
    // The range is a fraction of the stage's shorter side: on a stage of 400 by 800, 0.25 gives a
    // radius of 100 pixels.
    const int r = int(std::min(m_stage->width(), m_stage->height()) * range);
    const QPointF c = QPointF(centre->pos()) + QPointF(centre->width() / 2.0, centre->width() / 2.0);
    auto *circle = scene->addEllipse(c.x() - r, c.y() - r, 2 * r, 2 * r, QPen(QColor(255, 255, 0, 97), 3));
    circle->setBrush(Qt::NoBrush);
    m_stage->graphicsView()->raise();
    m_stage->graphicsView()->show();
}

void KeyMapperManagerWindow::on_dpadSlider_valueChanged(int value)
{
    const double range = value / 1000.0;
    if (m_dpadNodeId != -1) {
        // Changes the stored node in place, without updateKeyMapNode. With no D-pad in the scene
        // the ring is still drawn, but no node changes.
        if (KeyMapObj::KeyMapNode *node = m_keyMap.getKeyMapNode(currentSceneId(), m_dpadNodeId))
            node->radius = range;
    }
    drawRangeCircle(m_dpadIcon, range);
}

void KeyMapperManagerWindow::on_dpadCodeButton_clicked()
{
    sendButtonEvent(QStringLiteral("dpad_code"));
    KeyMapObj::Scense *scene = m_keyMap.getScenseById(currentSceneId());
    KeyMapObj::KeyMapNode *node = scene ? m_keyMap.getKeyMapNode(scene->id, m_dpadNodeId) : nullptr;
    if (!node)
        return;
    closePropertyPanel();
    auto *panel = new DpadPropertySetting(this);
    panel->setData(&m_keyMap, *scene, node);
    // showPropertySetting takes no argument and finds the panel through this member, so it is set
    // first.
    m_propertySetting = panel;
    showPropertySetting();
}

// The shooting mode.

void KeyMapperManagerWindow::on_shootingGroupBox_toggled(bool arg1)
{
    const int sceneId = currentSceneId();
    if (!arg1) {
        // Same rule as for the D-pad: no removal while the icon is hidden, and the panel closes
        // before its node is removed.
        if (!m_shootingIcon->isHidden() && m_shootingNodeId != -1) {
            closePropertyPanel();
            m_keyMap.removeMouseMoveNode(sceneId, m_shootingNodeId, true);
        }
        m_shootingNodeId = -1;
        m_shootingIcon->hide();
        return;
    }
    if (m_shootingNodeId != -1 || !m_keyMap.getScenseById(sceneId))
        return;
    // The shooting mode has no key of its own to pick; it uses the key map's mouse release key.
    // The code is turned into a display name because keyOwnerNodeId takes names.
    const QString toggleKey = keyCodeToDisplayName(0, m_keyMap.getForceMouseMoveReleaseKey());
    if (keyOwnerNodeId(toggleKey, sceneId) != -1) {
        {
            // Keeps the untick from running this slot a second time.
            const QSignalBlocker block(ui->shootingGroupBox);
            ui->shootingGroupBox->setChecked(false);
        }
        showOccupiedMessage();
        return;
    }
    KeyMapObj::MouseMoveNode node;
    node.node_type = KeyMapObj::MMT_FIRE;
    node.pos_x = node.display_pos_x = 0.58;
    node.pos_y = node.display_pos_y = 0.5;
    node.has_boundary = ui->hasBoundaryCheckbox->isChecked();
    node.recenter_type = KeyMapObj::Type1;
    // The new node takes over whatever the slider and the boundary box show now, so controls and
    // node agree from the start.
    node.boundary_radius = ui->shootingModeSlider->value() / 1000.0;
    node.switch_delay_ms = 0;
    node.auto_release = true;
    node.auto_release_ms = 500;
    node.sensitivity_x = node.sensitivity_y = 1.0;
    int newId = -1;
    if (m_keyMap.addMouseMoveNode(sceneId, &node, &newId, true) != 0)
        return;
    // From here on the slider and boundary slots find the node and write their changes into it.
    m_shootingNodeId = newId;
    refreshShootingKey();
    placeFixedIcon(m_shootingIcon, QPointF(node.pos_x, node.pos_y));
}

void KeyMapperManagerWindow::on_hasBoundaryCheckbox_toggled(bool checked)
{
    // Follows the box even when the scene has no shooting mode.
    ui->shootingModeSlider->setEnabled(checked);
    if (m_shootingNodeId == -1)
        return;
    if (KeyMapObj::MouseMoveNode *node = m_keyMap.getMouseMoveNode(currentSceneId(), m_shootingNodeId))
        node->has_boundary = checked;
}

void KeyMapperManagerWindow::on_shootingModeSlider_valueChanged(int value)
{
    const double range = value / 1000.0;
    if (m_shootingNodeId != -1) {
        // As with the D-pad slider, the stored node is changed directly and the ring is drawn
        // whether or not a node exists.
        if (KeyMapObj::MouseMoveNode *node = m_keyMap.getMouseMoveNode(currentSceneId(), m_shootingNodeId))
            node->boundary_radius = range;
    }
    drawRangeCircle(m_shootingIcon, range);
}

void KeyMapperManagerWindow::on_shootingCodeButton_clicked()
{
    sendButtonEvent(QStringLiteral("shooting_code"));
    KeyMapObj::Scense *scene = m_keyMap.getScenseById(currentSceneId());
    // The panel works on this stored node rather than a copy, unlike the panels that openRowPanel
    // fills.
    KeyMapObj::MouseMoveNode *node = scene ? m_keyMap.getMouseMoveNode(scene->id, m_shootingNodeId) : nullptr;
    if (!node)
        return;
    closePropertyPanel();
    auto *panel = new GunSightPropertySetting(this);
    panel->setData(&m_keyMap, *scene, node);
    m_propertySetting = panel;
    showPropertySetting();
}

// Panels.

void KeyMapperManagerWindow::on_settingsButton_clicked()
{
    // These settings belong to the whole key map, so no open scene is needed.
    sendButtonEvent(QStringLiteral("global_setting"));
    closePropertyPanel();
    auto *panel = new GlobalPropertySetting(this);
    panel->setData(&m_keyMap);
    m_propertySetting = panel;
    showPropertySetting();
}

void KeyMapperManagerWindow::on_tap_setting_clicked()
{
    auto *row = qobject_cast<KeyItemBase *>(sender());
    // Ignores a signal from a row that is no longer in the list.
    if (row && m_keyItems.contains(row))
        openRowPanel(row, PanelEvent::Send);
}

// Picks the panel by the row's class and fills it from the key map. If the scene or node is gone,
// or the class is none of the four, it returns before closing the panel that is open.
void KeyMapperManagerWindow::openRowPanel(KeyItemBase *row, PanelEvent event)
{
    KeyMapObj::Scense *scene = m_keyMap.getScenseById(row->sceneId());
    if (!scene)
        return;
    // The scene and node are copied before closePropertyPanel runs, so the new panel's data does
    // not depend on these pointers staying valid while the old panel closes.
    const KeyMapObj::Scense sceneCopy = *scene;
    PropertySetting *panel = nullptr;
    QString label;
    if (qobject_cast<KeyItemFreeLook *>(row)) {
        // Looked up afresh by id, because the row's own node may be older than what the key map
        // now holds.
        const KeyMapObj::MouseMoveNode *stored = m_keyMap.getMouseMoveNode(scene->id, row->mouseMoveNode().id);
        if (!stored)
            return;
        const KeyMapObj::MouseMoveNode node = *stored;
        closePropertyPanel();
        auto *p = new MouseNodePropertySetting(this);
        p->setData(&m_keyMap, sceneCopy, node);
        panel = p;
        label = QStringLiteral("freelook_setting");
    } else {
        const KeyMapObj::KeyMapNode *stored = m_keyMap.getKeyMapNode(scene->id, row->keyNode().id);
        if (!stored)
            return;
        const KeyMapObj::KeyMapNode node = *stored;
        if (qobject_cast<KeyItemTap *>(row)) {
            closePropertyPanel();
            auto *p = new KeyNodeProertySetting(this);
            p->setData(&m_keyMap, sceneCopy, node);
            panel = p;
            label = QStringLiteral("tap_setting");
        } else if (qobject_cast<KeyItemScriptTap *>(row)) {
            closePropertyPanel();
            auto *p = new ScriptKeyPropertySetting(this);
            p->setData(&m_keyMap, sceneCopy, node);
            panel = p;
            label = QStringLiteral("script_setting");
        } else if (qobject_cast<KeyItemSmartTap *>(row)) {
            closePropertyPanel();
            auto *p = new SmartKeyPropertySetting(this);
            p->setData(&m_keyMap, sceneCopy, node);
            panel = p;
            label = QStringLiteral("smart_setting");
        }
    }
    if (!panel)
        return;
    m_propertySetting = panel;
    // Skip is for a panel opened by an add, whose handler sends its own event; sending here too
    // would count one action twice.
    if (event == PanelEvent::Send)
        sendButtonEvent(label);
    showPropertySetting();
}
