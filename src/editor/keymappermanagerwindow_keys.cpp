// Key rows and their stage icons: adding a tap by clicking the picture, the
// rows of every node kind, deleting nodes and hosting the tap key's panel.

#include "keyiconlabel.h"
#include "keyitembase.h"
#include "keymappermanagerwindow.h"
#include "keymappermanagerwindowform.h"
#include "keysstagewidget.h"

#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/widgets/flowlayout.h"
#include "keymapping/keynames/keyname.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/keybinding.h"
#include "panels/keynodeproertysetting.h"
#include "panels/qwertydialog.h"

#include <QPushButton>
#include <QSlider>

namespace {

// Tap rows have little room: long descriptions are cut, CJK text sooner.
QString shortTapText(const QString &memo)
{
    // Returned early because at(0) is not allowed on an empty string.
    if (memo.isEmpty())
        return memo;
    // The first character alone decides: text that begins with a Latin letter gets the longer
    // limit even if ideographs follow.
    const ushort first = memo.at(0).unicode();
    if (first >= 0x4E00 && first <= 0x9FA5) {
        if (memo.size() > 5)
            return memo.left(4) + QStringLiteral("..");
        return memo;
    }
    // Eight characters still fit; the nine of "Open door" become "Open do..".
    if (memo.size() > 8)
        return memo.left(7) + QStringLiteral("..");
    return memo;
}

// A script or smart key's row, showing the node's description when it has one.
template <typename Row>
Row *makeKeyNodeRow(QWidget *parent, KeyMapObj *keyMap, int sceneId, const QPointF &pos, const QString &keyName,
                    const KeyMapObj::KeyMapNode &node)
{
    auto *row = new Row(parent);
    row->setKey(pos, keyName);
    row->setSceneId(sceneId);
    row->setKeyMap(keyMap);
    row->setKeyNode(node);
    // Set last, so that a description replaces any text the earlier setters gave; without one,
    // that text stays.
    if (!node.memo.isEmpty())
        row->setText(node.memo);
    return row;
}

} // namespace

// The last step of adding any row, called once its key, scene and node are set. removeRow takes
// back what is done here.
void KeyMapperManagerWindow::connectRow(KeyItemBase *row, bool mouseNode)
{
    m_tapLayout->addWidget(row);
    m_stage->addIcon(row->iconLabel());
    if (row->iconLabel())
        connect(m_stage, &KeysStageWidget::stageResize, row->iconLabel(), &KeyIconLabel::doStageIconReGeo);
    connect(row, &KeyItemBase::settingButtonClick, this, &KeyMapperManagerWindow::on_tap_setting_clicked);
    // Mouse-move nodes are removed from the model by a different call than key nodes, so each kind
    // has its own signal and handler.
    if (mouseNode)
        connect(row, &KeyItemBase::deleteMouseTap, this, &KeyMapperManagerWindow::on_mousetap_deleted);
    else
        connect(row, &KeyItemBase::deleteKeyTap, this, &KeyMapperManagerWindow::on_keytap_deleted);
    // The delete handlers ignore a row that is not in this list.
    m_keyItems.append(row);
}

void KeyMapperManagerWindow::addTapItem(int sceneId, KeyMapObj::KeyMapNode *node, QString keyName, QPointF pos)
{
    auto *row = new KeyItemTap(ui->tapScrollAreaWidgetContents);
    row->setKey(pos, keyName);
    row->setSceneId(sceneId);
    row->setKeyMap(&m_keyMap);
    // The node is dereferenced unchecked here and in the other add methods, so callers must not
    // pass null; only a null scene is tolerated, where one is passed.
    row->setKeyNode(*node);
    if (!node->memo.isEmpty())
        row->setText(shortTapText(node->memo));
    connectRow(row, false);
}

void KeyMapperManagerWindow::addFreeLookItem(QPointF pos, KeyMapObj::MouseMoveNode *node, KeyMapObj::Scense *scene,
                                             QString keyName, bool openPanel)
{
    if (!scene)
        return;
    auto *row = new KeyItemFreeLook(ui->tapScrollAreaWidgetContents);
    row->setKey(pos, keyName);
    row->setSceneId(scene->id);
    row->setKeyMap(&m_keyMap);
    row->setMouseMoveNode(*node);
    if (!node->memo.isEmpty())
        row->setText(node->memo);
    connectRow(row, true);
    // The panel opens only after the row is connected and listed.
    if (openPanel)
        openRowPanel(row, PanelEvent::Skip);
}

void KeyMapperManagerWindow::addScriptKeyItem(KeyMapObj::Scense *scene, KeyMapObj::KeyMapNode *node, QString keyName,
                                              QPointF pos, bool openPanel)
{
    if (!scene)
        return;
    auto *row =
        makeKeyNodeRow<KeyItemScriptTap>(ui->tapScrollAreaWidgetContents, &m_keyMap, scene->id, pos, keyName, *node);
    connectRow(row, false);
    if (openPanel)
        openRowPanel(row, PanelEvent::Skip);
}

// Differs from addScriptKeyItem only in the row class.
void KeyMapperManagerWindow::addSmartKeyItem(KeyMapObj::Scense *scene, KeyMapObj::KeyMapNode *node, QString keyName,
                                             QPointF pos, bool openPanel)
{
    if (!scene)
        return;
    auto *row =
        makeKeyNodeRow<KeyItemSmartTap>(ui->tapScrollAreaWidgetContents, &m_keyMap, scene->id, pos, keyName, *node);
    connectRow(row, false);
    if (openPanel)
        openRowPanel(row, PanelEvent::Skip);
}

void KeyMapperManagerWindow::addTapByClick(QPoint pos)
{
    const int sceneId = currentSceneId();
    // No open scene, or a stage too small to turn a pixel into a fraction.
    if (sceneId == -1 || m_stage->width() <= 1 || m_stage->height() <= 1)
        return;
    // The size is taken before the picker opens, because the clicked position belongs to the stage
    // as it was at that moment.
    const int stageW = m_stage->width();
    const int stageH = m_stage->height();
    const int generation = m_reloadGeneration;

    QPointer<KeyMapperManagerWindow> self = this;
    // The dialog is a child of the window and dies with it, hence the guarded pointer. Its choice
    // is read before it is deleted, and deleting null does nothing.
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, &m_keyMap, sceneId);
    const int result = dialog->exec();
    const QString keyName = dialog ? dialog->selectedKeyName() : QString();
    delete dialog.data();
    if (!self || result != 1 || keyName.isEmpty())
        return;
    // The key map was replaced or another scene opened while the picker ran.
    if (generation != m_reloadGeneration || sceneId != currentSceneId())
        return;

    KeyMapObj::KeyMapNode node;
    node.display_pos_x = 0.5;
    node.display_pos_y = 0.5;
    // Dividing by the width less one makes the last pixel exactly 1.0: on a stage 801 wide, x =
    // 400 gives 0.5 and x = 800 gives 1.0. A width of one would divide by zero, which the check at
    // the top rules out.
    node.node_pos_x = double(pos.x()) / (stageW - 1);
    node.node_pos_y = double(pos.y()) / (stageH - 1);
    int modifiers = 0;
    int key = -1;
    keyDisplayNameToCode(keyName, &modifiers, &key);
    node.key.key = key;
    node.key.modifiers = modifiers;
    node.key.type = actionTypeOfKey(key);
    const bool wheel = keyName == QLatin1String("WhlUp") || keyName == QLatin1String("WhlDn");
    // A wheel notch has no release to wait for, so it becomes a single click, as does a
    // combination with modifiers. A plain key such as A follows its press and release.
    node.node_type = (wheel || modifiers != 0) ? KeyMapObj::single_click : KeyMapObj::press_release;
    // The model takes the node first; if it refuses, no row appears for a node that does not
    // exist.
    int newId = -1;
    if (m_keyMap.addKeyMapNode(sceneId, &node, &newId, true) != 0)
        return;
    // The row needs the id the model assigned, since deletion later finds the node by it.
    node.id = newId;
    addTapItem(sceneId, &node, keyName, QPointF(node.node_pos_x, node.node_pos_y));
    sendButtonEvent(QStringLiteral("add_tap"));
}

void KeyMapperManagerWindow::removeRow(KeyItemBase *row)
{
    m_tapLayout->removeWidget(row);
    if (row->iconLabel()) {
        // The icon was added to the stage separately from the row, so it is hidden and deleted on
        // its own.
        row->iconLabel()->hide();
        row->iconLabel()->deleteLater();
    }
    row->hide();
    // Deleted later because the row is the sender of the signal being handled; it is hidden at
    // once so that the user sees it go.
    row->deleteLater();
    m_keyItems.removeAll(row);
}

void KeyMapperManagerWindow::on_keytap_deleted(QString kn, KeyMapObj::KeyMapNode *node)
{
    Q_UNUSED(kn)
    auto *row = qobject_cast<KeyItemBase *>(sender());
    if (!row || !m_keyItems.contains(row) || !node)
        return;
    // A panel left open for the deleted node would add it again on Save.
    closePropertyPanel();
    // The model goes first, while the row and the node it passed are still there to supply the
    // ids.
    m_keyMap.removeKeyMapNode(row->sceneId(), node->id, true);
    removeRow(row);
}

void KeyMapperManagerWindow::on_mousetap_deleted(QString kn, KeyMapObj::MouseMoveNode *node)
{
    Q_UNUSED(kn)
    auto *row = qobject_cast<KeyItemBase *>(sender());
    if (!row || !m_keyItems.contains(row) || !node)
        return;
    // As for key nodes, an open panel could bring the deleted node back.
    closePropertyPanel();
    m_keyMap.removeMouseMoveNode(row->sceneId(), node->id, true);
    removeRow(row);
}

void KeyMapperManagerWindow::on_propertysetting_close()
{
    // The panel is still on the stack of its own signal: it is only hidden
    // and deleted later by closePropertyPanel.
    const int sceneId = currentSceneId();
    // The scene is rebuilt from the model instead of patched, so rows and icons show whatever the
    // panel changed. The id is read before the view is cleared.
    clearSceneView();
    openScene(m_keyMap.getScenseById(sceneId));
}
