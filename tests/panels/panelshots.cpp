// Draws the key picker and the panels with real content into PNG files, for a
// look at them: panelshots <folder>. Not a test; run it under an X server.
#include "foundation/widgets/commonstyle.h"
#include "keymapping/model/keymapobj.h"
#include "panels/dpadpropertysetting.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/globalpropertysetting.h"
#include "panels/gunsightpropertysetting.h"
#include "panels/keynodeproertysetting.h"
#include "panels/mousenodepropertysetting.h"
#include "panels/qwertydialog.h"
#include "panels/scriptkeypropertysetting.h"
#include "panels/smartkeypropertysetting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// The node order is part of the contract with main, which picks nodes by index: 2 is the Ctrl
// combination, 3 the tap with a memo, 4 the D-pad, 5 the script key and 6 the smart key; in the
// mouse list 0 is fire and 1 is view. A node inserted before these shifts the indices, and a panel
// would be drawn with the wrong kind of node.
const char kKeyMap[] = R"({
  "force_mapping_switch": "Key_F12", "force_scenes_switch": "Key_F11",
  "force_mouse_move_release": "Key_QuoteLeft", "match_pkg": "com.example.game", "version_num": 1,
  "scenes": [
    {"scene_name": "Lobby", "hot_key": "Key_H", "is_default": true, "key_mapping": [
      {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.1, "node_pos_y": 0.1},
      {"node_type": "press_release", "key": "LeftButton", "node_pos_x": 0.2, "node_pos_y": 0.2},
      {"node_type": "single_click", "key": "Ctrl+Key_2", "node_pos_x": 0.2, "node_pos_y": 0.2},
      {"node_type": "press_release", "key": "Key_Space", "node_pos_x": 0.3, "node_pos_y": 0.75,
       "memo": "Jump <b>high</b>"},
      {"node_type": "arrow_keys", "node_pos_x": 0.2, "node_pos_y": 0.75, "radius": 0.12, "up_offset": 0.05,
       "release_delay": 40, "memo": "Move", "left": "Key_A", "right": "Key_D", "down": "Key_S", "up": "Key_W"},
      {"node_type": "script_key", "key": "Key_Tab", "memo": "Backpack",
       "key_press_script": "click 0.92,0.35\nexit shooting", "key_up_script": "click 0.92,0.35\ndelay 500\nenter shooting"},
      {"node_type": "dymaic_pos_key", "node_sub_type": "single_click", "key": "Key_F", "memo": "Pick up / open door"}],
     "mouse_move_mapping": [
      {"node_type": "MMT_FIRE", "pos_x": 0.6, "pos_y": 0.4, "memo": "aim", "has_boundary": true,
       "recenter_type": "Type2", "boundary_radius": 0.3, "switch_delay_ms": 10, "auto_release": false,
       "auto_release_ms": 0, "sensitivity_x": 1.25, "sensitivity_y": 1.1},
      {"node_type": "MMT_VIEW", "pos_x": 0.78, "pos_y": 0.3, "memo": "look around", "has_boundary": true,
       "boundary_radius": 0.2, "switch_delay_ms": 20, "enter_delay_ms": 15, "exit_delay_ms": 15,
       "auto_release": true, "auto_release_ms": 800, "sensitivity_x": 0.9, "sensitivity_y": 0.9,
       "active_key": "Key_Alt"}]}
  ]})";

// Rendering goes through grab, which paints the widget itself instead of copying the screen, so
// overlapping windows do not matter. The event passes before it let layout and posted updates run
// first. The image format follows the suffix of path, and w is left shown.
void shoot(QWidget *w, const QString &path)
{
    w->show();
    QApplication::processEvents();
    QTimer::singleShot(200, [] {});
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w->grab().save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setStyleSheet(QuibStyle::commonStyleSheet());
    const QString dir = argc > 1 ? argv[1] : QDir::currentPath();
    // Declared before the panels, so it is destroyed after them; several of them are handed its
    // address.
    KeyMapObj map;
    map.loadFromJson(QString::fromUtf8(kKeyMap));
    // Points into the map, not at a copy: what is written through it changes the document the
    // panels are shown with. No nodes are added further down, so the pointer and the node
    // addresses taken from it stay usable.
    KeyMapObj::Scense *scene = map.getScenseByIndex(0);
    // The JSON has no fingerprints, so they are put in here, before a panel reads the scene. One
    // point has two colour pairs and the other has one, which gives the pictures lists of
    // different length.
    scene->finger_print_points = {{-1, 0.5, 0.25, {{"#3366cc", "#101010"}, {"#ffcc00", "#202020"}}},
                                  {-1, 0.125, 0.9, {{"#80c040", "#101010"}}}};

    QwertyDialog picker(nullptr, &map, scene->id);
    picker.disableComboAndWheelKeys();
    shoot(&picker, dir + "/qwertydialog.png");

    KeyNodeProertySetting tap;
    tap.resize(400, 300);
    // This node's memo contains markup, so the picture shows how the panel treats tags in a
    // player's text.
    tap.setData(&map, *scene, scene->key_mapping.at(3));
    shoot(&tap, dir + "/keynodeproertysetting.png");
    KeyNodeProertySetting combo;
    combo.resize(400, 300);
    combo.setData(&map, *scene, scene->key_mapping.at(2));
    shoot(&combo, dir + "/keynodeproertysetting-combo.png");

    FingerPrintPropertySetting print(nullptr, false);
    print.resize(400, 520);
    print.setData(&map, *scene, nullptr);
    print.addSamplingPoint(-1);
    // The rows exist only once setData has filled the panel, so expanding comes after it. The
    // index 1 needs the first sampling point to have at least two child rows.
    print.propertyBrowser()->setExpanded(print.samplingPoints().at(0)->browserItem->children().at(1), true);
    shoot(&print, dir + "/fingerprint-scene.png");

    // Lives outside the map and is passed by address, so it has to be declared before the panel
    // that edits it.
    KeyMapObj::PosInfo candidate;
    candidate.pos_x = 0.62;
    candidate.pos_y = 0.4;
    candidate.memo = "Door";
    candidate.finger_print = scene->finger_print_points;
    FingerPrintPropertySetting smart(nullptr, true);
    smart.resize(400, 420);
    // With the constructor flag true the panel works on the candidate alone, which is why a null
    // map and an empty scene are enough here.
    smart.setData(nullptr, KeyMapObj::Scense(), &candidate);
    shoot(&smart, dir + "/fingerprint-candidate.png");

    DpadPropertySetting dpad;
    // The address is that of the element in the scene's own list, so this panel gets the
    // document's node and not a temporary.
    dpad.setData(&map, *scene, &scene->key_mapping[4]);
    shoot(&dpad, dir + "/dpad.png");

    GunSightPropertySetting gun;
    gun.resize(400, 360);
    gun.setData(&map, *scene, &scene->mouse_move_mapping[0]);
    shoot(&gun, dir + "/gunsight.png");

    GlobalPropertySetting global;
    global.setData(&map);
    shoot(&global, dir + "/global.png");

    MouseNodePropertySetting look;
    look.resize(400, 380);
    look.setData(&map, *scene, scene->mouse_move_mapping.at(1));
    shoot(&look, dir + "/freelook.png");

    ScriptKeyPropertySetting script;
    script.setData(&map, *scene, scene->key_mapping.at(5));
    shoot(&script, dir + "/scriptkey.png");

    // A copy, so the candidates given to it below appear in the panel but not in the map.
    KeyMapObj::KeyMapNode smartKey = scene->key_mapping.at(6);
    KeyMapObj::PosInfo door = candidate;
    // The copied candidate has no id of its own yet; taking ids from the map keeps the three
    // entries apart.
    door.id = map.nextId();
    KeyMapObj::PosInfo pickUp;
    pickUp.id = map.nextId();
    pickUp.pos_x = 0.5;
    pickUp.pos_y = 0.25;
    KeyMapObj::PosInfo unplaced;
    unplaced.id = map.nextId();
    unplaced.pos_x = -1;
    unplaced.pos_y = -1;
    // Three different cases in one picture: a place with memo and fingerprints, a bare place, and
    // one whose coordinates of -1 lie outside the 0 to 1 range.
    smartKey.pos_info = {door, pickUp, unplaced};
    SmartKeyPropertySetting smartPanel;
    smartPanel.setData(&map, *scene, smartKey);
    shoot(&smartPanel, dir + "/smartkey.png");
    return 0;
}
