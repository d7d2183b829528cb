/*
 * Shows the keys that belong to the whole key map and edits them one row at a time. setData stores
 * the key map and fills three rows with an icon and a text label. An edit button opens the key
 * picker; the picked name goes into the row, is read back from the label as a key code and is set
 * in the key map. Without a key map the edit buttons do nothing.
 */
#include "globalpropertysetting.h"

#include "keybinding.h"
#include "keymapping/keynames/keyname.h"
#include "keymapping/model/keymapobj.h"
#include "keymapping/model/keymapstore.h"
#include "panelform.h"
#include "qwertydialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Ui {

// Lays three key rows and a folder button into the frame set up by PanelForm. The object names are
// part of the wiring: Qt finds slots such as on_enableEditButton_clicked by them, so a renamed
// button needs a renamed slot.
class GlobalPropertySetting : public PanelForm
{
    Q_DECLARE_TR_FUNCTIONS(GlobalPropertySetting)

public:
    // These pointers are null until setupUi runs. The widgets are owned by their Qt parents, not
    // by this object.
    QFrame *keyBox = nullptr;
    QLabel *label_61 = nullptr, *enableIcon = nullptr, *enableKeyLbl = nullptr;
    QLabel *label_64 = nullptr, *switchIcon = nullptr, *switchKeyLbl = nullptr;
    QLabel *label_60 = nullptr, *shootingIcon = nullptr, *shootingKeyLbl = nullptr;
    QPushButton *enableEditButton = nullptr, *switchEditButton = nullptr, *shootingEditButton = nullptr;
    QFrame *frame_2 = nullptr;
    QPushButton *viewConfigsButton = nullptr;

    void setupUi(QWidget *panel)
    {
        panel->setObjectName("GlobalPropertySetting");
        // Comes first, because the code below uses inherited widgets and layouts such as
        // diyProperties, bg and controlPanel to hold its own.
        setupFrame(panel, Plain);
        keyBox = new QFrame(diyProperties);
        keyBox->setObjectName("frame");
        auto *box = new QVBoxLayout(keyBox);
        box->setSpacing(8);
        box->setContentsMargins(4, 4, 4, 4);
        addRow(box, "frame_17", "label_61", "enableIcon", "enableKeyLbl", "enableEditButton", &label_61, &enableIcon,
               &enableKeyLbl, &enableEditButton);
        addRow(box, "frame_20", "label_64", "switchIcon", "switchKeyLbl", "switchEditButton", &label_64, &switchIcon,
               &switchKeyLbl, &switchEditButton);
        addRow(box, "frame_16", "label_60", "shootingIcon", "shootingKeyLbl", "shootingEditButton", &label_60,
               &shootingIcon, &shootingKeyLbl, &shootingEditButton);
        diyLayout->addWidget(keyBox);

        frame_2 = new QFrame(bg);
        frame_2->setObjectName("frame_2");
        // Inserting at the control panel's own index puts frame_2 directly above it; addWidget
        // would put it at the end.
        verticalLayout->insertWidget(verticalLayout->indexOf(controlPanel), frame_2);

        viewConfigsButton = new QPushButton(controlPanel);
        viewConfigsButton->setObjectName("viewConfigsButton");
        viewConfigsButton->setFlat(true);
        viewConfigsButton->setFixedSize(24, 24);
        horizontalLayout->addWidget(viewConfigsButton);

        retranslateUi(panel);
        // Runs last, as it can connect only children that already exist and have their names.
        QMetaObject::connectSlotsByName(panel);
    }

    void retranslateUi(QWidget *panel)
    {
        retranslateFrame(panel, "GlobalPropertySetting", QT_TRANSLATE_NOOP("GlobalPropertySetting", "Global setting"));
        keyBox->setProperty("class", QStringLiteral("bg-box-lv0"));
        label_61->setText(tr("Enable/Disable Mapping"));
        label_64->setText(tr("Force scene switch"));
        label_60->setText(tr("Enable/Disable Shooting"));
        for (QLabel *l : {enableKeyLbl, switchKeyLbl, shootingKeyLbl})
            l->setProperty("class", QStringLiteral("text-lv1"));
        for (QPushButton *b : {enableEditButton, switchEditButton, shootingEditButton})
            b->setText(tr("Edit Key"));
        //: One-letter button that opens the key-map folder in the file browser; it is
        //: 24 x 24 pixels, so keep it to one letter or sign (D for directory).
        viewConfigsButton->setText(tr("D"));
        viewConfigsButton->setProperty("class", QStringLiteral("text-lv1"));
    }

private:
    // Makes one row and hands its widgets back through the four pointer-to-pointer arguments. The
    // title stays between 160 and 200 pixels wide, while the key label takes the spare width and
    // pushes the button to the right edge. The key label is plain text, so a character such as "<"
    // is shown literally.
    void addRow(QVBoxLayout *box, const char *frameName, const char *labelName, const char *iconName,
                const char *keyName, const char *buttonName, QLabel **label, QLabel **icon, QLabel **key,
                QPushButton **button)
    {
        auto *row = new QFrame(keyBox);
        row->setObjectName(frameName);
        auto *h = new QHBoxLayout(row);
        h->setSpacing(16);
        h->setContentsMargins(0, 0, 0, 0);
        *label = new QLabel(row);
        (*label)->setObjectName(labelName);
        (*label)->setMinimumWidth(160);
        (*label)->setMaximumWidth(200);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *icon = new QLabel(row);
        (*icon)->setObjectName(iconName);
        (*icon)->setFixedSize(30, 24);
        *key = new QLabel(row);
        (*key)->setObjectName(keyName);
        (*key)->setTextFormat(Qt::PlainText);
        (*key)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        *button = new QPushButton(row);
        (*button)->setObjectName(buttonName);
        h->addWidget(*label);
        h->addWidget(*icon);
        h->addWidget(*key);
        h->addWidget(*button);
        box->addWidget(row);
    }
};

} // namespace Ui

GlobalPropertySetting::GlobalPropertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::GlobalPropertySetting)
{
    ui->setupUi(this);
}

GlobalPropertySetting::~GlobalPropertySetting()
{
    delete ui;
}

// The pointer is kept but not owned, so the key map has to outlive its use here. With null, the
// rows keep their last text.
void GlobalPropertySetting::setData(KeyMapObj *keyMap)
{
    m_keyMap = keyMap;
    if (!m_keyMap)
        return;
    // The modifier argument is 0 because these three settings are bare key codes.
    showEnableKey(keyCodeToDisplayName(0, m_keyMap->getForceMappingSwitchKey()));
    showShootingKey(keyCodeToDisplayName(0, m_keyMap->getForceMouseMoveReleaseKey()));
    showSwitchKey(keyCodeToDisplayName(0, m_keyMap->getForceScenesSwitchKey()));
}

void GlobalPropertySetting::showEnableKey(const QString &keyName)
{
    showKeyInRow(ui->enableIcon, ui->enableKeyLbl, keyName);
}

void GlobalPropertySetting::showSwitchKey(const QString &keyName)
{
    showKeyInRow(ui->switchIcon, ui->switchKeyLbl, keyName);
}

void GlobalPropertySetting::showShootingKey(const QString &keyName)
{
    showKeyInRow(ui->shootingIcon, ui->shootingKeyLbl, keyName);
}

void GlobalPropertySetting::on_saveButton_clicked()
{
    emit settingSaved();
}

void GlobalPropertySetting::on_backButton_clicked()
{
    emit settingClose();
}

void GlobalPropertySetting::on_viewConfigsButton_clicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(getKeyMappingBasePath()));
}

void GlobalPropertySetting::on_enableEditButton_clicked()
{
    editRow(EnableRow);
}

void GlobalPropertySetting::on_switchEditButton_clicked()
{
    editRow(SwitchRow);
}

void GlobalPropertySetting::on_shootingEditButton_clicked()
{
    editRow(ShootingRow);
}

void GlobalPropertySetting::editRow(Row row)
{
    if (!m_keyMap)
        return;
    // exec() runs its own event loop, in which this panel can be destroyed. A QPointer turns null
    // when its object dies, so the test after exec() can notice that before a member is touched.
    QPointer<GlobalPropertySetting> self(this);
    // The -1 stands where the scene panels pass their scene id, as these keys belong to no scene.
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, m_keyMap, -1);
    // Combinations are turned off for every row, because the setters below take a single key code
    // and have no room for a modifier.
    if (row == ShootingRow)
        dialog->disableComboAndLeftButtonKey();
    else
        dialog->disableComboAndWheelKeys();
    const int result = dialog->exec();
    // The editor may have closed the panel (and with it the picker, its child)
    // while the picker was open.
    if (!self || !dialog || result != 1)
        return;
    const QString keyName = dialog->selectedKeyName();
    dialog->deleteLater();

    QLabel *keyLbl = nullptr;
    switch (row) {
    case EnableRow:
        showEnableKey(keyName);
        keyLbl = ui->enableKeyLbl;
        break;
    case SwitchRow:
        showSwitchKey(keyName);
        keyLbl = ui->switchKeyLbl;
        break;
    case ShootingRow:
        showShootingKey(keyName);
        keyLbl = ui->shootingKeyLbl;
        break;
    }
    // The code is taken from the text just shown, the same way other panels read their key row at
    // Save. An empty or unknown name gives -1 and stops here, so the key map keeps its old key.
    const int key = bindingOfKeyRow(keyLbl).key;
    if (key <= 0)
        return;
    switch (row) {
    case EnableRow:
        m_keyMap->setForceMappingSwitchKey(key);
        break;
    case SwitchRow:
        m_keyMap->setForceScenesSwitchKey(key);
        break;
    case ShootingRow:
        m_keyMap->setForceMouseMoveReleaseKey(key);
        break;
    }
    // Has to follow the setters, so that the rebuilt tables take in the new key.
    m_keyMap->rebuildLookupTables();
}
