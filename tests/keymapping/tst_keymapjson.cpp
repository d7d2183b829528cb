/*
 * Checks how a KeyMapObj reads, looks up, and writes key maps, and how saving and the store's
 * reader agree on the size cap. Most tests load JSON text, either the enciphered shooter fixture
 * or a one-scene document built in place, then inspect the object or save it, parse the bytes and
 * load them again. The tolerance table names a value as text and probe() fetches it, so one test
 * body serves many malformed inputs. The tests share no document, and those that save do so in a
 * temporary folder of their own.
 */
#include "foundation/util/crpytutil.h"
#include "keymapping/model/keymapobj.h"
#include "keymapping/model/keymapstore.h"
#include "keymapping/model/scensedetectconfige.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using K = KeyMapObj;

namespace {

// An unreadable file gives a marker text instead of empty bytes, so it cannot be taken for an
// empty file when the result is compared.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The shooter key map in its stored form, made from the clear-text fixture by
// our enciphering tool.
QString storedShooter(const QTemporaryDir &dir)
{
    // The file lies in the caller's temporary folder and goes away with it; only the returned text
    // is used afterwards.
    const QString out = dir.filePath("shooter.json");
    QProcess p;
    p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher",
            {QuibTest::fixturePath("keymapping/data/shooter.clear.json"), out});
    // A helper that cannot start, runs past 30 seconds or exits non-zero gives a null string,
    // which callers catch before or through their first check on the loaded document.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(readAll(out));
}

// Saves the document and returns the bytes on disk. Calls that keep the default name overwrite
// each other's file, which does no harm because the earlier bytes are already held by the caller.
QByteArray saved(K &doc, const QTemporaryDir &dir, const QString &name = "saved.json")
{
    const QString path = dir.filePath(name);
    if (!doc.save(path))
        return QByteArray("<save failed>");
    return readAll(path);
}

// Gives type/key/modifiers. For example "0/44/67108864" is a keyboard key (0), Qt::Key_Comma (44)
// and Qt::ControlModifier (0x04000000), while "-1/-1/0" means that nothing is bound. Mouse buttons
// and the wheel have type 1.
QString binding(const K::ActionKey &a)
{
    return QString("%1/%2/%3").arg(a.type).arg(a.key).arg(a.modifiers);
}

// The members are pasted in as raw JSON, without the outer braces. The document has exactly one
// scene, which is the one probe() looks at.
QString sceneDoc(const QString &members)
{
    return "{\"scenes\":[{" + members + "}]}";
}

QString nodeDoc(const QString &members)
{
    return sceneDoc("\"key_mapping\":[{" + members + "}]");
}

// One value of a loaded document, as text.
QString probe(K &doc, const QString &what)
{
    // The root values and the scene count are answered before a scene is fetched, so that they
    // also work for documents that end up with no scene.
    if (what == "force")
        return QString("%1,%2,%3")
            .arg(doc.getForceMappingSwitchKey())
            .arg(doc.getForceScenesSwitchKey())
            .arg(doc.getForceMouseMoveReleaseKey());
    if (what == "scenes")
        return QString::number(doc.getScenseCount());
    K::Scense *s = doc.getScenseByIndex(0);
    if (!s)
        return "no scene";
    if (what == "dot_x")
        return QString::number(s->dot_pos_x);
    // The flags are printed as 1 or 0, so "0,0,1" means that only is_show_dot is set.
    if (what == "scene.bools")
        return QString("%1,%2,%3").arg(s->is_default).arg(s->wheel_for_swipe).arg(s->is_show_dot);
    if (what == "scene.memo")
        return s->memo;
    if (what == "points")
        return QString::number(s->finger_print_points.size());
    if (what == "nodes")
        return QString::number(s->key_mapping.size());
    if (what == "moves")
        return QString::number(s->mouse_move_mapping.size());
    // Only the first node is examined, so a row that asks for a "node." value must put its node
    // first. A misspelt name falls through to the "unknown probe" text and fails its row instead
    // of matching by chance.
    if (what.startsWith("node.")) {
        if (s->key_mapping.isEmpty())
            return "no node";
        const K::KeyMapNode &n = s->key_mapping.first();
        if (what == "node.key")
            return binding(n.key);
        if (what == "node.type")
            return QString("%1/%2").arg(n.node_type).arg(n.node_sub_type);
        if (what == "node.pos")
            return QString("%1,%2").arg(n.node_pos_x).arg(n.node_pos_y);
        if (what == "node.release_delay")
            return QString::number(n.release_delay);
        if (what == "node.cands")
            return QString::number(n.pos_info.size());
    }
    if (what.startsWith("move.")) {
        if (s->mouse_move_mapping.isEmpty())
            return "no move";
        const K::MouseMoveNode &m = s->mouse_move_mapping.first();
        if (what == "move.type")
            return QString::number(m.node_type);
        if (what == "move.display")
            return QString("%1,%2").arg(m.display_pos_x).arg(m.display_pos_y);
        if (what == "move.recenter")
            return QString::number(m.recenter_type);
        if (what == "move.key")
            return binding(m.active_key);
    }
    return "unknown probe " + what;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table of the slot with the same name, which then runs once per row.
class TestKeyMapJson : public QObject
{
    Q_OBJECT
private slots:
    void shooterLoads()
    {
        QTemporaryDir dir;
        const QString stored = storedShooter(dir);
        QVERIFY(!stored.isEmpty());
        // The space after the colon comes from the indented layout, and the quote that follows
        // shows the member is a string. This guards the test against a fixture that was never
        // enciphered.
        QVERIFY(stored.contains("\"finger_print\": \"")); // ciphered, not an array

        K doc;
        doc.loadFromJson(stored);
        QCOMPARE(doc.getScenseCount(), 2);
        QCOMPARE(doc.getForceMappingSwitchKey(), int(Qt::Key_F12));
        QCOMPARE(doc.getForceScenesSwitchKey(), int(Qt::Key_F11));
        QCOMPARE(doc.getForceMouseMoveReleaseKey(), 0x60);

        // Ids in reading order: points before their scene, a node before its
        // candidates and script lines; delay steps keep -1.
        K::Scense *infantry = doc.getScenseByIndex(0);
        K::Scense *vehicle = doc.getScenseByIndex(1);
        QCOMPARE(infantry->finger_print_points.at(0).id, 1);
        QCOMPARE(infantry->finger_print_points.at(1).id, 2);
        QCOMPARE(infantry->id, 3);
        QCOMPARE(infantry->key_mapping.at(0).id, 4);
        // Numbers traced: the nodes at 0 to 6 take ids 4 to 10, so the one at index 7 gets 11. Its
        // script lines use the ids up to 16, and the next node gets 17.
        const K::KeyMapNode &script = infantry->key_mapping.at(7);
        QCOMPARE(script.id, 11);
        QCOMPARE(script.key_up_script.at(1).id, -1);
        QCOMPARE(script.key_up_script.at(2).id, 16);
        const K::KeyMapNode &smart = infantry->key_mapping.at(8);
        QCOMPARE(smart.id, 17);
        QCOMPARE(smart.pos_info.at(0).id, 18);
        // A candidate is numbered before its own points, the reverse of a scene: 18 is the
        // candidate, 19 its point, 20 the next candidate.
        QCOMPARE(smart.pos_info.at(0).finger_print.at(0).id, 19);
        QCOMPARE(smart.pos_info.at(1).id, 20);
        QCOMPARE(infantry->mouse_move_mapping.at(1).id, 23);
        QCOMPARE(vehicle->finger_print_points.at(0).id, 24);
        QCOMPARE(vehicle->id, 25);
        // The next free id is one past the last one given out. The vehicle scene has id 25, so its
        // nodes and their parts use 26 to 32.
        QCOMPARE(doc.nextId(), 33);

        // Deciphered members.
        QCOMPARE(infantry->finger_print_points.at(0).colors.size(), 2);
        QCOMPARE(infantry->finger_print_points.at(0).colors.at(1).color, QString("#f0c040"));
        QCOMPARE(infantry->finger_print_points.at(1).pos_x, 0.93);
        QCOMPARE(smart.pos_info.at(1).memo, QString("open door"));
        QVERIFY(smart.pos_info.at(0).is_default);
        QCOMPARE(smart.pos_info.at(1).finger_print.at(0).colors.at(0).color, QString("#3cb371"));
        QVERIFY(doc.scenseHasDpad(infantry->id));
        QVERIFY(doc.scenseHasDpad(vehicle->id));

        // The lookups the engine makes.
        QCOMPARE(doc.getDefaultScenseId(), 3);
        QCOMPARE(doc.findKeyNode(Qt::Key_W)->memo, QString("walk"));
        QCOMPARE(doc.findMouseButtonNode(1)->memo, QString("fire"));
        // 0x4000001 is 67108865, the code that tolerantReading shows for "WheelUp"; wheel steps
        // are looked up in the same way as mouse buttons.
        QCOMPARE(doc.findMouseButtonNode(0x4000001)->memo, QString("next weapon"));
        QCOMPARE(doc.findCtrlKeyNode(Qt::Key_G)->memo, QString("grenade"));
        // G is bound only together with Ctrl, so the plain lookup must miss it. A miss is a node
        // with id -1, not a null pointer, so callers have to test the id.
        QCOMPARE(doc.findKeyNode(Qt::Key_G)->id, -1);
        QCOMPARE(doc.findKeyNode(Qt::Key_F)->memo, QString("pick up / open door"));
        QCOMPARE(doc.findKeyNode(Qt::Key_Tab)->key_press_script.size(), 2);
        QCOMPARE(doc.findViewNodeByKey(Qt::Key_Alt)->memo, QString("look around"));
        QCOMPARE(doc.getCurrentFireNode().recenter_type, int(K::Type2));
        QCOMPARE(doc.getCurrentFireNode().sensitivity_x, 1.25);
        // The answer belongs to the active scene: false here for the infantry scene, true once the
        // vehicle scene is activated. The lookups after that call therefore read the vehicle's
        // nodes, so their order matters.
        QVERIFY(!doc.isWheelForSwipe());
        doc.activateScense(vehicle->id);
        QVERIFY(doc.isWheelForSwipe());
        QCOMPARE(doc.findViewNodeByMouseButton(4)->memo, QString("camera"));
        QCOMPARE(doc.findKeyNode(Qt::Key_F)->key_press_script.at(2).scenseName, QString("Infantry"));
    }

    // Load then save writes every member back as the stored fixture has it, and
    // a second load and save gives the same bytes.
    void shooterRoundTrip()
    {
        QTemporaryDir dir;
        const QString stored = storedShooter(dir);
        QVERIFY(!stored.isEmpty());
        K doc;
        doc.loadFromJson(stored);
        const QByteArray first = saved(doc, dir, "first.json");
        // Parsed documents are compared, so layout and member order do not count. The ciphered
        // members still compare as whole strings, which means the writer has to encipher the very
        // same clear text as the fixture tool.
        QCOMPARE(QJsonDocument::fromJson(first), QJsonDocument::fromJson(stored.toUtf8()));

        K again;
        again.loadFromJson(QString::fromUtf8(first));
        const QByteArray second = saved(again, dir, "second.json");
        // Here the bytes themselves must agree: once a file has been written by save(), loading
        // and saving it again must change nothing, not even white space.
        QCOMPARE(second, first);
    }

    // Each row gives a document, the name of the value probe() should fetch, and that value as
    // text. Together the rows fix what the loader falls back to for missing, mistyped or
    // out-of-range members.
    void tolerantReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty object") << "{}"
                                      << "force"
                                      << "-1,-1,-1";
        QTest::newRow("scenes not an array") << R"({"scenes":{}})"
                                             << "scenes"
                                             << "0";
        // Elements that are not objects are dropped, while an empty object still makes a scene: of
        // null, 1 and {} one is left.
        QTest::newRow("null and number scenes skipped") << R"({"scenes":[null,1,{}]})"
                                                        << "scenes"
                                                        << "1";
        QTest::newRow("missing dot position") << sceneDoc(R"("scene_name":"x")") << "dot_x"
                                              << "0";
        // 1e300 is far above the largest float, about 3.4e38. It has to read as 0, not as
        // infinity.
        QTest::newRow("dot position beyond float") << sceneDoc(R"("dot_pos_x":1e300)") << "dot_x"
                                                   << "0";
        // Only a JSON true sets a flag. The number 1 and the text "true" both read as false.
        QTest::newRow("wrong member types")
            << sceneDoc(R"("is_default":1,"wheel_for_swipe":"true","is_show_dot":true)") << "scene.bools"
            << "0,0,1";
        QTest::newRow("memo not a string") << sceneDoc(R"("memo":5)") << "scene.memo"
                                           << "";
        // The expected text adds the zero character separately because fromUtf8() on a C string
        // would stop there. The emoji is given as a surrogate pair and must come back as one
        // character.
        QTest::newRow("memo keeps every character") << sceneDoc(R"("memo":"\ud83d\ude00 é\u0000x")") << "scene.memo"
                                                    << QString::fromUtf8("😀 é") + QChar(0) + "x";
        // A missing kind reads as 0, but an unknown name reads as -1 two rows further down. The
        // two must stay distinct, and oddNodesSurviveSaveAndReload checks that -1 also lasts
        // through a save.
        QTest::newRow("recenter missing")
            << sceneDoc(R"("mouse_move_mapping":[{"node_type":"MMT_FIRE"}])") << "move.recenter"
            << "0";
        QTest::newRow("recenter Type2")
            << sceneDoc(R"("mouse_move_mapping":[{"node_type":"MMT_FIRE","recenter_type":"Type2"}])") << "move.recenter"
            << "1";
        QTest::newRow("recenter unknown")
            << sceneDoc(R"("mouse_move_mapping":[{"node_type":"MMT_FIRE","recenter_type":"Type9"}])") << "move.recenter"
            << "-1";
        // In this list a stray element is kept as a node of type -1 at 0,0, whereas scenes and
        // key_mapping drop such elements. Indexes into mouse_move_mapping therefore still match
        // the JSON.
        QTest::newRow("mouse-move element a number") << sceneDoc(R"("mouse_move_mapping":[5])") << "move.type"
                                                     << "-1";
        QTest::newRow("mouse-move element at 0,0") << sceneDoc(R"("mouse_move_mapping":[5])") << "move.display"
                                                   << "0,0";
        QTest::newRow("view key by button name")
            << sceneDoc(R"("mouse_move_mapping":[{"node_type":"MMT_VIEW","active_key":"MidButton"}])") << "move.key"
            << "1/4/0";
        // "x" and 5 are dropped, so only the object counts.
        QTest::newRow("key element a string")
            << sceneDoc(R"("key_mapping":["x",5,{"node_type":"press_release"}])") << "nodes"
            << "1";
        QTest::newRow("Ctrl+comma") << nodeDoc(R"("node_type":"single_click","key":"Ctrl+Key_Comma")") << "node.key"
                                    << "0/44/67108864";
        // Modifier names are case-sensitive: "ctrl" adds no modifier, yet the key after the plus
        // sign is still bound.
        QTest::newRow("lower-case modifier")
            << nodeDoc(R"("node_type":"single_click","key":"ctrl+Key_Comma")") << "node.key"
            << "0/44/0";
        QTest::newRow("Ctrl+ alone") << nodeDoc(R"("node_type":"single_click","key":"Ctrl+")") << "node.key"
                                     << "-1/-1/0";
        QTest::newRow("plus alone") << nodeDoc(R"("node_type":"single_click","key":"+")") << "node.key"
                                    << "-1/-1/0";
        // The modifier is kept although the key name is unknown, so type and key are -1 while
        // modifiers is not 0. Testing modifiers alone does not tell whether a binding exists.
        QTest::newRow("unknown key with modifier")
            << nodeDoc(R"("node_type":"single_click","key":"Ctrl+Key_Nope")") << "node.key"
            << "-1/-1/67108864";
        // One modifier is the limit. With three pieces nothing is bound, and the modifiers are
        // left at 0 as well.
        QTest::newRow("three pieces") << nodeDoc(R"("node_type":"single_click","key":"Ctrl+Alt+Key_A")") << "node.key"
                                      << "-1/-1/0";
        // press_release nodes accept no modifier: the text that gives a single_click node Ctrl and
        // comma leaves this one without any binding.
        QTest::newRow("modifier in press_release")
            << nodeDoc(R"("node_type":"press_release","key":"Ctrl+Key_Comma")") << "node.key"
            << "-1/-1/0";
        QTest::newRow("wheel in press_release")
            << nodeDoc(R"("node_type":"press_release","key":"WheelUp")") << "node.key"
            << "1/67108865/0";
        QTest::newRow("Ctrl and a button")
            << nodeDoc(R"("node_type":"single_click","key":"Ctrl+LeftButton")") << "node.key"
            << "1/1/67108864";
        // For a smart key the sub type decides which key rules apply. As single_click it accepts a
        // modifier, here 49 for the 1 key and 134217728 (0x08000000) for Qt::AltModifier; as
        // press_release the same text binds nothing.
        QTest::newRow("smart single_click")
            << nodeDoc(R"("node_type":"dymaic_pos_key","node_sub_type":"single_click","key":"Alt+Key_1")") << "node.key"
            << "0/49/134217728";
        QTest::newRow("smart press_release")
            << nodeDoc(R"("node_type":"dymaic_pos_key","node_sub_type":"press_release","key":"Alt+Key_1")")
            << "node.key"
            << "-1/-1/0";
        // Without a sub type no key rule is chosen, so even a plain and valid key name stays
        // unbound.
        QTest::newRow("smart without sub type")
            << nodeDoc(R"("node_type":"dymaic_pos_key","key":"Key_1")") << "node.key"
            << "-1/-1/0";
        QTest::newRow("unknown node type")
            << nodeDoc(R"("node_type":"teleport","key":"Key_A","node_pos_x":0.9)") << "node.type"
            << "-1/-1";
        // An unknown type ends up as -1 and its node position is not read, so 0.9 does not show up
        // here.
        QTest::newRow("unknown node reads no position")
            << nodeDoc(R"("node_type":"teleport","node_pos_x":0.9)") << "node.pos"
            << "0,0";
        // A delay must be a whole number that fits an int, or it reads as 0. So 1.5, "30" and 1e12
        // all give 0, while 30.0 gives 30, since JSON has just one kind of number.
        QTest::newRow("delay 1.5") << nodeDoc(R"("node_type":"arrow_keys","release_delay":1.5)") << "node.release_delay"
                                   << "0";
        QTest::newRow("delay as text") << nodeDoc(R"("node_type":"arrow_keys","release_delay":"30")")
                                       << "node.release_delay"
                                       << "0";
        QTest::newRow("delay too large") << nodeDoc(R"("node_type":"arrow_keys","release_delay":1e12)")
                                         << "node.release_delay"
                                         << "0";
        QTest::newRow("delay 30.0") << nodeDoc(R"("node_type":"arrow_keys","release_delay":30.0)")
                                    << "node.release_delay"
                                    << "30";
        // The mapping and scene switches take keyboard keys only, so "WheelUp" and "LeftButton"
        // read as -1. The mouse-move release key also takes buttons, and 2 is Qt::RightButton.
        QTest::newRow("force keys from mouse names")
            << R"({"force_mapping_switch":"WheelUp","force_scenes_switch":"LeftButton","force_mouse_move_release":"RightButton"})"
            << "force"
            << "-1,-1,2";
        QTest::newRow("shooting key on the wheel") << R"({"force_mouse_move_release":"WheelUp"})"
                                                   << "force"
                                                   << "-1,-1,67108865";
        // A force key may not carry a modifier, so the first switch is -1. The second is read
        // independently of it: 16777274 is 0x0100003a, Qt::Key_F11.
        QTest::newRow("force key with modifier")
            << R"({"force_mapping_switch":"Ctrl+Key_A","force_scenes_switch":"Key_F11"})"
            << "force"
            << "-1,16777274,-1";
        QTest::newRow("finger print not hex") << sceneDoc(R"("finger_print":"zz")") << "points"
                                              << "0";
        // This is valid hex but decodes to just two bytes, so it passes the hex stage that stops
        // the row before and must be turned away later.
        QTest::newRow("finger print half a block") << sceneDoc(R"("finger_print":"abcd")") << "points"
                                                   << "0";
        QTest::newRow("pos_info not ciphered")
            << nodeDoc(R"("node_type":"dymaic_pos_key","pos_info":"[]")") << "node.cands"
            << "0";

        // Ciphered correctly, but the clear text is no array, or elements are odd.
        ScenseDetectConfige c;
        // These texts are enciphered when the table is built, so the rows get past deciphering and
        // test what happens to the clear text behind it.
        QString notArray, oddPoints, candidates;
        c.encrypt(c.getKey(), R"({"pos_x":1})", c.getIv(), &notArray);
        // Three elements go in and three points come out: the number 5 still takes up a place, and
        // colors that are not a list do not cost the point its place.
        c.encrypt(c.getKey(), R"([5,{"pos_x":0.5,"colors":[1,{"color":"#fff"}]},{"colors":"x"}])", c.getIv(),
                  &oddPoints);
        // Candidates behave like points: the object and the stray "x" both count, which gives 2.
        CrpytUtil::encrypt(CrpytUtil::keyString(), R"([{"pos_x":0.2},"x"])", CrpytUtil::ivString(), &candidates);
        QTest::newRow("finger print not an array") << sceneDoc("\"finger_print\":\"" + notArray + "\"") << "points"
                                                   << "0";
        QTest::newRow("finger print odd elements") << sceneDoc("\"finger_print\":\"" + oddPoints + "\"") << "points"
                                                   << "3";
        QTest::newRow("candidates") << nodeDoc("\"node_type\":\"dymaic_pos_key\",\"pos_info\":\"" + candidates + "\"")
                                    << "node.cands"
                                    << "2";
    }
    void tolerantReading()
    {
        QFETCH(QString, json);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        // A fresh document for each row keeps values from an earlier row from hiding a member that
        // was not read.
        K doc;
        doc.loadFromJson(json);
        QCOMPARE(probe(doc, what), expected);
    }

    void badDocumentsLeaveItEmpty_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("array root") << "[]"
                                    << "ke mapping script formatter error.000001.";
        QTest::newRow("not JSON") << "{\"scenes\":["
                                  << "key mapping script pass error. error is ";
        QTest::newRow("empty text") << ""
                                    << "key mapping script pass error. error is ";
        // The JSON is well formed, and QJsonDocument alone would silently keep one of the two
        // values. The loader refuses it instead, so no scene list is lost unnoticed.
        QTest::newRow("a key named twice") << R"({"scenes":[],"scenes":[{"scene_name":"one"}]})"
                                           << "key mapping script refused: the key \"scenes\"";
    }
    void badDocumentsLeaveItEmpty()
    {
        QFETCH(QString, json);
        QFETCH(QString, message);
        K doc;
        // Loading a good document first shows that a failed load clears what was there; on a new
        // object the checks below would hold without any reset.
        doc.loadFromJson(sceneDoc(R"("scene_name":"old")"));
        QCOMPARE(doc.getScenseCount(), 1);
        // The expected message has to be registered before the load, and the test fails if it
        // never comes. The text is escaped because its dots would otherwise match any character.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^" + QRegularExpression::escape(message)));
        // A syntax error is logged twice, the second time with the "json error" prefix. The array
        // root and the repeated key parse without error and log one line only.
        if (message.startsWith("key mapping script pass error"))
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^json error"));
        doc.loadFromJson(json);
        QCOMPARE(doc.getScenseCount(), 0);
        QCOMPARE(doc.getForceMappingSwitchKey(), -1);
        // The id counter starts over too, so the next document is numbered from 1 again.
        QCOMPARE(doc.nextId(), 1);
    }

    void emptyDocumentWritesEveryRootMember()
    {
        QTemporaryDir dir;
        K doc;
        const QByteArray bytes = saved(doc, dir);
        // This pins the exact bytes: members in alphabetical order, unset keys as "" instead of
        // -1, and an empty list spread over two lines. Any change of layout shows up here.
        QCOMPARE(bytes, QByteArray("{\n"
                                   "    \"force_mapping_switch\": \"\",\n"
                                   "    \"force_mouse_move_release\": \"\",\n"
                                   "    \"force_scenes_switch\": \"\",\n"
                                   "    \"match_pkg\": \"\",\n"
                                   "    \"scenes\": [\n"
                                   "    ],\n"
                                   "    \"version_num\": 0\n"
                                   "}\n"));
    }

    void forceKeysAndHeaderRoundTrip()
    {
        QTemporaryDir dir;
        K doc;
        // The arguments are package, version, mapping switch, scene switch and mouse-move release.
        // 0x60 is the back quote character, hence the name Key_QuoteLeft in the saved file.
        doc.setHeader("com.example.game", 4, Qt::Key_F12, Qt::Key_F11, 0x60);
        const QJsonObject root = QJsonDocument::fromJson(saved(doc, dir)).object();
        QCOMPARE(root.value("force_mapping_switch").toString(), QString("Key_F12"));
        QCOMPARE(root.value("force_scenes_switch").toString(), QString("Key_F11"));
        QCOMPARE(root.value("force_mouse_move_release").toString(), QString("Key_QuoteLeft"));
        QCOMPARE(root.value("match_pkg").toString(), QString("com.example.game"));
        QCOMPARE(root.value("version_num").toInt(), 4);
        K back;
        back.loadFromJson(QString::fromUtf8(saved(doc, dir)));
        QCOMPARE(back.getForceMappingSwitchKey(), int(Qt::Key_F12));
        QCOMPARE(back.getForceScenesSwitchKey(), int(Qt::Key_F11));
        QCOMPARE(back.getForceMouseMoveReleaseKey(), 0x60);
    }

    // Kinds the writer knows only partly still come back as they were.
    void oddNodesSurviveSaveAndReload()
    {
        QTemporaryDir dir;
        K doc;
        // In the raw string \n is a JSON escape, so the script really has two lines once it is
        // parsed: a click, and a line that is no known command.
        doc.loadFromJson(sceneDoc(
            R"("key_mapping":[{"node_type":"teleport","display_pos_x":0.3,"memo":"m","key":"Key_A"},
                              {"node_type":"single_click","key":"Ctrl+LeftButton"},
                              {"node_type":"script_key","key":"WheelDown","key_press_script":"click 150,250\nenter car"}],
               "mouse_move_mapping":[7,{"node_type":"MMT_FIRE","recenter_type":"Type9"}])"));
        const QByteArray first = saved(doc, dir);
        const QJsonArray keys = QJsonDocument::fromJson(first)
                                    .object()
                                    .value("scenes")
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value("key_mapping")
                                    .toArray();
        // A node of unknown kind is written with its display position and memo only; its key is
        // lost. With no node_type in the file, it reads back as -1 again. keys() returns the names
        // sorted, so the order is fixed.
        QCOMPARE(keys.at(0).toObject().keys(), QStringList({"display_pos_x", "display_pos_y", "memo"}));
        QCOMPARE(keys.at(1).toObject().value("key").toString(), QString("Ctrl+LeftButton"));
        QCOMPARE(keys.at(2).toObject().value("key").toString(), QString("WheelDown"));
        // The unknown second line was dropped on loading, so only the click is written.
        QCOMPARE(keys.at(2).toObject().value("key_press_script").toString(), QString("click 150,250"));

        K back;
        back.loadFromJson(QString::fromUtf8(first));
        K::Scense *s = back.getScenseByIndex(0);
        QCOMPARE(int(s->key_mapping.at(0).node_type), -1);
        QCOMPARE(s->key_mapping.at(0).display_pos_x, 0.3);
        QCOMPARE(binding(s->key_mapping.at(1).key), QString("1/1/67108864"));
        // Script coordinates are hundredths in the text and fractions in memory: 150 becomes 1.5.
        // Values above 1 are not clamped.
        QCOMPARE(s->key_mapping.at(2).key_press_script.at(0).x, 1.5);
        QCOMPARE(int(s->mouse_move_mapping.at(0).node_type), -1);
        QCOMPARE(s->mouse_move_mapping.at(1).recenter_type, -1);
        QCOMPARE(saved(back, dir), first);
    }

    // A binding that is missing is written as "", never as Qt's name for -1
    // ("MouseButtonMask"), and reads back as missing.
    void missingBindingsWriteEmptyNames()
    {
        QTemporaryDir dir;
        K doc;
        doc.loadFromJson(sceneDoc(
            R"("key_mapping":[{"node_type":"arrow_keys","up":"Key_W"},
                              {"node_type":"script_key"},
                              {"node_type":"single_click"}],
               "mouse_move_mapping":[{"node_type":"MMT_VIEW"}])"));
        const QByteArray first = saved(doc, dir);
        const QJsonObject scene = QJsonDocument::fromJson(first).object().value("scenes").toArray().at(0).toObject();
        const QJsonArray keys = scene.value("key_mapping").toArray();
        const QJsonObject dpad = keys.at(0).toObject();
        QCOMPARE(dpad.value("up").toString(), QString("Key_W"));
        // A null and an empty QString compare equal, so QString() stands for "" here. "up" is
        // bound and the other three are not, which shows that each direction is handled on its
        // own.
        for (const char *member : {"left", "right", "down"})
            QCOMPARE(dpad.value(member).toString(), QString());
        QCOMPARE(keys.at(1).toObject().value("key").toString(), QString());
        QCOMPARE(keys.at(2).toObject().value("key").toString(), QString());
        QCOMPARE(scene.value("mouse_move_mapping").toArray().at(0).toObject().value("active_key").toString(),
                 QString());
        // The checks above look at chosen members; this one searches the whole file for the wrong
        // name.
        QVERIFY(!first.contains("MouseButtonMask"));

        K back;
        back.loadFromJson(QString::fromUtf8(first));
        const K::Scense *s = back.getScenseByIndex(0);
        QCOMPARE(binding(s->key_mapping.at(0).left), QString("-1/-1/0"));
        QCOMPARE(binding(s->key_mapping.at(1).key), QString("-1/-1/0"));
        QCOMPARE(binding(s->mouse_move_mapping.at(0).active_key), QString("-1/-1/0"));
        QCOMPARE(saved(back, dir), first);
    }

    // The store does not read files above its cap, so a save that large would
    // lose the key map at the next start: it is refused and the old file stays.
    void oversizedKeyMapIsNotSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("user.json");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD KEY MAP");
        old.close();

        K doc;
        doc.loadFromJson(sceneDoc(R"("scene_name":"big")"));
        // The memo alone already has as many characters as the cap has bytes, so the JSON around
        // it is what takes the file over the limit.
        doc.getScenseByIndex(0)->memo = QString(int(kMaxKeyMapFileBytes), 'm');
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^write file fail\\..*too large"));
        QVERIFY(!doc.save(path));
        QCOMPARE(readAll(path), QByteArray("OLD KEY MAP"));
        // Hidden files are listed too, so a temporary file left behind by the refused save would
        // be noticed. The folder must hold nothing but the old key map.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"user.json"}));

        // Just under the cap is saved, and the store reads it back whole.
        doc.getScenseByIndex(0)->memo.clear();
        // With an empty memo the file size is pure overhead. Each 'm' adds one byte, so filling up
        // the difference gives a file of exactly kMaxKeyMapFileBytes: the cap itself is still
        // allowed, for saving as well as for reading.
        const int overhead = saved(doc, dir, "probe.json").size();
        doc.getScenseByIndex(0)->memo = QString(int(kMaxKeyMapFileBytes) - overhead, 'm');
        QVERIFY(doc.save(path));
        QCOMPARE(QFileInfo(path).size(), kMaxKeyMapFileBytes);
        K back;
        back.loadFromJson(readKeyMappingFile(path));
        QCOMPARE(back.getScenseByIndex(0)->memo.size(), int(kMaxKeyMapFileBytes) - overhead);
    }

    // A key map the store reads can be saved again: when indenting would push
    // it past the store's cap, it is written compact.
    void largeKeyMapIsSavedCompact()
    {
        QTemporaryDir dir;
        // Builds a one-scene document with the given number of nodes. The keys run from A to Z and
        // start over, so the 28th node (i = 27) gets Key_B.
        const auto nodes = [](int count) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << QString(R"({"node_type":"single_click","key":"Key_%1","node_pos_x":0.5,"node_pos_y":0.25})")
                            .arg(QChar('A' + i % 26));
            return QString(R"({"match_pkg":"com.example.big","scenes":[{"scene_name":"big","key_mapping":[%1]}]})")
                .arg(list.join(','));
        };
        // What one node adds to the saved file, indented and compact.
        qint64 indented[2];
        qint64 compact[2];
        // Documents with one and two nodes are measured because their difference is the cost of
        // one node; the header and the scene around it cancel out.
        for (int n : {1, 2}) {
            K doc;
            doc.loadFromJson(nodes(n));
            const QByteArray bytes = saved(doc, dir);
            indented[n - 1] = bytes.size();
            compact[n - 1] = QJsonDocument::fromJson(bytes).toJson(QJsonDocument::Compact).size();
        }
        // Picks enough nodes for about 12 MiB of compact text. If one node took 200 bytes, this
        // would be 12582912 / 200 = 62914 nodes.
        const qint64 count = 12 * 1024 * 1024 / (compact[1] - compact[0]);
        // Should the cap or the layout change so that the indented form fits, the test fails here
        // instead of passing without ever needing the compact form.
        QVERIFY2(count * (indented[1] - indented[0]) > kMaxKeyMapFileBytes, "indented would fit: no test");

        const QString path = dir.filePath("user.json");
        QVERIFY(QuibTest::writeFile(path, nodes(int(count)).toUtf8()));
        const QString text = readKeyMappingFile(path);
        QVERIFY(!text.isEmpty());
        K doc;
        doc.loadFromJson(text);
        QCOMPARE(doc.getScenseByIndex(0)->key_mapping.size(), int(count));

        QVERIFY(doc.save(path));
        QVERIFY(QFileInfo(path).size() <= kMaxKeyMapFileBytes);
        K back;
        back.loadFromJson(readKeyMappingFile(path));
        QCOMPARE(back.getScenseByIndex(0)->key_mapping.size(), int(count));
        // The last node is compared because a file cut short, or a list that lost its tail, would
        // show there first.
        QCOMPARE(back.getScenseByIndex(0)->key_mapping.last().key.key,
                 doc.getScenseByIndex(0)->key_mapping.last().key.key);
        QCOMPARE(back.getScenseByIndex(0)->key_mapping.last().node_pos_y, 0.25);
    }

    void saveFailsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder in the way") << "folder";
        QTest::newRow("parent is a file") << "parent file";
        QTest::newRow("disk full") << "full";
        QTest::newRow("disk full, large key map") << "full large";
    }
    void saveFailsAndKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        K doc;
        doc.loadFromJson(storedShooter(dir));
        // This also catches a failed helper run: an empty text loads as a document without scenes.
        QCOMPARE(doc.getScenseCount(), 2);
        if (how == "full large") // past the file buffer: written directly, not at the flush
            doc.getScenseByIndex(0)->memo = QString(100000, 'm');
        QDir(dir.path()).mkdir("game");
        QString path = dir.filePath("game/user.json");

        // Both blocked paths make the target impossible to open as a file: in one case a folder
        // bears its name, in the other its parent is a plain file. The remaining cases start from
        // an existing key map that must survive.
        if (how == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("game/user.json"));
        } else if (how == "parent file") {
            QFile plain(dir.filePath("game/plain"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            path = dir.filePath("game/plain/user.json");
        } else {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("OLD KEY MAP");
            old.close();
        }

        // Tests run as root, where permissions do not stop a write; a file-size
        // limit does, as a full disk would.
        rlimit saveLimit{};
        // The current limit is read first so that it can be put back after the save.
        getrlimit(RLIMIT_FSIZE, &saveLimit);
        if (how.startsWith("full")) {
            // Going over the limit raises SIGXFSZ, which by default kills the process. When it is
            // ignored, the write returns an error that save() can report.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saveLimit;
            // Only the soft limit drops to 1024 bytes. The hard limit stays as it was, so raising
            // the soft one again needs no special rights.
            small.rlim_cur = 1024;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // Either message will do, because the cases fail at different steps, some on opening and
        // some on writing.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^(open|write) file fail\\."));
        const bool ok = doc.save(path);
        // The limit is lifted before anything is checked: a failing QVERIFY returns at once, and
        // the small limit would then stay in force for the rest of the process.
        setrlimit(RLIMIT_FSIZE, &saveLimit);
        QVERIFY(!ok);

        if (how == "folder")
            QVERIFY(QFileInfo(path).isDir());
        if (how.startsWith("full")) {
            // The old text must be intact to the last byte, so the new content may not go over it
            // before the write is known to have worked.
            QCOMPARE(readAll(path), QByteArray("OLD KEY MAP"));
            QCOMPARE(QDir(dir.filePath("game")).entryList(QDir::Files | QDir::Hidden), QStringList({"user.json"}));
        }
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would not be part of this unit.
QUIB_TEST_MAIN(TestKeyMapJson)
#include "tst_keymapjson.moc"
