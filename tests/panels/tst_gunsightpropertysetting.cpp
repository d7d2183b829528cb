/*
 * Checks how the gun sight panel loads a mouse move node, limits and converts its values, and
 * writes them back on save. The Fixture loads one scene with one such node and gives the panel the
 * map, the scene and the node. Tests change property rows, click a button and then look the node
 * up again by its ids. Positions and the boundary radius are fractions in the map and percent in
 * the panel.
 */
#include "foundation/widgets/toast.h"
#include "keymapping/model/keymapobj.h"
#include "panels/gunsightpropertysetting.h"

#include "roundtrip.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using K = KeyMapObj;

// The display position differs from the centre on purpose, so a test can see that saving makes it
// follow the centre.
const char kKeyMap[] = R"({"force_mouse_move_release": "Key_QuoteLeft", "match_pkg": "com.example.game",
  "scenes": [{"scene_name": "Fight", "is_default": true,
    "key_mapping": [{"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.9, "node_pos_y": 0.9}],
    "mouse_move_mapping": [
      {"node_type": "MMT_FIRE", "pos_x": 0.6, "pos_y": 0.4, "display_pos_x": 0.1, "display_pos_y": 0.1,
       "memo": "aim", "has_boundary": true, "recenter_type": "Type2", "boundary_radius": 0.3,
       "switch_delay_ms": 10, "auto_release": false, "auto_release_ms": 700,
       "sensitivity_x": 1.25, "sensitivity_y": 1.1}]}]})";

struct Fixture
{
    KeyMapObj map;
    int sceneId = -1;
    int nodeId = -1;
    GunSightPropertySetting panel;
    QSignalSpy saved{&panel, &PropertySetting::settingSaved};
    QSignalSpy closed{&panel, &PropertySetting::settingClose};

    // edit runs on the stored node before the panel loads it.
    explicit Fixture(std::function<void(K::MouseMoveNode &)> edit = nullptr)
    {
        map.loadFromJson(QString::fromUtf8(kKeyMap));
        K::Scense *s = map.getScenseByIndex(0);
        sceneId = s->id;
        nodeId = s->mouse_move_mapping.at(0).id;
        if (edit)
            edit(s->mouse_move_mapping[0]);
        // The pointer leads into the scene's own list, so any change made by edit has to be in
        // place before this call.
        panel.setData(&map, *s, &s->mouse_move_mapping[0]);
    }
    QtVariantProperty *row(const QString &label) { return PanelTest::row(panel.propertyBrowser(), label); }
    // Looks the node up by id each time, because adding or removing nodes can move the list's
    // elements. The result is null once the node is gone.
    K::MouseMoveNode *node() { return map.getMouseMoveNode(sceneId, nodeId); }
    void click(const char *name) { panel.findChild<QPushButton *>(name)->click(); }
};

} // namespace

class TestGunSightPropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void loadsTheNode();
    void sensitivityIsLimited_data();
    void sensitivityIsLimited();
    void recenterType();
    void enabledRows();
    void editKeyPointsToGlobalSettings();
    void backLeavesTheKeyMap();
    void writesTheNodeAsItIsAtSave();
};

void TestGunSightPropertySetting::loadsTheNode()
{
    Fixture f;
    QCOMPARE(
        PanelTest::rowLabels(f.panel.propertyBrowser()),
        (QStringList{"Center position %", "Sensitivity (0.1 ~ 2.0)", "Boundary", "Boundary radius %", "Recenter type",
                     "Re-center delay (ms)", "Auto release", "Auto release delay (ms)", "Description"}));
    QCOMPARE(f.row("Center position %")->value().toPointF(), QPointF(60, 40));
    QCOMPARE(f.row("Sensitivity (0.1 ~ 2.0)")->value().toPointF(), QPointF(1.25, 1.1));
    QCOMPARE(f.row("Boundary radius %")->value().toDouble(), 30.0);
    QCOMPARE(f.row("Re-center delay (ms)")->value().toInt(), 10);
    QCOMPARE(f.row("Auto release delay (ms)")->value().toInt(), 700);
    QCOMPARE(f.row("Description")->value().toString(), QString("aim"));
    // The switch key of the whole key map, read only here.
    QCOMPARE(f.panel.findChild<QLabel *>("keyLbl")->text(), QString("~"));

    f.row("Center position %")->setValue(QPointF(50, 50));
    f.click("saveButton");
    QCOMPARE(f.saved.count(), 1);
    auto fresh = PanelTest::reloaded(f.map);
    // Going through a reload also checks the values that are written as names, such as the node
    // type and the recenter type.
    const K::MouseMoveNode n = fresh->getScenseByIndex(0)->mouse_move_mapping.at(0);
    QCOMPARE(int(n.node_type), int(K::MMT_FIRE));
    QCOMPARE(n.pos_x, 0.5);
    // Loaded as 0.1, the display position is now equal to the new centre of 50 percent.
    QCOMPARE(n.display_pos_x, 0.5);
    QCOMPARE(n.display_pos_y, 0.5);
    QCOMPARE(n.boundary_radius, 0.3);
    QCOMPARE(n.recenter_type, int(K::Type2));
    QCOMPARE(n.auto_release_ms, 700);
    QCOMPARE(n.sensitivity_y, 1.1);
    QCOMPARE(fresh->getForceMouseMoveReleaseKey(), int(Qt::Key_QuoteLeft));
}

void TestGunSightPropertySetting::sensitivityIsLimited_data()
{
    QTest::addColumn<QPointF>("shown");
    QTest::addColumn<QPointF>("stored");
    // Each axis is limited separately: 0.05 rises to 0.1 while 3.0 falls to 2.0.
    QTest::newRow("below and above") << QPointF(0.05, 3.0) << QPointF(0.1, 2.0);
    QTest::newRow("the limits") << QPointF(0.1, 2.0) << QPointF(0.1, 2.0);
    QTest::newRow("inside") << QPointF(1.5, 0.7) << QPointF(1.5, 0.7);
    // Zero is below the lower limit as well, so both axes end at 0.1.
    QTest::newRow("negative") << QPointF(-1, 0) << QPointF(0.1, 0.1);
}

void TestGunSightPropertySetting::sensitivityIsLimited()
{
    QFETCH(QPointF, shown);
    QFETCH(QPointF, stored);
    Fixture f;
    // The row takes values outside the range; what counts is that the stored node ends up inside
    // it.
    f.row("Sensitivity (0.1 ~ 2.0)")->setValue(shown);
    f.click("saveButton");
    QCOMPARE(f.node()->sensitivity_x, stored.x());
    QCOMPARE(f.node()->sensitivity_y, stored.y());
}

void TestGunSightPropertySetting::recenterType()
{
    Fixture f;
    QCOMPARE(f.row("Recenter type")->attributeValue("enumNames").toStringList(),
             (QStringList{"Default", "Pubg Mobile"}));
    // The row holds an index into the names, so the stored Type2 shows as 1, and choosing 0 stores
    // Type1.
    QCOMPARE(f.row("Recenter type")->value().toInt(), 1);
    f.row("Recenter type")->setValue(0);
    f.click("saveButton");
    QCOMPARE(f.node()->recenter_type, int(K::Type1));

    // A stored value that matches no type falls back to index 1, not to the first entry.
    Fixture unknown([](K::MouseMoveNode &n) { n.recenter_type = -1; });
    QCOMPARE(unknown.row("Recenter type")->value().toInt(), 1);
}

void TestGunSightPropertySetting::enabledRows()
{
    // The radius rows follow the stored radius at load, whatever the flag says.
    Fixture f([](K::MouseMoveNode &n) {
        n.has_boundary = true;
        n.boundary_radius = 0;
    });
    QtVariantProperty *radius = f.row("Boundary radius %");
    QtVariantProperty *recenter = f.row("Re-center delay (ms)");
    QtVariantProperty *autoDelay = f.row("Auto release delay (ms)");
    QVERIFY(!radius->isEnabled());
    QVERIFY(!recenter->isEnabled());
    QVERIFY(!autoDelay->isEnabled());
    // The flag was loaded as true, and setting the same value again would not report a change.
    // Switching it off first makes the second call a real change that enables the rows.
    f.row("Boundary")->setValue(false);
    f.row("Boundary")->setValue(true);
    QVERIFY(radius->isEnabled());
    QVERIFY(recenter->isEnabled());
    f.row("Auto release")->setValue(true);
    QVERIFY(autoDelay->isEnabled());
    f.row("Auto release")->setValue(false);
    QVERIFY(!autoDelay->isEnabled());

    // Disabled rows are still saved.
    autoDelay->setValue(900);
    f.click("saveButton");
    QCOMPARE(f.node()->auto_release_ms, 900);
    QVERIFY(!f.node()->auto_release);
}

void TestGunSightPropertySetting::editKeyPointsToGlobalSettings()
{
    Fixture f;
    f.click("editButton");
    // The key is shared by the whole key map, so this button opens no picker and only shows a
    // hint. No signal is sent and the key stays as it was.
    QCOMPARE(Toast::instance()->label()->text(), QString("Please go to [Global Configs] to edit"));
    QCOMPARE(f.saved.count() + f.closed.count(), 0);
    QCOMPARE(f.map.getForceMouseMoveReleaseKey(), int(Qt::Key_QuoteLeft));
}

void TestGunSightPropertySetting::backLeavesTheKeyMap()
{
    Fixture f;
    // Taken after the panel has loaded and before any row changes, so the comparison at the end
    // covers just the edits that were given up.
    const QByteArray before = PanelTest::savedBytes(f.map);
    f.row("Sensitivity (0.1 ~ 2.0)")->setValue(QPointF(0.5, 0.5));
    f.row("Boundary")->setValue(false);
    f.click("backButton");
    QCOMPARE(f.closed.count(), 1);
    QCOMPARE(f.saved.count(), 0);
    QCOMPARE(PanelTest::savedBytes(f.map), before);
}

void TestGunSightPropertySetting::writesTheNodeAsItIsAtSave()
{
    // The shooting slider writes the radius and a free-look key is added while
    // the panel is open: Save writes the panel's values into the node where it
    // is now and leaves the other node alone; once the node is gone Save
    // brings nothing back.
    Fixture f;
    // Set before the node is changed from outside. The save must then write 20 percent as 0.2 and
    // replace the 1.5 that arrived in between.
    f.row("Boundary radius %")->setValue(20.0);
    K::MouseMoveNode look;
    look.node_type = K::MMT_VIEW;
    look.active_key = {K::AT_KEY, Qt::Key_Alt, 0};
    int lookId = -1;
    // Adding to the list may move its elements, so a save cannot rely on the node pointer given at
    // load and has to find the node by id.
    QCOMPARE(f.map.addMouseMoveNode(f.sceneId, &look, &lookId, true), 0);
    f.node()->boundary_radius = 1.5;
    f.click("saveButton");
    QCOMPARE(f.node()->boundary_radius, 0.2);
    QCOMPARE(f.map.getMouseMoveNode(f.sceneId, lookId)->active_key.key, int(Qt::Key_Alt));

    f.map.removeMouseMoveNode(f.sceneId, f.nodeId, true);
    f.click("saveButton");
    QVERIFY(!f.node());
    // The free-look node is the only one left, so the second save neither added the removed node
    // again nor overwrote its neighbour.
    QCOMPARE(f.map.getScenseById(f.sceneId)->mouse_move_mapping.size(), 1);
    // One settingClose over both saves: the panel asks to be closed only when its node can no
    // longer be found.
    QCOMPARE(f.closed.count(), 1);
}

QUIB_TEST_MAIN(TestGunSightPropertySetting)
#include "tst_gunsightpropertysetting.moc"
