/*
 * Builds the vertical strip of tool buttons and turns their clicks into signals; apart from the
 * "more" button, which is handled right here, carrying out the action is left to whoever is
 * connected. The constructor creates every fixed button and wires them up by object name. Loading
 * a key map fills a frame with one button per scene, and each button carries its scene id as a
 * dynamic property that both the click handlers and the highlighting read. Mapping toggle, cursor
 * and sound icons change only when the matching state slot is called, so they show the reported
 * state and not the last click.
 */
#include "quibtoolbox.h"

#include "device/window/overlaytext.h"
#include "device/window/usageevents.h"
#include "foundation/tracking/analyticsnames.h"
#include "keymapping/keynames/keyname.h"

#include "foundation/config/config.h"

#include <QDebug>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QVariant>

namespace {

const char kImages[] = ":/assets/images/";
// Name of the dynamic property that holds a button's scene id. Until it is set, property() returns
// an invalid QVariant whose toInt() is 0, so a reader that compares ids must check validity first.
const char kSceneIdProperty[] = "SceneId";

// The page, category and action are the same for the whole box; only the label tells one button
// from another.
void sendBoxEvent(const QString &label)
{
    DeviceUsage::sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_interact,
                           AnalyticsNames::wp_device_btn_click, label, -1);
}

// Key maps store JSON key names. They become readable in two steps, stored name to display name to
// label, and the result is for tooltips only: signals carry the stored name.
QString keyLabel(const QString &storedName)
{
    return keyDisplayNameToLabel(jsonKeyNameToDisplayName(storedName));
}

QString showMappingsStyle(bool shown)
{
    return shown ? QStringLiteral("border-image: url(:/assets/images/icon_unhide_24.png);")
                 : QStringLiteral("border-image: url(:/assets/images/icon_hide_24.png);");
}

// The disabled colour is repeated although the box's own sheet has it: in Qt a widget's own sheet
// beats an inherited one whatever the selectors, so without it the plain colour would win and a
// switched-off scene button would not turn grey. Border and font still come from the inherited
// "scene" rule.
QString sceneStyle(bool current)
{
    return current ? QStringLiteral("QPushButton{color: #0cc6e9;} QPushButton:disabled {color: rgb(170, 170, 170);}")
                   : QStringLiteral("QPushButton{color: white;} QPushButton:disabled {color: rgb(170, 170, 170);}");
}

} // namespace

// Order matters here: addButton appends to the layout, so the call order is the order from top to
// bottom, and the state slots called near the end need their buttons to exist already.
QUIBToolBox::QUIBToolBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("QUIBToolBox");
    // 32 is the 24 pixel button plus the layout's margins of 4 on either side.
    resize(32, 720);

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName("main");
    outer->addWidget(m_main);
    auto *mainLayout = new QVBoxLayout(m_main);
    mainLayout->setSpacing(8);
    mainLayout->setContentsMargins(4, 4, 4, 8);

    addButton(m_main, mainLayout, "btnKeyboardSetting", "btn_keybroad_normal.png", QString(), tr("Keys setting"));

    m_keyMappingFrame = new QFrame(m_main);
    m_keyMappingFrame->setObjectName("keyMappingFrame");
    m_keyMappingFrame->setFixedWidth(24);
    m_keyMappingFrame->setMinimumHeight(0);
    m_keyMappingFrame->setMaximumHeight(1666);
    auto *frameLayout = new QVBoxLayout(m_keyMappingFrame);
    frameLayout->setSpacing(4);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(m_keyMappingFrame, 0, Qt::AlignHCenter);

    // The toggle sits in a frame of its own, outside the group box: switching the mapping off
    // disables the group box with everything in it, and the toggle must stay clickable to switch
    // it on again.
    auto *toggleFrame = new QFrame(m_keyMappingFrame);
    toggleFrame->setObjectName("frame");
    auto *toggleLayout = new QVBoxLayout(toggleFrame);
    toggleLayout->setSpacing(8);
    toggleLayout->setContentsMargins(1, 4, 1, 0);
    m_keyMappingPushButton = new QPushButton(toggleFrame);
    m_keyMappingPushButton->setObjectName("keyMappingPushButton");
    m_keyMappingPushButton->setFixedSize(18, 9);
    m_keyMappingPushButton->setFlat(true);
    m_keyMappingPushButton->setIconSize(QSize(24, 24));
    m_keyMappingPushButton->setCursor(Qt::PointingHandCursor);
    toggleLayout->addWidget(m_keyMappingPushButton, 0, Qt::AlignHCenter);
    frameLayout->addWidget(toggleFrame);

    m_keyMappingGroupBox = new QGroupBox(m_keyMappingFrame);
    m_keyMappingGroupBox->setObjectName("keyMappingGroupBox");
    m_keyMappingGroupBox->setFlat(true);
    m_keyMappingGroupBox->setTitle(QString());
    m_keyMappingGroupBox->setFixedWidth(24);
    auto *groupLayout = new QVBoxLayout(m_keyMappingGroupBox);
    groupLayout->setSpacing(4);
    groupLayout->setContentsMargins(1, 4, 1, 4);
    // One permanent button serves the default scene of every key map. It is kept out of
    // m_sceneLayout, whose buttons are deleted on each load; a load only changes its scene id and
    // tooltip.
    m_defaultSceneBtn = new QPushButton("Df", m_keyMappingGroupBox);
    m_defaultSceneBtn->setObjectName("defaultSceneBtn");
    m_defaultSceneBtn->setFixedSize(20, 20);
    m_defaultSceneBtn->setFocusPolicy(Qt::NoFocus);
    m_defaultSceneBtn->setProperty("class", "scene");
    m_defaultSceneBtn->setCursor(Qt::PointingHandCursor);
    groupLayout->addWidget(m_defaultSceneBtn);
    frameLayout->addWidget(m_keyMappingGroupBox);

    // Buttons whose look or visibility changes later are kept in members; the others are reached
    // by their object name when the clicks are connected.
    m_btnPhoneCursor =
        addButton(m_main, mainLayout, "btnPhoneCursor", "cursor_disable.png", QString(), tr("Show/Hide mouse cursor"));
    m_btnAudio =
        addButton(m_main, mainLayout, "btnAudio", "audio_disable.png", QString(), tr("On/Off sound transmission"));
    addButton(m_main, mainLayout, "btnScreenoff", "screenoff.png", QString(), tr("Turn on/off the phone screen"));
    addButton(m_main, mainLayout, "btnFullScreen", "full-screen.png", QString(), tr("Full screen [Alt + Enter]"));
    m_btnShowMappings = addButton(m_main, mainLayout, "btnShowMappings", "icon_unhide_24.png", QString(),
                                  tr("Show keys position [Alt+H]"));
    QPushButton *volUp = addButton(m_main, mainLayout, "btnVolZovo", "vol_up.png", QString(), tr("Volume Up"));
    QPushButton *volDown = addButton(m_main, mainLayout, "btnVolMinus", "vol_down.png", QString(), tr("Volume Down"));
    m_btnExpandNotifyPannel =
        addButton(m_main, mainLayout, "btnExpandNotifyPannel", "notification.png", QString(), tr("Notification bar"));
    m_btnPWR = addButton(m_main, mainLayout, "btnPWR", "power.png", QString(), tr("Power button"));
    m_btnMore = addButton(m_main, mainLayout, "btnMore", "more.png", QString(), tr("More/Less tools"));
    addButton(m_main, mainLayout, "btnHide", "left_hide.png", QString(), tr("Hide toolbox"));
    // The only stretching item: it takes up the spare height and so keeps the three navigation
    // buttons at the bottom edge.
    mainLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    addButton(m_main, mainLayout, "btnTaskList", "btn_task_normal.png", "btn_task_hover.png", tr("Task"));
    addButton(m_main, mainLayout, "btnHome", "btn_home_normal.png", "btn_home_hover.png", tr("Home"));
    addButton(m_main, mainLayout, "btnReturn", "btn_back_normal.png", "btn_back_hover.png", tr("Back"));

    setStyleSheet("QWidget#keyMappingFrame { background-color: rgb(60, 60, 60); border-radius: 3px; }"
                  "QPushButton { border: none; color: white; }"
                  "QPushButton:disabled { color: rgb(170, 170, 170); }"
                  "QPushButton:pressed { background-color: rgb(49, 117, 147); }"
                  "QPushButton:hover { color: rgb(244, 244, 244); background-color: rgb(67, 76, 93); }"
                  "QPushButton[class=\"scene\"] { color: white; font-weight: bold; font-size: 8pt;"
                  " border: 1px solid rgb(120, 120, 120); border-radius: 3px; }"
                  "QPushButton[class=\"btn_3keys\"] { border: none; }"
                  "QGroupBox#keyMappingGroupBox { padding-top: 15px; margin-top: -15px; border: none; }");

    // Construction, in order: the style of main, the hidden tools.
    m_main->setStyleSheet("QWidget#main {background-color:rgb(36, 36, 36);}");
    // The notification, power and show-mappings buttons must start out in the same state:
    // on_btnMore_clicked flips each one separately but picks its icon from the notification button
    // alone.
    m_btnExpandNotifyPannel->hide();
    volDown->hide();
    volUp->hide();
    m_btnPWR->hide();
    m_btnShowMappings->hide();

    // The stored setting gives only the starting state; later clicks flip the member and report it
    // by signal, without writing the setting here.
    m_showMappings = Config::instance()->getShowKeysPosition();
    m_btnShowMappings->setStyleSheet(showMappingsStyle(m_showMappings));
    m_keyMappingFrame->hide();

    // Holds nothing but the non-default scene buttons, so a load can empty it completely. It is
    // nested below the default button, which therefore stays first.
    m_sceneLayout = new QVBoxLayout();
    m_sceneLayout->setSpacing(4);
    m_sceneLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addLayout(m_sceneLayout);

    m_keyMappingPushButton->setFocusPolicy(Qt::NoFocus);
    // Called directly to give the three stateful controls their first look: mapping on, phone
    // cursor off, sound off.
    on_keymapping_toggle_changed(true);
    on_phone_cursor_state_changed(false);
    on_audio_state_changed(false);

    // The id is read at the time of the click, not captured, because each key map may give the
    // default scene another one.
    connect(m_defaultSceneBtn, &QPushButton::clicked, this,
            [this]() { emit changeSceneBtnClick(m_defaultSceneBtn->property(kSceneIdProperty).toInt()); });

    // By hand rather than by name: the public state slots share the on_ prefix.
    const struct
    {
        // Must match the name passed to addButton exactly: it is looked up at run time, and a
        // misspelt one compiles, finds no button and leaves the click unconnected with just a Qt
        // warning.
        const char *button;
        void (QUIBToolBox::*slot)();
    } clicks[] = {
        {"btnReturn", &QUIBToolBox::on_btnReturn_clicked},
        {"btnHome", &QUIBToolBox::on_btnHome_clicked},
        {"btnTaskList", &QUIBToolBox::on_btnTaskList_clicked},
        {"btnVolZovo", &QUIBToolBox::on_btnVolZovo_clicked},
        {"btnVolMinus", &QUIBToolBox::on_btnVolMinus_clicked},
        {"btnPWR", &QUIBToolBox::on_btnPWR_clicked},
        {"btnExpandNotifyPannel", &QUIBToolBox::on_btnExpandNotifyPannel_clicked},
        {"btnFullScreen", &QUIBToolBox::on_btnFullScreen_clicked},
        {"btnShowMappings", &QUIBToolBox::on_btnShowMappings_clicked},
        {"btnKeyboardSetting", &QUIBToolBox::on_btnKeyboardSetting_clicked},
        {"btnMore", &QUIBToolBox::on_btnMore_clicked},
        {"btnHide", &QUIBToolBox::on_btnHide_clicked},
        {"btnScreenoff", &QUIBToolBox::on_btnScreenoff_clicked},
        {"btnPhoneCursor", &QUIBToolBox::on_btnPhoneCursor_clicked},
        {"btnAudio", &QUIBToolBox::on_btnAudio_clicked},
    };
    for (const auto &click : clicks)
        connect(findChild<QPushButton *>(click.button), &QPushButton::clicked, this, click.slot);
    // Connected apart from the table because this slot takes the checked flag, which does not fit
    // the table's parameterless slot type.
    connect(m_keyMappingPushButton, &QPushButton::clicked, this, &QUIBToolBox::on_keyMappingPushButton_clicked);
}

QUIBToolBox::~QUIBToolBox() = default;

// The name does double duty, as object name for the later lookup and as selector in the button's
// style. "btnHome" with "btn_home_normal.png" gives "QPushButton#btnHome { border-image:
// url(:/assets/images/btn_home_normal.png); }". With an empty hover image there is no hover rule
// for the picture, and only the background from the box's sheet changes.
QPushButton *QUIBToolBox::addButton(QWidget *parent, QVBoxLayout *layout, const char *name, const QString &image,
                                    const QString &hoverImage, const QString &toolTip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    // A click must not take the keyboard focus, or the next keystrokes would go to the button
    // instead of the widget that had it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("class", "btn_3keys");
    button->setToolTip(toolTip);
    QString style = QString("QPushButton#%1 { border-image: url(%2%3); }").arg(name, kImages, image);
    if (!hoverImage.isEmpty())
        style += QString(" QPushButton#%1:hover { border-image: url(%2%3); }").arg(name, kImages, hoverImage);
    button->setStyleSheet(style);
    layout->addWidget(button);
    return button;
}

// In the box's own coordinates. The frame is a child of m_main, so its geometry() would be
// relative to that; mapTo adds up the offsets of the parents in between.
QRect QUIBToolBox::keyMappingFrameRect() const
{
    return QRect(m_keyMappingFrame->mapTo(this, QPoint(0, 0)), m_keyMappingFrame->size());
}

QRect QUIBToolBox::defaultSceneBtnRect() const
{
    return QRect(m_defaultSceneBtn->mapTo(this, QPoint(0, 0)), m_defaultSceneBtn->size());
}

QWidget *QUIBToolBox::keyMappingFrame() const
{
    return m_keyMappingFrame;
}

QPushButton *QUIBToolBox::defaultSceneButton() const
{
    return m_defaultSceneBtn;
}

QPushButton *QUIBToolBox::showMappingsButton() const
{
    return m_btnShowMappings;
}

// The scene buttons in key map order, without the default one. The pointers last only until the
// next key map with scenes is loaded, which deletes these buttons.
QList<QPushButton *> QUIBToolBox::sceneButtons() const
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < m_sceneLayout->count(); ++i) {
        if (auto *button = qobject_cast<QPushButton *>(m_sceneLayout->itemAt(i)->widget()))
            buttons.append(button);
    }
    return buttons;
}

// A memo that starts with an ideograph gives that single character, which is one UTF-16 unit in
// the tested range, so left(1) cannot split it. Otherwise, also with an empty memo, the first two
// characters of the name are used: "Driving" becomes "Dr".
QString QUIBToolBox::sceneButtonText(const QString &name, const QString &memo)
{
    if (OverlayText::startsWithIdeograph(memo))
        return memo.left(1);
    return OverlayText::leftChars(name, 2);
}

// Rebuilds the scene buttons from the key map. New buttons carry no highlight, so on_scene_changed
// has to follow a load to mark the current scene. A map without scenes only hides the frame; the
// earlier buttons and toggle key stay as they were behind it.
void QUIBToolBox::on_keyMappingSceneLoaded(KeyMapChangeInfo info)
{
    if (info.scenses.isEmpty()) {
        m_keyMappingFrame->hide();
        return;
    }
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so both
    // are deleted here, the widget first because it is reached through the item.
    while (QLayoutItem *item = m_sceneLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Kept under its stored name, since the toggle's click sends it out in that form; the tooltip
    // shows the readable label.
    m_keyMappingToggleKey = info.switchKey;
    m_keyMappingPushButton->setToolTip(OverlayText::plainToolTip(
        QString("%1 [ %2 ]").arg(tr("Key mapping toggle switch"), keyLabel(m_keyMappingToggleKey))));

    for (const KeyMapChangeInfo::ScenseEntry &entry : qAsConst(info.scenses)) {
        const QString hotKey = entry.hotKey.isEmpty() ? QString() : QString("[ %1 ]").arg(keyLabel(entry.hotKey));
        QPushButton *button = nullptr;
        if (!entry.isDefault) {
            button = new QPushButton(m_keyMappingGroupBox);
            button->setFixedSize(20, 20);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFlat(false);
            button->setCursor(Qt::PointingHandCursor);
            button->setProperty(kSceneIdProperty, entry.id);
            button->setText(sceneButtonText(entry.name, entry.memo));
            // Set before show(): the [class="scene"] selector is matched when the button is
            // polished, and a later change of the property would not restyle it by itself.
            button->setProperty("class", "scene");
            connect(button, &QPushButton::clicked, this, [this, button]() {
                const int id = button->property(kSceneIdProperty).toInt();
                sendBoxEvent("box_changescene");
                emit changeSceneBtnClick(id);
            });
            button->show();
            m_sceneLayout->addWidget(button);
        } else {
            // The default scene gets no new button and keeps its "Df" text. Should a map list
            // several defaults, the last one's id and tooltip remain.
            m_defaultSceneBtn->setProperty(kSceneIdProperty, entry.id);
            button = m_defaultSceneBtn;
        }
        // One arg() call with all three texts fills the places in a single pass, so a scene name
        // containing "%2" is not taken for a placeholder. Name "Drive", a key labelled F1 and memo
        // "car" give "Drive [ F1 ] car"; without a key the middle part is empty.
        button->setToolTip(OverlayText::plainToolTip(QString("%1 %2 %3").arg(entry.name, hotKey, entry.memo)));
    }
    m_keyMappingFrame->show();
}

// Highlights the button whose id equals the given number and resets all the others. "2" marks
// scene 2; a text that is not a number leaves ok false and marks none.
void QUIBToolBox::on_scene_changed(QString sceneId)
{
    bool ok = false;
    const int id = sceneId.toInt(&ok);
    auto mark = [ok, id](QWidget *widget) {
        const QVariant value = widget->property(kSceneIdProperty);
        // Without the isValid() check a default button that was never given an id would read as 0
        // and light up for scene 0.
        widget->setStyleSheet(sceneStyle(ok && value.isValid() && value.toInt() == id));
    };
    mark(m_defaultSceneBtn);
    for (QPushButton *button : sceneButtons())
        mark(button);
}

// Shows a state decided elsewhere and emits nothing. Disabling the group box greys and blocks all
// scene buttons at once, the default one included.
void QUIBToolBox::on_keymapping_toggle_changed(bool isOn)
{
    m_keyMappingPushButton->setStyleSheet(
        QString("QPushButton#keyMappingPushButton {border-image: url(:/assets/images/%1);}")
            .arg(isOn ? "toggle-on.png" : "toggle-off.png"));
    m_keyMappingGroupBox->setEnabled(isOn);
}

// Replaces the button's whole style sheet, including the one from addButton, so the selector and
// picture are written out in full. The same holds for the sound button below.
void QUIBToolBox::on_phone_cursor_state_changed(bool isOn)
{
    m_btnPhoneCursor->setStyleSheet(QString("QPushButton#btnPhoneCursor {border-image: url(:/assets/images/%1);}")
                                        .arg(isOn ? "cursor_enable.png" : "cursor_disable.png"));
}

void QUIBToolBox::on_audio_state_changed(bool isOn)
{
    m_btnAudio->setStyleSheet(QString("QPushButton#btnAudio {border-image: url(:/assets/images/%1);}")
                                  .arg(isOn ? "audio_enable.png" : "audio_disable.png"));
}

// The pattern of the plain click slots below: record the usage first, emit last, so that nothing
// here runs after the receiver has acted.
void QUIBToolBox::on_btnReturn_clicked()
{
    sendBoxEvent("box_back");
    emit androidReturnClick();
}

void QUIBToolBox::on_btnHome_clicked()
{
    sendBoxEvent("box_home");
    emit androidHomeClick();
}

void QUIBToolBox::on_btnTaskList_clicked()
{
    sendBoxEvent("box_task");
    emit androidTaskListClick();
}

void QUIBToolBox::on_btnVolZovo_clicked()
{
    sendBoxEvent("box_volup");
    emit androidVolZovo();
}

void QUIBToolBox::on_btnVolMinus_clicked()
{
    sendBoxEvent("box_voldown");
    emit androidVolMinus();
}

void QUIBToolBox::on_btnPWR_clicked()
{
    sendBoxEvent("box_power");
    emit androidPwrClick();
}

void QUIBToolBox::on_btnExpandNotifyPannel_clicked()
{
    sendBoxEvent("box_notice");
    emit androidExpandNotifyClick();
}

void QUIBToolBox::on_btnFullScreen_clicked()
{
    sendBoxEvent("box_fullscreen");
    emit fullScreenPlayClick();
}

// Unlike the cursor and sound buttons, this one keeps its own state: it flips at once, and the
// signal carries the new value, not a request to toggle.
void QUIBToolBox::on_btnShowMappings_clicked()
{
    sendBoxEvent("box_showmapping");
    m_showMappings = !m_showMappings;
    m_btnShowMappings->setStyleSheet(showMappingsStyle(m_showMappings));
    emit showMappingsSignal(m_showMappings);
}

void QUIBToolBox::on_btnKeyboardSetting_clicked()
{
    sendBoxEvent("box_keysetter");
    emit keyboardSettingClick();
}

void QUIBToolBox::on_btnMore_clicked()
{
    // The icon is chosen before the buttons change, so a hidden notification button means they are
    // about to appear and "less" is right.
    m_btnMore->setStyleSheet(m_btnExpandNotifyPannel->isHidden()
                                 ? QStringLiteral("border-image: url(:/assets/images/less.png);")
                                 : QStringLiteral("border-image: url(:/assets/images/more.png);"));
    // isHidden() rather than !isVisible(): the latter is also true while a parent is hidden,
    // whatever the button's own state.
    m_btnExpandNotifyPannel->setVisible(m_btnExpandNotifyPannel->isHidden());
    m_btnPWR->setVisible(m_btnPWR->isHidden());
    m_btnShowMappings->setVisible(m_btnShowMappings->isHidden());
}

// Only asks to be hidden; the box does not change its own visibility.
void QUIBToolBox::on_btnHide_clicked()
{
    sendBoxEvent("box_hidetools");
    emit btnHideClick();
}

// Sends the key map's switch key, not an on or off state; the picture changes when
// on_keymapping_toggle_changed is called. The button is not checkable, so the flag carries no
// information.
void QUIBToolBox::on_keyMappingPushButton_clicked(bool checked)
{
    Q_UNUSED(checked)
    sendBoxEvent("box_keymappingtoggle");
    qDebug() << "QUIBToolBox::on_keyMappingPushButton_toggled";
    emit keymappingToggleClick(m_keyMappingToggleKey);
}

// One button serves both directions and keeps no state, so the receiver has to know whether the
// screen is to go on or off.
void QUIBToolBox::on_btnScreenoff_clicked()
{
    sendBoxEvent("box_screenoff");
    emit androidScreenoffClick();
}

// The icon stays as it is until on_phone_cursor_state_changed reports the result; the sound button
// waits for its state slot in the same way.
void QUIBToolBox::on_btnPhoneCursor_clicked()
{
    sendBoxEvent("box_cursor");
    emit phoneCursorClick();
}

void QUIBToolBox::on_btnAudio_clicked()
{
    sendBoxEvent("box_audio");
    emit audioClick();
}
