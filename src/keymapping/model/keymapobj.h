#pragma once

#include "foundation/util/jsonread.h"

#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QVector>

// One app's key map in memory: a header (package, version, three global keys)
// and an ordered list of scenes holding key nodes, mouse-move nodes, a colour
// finger print and the per-scene lookup tables the mapping engine asks on every
// input event. Used on the GUI thread only.
//
// Pointers handed out into the document stay valid until the next change of the
// list they point into. The lookup tables hold positions and ids, never
// pointers, so a copied or replaced scene cannot reach into another scene's
// lists; after a change of a scene's lists they answer only for nodes that are
// still where the last rebuild saw them until rebuildLookupTables runs again.
class KeyMapObj : public QObject
{
    Q_OBJECT
public:
    // The value names below are written into key-map files as they stand.
    enum KeyMappingType : int {
        invlide = -1,
        arrow_keys = 0,
        press_release = 1,
        single_click = 2,
        dymaic_pos_key = 3,
        script_key = 4,
    };
    Q_ENUM(KeyMappingType)

    enum ScriptTaskType : int {
        SIT_INVLIDE = -1,
        SIT_CLICK = 0,
        SIT_ACTIVE_SCENSE = 1,
        SIT_DELAY = 2,
        SIT_ENTER_SHOTTING_MODE = 3,
        SIT_EXIST_SHOTTING_MODE = 4,
    };
    Q_ENUM(ScriptTaskType)

    enum ActionType : int {
        AT_INVLIDE = -1,
        AT_KEY = 0,
        AT_MOUSE = 1,
    };
    Q_ENUM(ActionType)

    enum MouseMoveType : int {
        MMT_INVLIDE = -1,
        MMT_FIRE = 0,
        MMT_VIEW = 1,
    };
    Q_ENUM(MouseMoveType)

    enum RecenterType : int {
        Type1 = 0,
        Type2 = 1,
    };
    Q_ENUM(RecenterType)

    // The binding of one key: a Qt key code (AT_KEY), a Qt mouse-button value or
    // a wheel code (AT_MOUSE), and at most one modifier.
    struct ActionKey
    {
        ActionType type = AT_INVLIDE;
        int key = -1;
        int modifiers = 0;
    };

    struct ColorOffset
    {
        QString color;
        QString offset;
    };

    struct FingerPrintPoint
    {
        int id = -1;
        double pos_x = 0.0;
        double pos_y = 0.0;
        QVector<ColorOffset> colors;
    };

    // One position candidate of a smart key (dymaic_pos_key).
    struct PosInfo
    {
        int id = -1;
        double pos_x = 0.0;
        double pos_y = 0.0;
        bool is_default = false;
        QString memo;
        QVector<FingerPrintPoint> finger_print;
    };

    // One step of a key script.
    struct ScriptTask
    {
        int id = -1;
        ScriptTaskType type = SIT_INVLIDE;
        double x = 0.0;
        double y = 0.0;
        int delay = -1;
        QString scenseName;
    };

    // A key node. Which of the per-kind fields mean something depends on
    // node_type: arrow_keys uses node_pos, radius, left/right/up/down, up_offset
    // and release_delay; press_release and single_click node_pos and key;
    // dymaic_pos_key key and pos_info; script_key key and the two scripts.
    struct KeyMapNode
    {
        KeyMappingType node_type = invlide;
        KeyMappingType node_sub_type = invlide;
        double display_pos_x = 0.5;
        double display_pos_y = 0.5;
        QString memo;
        int id = -1;

        double node_pos_x = 0.0;
        double node_pos_y = 0.0;
        double radius = 0.0;
        ActionKey left;
        ActionKey right;
        ActionKey up;
        ActionKey down;
        double up_offset = 0.0;
        int release_delay = 0;
        ActionKey key;

        QVector<PosInfo> pos_info;
        QVector<ScriptTask> key_press_script;
        QVector<ScriptTask> key_up_script;
    };

    // Free look (MMT_VIEW) or shooting mode (MMT_FIRE).
    struct MouseMoveNode
    {
        MouseMoveType node_type = MMT_INVLIDE;
        double display_pos_x = 0.5;
        double display_pos_y = 0.5;
        QString memo;
        int id = -1;

        double pos_x = 0.0;
        double pos_y = 0.0;
        bool has_boundary = false;
        int recenter_type = Type1; // a RecenterType, or -1 for a name the reader did not know
        double boundary_radius = 0.0;
        int switch_delay_ms = 0;
        int enter_delay_ms = 0;
        int exit_delay_ms = 0;
        bool auto_release = false;
        int auto_release_ms = 0;
        double sensitivity_x = 0.0;
        double sensitivity_y = 0.0;
        ActionKey active_key;
    };

    // Where a lookup table entry points: the node's position in its scene's list
    // and its id, which must still match there.
    struct NodeRef
    {
        int index = -1;
        int id = -1;
    };

    // Code to node, per scene. Filled only by rebuildLookupTables.
    struct LookupTables
    {
        QMultiHash<int, NodeRef> keys;        // keyboard key, no modifier -> key node
        QMultiHash<int, NodeRef> buttons;     // mouse button or wheel -> key node
        QMultiHash<int, NodeRef> ctrlKeys;    // key with Ctrl -> key node
        QMultiHash<int, NodeRef> altKeys;     // key with Alt -> key node
        QMultiHash<int, NodeRef> shiftKeys;   // key with Shift -> key node
        QMultiHash<int, NodeRef> viewKeys;    // free-look active key -> mouse-move node
        QMultiHash<int, NodeRef> viewButtons; // free-look active button -> mouse-move node
    };

    struct Scense
    {
        int id = -1;
        QString scene_name;
        QString hot_key;      // stored key name, compared as text
        QString finger_print; // ciphered text as read; the writer rebuilds it from the points
        int finger_print_verion_num = 0;
        QString memo;
        bool is_default = false;
        bool wheel_for_swipe = false;
        bool is_show_dot = false;
        float dot_pos_x = 0.5f;
        float dot_pos_y = 0.5f;
        bool has_dpad = false; // set by the reader for an arrow_keys node; never saved
        QVector<FingerPrintPoint> finger_print_points;
        QVector<KeyMapNode> key_mapping;
        QVector<MouseMoveNode> mouse_move_mapping;
        LookupTables lookup;
    };

    explicit KeyMapObj(QObject *parent = nullptr);
    ~KeyMapObj() override;

    // The next id, or -1 once every positive id has been handed out.
    int nextId();
    void setIdCounterForTesting(int value) { m_idCounter = value; }

    // Header.
    int getForceMappingSwitchKey() const { return m_forceMappingSwitch; }
    int getForceScenesSwitchKey() const { return m_forceScenesSwitch; }
    int getForceMouseMoveReleaseKey() const { return m_forceMouseMoveRelease; }
    QString getForceMappingSwitchKeyName() const;
    bool isForceMappingSwitchKey(int key) const { return key == m_forceMappingSwitch; }
    bool isForceScenesSwitchKey(int key) const { return key == m_forceScenesSwitch; }
    bool isForceMouseMoveReleaseKey(int key) const { return key == m_forceMouseMoveRelease; }
    void setForceMappingSwitchKey(int key) { m_forceMappingSwitch = key; }
    void setForceScenesSwitchKey(int key) { m_forceScenesSwitch = key; }
    void setForceMouseMoveReleaseKey(int key) { m_forceMouseMoveRelease = key; }
    void setHeader(QString matchPkg, int versionNum, int mappingSwitchKey, int scenesSwitchKey,
                   int mouseMoveReleaseKey);

    // Scenes.
    QVector<Scense> *getScenses() { return &m_scenses; }
    int getScenseCount() const { return m_scenses.size(); }
    Scense *getScenseByIndex(int index);
    Scense *getScenseById(int id);
    Scense *getScenseByName(const QString &name);
    int getDefaultScenseId() const;
    int getCurrentScenseIndex() const { return m_currentScenseIndex; }
    QVector<FingerPrintPoint> *getScenseFingerPrint(int sceneId);
    bool scenseHasDpad(int sceneId) const;
    bool isWheelForSwipe() const;
    void addScense(Scense scense, int *newId);
    int removeScense(int id);
    void replaceScense(Scense scense);
    void activateScense(int sceneId);

    // Nodes of a scene.
    KeyMapNode *getKeyMapNode(int sceneId, int nodeId);
    MouseMoveNode *getMouseMoveNode(int sceneId, int nodeId);
    int addKeyMapNode(int sceneId, KeyMapNode *node, int *newId, bool rebuild);
    int addMouseMoveNode(int sceneId, MouseMoveNode *node, int *newId, bool rebuild);
    void removeKeyMapNode(int sceneId, int nodeId, bool rebuild);
    void removeMouseMoveNode(int sceneId, int nodeId, bool rebuild);
    int updateKeyMapNode(int sceneId, KeyMapNode node, bool rebuild);
    int updateMouseMoveNode(int sceneId, MouseMoveNode node, bool rebuild);
    void rebuildLookupTables();

    // Lookups in the current scene, asked on every input event: hash lookups that
    // allocate nothing. When nothing is found they return the placeholder node,
    // whose node_type and id are -1; callers never write through it.
    KeyMapNode *findKeyNode(int key);
    KeyMapNode *findMouseButtonNode(int button);
    KeyMapNode *findCtrlKeyNode(int key);
    KeyMapNode *findAltKeyNode(int key);
    KeyMapNode *findShiftKeyNode(int key);
    MouseMoveNode *findViewNodeByKey(int key);
    MouseMoveNode *findViewNodeByMouseButton(int button);
    bool hasViewNodeForKey(int key) const;
    bool hasViewNodeForMouseButton(int button) const;
    bool hasMouseMoveNode() const;
    MouseMoveNode getFireNode(int sceneIndex) const;
    MouseMoveNode getCurrentFireNode() const;

    // Whether a key is taken in a scene: a global key, a scene's hot key, or a
    // binding in the scene's tables; nodeId gets the node's id or -1.
    bool findKey(int sceneId, int modifiers, int key, int *nodeId);

    // The JSON form of the document. loadFromJson replaces the whole document;
    // save writes it atomically and keeps the old file when writing fails.
    void loadFromJson(QString json);
    bool save(QString path);
    // Steps of reading and writing; the readers never rebuild, loadFromJson
    // rebuilds once at the end.
    bool readScense(QJsonValue value);
    int readKeyMapNode(int sceneId, QJsonObject object, int *newId, bool rebuild);
    int readMouseMoveNode(int sceneId, QJsonObject object, int *newId, bool rebuild);
    void readScenseFingerPrint(Scense *scense, const QJsonObject &object);
    void readPosInfo(KeyMapNode *node, const QJsonObject &object);
    void writeKeyMapNode(const KeyMapNode &node, QJsonObject *out) const;
    void writeMouseMoveNode(const MouseMoveNode &node, QJsonObject *out) const;

    // Key scripts: one "verb argument" command per line. parseScript appends to
    // the node's press or release list and draws ids from the document.
    void parseScript(QString text, KeyMapNode *node, bool press);
    static void formatScript(const KeyMapNode &node, QString &out, bool press);
    // The one point all click steps of both scripts share, or (0, 0).
    static QPointF getScriptClickPos(const KeyMapNode &node);
    static KeyMapNode setScriptClickPos(const KeyMapNode &node, double x, double y);

    // Name readers of the file format.
    static int nodeTypeFromName(const QString &name);
    static QPair<int, int> parseKeyName(const QString &name);
    static bool isCombinedKeyName(const QString &name);

private:
    using Table = QMultiHash<int, NodeRef>;

    int sceneIndexById(int id) const;
    static void rebuildScenseTables(Scense &scense);
    KeyMapNode *lookupKeyNode(Table LookupTables::*table, int code);

    int m_idCounter = 0;
    KeyMapNode m_emptyKeyMapNode;
    MouseMoveNode m_emptyMouseMoveNode;
    QString m_matchPkg;
    int m_versionNum = 0;
    int m_forceMappingSwitch = -1;
    int m_forceScenesSwitch = -1;
    int m_forceMouseMoveRelease = -1;
    QVector<Scense> m_scenses;
    int m_currentScenseIndex = 0;

    QMetaEnum m_keyMappingTypeEnum;
    QMetaEnum m_recenterTypeEnum;
    QMetaEnum m_mouseMoveTypeEnum;
};

// Writes a node type to a log line by its name ("arrow_keys"); a value without a
// name is written as its number.
QDebug qDebugKeyMappingType(QDebug debug, KeyMapObj::KeyMappingType type);
