/*
 * Builds the editor window's widgets, layouts and menus in code, then sets their texts and
 * connects the window's slots. setupUi() does the building, leaves the texts to retranslateUi()
 * and ends with the connecting. Object names tie the parts together: style sheet rules select by
 * them, and slots such as on_addSceneBtn_clicked() are found by them, so a renamed widget can lose
 * both. Qt parents own the widgets; the class's members only point to them.
 */
#include "keymappermanagerwindowform.h"

#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/screenplacement.h"
#include "qttreepropertybrowser.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name carries the extension but no folder: "save.png" is looked up in the Qt resources as
// ":/assets/images/save.png".
QIcon image(const char *name)
{
    return QIcon(QStringLiteral(":/assets/images/") + QLatin1String(name));
}

// Being a template, it gives back the widget's own type, so a widget can be created, named and
// stored in its member in one statement. cls sets a dynamic "class" property that style sheet
// rules can select on; null leaves it unset.
template <typename T>
T *named(T *widget, const char *name, const char *cls = nullptr)
{
    widget->setObjectName(QLatin1String(name));
    if (cls)
        widget->setProperty("class", QLatin1String(cls));
    return widget;
}

// The button comes back without text, which retranslateUi() sets, and outside any layout, so the
// caller has to add it to one.
QToolButton *toolButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = named(new QToolButton(parent), name, "size-lv3");
    button->setIcon(image(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// A common least width of 64 pixels helps the fields behind the captions to line up. It is only a
// minimum, so a longer translation still fits by widening its column or row.
QLabel *rowLabel(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name, "text-lv1");
    label->setMinimumWidth(64);
    return label;
}

} // namespace

// Call it once for each window and before other code uses the members, as they get their values
// here. The order matters: content first, then menus, then texts, and the connecting last.
void Ui::KeyMapperManagerWindow::setupUi(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("KeyMapperManagerWindow"));
    window->resize(1280, 800);
    // The "#" selectors are object names given through named() below, so a name has to be changed
    // in both places.
    window->setStyleSheet(QuibStyle::commonStyleSheet() +
                          QStringLiteral("#header { border-bottom: 1px solid rgb(215, 215, 215); }\n"
                                         "#leftsider { border-right: 1px solid rgb(215, 215, 215); }\n"
                                         "#dpadGroupBox, #shootingGroupBox, #generalGroupBox { background: white; }\n"
                                         "#tapScrollArea, #tapScrollAreaWidgetContents { border: none; }\n"
                                         "#mainStageFrm { background: rgb(242, 242, 242); }\n"));

    centralwidget = named(new QWidget(window), "centralwidget", "bg-lv0");
    auto *root = new QVBoxLayout(centralwidget);
    // No margins or gaps here, so the lines that the style sheet draws under the header and beside
    // the scene column run right to the edges.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Tool bar.
    header = named(new QFrame(centralwidget), "header", "bg-box-lv0");
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    refreshButton = toolButton(header, "refreshButton", "refresh.png");
    saveButton = toolButton(header, "saveButton", "save.png");
    clearButton = toolButton(header, "clearButton", "clear.png");
    resetButton = toolButton(header, "resetButton", "redo.png");
    quickConfigButton = toolButton(header, "quickConfigButton", "quick_config.png");
    for (QToolButton *b : {refreshButton, saveButton, clearButton, resetButton, quickConfigButton})
        headerLayout->addWidget(b);
    headerLayout->addStretch(1);
    phoneGoneLabel = named(new QLabel(header), "phoneGoneLabel", "text-red");
    // Without this, text that looks like HTML would be shown as markup. The label is hidden
    // explicitly, so it stays out of sight when the window is shown.
    phoneGoneLabel->setTextFormat(Qt::PlainText);
    phoneGoneLabel->hide();
    headerLayout->addWidget(phoneGoneLabel);
    root->addWidget(header);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    root->addLayout(body, 1);

    // Scene column.
    leftsider = named(new QFrame(centralwidget), "leftsider", "bg-box-lv0");
    // This column and the keys panel have fixed widths, 240 and 392, so only the centre grows and
    // shrinks. At the starting width of 1280 the centre gets 648, and the picture 632 after two
    // margins of 8.
    leftsider->setFixedWidth(240);
    auto *left = new QVBoxLayout(leftsider);
    left->setContentsMargins(8, 8, 8, 8);
    auto *sceneHead = new QHBoxLayout;
    label = named(new QLabel(leftsider), "label", "size-lv2");
    sceneHead->addWidget(label, 1);
    addSceneBtn = named(new QPushButton(leftsider), "addSceneBtn");
    addSceneBtn->setIcon(image("add.png"));
    copySceneBtn = named(new QPushButton(leftsider), "copySceneBtn");
    copySceneBtn->setIcon(image("copy.png"));
    deleteSceneBtn = named(new QPushButton(leftsider), "deleteSceneBtn");
    deleteSceneBtn->setIcon(image("clear.png"));
    for (QPushButton *b : {addSceneBtn, copySceneBtn, deleteSceneBtn}) {
        b->setFixedSize(28, 28);
        sceneHead->addWidget(b);
    }
    left->addLayout(sceneHead);
    scenesListWidget = named(new QListWidget(leftsider), "scenesListWidget");
    // The list takes the spare height, which holds settingsButton at the bottom.
    left->addWidget(scenesListWidget, 1);
    settingsButton = named(new QPushButton(leftsider), "settingsButton");
    settingsButton->setIcon(image("setting.png"));
    left->addWidget(settingsButton);
    body->addWidget(leftsider);

    // Picture and the open scene's settings.
    auto *centre = new QVBoxLayout;
    centre->setContentsMargins(8, 8, 8, 8);
    mainStageFrm = named(new QFrame(centralwidget), "mainStageFrm");
    // With both fixed columns and the margins, the content needs at least 240 + 392 + 480 + 16 =
    // 1128 pixels across, more than a 1024-pixel screen has. Raising this minimum brings the
    // scroll bars in on wider screens too.
    mainStageFrm->setMinimumSize(480, 270);
    mainStageFrm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The frame has no layout, so gameStage gets no place or size here; the code that shows the
    // picture has to set them.
    gameStage = named(new QLabel(mainStageFrm), "gameStage");
    centre->addWidget(mainStageFrm, 1);

    auto *sceneRow = new QHBoxLayout;
    sceneRow->setSpacing(12);
    auto *sceneCol = new QVBoxLayout;
    auto *fpRow = new QHBoxLayout;
    editSceneFingerPrintBtn = named(new QPushButton(centralwidget), "editSceneFingerPrintBtn");
    fpRow->addWidget(editSceneFingerPrintBtn);
    fingerPrintLabel = named(new QLabel(centralwidget), "fingerPrintLabel");
    // The text from retranslateUi() is HTML with a link; a click on it reaches
    // on_fingerPrintLabel_linkActivated().
    fingerPrintLabel->setTextFormat(Qt::RichText);
    fpRow->addWidget(fingerPrintLabel, 1);
    sceneCol->addLayout(fpRow);
    auto *hotRow = new QHBoxLayout;
    label_61 = rowLabel(centralwidget, "label_61");
    hotRow->addWidget(label_61);
    sceneShortcutIcon = named(new QLabel(centralwidget), "sceneShortcutIcon");
    // A fixed size keeps the row from shifting when showSceneHotKey() swaps or clears the icon.
    sceneShortcutIcon->setFixedSize(36, 28);
    sceneShortcutIcon->setAlignment(Qt::AlignCenter);
    hotRow->addWidget(sceneShortcutIcon);
    sceneShortcutLbl = named(new QLabel(centralwidget), "sceneShortcutLbl");
    sceneShortcutLbl->setTextFormat(Qt::PlainText);
    hotRow->addWidget(sceneShortcutLbl, 1);
    editSceneShortcutButton = named(new QPushButton(centralwidget), "editSceneShortcutButton");
    hotRow->addWidget(editSceneShortcutButton);
    sceneCol->addLayout(hotRow);
    sceneVariantEditor = named(new QtTreePropertyBrowser(centralwidget), "sceneVariantEditor");
    sceneVariantEditor->setMinimumHeight(140);
    sceneCol->addWidget(sceneVariantEditor, 1);
    // The scene's settings take the spare width, while the picker column beside them keeps to what
    // its content asks for.
    sceneRow->addLayout(sceneCol, 1);

    auto *pickerCol = new QGridLayout;
    zoomShowZone = named(new QLabel(centralwidget), "zoomShowZone", "border-lv1");
    zoomShowZone->setFixedSize(160, 160);
    pickerCol->addWidget(zoomShowZone, 0, 0, 1, 2);
    label_2 = rowLabel(centralwidget, "label_2");
    pickerCol->addWidget(label_2, 1, 0);
    currPosPecentageLabel = named(new QLabel(centralwidget), "currPosPecentageLabel");
    pickerCol->addWidget(currPosPecentageLabel, 1, 1);
    currPosCoordLabel = named(new QLabel(centralwidget), "currPosCoordLabel");
    pickerCol->addWidget(currPosCoordLabel, 2, 1);
    currPosColorDemoLabel = named(new QLabel(centralwidget), "currPosColorDemoLabel");
    currPosColorDemoLabel->setFixedSize(16, 16);
    currPosColorDemoLabel->setStyleSheet(QStringLiteral("image:url(:/assets/images/nocolor.png)"));
    pickerCol->addWidget(currPosColorDemoLabel, 3, 0, Qt::AlignRight);
    currPosColorLabel = named(new QLabel(centralwidget), "currPosColorLabel");
    pickerCol->addWidget(currPosColorLabel, 3, 1);
    currPosRGB = named(new QLabel(centralwidget), "currPosRGB");
    pickerCol->addWidget(currPosRGB, 4, 1);
    // Row 5 holds nothing; it takes the spare height, so that rows 0 to 4 stay together at the
    // top.
    pickerCol->setRowStretch(5, 1);
    sceneRow->addLayout(pickerCol);
    centre->addLayout(sceneRow);
    body->addLayout(centre, 1);

    // Keys panel.
    keysPanelWidget = named(new QWidget(centralwidget), "keysPanelWidget", "bg-lv0");
    keysPanelWidget->setFixedWidth(392);
    auto *keys = new QVBoxLayout(keysPanelWidget);
    keys->setContentsMargins(8, 8, 8, 8);
    keys->setSpacing(8);

    dpadGroupBox = named(new QGroupBox(keysPanelWidget), "dpadGroupBox");
    dpadGroupBox->setCheckable(true);
    // setCheckable(true) leaves the box checked, so it has to be switched off afterwards. While it
    // is off, Qt disables everything inside it. Starting values like this one are set before the
    // slots are connected, so they don't set off the window's handlers.
    dpadGroupBox->setChecked(false);
    auto *dpad = new QGridLayout(dpadGroupBox);
    dpadKeysLabel = rowLabel(dpadGroupBox, "dpadKeysLabel");
    dpad->addWidget(dpadKeysLabel, 0, 0);
    dpadQuibRadio = named(new QRadioButton(dpadGroupBox), "dpadQuibRadio");
    dpadQuibRadio->setChecked(true);
    dpadUldrRadio = named(new QRadioButton(dpadGroupBox), "dpadUldrRadio");
    // The group keeps only one of the two radio buttons on. It isn't a widget and goes in no
    // layout; as a child of the window it is deleted with it.
    buttonGroup = new QButtonGroup(window);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->addButton(dpadQuibRadio);
    buttonGroup->addButton(dpadUldrRadio);
    dpad->addWidget(dpadQuibRadio, 0, 1);
    dpad->addWidget(dpadUldrRadio, 0, 2);
    dpadCodeButton = named(new QPushButton(dpadGroupBox), "dpadCodeButton");
    dpadCodeButton->setIcon(image("setting.png"));
    dpadCodeButton->setFixedSize(28, 28);
    dpad->addWidget(dpadCodeButton, 0, 3);
    label_32 = rowLabel(dpadGroupBox, "label_32");
    dpad->addWidget(label_32, 1, 0);
    dpadSlider = named(new QSlider(Qt::Horizontal, dpadGroupBox), "dpadSlider");
    dpadSlider->setRange(10, 600);
    dpadSlider->setValue(90);
    // Spans columns 1 to 3, so the slider runs under both radio buttons and the settings button.
    dpad->addWidget(dpadSlider, 1, 1, 1, 3);
    keys->addWidget(dpadGroupBox);

    shootingGroupBox = named(new QGroupBox(keysPanelWidget), "shootingGroupBox");
    shootingGroupBox->setCheckable(true);
    shootingGroupBox->setChecked(false);
    auto *shoot = new QGridLayout(shootingGroupBox);
    label_29 = rowLabel(shootingGroupBox, "label_29");
    shoot->addWidget(label_29, 0, 0);
    shootingModeTriggerLbl = named(new QLabel(shootingGroupBox), "shootingModeTriggerLbl");
    shootingModeTriggerLbl->setFixedSize(36, 28);
    shoot->addWidget(shootingModeTriggerLbl, 0, 1);
    shootingModeDesc = named(new QLabel(shootingGroupBox), "shootingModeDesc", "text-lv1");
    shootingModeDesc->setTextFormat(Qt::PlainText);
    shoot->addWidget(shootingModeDesc, 0, 2);
    shootingCodeButton = named(new QPushButton(shootingGroupBox), "shootingCodeButton");
    shootingCodeButton->setIcon(image("setting.png"));
    shootingCodeButton->setFixedSize(28, 28);
    shoot->addWidget(shootingCodeButton, 0, 3);
    label_42 = rowLabel(shootingGroupBox, "label_42");
    shoot->addWidget(label_42, 1, 0);
    hasBoundaryCheckbox = named(new QCheckBox(shootingGroupBox), "hasBoundaryCheckbox");
    hasBoundaryCheckbox->setChecked(true);
    shoot->addWidget(hasBoundaryCheckbox, 1, 1, 1, 3);
    label_43 = rowLabel(shootingGroupBox, "label_43");
    shoot->addWidget(label_43, 2, 0);
    shootingModeSlider = named(new QSlider(Qt::Horizontal, shootingGroupBox), "shootingModeSlider");
    // The range has to come before the value: a new slider runs from 0 to 99, so 500 would be cut
    // to 99 and stay there after the range was widened.
    shootingModeSlider->setRange(10, 2000);
    shootingModeSlider->setValue(500);
    shoot->addWidget(shootingModeSlider, 2, 1, 1, 3);
    label_60 = rowLabel(shootingGroupBox, "label_60");
    shoot->addWidget(label_60, 3, 0);
    freeViewKeyBtn = named(new QPushButton(shootingGroupBox), "freeViewKeyBtn");
    freeViewKeyBtn->setIcon(image("eye.png"));
    shoot->addWidget(freeViewKeyBtn, 3, 1, 1, 3);
    // Column 2, with the key's description, takes the spare width, so the icon before it and the
    // settings button after it stay small.
    shoot->setColumnStretch(2, 1);
    keys->addWidget(shootingGroupBox);

    generalGroupBox = named(new QGroupBox(keysPanelWidget), "generalGroupBox");
    auto *general = new QVBoxLayout(generalGroupBox);
    label_46 = named(new QLabel(generalGroupBox), "label_46", "text-lv1");
    general->addWidget(label_46);
    tapScrollArea = named(new QScrollArea(generalGroupBox), "tapScrollArea");
    // Lets the content widget follow the size of the view, so that rows put into it can use the
    // full width.
    tapScrollArea->setWidgetResizable(true);
    tapScrollArea->setFrameShape(QFrame::NoFrame);
    // Made without a parent, because setWidget() takes ownership of it.
    tapScrollAreaWidgetContents = named(new QWidget, "tapScrollAreaWidgetContents");
    tapScrollArea->setWidget(tapScrollAreaWidgetContents);
    general->addWidget(tapScrollArea, 1);
    auto *adders = new QHBoxLayout;
    addScriptKeyBtn = named(new QPushButton(generalGroupBox), "addScriptKeyBtn");
    addScriptKeyBtn->setIcon(image("code.png"));
    addSmartKeyBtn = named(new QPushButton(generalGroupBox), "addSmartKeyBtn");
    addSmartKeyBtn->setIcon(image("rule.png"));
    adders->addWidget(addScriptKeyBtn);
    adders->addWidget(addSmartKeyBtn);
    general->addLayout(adders);
    // The only box in this panel with a stretch, so spare height goes to the scrolling list and
    // not to the D-pad and shooting boxes.
    keys->addWidget(generalGroupBox, 1);
    body->addWidget(keysPanelWidget);

    // The editor is larger than some screens (1024 x 600): there it scrolls.
    window->setCentralWidget(ScreenPlacement::scrollingHost(centralwidget, window));
    // From here on window->centralWidget() is what scrollingHost() returned, while the member
    // centralwidget still points to the content. Code that wants one must not use the other.
    window->centralWidget()->setObjectName(QStringLiteral("centralScrollArea"));

    // Menus.
    menubar = named(new QMenuBar(window), "menubar");
    // The window owns the actions, not the menus, and connectSlotsByName() finds them among its
    // children.
    auto action = [window](const char *name) { return named(new QAction(window), name); };
    actionNew_keys_config = action("actionNew_keys_config");
    actionOpen_keys_config = action("actionOpen_keys_config");
    actionSave_file = action("actionSave_file");
    actionSave_as = action("actionSave_as");
    actionShow_touch = action("actionShow_touch");
    actionHide_touch = action("actionHide_touch");
    actionOpen_config_folder = action("actionOpen_config_folder");
    actionDeleteCustomConfig = action("actionDeleteCustomConfig");
    actionDeleteCloudConfig = action("actionDeleteCloudConfig");
    actionAdd_new_scene = action("actionAdd_new_scene");
    actionImport_screencap = action("actionImport_screencap");
    actionScreencap_from_devices = action("actionScreencap_from_devices");
    actionShow_pointer = action("actionShow_pointer");
    actionHide_pointer = action("actionHide_pointer");
    actionDownload_config = action("actionDownload_config");
    actionUpload_config = action("actionUpload_config");
    fileMenu = named(new QMenu(menubar), "fileMenu");
    sceneMenu = named(new QMenu(menubar), "sceneMenu");
    screencapMenu = named(new QMenu(menubar), "screencapMenu");
    menuDevice = named(new QMenu(menubar), "menuDevice");
    cloudMenu = named(new QMenu(menubar), "cloudMenu");
    menubar->addMenu(fileMenu);
    menubar->addMenu(sceneMenu);
    menubar->addMenu(screencapMenu);
    menubar->addMenu(menuDevice);
    menubar->addMenu(cloudMenu);
    fileMenu->addAction(actionOpen_config_folder);
    fileMenu->addSeparator();
    fileMenu->addAction(actionDeleteCustomConfig);
    fileMenu->addAction(actionDeleteCloudConfig);
    sceneMenu->addAction(actionAdd_new_scene);
    screencapMenu->addAction(actionImport_screencap);
    screencapMenu->addAction(actionScreencap_from_devices);
    menuDevice->addAction(actionShow_pointer);
    menuDevice->addAction(actionHide_pointer);
    cloudMenu->addAction(actionDownload_config);
    cloudMenu->addAction(actionUpload_config);
    window->setMenuBar(menubar);

    // Comes before the connecting, so that filling in the texts sets off no slot.
    retranslateUi(window);
    // Looks among the window's children for the object named in each slot of the form
    // on_name_signal, so it has to run after everything has been created and named. A widget made
    // later needs its own connect().
    QMetaObject::connectSlotsByName(window);
}

// Changes texts and tool tips only, so it can be called again after a change of language. Each
// call also puts back the starting texts of the position and colour labels and of the finger print
// link, so whatever was written there since has to be written again. The notes that begin with a
// colon are passed on to translators; keep each one right above its tr().
void Ui::KeyMapperManagerWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(tr("Keyboard setting"));
    //: Button: takes a new screenshot of the phone to place keys on.
    refreshButton->setText(tr("Screencap"));
    saveButton->setText(tr("Save"));
    clearButton->setText(tr("Clear All"));
    //: Button: puts the default key map back.
    resetButton->setText(tr("Reset Def"));
    //: Button: opens the guided quick set-up of a key map.
    quickConfigButton->setText(tr("Guide"));
    label->setText(tr("Scenes"));
    //: Button: settings that hold for the whole key map.
    settingsButton->setText(tr("Global Configs"));
    editSceneFingerPrintBtn->setText(tr("Scene finger print"));
    // The "%1" is not filled in here, so the link's wording has to be put in after this call. The
    // target "#" only makes the text a link; the click handler ignores it.
    fingerPrintLabel->setText(QStringLiteral("<html><head/><body><p><a href=\"#\"><span style=\" text-decoration: "
                                             "underline; color:#03a7f6;\">%1</span></a></p></body></html>"));
    label_61->setText(tr("Scene shortcut"));
    editSceneShortcutButton->setText(tr("Edit Key"));
    //: Label in front of the coordinates of the point under the mouse.
    label_2->setText(tr("Coord"));
    // These starting figures hold no words, so they don't go through tr(). They show until other
    // code replaces them.
    currPosPecentageLabel->setText(QStringLiteral("123, 1024"));
    currPosCoordLabel->setText(QStringLiteral("123, 1024"));
    currPosColorLabel->setText(QStringLiteral("#None"));
    currPosRGB->setText(QStringLiteral("(-1,-1,-1)"));
    dpadGroupBox->setTitle(tr("D-Pad"));
    //: Label: which keys move the direction pad.
    dpadKeysLabel->setText(tr("Keys"));
    dpadQuibRadio->setText(QStringLiteral("WASD"));
    // The arrows aren't ASCII, so the file has to stay in an encoding that the compiler reads
    // correctly.
    dpadUldrRadio->setText(QStringLiteral("↑↓←→"));
    // The button has only a picture, so the tool tip is its one piece of text.
    dpadCodeButton->setToolTip(tr("Settings"));
    //: Slider label: how far the finger may move.
    label_32->setText(tr("Range"));
    shootingGroupBox->setTitle(tr("Shooting Mode"));
    //: Label: the key that turns shooting mode on and off.
    label_29->setText(tr("On/Off"));
    shootingCodeButton->setToolTip(tr("Settings"));
    //: Check box label: keep the aiming finger inside an area of the screen.
    label_42->setText(tr("Boundary"));
    label_43->setText(tr("Range"));
    label_60->setText(tr("Free Look"));
    freeViewKeyBtn->setText(tr("Add FreeLook Key"));
    freeViewKeyBtn->setToolTip(tr("Add free look key"));
    generalGroupBox->setTitle(tr("Other Keys"));
    // Tap keys have no button of their own in this box; this line tells the user how to add them.
    label_46->setText(tr("Click on screencap to add Tap Key"));
    addScriptKeyBtn->setText(tr("Add Script Key"));
    addSmartKeyBtn->setText(tr("Add Smart Key"));
    //: Menu title.
    fileMenu->setTitle(tr("File"));
    //: Menu title: key-map scenes (sets of keys for one game screen).
    sceneMenu->setTitle(tr("Scene"));
    screencapMenu->setTitle(tr("Screencap"));
    //: Menu title: the phone.
    menuDevice->setTitle(tr("Device"));
    //: Menu title: key maps shared online.
    cloudMenu->setTitle(tr("Cloud"));
    actionOpen_config_folder->setText(tr("Open config folder"));
    actionDeleteCustomConfig->setText(tr("Delete custom config"));
    actionDeleteCustomConfig->setToolTip(tr("Delete custom config file if exist"));
    actionDeleteCloudConfig->setText(tr("Delete downloaded cloud config"));
    actionDeleteCloudConfig->setToolTip(tr("Delete downloaded cloud config file"));
    actionAdd_new_scene->setText(tr("Add new scene"));
    actionImport_screencap->setText(tr("Import screencap file"));
    actionScreencap_from_devices->setText(tr("Screencap from devices"));
    actionShow_pointer->setText(tr("Show pointer"));
    actionHide_pointer->setText(tr("Hide pointer"));
    actionDownload_config->setText(tr("Download config"));
    actionUpload_config->setText(tr("Upload config"));
    //: Menu item: a new key map.
    actionNew_keys_config->setText(tr("New"));
    actionOpen_keys_config->setText(tr("Open file"));
    actionSave_file->setText(tr("Save file"));
    actionSave_as->setText(tr("Save as"));
    actionShow_touch->setText(tr("Show touch"));
    actionHide_touch->setText(tr("Hide touch"));
}
