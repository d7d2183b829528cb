/*
 * Opens the key-picking dialog on a small two-scene key map and checks which tiles it offers,
 * which key it reports and which result code it leaves. The map is loaded afresh before each test
 * function and data row, and the scene id given to the dialog decides whose bindings count as
 * occupied. A key is chosen in three ways: by a key event sent to the dialog, by a click on a
 * tile, and by a click while exec() is running. The remaining tests look at the tiles alone, with
 * no key map, so that occupancy cannot blur the result.
 */
#include "keymapping/model/keymapobj.h"
#include "panels/qwertydialog.h"

#include "modalanswer.h"
#include "support/testmain.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

// Two scenes. Lobby: Q taps, the left button holds. Fight (hot key H): E taps,
// Ctrl+1 taps, a free look on R. Global keys F12, F11 and `.
const char kKeyMap[] = R"({
  "force_mapping_switch": "Key_F12", "force_scenes_switch": "Key_F11",
  "force_mouse_move_release": "Key_QuoteLeft", "match_pkg": "com.example.game", "version_num": 1,
  "scenes": [
    {"scene_name": "Lobby", "hot_key": "", "is_default": true, "key_mapping": [
      {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.1, "node_pos_y": 0.1},
      {"node_type": "press_release", "key": "LeftButton", "node_pos_x": 0.2, "node_pos_y": 0.2}],
     "mouse_move_mapping": []},
    {"scene_name": "Fight", "hot_key": "Key_H", "key_mapping": [
      {"node_type": "single_click", "key": "Key_E", "node_pos_x": 0.3, "node_pos_y": 0.3},
      {"node_type": "single_click", "key": "Ctrl+Key_1", "node_pos_x": 0.4, "node_pos_y": 0.4}],
     "mouse_move_mapping": [
      {"node_type": "MMT_VIEW", "active_key": "Key_R", "pos_x": 0.5, "pos_y": 0.5}]}
  ]})";

// Ids are read from the loaded map, while the tests speak of scenes by their order in the JSON: 0
// is Lobby, 1 is Fight. The index must name an existing scene because the result is dereferenced
// at once.
int sceneId(KeyMapObj &map, int index)
{
    return map.getScenseByIndex(index)->id;
}

// Being disabled is not enough, since tiles without a key name and tiles of a switched-off set are
// disabled too. The class property is a space-separated list, so it is split and compared word by
// word; plain "key-radio" does not match.
bool isMarked(QRadioButton *r)
{
    return !r->isEnabled() && r->property("class").toString().split(' ').contains("key-radio-setted");
}

// Builds 3 x 10 = 30 names, from "Ctrl+1" to "Shift+0". They must be spelled just as keyRadio()
// expects them, because the callers dereference its result.
QStringList comboNames()
{
    QStringList names;
    for (const char *m : {"Ctrl+", "Alt+", "Shift+"}) {
        for (const char *d : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            names << QString(m) + d;
    }
    return names;
}

} // namespace

class TestQwertyDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void tiles();
    void marking_data();
    void marking();
    void keyboard_data();
    void keyboard();
    void clickChoosesEvenTheCheckedTile();
    void execReturnsOneForAClickAndZeroWhenClosed();
    void disableSets_data();
    void disableSets();

private:
    // The dialogs get its address, so it has to outlive them; they are locals of the test
    // functions and go first.
    KeyMapObj m_map;
};

void TestQwertyDialog::init()
{
    // Qt Test skips the test function when init() fails, so a key map that does not parse is
    // reported here and not as a wrong tile later.
    m_map.loadFromJson(QString::fromUtf8(kKeyMap));
    QCOMPARE(m_map.getScenseCount(), 2);
}

// Without a key map nothing is occupied, so the state of the tiles comes from the form alone.
void TestQwertyDialog::tiles()
{
    QwertyDialog dialog(nullptr, nullptr, -1);
    const QList<QRadioButton *> all = dialog.findChildren<QRadioButton *>();
    QCOMPARE(all.size(), 113);
    // All 113 tiles must share one exclusive group, otherwise two of them could be checked at the
    // same time.
    QButtonGroup *group = all.first()->group();
    QVERIFY(group && group->exclusive());
    QCOMPARE(group->buttons().size(), 113);
    // Of the 113 tiles 109 carry a key name. The other 4 have nothing to report as a choice and
    // must therefore be disabled.
    int named = 0;
    QStringList enabledWithoutName;
    for (QRadioButton *r : all) {
        if (!r->property("keyName").toString().isEmpty())
            ++named;
        else if (r->isEnabled())
            enabledWithoutName << r->objectName();
        // A focused radio button would take Space and the arrow keys for itself before the dialog
        // could read them as a choice.
        QCOMPARE(r->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(named, 109);
    QVERIFY(enabledWithoutName.isEmpty());
    // With no key map every named tile can be chosen.
    for (QRadioButton *r : all) {
        if (!r->property("keyName").toString().isEmpty())
            QVERIFY2(r->isEnabled(), qPrintable(r->objectName()));
    }
    // The reported name is a property of its own and cannot be derived from the object name:
    // keyEnterRadio, for instance, stands for "Return".
    QCOMPARE(dialog.findChild<QRadioButton *>("keyQuoteLeftRadio")->property("keyName").toString(), QString("`"));
    QCOMPARE(dialog.findChild<QRadioButton *>("keyEqualRadio")->property("keyName").toString(), QString("="));
    QCOMPARE(dialog.findChild<QRadioButton *>("keyEnterRadio")->property("keyName").toString(), QString("Return"));
    QCOMPARE(dialog.findChild<QRadioButton *>("keySht0Radio")->property("keyName").toString(), QString("Shift+0"));
    QCOMPARE(dialog.selectedKeyName(), QString("W")); // checked in the form
}

void TestQwertyDialog::marking_data()
{
    QTest::addColumn<int>("sceneIndex"); // -1: every scene
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("free");

    // These are occupied in all rows: the three switches of the map and the hot key of Fight. H is
    // taken in Lobby as well, since a hot key has to work from another scene.
    const QStringList globals{"F12", "F11", "`", "H"};
    QTest::newRow("lobby") << 0 << (QStringList{"Q", "LMB"} + globals) << QStringList{"E", "Ctrl+1", "R", "W", "RMB"};
    // R comes from the mouse move mapping, not from key_mapping, and has to be marked all the
    // same. Binding Ctrl+1 leaves Ctrl+2 free.
    QTest::newRow("fight") << 1 << (QStringList{"E", "Ctrl+1", "R"} + globals) << QStringList{"Q", "LMB", "Ctrl+2"};
    QTest::newRow("every scene") << -1 << (QStringList{"Q", "LMB", "E", "Ctrl+1", "R"} + globals)
                                 << QStringList{"W", "Alt+1", "WhlUp"};
}

void TestQwertyDialog::marking()
{
    QFETCH(int, sceneIndex);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, free);
    // A negative index is passed on as -1, which makes the dialog gather the bindings of all
    // scenes.
    QwertyDialog dialog(nullptr, &m_map, sceneIndex < 0 ? -1 : sceneId(m_map, sceneIndex));
    for (const QString &name : marked)
        QVERIFY2(isMarked(dialog.keyRadio(name)), qPrintable(name));
    for (const QString &name : free) {
        QVERIFY2(dialog.keyRadio(name)->isEnabled(), qPrintable(name));
        // The whole string is compared, so a free tile may carry no second class.
        QCOMPARE(dialog.keyRadio(name)->property("class").toString(), QString("key-radio"));
    }
}

// An empty "chosen" has two meanings: with an empty message the press is ignored, with a message
// it is refused as occupied.
void TestQwertyDialog::keyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("chosen");  // empty: the dialog stays open
    QTest::addColumn<QString>("message"); // the occupied message, if any

    QTest::newRow("ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "Ctrl"
                                << "";
    // The same key without its own bit in the mask must give the same answer.
    QTest::newRow("ctrl alone, no mask") << int(Qt::Key_Control) << 0 << "Ctrl"
                                         << "";
    QTest::newRow("alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "Alt"
                               << "";
    QTest::newRow("ctrl+1 ignored") << int(Qt::Key_1) << int(Qt::ControlModifier) << ""
                                    << "";
    // On a US layout Shift+1 arrives as Key_Exclam, not as Key_1.
    QTest::newRow("shift+1 ignored") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << ""
                                     << "";
    QTest::newRow("ctrl+alt+1 ignored") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::AltModifier) << ""
                                        << "";
    // Keypad 5 shares Key_5 with the digit row; KeypadModifier is what tells them apart.
    QTest::newRow("keypad ignored") << int(Qt::Key_5) << int(Qt::KeypadModifier) << ""
                                    << "";
    // The Windows key's tile is off; its own press comes without the Meta mask.
    QTest::newRow("meta alone ignored") << int(Qt::Key_Meta) << 0 << ""
                                        << "";
    QTest::newRow("meta alone with its mask ignored") << int(Qt::Key_Meta) << int(Qt::MetaModifier) << ""
                                                      << "";
    QTest::newRow("super ignored") << int(Qt::Key_Super_L) << 0 << ""
                                   << "";
    // Keys that have no tile at all.
    QTest::newRow("hyper ignored") << int(Qt::Key_Hyper_L) << 0 << ""
                                   << "";
    QTest::newRow("right hyper ignored") << int(Qt::Key_Hyper_R) << 0 << ""
                                         << "";
    QTest::newRow("menu ignored") << int(Qt::Key_Menu) << 0 << ""
                                  << "";
    // QDialog by itself rejects on Escape, which would give result 0. Here Escape is a key like
    // others and has to close the dialog with 1.
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "Esc"
                            << "";
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << "Return"
                            << "";
    QTest::newRow("bound in scene") << int(Qt::Key_Q) << 0 << ""
                                    << "[ Q ] key is occupied.";
    QTest::newRow("global key") << int(Qt::Key_F12) << 0 << ""
                                << "[ F12 ] key is occupied.";
    QTest::newRow("hot key") << int(Qt::Key_H) << 0 << ""
                             << "[ H ] key is occupied.";
    // E is bound in Fight, but the dialog is opened for Lobby, so it is free.
    QTest::newRow("free key") << int(Qt::Key_E) << 0 << "E"
                              << "";
}

void TestQwertyDialog::keyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QwertyDialog dialog(nullptr, &m_map, sceneId(m_map, 0));
    dialog.disableComboAndWheelKeys(); // the tiles only: presses are tested for occupancy alone
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QString shown;
    // Has to be arranged before the event is sent: sendEvent() returns after the press is handled,
    // and by then the message must have been answered.
    if (!message.isEmpty())
        PanelTest::answerMessage(&shown);
    // One event as the window system delivers it, without the separate presses of
    // the modifier keys that keyClick adds (a Ctrl press alone chooses Ctrl).
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&dialog, &press);
    QCOMPARE(shown, message);
    if (chosen.isEmpty()) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(dialog.selectedKeyName(), QString("W"));
    } else {
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(dialog.selectedKeyName(), chosen); // a pressed key wins over the checked W
    }
}

// Clicking the checked button of an exclusive group does not toggle it, so a dialog that waited
// for a toggle would stay open on W.
void TestQwertyDialog::clickChoosesEvenTheCheckedTile()
{
    QwertyDialog dialog(nullptr, &m_map, sceneId(m_map, 0));
    dialog.show();
    QVERIFY(dialog.keyRadio("W")->isChecked());
    dialog.keyRadio("W")->click();
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(dialog.selectedKeyName(), QString("W"));

    QwertyDialog combo(nullptr, &m_map, sceneId(m_map, 0));
    combo.show();
    combo.keyRadio("Ctrl+1")->click();
    QCOMPARE(combo.result(), 1);
    QCOMPARE(combo.selectedKeyName(), QString("Ctrl+1"));
    // The label differs from the name: the tile shows "Ctr + 1" and reports "Ctrl+1".
    QCOMPARE(combo.keyRadio("Ctrl+1")->text(), QString("Ctr + 1"));
}

void TestQwertyDialog::execReturnsOneForAClickAndZeroWhenClosed()
{
    QwertyDialog dialog(nullptr, &m_map, sceneId(m_map, 1));
    // exec() blocks, so the click is set up first and runs from the event loop of the dialog.
    PanelTest::whenModal([](QWidget *w) { static_cast<QwertyDialog *>(w)->keyRadio("FMB")->click(); });
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.selectedKeyName(), QString("FMB"));

    QwertyDialog closed(nullptr, &m_map, sceneId(m_map, 1));
    PanelTest::whenModal([](QWidget *w) { w->close(); });
    QCOMPARE(closed.exec(), 0);
}

void TestQwertyDialog::disableSets_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QStringList>("off");
    QTest::addColumn<QStringList>("on");

    // "off" lists what a set disables besides the 30 combinations; "on" lists the mouse and wheel
    // tiles that must survive it.
    const QStringList mouse{"LMB", "RMB", "MMB", "FMB", "BMB"};
    const QStringList wheel{"WhlUp", "WhlDn"};
    QTest::newRow("combo") << "combo" << QStringList() << (mouse + wheel);
    QTest::newRow("combo and mouse buttons") << "mouse" << mouse << wheel;
    QTest::newRow("combo and left button")
        << "left" << QStringList{"LMB"} << (QStringList{"RMB", "MMB", "FMB", "BMB"} + wheel);
    QTest::newRow("combo and wheel") << "wheel" << wheel << mouse;
}

void TestQwertyDialog::disableSets()
{
    QFETCH(QString, set);
    QFETCH(QStringList, off);
    QFETCH(QStringList, on);
    QwertyDialog dialog(nullptr, nullptr, -1);
    // A dialog gets one call, so the sets do not add up. The last branch takes whatever name is
    // left, so a new set needs a branch of its own.
    if (set == "combo")
        dialog.disableComboKeys();
    else if (set == "mouse")
        dialog.disableComboAndMouseButtonKeys();
    else if (set == "left")
        dialog.disableComboAndLeftButtonKey();
    else
        dialog.disableComboAndWheelKeys();
    for (const QString &name : comboNames() + off)
        QVERIFY2(!dialog.keyRadio(name)->isEnabled(), qPrintable(name));
    // Plain keys stay available in all sets, "1" included, although Ctrl+1, Alt+1 and Shift+1 are
    // off.
    for (const QString &name : on + QStringList{"1", "Esc", "Space"})
        QVERIFY2(dialog.keyRadio(name)->isEnabled(), qPrintable(name));
}

QUIB_TEST_MAIN(TestQwertyDialog)
#include "tst_qwertydialog.moc"
