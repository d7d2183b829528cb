/*
 * Runs the key mapping editor: it loads an app's key map, lays one scene over a picture of the
 * screen and writes edits back into the map. openScene fills the property tree, places the two
 * fixed icons for the D-pad and the shooting mode, and has rows made for the other named keys;
 * clearSceneView takes all this down and has to run before another scene is opened. m_dpadNodeId
 * and m_shootingNodeId tie the fixed icons to nodes of the open scene, with -1 for none. Work that
 * must not run under a modal dialog waits in a queue that a timer polls.
 */
#include "keymappermanagerwindow.h"

#include "keyiconlabel.h"
#include "keyitembase.h"
#include "keymappermanagerwindowform.h"
#include "keysstagewidget.h"

#include "foundation/config/quibconstants.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/widgets/flowlayout.h"
#include "keymapping/keynames/keyname.h"
#include "keymapping/model/keymapstore.h"
#include "panels/propertysetting.h"
#include "qttreepropertybrowser.h"
#include "qtvariantproperty.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>

namespace {
const QColor kShootingKeyColor(QStringLiteral("#EC808D"));
const QColor kHotKeyColor(QStringLiteral("#81d3f8"));
} // namespace

// Borrows the manager and the browser. The properties it points to belong to the manager: after
// the manager's clear() they are gone, and createProperties has to make new ones before a value is
// set.
ScenePropertyTree::ScenePropertyTree(QtVariantPropertyManager *m, QtTreePropertyBrowser *b)
    : manager(m)
    , browser(b)
{}

// Adds a full set on each call, so browser and manager have to be emptied first.
void ScenePropertyTree::createProperties()
{
    name = manager->addProperty(QVariant::String, QCoreApplication::translate("KeyMapperManagerWindow", "name"));
    isDefault =
        manager->addProperty(QVariant::Bool, QCoreApplication::translate("KeyMapperManagerWindow", "Default scene"));
    isDefault->setEnabled(false);
    description =
        manager->addProperty(QVariant::String, QCoreApplication::translate("KeyMapperManagerWindow", "Description"));
    wheelForSwipe = manager->addProperty(
        QVariant::Bool, QCoreApplication::translate("KeyMapperManagerWindow", "Mouse wheel for swiping"));
    showDot = manager->addProperty(QVariant::Bool,
                                   QCoreApplication::translate("KeyMapperManagerWindow", "Show red dot aiming"));
    dotPos =
        manager->addProperty(QVariant::PointF, QCoreApplication::translate("KeyMapperManagerWindow", "Position %"));
    showDot->addSubProperty(dotPos);
    // dotPos is left out: as a sub-property of showDot it appears below it, not as an entry of its
    // own.
    for (QtVariantProperty *p : {name, isDefault, description, wheelForSwipe, showDot})
        browser->addProperty(p);
    for (QtBrowserItem *item : browser->topLevelItems())
        browser->setExpanded(item, false);
    browser->setHeaderVisible(false);
}

KeyMapperManagerWindow::KeyMapperManagerWindow(QWidget *parent, QString modelName, QString packageName, QString serial)
    : QMainWindow(parent)
    , ui(new Ui::KeyMapperManagerWindow)
{
    m_variantManager = new QtVariantPropertyManager(this);
    m_variantFactory = new QtVariantEditorFactory(this);
    // Not started here: whenNoModal does that once there is something to wait for. While it runs,
    // it looks every 50 ms whether the modal dialog is gone.
    m_modalWait.setInterval(50);
    connect(&m_modalWait, &QTimer::timeout, this, &KeyMapperManagerWindow::processModalQueue);

    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/assets/images/keyboard.png")));
    setWindowTitle(QStringLiteral("QUIB+ | %1 -- ").arg(tr("Keyboard setting")) +
                   QLatin1String(QuibConstants::kApiBaseUrl));
    setFocusPolicy(Qt::StrongFocus);
    // The picker follows the pointer over the whole window, children included.
    setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    // Builds the stage, the fixed icons and the tree that openScene relies on. The key map is not
    // loaded yet, so the shooting icon shows the key of the initial map until openScene or
    // clearSceneView draws it again.
    initUi();

    m_modelName = modelName;
    m_packageName = packageName;
    m_serial = serial;
    // Both paths and the key map itself are looked up by model and package, so those members have
    // to be set before this.
    m_keyMappingPath = getAppKeyMappingPath(m_modelName, m_packageName);
    m_userKeyMappingPath = getUserKeyMappingPath(m_modelName, m_packageName, true);
    loadKeyMap();

    // A black picture gives the stage a ratio of 16 to 9 until loadScreencap brings another one.
    m_screencap = QPixmap(960, 540);
    m_screencap.fill(Qt::black);
    showScreencap();
    updatePicker(m_pickedPixel.x(), m_pickedPixel.y());

    ui->dpadSlider->installEventFilter(this);
    ui->shootingModeSlider->installEventFilter(this);

    loadScenesList();
    // openScene accepts a null scene, so having none to open needs no special case here.
    openScene(m_keyMap.getScenseById(currentSceneId()));

    // Menus without entries of use are kept out of sight.
    ui->cloudMenu->setTitle(QString());
    ui->sceneMenu->setTitle(QString());
    ui->cloudMenu->menuAction()->setVisible(false);
    ui->sceneMenu->menuAction()->setVisible(false);

    LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_show, QStringLiteral("keysetter"), -1);
    LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_start_set_key, m_packageName, -1);

    ui->fingerPrintLabel->setText(ui->fingerPrintLabel->text().arg(tr("Finger print toturial")));

    // Only when neither a user mapping nor a cloud mapping exists is the quick setup offered, five
    // seconds later. Passing this as context drops the call if the window is gone by then.
    if (readUserKeyMapping(m_modelName, m_packageName).isEmpty() &&
        readCloudKeyMapping(m_modelName, m_packageName).isEmpty())
        QTimer::singleShot(5000, this, [this]() { offerQuickConfig(); });

    m_scriptMenu = new QMenu(tr("Add script"), this);
    m_scriptMenu->setToolTipsVisible(true);
    const struct
    {
        QString text;
        QString tip;
    } templates[] = {
        {tr("[Advanced]") + " " + tr("Completely blank"), tr("Users customize according to their needs")},
        {tr("[Template]") + " " + tr("Tap & Release mouse"),
         tr("When the key is pressed, it clicks at a position, then release mouse cursor")},
        {tr("[Template]") + " " + tr("Tap & Release mouse (Holding)"),
         tr("Same as above, but when the key is released, it clicks at the same position and goes into "
            "gunshot mode")},
        {tr("[Template]") + " " + tr("Temporarily release mouse cursor"),
         tr("Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released")},
    };
    // The bound is the length of the table and has to grow with it. Each action carries its index,
    // 0 to 3, as a string, so reordering the table changes which number the slot gets for an
    // entry.
    for (int i = 0; i < 4; ++i) {
        auto *action = new QAction(templates[i].text, m_scriptMenu);
        action->setToolTip(templates[i].tip);
        action->setData(QString::number(i));
        connect(action, &QAction::triggered, this, &KeyMapperManagerWindow::on_addScriptKeyBtnActionTriggered);
        m_scriptMenu->addAction(action);
        m_scriptActions.append(action);
    }
}

// Factory and manager are children of this window and would go with it anyway, but deleting them
// by hand fixes the order: first the browser is emptied, then the factory goes, then the manager
// it serves.
KeyMapperManagerWindow::~KeyMapperManagerWindow()
{
    m_modalWait.stop();
    if (m_propertySetting)
        delete m_propertySetting.data();
    // The tree lets go of the properties before their manager goes.
    ui->sceneVariantEditor->clear();
    delete m_sceneTree;
    delete m_variantFactory;
    delete m_variantManager;
    delete ui;
}

// Meant to run once, after setupUi: a second call would make a second stage, pair of icons and set
// of shortcuts.
void KeyMapperManagerWindow::initUi()
{
    m_tapLayout = new FlowLayout(ui->tapScrollAreaWidgetContents, -1, -1, -1);
    m_tapLayout->setSpacing(8);
    m_tapLayout->setContentsMargins(8, 0, 8, 0);

    m_stage = new KeysStageWidget(ui->gameStage);
    connect(m_stage, &KeysStageWidget::tryAddTap, this, &KeyMapperManagerWindow::addTapByClick);

    // The two fixed icons are made once and reused by each scene: hidden here, shown by
    // placeFixedIcon and hidden again by clearSceneView. The icons of the rows come and go with
    // their scene.
    m_dpadIcon = new KeyIconLabel(m_stage);
    m_dpadIcon->setIcon(m_dpadIconPath, QString());
    m_dpadIcon->setHeightUnits(96);
    m_dpadIcon->doStageIconReGeo(m_stage->size(), m_stage->size());
    m_dpadIcon->hide();
    m_shootingIcon = new KeyIconLabel(m_stage);
    m_shootingIcon->setIconPixmap(
        getKeyIconPixmap(keyCodeToDisplayName(0, m_keyMap.getForceMouseMoveReleaseKey()), kShootingKeyColor));
    m_shootingIcon->doStageIconReGeo(m_stage->size(), m_stage->size());
    m_shootingIcon->hide();
    // Both icons sit at places relative to the stage, so their geometry has to be worked out again
    // whenever it is resized.
    for (KeyIconLabel *icon : {m_dpadIcon, m_shootingIcon})
        connect(m_stage, &KeysStageWidget::stageResize, icon, &KeyIconLabel::doStageIconReGeo);

    ui->shootingModeTriggerLbl->setAlignment(Qt::AlignCenter);
    ui->shootingModeTriggerLbl->setScaledContents(true);
    ui->shootingModeTriggerLbl->setPixmap(QPixmap(m_quoteLeftIconPath));

    ui->sceneVariantEditor->setFactoryForManager(m_variantManager, m_variantFactory);
    ui->sceneVariantEditor->setHeaderVisible(false);
    m_sceneTree = new ScenePropertyTree(m_variantManager, ui->sceneVariantEditor);
    ui->sceneVariantEditor->show();

    // Both icons share these slots, which learn from sender() which icon is meant; they therefore
    // work only when reached through a signal.
    for (KeyIconLabel *icon : {m_dpadIcon, m_shootingIcon}) {
        connect(icon, &KeyIconLabel::moveIcon, this, &KeyMapperManagerWindow::on_iconLabel_moved);
        connect(icon, &KeyIconLabel::mouseEnter, this, &KeyMapperManagerWindow::on_iconLabel_enter);
        connect(icon, &KeyIconLabel::mouseLeave, this, &KeyMapperManagerWindow::on_iconLabel_leave);
        connect(icon, &KeyIconLabel::rightButtonDown, this, &KeyMapperManagerWindow::on_iconLabel_rightclicked);
    }
    // idClicked comes from user clicks only, so openScene can check a radio button without setting
    // off this slot, though it does not block the group.
    connect(ui->buttonGroup, &QButtonGroup::idClicked, this, &KeyMapperManagerWindow::on_dpadRadioButtonGroup_toggled);

    QStringList keys{QStringLiteral("Ctrl+P")};
    // i % 10 turns 10 into 0, so this gives Ctrl+1 to Ctrl+9 and then Ctrl+0. With the Alt row and
    // Ctrl+P that makes 21 shortcuts, all led to one slot.
    for (int i = 1; i <= 10; ++i)
        keys << QStringLiteral("Ctrl+%1").arg(i % 10);
    for (int i = 1; i <= 10; ++i)
        keys << QStringLiteral("Ctrl+Alt+%1").arg(i % 10);
    for (const QString &key : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &KeyMapperManagerWindow::pickerShortcutActived);
    }
    ui->dpadGroupBox->installEventFilter(this);
    ui->shootingModeTriggerLbl->installEventFilter(this);
}

void KeyMapperManagerWindow::sendButtonEvent(const QString &label)
{
    LogService::instance()->sendEvent(AnalyticsNames::page_keysetter, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_keysetter_btn_click, label, -1);
}

// With no stored mapping the map is actively emptied and given default keys, because on a reload
// it may still hold the scenes of an earlier one.
void KeyMapperManagerWindow::loadKeyMap()
{
    const QString text = readKeyMapping(m_modelName, m_packageName);
    if (text.isEmpty()) {
        m_keyMap.getScenses()->clear();
        m_keyMap.setHeader(QString(), 0, Qt::Key_F12, Qt::Key_F11, Qt::Key_QuoteLeft);
        // The scene list was changed directly through its pointer, so the lookup tables have to be
        // brought in line by hand.
        m_keyMap.rebuildLookupTables();
    } else {
        m_keyMap.loadFromJson(text);
    }
}

void KeyMapperManagerWindow::setKeyControlsEnabled(bool enabled)
{
    // The list type is spelled out because the widgets are of different classes, from which no
    // common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->dpadGroupBox, ui->shootingGroupBox, ui->generalGroupBox,
                                                       ui->editSceneShortcutButton, ui->editSceneFingerPrintBtn,
                                                       ui->clearButton, ui->sceneVariantEditor})
        w->setEnabled(enabled);
}

// The slot is disconnected while the tree is filled, else each setValue would reach
// sceneValueChanged like an edit by the user. Blocking the manager's signals would not do, since
// the browser needs them to build and show the tree.
void KeyMapperManagerWindow::fillSceneProperties(KeyMapObj::Scense *scene)
{
    disconnect(m_variantManager, &QtVariantPropertyManager::valueChanged, this,
               &KeyMapperManagerWindow::sceneValueChanged);
    // The browser lets go of the old properties before the manager deletes them, the same order as
    // in the destructor.
    ui->sceneVariantEditor->clear();
    m_variantManager->clear();
    m_sceneTree->createProperties();
    m_sceneTree->name->setValue(scene->scene_name);
    m_sceneTree->isDefault->setValue(scene->is_default);
    m_sceneTree->description->setValue(scene->memo);
    m_sceneTree->wheelForSwipe->setValue(scene->wheel_for_swipe);
    m_sceneTree->showDot->setValue(scene->is_show_dot);
    // The scene stores the dot as fractions and the tree shows percent: 0.25 appears as 25.
    m_sceneTree->dotPos->setValue(QPointF(double(scene->dot_pos_x) * 100.0, double(scene->dot_pos_y) * 100.0));
    // The disconnect at the top keeps this at one connection, however often scenes are opened.
    connect(m_variantManager, &QtVariantPropertyManager::valueChanged, this,
            &KeyMapperManagerWindow::sceneValueChanged);
}

void KeyMapperManagerWindow::refreshShootingKey()
{
    // The key is read from the key map, not from a scene, so it is the same whichever scene is
    // open.
    const QString name = keyCodeToDisplayName(0, m_keyMap.getForceMouseMoveReleaseKey());
    const QPixmap pixmap = getKeyIconPixmap(name, kShootingKeyColor);
    m_shootingIcon->setIconPixmap(pixmap);
    // The new pixmap may differ in size from the last one, so the icon's geometry is worked out
    // again.
    m_shootingIcon->doStageIconReGeo(m_stage->size(), m_stage->size());
    ui->shootingModeTriggerLbl->setPixmap(pixmap);
    ui->shootingModeDesc->setText(tr("Press [ %1 ] to On/Off").arg(name));
}

// The position is set before the geometry is worked out, so that the icon shows up in its new
// place. raise() lifts it above the other icons on the stage.
void KeyMapperManagerWindow::placeFixedIcon(KeyIconLabel *icon, QPointF pos)
{
    icon->setRelativePos(pos);
    icon->doStageIconReGeo(m_stage->size(), m_stage->size());
    icon->show();
    icon->raise();
}

// Only the null case clears the view. For a real scene, rows are added to those already there and
// the group boxes are only ever checked, so an earlier scene has to be taken down with
// clearSceneView first.
void KeyMapperManagerWindow::openScene(KeyMapObj::Scense *scene)
{
    if (!scene) {
        // No scene flagged default: nothing is open until the user opens one.
        clearSceneView();
        ui->sceneShortcutIcon->clear();
        ui->sceneShortcutLbl->clear();
        setKeyControlsEnabled(false);
        return;
    }
    setKeyControlsEnabled(true);
    // The row makers below get the scene by a fresh lookup with this id, so they do not depend on
    // the pointer staying valid while rows are added.
    const int sceneId = scene->id;
    fillSceneProperties(scene);
    showSceneHotKey(jsonKeyNameToDisplayName(scene->hot_key));
    refreshShootingKey();

    // The sliders show stored values; filling them must not write them back.
    const QSignalBlocker blockDpad(ui->dpadSlider);
    const QSignalBlocker blockShoot(ui->shootingModeSlider);
    const QSignalBlocker blockBoundary(ui->hasBoundaryCheckbox);
    // A blocked group box still enables its children when it is checked; only its signals are held
    // back.
    const QSignalBlocker blockDpadBox(ui->dpadGroupBox);
    const QSignalBlocker blockShootBox(ui->shootingGroupBox);

    // Copies: the row makers below may not hold pointers into the lists.
    const QVector<KeyMapObj::KeyMapNode> keyNodes = scene->key_mapping;
    const QVector<KeyMapObj::MouseMoveNode> mouseNodes = scene->mouse_move_mapping;
    // Nodes whose key has no display name get no row. Their ids are gathered here and the nodes
    // removed from the key map after both loops, so merely opening a scene can change the map.
    QList<int> dropKeys;
    QList<int> dropMice;
    // The row makers get the address of this loop copy, which is gone after the pass, so they have
    // to copy whatever they keep.
    for (KeyMapObj::KeyMapNode node : keyNodes) {
        const QString name = keyCodeToDisplayName(node.key.modifiers, node.key.key);
        switch (node.node_type) {
        case KeyMapObj::arrow_keys:
            // The D-pad has no row; its id is remembered so that the fixed icon's slots can find
            // the node. If a scene held several such nodes, the last one would win.
            m_dpadNodeId = node.id;
            // Only the up key decides: W checks one radio button, any other key the other.
            if (node.up.key == Qt::Key_W)
                ui->dpadQuibRadio->setChecked(true);
            else
                ui->dpadUldrRadio->setChecked(true);
            placeFixedIcon(m_dpadIcon, QPointF(node.node_pos_x, node.node_pos_y));
            ui->dpadGroupBox->setChecked(true);
            // The slider counts in thousandths and int() drops the rest: a radius of 0.1257
            // becomes 125.
            ui->dpadSlider->setValue(int(node.radius * 1000));
            break;
        case KeyMapObj::press_release:
        case KeyMapObj::single_click:
            if (name.isEmpty())
                dropKeys << node.id;
            else
                addTapItem(sceneId, &node, name, QPointF(node.node_pos_x, node.node_pos_y));
            break;
        // Script keys and the kind below are placed by their display position, unlike taps, whose
        // icon sits on the node position.
        case KeyMapObj::script_key:
            if (name.isEmpty())
                dropKeys << node.id;
            else
                addScriptKeyItem(m_keyMap.getScenseById(sceneId), &node, name,
                                 QPointF(node.display_pos_x, node.display_pos_y), false);
            break;
        case KeyMapObj::dymaic_pos_key:
            if (name.isEmpty())
                dropKeys << node.id;
            else
                addSmartKeyItem(m_keyMap.getScenseById(sceneId), &node, name,
                                QPointF(node.display_pos_x, node.display_pos_y), false);
            break;
        // Other node types get neither row nor icon, but stay in the key map.
        default:
            break;
        }
    }
    for (KeyMapObj::MouseMoveNode node : mouseNodes) {
        if (node.node_type == KeyMapObj::MMT_FIRE) {
            m_shootingNodeId = node.id;
            placeFixedIcon(m_shootingIcon, QPointF(node.pos_x, node.pos_y));
            ui->hasBoundaryCheckbox->setChecked(node.has_boundary);
            // The checkbox's signals are blocked here, so the slider has to be enabled or disabled
            // by hand to match it.
            ui->shootingModeSlider->setEnabled(node.has_boundary);
            ui->shootingModeSlider->setValue(int(node.boundary_radius * 1000));
            ui->shootingGroupBox->setChecked(true);
        } else if (node.node_type == KeyMapObj::MMT_VIEW) {
            const QString name = keyCodeToDisplayName(node.active_key.modifiers, node.active_key.key);
            if (name.isEmpty())
                dropMice << node.id;
            else
                addFreeLookItem(QPointF(node.pos_x, node.pos_y), &node, m_keyMap.getScenseById(sceneId), name, false);
        }
    }
    for (int id : dropKeys)
        m_keyMap.removeKeyMapNode(sceneId, id, true);
    for (int id : dropMice)
        m_keyMap.removeMouseMoveNode(sceneId, id, true);
    m_stage->graphicsView()->hide();
}

// Finds the largest rectangle with the picture's ratio that fits the frame, and centres it. For
// 960 by 540 in a frame of 1000 by 500, full width would need a height of 562, so the height
// becomes 500, the width 888 and the left offset 56.
void KeyMapperManagerWindow::fitScreencap()
{
    const QSize area = ui->mainStageFrm->size();
    // A frame without a size has nothing to fit into; the next resize tries again.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // The height is a divisor below, so an empty picture is replaced first.
    if (m_screencap.isNull() || m_screencap.width() <= 0 || m_screencap.height() <= 0) {
        m_screencap = QPixmap(960, 540);
        m_screencap.fill(Qt::black);
    }
    const float r = float(m_screencap.width()) / float(m_screencap.height());
    int w;
    int h;
    // Both branches end in the same kind of fit and differ only in the side they try first: width
    // for wide pictures, height for tall or square ones.
    if (r > 1) {
        w = area.width();
        h = int(area.width() / r);
        if (h > area.height()) {
            h = area.height();
            w = int(area.height() * r);
        }
    } else {
        h = area.height();
        w = int(area.height() * r);
        if (w > area.width()) {
            w = area.width();
            h = int(area.width() / r);
        }
    }
    ui->gameStage->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
    // Scales from the full m_screencap each time, not from the pixmap on show, so repeated
    // resizing does not blur the picture further.
    ui->gameStage->setPixmap(m_screencap.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Covers gameStage from its own origin, so that relative icon places refer to the picture and
    // not to the frame around it.
    m_stage->setGeometry(0, 0, w, h);
}

// Shows the picture unscaled. Fitting it to the frame is left to fitScreencap, which loadScreencap
// calls right after this and the constructor leaves to the first show.
void KeyMapperManagerWindow::showScreencap()
{
    if (m_screencap.isNull() || m_screencap.width() <= 0 || m_screencap.height() <= 0) {
        m_screencap = QPixmap(960, 540);
        m_screencap.fill(Qt::black);
    }
    ui->gameStage->setPixmap(m_screencap);
    rebuildPaddedScreencap();
}

void KeyMapperManagerWindow::loadScreencap(QString filePath)
{
    QPixmap picture;
    if (QFileInfo::exists(filePath))
        picture.load(filePath);
    // A missing, empty or undecodable file shows the blank picture.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        picture = QPixmap(960, 540);
        picture.fill(Qt::black);
    }
    m_screencap = picture;
    // A smaller picture may leave the picked pixel outside: x = 1200 becomes 959 in a picture 960
    // wide. An unset pick stays at -1, since qMin does not raise it.
    m_pickedPixel.setX(qMin(m_pickedPixel.x(), m_screencap.width() - 1));
    m_pickedPixel.setY(qMin(m_pickedPixel.y(), m_screencap.height() - 1));
    showScreencap();
    fitScreencap();
    if (m_pickedPixel.x() != -1)
        updatePicker(m_pickedPixel.x(), m_pickedPixel.y());
}

// Arrow keys move the pick by one picture pixel and stop at the edges; before anything is picked
// they do nothing. Every key is accepted, used or not, so none is passed on to a parent.
void KeyMapperManagerWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_pickedPixel.x() != -1) {
        int x = m_pickedPixel.x();
        int y = m_pickedPixel.y();
        // At least 1, so that w - 1 and h - 1 cannot become -1, the mark for no pick.
        const int w = qMax(1, m_screencap.width());
        const int h = qMax(1, m_screencap.height());
        switch (event->key()) {
        case Qt::Key_Left:
            x = qMax(x - 1, 0);
            break;
        case Qt::Key_Right:
            x = qMin(x + 1, w - 1);
            break;
        case Qt::Key_Up:
            y = qMax(y - 1, 0);
            break;
        case Qt::Key_Down:
            y = qMin(y + 1, h - 1);
            break;
        default:
            event->accept();
            return;
        }
        m_pickedPixel = QPoint(x, y);
        updatePicker(x, y);
    }
    event->accept();
}

void KeyMapperManagerWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitScreencap();
    if (m_propertySetting && m_propertySetting->isVisible())
        m_propertySetting->setGeometry(
            QRect(ui->keysPanelWidget->mapTo(this, QPoint(0, 0)), ui->keysPanelWidget->size()));
}

void KeyMapperManagerWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The frame's size can still change up to the first show, so the picture is fitted once more
    // then; later changes come through resizeEvent.
    if (!m_shownOnce) {
        fitScreencap();
        m_shownOnce = true;
    }
}

// The window deletes itself once closed, so whoever opened it must not rely on a plain pointer
// afterwards. deleteLater waits until this event is done, which keeps the object alive for the
// base class call.
void KeyMapperManagerWindow::closeEvent(QCloseEvent *event)
{
    deleteLater();
    QMainWindow::closeEvent(event);
}

// Reacts without consuming: the events go on to the base class and to their widgets.
bool KeyMapperManagerWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // These events come only because WA_Hover is set on the window, and their position is in
    // window coordinates.
    if (watched == this && type == QEvent::HoverMove) {
        pickOnHover(static_cast<QHoverEvent *>(event)->pos());
    } else if (watched == ui->dpadGroupBox) {
        // A widget with WA_Hover gets hover events besides plain Enter and Leave, so the icon may
        // be told twice of one entry or exit.
        if (type == QEvent::HoverEnter || type == QEvent::Enter)
            m_dpadIcon->doMouseEnter();
        else if (type == QEvent::HoverLeave || type == QEvent::Leave)
            m_dpadIcon->doMouseLeave();
    } else if (watched == ui->shootingModeTriggerLbl) {
        if (type == QEvent::HoverEnter || type == QEvent::Enter) {
            m_shootingIcon->doMouseEnter();
            ui->shootingModeTriggerLbl->setStyleSheet(m_iconHoverStyle);
        } else if (type == QEvent::HoverLeave || type == QEvent::Leave) {
            m_shootingIcon->doMouseLeave();
            ui->shootingModeTriggerLbl->setStyleSheet(m_iconNormalStyle);
        }
    } else if (watched == ui->dpadSlider || watched == ui->shootingModeSlider) {
        if (type == QEvent::HoverLeave || type == QEvent::Leave)
            m_stage->graphicsView()->hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Expects m_propertySetting to be set by the caller. Saving and closing lead to the same slot, and
// the unique connections let this run again for the same panel without doubling the calls.
void KeyMapperManagerWindow::showPropertySetting()
{
    if (!m_propertySetting)
        return;
    m_propertySetting->setGeometry(QRect(ui->keysPanelWidget->mapTo(this, QPoint(0, 0)), ui->keysPanelWidget->size()));
    connect(m_propertySetting.data(), &PropertySetting::settingSaved, this,
            &KeyMapperManagerWindow::on_propertysetting_close, Qt::UniqueConnection);
    connect(m_propertySetting.data(), &PropertySetting::settingClose, this,
            &KeyMapperManagerWindow::on_propertysetting_close, Qt::UniqueConnection);
    m_propertySetting->show();
    m_propertySetting->raise();
}

void KeyMapperManagerWindow::closePropertyPanel()
{
    if (!m_propertySetting)
        return;
    PropertySetting *panel = m_propertySetting.data();
    // Both signals are cut before the panel is hidden, so nothing it emits on its way out can lead
    // back into the close slot.
    disconnect(panel, &PropertySetting::settingSaved, this, &KeyMapperManagerWindow::on_propertysetting_close);
    disconnect(panel, &PropertySetting::settingClose, this, &KeyMapperManagerWindow::on_propertysetting_close);
    panel->hide();
    // The panel may be the one whose signal brought us here.
    panel->deleteLater();
    // Cleared at once because the panel lives on until deleteLater takes effect; until then the
    // methods here would take it for an open one.
    m_propertySetting.clear();
}

void KeyMapperManagerWindow::clearSceneView()
{
    m_dpadIcon->setIcon(m_dpadIconPath, QString());
    m_dpadIcon->setHeightUnits(96);
    m_dpadIcon->doStageIconReGeo(m_stage->size(), m_stage->size());
    m_dpadIcon->hide();
    m_shootingIcon->setIconPixmap(
        getKeyIconPixmap(keyCodeToDisplayName(0, m_keyMap.getForceMouseMoveReleaseKey()), kShootingKeyColor));
    m_shootingIcon->doStageIconReGeo(m_stage->size(), m_stage->size());
    m_shootingIcon->hide();
    // From here on the icon slots ignore both fixed icons, until openScene ties them to nodes
    // again.
    m_dpadNodeId = -1;
    m_shootingNodeId = -1;
    closePropertyPanel();
    // hide() takes effect at once while deleteLater waits, so a row or icon whose own signal led
    // here stays alive until its handler has returned. The icon is handled apart from the row
    // because it is made without a parent.
    for (KeyItemBase *row : qAsConst(m_keyItems)) {
        if (row->iconLabel()) {
            row->iconLabel()->hide();
            row->iconLabel()->deleteLater();
        }
        row->hide();
        row->deleteLater();
    }
    m_tapLayout->clearLayout(nullptr, true);
    m_keyItems.clear();
    {
        // Unchecking the boxes must not look like the user switching the D-pad or the shooting
        // mode off. The braces end the blocking right afterwards.
        const QSignalBlocker blockDpadBox(ui->dpadGroupBox);
        const QSignalBlocker blockShootBox(ui->shootingGroupBox);
        ui->dpadGroupBox->setChecked(false);
        ui->shootingGroupBox->setChecked(false);
    }
    // Stays disconnected until fillSceneProperties connects it again for the next scene.
    disconnect(m_variantManager, &QtVariantPropertyManager::valueChanged, this,
               &KeyMapperManagerWindow::sceneValueChanged);
    ui->sceneVariantEditor->clear();
    m_variantManager->clear();
    // The properties went with the manager's clear(), so the six pointers are reset rather than
    // left dangling.
    m_sceneTree->name = m_sceneTree->isDefault = m_sceneTree->description = nullptr;
    m_sceneTree->wheelForSwipe = m_sceneTree->showDot = m_sceneTree->dotPos = nullptr;
}

// Callbacks run in the order they came, and never from within this call: even with no dialog open,
// fn waits for the next timer tick.
void KeyMapperManagerWindow::whenNoModal(std::function<void()> fn)
{
    m_modalQueue.append(std::move(fn));
    if (!m_modalWait.isActive())
        m_modalWait.start();
}

void KeyMapperManagerWindow::processModalQueue()
{
    if (QApplication::activeModalWidget())
        return;
    // Stopped before the callbacks run. One that queues more work through whenNoModal starts it
    // again.
    m_modalWait.stop();
    // A callback may delete the window; self is then null, and the loop ends before another member
    // is touched.
    QPointer<KeyMapperManagerWindow> self = this;
    while (self && !m_modalQueue.isEmpty() && !QApplication::activeModalWidget()) {
        // Taken out of the queue before it runs, so a tick in a nested event loop cannot run it a
        // second time.
        std::function<void()> fn = m_modalQueue.takeFirst();
        fn();
    }
    // The loop also ends when a callback leaves a modal dialog open; the rest then waits for that
    // one to close.
    if (self && !m_modalQueue.isEmpty())
        m_modalWait.start();
}

void KeyMapperManagerWindow::requestReload()
{
    // The queue is a member, so the callback goes with the window and may hold a plain this. The
    // panel is closed first because the map it was opened on is about to be loaded again.
    whenNoModal([this]() {
        closePropertyPanel();
        reloadKeyMap();
    });
}

void KeyMapperManagerWindow::on_appBindToFront(QString packageName)
{
    Q_UNUSED(packageName)
}

// Fixed icons of the D-pad and the shooting mode.

void KeyMapperManagerWindow::on_iconLabel_moved(QPointF pos)
{
    // Called directly, not through a signal, this gives null, and neither branch applies.
    auto *icon = qobject_cast<KeyIconLabel *>(sender());
    const int sceneId = currentSceneId();
    if (icon == m_dpadIcon && m_dpadNodeId != -1) {
        KeyMapObj::KeyMapNode *stored = m_keyMap.getKeyMapNode(sceneId, m_dpadNodeId);
        if (!stored)
            return;
        // The change is made on a copy and handed to the key map's update method, not written
        // through the stored pointer.
        KeyMapObj::KeyMapNode node = *stored;
        node.display_pos_x = node.node_pos_x = pos.x();
        node.display_pos_y = node.node_pos_y = pos.y();
        m_keyMap.updateKeyMapNode(sceneId, node, true);
        // A panel left open could still hold the node as it was before the move.
        closePropertyPanel();
    } else if (icon == m_shootingIcon && m_shootingNodeId != -1) {
        KeyMapObj::MouseMoveNode *stored = m_keyMap.getMouseMoveNode(sceneId, m_shootingNodeId);
        if (!stored)
            return;
        KeyMapObj::MouseMoveNode node = *stored;
        node.display_pos_x = node.pos_x = pos.x();
        node.display_pos_y = node.pos_y = pos.y();
        m_keyMap.updateMouseMoveNode(sceneId, node, true);
        closePropertyPanel();
    }
}

// The other half of the shared highlight: eventFilter lights the icon when its controls are
// hovered, and this marks the controls when the icon is.
void KeyMapperManagerWindow::on_iconLabel_enter()
{
    auto *icon = qobject_cast<KeyIconLabel *>(sender());
    if (icon == m_dpadIcon && m_dpadNodeId != -1) {
        m_dpadIcon->doMouseEnter();
        ui->dpadKeysLabel->setStyleSheet(QStringLiteral("color:red"));
    } else if (icon == m_shootingIcon && m_shootingNodeId != -1) {
        ui->shootingModeTriggerLbl->setStyleSheet(m_iconHoverStyle);
        m_shootingIcon->doMouseEnter();
    }
}

void KeyMapperManagerWindow::on_iconLabel_leave()
{
    auto *icon = qobject_cast<KeyIconLabel *>(sender());
    if (icon == m_dpadIcon && m_dpadNodeId != -1) {
        m_dpadIcon->doMouseLeave();
        ui->dpadKeysLabel->setStyleSheet(QString());
    } else if (icon == m_shootingIcon && m_shootingNodeId != -1) {
        ui->shootingModeTriggerLbl->setStyleSheet(m_iconNormalStyle);
        m_shootingIcon->doMouseLeave();
    }
}

// Calls the slots of the matching buttons directly, so a right click on an icon does the same as
// the button. Inside them sender() is the icon, not a button.
void KeyMapperManagerWindow::on_iconLabel_rightclicked()
{
    auto *icon = qobject_cast<KeyIconLabel *>(sender());
    if (icon == m_dpadIcon && m_dpadNodeId != -1)
        on_dpadCodeButton_clicked();
    else if (icon == m_shootingIcon && m_shootingNodeId != -1)
        on_shootingCodeButton_clicked();
}
