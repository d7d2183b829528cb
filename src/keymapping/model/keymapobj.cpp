/*
 * Keeps a document of scenes and finds the node of the current scene that a key or button is bound
 * to. Scenes and nodes sit in vectors and are named by ids from one counter. Lookups use hash
 * tables per scene, from a code to a node's position and id, which rebuildLookupTables() derives
 * from the node lists; after an edit made without a rebuild, lookups can miss nodes until it runs.
 * Pointers handed out to scenes and nodes lead into the vectors, so a later change to those can
 * invalidate them.
 */
#include "keymapobj.h"

#include "keymapping/keynames/keyname.h"

#include <QDebug>

#include <limits>

namespace {

// Reads the static meta object, so no instance is needed. A name it does not know gives an invalid
// QMetaEnum without keys, and a lookup in that takes its fallback.
QMetaEnum ownEnumerator(const char *name)
{
    const QMetaObject &mo = KeyMapObj::staticMetaObject;
    return mo.enumerator(mo.indexOfEnumerator(name));
}

// Exact, case-sensitive name lookup: QMetaEnum::keyToValue would also take
// scoped names and stop at an embedded NUL.
int enumValue(const QMetaEnum &e, const QString &name, int fallback)
{
    for (int i = 0; i < e.keyCount(); ++i) {
        if (name == QLatin1String(e.key(i)))
            return e.value(i);
    }
    return fallback;
}

const char kOutOfRange[] = "scense id out of range!!!";

template <typename Node>
int indexOfNode(const QVector<Node> &nodes, int nodeId)
{
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i).id == nodeId)
            return i;
    }
    return -1;
}

// The entry a single-value lookup answers (the latest), if it still names the
// node at its position.
template <typename Node>
int resolve(const QMultiHash<int, KeyMapObj::NodeRef> &table, int code, const QVector<Node> &nodes)
{
    // Positions go stale after an edit without a rebuild, so both bounds and id are tested. With
    // ids 5, 6, 7 and the first node removed, entry {1, 6} meets id 7 and {2, 7} lies past the
    // end: both answer -1 instead of a wrong node. Older entries under the same code are not
    // tried.
    const auto it = table.constFind(code);
    if (it == table.constEnd())
        return -1;
    const int index = it.value().index;
    if (index < 0 || index >= nodes.size() || nodes.at(index).id != it.value().id)
        return -1;
    return index;
}

} // namespace

KeyMapObj::KeyMapObj(QObject *parent)
    : QObject(parent)
    , m_keyMappingTypeEnum(ownEnumerator("KeyMappingType"))
    , m_recenterTypeEnum(ownEnumerator("RecenterType"))
    , m_mouseMoveTypeEnum(ownEnumerator("MouseMoveType"))
{}

KeyMapObj::~KeyMapObj() = default;

// One sequence serves scenes, nodes, candidates and finger-print points. After a load it starts at
// 1, so 0 is not handed out.
int KeyMapObj::nextId()
{
    // Never wraps: a wrapped counter would hand out ids already in use (or
    // negative ones that mean "not found"). Exhausted, it answers -1 and the
    // adders refuse.
    if (m_idCounter == std::numeric_limits<int>::max())
        return -1;
    return ++m_idCounter;
}

QString KeyMapObj::getForceMappingSwitchKeyName() const
{
    return KeyName::qtKeyName(m_forceMappingSwitch);
}

void KeyMapObj::setHeader(QString matchPkg, int versionNum, int mappingSwitchKey, int scenesSwitchKey,
                          int mouseMoveReleaseKey)
{
    m_matchPkg = matchPkg;
    m_versionNum = versionNum;
    m_forceMappingSwitch = mappingSwitchKey;
    m_forceScenesSwitch = scenesSwitchKey;
    m_forceMouseMoveRelease = mouseMoveReleaseKey;
}

int KeyMapObj::sceneIndexById(int id) const
{
    for (int i = 0; i < m_scenses.size(); ++i) {
        if (m_scenses.at(i).id == id)
            return i;
    }
    return -1;
}

// Null when out of range. Adding or removing scenes can leave the pointer dangling, so keep the
// scene's id across edits and ask again.
KeyMapObj::Scense *KeyMapObj::getScenseByIndex(int index)
{
    if (index < 0 || index >= m_scenses.size())
        return nullptr;
    return &m_scenses[index];
}

KeyMapObj::Scense *KeyMapObj::getScenseById(int id)
{
    const int index = sceneIndexById(id);
    return index < 0 ? nullptr : &m_scenses[index];
}

KeyMapObj::Scense *KeyMapObj::getScenseByName(const QString &name)
{
    // at() reads without detaching a shared vector; the non-const operator[] is left to the hit.
    // Of scenes with equal names the first answers.
    for (int i = 0; i < m_scenses.size(); ++i) {
        if (m_scenses.at(i).scene_name == name)
            return &m_scenses[i];
    }
    return nullptr;
}

int KeyMapObj::getDefaultScenseId() const
{
    for (const Scense &s : m_scenses) {
        if (s.is_default)
            return s.id;
    }
    return m_scenses.isEmpty() ? -1 : m_scenses.first().id;
}

QVector<KeyMapObj::FingerPrintPoint> *KeyMapObj::getScenseFingerPrint(int sceneId)
{
    Scense *s = getScenseById(sceneId);
    return s ? &s->finger_print_points : nullptr;
}

bool KeyMapObj::scenseHasDpad(int sceneId) const
{
    const int index = sceneIndexById(sceneId);
    return index >= 0 && m_scenses.at(index).has_dpad;
}

bool KeyMapObj::isWheelForSwipe() const
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size()) {
        qWarning() << kOutOfRange;
        return false;
    }
    return m_scenses.at(m_currentScenseIndex).wheel_for_swipe;
}

// The scene gets a fresh id whatever it carried. newId is written on failure too, with -1, and the
// scene is then not added. No rebuild happens here: the scene's lookup tables are stored as passed
// in.
void KeyMapObj::addScense(Scense scense, int *newId)
{
    scense.id = nextId();
    if (newId)
        *newId = scense.id;
    if (scense.id < 0) {
        qWarning() << "no id left for a new scene";
        return;
    }
    m_scenses.append(scense);
}

int KeyMapObj::removeScense(int id)
{
    for (int i = m_scenses.size() - 1; i >= 0; --i) {
        if (m_scenses.at(i).id == id) {
            m_scenses.remove(i);
            return 0;
        }
    }
    return -1;
}

// An id that is not in the list makes this an addition under that id. An existing scene moves to
// the end, which matters where the first match counts, as in getScenseByName().
void KeyMapObj::replaceScense(Scense scense)
{
    if (scense.id <= 0)
        return;
    removeScense(scense.id);
    m_scenses.append(scense);
}

// An unknown id leaves the current scene as it was.
void KeyMapObj::activateScense(int sceneId)
{
    const int index = sceneIndexById(sceneId);
    if (index >= 0)
        m_currentScenseIndex = index;
}

KeyMapObj::KeyMapNode *KeyMapObj::getKeyMapNode(int sceneId, int nodeId)
{
    Scense *s = getScenseById(sceneId);
    if (!s)
        return nullptr;
    const int index = indexOfNode(s->key_mapping, nodeId);
    return index < 0 ? nullptr : &s->key_mapping[index];
}

KeyMapObj::MouseMoveNode *KeyMapObj::getMouseMoveNode(int sceneId, int nodeId)
{
    Scense *s = getScenseById(sceneId);
    if (!s)
        return nullptr;
    const int index = indexOfNode(s->mouse_move_mapping, nodeId);
    return index < 0 ? nullptr : &s->mouse_move_mapping[index];
}

// Writes the new id into the caller's node and stores a copy, so later changes to the caller's
// node do not reach the document. Returns -2 for an unknown scene or a null node, -3 when the ids
// are used up. With rebuild false a batch costs one rebuild at its end, but its nodes are not
// found before that.
int KeyMapObj::addKeyMapNode(int sceneId, KeyMapNode *node, int *newId, bool rebuild)
{
    Scense *s = getScenseById(sceneId);
    if (!s || !node)
        return -2;
    const int id = nextId();
    if (id < 0) {
        qWarning() << "no id left for a new node";
        return -3;
    }
    node->id = id;
    s->key_mapping.append(*node);
    if (newId)
        *newId = node->id;
    if (rebuild)
        rebuildLookupTables();
    return 0;
}

int KeyMapObj::addMouseMoveNode(int sceneId, MouseMoveNode *node, int *newId, bool rebuild)
{
    Scense *s = getScenseById(sceneId);
    if (!s || !node)
        return -2;
    const int id = nextId();
    if (id < 0) {
        qWarning() << "no id left for a new node";
        return -3;
    }
    node->id = id;
    s->mouse_move_mapping.append(*node);
    if (newId)
        *newId = node->id;
    if (rebuild)
        rebuildLookupTables();
    return 0;
}

void KeyMapObj::removeKeyMapNode(int sceneId, int nodeId, bool rebuild)
{
    Scense *s = getScenseById(sceneId);
    if (!s)
        return;
    const int index = indexOfNode(s->key_mapping, nodeId);
    if (index < 0)
        return;
    // Nodes behind this one move down by one, so without a rebuild their table entries no longer
    // match and resolve() answers -1 for them.
    s->key_mapping.remove(index);
    if (rebuild)
        rebuildLookupTables();
}

void KeyMapObj::removeMouseMoveNode(int sceneId, int nodeId, bool rebuild)
{
    Scense *s = getScenseById(sceneId);
    if (!s)
        return;
    const int index = indexOfNode(s->mouse_move_mapping, nodeId);
    if (index < 0)
        return;
    s->mouse_move_mapping.remove(index);
    if (rebuild)
        rebuildLookupTables();
}

int KeyMapObj::updateKeyMapNode(int sceneId, KeyMapNode node, bool rebuild)
{
    Scense *s = getScenseById(sceneId);
    if (!s)
        return -2;
    const int index = indexOfNode(s->key_mapping, node.id);
    // This rebuild ignores the flag: the removal shifts the nodes behind it, and they would go
    // unfound for as long as the caller holds back the final rebuild.
    if (index >= 0) {
        s->key_mapping.remove(index);
        rebuildLookupTables();
    }
    // Appending puts an updated node last, where it wins over others on the same key. An id not
    // found above is added as given; no new one is drawn.
    s->key_mapping.append(node);
    if (rebuild)
        rebuildLookupTables();
    return 0;
}

int KeyMapObj::updateMouseMoveNode(int sceneId, MouseMoveNode node, bool rebuild)
{
    Scense *s = getScenseById(sceneId);
    if (!s)
        return -2;
    const int index = indexOfNode(s->mouse_move_mapping, node.id);
    if (index >= 0) {
        s->mouse_move_mapping.remove(index);
        rebuildLookupTables();
    }
    // As with key nodes, the update changes the order: for a shared active_key the node updated
    // last now answers.
    s->mouse_move_mapping.append(node);
    if (rebuild)
        rebuildLookupTables();
    return 0;
}

// Goes over every scene, not just the edited one, so the cost grows with the whole document; for
// many edits pass rebuild as false and call this once.
void KeyMapObj::rebuildLookupTables()
{
    for (Scense &s : m_scenses)
        rebuildScenseTables(s);
}

void KeyMapObj::rebuildScenseTables(Scense &scense)
{
    LookupTables &t = scense.lookup;
    t.keys.clear();
    t.buttons.clear();
    t.ctrlKeys.clear();
    t.altKeys.clear();
    t.shiftKeys.clear();
    t.viewKeys.clear();
    t.viewButtons.clear();

    // QMultiHash::insert puts a code's newest entry ahead of the older ones, so a
    // lookup answers the node that comes last in the list.
    const QVector<KeyMapNode> &nodes = scense.key_mapping;
    for (int i = 0; i < nodes.size(); ++i) {
        const KeyMapNode &node = nodes.at(i);
        const NodeRef ref{i, node.id};
        // Ignores modifiers and files whatever is not a key among the buttons. A node with an
        // unknown key name lands there under -1.
        const auto plain = [&](const ActionKey &k) { (k.type == AT_KEY ? t.keys : t.buttons).insert(k.key, ref); };
        // The modifier tables do not separate keys from buttons: Ctrl with the left button is in
        // ctrlKeys under 1. The mask is compared as a whole, so Ctrl and Shift together are filed
        // nowhere.
        const auto withModifier = [&](const ActionKey &k) {
            switch (k.modifiers) {
            case 0:
                if (k.type == AT_KEY)
                    t.keys.insert(k.key, ref);
                else if (k.type == AT_MOUSE)
                    t.buttons.insert(k.key, ref);
                break;
            case KeyName::kCtrlModifier:
                t.ctrlKeys.insert(k.key, ref);
                break;
            case KeyName::kAltModifier:
                t.altKeys.insert(k.key, ref);
                break;
            case KeyName::kShiftModifier:
                t.shiftKeys.insert(k.key, ref);
                break;
            default:
                break;
            }
        };
        switch (node.node_type) {
        // One node is filed under four codes, so a hit tells the node but not the direction.
        case arrow_keys:
            plain(node.left);
            plain(node.right);
            plain(node.down);
            plain(node.up);
            break;
        case press_release:
        case script_key:
            plain(node.key);
            break;
        case single_click:
            withModifier(node.key);
            break;
        case dymaic_pos_key:
            if (node.node_sub_type == press_release)
                plain(node.key);
            else if (node.node_sub_type == single_click)
                withModifier(node.key);
            break;
        default:
            break;
        }
    }

    const QVector<MouseMoveNode> &moves = scense.mouse_move_mapping;
    for (int i = 0; i < moves.size(); ++i) {
        const MouseMoveNode &node = moves.at(i);
        // Fire nodes stay out of the tables; getFireNode() finds them by scanning the list.
        if (node.node_type != MMT_VIEW || node.active_key.key == Qt::Key_unknown)
            continue;
        const NodeRef ref{i, node.id};
        if (node.active_key.type == AT_KEY)
            t.viewKeys.insert(node.active_key.key, ref);
        else if (node.active_key.type == AT_MOUSE)
            t.viewButtons.insert(node.active_key.key, ref);
    }
}

// The member pointer picks the table for the five find methods that call this. A miss answers the
// address of one shared empty node, not null: it can be read without a null test, but writing to
// it would change what later misses return.
KeyMapObj::KeyMapNode *KeyMapObj::lookupKeyNode(Table LookupTables::*table, int code)
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size()) {
        qWarning() << kOutOfRange;
        return &m_emptyKeyMapNode;
    }
    const Scense &current = m_scenses.at(m_currentScenseIndex);
    const int index = resolve(current.lookup.*table, code, current.key_mapping);
    if (index < 0)
        return &m_emptyKeyMapNode;
    return &m_scenses[m_currentScenseIndex].key_mapping[index];
}

KeyMapObj::KeyMapNode *KeyMapObj::findKeyNode(int key)
{
    return lookupKeyNode(&LookupTables::keys, key);
}

KeyMapObj::KeyMapNode *KeyMapObj::findMouseButtonNode(int button)
{
    return lookupKeyNode(&LookupTables::buttons, button);
}

KeyMapObj::KeyMapNode *KeyMapObj::findCtrlKeyNode(int key)
{
    return lookupKeyNode(&LookupTables::ctrlKeys, key);
}

KeyMapObj::KeyMapNode *KeyMapObj::findAltKeyNode(int key)
{
    return lookupKeyNode(&LookupTables::altKeys, key);
}

KeyMapObj::KeyMapNode *KeyMapObj::findShiftKeyNode(int key)
{
    return lookupKeyNode(&LookupTables::shiftKeys, key);
}

KeyMapObj::MouseMoveNode *KeyMapObj::findViewNodeByKey(int key)
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size()) {
        qWarning() << kOutOfRange;
        return &m_emptyMouseMoveNode;
    }
    const Scense &current = m_scenses.at(m_currentScenseIndex);
    const int index = resolve(current.lookup.viewKeys, key, current.mouse_move_mapping);
    if (index < 0)
        return &m_emptyMouseMoveNode;
    return &m_scenses[m_currentScenseIndex].mouse_move_mapping[index];
}

KeyMapObj::MouseMoveNode *KeyMapObj::findViewNodeByMouseButton(int button)
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size())
        return &m_emptyMouseMoveNode;
    const Scense &current = m_scenses.at(m_currentScenseIndex);
    const int index = resolve(current.lookup.viewButtons, button, current.mouse_move_mapping);
    if (index < 0)
        return &m_emptyMouseMoveNode;
    return &m_scenses[m_currentScenseIndex].mouse_move_mapping[index];
}

// The find methods return a non-null pointer even for a miss, so this asks resolve() directly and
// gives a plain yes or no.
bool KeyMapObj::hasViewNodeForKey(int key) const
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size())
        return false;
    const Scense &current = m_scenses.at(m_currentScenseIndex);
    return resolve(current.lookup.viewKeys, key, current.mouse_move_mapping) >= 0;
}

bool KeyMapObj::hasViewNodeForMouseButton(int button) const
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size())
        return false;
    const Scense &current = m_scenses.at(m_currentScenseIndex);
    return resolve(current.lookup.viewButtons, button, current.mouse_move_mapping) >= 0;
}

bool KeyMapObj::hasMouseMoveNode() const
{
    if (m_currentScenseIndex < 0 || m_currentScenseIndex >= m_scenses.size())
        return false;
    return !m_scenses.at(m_currentScenseIndex).mouse_move_mapping.isEmpty();
}

// Returns a copy, so changes to it do not reach the scene. The first fire node in the list counts,
// unlike key lookups, where the last one wins.
KeyMapObj::MouseMoveNode KeyMapObj::getFireNode(int sceneIndex) const
{
    if (sceneIndex < 0 || sceneIndex >= m_scenses.size()) {
        qWarning() << kOutOfRange;
        return m_emptyMouseMoveNode;
    }
    for (const MouseMoveNode &node : m_scenses.at(sceneIndex).mouse_move_mapping) {
        if (node.node_type == MMT_FIRE)
            return node;
    }
    return m_emptyMouseMoveNode;
}

KeyMapObj::MouseMoveNode KeyMapObj::getCurrentFireNode() const
{
    return getFireNode(m_currentScenseIndex);
}

// Tells whether a key is taken: by a header switch, by the hot key of any scene, or by a node of
// the given scene, in that order. True with nodeId -1 means a switch or hot key holds it;
// otherwise nodeId names the node. On false nodeId is left untouched.
bool KeyMapObj::findKey(int sceneId, int modifiers, int key, int *nodeId)
{
    // Modifiers are not looked at, so a switch key counts as taken together with Ctrl, Alt or
    // Shift as well.
    if (key == m_forceMappingSwitch || key == m_forceMouseMoveRelease || key == m_forceScenesSwitch) {
        if (nodeId)
            *nodeId = -1;
        return true;
    }
    // A key without a name is no scene's hot key; an empty hot key means none.
    const QString name = keyCodeToJsonName(modifiers, key);
    // The comparison is by text: Ctrl with Key_A has to be stored as "Ctrl+Key_A" in hot_key to
    // match.
    for (const Scense &s : m_scenses) {
        if (!name.isEmpty() && s.hot_key == name) {
            if (nodeId)
                *nodeId = -1;
            return true;
        }
    }
    const int sceneIndex = sceneIndexById(sceneId);
    if (sceneIndex < 0)
        return false;
    const Scense &s = m_scenses.at(sceneIndex);
    const LookupTables &t = s.lookup;

    int index = -1;
    bool viewNode = false;
    // The code comes without its type, so the tables are tried in turn, keys before buttons and
    // key nodes before view nodes. The left button, 1, misses in keys and is then looked for in
    // buttons.
    if (modifiers <= 0) {
        index = resolve(t.keys, key, s.key_mapping);
        if (index < 0)
            index = resolve(t.buttons, key, s.key_mapping);
        if (index < 0) {
            viewNode = true;
            index = resolve(t.viewKeys, key, s.mouse_move_mapping);
            if (index < 0)
                index = resolve(t.viewButtons, key, s.mouse_move_mapping);
        }
    } else if (modifiers == KeyName::kShiftModifier) {
        index = resolve(t.shiftKeys, key, s.key_mapping);
    } else if (modifiers == KeyName::kCtrlModifier) {
        index = resolve(t.ctrlKeys, key, s.key_mapping);
    } else if (modifiers == KeyName::kAltModifier) {
        index = resolve(t.altKeys, key, s.key_mapping);
    }
    // A mask of several modifiers matches no branch above and ends here as not taken.
    if (index < 0)
        return false;
    // index counts in one of two lists, and the same number can be valid in both; viewNode
    // remembers which one it belongs to.
    if (nodeId)
        *nodeId = viewNode ? s.mouse_move_mapping.at(index).id : s.key_mapping.at(index).id;
    return true;
}

int KeyMapObj::nodeTypeFromName(const QString &name)
{
    const int value = enumValue(ownEnumerator("KeyMappingType"), name, -1);
    // Enumerators below arrow_keys are not accepted as node types, so their names count as unknown
    // too.
    return value >= arrow_keys ? value : -1;
}

QPair<int, int> KeyMapObj::parseKeyName(const QString &name)
{
    // The wheel names are tested here because neither Qt enumeration has them. Keys come before
    // buttons: "MiddleButton" misses among the keys and gives {AT_MOUSE, 4}.
    if (name == QLatin1String("WheelUp"))
        return {AT_MOUSE, KeyName::kWheelUpCode};
    if (name == QLatin1String("WheelDown"))
        return {AT_MOUSE, KeyName::kWheelDownCode};
    const int key = KeyName::qtKeyValue(name);
    if (key != -1)
        return {AT_KEY, key};
    static const QMetaEnum buttons = QMetaEnum::fromType<Qt::MouseButtons>();
    // Every MouseButtons value is non-negative, so -1 says "no such name".
    const int button = enumValue(buttons, name, -1);
    if (button != -1)
        return {AT_MOUSE, button};
    return {-1, -1};
}

bool KeyMapObj::isCombinedKeyName(const QString &name)
{
    // Qt's name for the plus key, "Key_Plus", has no '+' character in it and so does not count as
    // a combination.
    return !name.isNull() && name.contains('+');
}

QDebug qDebugKeyMappingType(QDebug debug, KeyMapObj::KeyMappingType type)
{
    // Puts the caller's stream settings back on return.
    const QDebugStateSaver saver(debug);
    const char *name = ownEnumerator("KeyMappingType").valueToKey(type);
    if (name)
        debug << name;
    else
        debug << int(type);
    return debug;
}
