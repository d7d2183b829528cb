/*
 * Works through the settings panel of a smart key, a key with a list of candidate positions, and
 * through the finger print panel that opens on top of it. Row changes go to the panel's own copy
 * of the node, seen as panel.node(), while the fixture's node() reads the key map. The two differ
 * until the panel's Save, and Back drops the copy. A finger print panel hands its values to the
 * row first, so a candidate needs two saves to reach the map.
 */
#include "keymapping/model/keymapobj.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/smartkeyitem.h"
#include "panels/smartkeypropertysetting.h"

#include "roundtrip.h"
#include "support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using K = KeyMapObj;

// A smart key on F. Candidates are ciphered in files, so they are made here:
// the corners, one not placed, and a described one with a finger print.
const char kKeyMap[] = R"({"match_pkg": "com.example.game",
  "scenes": [{"scene_name": "Fight", "is_default": true,
    "key_mapping": [
      {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.9, "node_pos_y": 0.9},
      {"node_type": "dymaic_pos_key", "node_sub_type": "press_release", "key": "Key_F", "memo": "use"}],
    "mouse_move_mapping": []}]})";

// Positions are fractions of the screen from 0 to 1, and -1, -1 stands for a candidate not placed
// yet. The id is drawn from the map, so it does not collide with ids given out there before.
K::PosInfo candidate(KeyMapObj &map, double x, double y, bool isDefault, const QString &memo = QString())
{
    K::PosInfo c;
    c.id = map.nextId();
    c.pos_x = x;
    c.pos_y = y;
    c.is_default = isDefault;
    c.memo = memo;
    return c;
}

// The order of the members matters: the spies are built from the panel, and the panel is destroyed
// before the map it was given.
struct Fixture
{
    KeyMapObj map;
    int sceneId = -1;
    int nodeId = -1;
    SmartKeyPropertySetting panel;
    QSignalSpy saved{&panel, &PropertySetting::settingSaved};
    QSignalSpy closed{&panel, &PropertySetting::settingClose};

    explicit Fixture(std::function<void(K::KeyMapNode &)> edit = nullptr)
    {
        map.loadFromJson(QString::fromUtf8(kKeyMap));
        K::Scense *s = map.getScenseByIndex(0);
        sceneId = s->id;
        nodeId = s->key_mapping.at(1).id;
        K::KeyMapNode &n = s->key_mapping[1];
        // The corners 0, 0 and 1, 1 are placed positions at the very edge of the range, so a check
        // such as "greater than 0" would lose the first. The one default mark sits on the unplaced
        // candidate.
        n.pos_info = {candidate(map, 0, 0, false), candidate(map, -1, -1, true), candidate(map, 1, 1, false),
                      candidate(map, 0.5, 0.25, false, "Door")};
        n.pos_info[3].finger_print = {{-1, 0.5, 0.2, {{"#ffd700", "#202020"}}}};
        // The changes go in before setData(), so the panel loads the altered candidates.
        if (edit)
            edit(s->key_mapping[1]);
        panel.setData(&map, *s, s->key_mapping.at(1));
        panel.resize(400, 555);
    }
    K::KeyMapNode *node() { return map.getKeyMapNode(sceneId, nodeId); }
    QStringList rowTexts() const
    {
        QStringList texts;
        for (SmartKeyItem *item : panel.items())
            texts << item->text()->text();
        return texts;
    }
    SmartKeyItem *item(int i) { return panel.items().at(i); }
    // Takes the widget to search in, since names such as delBtn and saveButton occur in more than
    // one of the panels and rows.
    void click(QWidget *w, const char *name) { w->findChild<QPushButton *>(name)->click(); }
};

} // namespace

class TestSmartKeyPropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void rowsShowTheCandidates();
    void saveKeepsPlacedCandidates();
    void defaultMarking_data();
    void defaultMarking();
    void rowDeleteThenBackLeavesTheKeyMap();
    void nestedPanelBackAndResize();
    void newCandidateThroughTheNestedPanelRoundTrip();
    void staleRowOpensNothing();
    void rowHover();
    void deleteRemovesTheKey();
};

void TestSmartKeyPropertySetting::rowsShowTheCandidates()
{
    Fixture f([](K::KeyMapNode &n) { n.pos_info[0].memo = "<b>Gate</b>"; });
    // A row shows the description and the position in percent with two decimals: 0.5, 0.25 becomes
    // (50.00%, 25.00%). Without a description it starts with "Position:", and an unplaced
    // candidate gets the prompt instead.
    QCOMPARE(f.rowTexts(), (QStringList{"<b>Gate</b> (0.00%, 0.00%)", "Click setting button to setup",
                                        "Position: (100.00%, 100.00%)", "Door (50.00%, 25.00%)"}));
    // Descriptions can come from a cloud file: shown as typed, never as markup.
    QCOMPARE(f.item(0)->text()->textFormat(), Qt::PlainText);
    QCOMPARE(f.panel.findChild<QLabel *>("keyLbl")->text(), QString("F"));
    QCOMPARE(f.panel.findChild<QLineEdit *>("descEdit")->text(), QString("use"));
}

void TestSmartKeyPropertySetting::saveKeepsPlacedCandidates()
{
    Fixture f;
    f.panel.findChild<QLineEdit *>("descEdit")->setText("grab");
    f.click(&f.panel, "saveButton");
    QCOMPARE(f.saved.count(), 1);
    const K::KeyMapNode *n = f.node();
    // Four candidates go in and the unplaced one is dropped, so Door moves from index 3 to index
    // 2.
    QCOMPARE(n->pos_info.size(), 3);
    QCOMPARE(n->pos_info.at(0).pos_x, 0.0);
    QCOMPARE(n->pos_info.at(1).pos_x, 1.0);
    QCOMPARE(n->pos_info.at(2).memo, QString("Door"));
    // The node was loaded as press_release; saving from this panel makes it single_click.
    QCOMPARE(int(n->node_sub_type), int(K::single_click));
    QCOMPARE(n->memo, QString("grab"));

    // Candidates are ciphered in the file, so reading them back checks that position, colours and
    // sub type survive both directions.
    auto fresh = PanelTest::reloaded(f.map);
    const K::KeyMapNode r = fresh->getScenseByIndex(0)->key_mapping.at(1);
    QCOMPARE(int(r.node_type), int(K::dymaic_pos_key));
    QCOMPARE(int(r.node_sub_type), int(K::single_click));
    QCOMPARE(r.key.key, int(Qt::Key_F));
    QCOMPARE(r.pos_info.size(), 3);
    QCOMPARE(r.pos_info.at(2).finger_print.size(), 1);
    QCOMPARE(r.pos_info.at(2).finger_print.at(0).colors.at(0).color, QString("#ffd700"));
}

void TestSmartKeyPropertySetting::defaultMarking_data()
{
    QTest::addColumn<QList<bool>>("defaults"); // is_default of the four candidates as stored
    QTest::addColumn<QList<bool>>("saved");    // of the three placed ones after Save
    // The mark goes away with the unplaced candidate. No placed one is marked then, so the first
    // of them becomes the default.
    QTest::newRow("only the unplaced one") << QList<bool>{false, true, false, false} << QList<bool>{true, false, false};
    QTest::newRow("none") << QList<bool>{false, false, false, false} << QList<bool>{true, false, false};
    // A placed candidate already has the mark, so nothing is added: false, true, true, false loses
    // its second entry and becomes false, true, false.
    QTest::newRow("a placed one after an unplaced one")
        << QList<bool>{false, true, true, false} << QList<bool>{false, true, false};
    // Saving fills in a missing default but does not reduce two to one.
    QTest::newRow("two kept") << QList<bool>{true, false, false, true} << QList<bool>{true, false, true};
}

void TestSmartKeyPropertySetting::defaultMarking()
{
    QFETCH(QList<bool>, defaults);
    QFETCH(QList<bool>, saved);
    Fixture f([defaults](K::KeyMapNode &n) {
        // Covers the four candidates the fixture creates, so the count has to follow that list.
        for (int i = 0; i < 4; ++i)
            n.pos_info[i].is_default = defaults.at(i);
    });
    f.click(&f.panel, "saveButton");
    QList<bool> marks;
    for (const K::PosInfo &c : f.node()->pos_info)
        marks << c.is_default;
    QCOMPARE(marks, saved);
}

void TestSmartKeyPropertySetting::rowDeleteThenBackLeavesTheKeyMap()
{
    Fixture f;
    const QByteArray before = PanelTest::savedBytes(f.map);
    f.click(f.item(3), "delBtn");
    QCOMPARE(f.panel.node().pos_info.size(), 3);
    QCOMPARE(f.rowTexts().size(), 3);
    // One row deleted and one added, and still Back must leave the map byte for byte as it was.
    f.click(&f.panel, "addPosBtn");
    f.click(&f.panel, "backButton");
    QCOMPARE(f.closed.count(), 1);
    QCOMPARE(PanelTest::savedBytes(f.map), before);
}

void TestSmartKeyPropertySetting::nestedPanelBackAndResize()
{
    Fixture f;
    // Qt holds back the resize event of a hidden widget until it is shown, so the panel must be
    // visible for the resize below to take effect at once.
    f.panel.show();
    const QStringList texts = f.rowTexts();
    f.click(f.item(3), "settingBtn");
    // A QPointer turns null when the panel is deleted, which makes the deletion itself testable.
    QPointer<FingerPrintPropertySetting> nested = f.panel.fingerPrintPanel();
    QVERIFY(nested);
    QCOMPARE(nested->geometry(), QRect(0, 0, 400, 555));
    // The nested panel works in percent: 0.5, 0.25 is shown as 50, 25, and the sampling point at
    // 0.5, 0.2 as 50, 20.
    QCOMPARE(nested->tapPositionProperty()->value().toPointF(), QPointF(50, 25));
    QCOMPARE(nested->descriptionProperty()->value().toString(), QString("Door"));
    QCOMPARE(nested->samplingPoints().at(0)->point->value().toPointF(), QPointF(50, 20));
    // While it covers the panel, rows are neither added nor removed.
    f.click(&f.panel, "addPosBtn");
    // click() reaches the button even though it is covered, so the panel itself has to refuse the
    // new row.
    QCOMPARE(f.panel.node().pos_info.size(), 4);

    f.panel.resize(380, 500);
    QCOMPARE(nested->geometry(), QRect(0, 0, 380, 500));

    // An edit made for Back to discard; the candidate must still be at 0.5 afterwards.
    nested->tapPositionProperty()->setValue(QPointF(10, 10));
    f.click(nested, "backButton");
    QVERIFY(!f.panel.fingerPrintPanel());
    // The panel is forgotten at once but deleted later by the event loop, so this waits for it.
    QTRY_VERIFY(!nested);
    QCOMPARE(f.rowTexts(), texts);
    QCOMPARE(f.panel.node().pos_info.at(3).pos_x, 0.5);
}

void TestSmartKeyPropertySetting::newCandidateThroughTheNestedPanelRoundTrip()
{
    Fixture f;
    // Four candidates less this one plus the new one makes four again, and all four are placed by
    // the time of Save.
    f.click(f.item(1), "delBtn"); // the unplaced one
    f.click(&f.panel, "addPosBtn");
    QCOMPARE(f.rowTexts().last(), QString("Click setting button to setup"));
    const int newId = f.panel.node().pos_info.last().id;
    QVERIFY(newId > 0);

    f.click(f.panel.items().last(), "settingBtn");
    QPointer<FingerPrintPropertySetting> nested = f.panel.fingerPrintPanel();
    QVERIFY(nested);
    // An unplaced candidate shows its -1, -1 as -100, -100 percent.
    QCOMPARE(nested->tapPositionProperty()->value().toPointF(), QPointF(-100, -100));
    nested->tapPositionProperty()->setValue(QPointF(25, 75));
    nested->descriptionProperty()->setValue("Ladder");
    nested->samplingPoints().at(0)->point->setValue(QPointF(30, 70));
    nested->samplingPoints().at(0)->color1->setValue("#00ff00");
    // With -1 the new point lands behind the existing one, at index 1, where the next lines fill
    // it in.
    nested->addSamplingPoint(-1);
    nested->samplingPoints().at(1)->point->setValue(QPointF(31, 71));
    nested->samplingPoints().at(1)->color1->setValue("#0000ff");
    nested->samplingPoints().at(1)->color2->setValue("#ff0000");
    f.click(nested, "saveButton");
    QVERIFY(!f.panel.fingerPrintPanel());
    QTRY_VERIFY(!nested);
    QCOMPARE(f.rowTexts().last(), QString("Ladder (25.00%, 75.00%)"));
    // Not in the key map before Save.
    QCOMPARE(f.node()->pos_info.size(), 4);

    f.click(&f.panel, "saveButton");
    auto fresh = PanelTest::reloaded(f.map);
    const K::KeyMapNode r = fresh->getScenseByIndex(0)->key_mapping.at(1);
    // Nothing is dropped this time, because the new candidate was placed before Save.
    QCOMPARE(r.pos_info.size(), 4);
    const K::PosInfo &c = r.pos_info.last();
    QCOMPARE(c.pos_x, 0.25);
    QCOMPARE(c.pos_y, 0.75);
    QCOMPARE(c.memo, QString("Ladder"));
    QCOMPARE(c.finger_print.size(), 2);
    // The first point had just color1 set and stores one colour; the second had both set and
    // stores two.
    QCOMPARE(c.finger_print.at(0).colors.size(), 1);
    QCOMPARE(c.finger_print.at(0).colors.at(0).color, QString("#00ff00"));
    QCOMPARE(c.finger_print.at(1).pos_x, 0.31);
    QCOMPARE(c.finger_print.at(1).colors.size(), 2);
    QCOMPARE(c.finger_print.at(1).colors.at(1).color, QString("#ff0000"));
}

void TestSmartKeyPropertySetting::staleRowOpensNothing()
{
    // A deleted row lives on until the event loop deletes it; its settings
    // button must not open a panel on a candidate that is gone.
    Fixture f;
    // The pointer is taken before the deletion, since afterwards items() can no longer be relied
    // on to list this row.
    SmartKeyItem *row = f.item(2);
    f.click(row, "delBtn");
    f.click(row, "settingBtn");
    QVERIFY(!f.panel.fingerPrintPanel());
}

void TestSmartKeyPropertySetting::rowHover()
{
    Fixture f;
    SmartKeyItem *row = f.item(0);
    // The events are sent straight to the row, so the test depends neither on the real mouse
    // pointer nor on a visible window.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    QVERIFY(row->styleSheet().contains("border: 1px solid #5F92B2"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    // Leaving has to take the border out of the style again, not just change its colour.
    QVERIFY(!row->styleSheet().contains("border"));
}

void TestSmartKeyPropertySetting::deleteRemovesTheKey()
{
    Fixture f;
    // The panel's own, not a row's.
    f.click(f.panel.findChild<QWidget *>("controlPanel"), "delBtn");
    // Deleting the key is reported with the same signal as saving it, and the node is gone from
    // the map without a separate Save.
    QCOMPARE(f.saved.count(), 1);
    QVERIFY(!f.node());
}

QUIB_TEST_MAIN(TestSmartKeyPropertySetting)
#include "tst_smartkeypropertysetting.moc"
