#include "keynodeproertysetting.h"

#include "foundation/widgets/messageboxes.h"
#include "keybinding.h"
#include "keymapping/keynames/keyname.h"
#include "panelform.h"
#include "qwertydialog.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Ui {

class KeyNodeProertySetting : public PanelForm
{
public:
    void setupUi(QWidget *panel)
    {
        panel->setObjectName("KeyNodeProertySetting");
        setupFrame(panel, WithDelete | KeyRowInFrame);
        retranslateUi(panel);
        QMetaObject::connectSlotsByName(panel);
    }
    void retranslateUi(QWidget *panel)
    {
        retranslateFrame(panel, "KeyNodeProertySetting", QT_TRANSLATE_NOOP("KeyNodeProertySetting", "Key setting"));
    }
};

} // namespace Ui

namespace {
// Type row values; the order of the names is fixed.
constexpr int kHoldDownUp = 0;
constexpr int kJustTap = 1;
} // namespace

KeyNodeProertySetting::KeyNodeProertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::KeyNodeProertySetting)
{
    ui->setupUi(this);
    setUpPropertyTree(&m_manager, &m_factory, &m_browser);

    posProperty = m_manager.addProperty(QVariant::PointF, tr("Position %"));
    descProperty = m_manager.addProperty(QVariant::String, tr("Description"));
    typeProperty = m_manager.addProperty(QtVariantPropertyManager::enumTypeId(), tr("Type"));
    typeProperty->setAttribute("enumNames", QStringList{tr("Hold Down & Up"), tr("Just Tap")});
    typeProperty->setValue(0);

    m_browser.addProperty(posProperty);
    m_browser.addProperty(typeProperty);
    m_browser.addProperty(descProperty);
    ui->treeLayout->addWidget(&m_browser);
    m_browser.show();
}

KeyNodeProertySetting::~KeyNodeProertySetting()
{
    delete ui;
}

void KeyNodeProertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode node)
{
    m_keyMap = keyMap;
    m_scense = scense;
    m_node = node;

    descProperty->setValue(node.memo);
    QString keyName;
    if (node.node_type == KeyMapObj::press_release || node.node_type == KeyMapObj::single_click) {
        posProperty->setValue(QPointF(node.node_pos_x * 100, node.node_pos_y * 100));
        keyName = keyCodeToDisplayName(node.key.modifiers, node.key.key);
        typeProperty->setValue(node.node_type == KeyMapObj::press_release ? kHoldDownUp : kJustTap);
    }
    showKey(keyName);
}

void KeyNodeProertySetting::showKey(const QString &keyName)
{
    showKeyInRow(ui->icon, ui->keyLbl, keyName);
}

void KeyNodeProertySetting::on_saveButton_clicked()
{
    KeyMapObj::KeyMapNode node = m_node;
    node.memo = descProperty->value().toString();
    const KeyMapObj::ActionKey key = bindingOfKeyRow(ui->keyLbl);
    const int type = typeProperty->value().toInt();
    const QPointF pos = posProperty->value().toPointF() / 100;

    // A held key is stored by its plain name, so a combination such as Ctrl+1
    // would read back as no key at all and the node would be lost on the next
    // load: it can only be tapped.
    if (type == kHoldDownUp && isCombinationKey(key)) {
        MessageBoxes::tell(tr("[ %1 ] can only be tapped: choose \"Just Tap\" or another key.")
                               .arg(keyLabelToDisplayName(ui->keyLbl->text())));
        return; // nothing of the panel is touched after the box
    }

    node.node_pos_x = pos.x();
    node.node_pos_y = pos.y();
    node.node_type = type == kHoldDownUp ? KeyMapObj::press_release : KeyMapObj::single_click;
    node.key = key;
    node.display_pos_x = pos.x();
    node.display_pos_y = pos.y();

    // Written in place, by id, so the key keeps its place in the scene; a node
    // deleted while the panel was open is not brought back.
    KeyMapObj::KeyMapNode *stored = m_keyMap ? m_keyMap->getKeyMapNode(m_scense.id, m_node.id) : nullptr;
    if (!stored) {
        qWarning() << "KeyNodeProertySetting::on_saveButton_clicked node gone" << m_scense.id << m_node.id;
        emit settingClose();
        return;
    }
    *stored = node;
    m_keyMap->rebuildLookupTables();
    emit settingSaved();
}

void KeyNodeProertySetting::on_backButton_clicked()
{
    emit settingClose();
}

void KeyNodeProertySetting::on_editButton_clicked()
{
    QPointer<KeyNodeProertySetting> self(this);
    auto *dialog = new QwertyDialog(this, m_keyMap, m_scense.id);
    if (typeProperty->value().toInt() == kHoldDownUp)
        dialog->disableComboAndWheelKeys();
    const int result = dialog->exec();
    // The host may have closed the panel while the picker was open.
    if (!self)
        return;
    if (result == 1)
        showKey(dialog->selectedKeyName());
    dialog->deleteLater();
}

void KeyNodeProertySetting::on_delBtn_clicked()
{
    if (m_keyMap)
        m_keyMap->removeKeyMapNode(m_scense.id, m_node.id, true);
    emit settingSaved();
}
