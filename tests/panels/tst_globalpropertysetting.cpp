/*
 * Checks the panel for the three keys that apply to a whole key map, from the shown labels to the
 * values kept in the map. The Fixture loads a small JSON key map and hands it to the panel. Keys
 * are chosen in a modal picker, so a test first calls pick() to arrange the answer and then clicks
 * the button that opens it. A picked key is in the map as soon as the picker closes, without a
 * save.
 */
#include "keymapping/model/keymapobj.h"
#include "keymapping/model/keymapstore.h"
#include "panels/globalpropertysetting.h"
#include "panels/qwertydialog.h"

#include "modalanswer.h"
#include "roundtrip.h"
#include "support/testmain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>
#include <QUrl>

namespace {

using K = KeyMapObj;

// F9 is bound in the first scene only and the second scene has no keys, which lets the tests tell
// global keys from those of a scene.
const char kKeyMap[] = R"({"force_mapping_switch": "Key_F12", "force_scenes_switch": "Key_F11",
  "force_mouse_move_release": "Key_QuoteLeft", "match_pkg": "com.example.game",
  "scenes": [{"scene_name": "Fight", "is_default": true,
    "key_mapping": [{"node_type": "press_release", "key": "Key_F9", "node_pos_x": 0.9, "node_pos_y": 0.9}],
    "mouse_move_mapping": []},
   {"scene_name": "Drive", "key_mapping": [], "mouse_move_mapping": []}]})";

struct Fixture
{
    // Declared before the panel and therefore destroyed after it, so the pointer given to setData
    // stays valid for the panel's whole life.
    KeyMapObj map;
    GlobalPropertySetting panel;
    QSignalSpy saved{&panel, &PropertySetting::settingSaved};
    QSignalSpy closed{&panel, &PropertySetting::settingClose};

    Fixture()
    {
        map.loadFromJson(QString::fromUtf8(kKeyMap));
        panel.setData(&map);
    }
    QString keyText(const char *label) { return panel.findChild<QLabel *>(label)->text(); }
    void click(const char *name) { panel.findChild<QPushButton *>(name)->click(); }
};

// Picks a key in the next picker, noting which of the asked tiles are off.
void pick(const QString &keyName, const QStringList &ask, QStringList *off)
{
    // The handler runs later, once the picker is up, so the name and the list are captured by
    // value. The off list is written through a pointer and must live until the click has returned.
    PanelTest::whenModal([keyName, ask, off](QWidget *w) {
        auto *picker = qobject_cast<QwertyDialog *>(w);
        if (!picker)
            return;
        for (const QString &name : ask) {
            if (!picker->keyRadio(name)->isEnabled())
                *off << name;
        }
        // An empty name stands for cancelling, and a tile's click stands for choosing that key.
        if (keyName.isEmpty())
            picker->close();
        else
            picker->keyRadio(keyName)->click();
    });
}

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Filled through the open slot, which QDesktopServices calls by name; that is why this has to
    // be a QObject.
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestGlobalPropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void showsTheThreeKeys();
    void pickedKeyIsStoredAtOnce();
    void tilesOffPerRow_data();
    void tilesOffPerRow();
    void cancelChangesNothing();
    void panelClosedWhilePickerOpen();
    void viewConfigsOpensTheKeyMapFolder();
    void viewConfigsButtonIsTranslated();
};

void TestGlobalPropertySetting::showsTheThreeKeys()
{
    Fixture f;
    QCOMPARE(f.keyText("enableKeyLbl"), QString("F12"));
    QCOMPARE(f.keyText("switchKeyLbl"), QString("F11"));
    QCOMPARE(f.keyText("shootingKeyLbl"), QString("~"));
    QVERIFY(!f.panel.findChild<QLabel *>("enableIcon")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!f.panel.findChild<QPushButton *>("delBtn"));
}

void TestGlobalPropertySetting::pickedKeyIsStoredAtOnce()
{
    Fixture f;
    QStringList off;
    // F9 is bound in the first scene: the picker for all scenes marks it.
    pick("F8", {"F9"}, &off);
    f.click("enableEditButton");
    QCOMPARE(off, QStringList{"F9"});
    QCOMPARE(f.keyText("enableKeyLbl"), QString("F8"));
    QCOMPARE(f.map.getForceMappingSwitchKey(), int(Qt::Key_F8));
    // The lookup tables know the new global key at once.
    int nodeId = 0;
    // The second scene binds nothing itself, so a hit can only come from the global key. The id of
    // -1, written over the initial 0, says that no node belongs to it.
    QVERIFY(f.map.findKey(f.map.getScenseByIndex(1)->id, 0, Qt::Key_F8, &nodeId));
    QCOMPARE(nodeId, -1);

    f.click("backButton");
    QCOMPARE(f.closed.count(), 1);
    // Leaving with the back button does not undo the pick: the reloaded map still has F8.
    auto fresh = PanelTest::reloaded(f.map);
    QCOMPARE(fresh->getForceMappingSwitchKey(), int(Qt::Key_F8));

    pick("RMB", {}, &off);
    f.click("shootingEditButton");
    // A mouse button is kept in the same integer as a key, using its Qt::MouseButton value.
    QCOMPARE(f.map.getForceMouseMoveReleaseKey(), int(Qt::RightButton));
    pick("Space", {}, &off);
    f.click("switchEditButton");
    QCOMPARE(f.map.getForceScenesSwitchKey(), int(Qt::Key_Space));
    f.click("saveButton");
    QCOMPARE(f.saved.count(), 1);
    QCOMPARE(PanelTest::reloaded(f.map)->getForceMouseMoveReleaseKey(), int(Qt::RightButton));
}

void TestGlobalPropertySetting::tilesOffPerRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("off");
    const QStringList wheelAndCombos{"WhlUp", "WhlDn", "Ctrl+1", "Alt+5"};
    QTest::newRow("mapping") << "enableEditButton" << wheelAndCombos;
    QTest::newRow("scene switch") << "switchEditButton" << wheelAndCombos;
    // The wheel is allowed on this row but the left button is not. RMB and G are asked about too
    // and must stay enabled on all three rows.
    QTest::newRow("shooting") << "shootingEditButton" << QStringList{"LMB", "Ctrl+1", "Alt+5"};
}

void TestGlobalPropertySetting::tilesOffPerRow()
{
    QFETCH(QString, button);
    QFETCH(QStringList, off);
    Fixture f;
    QStringList seen;
    pick("", {"LMB", "RMB", "WhlUp", "WhlDn", "Ctrl+1", "Alt+5", "G"}, &seen);
    // The temporary byte array lives until the end of the statement, so the pointer is valid
    // during the click.
    f.click(button.toLatin1().constData());
    QCOMPARE(seen, off);
}

void TestGlobalPropertySetting::cancelChangesNothing()
{
    Fixture f;
    // Comparing the saved bytes covers the whole key map, not just the key whose picker was
    // cancelled.
    const QByteArray before = PanelTest::savedBytes(f.map);
    QStringList off;
    pick("", {}, &off);
    f.click("shootingEditButton");
    QCOMPARE(f.keyText("shootingKeyLbl"), QString("~"));
    QCOMPARE(PanelTest::savedBytes(f.map), before);
}

void TestGlobalPropertySetting::panelClosedWhilePickerOpen()
{
    KeyMapObj map;
    map.loadFromJson(QString::fromUtf8(kKeyMap));
    // Created with new so that the picker's handler can delete it while the click is still
    // running. The code after the picker must then touch neither the panel nor the map's key.
    auto *panel = new GlobalPropertySetting;
    panel->setData(&map);
    QPointer<GlobalPropertySetting> guard(panel);
    PanelTest::whenModal([panel](QWidget *) { delete panel; });
    panel->findChild<QPushButton *>("enableEditButton")->click();
    QVERIFY(!guard);
    QCOMPARE(map.getForceMappingSwitchKey(), int(Qt::Key_F12));
}

void TestGlobalPropertySetting::viewConfigsOpensTheKeyMapFolder()
{
    Fixture f;
    UrlRecorder recorder;
    // The handler takes the place of the desktop's file manager. It is removed before the first
    // check, because a failing check returns early and would leave it registered for a recorder
    // that no longer exists.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    f.click("viewConfigsButton");
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(recorder.urls.size(), 1);
    QVERIFY(!getKeyMappingBasePath().isEmpty());
    QCOMPARE(recorder.urls.at(0), QUrl::fromLocalFile(getKeyMappingBasePath()));
    QCOMPARE(f.saved.count() + f.closed.count(), 0);
}

// The folder button's one letter is a word of the program's like any other.
void TestGlobalPropertySetting::viewConfigsButtonIsTranslated()
{
    QTranslator arabic;
    QVERIFY(arabic.load(":/i18n/quib_zovo_pc_ar"));
    // Installed before the Fixture is built, so the panel picks up the translation when it sets
    // its texts.
    QCoreApplication::installTranslator(&arabic);
    // Runs on an early return as well, and before the translator itself is destroyed.
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&arabic); });
    Fixture f;
    const QString shown = f.panel.findChild<QPushButton *>("viewConfigsButton")->text();
    QCOMPARE(shown, arabic.translate("GlobalPropertySetting", "D"));
    // Without this, an entry that translates the letter to itself would pass.
    QVERIFY(shown != "D");
}

QUIB_TEST_MAIN(TestGlobalPropertySetting)
#include "tst_globalpropertysetting.moc"
