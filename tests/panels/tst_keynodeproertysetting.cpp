/*
 * Drives the key node property panel through its rows and buttons against a real KeyMapObj, and
 * checks the map, the emitted signals and the document read back after a save. Panel loads the
 * JSON scene, opens the editor on one node and attaches spies; the tests then change rows, hand
 * over a key name and click a button. Edits stay in the panel until saveButton is clicked, so
 * several tests look at the node in the map between a change and the save. Where a click opens a
 * modal window, its answer has to be armed before the click.
 */
#include "keymapping/model/keymapobj.h"
#include "panels/keybinding.h"
#include "panels/keynodeproertysetting.h"
#include "panels/qwertydialog.h"

#include "modalanswer.h"
#include "support/testfiles.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using K = KeyMapObj;

// Same value as Qt::ControlModifier. It is compared with a node's modifiers field, while the two
// wheel values below are compared with the key field, so the nearly equal numbers do not clash.
constexpr int kCtrl = 0x4000000;
constexpr int kWheelUp = 0x4000001;
constexpr int kWheelDown = 0x4000002;

// A scene with a hold on W at (0.3, 0.75), a tap on Ctrl+1 and a tap on the
// left button, in that order.
const char kKeyMap[] = R"({
  "force_mapping_switch": "Key_F12", "force_scenes_switch": "Key_F11", "force_mouse_move_release": "",
  "match_pkg": "com.example.game", "version_num": 3,
  "scenes": [
    {"scene_name": "Lobby", "is_default": true, "key_mapping": [
      {"node_type": "press_release", "key": "Key_W", "node_pos_x": 0.3, "node_pos_y": 0.75,
       "display_pos_x": 0.31, "display_pos_y": 0.76, "memo": "Walk"},
      {"node_type": "single_click", "key": "Ctrl+Key_1", "node_pos_x": 0.5, "node_pos_y": 0.5,
       "display_pos_x": 0.6, "display_pos_y": 0.6, "memo": ""},
      {"node_type": "single_click", "key": "LeftButton", "node_pos_x": 0.25, "node_pos_y": 0.125,
       "display_pos_x": 0.25, "display_pos_y": 0.125, "memo": "Fire"}],
     "mouse_move_mapping": []}
  ]})";

// One open panel on one node of kKeyMap. The member order matters: the panel is given the address
// of map, so map is declared first and destroyed last.
struct Panel
{
    KeyMapObj map;
    // The scene is kept by id and looked up again by scene(), so no scene pointer has to stay
    // valid across edits of the map.
    int sceneId = -1;
    std::unique_ptr<KeyNodeProertySetting> panel;
    std::unique_ptr<QSignalSpy> saved;
    std::unique_ptr<QSignalSpy> closed;

    // nodeIndex is a position in the key_mapping list of kKeyMap, 0 to 2. The spies are created
    // after setData, so signals emitted while loading are not counted.
    explicit Panel(int nodeIndex)
    {
        map.loadFromJson(QString::fromUtf8(kKeyMap));
        const K::Scense *s = map.getScenseByIndex(0);
        sceneId = s->id;
        panel = std::make_unique<KeyNodeProertySetting>();
        panel->setData(&map, *s, s->key_mapping.at(nodeIndex));
        saved = std::make_unique<QSignalSpy>(panel.get(), &PropertySetting::settingSaved);
        closed = std::make_unique<QSignalSpy>(panel.get(), &PropertySetting::settingClose);
    }
    // Finds a row by its exact label among the top-level rows only; nested rows such as the x and
    // y of a position are not searched. An unknown label gives null and the tests use the result
    // directly, so the labels here have to match the panel's text.
    QtVariantProperty *row(const QString &label)
    {
        const QList<QtBrowserItem *> items = panel->propertyBrowser()->topLevelItems();
        for (QtBrowserItem *i : items) {
            if (i->property()->propertyName() == label)
                return static_cast<QtVariantProperty *>(i->property());
        }
        return nullptr;
    }
    // Reads what the panel shows, not what the map holds. The two differ between choosing a key
    // and saving it.
    QString keyText() const { return panel->findChild<QLabel *>("keyLbl")->text(); }
    void click(const char *button) { panel->findChild<QPushButton *>(button)->click(); }
    const K::Scense *scene() { return map.getScenseById(sceneId); }
};

// The saved document read back by a fresh one, the way the next load sees it.
K::KeyMapNode reloaded(KeyMapObj &map, int index)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("user.json");
    // A failed save, like an index past the end further down, gives a default node, so the
    // caller's comparisons fail instead of the helper crashing.
    if (!map.save(path))
        return K::KeyMapNode();
    KeyMapObj fresh;
    fresh.loadFromJson(QString::fromUtf8(QuibTest::readFile(path)));
    const K::Scense *s = fresh.getScenseByIndex(0);
    // Returned by value because fresh, which owns the scene, ends with this function.
    return s && index < s->key_mapping.size() ? s->key_mapping.at(index) : K::KeyMapNode();
}

} // namespace

// Qt Test runs the slots in the order declared. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row on a fresh Panel, so nothing carries over
// between rows.
class TestKeyNodeProertySetting : public QObject
{
    Q_OBJECT
private slots:
    void rowsInDisplayOrder();
    void load_data();
    void load();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void holdingACombinationIsRefused();
    void backLeavesTheKeyMap();
    void saveWithoutChanges();
    void deleteRemovesAtOnce();
    void nodeGoneWhileOpenIsNotReAdded();
    void pickerTilesFollowTheType_data();
    void pickerTilesFollowTheType();
    void pickerCancelledKeepsTheKeyRow();
    void panelClosedWhilePickerOpen();
    void actionTypeRule_data();
    void actionTypeRule();
};

void TestKeyNodeProertySetting::rowsInDisplayOrder()
{
    Panel p(0);
    QStringList labels;
    const QList<QtBrowserItem *> items = p.panel->propertyBrowser()->topLevelItems();
    for (QtBrowserItem *i : items)
        labels << i->property()->propertyName();
    // The key has no row in the browser; it is shown in the keyLbl label, which is why the tests
    // read it through keyText().
    QCOMPARE(labels, (QStringList{"Position %", "Type", "Description"}));
    // The position in this list is the value of the Type row: 0 is hold (press_release), 1 is tap
    // (single_click). The other tests set the row by these numbers.
    QCOMPARE(p.row("Type")->attributeValue("enumNames").toStringList(), (QStringList{"Hold Down & Up", "Just Tap"}));
    QVERIFY(!p.panel->propertyBrowser()->isHeaderVisible());
    QVERIFY(!p.panel->propertyBrowser()->rootIsDecorated());
}

void TestKeyNodeProertySetting::load_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("keyLabel");
    QTest::addColumn<QString>("description");

    // The file holds fractions and the row shows percent: (0.3, 0.75) becomes (30, 75). The
    // display position (0.31, 0.76) would give (31, 76), so the row is seen to come from node_pos.
    QTest::newRow("hold") << 0 << QPointF(30, 75) << 0 << "W"
                          << "Walk";
    // The label puts spaces round the plus sign, while the name passed to showKey and used for the
    // picker tiles is "Ctrl+1".
    QTest::newRow("tap combination") << 1 << QPointF(50, 50) << 1 << "Ctrl + 1"
                                     << "";
    QTest::newRow("tap left button") << 2 << QPointF(25, 12.5) << 1 << "LMB"
                                     << "Fire";
}

void TestKeyNodeProertySetting::load()
{
    QFETCH(int, index);
    QFETCH(QPointF, position);
    QFETCH(int, type);
    QFETCH(QString, keyLabel);
    QFETCH(QString, description);
    Panel p(index);
    QCOMPARE(p.row("Position %")->value().toPointF(), position);
    QCOMPARE(p.row("Type")->value().toInt(), type);
    QCOMPARE(p.keyText(), keyLabel);
    QCOMPARE(p.row("Description")->value().toString(), description);
    QVERIFY(!p.panel->findChild<QLabel *>("icon")->pixmap(Qt::ReturnByValue).isNull());
}

void TestKeyNodeProertySetting::saveRoundTrip_data()
{
    QTest::addColumn<int>("index");
    // With -1 the Type row is not touched and the node keeps the type it has in kKeyMap, so
    // nodeType has to agree with the node at index.
    QTest::addColumn<int>("type"); // -1: unchanged
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<int>("actionType");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // Qt Test checks that streamed data has the exact column type, so the enum values are turned
    // into int first.
    const int tap = K::single_click;
    const int hold = K::press_release;
    // Mouse buttons are stored by their Qt::MouseButton value: right 2, middle 4, back 8, forward
    // 16. Here node 0 starts as a hold on W and ends as a tap on 16.
    QTest::newRow("forward button, tap") << 0 << 1 << "FMB" << QPointF(25.5, 40) << tap << int(K::AT_MOUSE) << 16 << 0;
    QTest::newRow("back button, hold") << 1 << 0 << "BMB" << QPointF(10, 90) << hold << int(K::AT_MOUSE) << 8 << 0;
    QTest::newRow("right button, hold") << 0 << -1 << "RMB" << QPointF(1, 2) << hold << int(K::AT_MOUSE) << 2 << 0;
    QTest::newRow("middle button, tap") << 2 << -1 << "MMB" << QPointF(0, 100) << tap << int(K::AT_MOUSE) << 4 << 0;
    // The wheel directions count as mouse actions too, although their codes are no button bits.
    QTest::newRow("wheel up, tap") << 0 << 1 << "WhlUp" << QPointF(50, 50) << tap << int(K::AT_MOUSE) << kWheelUp << 0;
    // Holding the wheel is accepted by a save. The picker disables the wheel tiles for a hold, but
    // showKey sets the key without opening the picker.
    QTest::newRow("wheel down, hold") << 2 << 0 << "WhlDn" << QPointF(50, 50) << hold << int(K::AT_MOUSE) << kWheelDown
                                      << 0;
    // The only row with modifiers: "Ctrl+1" is split into key Key_1 and modifiers kCtrl. It has to
    // be a tap, since a held combination is refused.
    QTest::newRow("combination, tap") << 2 << -1 << "Ctrl+1" << QPointF(50, 50) << tap << int(K::AT_KEY)
                                      << int(Qt::Key_1) << kCtrl;
    QTest::newRow("escape, hold") << 1 << 0 << "Esc" << QPointF(50, 50) << hold << int(K::AT_KEY) << int(Qt::Key_Escape)
                                  << 0;
    QTest::newRow("return, tap") << 0 << 1 << "Return" << QPointF(50, 50) << tap << int(K::AT_KEY)
                                 << int(Qt::Key_Return) << 0;
    QTest::newRow("grave, hold") << 0 << -1 << "`" << QPointF(50, 50) << hold << int(K::AT_KEY)
                                 << int(Qt::Key_QuoteLeft) << 0;
}

void TestKeyNodeProertySetting::saveRoundTrip()
{
    QFETCH(int, index);
    QFETCH(int, type);
    QFETCH(QString, keyName);
    QFETCH(QPointF, position);
    QFETCH(int, nodeType);
    QFETCH(int, actionType);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    Panel p(index);
    const int id = p.scene()->key_mapping.at(index).id;
    if (type >= 0)
        p.row("Type")->setValue(type);
    // Takes the place of a pick in the dialog: the key name goes straight to the panel.
    p.panel->showKey(keyName);
    p.row("Position %")->setValue(position);
    p.row("Description")->setValue("edited");
    p.click("saveButton");
    QCOMPARE(p.saved->count(), 1);
    // A save reports settingSaved alone. settingClose is what the back button gives, and what a
    // save gives when the node is gone.
    QCOMPARE(p.closed->count(), 0);

    // In memory, in place: same id, same place in the scene.
    const K::KeyMapNode &mem = p.scene()->key_mapping.at(index);
    QCOMPARE(mem.id, id);
    QCOMPARE(int(mem.key.type), actionType);

    const K::KeyMapNode n = reloaded(p.map, index);
    QCOMPARE(int(n.node_type), nodeType);
    QCOMPARE(int(n.key.type), actionType);
    QCOMPARE(n.key.key, key);
    QCOMPARE(n.key.modifiers, modifiers);
    // Percent goes back to a fraction, so 25.5 is stored as 0.255. QCOMPARE allows a tiny relative
    // error on doubles, but none around zero: the x of 0 in the middle button row has to come back
    // as exactly 0.
    QCOMPARE(n.node_pos_x, position.x() / 100);
    QCOMPARE(n.node_pos_y, position.y() / 100);
    // The display position is overwritten with the touch position, whatever it was before: node 1
    // starts with its icon at (0.6, 0.6).
    QCOMPARE(n.display_pos_x, position.x() / 100);
    QCOMPARE(n.display_pos_y, position.y() / 100);
    QCOMPARE(n.memo, QString("edited"));
    // The engine finds it under its key.
    int nodeId = -1;
    // Asks the edited map, not the reloaded one, so the save has to keep the lookup by key up to
    // date in memory. The modifiers come before the key in the argument list.
    QVERIFY(p.map.findKey(p.sceneId, modifiers, key, &nodeId));
    QCOMPARE(nodeId, id);
}

void TestKeyNodeProertySetting::holdingACombinationIsRefused()
{
    Panel p(1); // Ctrl+1, tapped
    // A copy, not a reference, so that it keeps the old values if the click changes the node.
    const K::KeyMapNode before = p.scene()->key_mapping.at(1);
    p.row("Type")->setValue(0);
    QString message;
    // Has to be set up before the click, because the message box is answered while the click is
    // still being handled.
    PanelTest::answerMessage(&message);
    p.click("saveButton");
    QCOMPARE(message, QString("[ Ctrl+1 ] can only be tapped: choose \"Just Tap\" or another key."));
    QCOMPARE(p.saved->count(), 0);
    QCOMPARE(p.closed->count(), 0);
    const K::KeyMapNode after = p.scene()->key_mapping.at(1);
    QCOMPARE(int(after.node_type), int(K::single_click));
    QCOMPARE(after.key.modifiers, before.key.modifiers);

    // Back to "Just Tap", the same key saves and survives a reload.
    p.row("Type")->setValue(1);
    p.click("saveButton");
    QCOMPARE(p.saved->count(), 1);
    const K::KeyMapNode n = reloaded(p.map, 1);
    QCOMPARE(n.key.key, int(Qt::Key_1));
    QCOMPARE(n.key.modifiers, kCtrl);
}

void TestKeyNodeProertySetting::backLeavesTheKeyMap()
{
    Panel p(0);
    QTemporaryDir dir;
    // Whole saved files are compared, so a change to a field this test doesn't name would show up
    // as well.
    QVERIFY(p.map.save(dir.filePath("before.json")));
    p.row("Position %")->setValue(QPointF(1, 1));
    p.row("Type")->setValue(1);
    p.panel->showKey("F5");
    p.click("backButton");
    QCOMPARE(p.closed->count(), 1);
    QCOMPARE(p.saved->count(), 0);
    QVERIFY(p.map.save(dir.filePath("after.json")));
    QCOMPARE(QuibTest::readFile(dir.filePath("after.json")), QuibTest::readFile(dir.filePath("before.json")));
}

void TestKeyNodeProertySetting::saveWithoutChanges()
{
    Panel p(1);
    // Saving an untouched panel still changes this node: its icon stood at (0.6, 0.6) and moves to
    // the touch point (0.5, 0.5).
    p.click("saveButton");
    QCOMPARE(p.saved->count(), 1);
    QCOMPARE(p.scene()->key_mapping.size(), 3);
    const K::KeyMapNode &n = p.scene()->key_mapping.at(1);
    QCOMPARE(int(n.node_type), int(K::single_click));
    QCOMPARE(n.node_pos_x, 0.5);
    // The icon is drawn where the key touches.
    QCOMPARE(n.display_pos_x, 0.5);
    QCOMPARE(n.display_pos_y, 0.5);
}

void TestKeyNodeProertySetting::deleteRemovesAtOnce()
{
    Panel p(1);
    const int id = p.scene()->key_mapping.at(1).id;
    // No answer to a modal window is armed, so the node has to go without a confirmation box.
    p.click("delBtn");
    // Deleting is reported like a save, through settingSaved, because the key map has changed.
    QCOMPARE(p.saved->count(), 1);
    QCOMPARE(p.closed->count(), 0);
    QCOMPARE(p.scene()->key_mapping.size(), 2);
    QVERIFY(!p.map.getKeyMapNode(p.sceneId, id));
    int nodeId = -1;
    // The lookup by key has to forget the node together with the scene's list.
    QVERIFY(!p.map.findKey(p.sceneId, kCtrl, Qt::Key_1, &nodeId));
}

void TestKeyNodeProertySetting::nodeGoneWhileOpenIsNotReAdded()
{
    Panel p(0);
    const int id = p.scene()->key_mapping.at(0).id;
    p.map.removeKeyMapNode(p.sceneId, id, true);
    // The node was removed behind the panel's back, leaving two. The save finds nothing to write
    // to, so it adds nothing and reports settingClose instead of settingSaved.
    p.click("saveButton");
    QCOMPARE(p.scene()->key_mapping.size(), 2);
    QVERIFY(!p.map.getKeyMapNode(p.sceneId, id));
    QCOMPARE(p.saved->count(), 0);
    QCOMPARE(p.closed->count(), 1);
}

void TestKeyNodeProertySetting::pickerTilesFollowTheType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("combosAndWheelOff");
    QTest::newRow("hold") << 0 << true;
    QTest::newRow("tap") << 1 << false;
}

void TestKeyNodeProertySetting::pickerTilesFollowTheType()
{
    QFETCH(int, type);
    QFETCH(bool, combosAndWheelOff);
    Panel p(0);
    // Only the row is changed. Node 0 is still a hold in the map, so the tap case shows that the
    // picker goes by the row and not by the stored node.
    p.row("Type")->setValue(type);
    QStringList off;
    // The lambda runs during the click on editButton below, while off is still in scope, so
    // capturing it by reference works.
    PanelTest::whenModal([&off](QWidget *w) {
        auto *picker = qobject_cast<QwertyDialog *>(w);
        if (!picker)
            return;
        // Names are collected in this order, which the expected lists rely on. W is disabled
        // although it is the key of the very node being edited; FMB and RMB are free and stay
        // enabled for both types.
        for (const char *name : {"Alt+3", "Shift+0", "WhlUp", "WhlDn", "FMB", "RMB", "LMB", "W", "Ctrl+1"}) {
            if (!picker->keyRadio(name)->isEnabled())
                off << name;
        }
        picker->keyRadio("F5")->click();
    });
    p.click("editButton");
    // W, the left button and Ctrl+1 are bound in the scene.
    if (combosAndWheelOff)
        QCOMPARE(off, (QStringList{"Alt+3", "Shift+0", "WhlUp", "WhlDn", "LMB", "W", "Ctrl+1"}));
    else
        QCOMPARE(off, (QStringList{"LMB", "W", "Ctrl+1"}));
    QCOMPARE(p.keyText(), QString("F5"));
    // Chosen, not saved.
    QCOMPARE(p.scene()->key_mapping.at(0).key.key, int(Qt::Key_W));
}

void TestKeyNodeProertySetting::pickerCancelledKeepsTheKeyRow()
{
    Panel p(0);
    PanelTest::whenModal([](QWidget *w) { w->close(); });
    p.click("editButton");
    QCOMPARE(p.keyText(), QString("W"));
    // Counts can't be negative, so a sum of 0 means that neither signal was emitted.
    QCOMPARE(p.saved->count() + p.closed->count(), 0);
}

void TestKeyNodeProertySetting::panelClosedWhilePickerOpen()
{
    Panel p(0);
    // Ownership is given up because the panel deletes itself through deleteLater; the unique_ptr
    // would otherwise delete it a second time.
    KeyNodeProertySetting *panel = p.panel.release();
    QPointer<KeyNodeProertySetting> guard(panel);
    // The deletion is requested from inside the picker's event loop, so the panel can be destroyed
    // while the handler of its edit click is still on the stack. That handler must not touch the
    // panel after the picker returns.
    PanelTest::whenModal([panel](QWidget *) { panel->deleteLater(); });
    panel->findChild<QPushButton *>("editButton")->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(p.scene()->key_mapping.at(0).key.key, int(Qt::Key_W));
}

void TestKeyNodeProertySetting::actionTypeRule_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("type");
    // The five button bits from 1 to 16 count as mouse. The next bit, 32, and the -1 for no key
    // fall to AT_KEY, so being a single bit is not enough.
    for (int button : {1, 2, 4, 8, 16})
        QTest::addRow("button %d", button) << button << int(K::AT_MOUSE);
    QTest::newRow("wheel up") << kWheelUp << int(K::AT_MOUSE);
    QTest::newRow("wheel down") << kWheelDown << int(K::AT_MOUSE);
    QTest::newRow("key A") << int(Qt::Key_A) << int(K::AT_KEY);
    QTest::newRow("button 32 is no binding of ours") << 32 << int(K::AT_KEY);
    QTest::newRow("none") << -1 << int(K::AT_KEY);
}

void TestKeyNodeProertySetting::actionTypeRule()
{
    QFETCH(int, key);
    QFETCH(int, type);
    QCOMPARE(int(actionTypeOfKey(key)), type);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QUIB_TEST_MAIN(TestKeyNodeProertySetting)
#include "tst_keynodeproertysetting.moc"
