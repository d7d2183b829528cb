/*
 * Checks the panel for a mouse move node: what its rows show, what a save writes to the key map,
 * and how the picker, back and delete buttons behave. Fixture loads a scene with one tap on Q and
 * one view node on Alt, and opens the panel on the view node. The tests edit rows and click;
 * results are read from the map through node(), or from a document that has been saved and loaded
 * again. As the panel writes only on save, a picked key is compared with the stored one before and
 * after that click.
 */
#include "keymapping/model/keymapobj.h"
#include "panels/mousenodepropertysetting.h"
#include "panels/qwertydialog.h"

#include "modalanswer.h"
#include "roundtrip.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

using K = KeyMapObj;

// The touch point (0.3, 0.4) and the icon at (0.1, 0.1) differ, so a test can tell which one is
// shown or saved. The boundary is off and auto release is on, which gives a starting case for
// disabled and for enabled rows.
const char kKeyMap[] = R"({"match_pkg": "com.example.game",
  "scenes": [{"scene_name": "Fight", "is_default": true,
    "key_mapping": [{"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.9, "node_pos_y": 0.9}],
    "mouse_move_mapping": [
      {"node_type": "MMT_VIEW", "pos_x": 0.3, "pos_y": 0.4, "display_pos_x": 0.1, "display_pos_y": 0.1,
       "memo": "look", "has_boundary": false, "boundary_radius": 0.125, "switch_delay_ms": 20,
       "enter_delay_ms": 15, "exit_delay_ms": 16, "auto_release": true, "auto_release_ms": 800,
       "sensitivity_x": 0.9, "sensitivity_y": 0.8, "active_key": "Key_Alt"}]}]})";

// The spies take the address of panel in their initialisers and panel is given the address of map,
// so the order map, panel, spies has to stay.
struct Fixture
{
    KeyMapObj map;
    int sceneId = -1;
    int nodeId = -1;
    MouseNodePropertySetting panel;
    QSignalSpy saved{&panel, &PropertySetting::settingSaved};
    QSignalSpy closed{&panel, &PropertySetting::settingClose};

    Fixture()
    {
        map.loadFromJson(QString::fromUtf8(kKeyMap));
        K::Scense *s = map.getScenseByIndex(0);
        sceneId = s->id;
        nodeId = s->mouse_move_mapping.at(0).id;
        // The spies already exist here, so loading the node has to be silent: the tests expect a
        // count of exactly 1 after one click.
        panel.setData(&map, *s, s->mouse_move_mapping.at(0));
    }
    QtVariantProperty *row(const QString &label) { return PanelTest::row(panel.propertyBrowser(), label); }
    // Looked up by id on each call, so it gives null once the node is removed; the delete tests
    // depend on that.
    K::MouseMoveNode *node() { return map.getMouseMoveNode(sceneId, nodeId); }
    void click(const char *name) { panel.findChild<QPushButton *>(name)->click(); }
    QString keyText() { return panel.findChild<QLabel *>("keyLbl")->text(); }
};

} // namespace

class TestMouseNodePropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void loadAndSaveRoundTrip();
    void valuesAreStoredAsEntered();
    void keyPicked_data();
    void keyPicked();
    void pickerCancelledKeepsTheKeyRow();
    void enabledRowsFollowTheirFlags();
    void backAndDelete();
    void deletedWhileOpenIsNotReAdded();
};

void TestMouseNodePropertySetting::loadAndSaveRoundTrip()
{
    Fixture f;
    QCOMPARE(PanelTest::rowLabels(f.panel.propertyBrowser()),
             (QStringList{"Center position %", "Sensitivity (0.1 ~ 10.0)", "Activate delay (ms)",
                          "Deactivate delay (ms)", "Boundary", "Boundary radius %", "Re-center delay (ms)",
                          "Auto release", "Auto release delay (ms)", "Description"}));
    // Positions and the radius are fractions in the file and percent in the rows, so 0.125 shows
    // as 12.5. Sensitivities and delays are shown unscaled.
    QCOMPARE(f.row("Center position %")->value().toPointF(), QPointF(30, 40));
    QCOMPARE(f.row("Boundary radius %")->value().toDouble(), 12.5);
    QCOMPARE(f.row("Sensitivity (0.1 ~ 10.0)")->value().toPointF(), QPointF(0.9, 0.8));
    QCOMPARE(f.row("Activate delay (ms)")->value().toInt(), 15);
    QCOMPARE(f.row("Deactivate delay (ms)")->value().toInt(), 16);
    QCOMPARE(f.keyText(), QString("Alt"));

    f.click("saveButton");
    QCOMPARE(f.saved.count(), 1);
    auto fresh = PanelTest::reloaded(f.map);
    const K::MouseMoveNode n = fresh->getScenseByIndex(0)->mouse_move_mapping.at(0);
    QCOMPARE(int(n.node_type), int(K::MMT_VIEW));
    QCOMPARE(n.pos_x, 0.3);
    QCOMPARE(n.pos_y, 0.4);
    // Nothing was edited, yet the icon moves from (0.1, 0.1) to the touch point, as a save writes
    // the position to both.
    QCOMPARE(n.display_pos_x, 0.3);
    QCOMPARE(n.display_pos_y, 0.4);
    QCOMPARE(n.boundary_radius, 0.125);
    QCOMPARE(n.switch_delay_ms, 20);
    QCOMPARE(n.enter_delay_ms, 15);
    QCOMPARE(n.exit_delay_ms, 16);
    QCOMPARE(n.auto_release_ms, 800);
    QVERIFY(n.auto_release);
    QVERIFY(!n.has_boundary);
    QCOMPARE(n.active_key.key, int(Qt::Key_Alt));
    QCOMPARE(int(n.active_key.type), int(K::AT_KEY));
    QCOMPARE(n.memo, QString("look"));
}

void TestMouseNodePropertySetting::valuesAreStoredAsEntered()
{
    // The engine turns a sensitivity of 0 or less into its lowest speed, so the
    // panel stores what was typed.
    Fixture f;
    // Both numbers lie outside the range named in the label, which is a hint to the user and not a
    // limit.
    f.row("Sensitivity (0.1 ~ 10.0)")->setValue(QPointF(0, 25));
    f.row("Activate delay (ms)")->setValue(-5);
    // Percent above 100 isn't cut off either: 150 is stored as 1.5.
    f.row("Boundary radius %")->setValue(150.0);
    f.click("saveButton");
    QCOMPARE(f.node()->sensitivity_x, 0.0);
    QCOMPARE(f.node()->sensitivity_y, 25.0);
    QCOMPARE(f.node()->enter_delay_ms, -5);
    QCOMPARE(f.node()->boundary_radius, 1.5);
}

void TestMouseNodePropertySetting::keyPicked_data()
{
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("type");
    QTest::newRow("left button") << "LMB" << 1 << int(K::AT_MOUSE);
    QTest::newRow("middle button") << "MMB" << 4 << int(K::AT_MOUSE);
    QTest::newRow("letter") << "G" << int(Qt::Key_G) << int(K::AT_KEY);
}

void TestMouseNodePropertySetting::keyPicked()
{
    QFETCH(QString, keyName);
    QFETCH(int, key);
    QFETCH(int, type);
    Fixture f;
    QStringList off;
    PanelTest::whenModal([&off, keyName](QWidget *w) {
        auto *picker = qobject_cast<QwertyDialog *>(w);
        if (!picker)
            return;
        // LMB is free in this scene and stays enabled. Q is taken by the tap node, and the wheel
        // and the combination are disabled for a view node, which leaves four names in off.
        for (const char *name : {"WhlUp", "WhlDn", "Ctrl+2", "LMB", "Q"}) {
            if (!picker->keyRadio(name)->isEnabled())
                off << name;
        }
        picker->keyRadio(keyName)->click();
    });
    f.click("editButton");
    QCOMPARE(off, (QStringList{"WhlUp", "WhlDn", "Ctrl+2", "Q"}));
    // Picked, not yet stored.
    QCOMPARE(f.node()->active_key.key, int(Qt::Key_Alt));
    f.click("saveButton");
    // Read back from a saved document, so key, type and modifiers all have to survive the file
    // format and not just the save in memory.
    auto fresh = PanelTest::reloaded(f.map);
    const K::MouseMoveNode n = fresh->getScenseByIndex(0)->mouse_move_mapping.at(0);
    QCOMPARE(n.active_key.key, key);
    QCOMPARE(int(n.active_key.type), type);
    QCOMPARE(n.active_key.modifiers, 0);
}

void TestMouseNodePropertySetting::pickerCancelledKeepsTheKeyRow()
{
    Fixture f;
    // Closes the picker without choosing a tile, which has to count as no choice.
    PanelTest::whenModal([](QWidget *w) { w->close(); });
    f.click("editButton");
    QCOMPARE(f.keyText(), QString("Alt"));
}

void TestMouseNodePropertySetting::enabledRowsFollowTheirFlags()
{
    Fixture f; // no boundary, auto release on
    QVERIFY(!f.row("Boundary radius %")->isEnabled());
    QVERIFY(!f.row("Re-center delay (ms)")->isEnabled());
    QVERIFY(f.row("Auto release delay (ms)")->isEnabled());
    // The flag acts on its dependent rows as soon as it changes, before a save. Boundary governs
    // two rows, the radius and the re-center delay.
    f.row("Boundary")->setValue(true);
    QVERIFY(f.row("Boundary radius %")->isEnabled());
    QVERIFY(f.row("Re-center delay (ms)")->isEnabled());
    f.row("Auto release")->setValue(false);
    QVERIFY(!f.row("Auto release delay (ms)")->isEnabled());
    // Disabled rows are still saved.
    f.row("Auto release delay (ms)")->setValue(321);
    f.click("saveButton");
    QCOMPARE(f.node()->auto_release_ms, 321);
}

void TestMouseNodePropertySetting::backAndDelete()
{
    Fixture f;
    const QByteArray before = PanelTest::savedBytes(f.map);
    f.row("Center position %")->setValue(QPointF(1, 1));
    // The fixture owns the panel, so it still exists after settingClose and the same object can be
    // used for the delete below.
    f.click("backButton");
    QCOMPARE(f.closed.count(), 1);
    QCOMPARE(PanelTest::savedBytes(f.map), before);

    f.click("delBtn");
    QCOMPARE(f.saved.count(), 1);
    // Still the 1 from the back button: deleting adds to saved only.
    QCOMPARE(f.closed.count(), 1);
    QVERIFY(!f.node());
    // The lookup by key is separate from the node list and has to be cleared too.
    QVERIFY(!f.map.hasViewNodeForKey(Qt::Key_Alt));
}

void TestMouseNodePropertySetting::deletedWhileOpenIsNotReAdded()
{
    Fixture f;
    f.map.removeMouseMoveNode(f.sceneId, f.nodeId, true);
    // The node is already gone from the map, so the save must neither bring it back nor fail; it
    // closes the panel.
    f.click("saveButton");
    QVERIFY(!f.node());
    QVERIFY(f.map.getScenseById(f.sceneId)->mouse_move_mapping.isEmpty());
    QCOMPARE(f.closed.count(), 1);
}

QUIB_TEST_MAIN(TestMouseNodePropertySetting)
#include "tst_mousenodepropertysetting.moc"
