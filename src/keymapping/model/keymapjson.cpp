/*
 * Turns key-map text into the in-memory scenes of KeyMapObj and writes them back to disk.
 * loadFromJson() resets the object, checks and parses the text, then goes scene by scene and node
 * by node; the readers append with rebuilding off, and one rebuildLookupTables() at the end makes
 * the nodes findable. save() walks the same tree and hands the bytes to an atomic file write.
 * Scene finger prints and candidate positions are JSON arrays held as ciphered strings, so they go
 * through a second parse. Ids are not written: each load numbers everything anew from one counter.
 */
#include "keymapobj.h"
#include "keymapstore.h"

#include "foundation/util/atomicfile.h"
#include "foundation/util/crpytutil.h"
#include "foundation/util/jsonkeys.h"
#include "keymapping/keynames/keyname.h"
#include "scensedetectconfige.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <cfloat>
#include <cmath>

namespace {

using K = KeyMapObj;

// Exact, case-sensitive enumerator name; fallback for anything else.
int enumValue(const QMetaEnum &e, const QString &name, int fallback)
{
    for (int i = 0; i < e.keyCount(); ++i) {
        if (name == QLatin1String(e.key(i)))
            return e.value(i);
    }
    return fallback;
}

// Plain form: "WheelUp", "WheelDown", a Qt key name or a Qt mouse-button name.
K::ActionKey plainBinding(const QString &name)
{
    // The pair is {type, code}: "LeftButton" gives AT_MOUSE with 1. An unknown name gives -1 for
    // both, and the binding is kept as an unbound one.
    const QPair<int, int> parsed = K::parseKeyName(name);
    K::ActionKey a;
    a.type = K::ActionType(parsed.first);
    a.key = parsed.second;
    return a;
}

// Modifier form: "Ctrl+Key_Comma"; "+" alone or three pieces bind nothing. The
// modifier word counts even when the key name is unknown.
K::ActionKey modifierBinding(const QString &name)
{
    if (!name.contains('+'))
        return plainBinding(name);
    // Empty pieces are dropped before counting: "+Key_A" leaves one piece and binds Key_A without
    // a modifier, while "Ctrl+" leaves "Ctrl", which is no key name and binds nothing.
    const QStringList parts = name.split('+', Qt::SkipEmptyParts);
    if (parts.size() == 1)
        return plainBinding(parts.at(0));
    if (parts.size() != 2)
        return K::ActionKey();
    // The second piece may also be a button or the wheel: "Ctrl+WheelUp" becomes AT_MOUSE with
    // kWheelUpCode and kCtrlModifier. Another word in front, such as "Meta", sets no modifier and
    // the key binds as if alone.
    K::ActionKey a = plainBinding(parts.at(1));
    const QString &word = parts.at(0);
    if (word == QLatin1String("Alt"))
        a.modifiers = KeyName::kAltModifier;
    else if (word == QLatin1String("Ctrl"))
        a.modifiers = KeyName::kCtrlModifier;
    else if (word == QLatin1String("Shift"))
        a.modifiers = KeyName::kShiftModifier;
    return a;
}

// Fixes one spelling per mouse code. Qt has several names for some of these values (8 is also
// XButton1), so the enumeration could answer with another one, and the wheel codes are not in it
// at all.
QString buttonName(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("LeftButton");
    case 2:
        return QStringLiteral("RightButton");
    case 4:
        return QStringLiteral("MiddleButton");
    case 8:
        return QStringLiteral("BackButton");
    case 16:
        return QStringLiteral("ForwardButton");
    case KeyName::kWheelUpCode:
        return QStringLiteral("WheelUp");
    case KeyName::kWheelDownCode:
        return QStringLiteral("WheelDown");
    default:
        return QString();
    }
}

// Name form A. A modified mouse button or wheel keeps its name after the prefix
// ("Ctrl+LeftButton"), so that it reads back as written instead of as "Ctrl+".
QString nameFormA(const K::ActionKey &a)
{
    // Ctrl with a nameless code gives "Ctrl+". The trailing '+' works as the test because no key
    // or button name ends in one.
    const QString name = keyCodeToJsonName(a.modifiers, a.key);
    // A prefix without a key name would read back as no binding at all.
    return name.endsWith('+') ? QString() : name;
}

// Name form B: by the binding's type.
QString nameFormB(const K::ActionKey &a)
{
    // Leaves out modifiers, so it suits bindings read with plainBinding(), which sets none. The
    // type must choose the enumeration, because one number can be in both: 32 is Key_Space and
    // also TaskButton.
    if (a.type == K::AT_KEY)
        return KeyName::qtKeyName(a.key);
    // No binding: Qt's name for -1 ("MouseButtonMask") would read back as a
    // binding of every mouse button.
    if (a.type == K::AT_INVLIDE || a.key < 0)
        return QString();
    const QString known = buttonName(a.key);
    if (!known.isEmpty())
        return known;
    // A number that is no single enumerator, such as 3 for left and right together, has no name
    // and becomes an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<Qt::MouseButtons>().valueToKey(a.key));
}

// A float member; numbers a float cannot hold read as 0, like other unreadable ones.
float readFloat(const QJsonObject &o, const QString &key)
{
    const double d = jsonReadDouble(o, key);
    // Converting a double beyond the float range is undefined in C++, so the range is tested
    // first: 1e39 exceeds FLT_MAX (about 3.4e38) and gives 0. A NaN fails the comparison and gives
    // 0 too.
    return std::fabs(d) <= double(FLT_MAX) ? float(d) : 0.0f;
}

// A float widened to the double of its shortest decimal form, so 0.45f is
// written as 0.45 and still reads back as the same float.
double widenFloat(float f)
{
    // 0.45f is about 0.449999988 as a double; six digits print "0.45", which converts back to the
    // same float, so the first round returns. One third needs eight digits, 0.33333334. Nine
    // significant digits tell any two floats apart, so no further round is needed.
    for (int digits = 6; digits <= 9; ++digits) {
        const double d = QString::number(double(f), 'g', digits).toDouble();
        if (float(d) == f)
            return d;
    }
    return double(f);
}

// Serves scenes and candidates alike. readPoint() is the counterpart: a member renamed in one must
// be renamed in the other. Point ids are left out, as loading assigns new ones.
QJsonArray writeFingerPrintArray(const QVector<K::FingerPrintPoint> &points)
{
    QJsonArray array;
    for (const K::FingerPrintPoint &p : points) {
        QJsonArray colors;
        for (const K::ColorOffset &c : p.colors) {
            QJsonObject co;
            co.insert("color", c.color);
            co.insert("offset", c.offset);
            colors.append(co);
        }
        QJsonObject po;
        po.insert("pos_x", p.pos_x);
        po.insert("pos_y", p.pos_y);
        po.insert("colors", colors);
        array.append(po);
    }
    return array;
}

QString indentedText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

// The clear text of a ciphered member as a JSON array, or nothing.
bool parseArray(const QString &text, QJsonArray *array)
{
    if (text.isEmpty())
        return false;
    // The check for repeated keys in loadFromJson() saw this text as one ciphered string, so it
    // has to be made again on the clear text. QJsonDocument would accept a repeated key without an
    // error.
    const QByteArray bytes = text.toUtf8();
    if (!jsonRepeatedKeyError(bytes).isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // The output is assigned after this test, so on failure the caller's array stays as it was.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    *array = doc.array();
    return true;
}

// One finger-print point; an element that is not an object reads as an empty one.
K::FingerPrintPoint readPoint(K *doc, const QJsonValue &value)
{
    const QJsonObject po = value.toObject();
    K::FingerPrintPoint p;
    p.id = doc->nextId();
    p.pos_x = jsonReadDouble(po, "pos_x");
    p.pos_y = jsonReadDouble(po, "pos_y");
    const QJsonValue colors = po.value("colors");
    if (colors.isArray()) {
        const QJsonArray list = colors.toArray();
        for (const QJsonValue &c : list) {
            const QJsonObject co = c.toObject();
            p.colors.append({jsonReadString(co, "color"), jsonReadString(co, "offset")});
        }
    }
    return p;
}

} // namespace

// Replaces the whole content and reports errors to the log alone. Everything is cleared before the
// text is examined, so a refused text leaves an empty key map with unset switches (-1), not the
// previous one. Ids and pointers obtained earlier no longer apply.
void KeyMapObj::loadFromJson(QString json)
{
    m_idCounter = 0;
    m_matchPkg.clear();
    m_versionNum = 0;
    m_forceMappingSwitch = -1;
    m_forceScenesSwitch = -1;
    m_forceMouseMoveRelease = -1;
    m_scenses.clear();
    m_currentScenseIndex = 0;

    const QByteArray bytes = json.toUtf8();
    // Has to run on the raw bytes: once QJsonDocument has parsed them, a repeated key leaves no
    // trace.
    const QString repeated = jsonRepeatedKeyError(bytes);
    if (!repeated.isEmpty()) {
        qCritical().noquote() << "key mapping script refused:" << repeated;
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical().nospace() << "key mapping script pass error. error is " << int(error.error);
        qCritical().noquote() << "json error" << error.errorString();
        return;
    }
    if (!doc.isObject()) {
        qCritical() << "ke mapping script formatter error.000001.";
        return;
    }
    const QJsonObject root = doc.object();
    m_forceMappingSwitch = KeyName::qtKeyValue(jsonReadString(root, "force_mapping_switch"));
    m_forceScenesSwitch = KeyName::qtKeyValue(jsonReadString(root, "force_scenes_switch"));
    // This switch may be a mouse button or the wheel, hence parseKeyName() instead of the key
    // table used above. The type is dropped and the bare code kept: "RightButton" becomes 2.
    m_forceMouseMoveRelease = parseKeyName(jsonReadString(root, "force_mouse_move_release")).second;
    m_versionNum = jsonReadInt(root, "version_num");
    m_matchPkg = jsonReadString(root, "match_pkg");

    const QJsonValue scenes = root.value("scenes");
    if (scenes.isArray()) {
        const QJsonArray array = scenes.toArray();
        for (const QJsonValue &v : array)
            readScense(v);
    }
    // Up to here the tables are unfilled and no key finds a node. One pass at the end replaces a
    // pass per node, each of which would go over every scene.
    rebuildLookupTables();
}

// False stands for a null element; any other element that is not an object is skipped with true.
// loadFromJson() ignores the result and goes on with the next scene either way.
bool KeyMapObj::readScense(QJsonValue value)
{
    if (value.isNull())
        return false;
    if (!value.isObject())
        return true;
    const QJsonObject o = value.toObject();
    Scense s;
    s.scene_name = jsonReadString(o, "scene_name");
    s.hot_key = jsonReadString(o, "hot_key");
    s.wheel_for_swipe = jsonReadBool(o, "wheel_for_swipe");
    s.is_show_dot = jsonReadBool(o, "is_show_dot");
    s.dot_pos_x = readFloat(o, "dot_pos_x");
    s.dot_pos_y = readFloat(o, "dot_pos_y");
    s.finger_print = jsonReadString(o, "finger_print");
    s.finger_print_verion_num = jsonReadInt(o, "finger_print_verion_num");
    s.memo = jsonReadString(o, "memo");
    s.is_default = jsonReadBool(o, "is_default");
    // Takes its text from finger_print, so that member must be set first. The points draw their
    // ids ahead of the scene: in a new document two points get 1 and 2, the scene 3 and its first
    // key node 4.
    readScenseFingerPrint(&s, o);

    s.id = nextId();
    // The node readers find their scene by id, so it must be in the list before they run. From
    // here on s is a separate copy, and changes to it would not reach the document.
    m_scenses.append(s);
    const int sceneId = s.id;

    const QJsonValue keys = o.value("key_mapping");
    if (keys.isArray()) {
        const QJsonArray array = keys.toArray();
        for (const QJsonValue &v : array) {
            if (v.isObject())
                readKeyMapNode(sceneId, v.toObject(), nullptr, false);
        }
    }
    const QJsonValue moves = o.value("mouse_move_mapping");
    if (moves.isArray()) {
        // toObject() turns an entry that is not an object into an empty one, so it still yields a
        // node, unlike in the key loop above.
        const QJsonArray array = moves.toArray();
        for (const QJsonValue &v : array)
            readMouseMoveNode(sceneId, v.toObject(), nullptr, false);
    }
    return true;
}

// Fills the points from the ciphered text; a failed decryption or parse is silent and leaves the
// list empty. save() ciphers the points again and does not write finger_print back, so edits
// belong in the points.
void KeyMapObj::readScenseFingerPrint(Scense *scense, const QJsonObject &object)
{
    Q_UNUSED(object)
    scense->finger_print_points.clear();
    if (scense->finger_print.isEmpty())
        return;
    // Scene finger prints go through this cipher class, pos_info through CrpytUtil. Reader and
    // writer must agree on the class for each member, or the text no longer decrypts.
    ScenseDetectConfige cipher;
    QString clear;
    if (cipher.decrypt(cipher.getKey(), scense->finger_print, cipher.getIv(), &clear) != ScenseDetectConfige::Ok)
        return;
    QJsonArray array;
    if (!parseArray(clear, &array))
        return;
    for (const QJsonValue &v : array)
        scense->finger_print_points.append(readPoint(this, v));
}

// A text that does not decrypt or is no array costs the node its candidates, but not its key or
// its place in the scene.
void KeyMapObj::readPosInfo(KeyMapNode *node, const QJsonObject &object)
{
    node->pos_info.clear();
    const QString text = jsonReadString(object, "pos_info");
    if (text.isEmpty())
        return;
    QString clear;
    if (CrpytUtil::decrypt(CrpytUtil::keyString(), text, CrpytUtil::ivString(), &clear) != CrpytUtil::Ok)
        return;
    QJsonArray array;
    if (!parseArray(clear, &array))
        return;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        PosInfo info;
        info.id = nextId();
        info.pos_x = jsonReadDouble(o, "pos_x");
        info.pos_y = jsonReadDouble(o, "pos_y");
        info.is_default = jsonReadBool(o, "is_default");
        info.memo = jsonReadString(o, "memo");
        // The candidates' finger prints are in clear inside the ciphered member.
        const QJsonValue points = o.value("finger_print");
        if (points.isArray()) {
            const QJsonArray list = points.toArray();
            for (const QJsonValue &pv : list)
                info.finger_print.append(readPoint(this, pv));
        }
        node->pos_info.append(info);
    }
}

// Appends one node to the scene; returns 0, or -2 for an unknown scene id. newId may be null and
// is written on success alone. With rebuild false the node cannot be found by its key until
// rebuildLookupTables() runs.
int KeyMapObj::readKeyMapNode(int sceneId, QJsonObject object, int *newId, bool rebuild)
{
    const int sceneIndex = sceneIndexById(sceneId);
    if (sceneIndex < 0)
        return -2;
    KeyMapNode node;
    node.id = nextId();
    node.display_pos_x = jsonReadDouble(object, "display_pos_x");
    node.display_pos_y = jsonReadDouble(object, "display_pos_y");
    node.memo = jsonReadString(object, "memo");
    // An unknown type name gives -1. The node is still added with its display position and memo,
    // but enters no lookup table.
    node.node_type = KeyMappingType(nodeTypeFromName(jsonReadString(object, "node_type")));
    bool dpad = false;

    switch (node.node_type) {
    case arrow_keys:
        node.node_pos_x = jsonReadDouble(object, "node_pos_x");
        node.node_pos_y = jsonReadDouble(object, "node_pos_y");
        node.radius = jsonReadDouble(object, "radius");
        node.up_offset = jsonReadDouble(object, "up_offset");
        node.release_delay = jsonReadInt(object, "release_delay");
        node.left = plainBinding(jsonReadString(object, "left"));
        node.right = plainBinding(jsonReadString(object, "right"));
        node.down = plainBinding(jsonReadString(object, "down"));
        node.up = plainBinding(jsonReadString(object, "up"));
        dpad = true;
        break;
    case press_release:
        node.node_pos_x = jsonReadDouble(object, "node_pos_x");
        node.node_pos_y = jsonReadDouble(object, "node_pos_y");
        // Read without modifiers, as rebuildScenseTables() files a press_release node under its
        // bare code. "Ctrl+Key_A" is therefore an unknown name here and binds nothing, while
        // single_click below accepts it.
        node.key = plainBinding(jsonReadString(object, "key"));
        break;
    case single_click:
        node.node_pos_x = jsonReadDouble(object, "node_pos_x");
        node.node_pos_y = jsonReadDouble(object, "node_pos_y");
        node.key = modifierBinding(jsonReadString(object, "key"));
        break;
    case dymaic_pos_key:
        node.node_sub_type = KeyMappingType(nodeTypeFromName(jsonReadString(object, "node_sub_type")));
        // The sub type decides how the name is read, with the same split as the two node types
        // above. Any other sub type leaves the key as constructed.
        if (node.node_sub_type == press_release)
            node.key = plainBinding(jsonReadString(object, "key"));
        else if (node.node_sub_type == single_click)
            node.key = modifierBinding(jsonReadString(object, "key"));
        readPosInfo(&node, object);
        break;
    case script_key:
        node.key = plainBinding(jsonReadString(object, "key"));
        // The flag separates the two scripts, true for press and false for release;
        // writeKeyMapNode() passes the same flags to formatScript().
        parseScript(jsonReadString(object, "key_press_script"), &node, true);
        parseScript(jsonReadString(object, "key_up_script"), &node, false);
        break;
    default:
        break;
    }

    Scense &s = m_scenses[sceneIndex];
    s.key_mapping.append(node);
    if (dpad)
        s.has_dpad = true;
    if (newId)
        *newId = node.id;
    if (rebuild)
        rebuildLookupTables();
    return 0;
}

// Follows the rules of readKeyMapNode() for newId and rebuild, but answers -1 for an unknown
// scene, not -2.
int KeyMapObj::readMouseMoveNode(int sceneId, QJsonObject object, int *newId, bool rebuild)
{
    const int sceneIndex = sceneIndexById(sceneId);
    if (sceneIndex < 0)
        return -1;
    MouseMoveNode node;
    node.id = nextId();
    node.memo = jsonReadString(object, "memo");
    node.display_pos_x = jsonReadDouble(object, "display_pos_x");
    node.display_pos_y = jsonReadDouble(object, "display_pos_y");
    node.node_type = MouseMoveType(enumValue(m_mouseMoveTypeEnum, jsonReadString(object, "node_type"), -1));

    if (node.node_type == MMT_VIEW || node.node_type == MMT_FIRE) {
        node.pos_x = jsonReadDouble(object, "pos_x");
        node.pos_y = jsonReadDouble(object, "pos_y");
        node.has_boundary = jsonReadBool(object, "has_boundary");
        node.boundary_radius = jsonReadDouble(object, "boundary_radius");
        node.switch_delay_ms = jsonReadInt(object, "switch_delay_ms");
        node.auto_release = jsonReadBool(object, "auto_release");
        node.auto_release_ms = jsonReadInt(object, "auto_release_ms");
        node.sensitivity_x = jsonReadDouble(object, "sensitivity_x");
        node.sensitivity_y = jsonReadDouble(object, "sensitivity_y");
    }
    if (node.node_type == MMT_VIEW) {
        node.enter_delay_ms = jsonReadInt(object, "enter_delay_ms");
        node.exit_delay_ms = jsonReadInt(object, "exit_delay_ms");
        // rebuildScenseTables() files the view node under this key, so an unknown name leaves the
        // node in the list but out of reach of a lookup.
        node.active_key = plainBinding(jsonReadString(object, "active_key"));
    } else if (node.node_type == MMT_FIRE) {
        // "Type1" stands in for a missing member; a name that is present but not in the
        // enumeration gives -1.
        node.recenter_type = enumValue(m_recenterTypeEnum, jsonReadString(object, "recenter_type", "Type1"), -1);
    }

    m_scenses[sceneIndex].mouse_move_mapping.append(node);
    if (newId)
        *newId = node.id;
    if (rebuild)
        rebuildLookupTables();
    return 0;
}

// Mirrors readKeyMapNode(): a member has to be in both switches to survive a save and a load. A
// type outside the switch is written with display position and memo, without node_type.
void KeyMapObj::writeKeyMapNode(const KeyMapNode &node, QJsonObject *out) const
{
    QJsonObject &o = *out;
    o.insert("display_pos_x", node.display_pos_x);
    o.insert("display_pos_y", node.display_pos_y);
    o.insert("memo", node.memo);
    const QString typeName = QString::fromLatin1(m_keyMappingTypeEnum.valueToKey(node.node_type));
    switch (node.node_type) {
    case arrow_keys:
        o.insert("node_type", typeName);
        o.insert("node_pos_x", node.node_pos_x);
        o.insert("node_pos_y", node.node_pos_y);
        o.insert("radius", node.radius);
        o.insert("up_offset", node.up_offset);
        o.insert("release_delay", node.release_delay);
        o.insert("left", nameFormB(node.left));
        o.insert("right", nameFormB(node.right));
        o.insert("down", nameFormB(node.down));
        o.insert("up", nameFormB(node.up));
        break;
    case press_release:
    case single_click:
        o.insert("node_type", typeName);
        // Form A keeps the modifier of a single_click node; form B would turn "Ctrl+Key_A" into
        // "Key_A".
        o.insert("key", nameFormA(node.key));
        o.insert("node_pos_x", node.node_pos_x);
        o.insert("node_pos_y", node.node_pos_y);
        break;
    case dymaic_pos_key: {
        o.insert("node_type", typeName);
        o.insert("node_sub_type", QString::fromLatin1(m_keyMappingTypeEnum.valueToKey(node.node_sub_type)));
        if (node.node_sub_type == press_release || node.node_sub_type == single_click)
            o.insert("key", nameFormA(node.key));
        // No candidates are written as an empty string, not as a ciphered empty array;
        // readPosInfo() stops at empty text before it tries to decrypt.
        QString posInfo;
        if (!node.pos_info.isEmpty()) {
            QJsonArray candidates;
            for (const PosInfo &info : node.pos_info) {
                QJsonObject co;
                co.insert("pos_x", info.pos_x);
                co.insert("pos_y", info.pos_y);
                co.insert("is_default", info.is_default);
                co.insert("memo", info.memo);
                // These points stay in clear because the whole candidate array is ciphered below.
                co.insert("finger_print", writeFingerPrintArray(info.finger_print));
                candidates.append(co);
            }
            CrpytUtil::encrypt(CrpytUtil::keyString(), indentedText(candidates), CrpytUtil::ivString(), &posInfo);
        }
        o.insert("pos_info", posInfo);
        break;
    }
    case script_key: {
        o.insert("node_type", typeName);
        o.insert("key", nameFormB(node.key));
        QString script;
        formatScript(node, script, true);
        o.insert("key_press_script", script);
        formatScript(node, script, false);
        o.insert("key_up_script", script);
        break;
    }
    default:
        break;
    }
}

void KeyMapObj::writeMouseMoveNode(const MouseMoveNode &node, QJsonObject *out) const
{
    QJsonObject &o = *out;
    o.insert("display_pos_x", node.display_pos_x);
    o.insert("display_pos_y", node.display_pos_y);
    o.insert("memo", node.memo);
    o.insert("node_type", QString::fromLatin1(m_mouseMoveTypeEnum.valueToKey(node.node_type)));
    // readMouseMoveNode() reads nothing more for such a type either, so the object ends here.
    if (node.node_type != MMT_VIEW && node.node_type != MMT_FIRE)
        return;
    o.insert("pos_x", node.pos_x);
    o.insert("pos_y", node.pos_y);
    o.insert("has_boundary", node.has_boundary);
    o.insert("boundary_radius", node.boundary_radius);
    o.insert("switch_delay_ms", node.switch_delay_ms);
    o.insert("auto_release", node.auto_release);
    o.insert("auto_release_ms", node.auto_release_ms);
    o.insert("sensitivity_x", node.sensitivity_x);
    o.insert("sensitivity_y", node.sensitivity_y);
    if (node.node_type == MMT_VIEW) {
        o.insert("enter_delay_ms", node.enter_delay_ms);
        o.insert("exit_delay_ms", node.exit_delay_ms);
        o.insert("active_key", nameFormB(node.active_key));
    } else {
        o.insert("recenter_type", QString::fromLatin1(m_recenterTypeEnum.valueToKey(node.recenter_type)));
    }
}

// Builds the complete text in memory before it touches the disk and changes nothing in the object,
// so a save that returned false can be repeated.
bool KeyMapObj::save(QString path)
{
    QJsonObject root;
    root.insert("force_mapping_switch", keyCodeToJsonName(0, m_forceMappingSwitch));
    root.insert("force_scenes_switch", keyCodeToJsonName(0, m_forceScenesSwitch));
    root.insert("force_mouse_move_release", keyCodeToJsonName(0, m_forceMouseMoveRelease));
    root.insert("match_pkg", m_matchPkg);
    root.insert("version_num", m_versionNum);

    ScenseDetectConfige cipher;
    QJsonArray scenes;
    for (const Scense &s : m_scenses) {
        QJsonObject so;
        so.insert("scene_name", s.scene_name);
        so.insert("hot_key", s.hot_key);
        so.insert("wheel_for_swipe", s.wheel_for_swipe);
        so.insert("is_show_dot", s.is_show_dot);
        so.insert("dot_pos_x", widenFloat(s.dot_pos_x));
        so.insert("dot_pos_y", widenFloat(s.dot_pos_y));
        so.insert("finger_print_verion_num", s.finger_print_verion_num);
        so.insert("memo", s.memo);
        so.insert("is_default", s.is_default);
        QString fingerPrint;
        // The text is made from the points, not from the finger_print that was read. An empty
        // string makes readScenseFingerPrint() stop early, with no points.
        if (!s.finger_print_points.isEmpty()) {
            cipher.encrypt(cipher.getKey(), indentedText(writeFingerPrintArray(s.finger_print_points)), cipher.getIv(),
                           &fingerPrint);
        }
        so.insert("finger_print", fingerPrint);
        QJsonArray keys;
        // The order of the nodes is part of the data: where two share a key, the later one answers
        // the lookup, and the array carries that order to the next load.
        for (const KeyMapNode &node : s.key_mapping) {
            QJsonObject no;
            writeKeyMapNode(node, &no);
            keys.append(no);
        }
        so.insert("key_mapping", keys);
        QJsonArray moves;
        for (const MouseMoveNode &node : s.mouse_move_mapping) {
            QJsonObject no;
            writeMouseMoveNode(node, &no);
            moves.append(no);
        }
        so.insert("mouse_move_mapping", moves);
        scenes.append(so);
    }
    root.insert("scenes", scenes);
    const QJsonDocument document(root);
    QByteArray bytes = document.toJson(QJsonDocument::Indented);
    // Indenting can double a large key map: one the store read near its cap
    // is written compact rather than not at all.
    if (bytes.size() > kMaxKeyMapFileBytes) {
        bytes = document.toJson(QJsonDocument::Compact);
        qDebug() << "key map written without indenting:" << bytes.size() << "bytes";
    }
    // The store skips larger files when it reads them: writing one would lose
    // the key map at the next start, so the old file stays instead.
    if (bytes.size() > kMaxKeyMapFileBytes) {
        qCritical() << "write file fail." << path << "key map too large:" << bytes.size() << "bytes";
        return false;
    }

    // Written beside the target and renamed over it, so a failed write (a full
    // disk, a folder in the way) keeps the old file whole.
    QString why;
    // The result separates a file that could not be opened from a later failure for the log; the
    // caller gets false for both.
    const AtomicWriteResult result = writeFileAtomically(path, bytes, &why);
    if (result == AtomicWriteResult::OpenFailed) {
        qCritical() << "open file fail." << path << why;
        return false;
    }
    if (result != AtomicWriteResult::Ok) {
        qCritical() << "write file fail." << path << why;
        return false;
    }
    qDebug() << "sync file finished.";
    return true;
}
