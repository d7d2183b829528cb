/*
 * Shows one D-pad's values as editable rows and writes them back only on Save. setData copies the
 * node's values into the rows, turning stored fractions into percentages, and remembers the ids
 * and the key set it recognised. Save looks the node up again by those ids, converts the rows back
 * and rebuilds the key map's lookup tables. setData has to come first, because Save without a key
 * map only asks for the panel to be closed.
 */
#include "dpadpropertysetting.h"

#include "panelform.h"

#include <QDebug>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ui {

class DpadPropertySetting : public PanelForm
{
public:
    void setupUi(QWidget *panel)
    {
        panel->setObjectName("DpadPropertySetting");
        setupFrame(panel, Plain);
        retranslateFrame(panel, "DpadPropertySetting", QT_TRANSLATE_NOOP("DpadPropertySetting", "Dpad setting"));
        // Connects on_saveButton_clicked and on_backButton_clicked by matching child object names,
        // so the buttons must exist and be named before this runs.
        QMetaObject::connectSlotsByName(panel);
    }
};

} // namespace Ui

namespace {

// These values are positions in the enumNames list of the Type row, so the two orders must stay
// the same.
constexpr int kLetterKeys = 0;
constexpr int kArrowKeys = 1;
constexpr int kOtherKeys = 2;

} // namespace

DpadPropertySetting::DpadPropertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::DpadPropertySetting)
{
    ui->setupUi(this);
    setUpPropertyTree(&m_manager, &m_factory, &m_browser);

    posProperty = m_manager.addProperty(QVariant::PointF, tr("Position %"));
    descProperty = m_manager.addProperty(QVariant::String, tr("Description"));
    rangeProperty = m_manager.addProperty(QVariant::Double, tr("Range %"));
    upOffsetProperty = m_manager.addProperty(QVariant::Double, tr("Up offset % (0.0 ~ 50.0)"));
    releaseDelayProperty = m_manager.addProperty(QVariant::Int, tr("Release delay (0 ~ 200ms)"));
    typeProperty = m_manager.addProperty(QtVariantPropertyManager::enumTypeId(), tr("Type"));
    typeProperty->setAttribute("enumNames",
                               QStringList{QStringLiteral("W A S D"), QStringLiteral("↑ ↓ ← →"), tr("Other")});
    typeProperty->setValue(0);

    // The order here, not that of creation above, sets the order of the rows.
    m_browser.addProperty(posProperty);
    m_browser.addProperty(typeProperty);
    m_browser.addProperty(rangeProperty);
    m_browser.addProperty(upOffsetProperty);
    m_browser.addProperty(releaseDelayProperty);
    m_browser.addProperty(descProperty);
    ui->treeLayout->addWidget(&m_browser);
    m_browser.show();
}

DpadPropertySetting::~DpadPropertySetting()
{
    delete ui;
}

void DpadPropertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode *node)
{
    m_keyMap = keyMap;
    m_sceneId = scense.id;
    if (!node)
        return;
    m_nodeId = node->id;
    descProperty->setValue(node->memo);
    posProperty->setValue(QPointF(node->node_pos_x * 100, node->node_pos_y * 100));
    rangeProperty->setValue(node->radius * 100);
    upOffsetProperty->setValue(node->up_offset * 100);
    releaseDelayProperty->setValue(node->release_delay);
    int type = kOtherKeys;
    // Only the up key decides: W with any other three directions reads as letters, and an up key
    // other than W or the up arrow reads as Other.
    if (node->up.key == Qt::Key_W)
        type = kLetterKeys;
    else if (node->up.key == Qt::Key_Up)
        type = kArrowKeys;
    typeProperty->setValue(type);
    m_loadedType = typeProperty->value().toInt();
}

void DpadPropertySetting::on_saveButton_clicked()
{
    // The D-pad as it is now: the editor may have changed its radius or the
    // scene's other keys while the panel was open.
    KeyMapObj::KeyMapNode *node = m_keyMap ? m_keyMap->getKeyMapNode(m_sceneId, m_nodeId) : nullptr;
    // A node that is no longer a D-pad counts as gone, so its fields are left untouched.
    if (!node || node->node_type != KeyMapObj::arrow_keys) {
        qWarning() << "DpadPropertySetting::on_saveButton_clicked node gone" << m_sceneId << m_nodeId;
        emit settingClose();
        return;
    }
    node->memo = descProperty->value().toString();
    const QPointF pos = posProperty->value().toPointF() / 100;
    node->node_pos_x = pos.x();
    node->node_pos_y = pos.y();
    node->radius = rangeProperty->value().toDouble() / 100;
    const double upOffset = upOffsetProperty->value().toDouble();
    // Zero and negative input both store 0; 12.5 in the row stores 0.125.
    node->up_offset = upOffset > 0 ? upOffset / 100 : 0.0;
    const int releaseDelay = releaseDelayProperty->value().toInt();
    node->release_delay = releaseDelay > 0 && releaseDelay < 300 ? releaseDelay : 0;

    const int type = typeProperty->value().toInt();
    // Keys are rewritten only when the player picked another type. A D-pad with W for up and
    // custom keys elsewhere loads as letters, and saving it with the type unchanged keeps those
    // custom keys.
    if (type != m_loadedType) {
        if (type == kLetterKeys || type == kArrowKeys) {
            const bool letters = type == kLetterKeys;
            node->up = {KeyMapObj::AT_KEY, letters ? Qt::Key_W : Qt::Key_Up, 0};
            node->down = {KeyMapObj::AT_KEY, letters ? Qt::Key_S : Qt::Key_Down, 0};
            node->left = {KeyMapObj::AT_KEY, letters ? Qt::Key_A : Qt::Key_Left, 0};
            node->right = {KeyMapObj::AT_KEY, letters ? Qt::Key_D : Qt::Key_Right, 0};
        } else {
            // "Other" keeps the keys the player bound, a mouse button among
            // them; only a modifier goes, as a direction is stored without one.
            for (KeyMapObj::ActionKey *k : {&node->up, &node->down, &node->left, &node->right})
                k->modifiers = 0;
        }
    }
    node->display_pos_x = node->node_pos_x;
    node->display_pos_y = node->node_pos_y;
    // Runs after the last change to the node, since the tables have to reflect the new keys.
    m_keyMap->rebuildLookupTables();
    emit settingSaved();
}

void DpadPropertySetting::on_backButton_clicked()
{
    emit settingClose();
}
