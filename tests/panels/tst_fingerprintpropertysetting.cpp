/*
 * Drives the finger print panel through its buttons and property rows and checks what a save
 * leaves behind. A panel built with false edits the points of a scene held by a KeyMapObj, one
 * built with true edits a PosInfo handed over by pointer. In both cases setData has to come first,
 * since it fills the rows the tests then change. Positions are stored as fractions and shown in
 * percent, so 0.5 appears as 50. The tests run independently, each with its own panel and data.
 */
#include "keymapping/model/keymapobj.h"
#include "panels/fingerprintpropertysetting.h"

#include "modalanswer.h"
#include "support/testfiles.h"
#include "support/testmain.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using K = KeyMapObj;
using FP = FingerPrintPropertySetting;

// Coordinates are fractions of the screen, not percent. The id 7 is deliberately different from
// the -1 that collect() expects after a save, so a point kept over from the fixture would be
// noticed there.
K::FingerPrintPoint point(double x, double y, const QString &colour, const QString &offset = "#101010")
{
    K::FingerPrintPoint p;
    p.id = 7;
    p.pos_x = x;
    p.pos_y = y;
    p.colors.append({colour, offset});
    return p;
}

// Keeps the panel's own order instead of sorting, because the tenth point carries the number 0 and
// has to be seen after 9.
QList<int> numbers(const FP &panel)
{
    QList<int> list;
    for (const FP::SamplingPoint *p : panel.samplingPoints())
        list << p->number;
    return list;
}

// Reads the labels from the tree itself, so a group that was deleted from the point list but left
// in the browser would show up here.
QStringList groupLabels(FP &panel)
{
    QStringList list;
    const QList<QtBrowserItem *> items = panel.propertyBrowser()->topLevelItems();
    for (QtBrowserItem *i : items)
        list << i->property()->propertyName();
    return list;
}

// The name must be the object name of a QPushButton inside the panel. click() runs the connected
// slots before it returns, so a test can check the outcome on the next line.
void click(QWidget *panel, const char *name)
{
    panel->findChild<QPushButton *>(name)->click();
}

// Two scenes, the first with a tap and a finger print of one point.
struct SceneFixture
{
    // Owned by value, so each test function starts from a fresh map. The constructor fills
    // lobbyId, and the tests then use that id to reach the first scene.
    KeyMapObj map;
    int lobbyId = -1;

    SceneFixture()
    {
        K::Scense lobby;
        lobby.scene_name = "Lobby";
        lobby.finger_print_points = {point(0.5, 0.5, "#ff0000")};
        map.addScense(lobby, &lobbyId);
        K::Scense fight;
        fight.scene_name = "Fight";
        int id = -1;
        map.addScense(fight, &id);
        // The tap is there to be left alone: it lets a test see whether saving finger print points
        // disturbs the other contents of the scene.
        K::KeyMapNode tap;
        tap.node_type = K::single_click;
        tap.key = {K::AT_KEY, Qt::Key_Q, 0};
        map.addKeyMapNode(lobbyId, &tap, &id, true);
    }
    // Looks the scene up by id on each call, so checks made after a save read the map's present
    // state and not an earlier copy.
    K::Scense *lobby() { return map.getScenseById(lobbyId); }
};

} // namespace

class TestFingerPrintPropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void newPanelHasOneEmptyPoint();
    void numbering_data();
    void numbering();
    void collect_data();
    void collect();
    void deleteRenumbers();
    void deleteNeedsAPointRow_data();
    void deleteNeedsAPointRow();
    void sceneSaveWritesOnlyThePointsInPlace();
    void sceneSaveRoundTrip();
    void sceneGoneIsNotReAdded();
    void backWritesNothing();
    void candidateIsEditedInPlace();
    void missingCandidateIsIgnored();
};

void TestFingerPrintPropertySetting::newPanelHasOneEmptyPoint()
{
    SceneFixture f;
    // The points are removed before setData, because the panel builds its rows from the scene as
    // it is at that moment.
    f.lobby()->finger_print_points.clear();
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);
    // A scene without points still gives one row group to fill in. Its position of -1, -1 and its
    // colour with zero alpha mark it as not yet set.
    QCOMPARE(numbers(panel), QList<int>{1});
    QCOMPARE(groupLabels(panel), QStringList{"Sampling point 1 (Ctrl + Alt + 1 or Ctrl + 1)"});
    const FP::SamplingPoint *p = panel.samplingPoints().at(0);
    QCOMPARE(p->point->value().toPointF(), QPointF(-1, -1));
    QCOMPARE(p->color1->value().toString(), QString("#00ffffff"));
    QCOMPARE(p->offset1->value().toString(), QString("#101010"));
    QStringList subs;
    for (QtProperty *s : p->group->subProperties())
        subs << s->propertyName();
    QCOMPARE(subs, (QStringList{"Point %", "Color 1", "Offset 1", "Color 2", "Offset 2"}));
    // The group stays open, its rows folded.
    QVERIFY(panel.propertyBrowser()->isExpanded(p->browserItem));
    QVERIFY(!panel.propertyBrowser()->isExpanded(p->browserItem->children().at(0)));
    // The tap position row belongs to candidates, so a panel for a scene has none.
    QVERIFY(!panel.tapPositionProperty());

    // Saving with only the placeholder still reports settingSaved, but the placeholder must not
    // reach the scene as a point.
    QSignalSpy saved(&panel, &PropertySetting::settingSaved);
    click(&panel, "saveButton");
    QCOMPARE(saved.count(), 1);
    QVERIFY(f.lobby()->finger_print_points.isEmpty());
}

void TestFingerPrintPropertySetting::numbering_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("adds");
    QTest::addColumn<QList<int>>("expected");
    // True when the last click on the add button is expected to be refused with a message.
    QTest::addColumn<bool>("full");

    QTest::newRow("three stored") << 3 << 0 << QList<int>{1, 2, 3} << false;
    QTest::newRow("up to ten") << 3 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0} << false;
    QTest::newRow("eleventh refused") << 3 << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0} << true;
    // The limit of ten applies to adding, not to loading: twelve stored points all stay. The tenth
    // is numbered 0, and the count goes on with 11 and 12.
    QTest::newRow("twelve stored") << 12 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12} << true;
}

void TestFingerPrintPropertySetting::numbering()
{
    QFETCH(int, stored);
    QFETCH(int, adds);
    QFETCH(QList<int>, expected);
    QFETCH(bool, full);
    SceneFixture f;
    f.lobby()->finger_print_points.clear();
    // The points differ in x by 0.05, so each one can be recognised by its position. With twelve
    // stored, the last is at 0.55 and shows as 55 percent.
    for (int i = 0; i < stored; ++i)
        f.lobby()->finger_print_points.append(point(0.05 * i, 0.5, "#00ff00"));
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);
    QString message;
    for (int i = 0; i < adds; ++i) {
        // The answer has to be arranged before the click, which does not return while the message
        // box is open. With 3 stored and 8 adds, the clicks for i = 0 to 6 fill the ten places and
        // i = 7 is the refused one.
        if (full && i == adds - 1)
            PanelTest::answerMessage(&message);
        click(&panel, "addButton");
    }
    QCOMPARE(numbers(panel), expected);
    // The string is written only when a message is answered, so an empty one is what the rows
    // without a refusal expect.
    QCOMPARE(message, full ? QString("Positions is full.") : QString());
    if (expected.size() >= 10)
        QCOMPARE(groupLabels(panel).at(9), QString("Sampling point 0 (Ctrl + Alt + 0 or Ctrl + 0)"));
    // Every stored point shows where it was.
    QCOMPARE(panel.samplingPoints().at(stored - 1)->point->value().toPointF(), QPointF(5.0 * (stored - 1), 50));
}

void TestFingerPrintPropertySetting::collect_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QString>("colour1");
    QTest::addColumn<QString>("offset1");
    QTest::addColumn<QString>("colour2");
    QTest::addColumn<QString>("offset2");
    QTest::addColumn<QStringList>("pairs"); // colour, offset, ...; empty: the point is dropped

    // The leading 00 is the alpha part: a fully transparent colour is how a row without a colour
    // reads.
    const QString unset = "#00ffffff";
    const QString off = "#101010";
    QTest::newRow("colour 1") << QPointF(50, 50) << "#3366cc" << off << unset << off << QStringList{"#3366cc", off};
    QTest::newRow("both colours") << QPointF(50, 50) << "#3366cc" << off << "#ffcc00"
                                  << "#202020" << QStringList{"#3366cc", off, "#ffcc00", "#202020"};
    QTest::newRow("colour 2 only") << QPointF(50, 50) << unset << off << "#ffcc00" << off
                                   << QStringList{"#ffcc00", off};
    // Both ends of the range count as inside, so 100 and 0 are stored as 1 and 0. The next row is
    // just past the end and loses its point.
    QTest::newRow("edge kept") << QPointF(100, 0) << "#3366cc" << off << unset << off << QStringList{"#3366cc", off};
    QTest::newRow("beyond the edge") << QPointF(100.5, 20) << "#3366cc" << off << unset << off << QStringList();
    QTest::newRow("never placed") << QPointF(-1, -1) << "#3366cc" << off << unset << off << QStringList();
    QTest::newRow("no colour") << QPointF(50, 50) << unset << off << unset << off << QStringList();
    // An offset with an alpha part spoils only the pair it belongs to. The second pair is
    // complete, so the point survives with that one alone.
    QTest::newRow("offset with alpha drops its pair") << QPointF(50, 50) << "#3366cc"
                                                      << "#80101010"
                                                      << "#ffcc00" << off << QStringList{"#ffcc00", off};
    // Half transparent is treated like unset. No usable pair is left, and a point without pairs is
    // dropped even though its position is valid.
    QTest::newRow("transparent colour 1") << QPointF(50, 50) << "#803366cc" << off << unset << off << QStringList();
}

void TestFingerPrintPropertySetting::collect()
{
    QFETCH(QPointF, position);
    QFETCH(QString, colour1);
    QFETCH(QString, offset1);
    QFETCH(QString, colour2);
    QFETCH(QString, offset2);
    QFETCH(QStringList, pairs);

    SceneFixture f;
    FP panel(nullptr, false);
    // The scene already holds one point, so its rows are overwritten below and the save has to
    // replace that point, or remove it when nothing valid is left.
    panel.setData(&f.map, *f.lobby(), nullptr);
    // What the editor's picker writes: a point in percent and colour names.
    const FP::SamplingPoint *p = panel.samplingPoints().at(0);
    p->point->setValue(position);
    p->color1->setValue(colour1);
    p->offset1->setValue(offset1);
    p->color2->setValue(colour2);
    p->offset2->setValue(offset2);
    click(&panel, "saveButton");

    const QVector<K::FingerPrintPoint> &stored = f.lobby()->finger_print_points;
    if (pairs.isEmpty()) {
        QVERIFY(stored.isEmpty());
        return;
    }
    QCOMPARE(stored.size(), 1);
    // The fixture's point had the id 7. Reading -1 here shows that the save builds new points from
    // the rows and does not carry the old id over.
    QCOMPARE(stored.at(0).id, -1);
    QCOMPARE(stored.at(0).pos_x, position.x() / 100);
    QCOMPARE(stored.at(0).pos_y, position.y() / 100);
    // Flattens the pairs to colour, offset, colour, offset, the same layout as the expected list,
    // so one comparison covers count, order and values.
    QStringList got;
    for (const K::ColorOffset &c : stored.at(0).colors)
        got << c.color << c.offset;
    QCOMPARE(got, pairs);
}

void TestFingerPrintPropertySetting::deleteRenumbers()
{
    SceneFixture f;
    f.lobby()->finger_print_points = {point(0.1, 0.1, "#111111"), point(0.2, 0.2, "#222222"),
                                      point(0.3, 0.3, "#333333")};
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);
    // The current row is point 2's "Point %": its group is meant.
    QtBrowserItem *row = panel.samplingPoints().at(1)->browserItem->children().at(0);
    panel.propertyBrowser()->setCurrentItem(row);
    click(&panel, "delButton");
    // Points 1 and 3 remain, and the old 3 moves up to number 2. The colours and the position of
    // 30, 30 below show that the right one went.
    QCOMPARE(numbers(panel), (QList<int>{1, 2}));
    QCOMPARE(panel.samplingPoints().at(0)->color1->value().toString(), QString("#111111"));
    QCOMPARE(panel.samplingPoints().at(1)->color1->value().toString(), QString("#333333"));
    QCOMPARE(panel.samplingPoints().at(1)->point->value().toPointF(), QPointF(30, 30));
    QCOMPARE(groupLabels(panel).size(), 2);

    // Deleting the last one leaves one empty point.
    panel.propertyBrowser()->setCurrentItem(panel.samplingPoints().at(0)->browserItem);
    click(&panel, "delButton");
    // The list is read again after each click, since the point that was first has just been
    // deleted together with its browser item.
    panel.propertyBrowser()->setCurrentItem(panel.samplingPoints().at(0)->browserItem);
    click(&panel, "delButton");
    QCOMPARE(numbers(panel), QList<int>{1});
    QCOMPARE(panel.samplingPoints().at(0)->point->value().toPointF(), QPointF(-1, -1));
}

void TestFingerPrintPropertySetting::deleteNeedsAPointRow_data()
{
    QTest::addColumn<QString>("current");
    QTest::newRow("nothing current") << "";
    QTest::newRow("tap position") << "tap";
    QTest::newRow("description under the tap position") << "description";
    // The chain is group, then its point row, then the x below that. Only the group or a row
    // directly under it selects a point for deletion.
    QTest::newRow("x of a point, two levels down") << "x";
}

void TestFingerPrintPropertySetting::deleteNeedsAPointRow()
{
    QFETCH(QString, current);
    // A candidate is used because its panel also has the tap position group, which must not be
    // mistaken for a sampling point.
    K::PosInfo candidate;
    candidate.finger_print = {point(0.1, 0.1, "#111111"), point(0.2, 0.2, "#222222")};
    FP panel(nullptr, true);
    panel.setData(nullptr, K::Scense(), &candidate);
    QtTreePropertyBrowser *tree = panel.propertyBrowser();
    // The tap position is the first top level item. Its x and y come before the description, which
    // is why the description is child 2 below.
    QtBrowserItem *tap = tree->topLevelItems().at(0);
    // An empty name matches none of the branches, so the tree keeps whatever current item it has
    // after loading.
    if (current == "tap")
        tree->setCurrentItem(tap);
    else if (current == "description")
        tree->setCurrentItem(tap->children().at(2));
    else if (current == "x")
        tree->setCurrentItem(panel.samplingPoints().at(1)->browserItem->children().at(0)->children().at(0));
    click(&panel, "delButton");
    QCOMPARE(numbers(panel), (QList<int>{1, 2}));
}

void TestFingerPrintPropertySetting::sceneSaveWritesOnlyThePointsInPlace()
{
    SceneFixture f;
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);

    // Meanwhile the editor stays usable: a tap is added on the stage and the
    // scene renamed.
    K::KeyMapNode tap;
    // These changes reach the map after setData. A panel that wrote back the whole scene it was
    // given would lose the new tap and restore the old name.
    tap.node_type = K::single_click;
    tap.key = {K::AT_KEY, Qt::Key_E, 0};
    int newId = -1;
    QCOMPARE(f.map.addKeyMapNode(f.lobbyId, &tap, &newId, true), 0);
    f.lobby()->scene_name = "Lobby 2";

    panel.samplingPoints().at(0)->color2->setValue("#00ff00");
    click(&panel, "saveButton");

    // Removing the scene and adding it again would put it behind the second one, so its index
    // shows that it was updated where it is.
    QCOMPARE(f.map.getScenseByIndex(0)->id, f.lobbyId); // still first
    const K::Scense *s = f.lobby();
    QCOMPARE(s->scene_name, QString("Lobby 2"));
    QCOMPARE(s->key_mapping.size(), 2);
    QVERIFY(f.map.getKeyMapNode(f.lobbyId, newId));
    QCOMPARE(s->finger_print_points.size(), 1);
    QCOMPARE(s->finger_print_points.at(0).colors.size(), 2);
    QCOMPARE(s->finger_print_points.at(0).colors.at(1).color, QString("#00ff00"));
}

void TestFingerPrintPropertySetting::sceneSaveRoundTrip()
{
    SceneFixture f;
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);
    // Adds a point without the button. With -1 it lands behind the existing one, so it is found at
    // index 1.
    panel.addSamplingPoint(-1);
    const FP::SamplingPoint *p = panel.samplingPoints().at(1);
    // 12.5 and 87.5 percent become 0.125 and 0.875 in the file, which also shows that half
    // percents are not rounded away.
    p->point->setValue(QPointF(12.5, 87.5));
    p->color1->setValue("#0a141e");
    click(&panel, "saveButton");

    QTemporaryDir dir;
    QVERIFY(f.map.save(dir.filePath("user.json")));
    // A separate map object takes the file, so the values compared below can only have come
    // through the saved JSON.
    KeyMapObj fresh;
    fresh.loadFromJson(QString::fromUtf8(QuibTest::readFile(dir.filePath("user.json"))));
    const QVector<K::FingerPrintPoint> points = fresh.getScenseByIndex(0)->finger_print_points;
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).pos_x, 0.5);
    QCOMPARE(points.at(0).colors.at(0).color, QString("#ff0000"));
    QCOMPARE(points.at(1).pos_x, 0.125);
    QCOMPARE(points.at(1).pos_y, 0.875);
    QCOMPARE(points.at(1).colors.at(0).color, QString("#0a141e"));
    QCOMPARE(points.at(1).colors.at(0).offset, QString("#101010"));
}

void TestFingerPrintPropertySetting::sceneGoneIsNotReAdded()
{
    SceneFixture f;
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);
    // The panel still holds the scene's data when the scene goes. Saving must not bring it back:
    // the count stays at the one remaining scene, and the panel asks to be closed.
    QCOMPARE(f.map.removeScense(f.lobbyId), 0);
    QSignalSpy closed(&panel, &PropertySetting::settingClose);
    click(&panel, "saveButton");
    QCOMPARE(f.map.getScenseCount(), 1);
    QCOMPARE(closed.count(), 1);
}

void TestFingerPrintPropertySetting::backWritesNothing()
{
    SceneFixture f;
    FP panel(nullptr, false);
    panel.setData(&f.map, *f.lobby(), nullptr);
    // The change lives only in the property row until a save. Going back gives up the edit, so the
    // scene must still hold #ff0000.
    panel.samplingPoints().at(0)->color1->setValue("#000000");
    QSignalSpy closed(&panel, &PropertySetting::settingClose);
    QSignalSpy saved(&panel, &PropertySetting::settingSaved);
    click(&panel, "backButton");
    QCOMPARE(closed.count(), 1);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(f.lobby()->finger_print_points.at(0).colors.at(0).color, QString("#ff0000"));
}

void TestFingerPrintPropertySetting::candidateIsEditedInPlace()
{
    SceneFixture f;
    K::PosInfo candidate;
    candidate.id = 40;
    candidate.pos_x = -1;
    candidate.pos_y = -1;
    candidate.memo = "Door";
    candidate.finger_print = {point(0.5, 0.25, "#3366cc")};
    FP panel(nullptr, true);
    panel.setData(nullptr, K::Scense(), &candidate);
    // The factor of 100 also applies to the unset value, so -1 shows as -100. Dividing on save
    // gives -1 again, and the candidate stays unplaced.
    QCOMPARE(panel.tapPositionProperty()->value().toPointF(), QPointF(-100, -100));
    QCOMPARE(panel.descriptionProperty()->value().toString(), QString("Door"));
    QCOMPARE(panel.samplingPoints().at(0)->point->value().toPointF(), QPointF(50, 25));

    // Untouched, a never placed candidate stays -1.
    click(&panel, "saveButton");
    QCOMPARE(candidate.pos_x, -1.0);
    QCOMPARE(candidate.finger_print.size(), 1);

    panel.tapPositionProperty()->setValue(QPointF(62, 40));
    // Text that looks like markup has to come back character for character.
    panel.descriptionProperty()->setValue("Door <b>2</b>");
    panel.samplingPoints().at(0)->offset1->setValue("#202020");
    // Created after the first save, so it counts the second one alone.
    QSignalSpy saved(&panel, &PropertySetting::settingSaved);
    click(&panel, "saveButton");
    QCOMPARE(saved.count(), 1);
    QCOMPARE(candidate.pos_x, 0.62);
    QCOMPARE(candidate.pos_y, 0.4);
    QCOMPARE(candidate.memo, QString("Door <b>2</b>"));
    // Unlike the id of a sampling point, the candidate's own id survives the save, because the
    // object passed to setData is changed directly.
    QCOMPARE(candidate.id, 40);
    QCOMPARE(candidate.finger_print.at(0).colors.at(0).offset, QString("#202020"));
    // The key map is not the candidate's owner.
    QCOMPARE(f.lobby()->finger_print_points.at(0).colors.at(0).offset, QString("#101010"));
}

void TestFingerPrintPropertySetting::missingCandidateIsIgnored()
{
    FP panel(nullptr, true);
    // A candidate panel without a candidate loads as one empty point. Its save has nowhere to
    // write and ends in settingClose.
    panel.setData(nullptr, K::Scense(), nullptr);
    QSignalSpy closed(&panel, &PropertySetting::settingClose);
    click(&panel, "saveButton");
    QCOMPARE(closed.count(), 1);
    QCOMPARE(numbers(panel), QList<int>{1});
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QUIB_TEST_MAIN(TestFingerPrintPropertySetting)
#include "tst_fingerprintpropertysetting.moc"
