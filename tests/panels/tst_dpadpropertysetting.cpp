/*
 * Drives the D-pad panel the way a player does, by setting its property rows and clicking Save or
 * Back, and checks what reaches the key map. A fixture loads a small document, opens the panel on
 * its first node and from then on finds that node by id, because the node list may move or lose
 * it. The rows show percentages while the model stores fractions, so expected values differ by a
 * factor of 100. Where the stored form matters, the map is also written to a file and read back. A
 * new fixture is built for each test run, so no state passes from one to the next.
 */
#include "keymapping/model/keymapobj.h"
#include "panels/dpadpropertysetting.h"

#include "roundtrip.h"
#include "support/testmain.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

using K = KeyMapObj;

// A D-pad whose up key is given, with a tap on Q after it.
QString keyMapJson(const QString &up, const QString &left = "Key_A")
{
    // The placeholders are numbered, so %2 may stand before %1 in the text: up fills %1 and left
    // fills %2. The display position of 0.1, 0.1 differs from the node position on purpose, or a
    // Save that moves the icon could not be told from one that does not.
    return QString(R"({"force_mapping_switch": "Key_F12", "match_pkg": "com.example.game", "scenes": [
      {"scene_name": "Lobby", "is_default": true, "key_mapping": [
        {"node_type": "arrow_keys", "node_pos_x": 0.2, "node_pos_y": 0.75, "radius": 0.3,
         "display_pos_x": 0.1, "display_pos_y": 0.1, "up_offset": 0.05, "release_delay": 40, "memo": "Move",
         "left": "%2", "right": "Key_D", "down": "Key_S", "up": "%1"},
        {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.9, "node_pos_y": 0.9}],
       "mouse_move_mapping": []}]})")
        .arg(up, left);
}

// Member order matters: the spies are initialised from the panel and so must follow it, and the
// map comes first so that it outlives the panel working on it.
struct Fixture
{
    KeyMapObj map;
    int sceneId = -1;
    int dpadId = -1;
    DpadPropertySetting panel;
    QSignalSpy saved{&panel, &PropertySetting::settingSaved};
    QSignalSpy closed{&panel, &PropertySetting::settingClose};

    explicit Fixture(const QString &up = "Key_W", const QString &left = "Key_A")
    {
        map.loadFromJson(keyMapJson(up, left));
        K::Scense *s = map.getScenseByIndex(0);
        sceneId = s->id;
        dpadId = s->key_mapping.at(0).id;
        // The panel gets the node's address inside the map as it is now; tests that change the
        // list afterwards check that Save does not depend on it.
        panel.setData(&map, *s, &s->key_mapping[0]);
    }
    // Gives null when no label matches, so the text must equal the panel's label exactly, range
    // hint included.
    QtVariantProperty *row(const QString &label) { return PanelTest::row(panel.propertyBrowser(), label); }
    // Looked up anew on each call. Keeping the pointer across an added node would risk a dangling
    // one, and after a removal the null result is itself what a test checks.
    K::KeyMapNode *dpad() { return map.getKeyMapNode(sceneId, dpadId); }
    void save() { panel.findChild<QPushButton *>("saveButton")->click(); }
};

} // namespace

class TestDpadPropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void loadsTheNode();
    void typeFromTheUpKey_data();
    void typeFromTheUpKey();
    void saveRules_data();
    void saveRules();
    void keySetOnlyWhenTypeChanged_data();
    void keySetOnlyWhenTypeChanged();
    void otherKeepsMouseButtonsThroughSaveAndLoad();
    void backLeavesTheKeyMap();
    void editsMadeWhileOpenDoNotMoveTheWrite();
    void deletedWhileOpenIsNotReAdded();
};

void TestDpadPropertySetting::loadsTheNode()
{
    Fixture f;
    QCOMPARE(PanelTest::rowLabels(f.panel.propertyBrowser()),
             (QStringList{"Position %", "Type", "Range %", "Up offset % (0.0 ~ 50.0)", "Release delay (0 ~ 200ms)",
                          "Description"}));
    // The position in this list is the number the other tests set and expect: 0 for letters, 1 for
    // arrows, 2 for "Other".
    QCOMPARE(f.row("Type")->attributeValue("enumNames").toStringList(),
             (QStringList{"W A S D", QString::fromUtf8("↑ ↓ ← →"), "Other"}));
    // Stored 0.2 and 0.75 are shown as 20 and 75. The comparison of floating-point values
    // tolerates rounding, so the conversion to percent and back need not be exact to the last bit.
    QCOMPARE(f.row("Position %")->value().toPointF(), QPointF(20, 75));
    QCOMPARE(f.row("Range %")->value().toDouble(), 30.0);
    QCOMPARE(f.row("Up offset % (0.0 ~ 50.0)")->value().toDouble(), 5.0);
    QCOMPARE(f.row("Release delay (0 ~ 200ms)")->value().toInt(), 40);
    QCOMPARE(f.row("Description")->value().toString(), QString("Move"));

    // Saved unchanged, through a file and back: the same values, and the icon
    // drawn at the centre.
    f.save();
    QCOMPARE(f.saved.count(), 1);
    auto fresh = PanelTest::reloaded(f.map);
    const K::KeyMapNode n = fresh->getScenseByIndex(0)->key_mapping.at(0);
    QCOMPARE(int(n.node_type), int(K::arrow_keys));
    QCOMPARE(n.node_pos_x, 0.2);
    QCOMPARE(n.node_pos_y, 0.75);
    QCOMPARE(n.radius, 0.3);
    QCOMPARE(n.up_offset, 0.05);
    QCOMPARE(n.release_delay, 40);
    // Loaded as 0.1, 0.1, so these values can only come from Save copying the node's centre.
    QCOMPARE(n.display_pos_x, 0.2);
    QCOMPARE(n.display_pos_y, 0.75);
    QCOMPARE(n.up.key, int(Qt::Key_W));
    QCOMPARE(n.memo, QString("Move"));
}

void TestDpadPropertySetting::typeFromTheUpKey_data()
{
    QTest::addColumn<QString>("up");
    QTest::addColumn<int>("type");
    // Left, down and right stay A, S and D in these rows, so only the up key can decide: with
    // Key_Up the type is arrows although the other three are letters.
    QTest::newRow("W") << "Key_W" << 0;
    QTest::newRow("arrow up") << "Key_Up" << 1;
    QTest::newRow("I") << "Key_I" << 2;
}

void TestDpadPropertySetting::typeFromTheUpKey()
{
    QFETCH(QString, up);
    QFETCH(int, type);
    Fixture f(up);
    QCOMPARE(f.row("Type")->value().toInt(), type);
}

void TestDpadPropertySetting::saveRules_data()
{
    QTest::addColumn<int>("delayShown");
    QTest::addColumn<int>("delayStored");
    QTest::addColumn<double>("offsetShown");
    QTest::addColumn<double>("offsetStored");
    // The limits pinned here are those Save applies, not those in the labels. A delay from 0 to
    // 299 is kept, while 300 and -5 become 0 instead of the nearest limit. A negative offset
    // becomes 0, and 80 is stored as 0.8.
    QTest::newRow("299, 12.5") << 299 << 299 << 12.5 << 0.125;
    QTest::newRow("300, 0") << 300 << 0 << 0.0 << 0.0;
    QTest::newRow("0, -3") << 0 << 0 << -3.0 << 0.0;
    QTest::newRow("-5, 80") << -5 << 0 << 80.0 << 0.8;
    QTest::newRow("1, 50") << 1 << 1 << 50.0 << 0.5;
}

void TestDpadPropertySetting::saveRules()
{
    QFETCH(int, delayShown);
    QFETCH(int, delayStored);
    QFETCH(double, offsetShown);
    QFETCH(double, offsetStored);
    Fixture f;
    f.row("Release delay (0 ~ 200ms)")->setValue(delayShown);
    f.row("Up offset % (0.0 ~ 50.0)")->setValue(offsetShown);
    f.row("Range %")->setValue(25.5);
    // One row feeds two pairs of fields, the node position and the display position; the checks
    // below take x from the first and y from the second.
    f.row("Position %")->setValue(QPointF(50, 40));
    f.save();
    QCOMPARE(f.dpad()->release_delay, delayStored);
    QCOMPARE(f.dpad()->up_offset, offsetStored);
    QCOMPARE(f.dpad()->radius, 0.255);
    QCOMPARE(f.dpad()->node_pos_x, 0.5);
    QCOMPARE(f.dpad()->display_pos_y, 0.4);
}

void TestDpadPropertySetting::keySetOnlyWhenTypeChanged_data()
{
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("left");
    // -1 means that the Type row is not touched before Save.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("keys"); // up, left, down, right after Save
    QTest::newRow("letters to arrows") << "Key_W"
                                       << "Key_A" << 1
                                       << QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right};
    QTest::newRow("arrows to letters") << "Key_Up"
                                       << "Key_A" << 0 << QList<int>{Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D};
    QTest::newRow("letters to other keeps the bindings")
        << "Key_W"
        << "Key_J" << 2 << QList<int>{Qt::Key_W, Qt::Key_J, Qt::Key_S, Qt::Key_D};
    // The panel shows the letter type because up is W, yet left is an arrow. Saving without a
    // choice must not turn the set into W A S D.
    QTest::newRow("mixed set, type unchanged")
        << "Key_W"
        << "Key_Left" << -1 << QList<int>{Qt::Key_W, Qt::Key_Left, Qt::Key_S, Qt::Key_D};
}

void TestDpadPropertySetting::keySetOnlyWhenTypeChanged()
{
    QFETCH(QString, up);
    QFETCH(QString, left);
    QFETCH(int, type);
    QFETCH(QList<int>, keys);
    Fixture f(up, left);
    // A modifier and a mouse type: a chosen key set replaces both; "Other"
    // keeps the type the player bound and drops the modifier, which a
    // direction cannot store.
    f.dpad()->down.modifiers = 0x4000000;
    // Written to the map after the panel was opened, so a Save that put back the keys from opening
    // time would fail the checks below.
    f.dpad()->down.type = K::AT_MOUSE;
    if (type >= 0)
        f.row("Type")->setValue(type);
    f.save();
    const K::KeyMapNode *n = f.dpad();
    QCOMPARE((QList<int>{n->up.key, n->left.key, n->down.key, n->right.key}), keys);
    if (type == 0 || type == 1) {
        for (const K::ActionKey &k : {n->up, n->left, n->down, n->right}) {
            QCOMPARE(int(k.type), int(K::AT_KEY));
            QCOMPARE(k.modifiers, 0);
        }
    } else {
        QCOMPARE(n->down.modifiers, type == 2 ? 0 : 0x4000000);
        QCOMPARE(int(n->down.type), int(K::AT_MOUSE));
        QCOMPARE(int(n->left.type), int(K::AT_KEY));
    }
    // The engine finds the D-pad under its new keys.
    int nodeId = -1;
    // Left is used for the search because it is a plain key in all four rows, whereas down may
    // still be a mouse button.
    QVERIFY(f.map.findKey(f.sceneId, 0, keys.at(1), &nodeId));
    QCOMPARE(nodeId, f.dpadId);
}

void TestDpadPropertySetting::otherKeepsMouseButtonsThroughSaveAndLoad()
{
    // Left on the right mouse button: the panel shows the letter set (by the up
    // key); the player picks "Other" to keep their keys.
    Fixture f("Key_W", "RightButton");
    // Checks the starting point first: had the loader not made this a mouse binding, the check
    // after the reload would prove nothing about keeping it.
    QCOMPARE(int(f.dpad()->left.type), int(K::AT_MOUSE));
    f.row("Type")->setValue(2);
    f.save();
    // Has to be a copy, since the reloaded document is a temporary that is gone at the end of this
    // statement.
    const K::KeyMapNode n = PanelTest::reloaded(f.map)->getScenseByIndex(0)->key_mapping.at(0);
    QCOMPARE(int(n.left.type), int(K::AT_MOUSE));
    QCOMPARE(n.left.key, int(Qt::RightButton));
    QCOMPARE((QList<int>{n.up.key, n.down.key, n.right.key}), (QList<int>{Qt::Key_W, Qt::Key_S, Qt::Key_D}));
    QCOMPARE(int(n.up.type), int(K::AT_KEY));
}

void TestDpadPropertySetting::backLeavesTheKeyMap()
{
    Fixture f;
    // The whole document is compared as bytes, so a change outside the D-pad would show up too.
    const QByteArray before = PanelTest::savedBytes(f.map);
    f.row("Type")->setValue(1);
    f.row("Range %")->setValue(99.0);
    f.panel.findChild<QPushButton *>("backButton")->click();
    QCOMPARE(f.closed.count(), 1);
    QCOMPARE(f.saved.count(), 0);
    QCOMPARE(PanelTest::savedBytes(f.map), before);
}

void TestDpadPropertySetting::editsMadeWhileOpenDoNotMoveTheWrite()
{
    // While the panel is open the stage adds taps (the scene's node list grows
    // and moves in memory) and the range slider writes the radius; Save must
    // land on the D-pad as it is then, and leave the taps alone.
    Fixture f;
    // Edited before the list grows, so the panel has to carry these values across the change in
    // memory.
    f.row("Range %")->setValue(12.0);
    f.row("Description")->setValue("edited");
    for (int i = 0; i < 2; ++i) {
        K::KeyMapNode tap;
        tap.node_type = K::press_release;
        tap.node_pos_x = 0.1 * (i + 1);
        // Gives the taps Key_1 and Key_2, which nothing else in the scene uses.
        tap.key = {K::AT_KEY, Qt::Key_1 + i, 0};
        int id = -1;
        QCOMPARE(f.map.addKeyMapNode(f.sceneId, &tap, &id, true), 0);
    }
    // The panel's row still says 12, and Save writes what the row shows: the radius ends as 0.12,
    // not 0.5.
    f.dpad()->radius = 0.5; // the slider
    f.save();
    const K::Scense *s = f.map.getScenseById(f.sceneId);
    // Two nodes from the JSON plus two taps. The new ones stand at 2 and 3 and the Q tap stays at
    // 1, so a write to a stale position would show in one of them.
    QCOMPARE(s->key_mapping.size(), 4);
    QCOMPARE(f.dpad()->radius, 0.12);
    QCOMPARE(f.dpad()->memo, QString("edited"));
    QCOMPARE(s->key_mapping.at(2).key.key, int(Qt::Key_1));
    QCOMPARE(s->key_mapping.at(2).node_pos_x, 0.1);
    QCOMPARE(s->key_mapping.at(3).key.key, int(Qt::Key_2));
    QCOMPARE(s->key_mapping.at(1).key.key, int(Qt::Key_Q));
}

void TestDpadPropertySetting::deletedWhileOpenIsNotReAdded()
{
    Fixture f;
    // The panel stays open on a node that no longer exists, as when the player deletes it on the
    // stage.
    f.map.removeKeyMapNode(f.sceneId, f.dpadId, true);
    f.save();
    QVERIFY(!f.dpad());
    QCOMPARE(f.map.getScenseById(f.sceneId)->key_mapping.size(), 1);
    // With its node gone, Save only closes the panel: it reports no save, and the Q tap remains
    // the scene's one node.
    QCOMPARE(f.saved.count(), 0);
    QCOMPARE(f.closed.count(), 1);
}

QUIB_TEST_MAIN(TestDpadPropertySetting)
#include "tst_dpadpropertysetting.moc"
