// Every window of the program on a desktop of its own size, with a panel's
// worth of the screen reserved (the available area): the device window for a
// portrait and a landscape phone, the key-mapping editor opened from it, the
// key-mapping web page opened from an editor near the screen's corner, and the
// dialogs. Each lies wholly on the available area. ctest runs this on three
// desktops (QUIB_TEST_DESKTOP, QUIB_TEST_WORKAREA).

#include "device/session/device.h"
#include "device/session/helperapkinstalldialog.h"
#include "device/window/deviceopeners.h"
#include "device/window/videoscreen.h"
#include "editor/keymappermanagerwindow.h"
#include "foundation/config/config.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/screenplacement.h"
#include "online/help/helpdialog.h"
#include "online/webpage/wpbrowser.h"
#include "panels/qwertydialog.h"
#include "shell/settings.h"
#include "shell/upgradetipsdialog.h"

#include "support/privatexserver.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QProcess>
#include <QScreen>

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

// The window as shown, its frame included, and whether it lies on the area.
bool onScreen(QWidget *window, QString *why)
{
    const QRect frame = window->frameGeometry();
    *why =
        QStringLiteral("%1 at %2 on %3").arg(window->metaObject()->className(), describe(frame), describe(available()));
    return window->isVisible() && available().contains(frame);
}

bool showAndSettle(QWidget *window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

void saveShot(const QString &name)
{
    const QString folder = QuibTest::buildDir() + "/screenshots";
    QDir().mkpath(folder);
    QProcess::execute("import", {"-window", "root", folder + "/" + name});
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
        if (frame.height() > frame.width())
            saveShot(QStringLiteral("geometry-%1.png").arg(QString::fromLatin1(qgetenv("QUIB_TEST_DESKTOP"))));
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

    // The dialogs, each as it is opened.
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
            QVERIFY2(onScreen(w, &why), qPrintable(why));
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
    QuibTest::PrivateXServer server;
    QuibTest::PrivateXServer::Options options;
    const QByteArray desktop =
        qEnvironmentVariableIsSet("QUIB_TEST_DESKTOP") ? qgetenv("QUIB_TEST_DESKTOP") : "1366x768";
    if (!qEnvironmentVariableIsSet("QUIB_TEST_WORKAREA"))
        qputenv("QUIB_TEST_WORKAREA", "0,0,1366,728");
    qputenv("QUIB_TEST_DESKTOP", desktop);
    options.screen = desktop + "x24";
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
