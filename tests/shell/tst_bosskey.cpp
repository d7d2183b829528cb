// The boss key with a real passive grab on an X server of the test's own: Ctrl+
// Alt+Q typed anywhere hides every window of the program and brings back the
// ones that were showing, Num Lock or not; nothing else toggles, and the grab
// goes with the launcher.

#include "foundation/config/config.h"
#include "shell/bosskey.h"
#include "shell/launchwidget.h"

#include "shelltest.h"
#include "support/privatexmain.h"
#include "support/testmain.h"

#include <QKeyEvent>
#include <QSignalSpy>

using namespace ShellTest;

namespace {

// A window of the program that counts the keys it is given.
class KeyWindow : public QWidget
{
public:
    explicit KeyWindow(const QString &title)
    {
        setWindowTitle(title);
        resize(200, 120);
    }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keys;
        QWidget::keyPressEvent(event);
    }
};

void press(const QString &keys)
{
    run("xdotool", {"key", keys});
}

// The modifier state the X server holds now (Num Lock is Mod2 there).
quint16 serverModifiers()
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, xcb_window_t(QX11Info::appRootWindow())), nullptr);
    const quint16 mask = reply ? reply->mask : 0;
    free(reply);
    return mask;
}

} // namespace

class TestBossKey : public QObject
{
    Q_OBJECT
    std::unique_ptr<LaunchWidget> m_launcher;
    std::unique_ptr<KeyWindow> m_shown;
    std::unique_ptr<KeyWindow> m_hidden;

    bool allHidden()
    {
        return QTest::qWaitFor(
            [&] {
                return !m_launcher->isVisible() && !m_shown->isVisible() &&
                       visibleWindows("^(QUIB|boss-test)").isEmpty();
            },
            kBoundMs);
    }

    bool shownAgain()
    {
        return QTest::qWaitFor([&] { return m_launcher->isVisible() && m_shown->isVisible(); }, kBoundMs) &&
               waitForWindow("^boss-test shown$");
    }

private slots:
    void initTestCase()
    {
        Config::instance()->init();
        Config::instance()->setBossKey("Ctrl+Alt+Q");
        QVERIFY(QFile::exists("/usr/bin/xdotool"));
    }

    void init()
    {
        m_launcher = std::make_unique<LaunchWidget>();
        m_launcher->show();
        m_shown = std::make_unique<KeyWindow>("boss-test shown");
        m_shown->show();
        m_hidden = std::make_unique<KeyWindow>("boss-test hidden");
        QVERIFY(QTest::qWaitForWindowExposed(m_shown.get()));
        QVERIFY(m_launcher->bossKey()->isRegistered());
    }

    void cleanup()
    {
        run("xdotool", {"keyup", "ctrl", "alt", "q"});
        m_launcher.reset();
        m_shown.reset();
        m_hidden.reset();
    }

    void hidesAndRestores_data()
    {
        QTest::addColumn<bool>("numLock");
        QTest::newRow("plain") << false;
        QTest::newRow("with Num Lock on") << true;
    }

    void hidesAndRestores()
    {
        QFETCH(bool, numLock);
        // Typed while one of our own windows has the keyboard, as in a game.
        run("xdotool", {"windowfocus", "--sync", QString::number(m_shown->winId())});
        QVERIFY(QTest::qWaitForWindowActive(m_shown.get(), 5000));
        if (numLock) {
            press("Num_Lock");
            QVERIFY(serverModifiers() & XCB_MOD_MASK_2);
        }
        press("ctrl+alt+q");
        QVERIFY(allHidden());
        QVERIFY(m_launcher->windowsHidden());
        press("ctrl+alt+q");
        QVERIFY(shownAgain());
        // Hidden before, hidden after.
        QTest::qWait(200);
        QVERIFY(!m_hidden->isVisible());
        if (numLock) {
            press("Num_Lock");
            QVERIFY(!(serverModifiers() & XCB_MOD_MASK_2));
        }
    }

    // Keys typed into our own window reach it and toggle nothing; Q with other
    // modifiers is not the boss key.
    void otherKeysDoNotToggle()
    {
        run("xdotool", {"windowfocus", "--sync", QString::number(m_shown->winId())});
        QVERIFY(QTest::qWaitForWindowActive(m_shown.get(), 5000));
        for (const char *keys : {"q", "ctrl+q", "alt+q", "ctrl+alt+w", "ctrl+alt+shift+q"})
            press(keys);
        QVERIFY(QTest::qWaitFor([&] { return m_shown->keys >= 5; }, kBoundMs));
        QVERIFY(m_launcher->isVisible());
        QVERIFY(m_shown->isVisible());
        QVERIFY(!m_launcher->windowsHidden());
    }

    // The grab goes with the launcher: the key may be taken again, and a press
    // after it is gone hurts nothing.
    void grabGoesWithTheLauncher()
    {
        m_launcher.reset();
        press("ctrl+alt+q");
        QTest::qWait(200);
        QVERIFY(m_shown->isVisible());
        std::unique_ptr<BossKey> again(BossKey::create("Ctrl+Alt+Q"));
        QVERIFY(again->isRegistered());
        QSignalSpy activated(again.get(), &BossKey::activated);
        press("ctrl+alt+q");
        QVERIFY(activated.wait(kBoundMs));
        QCOMPARE(activated.count(), 1);
    }

    void settingsTable_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("default") << "Ctrl+Alt+Q" << int(BossKey::Control | BossKey::Alt);
        QTest::newRow("alt shift") << "Alt+Shift+Q" << int(BossKey::Alt | BossKey::Shift);
        QTest::newRow("ctrl") << "Ctrl+Q" << int(BossKey::Control);
        QTest::newRow("alt") << "Alt+Q" << int(BossKey::Alt);
        QTest::newRow("other text") << "Foo" << 0;
        QTest::newRow("lower case") << "ctrl+alt+q" << 0;
    }

    // A setting outside the offered keys registers nothing.
    void settingsTable()
    {
        QFETCH(QString, setting);
        QFETCH(int, modifiers);
        QCOMPARE(BossKey::modifiersFor(setting), modifiers);
        std::unique_ptr<BossKey> key(BossKey::create(setting));
        if (modifiers == 0)
            QVERIFY(!key->isRegistered());
    }
};

// The grab is on the whole desktop: ours alone.
QUIB_PRIVATE_X_TEST_MAIN(TestBossKey)
#include "tst_bosskey.moc"
