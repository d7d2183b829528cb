// The keys of the windows that scroll where the screen is small, pressed
// through XTest as a player presses them, on an X server of the test's own with
// a window manager. The key picker ("Select the mapping key") as the editor
// opens it: each key of its keyboard is chosen, and so are Tab, the arrows,
// PageUp, PageDown, Home, End, Insert and Delete. The editor's arrows move its
// picked pixel, and Tab goes round the settings' controls. ctest runs it on a
// desktop that holds them and on a 1024x600 one (QUIB_TEST_DESKTOP), where the
// picker scrolls, by the wheel and by its bar.

#include "editortestutil.h"

#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "panels/qwertydialog.h"
#include "shell/settings.h"

#include "support/privatexmain.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/xkeyboard.h"

#include <QLabel>

#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {

const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.example.picker");
constexpr int kBoundMs = 20000;

QByteArray keyMapJson()
{
    // No switch keys: every tile is free.
    return QString(R"({"version_num":1,"match_pkg":"%1",)"
                   R"("scenes":[{"scene_name":"A","hot_key":"","is_default":true,)"
                   R"("key_mapping":[],"mouse_move_mapping":[]}]})")
        .arg(kPackage)
        .toUtf8();
}

struct Key
{
    // The X server's name of the key, and the name the picker gives it: the
    // "keyName" of its tile (Part of the picker's form), or the Qt key's name
    // without "Key_" for the keys that have no tile.
    const char *x;
    const char *chosen;
};

// Every named tile of the keyboard, then the keys without a tile.
const Key kKeys[] = {
    {"Escape", "Esc"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"grave", "`"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {"0", "0"},
    {"minus", "-"},
    {"equal", "="},
    {"BackSpace", "Backspace"},
    {"Tab", "Tab"},
    {"q", "Q"},
    {"w", "W"},
    {"e", "E"},
    {"r", "R"},
    {"t", "T"},
    {"y", "Y"},
    {"u", "U"},
    {"i", "I"},
    {"o", "O"},
    {"p", "P"},
    {"bracketleft", "["},
    {"bracketright", "]"},
    {"backslash", "\\"},
    {"a", "A"},
    {"s", "S"},
    {"d", "D"},
    {"f", "F"},
    {"g", "G"},
    {"h", "H"},
    {"j", "J"},
    {"k", "K"},
    {"l", "L"},
    {"semicolon", ";"},
    {"apostrophe", "'"},
    {"Return", "Return"},
    {"Shift_L", "Shift"},
    {"z", "Z"},
    {"x", "X"},
    {"c", "C"},
    {"v", "V"},
    {"b", "B"},
    {"n", "N"},
    {"m", "M"},
    {"comma", ","},
    {"period", "."},
    {"slash", "/"},
    {"Control_L", "Ctrl"},
    {"Alt_L", "Alt"},
    {"space", "Space"},
    {"Up", "Up"},
    {"Left", "Left"},
    {"Down", "Down"},
    {"Right", "Right"},
    {"Prior", "PageUp"},
    {"Next", "PageDown"},
    {"Home", "Home"},
    {"End", "End"},
    {"Insert", "Insert"},
    {"Delete", "Delete"},
    // Last: it locks the keyboard's capitals until pressed again.
    {"Caps_Lock", "CapsLock"},
};

bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    return p.waitForFinished(kBoundMs) && p.exitCode() == 0;
}

QwertyDialog *openPicker()
{
    auto *picker = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget());
    return picker && picker->isActiveWindow() ? picker : nullptr;
}

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QPointer<KeyMapperManagerWindow> m_editor;
    QuibTest::XKeyboard m_keys;

    // Opens the picker as a click on the stage does (modal over the editor, on
    // its screen, focused by the window manager) and, inside its modal loop,
    // hands it to `act` once it is shown and has the focus. What `act` leaves
    // open is closed after it. False when no picker came.
    bool withPicker(const std::function<void(QwertyDialog *)> &act)
    {
        bool acted = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            QwertyDialog *picker = openPicker();
            if (!picker || !picker->isVisible())
                return;
            poll.stop();
            QPointer<QwertyDialog> alive = picker;
            act(picker);
            if (alive && alive->isVisible())
                alive->reject();
            acted = true;
        });
        poll.start();
        QPointer<KeyMapperManagerWindow> editor = m_editor;
        QTimer::singleShot(0, editor, [editor] { editor->addTapByClick(QPoint(20, 20)); });
        return QTest::qWaitFor([&] { return acted && !openPicker(); }, kBoundMs);
    }

    QScrollArea *scrollArea(QWidget *window) { return window->findChild<QScrollArea *>(); }
    bool smallDesktop() const { return QGuiApplication::primaryScreen()->size().height() < 700; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_keys.isOpen());
        QVERIFY(m_keys.setAutoRepeat(200, 30));
        EditorTest::removeKeyMaps(kPackage);
        EditorTest::placeKeyMap(kModel, kPackage, "user", keyMapJson());
        m_editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor));
        QImage shot(1280, 720, QImage::Format_RGB32);
        shot.fill(QColor(20, 90, 160));
        QVERIFY(shot.save(m_dir.filePath("shot.png")));
        m_editor->loadScreencap(m_dir.filePath("shot.png"));
    }

    void cleanup() { m_keys.releaseAll(); }
    void cleanupTestCase() { delete m_editor.data(); }

    // Each key of the list, pressed once, is the picker's choice.
    void everyKeyIsChosen()
    {
        QStringList faults;
        for (const Key &key : kKeys) {
            QString chosen;
            int result = -1;
            const bool opened = withPicker([&](QwertyDialog *picker) {
                connect(picker, &QDialog::finished, this, [&, picker](int r) {
                    result = r;
                    chosen = picker->selectedKeyName();
                });
                m_keys.press(key.x);
                m_keys.release(key.x);
                // Bounded: a key the picker does not take leaves it open.
                (void)QTest::qWaitFor([&] { return result != -1; }, 3000);
            });
            QVERIFY2(opened, key.x);
            if (result != 1 || chosen != key.chosen)
                faults << QStringLiteral("%1: chose \"%2\" (result %3), not \"%4\"")
                              .arg(key.x, chosen)
                              .arg(result)
                              .arg(key.chosen);
        }
        // Capitals unlocked again.
        m_keys.press("Caps_Lock");
        m_keys.release("Caps_Lock");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Where the picker is larger than the screen it scrolls, by the wheel and
    // by its bar; where it fits no bar shows.
    void scrollsWhereTheScreenIsSmall()
    {
        bool barShown = false;
        int range = 0;
        int byWheel = 0;
        int byBar = 0;
        QVERIFY(withPicker([&](QwertyDialog *picker) {
            QScrollArea *area = picker->findChild<QScrollArea *>();
            if (!area)
                return;
            QScrollBar *bar = area->verticalScrollBar();
            barShown = bar->isVisible();
            // For a person to look at.
            const QSize desktop = QGuiApplication::primaryScreen()->size();
            QDir().mkpath(QuibTest::buildDir() + "/screenshots");
            picker->grab().save(
                QuibTest::buildDir() +
                QStringLiteral("/screenshots/key-picker-%1x%2.png").arg(desktop.width()).arg(desktop.height()));
            range = bar->maximum();
            if (!barShown)
                return;
            const QPoint inKeys = area->viewport()->mapToGlobal(area->viewport()->rect().center());
            xdotool({"mousemove", QString::number(inKeys.x()), QString::number(inKeys.y())});
            xdotool({"click", "5"});
            (void)QTest::qWaitFor([&] { return bar->value() > 0; }, 5000);
            byWheel = bar->value();
            bar->setValue(0);
            const QPoint onBar = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() - 4));
            xdotool({"mousemove", QString::number(onBar.x()), QString::number(onBar.y())});
            xdotool({"click", "1"});
            (void)QTest::qWaitFor([&] { return bar->value() > 0; }, 5000);
            byBar = bar->value();
        }));
        if (!smallDesktop()) {
            QVERIFY(!barShown);
            return;
        }
        QVERIFY(barShown && range > 0);
        QVERIFY(byWheel > 0);
        QVERIFY(byBar > 0);
    }

    // The editor's own keys: with the pointer on the stage, the arrows move
    // the picked pixel, also where the editor scrolls.
    void editorKeysReachTheEditor()
    {
        QVERIFY(xdotool({"windowactivate", "--sync", QString::number(m_editor->winId())}));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->isActiveWindow(), kBoundMs);
        QLabel *stage = m_editor->form()->gameStage;
        m_editor->setPickedPixel(QPoint(-1, -1));
        const QPoint onStage = stage->mapToGlobal(QPoint(10, 10));
        QVERIFY(xdotool({"mousemove", QString::number(onStage.x()), QString::number(onStage.y())}));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->pickedPixel().x() >= 0, kBoundMs);
        const QPoint from = m_editor->pickedPixel();
        for (int i = 0; i < 3; ++i) {
            m_keys.press("Right");
            m_keys.release("Right");
            m_keys.press("Down");
            m_keys.release("Down");
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_editor->pickedPixel(), from + QPoint(3, 3), kBoundMs);
    }

    // Tab goes round the settings' own controls; the scroll area that holds
    // them on a small screen is not one of them.
    void tabGoesRoundTheSettings()
    {
        Settings settings;
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QVERIFY(xdotool({"windowactivate", "--sync", QString::number(settings.winId())}));
        QTRY_VERIFY_WITH_TIMEOUT(settings.isActiveWindow(), kBoundMs);
        int stops = 0;
        for (QWidget *w : settings.findChildren<QWidget *>())
            stops += w->isVisibleTo(&settings) && (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
        QStringList visited;
        for (int i = 0; i <= stops + 1; ++i) {
            QWidget *focus = QApplication::focusWidget();
            visited << (focus ? QString::fromLatin1(focus->metaObject()->className()) + ":" + focus->objectName()
                              : QStringLiteral("none"));
            QVERIFY2(focus && !qobject_cast<QAbstractScrollArea *>(focus) &&
                         !qobject_cast<QAbstractScrollArea *>(focus->parentWidget()),
                     qPrintable(visited.join(", ")));
            m_keys.press("Tab");
            m_keys.release("Tab");
            QTest::qWait(50);
        }
    }
};

int main(int argc, char *argv[])
{
    QuibTest::PrivateXServer::Options options;
    const QByteArray desktop = qgetenv("QUIB_TEST_DESKTOP");
    options.screen = (desktop.isEmpty() ? QByteArray("1920x1080") : desktop) + "x24";
    options.windowManager = true;
    return QuibTest::runOnPrivateX<TestWindowKeys>(argc, argv, options);
}

#include "tst_windowkeys.moc"
