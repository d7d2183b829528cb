// The device window's tool bar and tool box on their own: buttons, usage
// events, scene buttons from a key map and the openers of dialogs above them.
#include "device/window/deviceopeners.h"
#include "device/window/quibtoolbar.h"
#include "device/window/quibtoolbox.h"
#include "device/window/usageevents.h"
#include "foundation/config/config.h"
#include "foundation/widgets/toast.h"
#include "support/testmain.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

namespace {

// One recorded usage event. The observer fills it by position in a braced list, so the member
// order has to match the order of the observer's arguments.
struct Event
{
    QString page, category, action, label;
    int value;
};

// What a tooltip shows, whether Qt reads it as rich text or not.
QString shownToolTip(const QString &toolTip)
{
    // Plain text is returned as it is. Sent through the HTML parser it would lose runs of spaces,
    // such as the two that end "Fly  ".
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument doc;
    // Parsing undoes escaping: "&lt;b&gt;" comes back as the typed "<b>", while a live tag would
    // vanish from the plain text. That difference lets a caller tell escaped markup from active
    // markup.
    doc.setHtml(toolTip);
    return doc.toPlainText();
}

// Builds one key-map entry. Hot keys are passed in Qt's enum spelling, such as "Key_F2"; an empty
// string means the scene has none.
KeyMapChangeInfo::ScenseEntry scene(int id, bool isDefault, const QString &name, const QString &memo,
                                    const QString &hotKey)
{
    KeyMapChangeInfo::ScenseEntry e;
    e.id = id;
    e.isDefault = isDefault;
    e.name = name;
    e.memo = memo;
    e.hotKey = hotKey;
    return e;
}

KeyMapChangeInfo info(const QVector<KeyMapChangeInfo::ScenseEntry> &scenes, const QString &switchKey = "Key_QuoteLeft")
{
    KeyMapChangeInfo i;
    // Set even when the scene list is empty, so info({}) exercises the handling of an empty list
    // and not that of this flag.
    i.isEmpty = false;
    i.switchKey = switchKey;
    i.scenses = scenes;
    return i;
}

// Answers the next modal message box, keeping its text.
class ModalAnswerer : public QObject
{
public:
    QString seenText;
    int seen = 0;
    // Has to be called before the code that may open the box: a modal box blocks its caller, and
    // the timer can then fire only inside the box's own event loop. Each call answers one box at
    // most, because the accepting branch returns without arming again. With this as the context
    // object, a pending shot is dropped when the answerer is destroyed.
    void arm()
    {
        QTimer::singleShot(50, this, [this]() {
            // Another kind of modal widget, or none at all, fails the cast and leads to a new try
            // 50 ms later.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seenText = box->text();
                ++seen;
                box->accept();
                return;
            }
            arm();
        });
    }
};

} // namespace

// The tests share m_events, the registered openers and the Config singleton. Qt Test runs init()
// before each test function and before each data row, so event counts start from zero every time.
class TestVideoScreenBars : public QObject
{
    Q_OBJECT

    QList<Event> m_events;

private slots:
    void initTestCase()
    {
        Config::instance()->init();
        // Installed once for the whole run. The tests read m_events straight after a click, so
        // they rely on events being delivered before click() returns.
        DeviceUsage::setObserver([this](const QString &page, const QString &category, const QString &action,
                                        const QString &label, int value) {
            m_events.append({page, category, action, label, value});
        });
    }
    // Clearing the openers matters as much as clearing the events: toolBarButtons registers
    // lambdas that hold references to its local counters, and those must not stay registered once
    // the row has ended.
    void init()
    {
        m_events.clear();
        DeviceOpeners::clear();
    }

    // An empty action means that no usage event is expected, and an empty signal means that there
    // is nothing to spy on. The SIGNAL() macro is required because the string constructor of
    // QSignalSpy expects the prefix it adds.
    void toolBarButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("close") << "closeBtn" << QString() << QString() << QByteArray(SIGNAL(closeWinSignal()));
        QTest::newRow("minimise") << "minBtn" << QString() << QString() << QByteArray(SIGNAL(showMinWinSignal()));
        QTest::newRow("maximise") << "maxBtn"
                                  << "wp_device_btn_click"
                                  << "bar_max" << QByteArray(SIGNAL(showMaxWinSignal()));
        QTest::newRow("tool box") << "toolboxBtn"
                                  << "wp_device_btn_click"
                                  << "bar_showtools" << QByteArray(SIGNAL(toolboxClick()));
        QTest::newRow("devices") << "devicesBtn"
                                 << "wp_device_btn_click"
                                 << "devices" << QByteArray(SIGNAL(devicesClick()));
        // Settings differs from the other rows: it records an event under the action
        // "wp_launch_btn_click", yet has no signal of the bar to watch.
        QTest::newRow("settings, cancelled") << "settingBtn"
                                             << "wp_launch_btn_click"
                                             << "settings" << QByteArray();
        QTest::newRow("help") << "questionBtn" << QString() << QString() << QByteArray();
    }
    void toolBarButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, action);
        QFETCH(QString, label);
        QFETCH(QByteArray, signal);
        int settingsRuns = 0;
        int helpRuns = 0;
        // Returning Rejected plays a dialog that the user cancelled, so no dialog opens and the
        // test does not block.
        DeviceOpeners::setSettingsOpener([&](QWidget *, const QString &) {
            ++settingsRuns;
            return int(QDialog::Rejected);
        });
        DeviceOpeners::setHelpOpener([&](QWidget *) { ++helpRuns; });
        QUIBToolBar bar;
        // Held by pointer because some rows have no signal. It is declared after the bar, so it is
        // destroyed first, and it must exist before the click to count the emission.
        std::unique_ptr<QSignalSpy> spy;
        if (!signal.isEmpty())
            spy = std::make_unique<QSignalSpy>(&bar, signal.constData());
        auto *b = bar.findChild<QPushButton *>(button);
        QVERIFY(b);
        // A click must not move the keyboard focus onto the button.
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        b->click();
        if (spy)
            QCOMPARE(spy->count(), 1);
        if (action.isEmpty()) {
            QCOMPARE(m_events.size(), 0);
        } else {
            // Checks for exactly one event. QCOMPARE leaves the function on failure, so the
            // indexing below is reached only when that entry exists.
            QCOMPARE(m_events.size(), 1);
            QCOMPARE(m_events[0].page, QString("device"));
            QCOMPARE(m_events[0].category, QString("interact"));
            QCOMPARE(m_events[0].action, action);
            QCOMPARE(m_events[0].label, label);
            QCOMPARE(m_events[0].value, -1);
        }
        // Both counters are checked on every row, so a button that runs the wrong opener, or runs
        // one without need, fails as well.
        QCOMPARE(settingsRuns, button == "settingBtn" ? 1 : 0);
        QCOMPARE(helpRuns, button == "questionBtn" ? 1 : 0);
    }

    void toolBarLook()
    {
        QUIBToolBar bar;
        // A tooltip shows a single ampersand as it is, unlike a button caption, where it would
        // mark a shortcut and have to be doubled.
        QVERIFY(bar.findChild<QPushButton *>("devicesBtn")->toolTip().startsWith("Wifi & "));
        QCOMPARE(bar.minimumWidth(), 480);
        auto *toolbox = bar.findChild<QPushButton *>("toolboxBtn");
        // isHidden() is used because the bar has not been shown yet: isVisible() would be false
        // for every child, whatever its own setting.
        QVERIFY(toolbox->isHidden());
        // The button works in reverse to the flag: it is offered while the tool box is away and
        // hidden while the box is shown.
        bar.setToolboxShown(false);
        QVERIFY(!toolbox->isHidden());
        bar.setToolboxShown(true);
        QVERIFY(toolbox->isHidden());
        // The markup in the name shows that the label treats a title as plain text and that
        // title() hands back the full string unchanged.
        bar.setTitle("QUIB+ | <b>Pixel</b>");
        auto *title = bar.findChild<QLabel *>("title");
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(bar.title(), QString("QUIB+ | <b>Pixel</b>"));
        // On a narrow bar a long name ends in an ellipsis and stays whole in the tooltip.
        bar.resize(360, 32);
        // The label gets its real width from the layout, which needs a shown bar. The minimum
        // width of 480 checked above still applies, so the request for 360 is raised to it.
        bar.show();
        bar.setTitle("QUIB+ | A phone with a rather long marketing name");
        // The layout may settle only once events are processed, hence the retrying check. 0x2026
        // is the single ellipsis character, not three dots.
        QTRY_VERIFY(title->text().endsWith(QChar(0x2026)));
        // The label is narrower than the full title would be, which shows that the shortening was
        // needed.
        QVERIFY(title->width() < title->fontMetrics().horizontalAdvance(bar.title()));
        QCOMPARE(title->toolTip(), bar.title());
        // A name that fits shows whole.
        bar.setTitle("QUIB+ | Pixel 7");
        QTRY_COMPARE(title->text(), QString("QUIB+ | Pixel 7"));
    }

    // The opener shows the restart notice, with the bar's text and on the bar's
    // window's screen; the bar adds no notice of its own, and touches nothing
    // when the session ended (and deleted it) while the dialog ran.
    void settingsAcceptedLeavesTheNoticeToTheOpener()
    {
        // The parent window gives the opener something other than the bar to receive as its
        // anchor. The bar is made on the heap because the opener deletes it, and the QPointer
        // turns null when that happens.
        QWidget window;
        QPointer<QUIBToolBar> bar = new QUIBToolBar(&window);
        QWidget *anchor = nullptr;
        QString notice;
        DeviceOpeners::setSettingsOpener([&](QWidget *opener, const QString &restartNotice) {
            anchor = opener;
            notice = restartNotice;
            // Deletes the bar while its own click handler is still waiting for the opener's
            // result. After Accepted comes back, that handler must not use any member of the bar.
            delete bar.data();
            return int(QDialog::Accepted);
        });
        ModalAnswerer answerer;
        // Armed ahead of the click because a message box would keep click() from returning. Such a
        // box would run an event loop, let the timer fire and raise seen to 1.
        answerer.arm();
        bar->findChild<QPushButton *>("settingBtn")->click();
        QVERIFY(bar.isNull());
        QCOMPARE(anchor, &window);
        // The expected text comes from a static method, so it can still be asked for although the
        // bar is gone.
        QCOMPARE(notice, QUIBToolBar::restartNoticeText());
        // A box of the bar's own would have waited for the answerer.
        QCOMPARE(answerer.seen, 0);
    }

    // Relies on init() having removed the openers. All the messages go through one Toast instance,
    // so each text is compared before the next call replaces it.
    void missingOpenersSayItInAToast()
    {
        QUIBToolBar bar;
        bar.findChild<QPushButton *>("settingBtn")->click();
        QCOMPARE(Toast::instance()->label()->text(), DeviceOpeners::settingsUnavailableText());
        bar.findChild<QPushButton *>("questionBtn")->click();
        QCOMPARE(Toast::instance()->label()->text(), DeviceOpeners::helpUnavailableText());
        // The cast gives both sides of the comparison the same pointer type. Without an editor
        // opener the call returns null besides showing its message.
        QCOMPARE(DeviceOpeners::openKeyMapEditor(nullptr), static_cast<QWidget *>(nullptr));
        QCOMPARE(Toast::instance()->label()->text(), DeviceOpeners::editorUnavailableText());
    }

    // There is no action column, since every button here that records an event uses
    // "wp_device_btn_click". An empty label means that no event is expected.
    void toolBoxButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("back") << "btnReturn"
                              << "box_back" << QByteArray(SIGNAL(androidReturnClick()));
        QTest::newRow("home") << "btnHome"
                              << "box_home" << QByteArray(SIGNAL(androidHomeClick()));
        QTest::newRow("task") << "btnTaskList"
                              << "box_task" << QByteArray(SIGNAL(androidTaskListClick()));
        QTest::newRow("volume up") << "btnVolZovo"
                                   << "box_volup" << QByteArray(SIGNAL(androidVolZovo()));
        QTest::newRow("volume down") << "btnVolMinus"
                                     << "box_voldown" << QByteArray(SIGNAL(androidVolMinus()));
        QTest::newRow("power") << "btnPWR"
                               << "box_power" << QByteArray(SIGNAL(androidPwrClick()));
        QTest::newRow("notice") << "btnExpandNotifyPannel"
                                << "box_notice" << QByteArray(SIGNAL(androidExpandNotifyClick()));
        QTest::newRow("screen off") << "btnScreenoff"
                                    << "box_screenoff" << QByteArray(SIGNAL(androidScreenoffClick()));
        QTest::newRow("full screen") << "btnFullScreen"
                                     << "box_fullscreen" << QByteArray(SIGNAL(fullScreenPlayClick()));
        QTest::newRow("key setter") << "btnKeyboardSetting"
                                    << "box_keysetter" << QByteArray(SIGNAL(keyboardSettingClick()));
        QTest::newRow("hide") << "btnHide"
                              << "box_hidetools" << QByteArray(SIGNAL(btnHideClick()));
        QTest::newRow("cursor") << "btnPhoneCursor"
                                << "box_cursor" << QByteArray(SIGNAL(phoneCursorClick()));
        QTest::newRow("audio") << "btnAudio"
                               << "box_audio" << QByteArray(SIGNAL(audioClick()));
        // A signal with parameters has to be written with its argument types, or the spy would not
        // find it.
        QTest::newRow("show mappings") << "btnShowMappings"
                                       << "box_showmapping" << QByteArray(SIGNAL(showMappingsSignal(bool)));
        QTest::newRow("mapping switch") << "keyMappingPushButton"
                                        << "box_keymappingtoggle" << QByteArray(SIGNAL(keymappingToggleClick(QString)));
        QTest::newRow("more: no event") << "btnMore" << QString() << QByteArray();
    }
    void toolBoxButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QByteArray, signal);
        // A new box for each row keeps the toggle buttons from carrying over a state set by an
        // earlier click.
        QUIBToolBox box;
        std::unique_ptr<QSignalSpy> spy;
        if (!signal.isEmpty())
            spy = std::make_unique<QSignalSpy>(&box, signal.constData());
        auto *b = box.findChild<QPushButton *>(button);
        QVERIFY(b);
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        // click() needs an enabled button, not a visible one, so the power and volume buttons can
        // be tested although they start hidden.
        b->click();
        if (spy)
            QCOMPARE(spy->count(), 1);
        if (label.isEmpty()) {
            QCOMPARE(m_events.size(), 0);
            return;
        }
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events[0].page, QString("device"));
        QCOMPARE(m_events[0].category, QString("interact"));
        QCOMPARE(m_events[0].action, QString("wp_device_btn_click"));
        QCOMPARE(m_events[0].label, label);
    }

    void toolBoxStartState()
    {
        // The box takes this setting at construction, so it is written before the box is built. It
        // is set to true before the first check, because a failing check leaves the function and
        // would otherwise leave false behind for later tests.
        Config::instance()->setShowKeysPosition(false);
        QUIBToolBox box;
        Config::instance()->setShowKeysPosition(true);
        for (const char *hidden : {"btnExpandNotifyPannel", "btnVolZovo", "btnVolMinus", "btnPWR", "btnShowMappings"})
            QVERIFY2(box.findChild<QPushButton *>(hidden)->isHidden(), hidden);
        QVERIFY(box.keyMappingFrame()->isHidden());
        QVERIFY(box.sceneButtons().isEmpty());
        QVERIFY(!box.isShowMappings());
        // The icon is set through the style sheet, so the tests recognise a button's state by the
        // image file name in it.
        QVERIFY(box.showMappingsButton()->styleSheet().contains("icon_hide_24.png"));

        // "More" twice: the three tools come and go, the volume keys never.
        auto *more = box.findChild<QPushButton *>("btnMore");
        // The first click reveals the notification, power and show-mappings buttons and turns the
        // icon to "less"; the second click undoes both.
        more->click();
        QVERIFY(more->styleSheet().contains("less.png"));
        QVERIFY(!box.findChild<QPushButton *>("btnPWR")->isHidden());
        QVERIFY(!box.showMappingsButton()->isHidden());
        QVERIFY(box.findChild<QPushButton *>("btnVolZovo")->isHidden());
        more->click();
        QVERIFY(more->styleSheet().contains("more.png"));
        QVERIFY(box.findChild<QPushButton *>("btnPWR")->isHidden());
        QVERIFY(box.findChild<QPushButton *>("btnExpandNotifyPannel")->isHidden());

        // The show-mappings toggle flips and says the new state.
        QSignalSpy shown(&box, &QUIBToolBox::showMappingsSignal);
        box.showMappingsButton()->click();
        // The box started with mappings off, so the first click must report true. takeFirst() also
        // removes the emission from the spy.
        QCOMPARE(shown.takeFirst().at(0).toBool(), true);
        QVERIFY(box.showMappingsButton()->styleSheet().contains("icon_unhide_24.png"));
    }

    // The rows pin down the order of choice: a memo that starts with an ideograph gives that one
    // character, otherwise the first two characters of the name are used, or fewer if the name is
    // shorter.
    void sceneButtonText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("text");
        QTest::newRow("one-character name, no memo") << "X" << QString() << "X";
        QTest::newRow("memo starting with an ideograph")
            << "Drive" << QString::fromUtf8("驾驶模式") << QString::fromUtf8("驾");
        QTest::newRow("Latin memo: the name's first two") << "Drive"
                                                          << "car mode"
                                                          << "Dr";
        QTest::newRow("no memo") << "Walk" << QString() << "Wa";
        // A character outside the basic plane is two UTF-16 units: never cut in half.
        QTest::newRow("emoji name") << QString::fromUtf8("🚗🚙car") << QString() << QString::fromUtf8("🚗🚙");
        QTest::newRow("empty name") << QString() << QString() << QString();
    }
    void sceneButtonText()
    {
        QFETCH(QString, name);
        QFETCH(QString, memo);
        QFETCH(QString, text);
        // Characters are counted, not UTF-16 units. The two emoji take four units, so cutting the
        // name after two units would return only the first of them.
        QCOMPARE(QUIBToolBox::sceneButtonText(name, memo), text);
    }

    // One box goes through the whole sequence, and later steps depend on what earlier ones left,
    // such as the default scene's id. Steps should not be reordered or run alone.
    void sceneButtonsFromKeyMaps()
    {
        QUIBToolBox box;
        QSignalSpy scenes(&box, &QUIBToolBox::changeSceneBtnClick);
        // Before any default scene arrived the default button carries no id.
        box.defaultSceneButton()->click();
        QCOMPARE(scenes.takeFirst().at(0).toInt(), 0);

        // Of the four entries, the default one goes to the existing default button and the other
        // three each get a button of their own, in list order.
        box.on_keyMappingSceneLoaded(
            info({scene(1, true, "Walk", "", "Key_F1"), scene(2, false, "Drive", "car", "Key_F2"),
                  scene(3, false, "Fly", "", ""), scene(4, false, "<b>x</b>", "<a href=\"http://e\">m</a>", "")}));
        QVERIFY(!box.keyMappingFrame()->isHidden());
        QCOMPARE(box.keyMappingToggleKey(), QString("Key_QuoteLeft"));
        QCOMPARE(box.findChild<QPushButton *>("keyMappingPushButton")->toolTip(),
                 QString("Key mapping toggle switch [ ~ ]"));
        const QList<QPushButton *> buttons = box.sceneButtons();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[0]->text(), QString("Dr"));
        // The tooltip is made of the name, the hot key in brackets and the memo, with "Key_" taken
        // off: "Key_F2" shows as "[ F2 ]".
        QCOMPARE(buttons[0]->toolTip(), QString("Drive [ F2 ] car"));
        QCOMPARE(buttons[0]->focusPolicy(), Qt::NoFocus);
        QCOMPARE(buttons[0]->size(), QSize(20, 20));
        // Without a hot key the brackets are dropped but both separating spaces stay, so "Fly"
        // with no memo ends in two spaces.
        QCOMPARE(buttons[1]->toolTip(), QString("Fly  "));
        // Key-map texts show as typed in tooltips, never as markup or links.
        QCOMPARE(shownToolTip(buttons[2]->toolTip()), QString("<b>x</b>  <a href=\"http://e\">m</a>"));
        QCOMPARE(box.defaultSceneButton()->toolTip(), QString("Walk [ F1 ] "));
        // The default button keeps its fixed caption: the name "Walk" would have given "Wa" under
        // the rule for scene buttons.
        QCOMPARE(box.defaultSceneButton()->text(), QString("Df"));

        buttons[0]->click();
        QCOMPARE(scenes.takeFirst().at(0).toInt(), 2);
        QCOMPARE(m_events.last().label, QString("box_changescene"));
        const int eventsBefore = m_events.size();
        box.defaultSceneButton()->click();
        QCOMPARE(scenes.takeFirst().at(0).toInt(), 1);
        QCOMPARE(m_events.size(), eventsBefore); // the default button sends no event

        // The current scene is highlighted; an unknown id leaves all white.
        box.on_scene_changed("2");
        // The slot takes the scene id as text, while changeSceneBtnClick reports it as a number.
        QVERIFY(buttons[0]->styleSheet().contains("#0cc6e9"));
        QVERIFY(box.defaultSceneButton()->styleSheet().contains("color: white"));
        box.on_scene_changed("99");
        // The default button is not part of sceneButtons(), so it is added to this copy to have
        // all four checked.
        QList<QPushButton *> all = box.sceneButtons();
        all << box.defaultSceneButton();
        for (QPushButton *b : all)
            QVERIFY(b->styleSheet().contains("QPushButton{color: white;}"));

        // Mapping off greys the scenes but not the switch.
        box.on_keymapping_toggle_changed(false);
        // Disabling the group box also disables the buttons inside it. The switch has to stay
        // enabled, or mapping could not be turned on again from here.
        QVERIFY(!box.findChild<QWidget *>("keyMappingGroupBox")->isEnabled());
        QVERIFY(!buttons[0]->isEnabled());
        QVERIFY(box.findChild<QPushButton *>("keyMappingPushButton")->isEnabled());
        QVERIFY(box.findChild<QPushButton *>("keyMappingPushButton")->styleSheet().contains("toggle-off.png"));
        box.on_keymapping_toggle_changed(true);

        // A second, shorter list leaves exactly its buttons; without a default
        // scene the default button keeps the earlier id; of two defaults the last wins.
        box.on_keyMappingSceneLoaded(info({scene(7, false, "Swim", "", "")}));
        // The list is asked for again after each load, because the local variable buttons still
        // holds the pointers from the first one.
        QCOMPARE(box.sceneButtons().size(), 1);
        QCOMPARE(box.sceneButtons()[0]->text(), QString("Sw"));
        // The id is kept as a dynamic property on the button, and the value 1 is left from "Walk"
        // in the first load.
        QCOMPARE(box.defaultSceneButton()->property("SceneId").toInt(), 1);
        box.on_keyMappingSceneLoaded(info({scene(8, true, "A", "", ""), scene(9, true, "B", "", "")}));
        // Entries are applied in order, so id 8 is overwritten by 9. Neither of them adds a scene
        // button.
        QCOMPARE(box.defaultSceneButton()->property("SceneId").toInt(), 9);
        QCOMPARE(box.sceneButtons().size(), 0);

        // An empty list hides the frame and changes nothing else.
        box.on_keyMappingSceneLoaded(info({}, "Key_F5"));
        QVERIFY(box.keyMappingFrame()->isHidden());
        // The new switch key "Key_F5" is ignored along with the empty list, so the key from the
        // earlier loads remains.
        QCOMPARE(box.keyMappingToggleKey(), QString("Key_QuoteLeft"));
    }

    // Calls the slots directly, as a change of device state would. Each is given true and then
    // false, so an icon that changes in one direction only is noticed.
    void stateSlots()
    {
        QUIBToolBox box;
        auto *cursor = box.findChild<QPushButton *>("btnPhoneCursor");
        auto *audio = box.findChild<QPushButton *>("btnAudio");
        box.on_phone_cursor_state_changed(true);
        QVERIFY(cursor->styleSheet().contains("cursor_enable.png"));
        box.on_phone_cursor_state_changed(false);
        QVERIFY(cursor->styleSheet().contains("cursor_disable.png"));
        box.on_audio_state_changed(true);
        QVERIFY(audio->styleSheet().contains("audio_enable.png"));
        box.on_audio_state_changed(false);
        QVERIFY(audio->styleSheet().contains("audio_disable.png"));
    }
};

// The test class is declared in a .cpp file, so the .moc file included below has to supply the
// meta-object code that its Q_OBJECT macro calls for.
QUIB_TEST_MAIN(TestVideoScreenBars)

#include "tst_videoscreen_bars.moc"
