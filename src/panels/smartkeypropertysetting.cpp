/*
 * Edits a smart key on a private copy, m_node, whose candidate positions are shown as rows in a
 * flow layout. Rows and candidates are matched by id, so each change to the list has to keep both
 * sides in step. Opening a row copies its candidate to the heap and lays a finger-print panel over
 * this one; saving there writes the copy back into m_node and rebuilds the rows. While that panel
 * is open, adding, opening and deleting rows are ignored. The key map itself is touched only by
 * Save, which looks the node up again by id, and by Delete.
 */
#include "smartkeypropertysetting.h"

#include "fingerprintpropertysetting.h"
#include "foundation/widgets/flowlayout.h"
#include "keybinding.h"
#include "keymapping/keynames/keyname.h"
#include "panelform.h"
#include "qwertydialog.h"
#include "smartkeyitem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Ui {

class SmartKeyPropertySetting : public PanelForm
{
    Q_DECLARE_TR_FUNCTIONS(SmartKeyPropertySetting)

public:
    QFrame *frame_2 = nullptr;
    QLabel *label_62 = nullptr;
    QLineEdit *descEdit = nullptr;
    QLabel *label_63 = nullptr;
    QPushButton *addPosBtn = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;

    void setupUi(QWidget *panel)
    {
        panel->setObjectName("SmartKeyPropertySetting");
        // The frame comes first: the code below hangs its widgets on the inherited diyProperties
        // and diyLayout.
        setupFrame(panel, WithDelete | KeyRowUnderTitle);
        panel->resize(400, 555);

        frame_2 = new QFrame(diyProperties);
        frame_2->setObjectName("frame_2");
        frame_2->setFrameShape(QFrame::StyledPanel);
        frame_2->setFrameShadow(QFrame::Raised);
        frame_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        auto *v4 = new QVBoxLayout(frame_2);
        v4->setObjectName("verticalLayout_4");
        v4->setSpacing(6);
        v4->setContentsMargins(4, 4, 4, 4);

        auto *frame_18 = new QFrame(frame_2);
        frame_18->setObjectName("frame_18");
        auto *h24 = new QHBoxLayout(frame_18);
        h24->setSpacing(16);
        h24->setContentsMargins(0, 0, 0, 0);
        label_62 = new QLabel(frame_18);
        label_62->setObjectName("label_62");
        label_62->setFixedWidth(80);
        label_62->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        descEdit = new QLineEdit(frame_18);
        descEdit->setObjectName("descEdit");
        h24->addWidget(label_62);
        h24->addWidget(descEdit);

        auto *frame_19 = new QFrame(frame_2);
        frame_19->setObjectName("frame_19");
        auto *h25 = new QHBoxLayout(frame_19);
        h25->setSpacing(16);
        h25->setContentsMargins(0, 0, 0, 0);
        label_63 = new QLabel(frame_19);
        label_63->setObjectName("label_63");
        label_63->setFixedWidth(80);
        label_63->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        addPosBtn = new QPushButton(frame_19);
        addPosBtn->setObjectName("addPosBtn");
        addPosBtn->setIcon(QIcon(":/assets/images/add.png"));
        h25->addWidget(label_63);
        h25->addStretch(1);
        h25->addWidget(addPosBtn);

        scrollArea = new QScrollArea(frame_2);
        scrollArea->setObjectName("scrollArea");
        scrollArea->setWidgetResizable(true);
        // Created without a parent because setWidget() below hands it to the scroll area, which
        // then owns it.
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName("scrollAreaWidgetContents");
        scrollAreaWidgetContents->setGeometry(0, 0, 378, 377);
        scrollArea->setWidget(scrollAreaWidgetContents);

        v4->addWidget(frame_18);
        v4->addWidget(frame_19);
        v4->addWidget(scrollArea);
        diyLayout->addWidget(frame_2);
        // The candidate rows take the room; the tree area stays empty.
        verticalLayout->setStretchFactor(diyProperties, 1);
        treeProperties->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

        retranslateUi(panel);
        // Reaches the slots named after a child, such as on_addPosBtn_clicked(). The rows are
        // created later, so addItem() connects their signals by hand.
        QMetaObject::connectSlotsByName(panel);
    }

    void retranslateUi(QWidget *panel)
    {
        retranslateFrame(panel, "SmartKeyPropertySetting",
                         QT_TRANSLATE_NOOP("SmartKeyPropertySetting", "Smart Key setting"));
        frame_2->setProperty("class", QStringLiteral("bg-box-lv0"));
        label_62->setText(tr("Description"));
        label_63->setText(tr("Positions"));
        addPosBtn->setText(tr("Add new position"));
    }
};

} // namespace Ui

namespace {

// Both coordinates are fractions from 0 to 1, with the edges included. A new candidate starts at
// -1, -1 and so counts as not placed until a position is set.
bool isPlaced(const KeyMapObj::PosInfo &candidate)
{
    return candidate.pos_x >= 0.0 && candidate.pos_x <= 1.0 && candidate.pos_y >= 0.0 && candidate.pos_y <= 1.0;
}

} // namespace

SmartKeyPropertySetting::SmartKeyPropertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::SmartKeyPropertySetting)
{
    ui->setupUi(this);
    m_flowLayout = new FlowLayout(ui->scrollAreaWidgetContents, -1, -1, -1);
    m_flowLayout->setSpacing(8);
    m_flowLayout->setContentsMargins(8, 8, 8, 8);
}

SmartKeyPropertySetting::~SmartKeyPropertySetting()
{
    // The finger-print panel goes first, while the record it edits still lives.
    delete m_fingerPrintPanel.data();
    delete ui;
}

// Takes the node by value, so edits stay in m_node until Save and Back can simply drop them.
void SmartKeyPropertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode node)
{
    m_keyMap = keyMap;
    m_scense = scense;
    m_node = node;
    ui->descEdit->setText(m_node.memo);
    loadPositionItems();
    showKey(keyCodeToDisplayName(m_node.key.modifiers, m_node.key.key));
}

void SmartKeyPropertySetting::showKey(const QString &keyName)
{
    showKeyInRow(ui->icon, ui->keyLbl, keyName);
}

// Lists the rows in layout order. A deleted row leaves the layout at once, so it is missing here
// even while its widget still waits for destruction.
QList<SmartKeyItem *> SmartKeyPropertySetting::items() const
{
    QList<SmartKeyItem *> list;
    for (int i = 0; i < m_flowLayout->count(); ++i) {
        if (auto *item = qobject_cast<SmartKeyItem *>(m_flowLayout->itemAt(i)->widget()))
            list << item;
    }
    return list;
}

void SmartKeyPropertySetting::addItem(const KeyMapObj::PosInfo &candidate)
{
    auto *item = new SmartKeyItem(ui->scrollAreaWidgetContents);
    item->setId(candidate.id);
    if (isPlaced(candidate)) {
        const QString x = QString::number(candidate.pos_x * 100, 'f', 2);
        const QString y = QString::number(candidate.pos_y * 100, 'f', 2);
        // A candidate at 0.5, 0.25 without a memo reads "Position: (50.00%, 25.00%)"; with the
        // memo "Jump" it reads "Jump (50.00%, 25.00%)". Memo and numbers go into one arg() call,
        // so a "%1" inside the memo is not replaced in turn.
        if (candidate.memo.isEmpty())
            item->text()->setText(tr("Position: (%1%, %2%)").arg(x, y));
        else
            item->text()->setText(QStringLiteral("%1 (%2%, %3%)").arg(candidate.memo, x, y));
    }
    connect(item, &SmartKeyItem::deleteItem, this, &SmartKeyPropertySetting::on_item_delete_btn_clicked);
    connect(item, &SmartKeyItem::settingButtonClick, this, &SmartKeyPropertySetting::on_item_setting_btn_clicked);
    m_flowLayout->addWidget(item);
    // A child created under a parent that is already visible starts hidden.
    item->show();
}

// Appends without clearing, so the layout must be empty beforehand: it is in a fresh panel, and
// on_finger_print_back() clears it first.
void SmartKeyPropertySetting::loadPositionItems()
{
    for (const KeyMapObj::PosInfo &candidate : qAsConst(m_node.pos_info))
        addItem(candidate);
}

void SmartKeyPropertySetting::on_addPosBtn_clicked()
{
    // The id comes from the key map, so without one no candidate can be made.
    if (!m_keyMap || m_fingerPrintPanel)
        return;
    KeyMapObj::PosInfo candidate;
    candidate.id = m_keyMap->nextId();
    // Outside the range of isPlaced(): the row keeps its placeholder text, and Save leaves the
    // candidate out if it never gets a position.
    candidate.pos_x = -1.0;
    candidate.pos_y = -1.0;
    m_node.pos_info.append(candidate);
    addItem(candidate);
}

void SmartKeyPropertySetting::on_item_setting_btn_clicked()
{
    auto *item = qobject_cast<SmartKeyItem *>(sender());
    if (!item || m_fingerPrintPanel)
        return;
    const KeyMapObj::PosInfo *found = nullptr;
    for (const KeyMapObj::PosInfo &candidate : qAsConst(m_node.pos_info)) {
        if (candidate.id == item->id()) {
            found = &candidate;
            break;
        }
    }
    // A row whose candidate is gone (deleted, not yet destroyed) opens nothing.
    if (!found)
        return;

    // The overlay gets its own heap copy, because a pointer into m_node.pos_info would dangle once
    // the vector reallocates or is replaced.
    auto *candidate = new KeyMapObj::PosInfo(*found);
    auto *panel = new FingerPrintPropertySetting(this, true);
    // destroyed is emitted from the QObject destructor, after the panel's own destructor has run,
    // so the record outlives the last code of the panel that could use it. No receiver is named,
    // so the record is freed even while this object is being torn down.
    connect(panel, &QObject::destroyed, [candidate]() { delete candidate; });
    m_editedCandidate = candidate;
    m_fingerPrintPanel = panel;
    panel->setData(nullptr, KeyMapObj::Scense(), candidate);
    panel->setGeometry(0, 0, width(), height());
    panel->show();
    panel->raise();
    connect(panel, &PropertySetting::settingSaved, this, &SmartKeyPropertySetting::on_finger_print_saved);
    connect(panel, &PropertySetting::settingClose, this, &SmartKeyPropertySetting::on_finger_print_back);
}

void SmartKeyPropertySetting::on_item_delete_btn_clicked()
{
    auto *item = qobject_cast<SmartKeyItem *>(sender());
    if (!item || m_fingerPrintPanel)
        return;
    m_flowLayout->removeWidget(item);
    // Keeps the order of the others: with ids 4, 5 and 6, deleting row 5 leaves 4 and 6.
    QVector<KeyMapObj::PosInfo> kept;
    for (const KeyMapObj::PosInfo &candidate : qAsConst(m_node.pos_info)) {
        if (candidate.id != item->id())
            kept.append(candidate);
    }
    m_node.pos_info = kept;
    item->hide();
    // The row is still emitting the signal that led here, so it must not be deleted before control
    // returns to the event loop.
    item->deleteLater();
}

// Copies the edited record over the candidate with the same id, in m_node only, then closes the
// overlay the same way as Back.
void SmartKeyPropertySetting::on_finger_print_saved()
{
    if (m_fingerPrintPanel && m_editedCandidate) {
        for (KeyMapObj::PosInfo &candidate : m_node.pos_info) {
            if (candidate.id == m_editedCandidate->id)
                candidate = *m_editedCandidate;
        }
    }
    on_finger_print_back();
}

// Rebuilds the rows from m_node, so saved changes show up in their texts and after a plain Back
// they look as before.
void SmartKeyPropertySetting::on_finger_print_back()
{
    m_flowLayout->clearLayout(nullptr, true);
    loadPositionItems();
    // Still on the stack of its own signal: hidden now, deleted afterwards.
    if (FingerPrintPropertySetting *panel = m_fingerPrintPanel.data()) {
        // Once disconnected, the hidden panel can no longer call back into this one before it is
        // deleted.
        disconnect(panel, nullptr, this, nullptr);
        panel->hide();
        panel->deleteLater();
    }
    // Cleared now rather than at the deferred deletion, so the row buttons work again immediately.
    // The record is still freed by the destroyed handler, so dropping this pointer leaks nothing.
    m_fingerPrintPanel = nullptr;
    m_editedCandidate = nullptr;
}

void SmartKeyPropertySetting::on_editButton_clicked()
{
    // exec() runs a nested event loop in which this panel, and the dialog as its child, may be
    // destroyed. Both guards are checked before any member is touched again.
    QPointer<SmartKeyPropertySetting> self(this);
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, m_keyMap, m_scense.id);
    dialog->disableComboAndMouseButtonKeys();
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    // Changes just the key row; m_node.key keeps its old value, and Save reads the new key from
    // the row.
    if (result == 1)
        showKey(dialog->selectedKeyName());
    dialog->deleteLater();
}

// Builds the node to store from m_node, the description and the key row. Candidates without a
// position are left out. If no default remains, the first placed one becomes it: with A at -1, -1,
// B at 0.2, 0.3 and C at 0.5, 0.5 and no default, B and C are stored and B is the default. With
// nothing placed, the key is stored without positions.
void SmartKeyPropertySetting::on_saveButton_clicked()
{
    if (!m_keyMap)
        return;
    KeyMapObj::KeyMapNode node = m_node;
    node.memo = ui->descEdit->text();
    node.key = bindingOfKeyRow(ui->keyLbl);
    QVector<KeyMapObj::PosInfo> placed;
    bool hasDefault = false;
    for (const KeyMapObj::PosInfo &candidate : qAsConst(m_node.pos_info)) {
        if (!isPlaced(candidate))
            continue;
        placed.append(candidate);
        hasDefault = hasDefault || candidate.is_default;
    }
    if (!hasDefault && !placed.isEmpty())
        placed.first().is_default = true;
    node.pos_info = placed;
    node.node_sub_type = KeyMapObj::single_click;

    // Looked up by id at this moment, since the node may have been removed while the panel was
    // open; then nothing is written and the panel asks to be closed.
    KeyMapObj::KeyMapNode *stored = m_keyMap->getKeyMapNode(m_scense.id, m_node.id);
    if (!stored) {
        qWarning() << "SmartKeyPropertySetting::on_saveButton_clicked node gone" << m_scense.id << m_node.id;
        emit settingClose();
        return;
    }
    *stored = node;
    // Must follow the assignment, so that the tables are rebuilt with the new key and positions in
    // place.
    m_keyMap->rebuildLookupTables();
    emit settingSaved();
}

void SmartKeyPropertySetting::on_backButton_clicked()
{
    emit settingClose();
}

// Emits settingSaved rather than settingClose, which stands for leaving the key map unchanged.
void SmartKeyPropertySetting::on_delBtn_clicked()
{
    if (m_keyMap)
        m_keyMap->removeKeyMapNode(m_scense.id, m_node.id, true);
    emit settingSaved();
}

// The overlay belongs to no layout, so its size has to follow this panel by hand.
void SmartKeyPropertySetting::resizeEvent(QResizeEvent *event)
{
    PropertySetting::resizeEvent(event);
    if (m_fingerPrintPanel)
        m_fingerPrintPanel->setGeometry(0, 0, width(), height());
}
