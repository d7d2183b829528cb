/*
 * Edits one shooting-mode node through a property tree. setData copies the node's values into the
 * tree, turning fractions into percentages, and remembers the scene and node ids. While the user
 * edits, valueChanged only enables or disables dependent rows. Save looks the node up again by id,
 * converts the values back and writes them; Back leaves the node untouched.
 */
#include "gunsightpropertysetting.h"

#include "foundation/widgets/toast.h"
#include "keybinding.h"
#include "keymapping/keynames/keyname.h"
#include "panelform.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Ui {

// Adds no widgets of its own: the tree layout, the key row and the buttons are inherited from
// PanelForm, and KeyRowInFrame selects the layout variant.
class GunSightPropertySetting : public PanelForm
{
public:
    void setupUi(QWidget *panel)
    {
        panel->setObjectName("GunSightPropertySetting");
        setupFrame(panel, KeyRowInFrame);
        editButton->setToolTip(QString());
        retranslateFrame(panel, "GunSightPropertySetting",
                         QT_TRANSLATE_NOOP("GunSightPropertySetting", "Shooting mode setting (Gun sight)"));
        QMetaObject::connectSlotsByName(panel);
    }
};

} // namespace Ui

namespace {

// Keeps a sensitivity within 0.1 to 2.0: 0 becomes 0.1, 3.5 becomes 2.0 and 1.25 stays. It is
// applied at Save, so the tree itself can show a value outside the range.
double limitSensitivity(double v)
{
    return std::clamp(v, 0.1, 2.0);
}

} // namespace

GunSightPropertySetting::GunSightPropertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::GunSightPropertySetting)
{
    ui->setupUi(this);
    setUpPropertyTree(&m_manager, &m_factory, &m_browser);

    // The manager owns the properties it creates, so the pointers kept here are never deleted by
    // the panel.
    posProperty = m_manager.addProperty(QVariant::PointF, tr("Center position %"));
    descProperty = m_manager.addProperty(QVariant::String, tr("Description"));
    boundaryProperty = m_manager.addProperty(QVariant::Bool, tr("Boundary"));
    boundaryRadiusProperty = m_manager.addProperty(QVariant::Double, tr("Boundary radius %"));
    recenterDelayProperty = m_manager.addProperty(QVariant::Int, tr("Re-center delay (ms)"));
    autoReleaseProperty = m_manager.addProperty(QVariant::Bool, tr("Auto release"));
    autoReleaseDelayProperty = m_manager.addProperty(QVariant::Int, tr("Auto release delay (ms)"));
    sensitivityProperty = m_manager.addProperty(QVariant::PointF, tr("Sensitivity (0.1 ~ 2.0)"));
    recenterTypeProperty = m_manager.addProperty(QtVariantPropertyManager::enumTypeId(), tr("Recenter type"));
    // The names must be set before the value, which is an index into them; the manager ignores an
    // index beyond the list.
    recenterTypeProperty->setAttribute("enumNames", QStringList{tr("Default"), tr("Pubg Mobile")});
    recenterTypeProperty->setValue(0);

    // This list, not the order of creation above, decides the order of the rows.
    for (QtVariantProperty *p :
         {posProperty, sensitivityProperty, boundaryProperty, boundaryRadiusProperty, recenterTypeProperty,
          recenterDelayProperty, autoReleaseProperty, autoReleaseDelayProperty, descProperty})
        m_browser.addProperty(p);
    // The layout makes the browser a child widget although it is a value member. That works
    // because members are destroyed before the QWidget base deletes its children, and the browser
    // leaves its parent by then.
    ui->treeLayout->addWidget(&m_browser);
    m_browser.show();
}

GunSightPropertySetting::~GunSightPropertySetting()
{
    delete ui;
}

void GunSightPropertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::MouseMoveNode *node)
{
    m_keyMap = keyMap;
    m_sceneId = scense.id;
    if (node) {
        m_nodeId = node->id;
        descProperty->setValue(node->memo);
        // Positions are stored as fractions and shown as percentages: 0.25 appears as 25.
        posProperty->setValue(QPointF(node->pos_x * 100, node->pos_y * 100));
        boundaryRadiusProperty->setValue(node->boundary_radius * 100);
        recenterDelayProperty->setValue(node->switch_delay_ms);
        autoReleaseDelayProperty->setValue(node->auto_release_ms);
        sensitivityProperty->setValue(QPointF(node->sensitivity_x, node->sensitivity_y));
        boundaryProperty->setValue(node->has_boundary);
        autoReleaseProperty->setValue(node->auto_release);
        const bool hasRadius = node->boundary_radius != 0.0;
        boundaryRadiusProperty->setEnabled(hasRadius);
        recenterDelayProperty->setEnabled(hasRadius);
        autoReleaseDelayProperty->setEnabled(node->auto_release);
        recenterTypeProperty->setValue(node->recenter_type == KeyMapObj::Type1 ? 0 : 1);
    }
    // This is the same key that the global panel edits in its shooting row. Without a key map, -1
    // stands for no key.
    const int key = keyMap ? keyMap->getForceMouseMoveReleaseKey() : -1;
    showKeyInRow(ui->icon, ui->keyLbl, keyCodeToDisplayName(0, key));
    // Connected after the tree is filled, so the first load does not run the slot.
    // UniqueConnection keeps a repeated setData from adding a second connection.
    connect(&m_manager, &QtVariantPropertyManager::valueChanged, this, &GunSightPropertySetting::valueChanged,
            Qt::UniqueConnection);
}

void GunSightPropertySetting::valueChanged(QtProperty *property, const QVariant &val)
{
    if (property == boundaryProperty) {
        boundaryRadiusProperty->setEnabled(val.toBool());
        recenterDelayProperty->setEnabled(val.toBool());
    } else if (property == autoReleaseProperty) {
        autoReleaseDelayProperty->setEnabled(val.toBool());
    }
}

void GunSightPropertySetting::on_saveButton_clicked()
{
    // The type is checked as well as the id, so these values go only into an MMT_FIRE node.
    KeyMapObj::MouseMoveNode *node = m_keyMap ? m_keyMap->getMouseMoveNode(m_sceneId, m_nodeId) : nullptr;
    if (!node || node->node_type != KeyMapObj::MMT_FIRE) {
        qWarning() << "GunSightPropertySetting::on_saveButton_clicked node gone" << m_sceneId << m_nodeId;
        emit settingClose();
        return;
    }
    node->has_boundary = boundaryProperty->value().toBool();
    // A radius of 12.5 is stored as 0.125. The value is written even when its row is disabled.
    node->boundary_radius = boundaryRadiusProperty->value().toDouble() / 100;
    node->recenter_type = recenterTypeProperty->value().toInt() != 0 ? KeyMapObj::Type2 : KeyMapObj::Type1;
    node->switch_delay_ms = recenterDelayProperty->value().toInt();
    node->auto_release = autoReleaseProperty->value().toBool();
    node->auto_release_ms = autoReleaseDelayProperty->value().toInt();
    const QPointF sensitivity = sensitivityProperty->value().toPointF();
    node->sensitivity_x = limitSensitivity(sensitivity.x());
    node->sensitivity_y = limitSensitivity(sensitivity.y());
    const QPointF pos = posProperty->value().toPointF() / 100;
    node->pos_x = pos.x();
    node->pos_y = pos.y();
    node->memo = descProperty->value().toString();
    // The display point follows the centre, replacing any separate display point the node had.
    node->display_pos_x = node->pos_x;
    node->display_pos_y = node->pos_y;
    emit settingSaved();
}

void GunSightPropertySetting::on_backButton_clicked()
{
    emit settingClose();
}

void GunSightPropertySetting::on_editButton_clicked()
{
    // The key cannot be changed from this panel, so the button only names the place to do it.
    Toast::instance()->showInfo(tr("Please go to [%1] to edit").arg(tr("Global Configs")), 3000);
}
