/*
 * Runs one row of the keys panel: an icon, a caption cut to fit, and two buttons that show only
 * while the row is highlighted. setKeyName creates the matching stage icon and wires its signals
 * back to the row, so that hovering either of them highlights both. Dragging the icon ends in
 * on_iconLabelMoved, which refreshes the row's own node copy and writes the new place into the key
 * map. For a drag to reach the key map, the scene id, the key map and one of the two nodes have to
 * be set first; an id of -1 marks a node that is not in use.
 */
#include "keyitembase.h"

#include "keyiconlabel.h"

#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "keymapping/keynames/keyname.h"
#include "panels/keybinding.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {
// The selector matches the inner bar by its object name, so a sheet set on the row leaves the
// other children alone. The two strings differ only in the border.
const QString kFocusedStyle = QStringLiteral("#widget {background:rgb(245, 245, 245); border: 1px solid #5F92B2;}");
const QString kNormalStyle = QStringLiteral("#widget {background:rgb(245, 245, 245);}");

QPushButton *makeIconButton(QWidget *parent, const char *name, const QString &image)
{
    auto *button = new QPushButton(parent);
    // connectSlotsByName finds the click slot through this name: "delBtn" leads to
    // on_delBtn_clicked, so a renamed button would lose its handler.
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(24, 24);
    button->setMaximumSize(24, 24);
    button->setSizeIncrement(0, 0);
    button->setBaseSize(16, 16);
    button->setStyleSheet(QStringLiteral("image:url(%1)").arg(image));
    button->setFlat(false);
    button->setProperty("class", QString());
    return button;
}
} // namespace

void Ui::KeyItemBase::setupUi(QWidget *row)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QStringLiteral("KeyItemBase"));
    // The row is pinned to 160 by 32. Less the 4 pixel margins and the 30 pixel icon, the text
    // button has 160 - 8 - 30 = 122 pixels, and 122 - 48 = 74 while both 24 pixel buttons show.
    row->resize(160, 32);
    row->setMinimumSize(160, 32);
    row->setMaximumSize(160, 32);
    row->setStyleSheet(QStringLiteral("#widget {\nbackground:rgb(245, 245, 245);\n}"));
    row->setProperty("class", QString());
    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(row);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(4, 4, 4, 4);
    icon = new QLabel(widget);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon->setMinimumSize(30, 24);
    icon->setMaximumSize(30, 24);
    icon->setBaseSize(24, 24);
    horizontalLayout_3->addWidget(icon);
    text = new QPushButton(widget);
    text->setObjectName(QStringLiteral("text"));
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    text->setMinimumSize(24, 24);
    text->setMaximumSize(280, 24);
    text->setSizeIncrement(0, 0);
    text->setBaseSize(16, 16);
    text->setFlat(true);
    text->setProperty("class", QString());
    horizontalLayout_3->addWidget(text);
    settingBtn = makeIconButton(widget, "settingBtn", QStringLiteral(":/assets/images/setting.png"));
    horizontalLayout_3->addWidget(settingBtn);
    delBtn = makeIconButton(widget, "delBtn", QStringLiteral(":/assets/images/clear.png"));
    horizontalLayout_3->addWidget(delBtn);
    horizontalLayout->addWidget(widget);
    // Dereferences the bar and both buttons, so it can only run once they exist.
    retranslateUi(row);
    QMetaObject::connectSlotsByName(row);
}

void Ui::KeyItemBase::retranslateUi(QWidget *row)
{
    row->setWindowTitle(QStringLiteral("Form"));
    widget->setProperty("class", QStringLiteral("border-lv1"));
    settingBtn->setToolTip(QCoreApplication::translate("KeyItemBase", "Settings"));
    delBtn->setToolTip(QCoreApplication::translate("KeyItemBase", "Delete"));
}

KeyItemBase::KeyItemBase(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KeyItemBase)
{
    ui->setupUi(this);
    // The row filters its own events to see the pointer enter and leave, and those of the text
    // button to see its room change; eventFilter tells them apart by the watched object.
    installEventFilter(this);
    ui->text->installEventFilter(this);
    ui->settingBtn->hide();
    ui->delBtn->hide();
    m_textButton = ui->text;
}

// Frees only the form struct; the widgets it points to are children of the row and go with it. The
// stage icon is made without a parent, and KeyMapperManagerWindow::clearSceneView disposes of it
// next to the row.
KeyItemBase::~KeyItemBase()
{
    delete ui;
}

QPushButton *KeyItemBase::settingButton() const
{
    return ui->settingBtn;
}

QPushButton *KeyItemBase::deleteButton() const
{
    return ui->delBtn;
}

// The name comes first because it creates the icon that then takes the position.
void KeyItemBase::setKey(QPointF pos, const QString &keyName)
{
    setKeyName(keyName);
    if (m_icon)
        m_icon->setRelativePos(pos);
}

// An empty name is stored but changes nothing else: icon, caption and connections stay as they
// were.
void KeyItemBase::setKeyName(const QString &keyName)
{
    m_keyName = keyName;
    if (keyName.isEmpty())
        return;
    m_icon = new KeyIconLabel(nullptr);
    // color() is pure virtual in the base class, so this method must not be called from the
    // KeyItemBase constructor.
    const QPixmap pixmap = getKeyIconPixmap(keyName, color());
    m_icon->setIconPixmap(pixmap);
    showKeyIcon(ui->icon, pixmap);
    setText(keyDisplayNameToLabel(keyName));
    connect(m_icon, &KeyIconLabel::moveIcon, this, &KeyItemBase::on_iconLabelMoved);
    connect(m_icon, &KeyIconLabel::rightButtonDown, this, &KeyItemBase::on_iconLabelRightClick);
    connect(m_icon, &KeyIconLabel::mouseEnter, this, &KeyItemBase::on_focusOn);
    connect(m_icon, &KeyIconLabel::mouseLeave, this, &KeyItemBase::on_focusOff);
}

void KeyItemBase::setText(const QString &text)
{
    // The whole text is kept because fitText cuts it anew each time the button's room changes;
    // cutting the shown text again could never bring letters back.
    m_text = text;
    fitText();
}

// Asks the style how much of the button is left for its contents, then cuts the text to that. With
// contents 70 pixels wide the text may take 66; below 4 pixels the room is 0, not negative.
void KeyItemBase::fitText()
{
    QPushButton *button = ui->text;
    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom copies only the general widget state, so the flat look has to be told to the style
    // separately; a style may give flat buttons another contents rectangle.
    option.features = QStyleOptionButton::Flat;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // A little air, so that no glyph of a text that only just fits touches the edge.
    const int room = std::max(0, contents.width() - 4);
    const QString shown = button->fontMetrics().elidedText(m_text, Qt::ElideRight, room);
    button->setText(shown);
    button->setToolTip(shown == m_text ? QString() : m_text);
}

// The key node is tried first, the mouse node only if the key node has no id. Without a key map, a
// scene or a stored node the row's copy still moves, but nothing is written.
void KeyItemBase::on_iconLabelMoved(QPointF pos)
{
    if (!m_icon)
        return;
    if (m_keyNode.id != -1) {
        // For these two types the icon marks the node position itself; other key types move only
        // their display position here.
        if (m_keyNode.node_type == KeyMapObj::press_release || m_keyNode.node_type == KeyMapObj::single_click) {
            m_keyNode.node_pos_x = pos.x();
            m_keyNode.node_pos_y = pos.y();
        }
        m_keyNode.display_pos_x = pos.x();
        m_keyNode.display_pos_y = pos.y();
        if (!m_keyMap || m_sceneId == -1)
            return;
        // The key map is the truth: an open panel may have saved this node
        // since the row was made, so only the positions change there.
        KeyMapObj::KeyMapNode *stored = m_keyMap->getKeyMapNode(m_sceneId, m_keyNode.id);
        if (!stored)
            return;
        KeyMapObj::KeyMapNode node = *stored;
        if (node.node_type == KeyMapObj::press_release || node.node_type == KeyMapObj::single_click) {
            node.node_pos_x = pos.x();
            node.node_pos_y = pos.y();
        }
        node.display_pos_x = pos.x();
        node.display_pos_y = pos.y();
        if (node.node_type == KeyMapObj::script_key) {
            // A script that holds a click position has it moved along with the icon. isNull() is
            // true for (0, 0), which is taken here as a script without such a position and leaves
            // it unchanged.
            const QPointF click = KeyMapObj::getScriptClickPos(node);
            qDebug() << "on_iconLabel_moved" << node.node_type << click;
            if (!click.isNull())
                node = KeyMapObj::setScriptClickPos(node, pos.x(), pos.y());
        }
        // Takes over the stored node as a whole, so changes that a panel saved reach the row's
        // copy too.
        m_keyNode = node;
        m_keyMap->updateKeyMapNode(m_sceneId, node, true);
    } else if (m_mouseNode.id != -1) {
        // Unlike key nodes, mouse nodes move node and display position together whatever their
        // type.
        m_mouseNode.pos_x = pos.x();
        m_mouseNode.pos_y = pos.y();
        m_mouseNode.display_pos_x = pos.x();
        m_mouseNode.display_pos_y = pos.y();
        if (!m_keyMap || m_sceneId == -1)
            return;
        KeyMapObj::MouseMoveNode *stored = m_keyMap->getMouseMoveNode(m_sceneId, m_mouseNode.id);
        if (!stored)
            return;
        KeyMapObj::MouseMoveNode node = *stored;
        node.pos_x = pos.x();
        node.pos_y = pos.y();
        node.display_pos_x = pos.x();
        node.display_pos_y = pos.y();
        qDebug() << "on_iconLabel_moved" << node.node_type;
        m_mouseNode = node;
        m_keyMap->updateMouseMoveNode(m_sceneId, node, true);
    }
}

void KeyItemBase::on_iconLabelRightClick()
{
    // A right click on the stage icon ends in the same signal as the settings button, but is
    // logged under its own label.
    LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_keysetter_btn_click, QStringLiteral("right_click_setting"),
                                      -1);
    emit settingButtonClick();
}

void KeyItemBase::on_focusOn()
{
    setStyleSheet(focusedStyle());
    // The two buttons take 48 pixels from the text button. Its Resize event then reaches
    // eventFilter, which cuts the caption again, so fitText need not be called here.
    ui->settingBtn->show();
    ui->delBtn->show();
    if (m_icon)
        m_icon->doMouseEnter();
}

void KeyItemBase::on_focusOff()
{
    setStyleSheet(normalStyle());
    ui->settingBtn->hide();
    ui->delBtn->hide();
    if (m_icon)
        m_icon->doMouseLeave();
}

// The signal carries a pointer to the row's own node, valid only as long as the row lives; a
// receiver that keeps the node longer has to copy it. Nothing is emitted if neither node has an
// id.
void KeyItemBase::on_delBtn_clicked()
{
    if (m_keyNode.id != -1)
        emit deleteKeyTap(m_keyName, &m_keyNode);
    else if (m_mouseNode.id != -1)
        emit deleteMouseTap(m_keyName, &m_mouseNode);
}

void KeyItemBase::on_settingBtn_clicked()
{
    emit settingButtonClick();
}

// Only listens: the base class returns false, so the row and the text button still get their
// events.
bool KeyItemBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter)
            on_focusOn();
        else if (event->type() == QEvent::Leave)
            on_focusOff();
    } else if (watched == ui->text) {
        // The button's room changes with the highlight's buttons, and its font
        // with the style sheet once it is polished.
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            fitText();
    }
    return QWidget::eventFilter(watched, event);
}

// The four kinds of row share both styles, but each answers for itself, so one kind can be
// restyled without touching the rest.
QString KeyItemTap::focusedStyle() const
{
    return kFocusedStyle;
}
QString KeyItemTap::normalStyle() const
{
    return kNormalStyle;
}
QString KeyItemFreeLook::focusedStyle() const
{
    return kFocusedStyle;
}
QString KeyItemFreeLook::normalStyle() const
{
    return kNormalStyle;
}
QString KeyItemScriptTap::focusedStyle() const
{
    return kFocusedStyle;
}
QString KeyItemScriptTap::normalStyle() const
{
    return kNormalStyle;
}
QString KeyItemSmartTap::focusedStyle() const
{
    return kFocusedStyle;
}
QString KeyItemSmartTap::normalStyle() const
{
    return kNormalStyle;
}
