// Pictures of the editor with a screenshot and the keys of a real key map,
// for a look (not a test): editorshots <output folder>.

#include "editortestutil.h"

#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "support/testmain.h"

#include <QListWidget>
#include <QPushButton>

// Saves pictures of the editor in two rounds, one with the shooter's key map and one with a small
// map of combination keys and long descriptions. Each round stores its map first, then builds an
// editor for that package, loads the same screenshot and waits for it to be drawn before grabbing.
// The first round also switches to another scene and opens a key's panel, so its three pictures
// depend on that order. Nothing is compared; the pictures are for a person to judge.
int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    EditorTest::placeKeyMap("SM-G9910", "com.example.shooter", "user",
                            QuibTest::readFile(QuibTest::fixturePath("keymapping/data/shooter.clear.json")));
    const QString shot = EditorTest::makeScreenshot(home.path() + "/shot.png", 1280, 720);

    auto *editor = new KeyMapperManagerWindow(nullptr, "SM-G9910", "com.example.shooter", "sim-1");
    editor->resize(1400, 860);
    editor->show();
    editor->loadScreencap(shot);
    QTest::qWait(300);
    editor->grab().save(out + "/editor.png");

    QListWidget *list = editor->form()->scenesListWidget;
    // Calls the slot directly in place of a real double click. Row 1 is the second scene, so the
    // key map must have at least two.
    editor->on_scenesListWidget_itemDoubleClicked(list->item(1));
    QTest::qWait(200);
    editor->grab().save(out + "/editor-vehicle.png");

    // A key's panel laid over the keys panel.
    for (KeyItemBase *row : editor->keyItems()) {
        // Stops at the first plain tap key, since one open panel is enough for the picture.
        if (qobject_cast<KeyItemTap *>(row)) {
            row->settingButton()->click();
            break;
        }
    }
    QTest::qWait(200);
    editor->grab().save(out + "/editor-panel.png");
    // The first editor is gone before the second map is stored, so the rounds do not overlap.
    delete editor;

    // Combination keys and long descriptions: badges as wide as their labels,
    // row texts cut at the end.
    EditorTest::placeKeyMap("SM-G9910", "com.example.combos", "user", R"({"match_pkg": "com.example.combos",
      "force_mouse_move_release": "Key_QuoteLeft", "scenes": [{"scene_name": "Keys", "is_default": true,
      "key_mapping": [
        {"node_type": "single_click", "key": "Ctrl+Key_1", "node_pos_x": 0.2, "node_pos_y": 0.3},
        {"node_type": "single_click", "key": "Shift+Key_2", "node_pos_x": 0.4, "node_pos_y": 0.3},
        {"node_type": "single_click", "key": "Alt+Key_BracketLeft", "node_pos_x": 0.6, "node_pos_y": 0.3},
        {"node_type": "press_release", "key": "Key_Backspace", "node_pos_x": 0.8, "node_pos_y": 0.3},
        {"node_type": "script_key", "key": "Key_T", "display_pos_x": 0.3, "display_pos_y": 0.6,
         "memo": "very long script description that goes on", "key_press_script": "click 0.3,0.6"},
        {"node_type": "dymaic_pos_key", "node_sub_type": "press_release", "key": "Key_F", "display_pos_x": 0.5, "display_pos_y": 0.6,
         "memo": "pick up / open door / revive"}],
      "mouse_move_mapping": [
        {"node_type": "MMT_VIEW", "active_key": "Key_Alt", "pos_x": 0.7, "pos_y": 0.6,
         "display_pos_x": 0.7, "display_pos_y": 0.6, "memo": "look around while running"}]}]})");
    // The package has to match the one the map was stored under. Positions in it are fractions of
    // the picture: 0.2 and 0.3 fall at 256, 216 on the 1280 by 720 screenshot.
    editor = new KeyMapperManagerWindow(nullptr, "SM-G9910", "com.example.combos", "sim-1");
    editor->resize(1400, 860);
    editor->show();
    editor->loadScreencap(shot);
    QTest::qWait(300);
    editor->grab().save(out + "/editor-combos.png");
    delete editor;
    return 0;
}
