/*
 * Tests KeyMapObj by building small documents in memory and comparing what its lookups answer. The
 * helpers below turn a key or button into a binding, a binding into a node and a scene name into a
 * scene id; the slots then add nodes to a scene and ask the finders. Finders read lookup tables,
 * so a batch of adds passes false and is closed by an add with true or by rebuildLookupTables().
 * The static name readers and the JSON readers are checked without a document. Global operator new
 * and delete are replaced for the whole program, with counting off except inside one measured
 * loop.
 */
#include "keymapping/model/keymapobj.h"

#include "support/testmain.h"

#include <QJsonDocument>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

// Counts heap allocations while a test asks for it, to show that the lookups made
// on every input event allocate nothing.
namespace {
// Constant-initialised, so the flag already reads false when operator new runs for other static
// objects before main(). Only lookupsAllocateNothing() turns it on, which keeps allocations by Qt
// and the test framework out of the count.
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
} // namespace

// Takes the place of the library's operator new; the default array and nothrow forms end up here
// too. Nothing in the body may itself use new, or the call would recurse.
void *operator new(std::size_t size)
{
    // Relaxed order is enough, since the counter is a plain tally and no other data is published
    // through it.
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new has to give a real pointer even for size 0, so
    // one byte is requested instead.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    // This form must not return null, so a failed malloc has to leave as an exception.
    throw std::bad_alloc();
}

// Has to stay paired with the malloc() in operator new: memory from one allocator must not be
// released by another. free() accepts null, as delete requires.
void operator delete(void *p) noexcept
{
    std::free(p);
}

// Compilers may call this sized form from C++14 on. free() needs no size, so the argument is
// dropped.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// These match Qt's modifier bits, so they can be or-ed: kCtrl | kShift is 0x6000000. Codes and
// modifiers travel in separate fields, which matters because the WheelUp code 0x4000001 has the
// kCtrl bit set too.
constexpr int kShift = 0x2000000;
constexpr int kCtrl = 0x4000000;
constexpr int kAlt = 0x8000000;

using K = KeyMapObj;

// Fields not set here keep the defaults of ActionKey. Leaving out mods means a binding without
// modifiers.
K::ActionKey binding(K::ActionType type, int key, int mods = 0)
{
    K::ActionKey a;
    a.type = type;
    a.key = key;
    a.modifiers = mods;
    return a;
}

// The id is left at its default because addKeyMapNode() writes the assigned one into the node. The
// sub type decides the table only for dymaic_pos_key nodes, so other callers leave it out.
K::KeyMapNode keyNode(K::KeyMappingType type, K::ActionKey key, K::KeyMappingType sub = K::invlide)
{
    K::KeyMapNode n;
    n.node_type = type;
    n.node_sub_type = sub;
    n.key = key;
    return n;
}

// MMT_VIEW is what makes the node reachable through the view finders; a node of type MMT_FIRE with
// the same kind of binding is not.
K::MouseMoveNode viewNode(K::ActionKey key)
{
    K::MouseMoveNode n;
    n.node_type = K::MMT_VIEW;
    n.active_key = key;
    return n;
}

// Hands back the id that addScense() writes to its out value. In a new document the first scene
// gets 1.
int addScene(K &doc, const QString &name = QString(), bool isDefault = false)
{
    K::Scense s;
    s.scene_name = name;
    s.is_default = isDefault;
    int id = -1;
    doc.addScense(s, &id);
    return id;
}

// Which finder answers a code: the name of the table, or "none".
QString tableOf(K &doc, int code, int nodeId)
{
    // Hits are collected rather than returned at the first match, so a node filed in two tables
    // reads as "keys,ctrl" and fails the comparison. nodeId must be a real id: a finder without a
    // match answers a placeholder with id -1, not null, so passing -1 would match the misses.
    QStringList hits;
    if (doc.findKeyNode(code)->id == nodeId)
        hits << "keys";
    if (doc.findMouseButtonNode(code)->id == nodeId)
        hits << "buttons";
    if (doc.findCtrlKeyNode(code)->id == nodeId)
        hits << "ctrl";
    if (doc.findAltKeyNode(code)->id == nodeId)
        hits << "alt";
    if (doc.findShiftKeyNode(code)->id == nodeId)
        hits << "shift";
    return hits.isEmpty() ? QString("none") : hits.join(',');
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Slots share no document, so their order does not matter. An ignoreMessage() covers
// one message and fails the test if that message never comes, so it has to stand before the call
// that logs it.
class TestKeyMapObj : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentIsEmpty()
    {
        K doc;
        QCOMPARE(doc.getScenseCount(), 0);
        QCOMPARE(doc.getForceMappingSwitchKey(), -1);
        QCOMPARE(doc.getForceScenesSwitchKey(), -1);
        QCOMPARE(doc.getForceMouseMoveReleaseKey(), -1);
        QVERIFY(doc.getForceMappingSwitchKeyName().isEmpty());
        QCOMPARE(doc.getDefaultScenseId(), -1);
        // The index starts at 0 even without scenes, so it is no proof that a current scene
        // exists.
        QCOMPARE(doc.getCurrentScenseIndex(), 0);
        // Scene getters answer null for a scene that is not there, whereas the finders further
        // down answer a placeholder node that can be dereferenced.
        QVERIFY(!doc.getScenseByIndex(0));
        QVERIFY(!doc.getScenseFingerPrint(1));
        QVERIFY(!doc.scenseHasDpad(1));

        // The current index is past the end of an empty list.
        QTest::ignoreMessage(QtWarningMsg, "scense id out of range!!!");
        const K::KeyMapNode *n = doc.findKeyNode(Qt::Key_A);
        QCOMPARE(n->id, -1);
        QCOMPARE(int(n->node_type), -1);
        QTest::ignoreMessage(QtWarningMsg, "scense id out of range!!!");
        QVERIFY(!doc.isWheelForSwipe());
        QTest::ignoreMessage(QtWarningMsg, "scense id out of range!!!");
        QCOMPARE(doc.findViewNodeByKey(Qt::Key_A)->id, -1);
        QCOMPARE(doc.findViewNodeByMouseButton(1)->id, -1);
        QVERIFY(!doc.hasMouseMoveNode());
        QVERIFY(!doc.hasViewNodeForKey(Qt::Key_A));
        QTest::ignoreMessage(QtWarningMsg, "scense id out of range!!!");
        QCOMPARE(int(doc.getCurrentFireNode().node_type), -1);
    }

    void headerAndForceKeys()
    {
        K doc;
        // The three codes are, in order, the mapping switch key, the scenes switch key and the
        // mouse move release key, as the checks below read them back.
        doc.setHeader("com.example.game", 3, Qt::Key_F12, Qt::Key_F11, 0x60);
        QCOMPARE(doc.getForceMappingSwitchKey(), int(Qt::Key_F12));
        QCOMPARE(doc.getForceMappingSwitchKeyName(), QString("Key_F12"));
        QVERIFY(doc.isForceScenesSwitchKey(Qt::Key_F11));
        QVERIFY(doc.isForceMouseMoveReleaseKey(0x60));
        QVERIFY(!doc.isForceMappingSwitchKey(Qt::Key_F11));
        doc.setForceMouseMoveReleaseKey(2);
        QCOMPARE(doc.getForceMouseMoveReleaseKey(), 2);
        // 0x4000001 is a wheel code, not a Qt key, so the code is stored but its key name comes
        // out empty.
        doc.setForceMappingSwitchKey(0x4000001);
        QVERIFY(doc.getForceMappingSwitchKeyName().isEmpty());
    }

    // Scenes, key nodes and mouse move nodes draw from one counter, so ids are unique across the
    // document: scene 1, key node 2, view node 3, scene 4, and 5 comes next.
    void idsFollowTheOrderOfBuilding()
    {
        K doc;
        QCOMPARE(addScene(doc, "a"), 1);
        K::KeyMapNode n = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_A));
        int id = -1;
        QCOMPARE(doc.addKeyMapNode(1, &n, &id, false), 0);
        QCOMPARE(id, 2);
        QCOMPARE(n.id, 2); // the caller's record carries the id too
        K::MouseMoveNode m = viewNode(binding(K::AT_KEY, Qt::Key_Tab));
        QCOMPARE(doc.addMouseMoveNode(1, &m, &id, true), 0);
        QCOMPARE(id, 3);
        QCOMPARE(addScene(doc, "b"), 4);
        QCOMPARE(doc.nextId(), 5);
    }

    void failedAddsChangeNothing()
    {
        K doc;
        addScene(doc);
        K::KeyMapNode n = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_A));
        // 77 here and -5 below are marks: if a refused add wrote to the record or to the out
        // value, they would be gone.
        n.id = 77;
        int id = -5;
        // -2 is the answer for a scene id that does not exist.
        QCOMPARE(doc.addKeyMapNode(99, &n, &id, true), -2);
        QCOMPARE(n.id, 77);
        QCOMPARE(id, -5);
        K::MouseMoveNode m;
        QCOMPARE(doc.addMouseMoveNode(99, &m, &id, true), -2);
        QCOMPARE(m.id, -1);
        // The scene took id 1 and the next is still 2, so the two refused adds used up no id.
        QCOMPARE(doc.nextId(), 2);
        QCOMPARE(doc.getScenseById(1)->key_mapping.size(), 0);
    }

    // The last positive id is handed out once; after it the counter neither wraps
    // into ids in use nor into negative ones, and adds fail without a trace.
    void exhaustedIdCounterRefusesAdds()
    {
        K doc;
        addScene(doc);
        // The counter holds the last id given out. Set to 2147483646, it has exactly one id left,
        // 2147483647, which the next add takes.
        doc.setIdCounterForTesting(std::numeric_limits<int>::max() - 1);
        K::KeyMapNode n = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_A));
        int id = -5;
        QCOMPARE(doc.addKeyMapNode(1, &n, &id, true), 0);
        QCOMPARE(id, std::numeric_limits<int>::max());

        QTest::ignoreMessage(QtWarningMsg, "no id left for a new node");
        K::KeyMapNode late = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_B));
        // Only the sign is checked, so the exact error value may change without breaking this
        // test.
        QVERIFY(doc.addKeyMapNode(1, &late, &id, true) < 0);
        QTest::ignoreMessage(QtWarningMsg, "no id left for a new node");
        K::MouseMoveNode m = viewNode(binding(K::AT_KEY, Qt::Key_Tab));
        QVERIFY(doc.addMouseMoveNode(1, &m, &id, true) < 0);
        QTest::ignoreMessage(QtWarningMsg, "no id left for a new scene");
        K::Scense extra;
        doc.addScense(extra, &id);
        QCOMPARE(id, -1);
        QCOMPARE(doc.nextId(), -1);

        // One scene, one key node and no mouse move node: the three refused adds left nothing in
        // the lists, and Key_B is not found either.
        QCOMPARE(doc.getScenseCount(), 1);
        QCOMPARE(doc.getScenseById(1)->key_mapping.size(), 1);
        QCOMPARE(doc.getScenseById(1)->mouse_move_mapping.size(), 0);
        QCOMPARE(doc.findKeyNode(Qt::Key_B)->id, -1);
    }

    // The rows spell out how a node's table is chosen. press_release and script_key go by the
    // action type, key or mouse. single_click also looks at the modifiers: none gives the plain
    // tables, exactly one gives that modifier's table. dymaic_pos_key follows its sub type. Enums
    // are passed as int so the columns need no extra type registration.
    void nodeLandsInItsTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("actionType");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("table");
        const int A = Qt::Key_A;
        QTest::newRow("press_release key") << int(K::press_release) << -1 << int(K::AT_KEY) << A << 0 << "keys";
        QTest::newRow("press_release button") << int(K::press_release) << -1 << int(K::AT_MOUSE) << 2 << 0 << "buttons";
        QTest::newRow("press_release ignores mods")
            << int(K::press_release) << -1 << int(K::AT_KEY) << A << kCtrl << "keys";
        QTest::newRow("script_key key") << int(K::script_key) << -1 << int(K::AT_KEY) << A << 0 << "keys";
        QTest::newRow("script_key wheel")
            << int(K::script_key) << -1 << int(K::AT_MOUSE) << 0x4000001 << 0 << "buttons";
        QTest::newRow("single_click key") << int(K::single_click) << -1 << int(K::AT_KEY) << A << 0 << "keys";
        QTest::newRow("single_click wheel")
            << int(K::single_click) << -1 << int(K::AT_MOUSE) << 0x4000002 << 0 << "buttons";
        QTest::newRow("single_click unbound") << int(K::single_click) << -1 << int(K::AT_INVLIDE) << A << 0 << "none";
        QTest::newRow("single_click Ctrl") << int(K::single_click) << -1 << int(K::AT_KEY) << A << kCtrl << "ctrl";
        QTest::newRow("single_click Alt") << int(K::single_click) << -1 << int(K::AT_KEY) << A << kAlt << "alt";
        QTest::newRow("single_click Shift") << int(K::single_click) << -1 << int(K::AT_KEY) << A << kShift << "shift";
        // The mask is 0x6000000, which equals neither kCtrl nor kShift alone, so the node is filed
        // under neither of them.
        QTest::newRow("single_click Ctrl+Shift")
            << int(K::single_click) << -1 << int(K::AT_KEY) << A << (kCtrl | kShift) << "none";
        QTest::newRow("smart press_release")
            << int(K::dymaic_pos_key) << int(K::press_release) << int(K::AT_KEY) << A << 0 << "keys";
        QTest::newRow("smart single_click Alt")
            << int(K::dymaic_pos_key) << int(K::single_click) << int(K::AT_KEY) << A << kAlt << "alt";
        // With no sub type to follow, there is no rule for choosing a table.
        QTest::newRow("smart without sub type") << int(K::dymaic_pos_key) << -1 << int(K::AT_KEY) << A << 0 << "none";
        QTest::newRow("invalid node") << -1 << -1 << int(K::AT_KEY) << A << 0 << "none";
    }
    void nodeLandsInItsTable()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, actionType);
        QFETCH(int, code);
        QFETCH(int, mods);
        QFETCH(QString, table);
        K doc;
        const int scene = addScene(doc);
        K::KeyMapNode n = keyNode(K::KeyMappingType(type), binding(K::ActionType(actionType), code, mods),
                                  K::KeyMappingType(subType));
        int id = -1;
        // The add answers 0 even for the rows that expect "none": a node can belong to a scene
        // without being reachable by a lookup. The final true rebuilds the tables before tableOf()
        // reads them.
        QCOMPARE(doc.addKeyMapNode(scene, &n, &id, true), 0);
        QCOMPARE(tableOf(doc, code, id), table);
    }

    // One arrow_keys node is filed once per direction, each by the action type of its own binding,
    // so the same id answers three keys and one mouse button.
    void dpadDirectionsGoByTheirType()
    {
        K doc;
        const int scene = addScene(doc);
        K::KeyMapNode n;
        n.node_type = K::arrow_keys;
        n.left = binding(K::AT_KEY, Qt::Key_A);
        n.right = binding(K::AT_KEY, Qt::Key_D);
        n.up = binding(K::AT_KEY, Qt::Key_W);
        n.down = binding(K::AT_MOUSE, 8);
        int id = -1;
        doc.addKeyMapNode(scene, &n, &id, true);
        QCOMPARE(tableOf(doc, Qt::Key_A, id), QString("keys"));
        QCOMPARE(tableOf(doc, Qt::Key_D, id), QString("keys"));
        QCOMPARE(tableOf(doc, Qt::Key_W, id), QString("keys"));
        QCOMPARE(tableOf(doc, 8, id), QString("buttons"));
    }

    // Nodes are filed in list order and a later one replaces an earlier entry for the same code,
    // whatever their types. The earlier node stays in the scene, which is why a rebuild after the
    // removal brings it back.
    void laterNodeWinsForTheSameKey()
    {
        K doc;
        const int scene = addScene(doc);
        K::KeyMapNode first = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_Q));
        K::KeyMapNode second = keyNode(K::script_key, binding(K::AT_KEY, Qt::Key_Q));
        int id1 = -1, id2 = -1;
        doc.addKeyMapNode(scene, &first, &id1, false);
        doc.addKeyMapNode(scene, &second, &id2, true);
        QCOMPARE(doc.findKeyNode(Qt::Key_Q)->id, id2);
        // Once the later one is gone the earlier one answers again.
        doc.removeKeyMapNode(scene, id2, true);
        QCOMPARE(doc.findKeyNode(Qt::Key_Q)->id, id1);
    }

    void viewTables()
    {
        K doc;
        const int scene = addScene(doc);
        K::MouseMoveNode byKey = viewNode(binding(K::AT_KEY, Qt::Key_Alt));
        K::MouseMoveNode byButton = viewNode(binding(K::AT_MOUSE, 4));
        // Qt::Key_unknown is no usable key, so this node is stored but must not be found under
        // that code.
        K::MouseMoveNode unknownKey = viewNode(binding(K::AT_KEY, Qt::Key_unknown));
        K::MouseMoveNode fire;
        fire.node_type = K::MMT_FIRE;
        fire.active_key = binding(K::AT_KEY, Qt::Key_F);
        int idKey = -1, idButton = -1, idUnknown = -1, idFire = -1;
        doc.addMouseMoveNode(scene, &byKey, &idKey, false);
        doc.addMouseMoveNode(scene, &byButton, &idButton, false);
        doc.addMouseMoveNode(scene, &unknownKey, &idUnknown, false);
        doc.addMouseMoveNode(scene, &fire, &idFire, true);

        QCOMPARE(doc.findViewNodeByKey(Qt::Key_Alt)->id, idKey);
        QVERIFY(doc.hasViewNodeForKey(Qt::Key_Alt));
        QCOMPARE(doc.findViewNodeByMouseButton(4)->id, idButton);
        QVERIFY(doc.hasViewNodeForMouseButton(4));
        // Keys and buttons have separate view tables; a code filed in one must not answer in the
        // other.
        QVERIFY(!doc.hasViewNodeForMouseButton(Qt::Key_Alt));
        QVERIFY(!doc.hasViewNodeForKey(Qt::Key_unknown));
        // The fire node is bound to Key_F, but only view nodes enter the view tables.
        QVERIFY(!doc.hasViewNodeForKey(Qt::Key_F));
        QCOMPARE(doc.findViewNodeByKey(Qt::Key_F)->id, -1);
        QVERIFY(doc.hasMouseMoveNode());
        // The fire node is found by its type, although three view nodes stand before it in the
        // list.
        QCOMPARE(doc.getCurrentFireNode().id, idFire);
        QCOMPARE(doc.getFireNode(0).id, idFire);
    }

    // The first flagged scene wins, without flags the first scene does, and without scenes the
    // answer is -1. Rows hold an index because the ids exist only once the scenes have been added.
    void defaultScene_data()
    {
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<int>("expectedIndex");
        QTest::newRow("second and third flagged") << QList<bool>{false, true, true} << 1;
        QTest::newRow("none flagged") << QList<bool>{false, false} << 0;
        QTest::newRow("no scenes") << QList<bool>{} << -1;
    }
    void defaultScene()
    {
        QFETCH(QList<bool>, flags);
        QFETCH(int, expectedIndex);
        K doc;
        QList<int> ids;
        for (bool f : flags)
            ids << addScene(doc, QString(), f);
        // The check for a negative index keeps ids.at(-1) from being evaluated in the row without
        // scenes.
        QCOMPARE(doc.getDefaultScenseId(), expectedIndex < 0 ? -1 : ids.at(expectedIndex));
    }

    void sceneQueries()
    {
        K doc;
        const int a = addScene(doc, "Walk");
        const int b = addScene(doc, "Drive");
        QCOMPARE(doc.getScenseByName("Drive")->id, b);
        // Names are compared with case, so "drive" does not find "Drive".
        QVERIFY(!doc.getScenseByName("drive"));
        QCOMPARE(doc.getScenseByIndex(0)->id, a);
        QVERIFY(!doc.getScenseByIndex(-1));
        QVERIFY(!doc.getScenseByIndex(2));
        QVERIFY(!doc.getScenseById(99));

        doc.activateScense(b);
        // Activating the scene that is already current leaves it current; the call does not
        // toggle.
        doc.activateScense(b);
        QCOMPARE(doc.getCurrentScenseIndex(), 1);
        // An unknown id is ignored and the current scene stays at index 1.
        doc.activateScense(99);
        QCOMPARE(doc.getCurrentScenseIndex(), 1);

        QCOMPARE(doc.removeScense(99), -1);
        // The list shrinks to the single scene "Drive" at index 0, while the current index stays
        // 1.
        QCOMPARE(doc.removeScense(a), 0);
        QCOMPARE(doc.getScenseCount(), 1);
        // The current index is kept as it was and is now past the end: lookups
        // say so and answer the placeholder.
        QTest::ignoreMessage(QtWarningMsg, "scense id out of range!!!");
        QCOMPARE(doc.findKeyNode(Qt::Key_A)->id, -1);
        QTest::ignoreMessage(QtWarningMsg, "scense id out of range!!!");
        QCOMPARE(doc.getFireNode(-1).id, -1);
    }

    void replaceScense()
    {
        K doc;
        const int a = addScene(doc, "a");
        addScene(doc, "b");
        K::Scense noId;
        noId.scene_name = "ignored";
        // A scene without an id is neither matched to an existing one nor added as new.
        doc.replaceScense(noId);
        QCOMPARE(doc.getScenseCount(), 2);
        QVERIFY(!doc.getScenseByName("ignored"));

        K::Scense copy = *doc.getScenseById(a);
        copy.scene_name = "a2";
        doc.replaceScense(copy);
        QCOMPARE(doc.getScenseCount(), 2);
        // Replacing removes the old scene and appends the new one: "a" was at index 0 and "a2" is
        // at index 1, with the id unchanged. Code that keeps scene indexes must look them up
        // again.
        QCOMPARE(doc.getScenseByIndex(1)->scene_name, QString("a2"));
        QCOMPARE(doc.getScenseByIndex(1)->id, a);
    }

    // An update drops the node with the same id and appends the new record, so keys 1, 2, 3 become
    // 2, 3, 9. The position counts, because later nodes win when two share a key.
    void updateMovesNodeToTheEnd()
    {
        K doc;
        const int scene = addScene(doc);
        QList<int> ids;
        for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
            K::KeyMapNode n = keyNode(K::press_release, binding(K::AT_KEY, key));
            int id = -1;
            doc.addKeyMapNode(scene, &n, &id, false);
            ids << id;
        }
        doc.rebuildLookupTables();
        K::KeyMapNode changed = *doc.getKeyMapNode(scene, ids.at(0));
        changed.key = binding(K::AT_KEY, Qt::Key_9);
        QCOMPARE(doc.updateKeyMapNode(scene, changed, true), 0);
        // A reference to the live list, not a copy, so the size check after the next updates sees
        // their effect.
        const auto &nodes = doc.getScenseById(scene)->key_mapping;
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(nodes.last().id, ids.at(0));
        QCOMPARE(doc.findKeyNode(Qt::Key_9)->id, ids.at(0));
        QCOMPARE(doc.findKeyNode(Qt::Key_1)->id, -1);

        QCOMPARE(doc.updateKeyMapNode(99, changed, true), -2);
        K::KeyMapNode unknown = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_5));
        // No node has this id, so the update has nothing to drop and acts as an add: it answers 0
        // and the list grows from 3 to 4.
        unknown.id = 1234;
        QCOMPARE(doc.updateKeyMapNode(scene, unknown, true), 0);
        QCOMPARE(nodes.size(), 4);

        K::MouseMoveNode m = viewNode(binding(K::AT_KEY, Qt::Key_Tab));
        int mid = -1;
        doc.addMouseMoveNode(scene, &m, &mid, true);
        // m already carries its id, written by the add, so the update replaces that node instead
        // of adding a second one.
        m.active_key = binding(K::AT_KEY, Qt::Key_Z);
        QCOMPARE(doc.updateMouseMoveNode(scene, m, true), 0);
        QCOMPARE(doc.getScenseById(scene)->mouse_move_mapping.size(), 1);
        QCOMPARE(doc.findViewNodeByKey(Qt::Key_Z)->id, mid);
        doc.removeMouseMoveNode(scene, mid, true);
        QVERIFY(!doc.hasMouseMoveNode());
        QVERIFY(!doc.getMouseMoveNode(scene, mid));
    }

    // A key can be taken without a node: force keys and scene hot keys answer true with id -1.
    void findKey_data()
    {
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("sceneExists");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("node"); // which node's id, or "none" for -1
        QTest::newRow("force key, no modifier") << 0 << int(Qt::Key_F12) << true << true << "none";
        QTest::newRow("force key, any modifiers") << (kCtrl | kAlt) << int(Qt::Key_F12) << true << true << "none";
        // Force keys belong to the document, so they are taken even when the scene id is unknown.
        // Scene nodes are not, as the later "missing scene" row shows.
        QTest::newRow("force key, missing scene") << 0 << int(Qt::Key_F11) << false << true << "none";
        QTest::newRow("shooting key") << 0 << 0x60 << true << true << "none";
        QTest::newRow("hot key") << 0 << int(Qt::Key_F1) << true << true << "none";
        QTest::newRow("Ctrl hot key") << kCtrl << int(Qt::Key_F2) << true << true << "none";
        // The other scene's hot key is "Ctrl+Key_F2", so F2 alone stays free.
        QTest::newRow("F2 without Ctrl") << 0 << int(Qt::Key_F2) << true << false << "none";
        QTest::newRow("plain A") << 0 << int(Qt::Key_A) << true << true << "a";
        // The press_release node on A counts only without modifiers here, so Ctrl+A is free.
        QTest::newRow("Ctrl+A") << kCtrl << int(Qt::Key_A) << true << false << "none";
        QTest::newRow("Ctrl+S") << kCtrl << int(Qt::Key_S) << true << true << "ctrlS";
        QTest::newRow("S without Ctrl") << 0 << int(Qt::Key_S) << true << false << "none";
        QTest::newRow("Ctrl+Shift+S") << (kCtrl | kShift) << int(Qt::Key_S) << true << false << "none";
        QTest::newRow("button") << 0 << 2 << true << true << "rmb";
        QTest::newRow("view key") << 0 << int(Qt::Key_Tab) << true << true << "view";
        QTest::newRow("missing scene") << 0 << int(Qt::Key_A) << false << false << "none";
        // The scene under test has no hot key: a code without a name is not taken by it.
        QTest::newRow("nameless code") << 0 << 0x12345 << true << false << "none";
    }
    void findKey()
    {
        QFETCH(int, mods);
        QFETCH(int, key);
        QFETCH(bool, sceneExists);
        QFETCH(bool, taken);
        QFETCH(QString, node);
        K doc;
        doc.setHeader("", 0, Qt::Key_F12, Qt::Key_F11, 0x60);
        K::Scense other;
        other.hot_key = "Key_F1";
        int otherId = -1;
        doc.addScense(other, &otherId);
        K::Scense withCtrl;
        withCtrl.hot_key = "Ctrl+Key_F2";
        doc.addScense(withCtrl, &otherId);
        // This is the third scene and is never activated, so findKey() has to go by the scene id
        // it is given and not by the current scene.
        const int scene = addScene(doc);
        QHash<QString, int> ids;
        K::KeyMapNode a = keyNode(K::press_release, binding(K::AT_KEY, Qt::Key_A));
        K::KeyMapNode ctrlS = keyNode(K::single_click, binding(K::AT_KEY, Qt::Key_S, kCtrl));
        K::KeyMapNode rmb = keyNode(K::press_release, binding(K::AT_MOUSE, 2));
        K::MouseMoveNode view = viewNode(binding(K::AT_KEY, Qt::Key_Tab));
        int id = -1;
        doc.addKeyMapNode(scene, &a, &id, false);
        ids["a"] = id;
        doc.addKeyMapNode(scene, &ctrlS, &id, false);
        ids["ctrlS"] = id;
        doc.addKeyMapNode(scene, &rmb, &id, false);
        ids["rmb"] = id;
        doc.addMouseMoveNode(scene, &view, &id, true);
        ids["view"] = id;

        // -99 is neither a node id nor the -1 for "no node", so a findKey() that forgets to write
        // the value is noticed. For a free key the value is not checked.
        int nodeId = -99;
        QCOMPARE(doc.findKey(sceneExists ? scene : 99, mods, key, &nodeId), taken);
        if (taken)
            QCOMPARE(nodeId, node == "none" ? -1 : ids.value(node));
    }

    // A scene copied out and edited, or put back with replaceScense before a
    // rebuild, must never make a lookup reach into a freed or foreign node list
    // (this runs under AddressSanitizer too).
    void copiedAndReplacedScenesStaySound()
    {
        // Held by pointer so the document can be destroyed in the middle of the test, while
        // lookups on another one go on.
        auto doc = std::make_unique<K>();
        const int scene = addScene(*doc);
        for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
            K::KeyMapNode n = keyNode(K::press_release, binding(K::AT_KEY, key));
            int id = -1;
            doc->addKeyMapNode(scene, &n, &id, false);
        }
        K::MouseMoveNode v = viewNode(binding(K::AT_KEY, Qt::Key_Tab));
        int vid = -1;
        doc->addMouseMoveNode(scene, &v, &vid, true);

        // Emptied copy put back without a rebuild: its copied tables name nodes
        // that are not there.
        K::Scense emptied = *doc->getScenseById(scene);
        emptied.key_mapping.clear();
        emptied.mouse_move_mapping.clear();
        doc->replaceScense(emptied);
        QCOMPARE(doc->findKeyNode(Qt::Key_3)->id, -1);
        QCOMPARE(doc->findViewNodeByKey(Qt::Key_Tab)->id, -1);
        QVERIFY(!doc->hasViewNodeForKey(Qt::Key_Tab));
        int nodeId = 0;
        QVERIFY(!doc->findKey(scene, 0, Qt::Key_3, &nodeId));

        // A node removed from the front without a rebuild: the stale entries do
        // not answer with whichever node moved into their place.
        auto other = std::make_unique<K>();
        const int s2 = addScene(*other);
        QList<int> ids;
        for (int key : {Qt::Key_1, Qt::Key_2}) {
            K::KeyMapNode n = keyNode(K::press_release, binding(K::AT_KEY, key));
            int id = -1;
            other->addKeyMapNode(s2, &n, &id, false);
            ids << id;
        }
        other->rebuildLookupTables();
        // The list goes from Key_1, Key_2 to Key_2 alone, while the tables still know Key_1.
        // Position 0 now holds a node for another key, so the right answer is the placeholder.
        other->removeKeyMapNode(s2, ids.at(0), false);
        QCOMPARE(other->findKeyNode(Qt::Key_1)->id, -1);

        // A scene copied from one document into another, then the first document
        // is destroyed: the second's lookups answer its own nodes.
        K::Scense carried = *other->getScenseById(s2);
        other->rebuildLookupTables();
        // The scene is copied again after the rebuild, so this time its tables fit its nodes.
        // Assigning over the earlier copy exercises copy assignment as well.
        carried = *other->getScenseById(s2);
        K target;
        int tid = -1;
        target.addScense(carried, &tid);
        // Both documents go before the lookup, so a table still pointing into their node lists
        // would be reading freed memory.
        other.reset();
        doc.reset();
        K::KeyMapNode *found = target.findKeyNode(Qt::Key_2);
        // Adding the scene gives it an id in the new document, but its nodes keep the ids they had
        // in the old one.
        QCOMPARE(found->id, ids.at(1));
        const auto &own = target.getScenseById(tid)->key_mapping;
        // The finder must answer the address of the element in the scene's own list, not of a
        // copy, or the memo written below would be lost.
        QCOMPARE(found, &own.at(0));
        found->memo = "written through the lookup";
        QCOMPARE(target.getScenseById(tid)->key_mapping.at(0).memo, QString("written through the lookup"));
    }

    void lookupsAllocateNothing()
    {
        K doc;
        const int scene = addScene(doc);
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
            // Spreads the letters over the tables. A (65) is odd: press_release, plain. B (66) is
            // even and divisible by 3: single_click with Ctrl, so the Ctrl table. D (68) is even
            // only: single_click, plain. E (69) has Ctrl but is press_release, which ignores it.
            K::KeyMapNode n = keyNode(key % 2 ? K::press_release : K::single_click,
                                      binding(K::AT_KEY, key, key % 3 == 0 ? kCtrl : 0));
            int id = -1;
            doc.addKeyMapNode(scene, &n, &id, false);
        }
        K::MouseMoveNode v = viewNode(binding(K::AT_MOUSE, 4));
        int vid = -1;
        doc.addMouseMoveNode(scene, &v, &vid, true);
        doc.activateScense(scene);
        // Qt containers copy their data on the first writable access while it is shared. Doing
        // that here keeps a one-time allocation out of the count.
        doc.findKeyNode(Qt::Key_A); // settles any sharing left from building

        long found = 0;
        g_allocations = 0;
        // Between turning the flag on and off only lookups may run; QCOMPARE could allocate by
        // itself, so the checks wait until counting has stopped.
        g_countAllocations = true;
        for (int round = 0; round < 1000; ++round) {
            for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
                found += doc.findKeyNode(key)->id > 0;
                found += doc.findCtrlKeyNode(key)->id > 0;
                // No node has an Alt or Shift binding, so these measure misses, which must not
                // allocate either.
                found += doc.findAltKeyNode(key)->id > 0;
                found += doc.findShiftKeyNode(key)->id > 0;
                found += doc.isForceMappingSwitchKey(key);
                found += doc.hasViewNodeForKey(key);
            }
            found += doc.findMouseButtonNode(1)->id > 0;
            found += doc.findViewNodeByMouseButton(4)->id > 0;
            found += doc.findViewNodeByKey(Qt::Key_Tab)->id > 0;
            found += doc.hasMouseMoveNode();
        }
        g_countAllocations = false;
        QCOMPARE(g_allocations.load(), 0L);
        // Guards against measuring empty tables. Each round adds 28: 21 plain letters, 5 Ctrl
        // letters (66, 72, 78, 84, 90), the view button and hasMouseMoveNode().
        QVERIFY(found > 0);
    }

    // A name is accepted only in its exact spelling. Otherwise the reader answers the pair -1, -1,
    // so both type and code show the failure.
    void nameReaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::newRow("Key_A") << "Key_A" << int(K::AT_KEY) << 0x41;
        QTest::newRow("LeftButton") << "LeftButton" << int(K::AT_MOUSE) << 1;
        QTest::newRow("MidButton alias") << "MidButton" << int(K::AT_MOUSE) << 4;
        QTest::newRow("WheelDown") << "WheelDown" << int(K::AT_MOUSE) << 0x4000002;
        QTest::newRow("WheelUp") << "WheelUp" << int(K::AT_MOUSE) << 0x4000001;
        QTest::newRow("lower case") << "key_a" << -1 << -1;
        QTest::newRow("scoped") << "Qt::Key_A" << -1 << -1;
        // The explicit length of 7 keeps the NUL and the x in the string. A reader that stopped at
        // the NUL would wrongly see a valid "Key_A".
        QTest::newRow("embedded NUL") << QString::fromLatin1("Key_A\0x", 7) << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
        QTest::newRow("combined") << "Ctrl+Key_A" << -1 << -1;
    }
    void nameReaders()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, code);
        const QPair<int, int> r = K::parseKeyName(name);
        QCOMPARE(r.first, type);
        QCOMPARE(r.second, code);
    }

    void nodeTypeNames()
    {
        QCOMPARE(K::nodeTypeFromName("arrow_keys"), 0);
        QCOMPARE(K::nodeTypeFromName("press_release"), 1);
        QCOMPARE(K::nodeTypeFromName("single_click"), 2);
        QCOMPARE(K::nodeTypeFromName("dymaic_pos_key"), 3);
        QCOMPARE(K::nodeTypeFromName("script_key"), 4);
        // "invlide" gives -1, the same answer as an unknown name, so a caller cannot tell the two
        // apart.
        QCOMPARE(K::nodeTypeFromName("invlide"), -1);
        QCOMPARE(K::nodeTypeFromName("Script_key"), -1);
        QCOMPARE(K::nodeTypeFromName("KeyMapObj::script_key"), -1);
        QVERIFY(K::isCombinedKeyName("Ctrl+Key_A"));
        // A lone plus sign already counts as combined; no valid key name is needed around it.
        QVERIFY(K::isCombinedKeyName("+"));
        QVERIFY(!K::isCombinedKeyName("Key_A"));
        QVERIFY(!K::isCombinedKeyName(QString()));
    }

    void nodeTypeInLogLines()
    {
        QTest::ignoreMessage(QtDebugMsg, "node arrow_keys");
        // The line is logged when the temporary qDebug() stream is destroyed at the end of the
        // statement, after the type name has been added.
        qDebugKeyMappingType(qDebug() << "node", K::arrow_keys);
        QTest::ignoreMessage(QtDebugMsg, "node invlide");
        qDebugKeyMappingType(qDebug() << "node", K::invlide);
        // 7 has no enumerator, so the number itself is printed instead of a name.
        QTest::ignoreMessage(QtDebugMsg, "node 7");
        qDebugKeyMappingType(qDebug() << "node", K::KeyMappingType(7));
    }

    void jsonReaders()
    {
        const QJsonObject o = QJsonDocument::fromJson(R"({"two":2.0,"half":1.5,"text":"2","yes":true,"one":1,
            "big":1e12,"neg":-2147483648})")
                                  .object();
        QCOMPARE(jsonReadInt(o, "two"), 2);
        // A fraction is refused, not cut: 1.5 gives 0 and not 1, while 2.0 above is whole and
        // gives 2.
        QCOMPARE(jsonReadInt(o, "half"), 0);
        QCOMPARE(jsonReadInt(o, "text"), 0);
        // 1e12 is beyond the int limit of 2147483647, so the answer is 0 instead of a wrapped
        // value.
        QCOMPARE(jsonReadInt(o, "big"), 0);
        // The smallest int is still in range. It is written as a subtraction because 2147483648
        // does not fit an int before the minus sign is applied.
        QCOMPARE(jsonReadInt(o, "neg"), int(-2147483647 - 1));
        QCOMPARE(jsonReadInt(o, "missing"), 0);
        QCOMPARE(jsonReadBool(o, "yes"), true);
        // Types are not converted: the number 1 is not true, just as the text "2" is not the
        // number 2.
        QCOMPARE(jsonReadBool(o, "one"), false);
        QCOMPARE(jsonReadDouble(o, "half"), 1.5);
        QCOMPARE(jsonReadDouble(o, "text"), 0.0);
        // JSON text cannot spell them, but values made in code can hold infinities.
        QJsonObject huge;
        huge.insert("x", std::numeric_limits<double>::infinity());
        huge.insert("n", std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(jsonReadDouble(huge, "x"), 0.0);
        QCOMPARE(jsonReadDouble(huge, "n"), 0.0);
        // Converting infinity to int is undefined in C++, so the range has to be checked before
        // the cast.
        QCOMPARE(jsonReadInt(huge, "x"), 0);
        QCOMPARE(jsonReadString(o, "text", "x"), QString("2"));
        // The fallback serves for a value of the wrong type as well as for a missing one.
        QCOMPARE(jsonReadString(o, "two", "x"), QString("x"));
        QCOMPARE(jsonReadString(o, "missing"), QString());
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below the class; without
// it the meta-object code is not compiled and linking fails.
QUIB_TEST_MAIN(TestKeyMapObj)
#include "tst_keymapobj.moc"
