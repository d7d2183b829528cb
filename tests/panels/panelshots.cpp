// Draws the key picker and the panels with real content into PNG files, for a
// look at them: panelshots <folder>. Not a test; run it under an X server.
#include "foundation/widgets/commonstyle.h"
#include "keymapping/model/keymapobj.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/keynodeproertysetting.h"
#include "panels/qwertydialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

const char kKeyMap[] = R"({
  "force_mapping_switch": "Key_F12", "force_scenes_switch": "Key_F11",
  "force_mouse_move_release": "Key_QuoteLeft", "match_pkg": "com.example.game", "version_num": 1,
  "scenes": [
    {"scene_name": "Lobby", "hot_key": "Key_H", "is_default": true, "key_mapping": [
      {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.1, "node_pos_y": 0.1},
      {"node_type": "press_release", "key": "LeftButton", "node_pos_x": 0.2, "node_pos_y": 0.2},
      {"node_type": "single_click", "key": "Ctrl+Key_2", "node_pos_x": 0.2, "node_pos_y": 0.2},
      {"node_type": "press_release", "key": "Key_Space", "node_pos_x": 0.3, "node_pos_y": 0.75,
       "memo": "Jump <b>high</b>"}],
     "mouse_move_mapping": []}
  ]})";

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
    KeyMapObj map;
    map.loadFromJson(QString::fromUtf8(kKeyMap));
    KeyMapObj::Scense *scene = map.getScenseByIndex(0);
    scene->finger_print_points = {{-1, 0.5, 0.25, {{"#3366cc", "#101010"}, {"#ffcc00", "#202020"}}},
                                  {-1, 0.125, 0.9, {{"#80c040", "#101010"}}}};

    QwertyDialog picker(nullptr, &map, scene->id);
    picker.disableComboAndWheelKeys();
    shoot(&picker, dir + "/qwertydialog.png");

    KeyNodeProertySetting tap;
    tap.resize(400, 300);
    tap.setData(&map, *scene, scene->key_mapping.at(3));
    shoot(&tap, dir + "/keynodeproertysetting.png");

    FingerPrintPropertySetting print(nullptr, false);
    print.resize(400, 520);
    print.setData(&map, *scene, nullptr);
    print.addSamplingPoint(-1);
    print.propertyBrowser()->setExpanded(print.samplingPoints().at(0)->browserItem->children().at(1), true);
    shoot(&print, dir + "/fingerprint-scene.png");

    KeyMapObj::PosInfo candidate;
    candidate.pos_x = 0.62;
    candidate.pos_y = 0.4;
    candidate.memo = "Door";
    candidate.finger_print = scene->finger_print_points;
    FingerPrintPropertySetting smart(nullptr, true);
    smart.resize(400, 420);
    smart.setData(nullptr, KeyMapObj::Scense(), &candidate);
    shoot(&smart, dir + "/fingerprint-candidate.png");
    return 0;
}
