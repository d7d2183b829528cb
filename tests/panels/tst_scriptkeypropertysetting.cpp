/*
 * Edits a script key through its settings panel and checks what ends up in the key map. The
 * fixture owns the map, a panel opened on one node and spies on the panel's two signals. Tests
 * type into the child widgets, press a button and look the node up again by its ids. Where storage
 * matters, the map is also written out and read back, so that a value which lives in memory alone
 * does not pass.
 */
#include "foundation/config/quibconstants.h"
#include "keymapping/model/keymapobj.h"
#include "panels/qwertydialog.h"
#include "panels/scriptkeypropertysetting.h"

#include "modalanswer.h"
#include "roundtrip.h"
#include "support/testmain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>

namespace {

using K = KeyMapObj;

// The script key is the second node, index 1. In a raw string \n stays a backslash and an n, which
// the JSON parser then turns into the line break between two script lines.
const char kKeyMap[] = R"({"match_pkg": "com.example.game",
  "scenes": [{"scene_name": "Fight", "is_default": true,
    "key_mapping": [
      {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.9, "node_pos_y": 0.9},
      {"node_type": "script_key", "key": "Key_Tab", "display_pos_x": 0.92, "display_pos_y": 0.35, "memo": "bag",
       "key_press_script": "click 0.92,0.35\nexit shooting", "key_up_script": "delay 500\nenter shooting"}],
    "mouse_move_mapping": []}]})";

// The map is declared first and so destroyed last, after the panel that was given its address. Ids
// are kept in place of node pointers, since saving and deleting may change the list the nodes live
// in.
struct Fixture
{
    KeyMapObj map;
    int sceneId = -1;
    int nodeId = -1;
    std::unique_ptr<ScriptKeyPropertySetting> panel;
    std::unique_ptr<QSignalSpy> saved;
    std::unique_ptr<QSignalSpy> closed;

    Fixture()
    {
        // The order matters: ids exist after loading, and reopen() needs them to find the node.
        map.loadFromJson(QString::fromUtf8(kKeyMap));
        sceneId = map.getScenseByIndex(0)->id;
        nodeId = map.getScenseByIndex(0)->key_mapping.at(1).id;
        reopen();
    }
    // A new panel on the node as the key map holds it.
    void reopen()
    {
        // Replacing the panel throws away edits that were not saved. The spies are renewed after
        // setData(), so their counts start at zero and leave out signals sent while loading.
        panel = std::make_unique<ScriptKeyPropertySetting>();
        panel->setData(&map, *map.getScenseById(sceneId), *node());
        saved = std::make_unique<QSignalSpy>(panel.get(), &PropertySetting::settingSaved);
        closed = std::make_unique<QSignalSpy>(panel.get(), &PropertySetting::settingClose);
    }
    // Looks the node up on each call and gives null once the node is deleted, which
    // backAndDelete() relies on.
    K::KeyMapNode *node() { return map.getKeyMapNode(sceneId, nodeId); }
    QPlainTextEdit *down() { return panel->findChild<QPlainTextEdit *>("keyDownEdit"); }
    QPlainTextEdit *up() { return panel->findChild<QPlainTextEdit *>("keyUpEdit"); }
    void click(const char *name) { panel->findChild<QPushButton *>(name)->click(); }
};

// QDesktopServices calls its handler by method name, so this has to be a QObject with a slot named
// as in setUrlHandler().
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestScriptKeyPropertySetting : public QObject
{
    Q_OBJECT
private slots:
    void loadsTheScripts();
    void displayPositionFollowsTheClickPoint_data();
    void displayPositionFollowsTheClickPoint();
    void emptyScriptsStoreEmptyLists();
    void rejectedLinesAreNamedAndDropped();
    void wheelKeySurvivesAReload();
    void tutorialLinkIgnoresTheLinkText();
    void backAndDelete();
};

void TestScriptKeyPropertySetting::loadsTheScripts()
{
    Fixture f;
    QCOMPARE(f.down()->toPlainText(), QString("click 0.92,0.35\nexit shooting"));
    QCOMPARE(f.up()->toPlainText(), QString("delay 500\nenter shooting"));
    QCOMPARE(f.panel->findChild<QLineEdit *>("descEdit")->text(), QString("bag"));
    QCOMPARE(f.panel->findChild<QLabel *>("keyLbl")->text(), QString("Tab"));
    QCOMPARE(f.panel->findChild<QLabel *>("example1Lbl")->textInteractionFlags(), Qt::TextSelectableByMouse);
    QVERIFY(f.panel->findChild<QLabel *>("tutorialLink")->text().contains("Toturial & Examples"));
}

// The display position moves if both scripts together name exactly one click point. With none or
// several, the loaded 0.92, 0.35 stays.
void TestScriptKeyPropertySetting::displayPositionFollowsTheClickPoint_data()
{
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QPointF>("display");
    // Points are compared by value: "0.4,0.6" and "0.4, 0.6" count as one point although the text
    // differs.
    QTest::newRow("one point in both") << "click 0.4,0.6\ndelay 10"
                                       << "click 0.4, 0.6" << QPointF(0.4, 0.6);
    // Coordinates may be percentages: 40,60 is stored as 0.4, 0.6.
    QTest::newRow("percent") << "click 40,60"
                             << "" << QPointF(0.4, 0.6);
    QTest::newRow("two points") << "click 0.4,0.6"
                                << "click 0.5,0.6" << QPointF(0.92, 0.35);
    QTest::newRow("no click") << "exit shooting"
                              << "enter shooting" << QPointF(0.92, 0.35);
}

void TestScriptKeyPropertySetting::displayPositionFollowsTheClickPoint()
{
    QFETCH(QString, down);
    QFETCH(QString, up);
    QFETCH(QPointF, display);
    Fixture f;
    f.down()->setPlainText(down);
    f.up()->setPlainText(up);
    f.click("saveButton");
    QCOMPARE(f.saved->count(), 1);
    // QCOMPARE compares doubles with a small tolerance, so a rounding error from dividing 40 by
    // 100 does not matter.
    QCOMPARE(f.node()->display_pos_x, display.x());
    QCOMPARE(f.node()->display_pos_y, display.y());
}

void TestScriptKeyPropertySetting::emptyScriptsStoreEmptyLists()
{
    Fixture f;
    f.down()->clear();
    // Blank lines hold no command, so this has to store an empty list just as the cleared editor
    // does.
    f.up()->setPlainText("  \n\n");
    f.click("saveButton");
    QVERIFY(f.node()->key_press_script.isEmpty());
    QVERIFY(f.node()->key_up_script.isEmpty());
    auto fresh = PanelTest::reloaded(f.map);
    // A script key with nothing to run must still be written and read back; it may not vanish from
    // the scene.
    QCOMPARE(fresh->getScenseByIndex(0)->key_mapping.size(), 2);
    QVERIFY(fresh->getScenseByIndex(0)->key_mapping.at(1).key_press_script.isEmpty());
}

void TestScriptKeyPropertySetting::rejectedLinesAreNamedAndDropped()
{
    Fixture f;
    f.down()->setPlainText("click 0.5,0.5\nclikc 0.5,0.5\nenter shooting");
    f.up()->setPlainText("enter the shooting\ndelay 20\nenter nowhere");
    QString message;
    // Set up before the click, because click() returns after the save is done and the message has
    // been answered.
    PanelTest::answerMessage(&message);
    f.click("saveButton");
    // The rejected lines of the key-down script come first, then those of the key-up script, each
    // in the order typed. They do not stop the save.
    QCOMPARE(message, QString("These lines are not understood and are not saved:\n"
                              "clikc 0.5,0.5\nenter the shooting\nenter nowhere"));
    QCOMPARE(f.saved->count(), 1);
    // The new panel reads from the key map, so this shows what was stored and not what the old
    // editors still hold.
    f.reopen();
    QCOMPARE(f.down()->toPlainText(), QString("click 0.5,0.5\nenter shooting"));
    QCOMPARE(f.up()->toPlainText(), QString("delay 20"));

    // Nothing rejected: no message.
    QCOMPARE(ScriptKeyPropertySetting::rejectedScriptLines("click 1,2\r\ndelay x\nactivate Drive\n\n"), QStringList());
}

void TestScriptKeyPropertySetting::wheelKeySurvivesAReload()
{
    Fixture f;
    QStringList off;
    PanelTest::whenModal([&off](QWidget *w) {
        // The callback gets whatever modal widget is up. If it is not the picker, "off" stays
        // empty and the comparison below fails.
        auto *picker = qobject_cast<QwertyDialog *>(w);
        if (!picker)
            return;
        for (const char *name : {"LMB", "RMB", "MMB", "FMB", "BMB", "Ctrl+1", "WhlUp", "WhlDn"}) {
            if (!picker->keyRadio(name)->isEnabled())
                off << name;
        }
        picker->keyRadio("WhlUp")->click();
    });
    f.click("editButton");
    // A script key may sit on the wheel but not on a mouse button or a combination, so the two
    // wheel names are absent here.
    QCOMPARE(off, (QStringList{"LMB", "RMB", "MMB", "FMB", "BMB", "Ctrl+1"}));
    f.click("saveButton");
    QCOMPARE(int(f.node()->key.type), int(K::AT_MOUSE));
    auto fresh = PanelTest::reloaded(f.map);
    const QVector<K::KeyMapNode> nodes = fresh->getScenseByIndex(0)->key_mapping;
    QCOMPARE(nodes.size(), 2);
    // The key changes to a mouse input, but the node has to stay a script key.
    QCOMPARE(int(nodes.at(1).node_type), int(K::script_key));
    QCOMPARE(nodes.at(1).key.key, 0x4000001);
    QCOMPARE(int(nodes.at(1).key.type), int(K::AT_MOUSE));
}

void TestScriptKeyPropertySetting::tutorialLinkIgnoresTheLinkText()
{
    Fixture f;
    UrlRecorder recorder;
    // Catches the https links, so no browser is started by the test.
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QMetaObject::invokeMethod(f.panel.get(), "on_tutorialLink_linkActivated", Q_ARG(QString, "#"));
    // The slot is given two different link texts and must open the same fixed address for both.
    QMetaObject::invokeMethod(f.panel.get(), "on_tutorialLink_linkActivated", Q_ARG(QString, "file:///etc/passwd"));
    // The handler is registered for the whole process and has to go before the recorder does.
    QDesktopServices::unsetUrlHandler("https");
    const QUrl expected(QString(QuibConstants::kApiBaseUrl) + "/a/l/script-keys-tutorial-en/");
    QCOMPARE(recorder.urls, (QList<QUrl>{expected, expected}));
}

void TestScriptKeyPropertySetting::backAndDelete()
{
    Fixture f;
    // Comparing the saved bytes covers the whole map, not just the edited node.
    const QByteArray before = PanelTest::savedBytes(f.map);
    f.down()->setPlainText("delay 1");
    f.click("backButton");
    QCOMPARE(f.closed->count(), 1);
    QCOMPARE(PanelTest::savedBytes(f.map), before);
    f.click("delBtn");
    // Deleting is reported through settingSaved. A count of 1 also shows that Back did not send
    // that signal.
    QCOMPARE(f.saved->count(), 1);
    QVERIFY(!f.node());
    int nodeId = -1;
    // Tab has to be free again in the scene, not merely missing from the node lookup.
    QVERIFY(!f.map.findKey(f.sceneId, 0, Qt::Key_Tab, &nodeId));
}

QUIB_TEST_MAIN(TestScriptKeyPropertySetting)
#include "tst_scriptkeypropertysetting.moc"
