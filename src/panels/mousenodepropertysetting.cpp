/*
 * Edits one mouse-move node that has its own activation key. setData keeps a copy of the node and
 * fills the property tree and the key row from it. The edit button changes only the key row, and
 * valueChanged only the enabled state of rows, so nothing reaches the key map before Save. Save
 * builds a new node from the copy and the widgets, then overwrites the stored one found by id;
 * Delete acts on the key map at once.
 */
#include "mousenodepropertysetting.h"

#include "keybinding.h"
#include "keymapping/keynames/keyname.h"
#include "panelform.h"
#include "qwertydialog.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ui {

// Uses the shared frame with a delete button and a key row. Its buttons reach the panel's slots
// through their object names, which is why connectSlotsByName comes after setupFrame.
class MouseNodePropertySetting : public PanelForm
{
public:
    void setupUi(QWidget *panel)
    {
        panel->setObjectName("MouseNodePropertySetting");
        setupFrame(panel, WithDelete | KeyRowInFrame);
        editButton->setToolTip(QString());
        retranslateFrame(panel, "MouseNodePropertySetting",
                         QT_TRANSLATE_NOOP("MouseNodePropertySetting", "Free look key setting"));
        QMetaObject::connectSlotsByName(panel);
    }
};

} // namespace Ui

MouseNodePropertySetting::MouseNodePropertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::MouseNodePropertySetting)
{
    ui->setupUi(this);
    // Manager, factory and browser are members, so they live as long as the panel and need no
    // delete. The browser is declared last and is therefore destroyed before the manager whose
    // properties it shows.
    setUpPropertyTree(&m_manager, &m_factory, &m_browser);

    posProperty = m_manager.addProperty(QVariant::PointF, tr("Center position %"));
    descProperty = m_manager.addProperty(QVariant::String, tr("Description"));
    boundaryProperty = m_manager.addProperty(QVariant::Bool, tr("Boundary"));
    boundaryRadiusProperty = m_manager.addProperty(QVariant::Double, tr("Boundary radius %"));
    recenterDelayProperty = m_manager.addProperty(QVariant::Int, tr("Re-center delay (ms)"));
    enterDelayProperty = m_manager.addProperty(QVariant::Int, tr("Activate delay (ms)"));
    exitDelayProperty = m_manager.addProperty(QVariant::Int, tr("Deactivate delay (ms)"));
    autoReleaseProperty = m_manager.addProperty(QVariant::Bool, tr("Auto release"));
    autoReleaseDelayProperty = m_manager.addProperty(QVariant::Int, tr("Auto release delay (ms)"));
    sensitivityProperty = m_manager.addProperty(QVariant::PointF, tr("Sensitivity (0.1 ~ 10.0)"));

    // Rows appear in this order, with each delay or radius below the flag that governs it.
    for (QtVariantProperty *p :
         {posProperty, sensitivityProperty, enterDelayProperty, exitDelayProperty, boundaryProperty,
          boundaryRadiusProperty, recenterDelayProperty, autoReleaseProperty, autoReleaseDelayProperty, descProperty})
        m_browser.addProperty(p);
    ui->treeLayout->addWidget(&m_browser);
    m_browser.show();
}

MouseNodePropertySetting::~MouseNodePropertySetting()
{
    delete ui;
}

// The node arrives by value, so later changes in the key map do not show in the panel. The key map
// pointer is kept without ownership and may be null, in which case Save finds no node.
void MouseNodePropertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::MouseMoveNode node)
{
    m_keyMap = keyMap;
    m_scense = scense;
    m_node = node;

    descProperty->setValue(node.memo);
    posProperty->setValue(QPointF(node.pos_x * 100, node.pos_y * 100));
    boundaryRadiusProperty->setValue(node.boundary_radius * 100);
    recenterDelayProperty->setValue(node.switch_delay_ms);
    enterDelayProperty->setValue(node.enter_delay_ms);
    exitDelayProperty->setValue(node.exit_delay_ms);
    autoReleaseDelayProperty->setValue(node.auto_release_ms);
    sensitivityProperty->setValue(QPointF(node.sensitivity_x, node.sensitivity_y));
    boundaryProperty->setValue(node.has_boundary);
    autoReleaseProperty->setValue(node.auto_release);
    // Rows that mean nothing under the loaded flags start disabled, as they
    // would after toggling the flag.
    boundaryRadiusProperty->setEnabled(node.has_boundary);
    recenterDelayProperty->setEnabled(node.has_boundary);
    autoReleaseDelayProperty->setEnabled(node.auto_release);
    // Unlike the shooting-mode key, this binding has modifiers of its own, so they are passed on
    // to form the name.
    showKey(keyCodeToDisplayName(node.active_key.modifiers, node.active_key.key));
    // Placed after the loading above, which sets the enabled states itself. Calling setData again
    // does not connect the slot twice.
    connect(&m_manager, &QtVariantPropertyManager::valueChanged, this, &MouseNodePropertySetting::valueChanged,
            Qt::UniqueConnection);
}

void MouseNodePropertySetting::showKey(const QString &keyName)
{
    showKeyInRow(ui->icon, ui->keyLbl, keyName);
}

// Reacts to the two flags and ignores other rows. A disabled row keeps its value, so switching the
// flag off and on again loses nothing.
void MouseNodePropertySetting::valueChanged(QtProperty *property, const QVariant &val)
{
    if (property == boundaryProperty) {
        boundaryRadiusProperty->setEnabled(val.toBool());
        recenterDelayProperty->setEnabled(val.toBool());
    } else if (property == autoReleaseProperty) {
        autoReleaseDelayProperty->setEnabled(val.toBool());
    }
}

void MouseNodePropertySetting::on_saveButton_clicked()
{
    // Starting from the loaded copy keeps the fields that have no row here, such as the id and the
    // node type.
    KeyMapObj::MouseMoveNode node = m_node;
    node.has_boundary = boundaryProperty->value().toBool();
    node.boundary_radius = boundaryRadiusProperty->value().toDouble() / 100;
    node.switch_delay_ms = recenterDelayProperty->value().toInt();
    node.enter_delay_ms = enterDelayProperty->value().toInt();
    node.exit_delay_ms = exitDelayProperty->value().toInt();
    node.auto_release = autoReleaseProperty->value().toBool();
    node.auto_release_ms = autoReleaseDelayProperty->value().toInt();
    // Stored as entered: the engine moves the view at its lowest speed for a
    // sensitivity of 0 or less, so such a value cannot freeze or flip it.
    const QPointF sensitivity = sensitivityProperty->value().toPointF();
    node.sensitivity_x = sensitivity.x();
    node.sensitivity_y = sensitivity.y();
    // Percentages go back to fractions: (50, 25) is stored as (0.5, 0.25).
    const QPointF pos = posProperty->value().toPointF() / 100;
    node.pos_x = pos.x();
    node.pos_y = pos.y();
    node.memo = descProperty->value().toString();
    // The key row's text is the only place where a newly picked key is held, so it is parsed here.
    node.active_key = bindingOfKeyRow(ui->keyLbl);
    node.display_pos_x = node.pos_x;
    node.display_pos_y = node.pos_y;

    // In place, by id: a node deleted while the panel was open is not re-added.
    KeyMapObj::MouseMoveNode *stored = m_keyMap ? m_keyMap->getMouseMoveNode(m_scense.id, m_node.id) : nullptr;
    // A missing key map ends here too. The panel then reports a close instead of a save, since
    // nothing was written.
    if (!stored) {
        qWarning() << "MouseNodePropertySetting::on_saveButton_clicked node gone" << m_scense.id << m_node.id;
        emit settingClose();
        return;
    }
    *stored = node;
    // The activation key may have changed, so the tables are rebuilt once the new node is in
    // place.
    m_keyMap->rebuildLookupTables();
    emit settingSaved();
}

void MouseNodePropertySetting::on_backButton_clicked()
{
    emit settingClose();
}

void MouseNodePropertySetting::on_editButton_clicked()
{
    // Both pointers are guarded because the picker is a child of this panel: if the panel is
    // destroyed during exec(), the picker goes with it.
    QPointer<MouseNodePropertySetting> self(this);
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, m_keyMap, m_scense.id);
    // The limits have to be set before exec(), while the picker is not yet open.
    dialog->disableComboAndWheelKeys();
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    if (result == 1)
        showKey(dialog->selectedKeyName());
    // Deletion waits for the event loop. Without this call, pickers would pile up as children
    // until the panel is destroyed.
    dialog->deleteLater();
}

// Removes the node by id and reports settingSaved rather than settingClose, because the key map
// has changed. Unsaved edits in the tree are dropped.
void MouseNodePropertySetting::on_delBtn_clicked()
{
    if (m_keyMap)
        m_keyMap->removeMouseMoveNode(m_scense.id, m_node.id, true);
    emit settingSaved();
}
