// Every window of the program on a desktop of its own size, with a panel's
// worth of the screen reserved (the available area): the device window for a
// portrait and a landscape phone, the key-mapping editor opened from it, the
// key-mapping web page opened from an editor near the screen's corner, and the
// dialogs. Each lies wholly on the available area, and where that is smaller
// than a window's content, the content scrolls rather than being squeezed.
// ctest runs this on four desktops (QUIB_TEST_DESKTOP, QUIB_TEST_WORKAREA), one
// of them 1024x600, and once with a second, separate X screen
// (QUIB_TEST_SECOND_SCREEN), where each window opens on its opener's screen.

#include "device/session/device.h"
#include "device/session/helperapkinstalldialog.h"
#include "device/window/deviceopeners.h"
#include "device/window/quibtoolbar.h"
#include "device/window/videoscreen.h"
#include "editor/keymappermanagerwindow.h"
#include "foundation/config/config.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/screenplacement.h"
#include "online/help/helpdialog.h"
#include "online/webpage/wpbrowser.h"
#include "panels/qwertydialog.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/upgradetipsdialog.h"

#include "support/privatexserver.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdio>

namespace {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window as shown, its frame included, and whether it lies on the area;
// and whether its content has the room it needs (a window that was given less
// lets its content scroll).
bool onScreen(QWidget *window, QString *why, QScreen *screen = QGuiApplication::primaryScreen())
{
    const QRect frame = window->frameGeometry();
    const QRect area = screen->availableGeometry();
    const QSize need = window->minimumSizeHint();
    *why = QStringLiteral("%1 at %2 on %3, its content needs %4x%5")
               .arg(window->metaObject()->className(), describe(frame), describe(area))
               .arg(need.width())
               .arg(need.height());
    return window->isVisible() && area.contains(frame) && window->width() >= need.width() &&
           window->height() >= need.height();
}

// The X screen whose root holds the window: where the X server shows it,
// whatever Qt believes.
int xScreenOf(QWidget *window)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(window->winId())), nullptr);
    if (!tree)
        return -1;
    const xcb_window_t root = tree->root;
    free(tree);
    int index = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++index) {
        if (it.data->root == root)
            return index;
    }
    return -1;
}

// Wholly on the given screen's area, and there for the X server too.
bool onThatScreen(QWidget *window, QScreen *screen, QString *why)
{
    const int wanted = QGuiApplication::screens().indexOf(screen);
    const int shown = xScreenOf(window);
    const bool whole = onScreen(window, why, screen);
    *why += QStringLiteral(", on X screen %1 of the wanted %2").arg(shown).arg(wanted);
    return whole && shown == wanted;
}

// Whether the scroll area's content got less room than it needs and scrolls.
bool scrolls(QScrollArea *area)
{
    return area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0;
}

// The content of a scroll area has at least the size it needs.
bool keepsItsMinimum(QScrollArea *area)
{
    const QSize need = area->widget()->minimumSizeHint();
    return area->widget()->width() >= need.width() && area->widget()->height() >= need.height();
}

// Runs `answer` on every modal window that comes up until it is stopped.
class ModalAnswerer : public QTimer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer)
    {
        connect(this, &QTimer::timeout, [answer] {
            if (QWidget *modal = QApplication::activeModalWidget())
                answer(modal);
        });
        start(20);
    }
};

bool showAndSettle(QWidget *window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

void saveShot(const QString &name, int xScreen = 0)
{
    const QString folder = QuibTest::buildDir() + "/screenshots";
    QDir().mkpath(folder);
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY")) + QStringLiteral(".%1").arg(xScreen);
    QProcess::execute("import", {"-display", display, "-window", "root", folder + "/" + name});
}

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        Config::instance()->init();
        // What a desktop's panel leaves of the screen, as its window manager
        // publishes it (set while this process holds the server, which would
        // otherwise reset and forget it).
        const QByteArray area = qgetenv("QUIB_TEST_WORKAREA");
        QCOMPARE(QProcess::execute("xprop",
                                   {"-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED", "_NET_WORKAREA"}),
                 0);
        QCOMPARE(QProcess::execute("xprop", {"-root", "-f", "_NET_WORKAREA", "32cccc", "-set", "_NET_WORKAREA",
                                             QString::fromLatin1(area).replace(',', ", ")}),
                 0);
        const QList<QByteArray> parts = area.split(',');
        QCOMPARE(parts.size(), 4);
        const QRect expected(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
        QTRY_COMPARE(available(), expected);
    }

    void fitInside_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits where it is") << QRect(100, 100, 400, 300) << QSize() << QRect(100, 100, 400, 300);
        QTest::newRow("below the area: pushed up")
            << QRect(400, 500, 1000, 540) << QSize() << QRect(366, 188, 1000, 540);
        QTest::newRow("larger: made smaller, centred") << QRect(0, 0, 1280, 800) << QSize() << QRect(0, 0, 1280, 728);
        QTest::newRow("minimum larger than the area: top-left stays on it")
            << QRect(-50, -50, 900, 900) << QSize(900, 800) << QRect(0, 0, 900, 800);
        QTest::newRow("left and above: pushed in") << QRect(-30, -40, 300, 200) << QSize() << QRect(0, 0, 300, 200);
    }

    void fitInside()
    {
        QFETCH(QRect, wanted);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        QCOMPARE(ScreenPlacement::fitInside(wanted, QRect(0, 0, 1366, 728), minimum), fitted);
    }

    void deviceWindowAndEditor_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::newRow("portrait 1080x2400") << QSize(1080, 2400);
        QTest::newRow("landscape 2400x1080") << QSize(2400, 1080);
        QTest::newRow("small portrait 540x960") << QSize(540, 960);
    }

    // The device window fits the area whatever the phone, the picture's
    // minimum giving way; the editor opened from it fits too.
    void deviceWindowAndEditor()
    {
        QFETCH(QSize, frame);
        VideoScreen screen;
        screen.initUI();
        screen.updateShowSize(frame);
        QVERIFY(showAndSettle(&screen));
        QString why;
        QVERIFY2(onScreen(&screen, &why), qPrintable(why));
        // The picture keeps the phone's ratio inside the window.
        const QSize video = screen.videoSizeFor(frame, available(), QSize(52, 52));
        QVERIFY(qAbs(double(video.width()) / video.height() - double(frame.width()) / frame.height()) < 0.01);

        // The editor, opened from the window as the tool box's button does.
        DeviceParams params;
        params.serial = "SIM0001";
        Device session(params);
        screen.setDevice(&session);
        DeviceOpeners::setKeyMapEditorOpener([](QObject *) -> QWidget * {
            return new KeyMapperManagerWindow(nullptr, "Sim_Phone", "com.example.shooter", "SIM0001");
        });
        screen.onKeyboardSettingClicked();
        std::unique_ptr<QWidget> editor(screen.keyMapperWindow());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QVERIFY2(onScreen(editor.get(), &why), qPrintable(why));
        // Its content is never squeezed: where the screen is narrower than it,
        // it scrolls.
        auto *content = editor->findChild<QScrollArea *>("centralScrollArea");
        QVERIFY(content);
        QVERIFY2(keepsItsMinimum(content), qPrintable(why));
        const bool narrow = available().width() < content->widget()->minimumSizeHint().width();
        QCOMPARE(content->horizontalScrollBar()->maximum() > 0, narrow);
        if (frame.height() > frame.width())
            saveShot(QStringLiteral("geometry-%1.png").arg(QString::fromLatin1(qgetenv("QUIB_TEST_DESKTOP"))));
    }

    // The key picker as an editor's panel opens it: on the editor, wholly on
    // the area, its keyboard scrolling where the screen is smaller than it.
    void keyPickerOnItsEditor()
    {
        KeyMapperManagerWindow editor(nullptr, "Sim_Phone", "com.example.shooter", "SIM0001");
        ScreenPlacement::place(&editor);
        QVERIFY(showAndSettle(&editor));
        KeyMapObj keyMap;
        QwertyDialog picker(&editor, &keyMap, 0);
        QVERIFY(showAndSettle(&picker));
        QString why;
        QVERIFY2(onScreen(&picker, &why), qPrintable(why));
        auto *keys = picker.findChild<QScrollArea *>("keysScrollArea");
        QVERIFY(keys);
        QVERIFY2(keepsItsMinimum(keys), qPrintable(why));
        // Its full height and a title bar fit on all but the smallest screen.
        QCOMPARE(scrolls(keys), available().height() < 624 + 32);
        saveShot(QStringLiteral("geometry-picker-%1.png").arg(QString::fromLatin1(qgetenv("QUIB_TEST_DESKTOP"))));
    }

    // With a second, separate X screen: a device window there opens its editor,
    // the editor's key picker and web page, and the tool bar's settings with
    // their restart notice and the help, all on that screen and wholly on it.
    void windowsOnTheirOpenersScreen()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("one screen on this desktop");
        QScreen *second = screens.at(1);
        QVERIFY(second->geometry().topLeft() == screens.at(0)->geometry().topLeft());

        VideoScreen window;
        window.initUI();
        ScreenPlacement::putOnScreen(&window, second);
        window.updateShowSize(QSize(1080, 2400));
        QVERIFY(showAndSettle(&window));
        QString why;
        QVERIFY2(onThatScreen(&window, second, &why), qPrintable(why));

        DeviceParams params;
        params.serial = "SIM0001";
        Device session(params);
        window.setDevice(&session);
        DeviceOpeners::clear();
        registerDeviceOpeners();
        DeviceOpeners::setKeyMapEditorOpener([](QObject *) -> QWidget * {
            return new KeyMapperManagerWindow(nullptr, "Sim_Phone", "com.example.shooter", "SIM0001");
        });
        window.onKeyboardSettingClicked();
        std::unique_ptr<QWidget> editorWindow(window.keyMapperWindow());
        auto *editor = qobject_cast<KeyMapperManagerWindow *>(editorWindow.get());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QVERIFY2(onThatScreen(editor, second, &why), qPrintable(why));

        KeyMapObj keyMap;
        QwertyDialog picker(editor, &keyMap, 0);
        QVERIFY(showAndSettle(&picker));
        QVERIFY2(onThatScreen(&picker, second, &why), qPrintable(why));
        saveShot("geometry-second-screen.png", 1);
        picker.hide();

        editor->on_quickConfigButton_clicked();
        std::unique_ptr<WpBrowser> page(editor->quickConfigPage());
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY2(onThatScreen(page.get(), second, &why), qPrintable(why));
        page.reset();

        // The settings and their one notice, from the device window's tool bar.
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            QString where;
            const bool there = onThatScreen(modal, second, &where);
            if (auto *settings = qobject_cast<Settings *>(modal)) {
                seen << QStringLiteral("settings %1: %2").arg(there ? "there" : "elsewhere", where);
                settings->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen << QStringLiteral("notice %1: %2").arg(there ? "there" : "elsewhere", where);
                box->accept();
            }
        });
        window.toolBar()->findChild<QPushButton *>("settingBtn")->click();
        answerer.stop();
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen.at(0).startsWith("settings there") && seen.at(1).startsWith("notice there"),
                 qPrintable(seen.join('\n')));

        window.toolBar()->findChild<QPushButton *>("questionBtn")->click();
        QVERIFY(QTest::qWaitForWindowExposed(HelpDialog::instance()));
        QVERIFY2(onThatScreen(HelpDialog::instance(), second, &why), qPrintable(why));
        HelpDialog::instance()->hide();
        DeviceOpeners::clear();
    }

    // The web page (1000 x 540) opens centred on its editor, and an editor the
    // user moved to the screen's bottom right gets it pushed back on the area.
    void webPageOnItsEditor_data()
    {
        QTest::addColumn<bool>("inCorner");
        QTest::newRow("editor in the middle") << false;
        QTest::newRow("editor in the bottom right corner") << true;
    }

    void webPageOnItsEditor()
    {
        QFETCH(bool, inCorner);
        KeyMapperManagerWindow editor(nullptr, "Sim_Phone", "com.example.shooter", "SIM0001");
        editor.resize(editor.minimumSizeHint());
        if (inCorner)
            editor.move(available().right() - 500, available().bottom() - 300);
        else
            editor.move(available().center() - editor.rect().center());
        QVERIFY(showAndSettle(&editor));
        editor.on_quickConfigButton_clicked();
        WpBrowser *page = editor.quickConfigPage();
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QString why;
        QVERIFY2(onScreen(page, &why), qPrintable(why));
        if (!inCorner) {
            // Vertically within half a title bar: without a window manager the
            // page's title bar is reckoned but not drawn.
            const QPoint offset = page->frameGeometry().center() - editor.frameGeometry().center();
            QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 17, qPrintable(why));
        }
        delete page;
    }

    // The dialogs, each as it is opened, wholly on its screen (the help dialog
    // keeps the second screen where an earlier test opened it).
    void dialogs()
    {
        KeyMapObj keyMap;
        QList<QWidget *> windows;
        windows << new Settings << HelpDialog::instance() << new QwertyDialog(nullptr, &keyMap, 0)
                << new CountDownImageMessageDialog("Title", "Description", "://assets/images/miui-guide-en.png", 5)
                << HelperApkInstallDialog::instance() << new UpgradeTipsDialog;
        windows[3]->resize(360, 480);
        for (QWidget *w : qAsConst(windows)) {
            QVERIFY(showAndSettle(w));
            QString why;
            QVERIFY2(onScreen(w, &why, w->windowHandle()->screen()), qPrintable(why));
            w->hide();
        }
        for (QWidget *w : qAsConst(windows))
            if (w != HelpDialog::instance() && w != HelperApkInstallDialog::instance())
                delete w;
    }
};

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QuibTest::pinGlDriver();
    QuibTest::PrivateXServer server;
    QuibTest::PrivateXServer::Options options;
    const QByteArray desktop =
        qEnvironmentVariableIsSet("QUIB_TEST_DESKTOP") ? qgetenv("QUIB_TEST_DESKTOP") : "1366x768";
    if (!qEnvironmentVariableIsSet("QUIB_TEST_WORKAREA"))
        qputenv("QUIB_TEST_WORKAREA", "0,0,1366,728");
    qputenv("QUIB_TEST_DESKTOP", desktop);
    options.screen = desktop + "x24";
    if (qEnvironmentVariableIsSet("QUIB_TEST_SECOND_SCREEN"))
        options.secondScreen = qgetenv("QUIB_TEST_SECOND_SCREEN") + "x24";
    if (!server.start(options)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestWindowGeometry tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_windowgeometry.moc"
