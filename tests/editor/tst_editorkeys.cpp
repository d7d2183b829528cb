// Adding and editing every key kind in the editor: real windows under Xvfb,
// the key picker and message boxes answered from inside their own loops, and
// each addition read back through a saved file.

#include "editortestutil.h"

#include "editor/keyiconlabel.h"
#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "editor/keysstagewidget.h"
#include "keymapping/keynames/keyname.h"
#include "panels/dpadpropertysetting.h"
#include "panels/globalpropertysetting.h"
#include "panels/gunsightpropertysetting.h"
#include "panels/mousenodepropertysetting.h"
#include "panels/qwertydialog.h"
#include "panels/scriptkeypropertysetting.h"
#include "panels/smartkeypropertysetting.h"
#include "qttreepropertybrowser.h"
#include "qtvariantproperty.h"
#include "support/privatexmain.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

using EditorTest::BoxAnswerer;
using K = KeyMapObj;

namespace {

const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.example.keys");

// One scene "A" (hot key H) with the given key nodes and mouse-move nodes.
QByteArray keyMapJson(const QString &keyNodes, const QString &mouseNodes = QString())
{
    // Both node arguments are pasted in as they are: several nodes must already be joined by
    // commas, and an empty string leaves an empty array. The three-argument arg() fills all places
    // in one pass, so a percent sign inside a node is not taken for a later place.
    return QString(R"({"force_mapping_switch":"Key_F12","force_scenes_switch":"Key_F11",)"
                   R"("force_mouse_move_release":"Key_QuoteLeft","version_num":1,"match_pkg":"%1",)"
                   R"("scenes":[{"scene_name":"A","hot_key":"Key_H","is_default":true,)"
                   R"("key_mapping":[%2],"mouse_move_mapping":[%3]}]})")
        .arg(kPackage, keyNodes, mouseNodes)
        .toUtf8();
}

// Places the tap in the middle by default, so tests that add keys by clicking choose points away
// from 0.5 / 0.5.
QString tapJson(const QString &key, double x = 0.5, double y = 0.5)
{
    return QString(R"({"node_type":"press_release","key":"%1","node_pos_x":%2,"node_pos_y":%3})")
        .arg(key)
        .arg(x)
        .arg(y);
}

// Chooses a key in the next key picker (an empty name closes it).
void pickNext(const QString &keyName)
{
    // Call this before the step that opens the picker, since that step does not return until the
    // picker is answered. The timer looks every 10 ms and lives until it meets a picker, so use it
    // only where one will open.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, keyName]() {
        auto *picker = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        // Stopped before the choice is made, so events handled during the click cannot bring a
        // second tick. It is deleted later because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (keyName.isEmpty())
            picker->close();
        else
            picker->keyRadio(keyName)->click();
    });
    timer->start();
}

// The key map as the next load sees it.
std::unique_ptr<KeyMapObj> reloaded(KeyMapObj *map)
{
    // Goes through a real file, so a field that is not written or not read back shows up as a
    // difference. The file is read before the directory is removed on return. If the save fails,
    // the map comes back with nothing loaded.
    QTemporaryDir dir;
    auto fresh = std::make_unique<KeyMapObj>();
    if (map->save(dir.filePath("user.json")))
        fresh->loadFromJson(QString::fromUtf8(QuibTest::readFile(dir.filePath("user.json"))));
    return fresh;
}

// Returns the first top-level row with this exact name, or null. Callers use the result at once,
// so the label must match the panel's text, as in "Range %". The cast relies on the panel filling
// its browser with variant properties.
QtVariantProperty *treeRow(QtTreePropertyBrowser *browser, const QString &label)
{
    for (QtBrowserItem *i : browser->topLevelItems()) {
        if (i->property()->propertyName() == label)
            return static_cast<QtVariantProperty *>(i->property());
    }
    return nullptr;
}

} // namespace

// Each test opens its own editor on a small key map, works its real widgets and then checks one of
// two views: scene() for the map in memory, reloaded() for what a save keeps. Pickers and message
// boxes block, so their answers are always prepared before the step that opens them. init() and
// cleanup() keep files, event names and windows from passing between tests.
class TestEditorKeys : public QObject
{
    Q_OBJECT

    QPointer<KeyMapperManagerWindow> m_editor;

    KeyMapperManagerWindow *open(const QByteArray &json)
    {
        // The file has to be in place before the constructor, which is given only the model and
        // package to find it by.
        EditorTest::placeKeyMap(kModel, kPackage, "user", json);
        m_editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
        // A fixed size, so that the room for the rows' texts and the stage does not depend on the
        // window's default.
        m_editor->resize(1400, 860);
        m_editor->show();
        if (!QTest::qWaitForWindowExposed(m_editor))
            qWarning("editor not exposed");
        return m_editor;
    }
    // The scene being edited in memory, unsaved changes included. It is asked for afresh each
    // time, so the checks see the current lists.
    K::Scense *scene() { return m_editor->keyMap()->getScenseById(m_editor->currentSceneId()); }
    void clickStage(QPoint at)
    {
        // The press goes straight to the label under the icons, in that label's coordinates.
        // sendEvent() returns only when the handler has finished, picker included, so callers can
        // check the result on the next line.
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor->stage()->backgroundLabel(), &press);
    }

private slots:
    void init()
    {
        EditorTest::removeKeyMaps(kPackage);
        // Taking the names also empties the list, so a test sees only events sent after this
        // point.
        EditorTest::takeEventNames();
    }

    void cleanup()
    {
        delete m_editor.data();
        // Widgets closed with deleteLater() wait for an event loop that may not run between tests;
        // this destroys them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void tapByClickTable_data()
    {
        QTest::addColumn<QString>("keyName"); // empty: the picker is closed
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<int>("actionType");
        QTest::addColumn<int>("key");
        // A key or button that can be held becomes press_release, so the touch lasts as long as
        // the press.
        QTest::newRow("digit holds") << "1" << int(K::press_release) << int(K::AT_KEY) << int(Qt::Key_1);
        QTest::newRow("middle button holds") << "MMB" << int(K::press_release) << int(K::AT_MOUSE) << 4;
        // A wheel step has no release to wait for, so the same click on the stage makes a
        // single_click node instead.
        QTest::newRow("wheel up taps") << "WhlUp" << int(K::single_click) << int(K::AT_MOUSE) << 0x4000001;
        // The value -1 marks the row where no node is expected; the other columns are then not
        // read.
        QTest::newRow("cancelled") << "" << -1 << -1 << -1;
    }
    void tapByClickTable()
    {
        QFETCH(QString, keyName);
        QFETCH(int, nodeType);
        QFETCH(int, actionType);
        QFETCH(int, key);
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        const QSize size = w->stage()->size();
        pickNext(keyName);
        clickStage(QPoint(size.width() / 4, size.height() / 2));
        // Closing the picker must leave no trace: the node count and the row count stay at one,
        // and no event is sent.
        if (nodeType < 0) {
            QCOMPARE(scene()->key_mapping.size(), 1);
            QCOMPARE(w->keyItems().size(), 1);
            QVERIFY(!EditorTest::takeEventNames().contains("wp_keysetter_btn_click"));
            return;
        }
        QCOMPARE(w->keyItems().size(), 2);
        // The node is copied because the reloaded map is destroyed at the end of this statement.
        // New nodes are appended, so the last one is the key just added.
        const K::KeyMapNode n = reloaded(w->keyMap())->getScenseByIndex(0)->key_mapping.last();
        QCOMPARE(int(n.node_type), nodeType);
        QCOMPARE(int(n.key.type), actionType);
        QCOMPARE(n.key.key, key);
        // The divisor is the width less one, as the last pixel stands for 1. On a stage 1001 wide
        // the click lands on 1001 / 4 = 250, which is stored as 250 / 1000 = 0.25.
        QCOMPARE(n.node_pos_x, double(size.width() / 4) / (size.width() - 1));
        // Where the icon is drawn stays at the middle until a panel saves it.
        QCOMPARE(n.display_pos_x, 0.5);
    }

    // Each adder, saved and read back: the kind, key and scripts survive.
    void scriptTemplates_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("release");
        // Only the blank template opens its panel, having nothing in it yet; the filled ones are
        // finished once the key is picked.
        QTest::addColumn<bool>("panel");
        QTest::newRow("blank, on the wheel") << 0 << "WhlUp"
                                             << ""
                                             << "" << true;
        QTest::newRow("tap and release") << 1 << "T"
                                         << "click 0.5,0.5\nexit shooting"
                                         << "" << false;
        QTest::newRow("tap and release, holding") << 2 << "Y"
                                                  << "click 0.5,0.5\nexit shooting"
                                                  << "click 0.5,0.5\ndelay 500\nenter shooting" << false;
        QTest::newRow("release the cursor") << 3 << "U"
                                            << "exit shooting"
                                            << "enter shooting" << false;
    }
    void scriptTemplates()
    {
        QFETCH(int, number);
        QFETCH(QString, keyName);
        QFETCH(QString, press);
        QFETCH(QString, release);
        QFETCH(bool, panel);
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        QMenu *menu = w->findChild<QMenu *>();
        QAction *action = nullptr;
        for (QAction *a : w->findChildren<QAction *>()) {
            // The template's number is kept as the action's data. The parent must be a menu as
            // well, so an action elsewhere in the window with the same data is passed over.
            if (a->data().toString() == QString::number(number) && a->parent() && qobject_cast<QMenu *>(a->parent()))
                action = a;
        }
        QVERIFY(menu);
        QVERIFY(action);
        pickNext(keyName);
        action->trigger();
        QCOMPARE(bool(qobject_cast<ScriptKeyPropertySetting *>(w->propertyPanel())), panel);
        QVERIFY(EditorTest::takeEventNames().contains("wp_keysetter_btn_click"));

        const auto fresh = reloaded(w->keyMap());
        const K::KeyMapNode n = fresh->getScenseByIndex(0)->key_mapping.last();
        QCOMPARE(int(n.node_type), int(K::script_key));
        // Compared by display name, so that keyboard keys and the wheel can share one column of
        // the table.
        QCOMPARE(keyCodeToDisplayName(n.key.modifiers, n.key.key), keyName);
        QString text;
        // The last argument chooses the script: true for the press, false for the release. The
        // same string is used for both, so the second call must replace the first text.
        K::formatScript(n, text, true);
        QCOMPARE(text, press);
        K::formatScript(n, text, false);
        QCOMPARE(text, release);
    }

    void smartKeyLeftWithBackSurvives()
    {
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        pickNext("G");
        w->form()->addSmartKeyBtn->click();
        auto *panel = qobject_cast<SmartKeyPropertySetting *>(w->propertyPanel());
        QVERIFY(panel);
        // The key is added to the map before its panel opens. Back therefore gives up only the
        // panel, and the row and node stay.
        panel->findChild<QPushButton *>("backButton")->click();
        QVERIFY(!w->propertyPanel());
        QCOMPARE(w->keyItems().size(), 2);
        const K::KeyMapNode n = reloaded(w->keyMap())->getScenseByIndex(0)->key_mapping.last();
        QCOMPARE(int(n.node_type), int(K::dymaic_pos_key));
        QCOMPARE(n.key.key, int(Qt::Key_G));
    }

    void freeLookOpensItsPanel()
    {
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        // The free-look button sits with the shooting mode.
        w->form()->shootingGroupBox->setChecked(true);
        pickNext("RMB");
        w->form()->freeViewKeyBtn->click();
        auto *panel = qobject_cast<MouseNodePropertySetting *>(w->propertyPanel());
        QVERIFY(panel);
        // Set in the panel only; it reaches the row's button and the file through Save.
        treeRow(panel->propertyBrowser(), "Description")->setValue("look");
        panel->findChild<QPushButton *>("saveButton")->click();
        // Switching on the shooting mode added a mouse-move node of its own, but that one has no
        // row. The two rows are Q and the free look.
        QCOMPARE(w->keyItems().size(), 2);
        QCOMPARE(w->keyItems().last()->textButton()->text(), QString("look"));
        // The shooting node was added first, so the free look is the last in the list.
        const K::MouseMoveNode n = reloaded(w->keyMap())->getScenseByIndex(0)->mouse_move_mapping.last();
        QCOMPARE(int(n.node_type), int(K::MMT_VIEW));
        QCOMPARE(n.active_key.key, int(Qt::RightButton));
        QCOMPARE(int(n.active_key.type), int(K::AT_MOUSE));
        // The values from here on were not entered by the test: they are what a new free look
        // starts with, and Save must keep them as they were.
        QCOMPARE(n.boundary_radius, 0.3);
        QCOMPARE(n.sensitivity_x, 0.6);
        QCOMPARE(n.switch_delay_ms, 50);
        QCOMPARE(n.auto_release_ms, 500);
        QVERIFY(n.has_boundary);
    }

    void dpadOnOff_data()
    {
        QTest::addColumn<QString>("keyNodes");
        QTest::addColumn<bool>("added");
        // The D-pad starts on the letter keys, A among them, so one tap on A is enough to refuse
        // all of it.
        QTest::newRow("A bound to a tap") << tapJson("Key_A") << false;
        QTest::newRow("free") << tapJson("Key_Q") << true;
    }
    void dpadOnOff()
    {
        QFETCH(QString, keyNodes);
        QFETCH(bool, added);
        KeyMapperManagerWindow *w = open(keyMapJson(keyNodes));
        // Has to exist before the box is ticked, because the refusal opens a message box from
        // inside setChecked().
        BoxAnswerer boxes;
        w->form()->dpadGroupBox->setChecked(true);
        QCOMPARE(boxes.texts, added ? QStringList() : QStringList{"This key is occupied."});
        // A refusal must also untick the group box again, or the form would show a D-pad that the
        // map does not have.
        QCOMPARE(w->form()->dpadGroupBox->isChecked(), added);
        QCOMPARE(scene()->key_mapping.size(), added ? 2 : 1);
        // The node id is -1 while the scene has no D-pad, and the icon's visibility follows it.
        QCOMPARE(w->dpadNodeId() != -1, added);
        QCOMPARE(!w->dpadIcon()->isHidden(), added);
        if (!added)
            return;
        const K::KeyMapNode d = scene()->key_mapping.last();
        QCOMPARE(int(d.node_type), int(K::arrow_keys));
        QCOMPARE(QPointF(d.node_pos_x, d.node_pos_y), QPointF(0.2, 0.75));
        QCOMPARE(d.radius, 0.09);
        QCOMPARE(d.up.key, int(Qt::Key_W));

        // Switching off removes the node from the map and does not merely hide the icon, so only Q
        // is left.
        w->form()->dpadGroupBox->setChecked(false);
        QCOMPARE(scene()->key_mapping.size(), 1);
        QVERIFY(w->dpadIcon()->isHidden());
    }

    void dpadAllowedWhenAKeyIsOnlyASceneHotKey()
    {
        QByteArray json = keyMapJson(tapJson("Key_Q"));
        // Edits the finished JSON so that A is the scene's hot key while no node uses it. The
        // check for occupied keys must look at nodes only.
        json.replace("\"hot_key\":\"Key_H\"", "\"hot_key\":\"Key_A\"");
        KeyMapperManagerWindow *w = open(json);
        BoxAnswerer boxes;
        w->form()->dpadGroupBox->setChecked(true);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(scene()->key_mapping.size(), 2);
    }

    void dpadKeySet()
    {
        // Left is taken but no letter is, so the D-pad can be switched on and only the change to
        // the arrows meets an obstacle.
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Left")));
        w->form()->dpadGroupBox->setChecked(true);
        BoxAnswerer boxes;
        // A click on the set the D-pad already has: no message, no change.
        w->form()->dpadQuibRadio->click();
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(w->keyMap()->getKeyMapNode(w->currentSceneId(), w->dpadNodeId())->up.key, int(Qt::Key_W));

        // Left is bound to a tap: the arrows are refused.
        w->form()->dpadUldrRadio->click();
        QCOMPARE(boxes.texts, QStringList{"This key is occupied."});
        // The refused click had already moved the radio mark, so the editor has to put it back on
        // the letters and leave the node alone.
        QVERIFY(w->form()->dpadQuibRadio->isChecked());
        QCOMPARE(w->keyMap()->getKeyMapNode(w->currentSceneId(), w->dpadNodeId())->left.key, int(Qt::Key_A));

        // Once the tap is gone, the arrows are taken.
        w->keyMap()->removeKeyMapNode(w->currentSceneId(), scene()->key_mapping.first().id, true);
        w->form()->dpadUldrRadio->click();
        // The texts pile up over the whole test: a count still at one means that this change
        // brought no new message.
        QCOMPARE(boxes.texts.size(), 1);
        const K::KeyMapNode *d = w->keyMap()->getKeyMapNode(w->currentSceneId(), w->dpadNodeId());
        QCOMPARE((QList<int>{d->up.key, d->left.key, d->down.key, d->right.key}),
                 (QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}));
        // And back to the letters: its own arrow keys are no obstacle.
        w->form()->dpadQuibRadio->click();
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(w->keyMap()->getKeyMapNode(w->currentSceneId(), w->dpadNodeId())->up.key, int(Qt::Key_W));
    }

    // The D-pad panel stays open while taps are added on the stage and the
    // range slider moves: its Save lands on the D-pad, the taps stay.
    void dpadPanelWithEditsMeanwhile()
    {
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        w->form()->dpadGroupBox->setChecked(true);
        w->form()->dpadCodeButton->click();
        auto *panel = qobject_cast<DpadPropertySetting *>(w->propertyPanel());
        QVERIFY(panel);
        // Typed but not saved: the panel holds 15 % while the map keeps its old radius until Save
        // is clicked.
        treeRow(panel->propertyBrowser(), "Range %")->setValue(15.0);
        treeRow(panel->propertyBrowser(), "Description")->setValue("walk");
        const QSize size = w->stage()->size();
        // Away from the icons of Q (middle) and the D-pad.
        pickNext("1");
        // Both clicks are at 80 % of the width, at 20 % and 40 % of the height. Q is at 50 % / 50
        // % and the D-pad at 20 % / 75 %.
        clickStage(QPoint(size.width() * 8 / 10, size.height() / 5));
        pickNext("2");
        clickStage(QPoint(size.width() * 8 / 10, size.height() * 2 / 5));
        // Q, the D-pad and the two new taps.
        QCOMPARE(scene()->key_mapping.size(), 4);
        // The slider counts in thousandths of the radius, so 300 is 0.3. It writes to the map at
        // once, past the open panel.
        w->form()->dpadSlider->setValue(300);
        QCOMPARE(w->keyMap()->getKeyMapNode(w->currentSceneId(), w->dpadNodeId())->radius, 0.3);
        // The range circle is drawn around the D-pad icon.
        QCOMPARE(w->stage()->graphicsScene()->items().size(), 1);
        QVERIFY(w->stage()->graphicsView()->isVisible());
        QPointer<DpadPropertySetting> guard(panel);
        panel->findChild<QPushButton *>("saveButton")->click();
        QVERIFY(!w->propertyPanel());
        // The panel is only marked for deletion when it closes. Handling the deferred deletes here
        // lets the guard show that it is really destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QCOMPARE(scene()->key_mapping.size(), 4);
        const K::KeyMapNode *d = w->keyMap()->getKeyMapNode(w->currentSceneId(), w->dpadNodeId());
        // Save comes last and wins over the slider: 15 % becomes 0.15 in place of 0.3. Only the
        // D-pad's node may change, since putting back a list from when the panel was opened would
        // lose 1 and 2.
        QCOMPARE(d->radius, 0.15);
        QCOMPARE(d->memo, QString("walk"));
        QStringList keys;
        for (const K::KeyMapNode &n : scene()->key_mapping) {
            if (n.node_type != K::arrow_keys)
                keys << keyCodeToDisplayName(n.key.modifiers, n.key.key);
        }
        QCOMPARE(keys, (QStringList{"Q", "1", "2"}));
        // The rows and the slider were rebuilt from the key map.
        QCOMPARE(w->keyItems().size(), 3);
        QCOMPARE(w->form()->dpadSlider->value(), 150);
    }

    void shootingMode()
    {
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        // Unticked before the mode is switched on, so the new node takes the box's state and
        // starts without a boundary. Its radius of 0.5 is stored all the same.
        w->form()->hasBoundaryCheckbox->setChecked(false);
        w->form()->shootingGroupBox->setChecked(true);
        QCOMPARE(scene()->mouse_move_mapping.size(), 1);
        // A copy, so it does not follow later edits and is fetched again after the slider moves.
        K::MouseMoveNode n = scene()->mouse_move_mapping.first();
        QCOMPARE(int(n.node_type), int(K::MMT_FIRE));
        QCOMPARE(QPointF(n.pos_x, n.pos_y), QPointF(0.58, 0.5));
        QVERIFY(!n.has_boundary);
        QCOMPARE(n.boundary_radius, 0.5);
        QVERIFY(n.auto_release);
        QCOMPARE(n.auto_release_ms, 500);
        QCOMPARE(n.sensitivity_x, 1.0);
        QVERIFY(!w->shootingIcon()->isHidden());
        QVERIFY(!w->form()->shootingModeSlider->isEnabled());
        // The slider is disabled while there is no boundary; ticking the box comes first, then 250
        // sets the radius to 0.25.
        w->form()->hasBoundaryCheckbox->setChecked(true);
        w->form()->shootingModeSlider->setValue(250);
        n = scene()->mouse_move_mapping.first();
        QVERIFY(n.has_boundary);
        QCOMPARE(n.boundary_radius, 0.25);

        w->form()->shootingCodeButton->click();
        QVERIFY(qobject_cast<GunSightPropertySetting *>(w->propertyPanel()));
        w->propertyPanel()->findChild<QPushButton *>("backButton")->click();
        QVERIFY(!w->propertyPanel());
        // Going back without saving must show the map's radius again, 0.25 as 250, not a default.
        QCOMPARE(w->form()->shootingModeSlider->value(), 250);

        w->form()->shootingGroupBox->setChecked(false);
        QVERIFY(scene()->mouse_move_mapping.isEmpty());
        QVERIFY(w->shootingIcon()->isHidden());
    }

    // A new shooting key chosen in the global settings shows in the shooting
    // controls once the panel closes.
    void globalSettingsShootingKey()
    {
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        w->form()->settingsButton->click();
        auto *panel = qobject_cast<GlobalPropertySetting *>(w->propertyPanel());
        QVERIFY(panel);
        pickNext("V");
        panel->findChild<QPushButton *>("shootingEditButton")->click();
        // The picked key is in the map as soon as the picker closes, with no Save. The text in the
        // shooting controls is checked only after Back.
        QCOMPARE(w->keyMap()->getForceMouseMoveReleaseKey(), int(Qt::Key_V));
        panel->findChild<QPushButton *>("backButton")->click();
        QVERIFY(!w->propertyPanel());
        QCOMPARE(w->form()->shootingModeDesc->text(), QString("Press [ V ] to On/Off"));
    }

    // An add that opens the new key's panel sends the add event alone, not the
    // row's settings event as well.
    void addingSendsOnlyItsEvent_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("panel");
        QTest::newRow("free look") << "freelook"
                                   << "MouseNodePropertySetting";
        QTest::newRow("blank script") << "script"
                                      << "ScriptKeyPropertySetting";
        QTest::newRow("smart key") << "smart"
                                   << "SmartKeyPropertySetting";
    }
    void addingSendsOnlyItsEvent()
    {
        QFETCH(QString, what);
        QFETCH(QString, panel);
        KeyMapperManagerWindow *w = open(keyMapJson(tapJson("Key_Q")));
        w->form()->shootingGroupBox->setChecked(true);
        // Throws away what switching on the shooting mode may have sent, so the list below holds
        // only events from the add.
        EditorTest::takeEventNames();
        pickNext("G");
        if (what == "freelook") {
            w->form()->freeViewKeyBtn->click();
        } else if (what == "smart") {
            w->form()->addSmartKeyBtn->click();
        } else {
            // The blank script has no button of its own in the form, so it is reached through the
            // menu action whose data is "0".
            for (QAction *a : w->findChildren<QAction *>()) {
                if (a->data().toString() == "0" && qobject_cast<QMenu *>(a->parent()))
                    a->trigger();
            }
        }
        QVERIFY(w->propertyPanel());
        QCOMPARE(QString(w->propertyPanel()->metaObject()->className()), panel);
        // The add and the row's settings button send the same event name, so only the length of
        // the list can show a second one. Comparing the whole list catches it, where contains()
        // would not.
        QCOMPARE(EditorTest::takeEventNames(), QStringList{"wp_keysetter_btn_click"});
        // The row's own settings button still sends its event.
        emit w->keyItems().last()->settingButtonClick();
        QCOMPARE(EditorTest::takeEventNames(), QStringList{"wp_keysetter_btn_click"});
    }

    // Descriptions too long for their row are cut at the end, whole in the
    // tool tip; a combination key's badge shows whole in the row and on the
    // stage. Read from the pictures the row draws.
    void rowTextsAndBadgesFit()
    {
        const QString longText = "very long script description that goes on";
        const QString script = QString(R"({"node_type":"script_key","key":"Key_Tab","memo":"%1",)"
                                       R"("key_press_script":"exit shooting"})")
                                   .arg(longText);
        const QString look =
            R"({"node_type":"MMT_VIEW","pos_x":0.5,"pos_y":0.5,"active_key":"Key_Alt","memo":"look around while running"})";
        const QString smart =
            R"({"node_type":"dymaic_pos_key","node_sub_type":"single_click","key":"Key_F","memo":"open"})";
        KeyMapperManagerWindow *w = open(keyMapJson(
            QStringList{tapJson("Ctrl+Key_1").replace("press_release", "single_click"),
                        tapJson("Alt+Key_BracketLeft").replace("press_release", "single_click"), script, smart}
                .join(','),
            look));
        // Four key nodes and the free look. The script is the third node, which is why the last
        // check reads row 2.
        QCOMPARE(w->keyItems().size(), 5);
        QTest::qWait(50);

        for (KeyItemBase *row : w->keyItems()) {
            const QString whole = row->text();
            QPushButton *button = row->textButton();
            for (bool highlighted : {false, true}) {
                // The highlight's buttons take room from the text.
                if (highlighted)
                    row->on_focusOn();
                // Highlighting shows the settings button, which narrows the text button. The
                // events are then processed so that the new width and the text cut to it are in
                // place before they are read.
                QTRY_VERIFY(row->settingButton()->isVisible() == highlighted);
                QApplication::processEvents();
                const QString shown = button->text();
                const QString where = whole + (highlighted ? " (highlighted)" : "");
                // The full text is measured in the button's own font, and 4 pixels of its width
                // are not counted as room. On a button 120 wide, a text of 117 must be cut and one
                // of 116 must be whole.
                if (button->fontMetrics().horizontalAdvance(whole) > button->width() - 4) {
                    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(where + ": " + shown));
                    // chopped(1) takes off the ellipsis; what is left must be the beginning of the
                    // full text, so nothing was cut at the front or in the middle.
                    QVERIFY2(whole.startsWith(shown.chopped(1)), qPrintable(where + ": " + shown));
                    QCOMPARE(button->toolTip(), whole);
                } else {
                    QCOMPARE(shown, whole);
                }
                // The whole of the shown text is drawn, clear of both ends of
                // the button: a long text centred in the button lost both ends.
                const QImage picture = button->grab().toImage();
                int first = -1;
                int last = -1;
                for (int x = 0; x < picture.width(); ++x) {
                    for (int y = 0; y < picture.height(); ++y) {
                        // A grey value under 160 counts as ink. Each column is left at its first
                        // dark pixel, so `first` ends as the leftmost inked column and `last` as
                        // the rightmost.
                        if (qGray(picture.pixel(x, y)) < 160) {
                            if (first < 0)
                                first = x;
                            last = x;
                            break;
                        }
                    }
                }
                const int inkWidth = button->fontMetrics().tightBoundingRect(shown).width();
                // `first` above 0 rejects both ink in the edge column and no ink at all, where it
                // is still -1. Ink from 10 to 150 is 141 columns wide; it may fall 2 short of the
                // measured width, as faint edge pixels can miss the grey limit.
                QVERIFY2(first > 0 && last < picture.width() - 1 && last - first + 1 >= inkWidth - 2,
                         qPrintable(QString("%1: ink %2..%3 of %4, the text's ink is %5 wide")
                                        .arg(where)
                                        .arg(first)
                                        .arg(last)
                                        .arg(picture.width())
                                        .arg(inkWidth)));
            }
            row->on_focusOff();

            // The badge shows whole: the row's icon and the stage icon keep its
            // width to height.
            const QPixmap badge = getKeyIconPixmap(row->keyName(), row->color());
            const double ratio = double(badge.width()) / badge.height();
            const QPixmap inRow = row->findChild<QLabel *>("icon")->pixmap(Qt::ReturnByValue);
            QVERIFY2(std::abs(double(inRow.width()) / inRow.height() - ratio) < 0.1,
                     qPrintable(QString("%1: %2 x %3 in the row, badge %4 x %5")
                                    .arg(row->keyName())
                                    .arg(inRow.width())
                                    .arg(inRow.height())
                                    .arg(badge.width())
                                    .arg(badge.height())));
            const QSize onStage = row->iconLabel()->size();
            QVERIFY(std::abs(double(onStage.width()) / onStage.height() - ratio) < 0.1);
        }
        // The long description was cut before it was highlighted.
        QVERIFY(w->keyItems().at(2)->textButton()->text().endsWith(QChar(0x2026)));
    }

    // Every row opens its own kind of panel; Save or Back rebuilds the rows.
    void rowPanels()
    {
        const QString script =
            R"({"node_type":"script_key","key":"Key_Tab","key_press_script":"exit shooting","key_up_script":""})";
        const QString smart = R"({"node_type":"dymaic_pos_key","node_sub_type":"single_click","key":"Key_F"})";
        const QString look = R"({"node_type":"MMT_VIEW","pos_x":0.5,"pos_y":0.5,"active_key":"Key_Alt"})";
        KeyMapperManagerWindow *w = open(keyMapJson(QStringList{tapJson("Key_Q"), script, smart}.join(','), look));
        QCOMPARE(w->keyItems().size(), 4);
        // The expected panel for each row, found by the key its badge names. Class names are
        // compared as text, so a panel of a derived class would not pass.
        const QList<QPair<QString, const char *>> kinds{{"Q", "KeyNodeProertySetting"},
                                                        {"Tab", "ScriptKeyPropertySetting"},
                                                        {"F", "SmartKeyPropertySetting"},
                                                        {"Alt", "MouseNodePropertySetting"}};
        for (const auto &kind : kinds) {
            KeyItemBase *row = nullptr;
            // Looked up again for every kind, because the Save at the end of the previous pass
            // rebuilt the rows and old row pointers must not be kept.
            for (KeyItemBase *r : w->keyItems()) {
                if (r->keyName() == kind.first)
                    row = r;
            }
            QVERIFY2(row, qPrintable(kind.first));
            emit row->settingButtonClick();
            QVERIFY(w->propertyPanel());
            QCOMPARE(w->propertyPanel()->metaObject()->className(), kind.second);
            QVERIFY(w->propertyPanel()->isVisible());
            // Saving a panel in which nothing was edited must neither add nor drop a node, so the
            // count of four holds on every pass.
            w->propertyPanel()->findChild<QPushButton *>("saveButton")->click();
            QVERIFY(!w->propertyPanel());
            QCOMPARE(w->keyItems().size(), 4);
        }
        // One event for each row opened. Saving and rebuilding the rows must add none of this
        // name.
        QCOMPARE(EditorTest::takeEventNames().count("wp_keysetter_btn_click"), 4);
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"
