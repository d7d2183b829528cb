// Every window of the program on a desktop of its own size, with a panel's
// worth of the screen reserved (the available area): the device window for a
// portrait and a landscape phone, the key-mapping editor opened from it, the
// key-mapping web page opened from an editor near the screen's corner, and the
// dialogs. Each lies wholly on the available area, and where that is smaller
// than a window's content, the content scrolls rather than being squeezed.
// ctest runs this on several desktops (QUIB_TEST_DESKTOP, QUIB_TEST_WORKAREA),
// down to 1024x600, some with a second, separate X screen
// (QUIB_TEST_SECOND_SCREEN), where each window opens on its opener's screen,
// and most with openbox drawing title bars and borders around the windows and
// a panel at the bottom of each screen (QUIB_TEST_WINDOW_MANAGER). Where a
// window lies is read from the X server: the window manager's frame around it,
// title bar included, not what Qt believes.

#include "device/session/device.h"
#include "device/session/helperapkinstalldialog.h"
#include "device/window/deviceopeners.h"
#include "device/window/quibtoolbar.h"
#include "device/window/quibtoolbox.h"
#include "device/window/videoscreen.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "foundation/config/config.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/screenplacement.h"
#include "keymapping/model/keymapstore.h"
#include "online/help/helpdialog.h"
#include "online/update/updateprocessdialog.h"
#include "online/webpage/webpagerenderer.h"
#include "online/webpage/wpbrowser.h"
#include "panels/qwertydialog.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/upgradetipsdialog.h"

#include "support/privatexserver.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/testports.h"
#include "support/webservice/webservicefixture.h"
#include "support/xkeyboard.h"

#include "../online/wpbrowsertest.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdio>

namespace {

// A bound for what the desktop does on its own time: mapping, framing, focus.
constexpr int kBoundMs = 10000;
const char kModel[] = "Sim_Phone";
const char kPackage[] = "com.example.shooter";

bool withWindowManager()
{
    return qEnvironmentVariableIsSet("QUIB_TEST_WINDOW_MANAGER");
}

// openbox unless another is named: fluxbox, or the tests' own window manager
// behaving as kwin or fluxbox does ("likekwin", "likefluxbox").
QByteArray windowManagerName()
{
    const QByteArray name = qgetenv("QUIB_TEST_WINDOW_MANAGER");
    return name.isEmpty() || name == "1" ? QByteArray("openbox") : name;
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int xScreenIndex(xcb_window_t root)
{
    int index = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(QX11Info::connection())); it.rem;
         xcb_screen_next(&it), ++index) {
        if (it.data->root == root)
            return index;
    }
    return -1;
}

xcb_screen_t *xScreen(int index)
{
    auto it = xcb_setup_roots_iterator(xcb_get_setup(QX11Info::connection()));
    for (int i = 0; it.rem && i < index; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

// Where the X server shows a window: the outermost window that holds it below
// the root (the window manager's frame, title bar and borders included, or the
// window itself where nothing frames it) in the root's coordinates, and the X
// screen whose root that is; the window's own rectangle there, and whether it
// is shown (a window manager may hold a mapped window back a moment, or map
// its frame at 1x1 and size it later: the frame then holds the window whole).
struct ServerPlace
{
    QRect frame;
    int screen = -1;
    QRect window;
    bool viewable = false;
    bool framed() const { return viewable && frame.contains(window); }
};

ServerPlace serverPlace(QWidget *window)
{
    xcb_connection_t *c = QX11Info::connection();
    // Read while the server holds still: a window manager framing the window
    // between two of the questions would make their answers disagree.
    xcb_grab_server(c);
    const auto ungrab = qScopeGuard([c] {
        xcb_ungrab_server(c);
        xcb_flush(c);
    });
    xcb_window_t outer = xcb_window_t(window->winId());
    xcb_window_t root = XCB_NONE;
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr);
        if (!tree)
            return {};
        root = tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root || parent == XCB_NONE)
            break;
        outer = parent;
    }
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr);
    xcb_translate_coordinates_reply_t *origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, outer, root, 0, 0), nullptr);
    const auto id = xcb_window_t(window->winId());
    xcb_get_geometry_reply_t *own = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t *ownOrigin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    ServerPlace place;
    if (geometry && origin && own && ownOrigin && attributes) {
        const int border = geometry->border_width;
        place.frame = QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                            geometry->height + 2 * border);
        place.screen = xScreenIndex(root);
        place.window = QRect(ownOrigin->dst_x, ownOrigin->dst_y, own->width, own->height);
        place.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    free(geometry);
    free(origin);
    free(own);
    free(ownOrigin);
    free(attributes);
    return place;
}

// What the desktop leaves of an X screen for windows, as its window manager
// publishes it; the whole screen where nothing is published.
QRect serverWorkArea(int screen)
{
    xcb_screen_t *s = xScreen(screen);
    if (!s)
        return QRect();
    xcb_connection_t *c = QX11Info::connection();
    const QByteArray name("_NET_WORKAREA");
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    QRect area(0, 0, s->width_in_pixels, s->height_in_pixels);
    if (atom && atom->atom != XCB_NONE) {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, s->root, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (reply && xcb_get_property_value_length(reply) >= 16) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            area = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        }
        free(reply);
    }
    free(atom);
    return area;
}

// The window as the X server shows it, its frame included, and whether it lies
// wholly on the work area of the given screen (and on that X screen); and
// whether its content has the room it needs (a window that was given less lets
// its content scroll).
bool onScreen(QWidget *window, QString *why, QScreen *screen = QGuiApplication::primaryScreen())
{
    const int wanted = QGuiApplication::screens().indexOf(screen);
    const ServerPlace place = serverPlace(window);
    const QRect area = serverWorkArea(wanted);
    const QSize need = window->minimumSizeHint();
    *why = QStringLiteral("%1 at %2 on %3 of X screen %4 (wanted %5), its content needs %6x%7, has %8x%9")
               .arg(window->metaObject()->className(), describe(place.frame), describe(area))
               .arg(place.screen)
               .arg(wanted)
               .arg(need.width())
               .arg(need.height())
               .arg(window->width())
               .arg(window->height());
    if (!place.framed())
        *why += QStringLiteral(", not shown whole yet (the window at %1)").arg(describe(place.window));
    return window->isVisible() && place.framed() && place.screen == wanted && area.contains(place.frame) &&
           window->width() >= need.width() && window->height() >= need.height();
}

// The window manager frames and places a window on its own time after it is
// mapped: what it shows in the end counts.
bool settlesOnScreen(QWidget *window, QString *why, QScreen *screen = QGuiApplication::primaryScreen())
{
    return QTest::qWaitFor([&] { return onScreen(window, why, screen); }, kBoundMs);
}

QVector<long> cardinals(xcb_window_t window, const char *name, int most)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr);
    QVector<long> values;
    if (atom && atom->atom != XCB_NONE) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, uint32_t(most)), nullptr);
        if (reply && reply->format == 32) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                values << long(v[i]);
        }
        free(reply);
    }
    free(atom);
    return values;
}

// The tests' own window manager records how many frame extents requests it
// was sent; -1 under another.
int frameRequestsReceived()
{
    const QVector<long> count = cardinals(xScreen(0)->root, "_QUIB_TEST_WM_FRAME_REQUESTS", 1);
    return count.isEmpty() ? -1 : int(count.first());
}

// Every rectangle the tests' own window manager showed the window's frame at
// since it was last mapped (nothing under another).
QVector<QRect> framesShown(QWidget *window)
{
    const QVector<long> v = cardinals(xcb_window_t(window->winId()), "_QUIB_TEST_WM_SHOWN_AT", 256);
    QVector<QRect> frames;
    for (int i = 0; i + 3 < v.size(); i += 4)
        frames << QRect(int(v[i]), int(v[i + 1]), int(v[i + 2]), int(v[i + 3]));
    return frames;
}

// Whether the window, once the window manager is done framing it, lies wholly
// on the work area; and, where the window manager records where it showed the
// frame, whether it was shown there at once (moved there once at most where
// `mayMove`). Says why not.
QString shownWhole(QWidget *window, bool mayMove)
{
    QString why;
    if (!settlesOnScreen(window, &why))
        return why;
    if (!windowManagerName().startsWith("like"))
        return QString();
    // The record is written as the frame is shown: it ends where the frame is.
    const QRect frame = serverPlace(window).frame;
    QVector<QRect> shown;
    (void)QTest::qWaitFor(
        [&] {
            shown = framesShown(window);
            return !shown.isEmpty() && shown.last() == frame;
        },
        kBoundMs);
    QStringList places;
    for (const QRect &r : qAsConst(shown))
        places << describe(r);
    if (shown.isEmpty() || shown.last() != frame || shown.size() > (mayMove ? 2 : 1))
        return QStringLiteral("%1 shown at %2 before it lay at %3")
            .arg(window->metaObject()->className(), places.join(" then "), describe(frame));
    return QString();
}

// Whether the window manager offers to close the window (the close button of
// its title bar).
bool windowManagerOffersClose(QWidget *window)
{
    xcb_connection_t *c = QX11Info::connection();
    const auto atom = [c](const QByteArray &name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_NONE);
        free(reply);
        return a;
    };
    const xcb_atom_t close = atom("_NET_WM_ACTION_CLOSE");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    bool offered = false;
    if (reply) {
        const auto *actions = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            offered = offered || actions[i] == close;
        free(reply);
    }
    return offered;
}

// Whether a frame lies centred on another's, as far as the area lets it: moved
// no further than keeps it on the area. Within a pixel (odd sizes halve), and
// vertically within `slack` more.
bool centredOn(const QRect &frame, const QRect &anchor, const QRect &area, int slack, QString *why)
{
    const int x = qBound(area.left(), anchor.center().x() - frame.width() / 2, area.right() + 1 - frame.width());
    const int y = qBound(area.top(), anchor.center().y() - frame.height() / 2, area.bottom() + 1 - frame.height());
    *why += QStringLiteral(", centred on %1 it would be at %2,%3").arg(describe(anchor)).arg(x).arg(y);
    return qAbs(frame.x() - x) <= 1 && qAbs(frame.y() - y) <= 1 + slack;
}

// Where no window manager draws a title bar, placement still reckons with one
// above the window: a window centred on another lies lower by half of it.
int titleSlack()
{
    return withWindowManager() ? 0 : 16;
}

// The height the desktop adds to a window: its title bar and borders as the X
// server has them, or, where nothing frames the window, the title bar that
// placement reckons with.
int decorationHeight(QWidget *window)
{
    return withWindowManager() ? serverPlace(window).frame.height() - window->height() : 32;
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
        connect(this, &QTimer::timeout, [this, answer] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || m_busy)
                return;
            // The answer may wait for the desktop: no second answer meanwhile.
            m_busy = true;
            answer(modal);
            m_busy = false;
        });
        start(20);
    }

private:
    bool m_busy = false;
};

bool showAndSettle(QWidget *window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    return p.waitForFinished(kBoundMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A player's click on the middle of a button, through the X server, on the X
// screen the button is on; where that is on the screen, the X server says
// (Qt learns where the window manager put a window a moment later).
bool click(QWidget *button, int screenIndex)
{
    xcb_connection_t *c = QX11Info::connection();
    const QPoint inWindow = button->mapTo(button->window(), button->rect().center());
    xcb_screen_t *screen = xScreen(screenIndex);
    if (!screen)
        return false;
    xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, xcb_window_t(button->window()->winId()), screen->root, int16_t(inWindow.x()),
                                  int16_t(inWindow.y())),
        nullptr);
    if (!at)
        return false;
    const QStringList args{
        "mousemove", "--screen", QString::number(screenIndex), QString::number(at->dst_x), QString::number(at->dst_y),
        "click",     "1"};
    free(at);
    return xdotool(args);
}

// Escape pressed on a window while it has the keyboard focus, and whether that
// closed it. The window manager of another X screen may take the focus back a
// moment after the window got it (it falls back to a window of its own when
// one on its screen closes): a key that went elsewhere is pressed again.
bool escapeCloses(QWidget *window, QuibTest::XKeyboard &keys)
{
    const QPointer<QWidget> guard(window);
    for (int attempt = 0; attempt < 3; ++attempt) {
        window->activateWindow();
        if (!QTest::qWaitFor([&] { return guard && guard->isActiveWindow(); }, kBoundMs))
            return !guard;
        keys.press("Escape");
        keys.release("Escape");
        (void)QTest::qWaitFor([&] { return !guard || !guard->isVisible() || !guard->isActiveWindow(); }, kBoundMs);
        if (!guard || !guard->isVisible())
            return true;
        // Still with the focus: Escape reached it and did not close it.
        if (guard->isActiveWindow())
            return false;
        qInfo() << "Escape went to another window; pressed again on" << window;
    }
    return false;
}

// Whether most of the middle of the window, as the X server shows it on its
// screen, is light.
bool mostlyLight(QScreen *screen, QWidget *window)
{
    const QRect frame = serverPlace(window).frame;
    const QRect middle =
        frame.marginsRemoved(QMargins(frame.width() / 4, frame.height() / 4, frame.width() / 4, frame.height() / 4));
    // The screen's root window, in its own coordinates.
    const QImage shot = screen->grabWindow(0, middle.x(), middle.y(), middle.width(), middle.height()).toImage();
    if (shot.isNull() || middle.isEmpty())
        return false;
    qint64 light = 0;
    qint64 sampled = 0;
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4) {
            ++sampled;
            if (qGray(shot.pixel(x, y)) > 200)
                ++light;
        }
    }
    return light * 2 > sampled;
}

void saveShot(const QString &name, int xScreen = 0)
{
    const QString folder = QuibTest::buildDir() + "/screenshots";
    QDir().mkpath(folder);
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY")) + QStringLiteral(".%1").arg(xScreen);
    QProcess::execute("import", {"-display", display, "-window", "root", folder + "/" + name});
}

QString desktopName()
{
    return QString::fromLatin1(qgetenv("QUIB_TEST_DESKTOP")) +
           (withWindowManager() ? "-" + QString::fromLatin1(windowManagerName()) : QString());
}

QWidget *openEditor(QObject *)
{
    return new KeyMapperManagerWindow(nullptr, kModel, kPackage, "SIM0001");
}

// The editor as the session opens it: with the phone's picture of the moment,
// given to it before it is shown.
QWidget *openEditorWithPicture(const QString &picture)
{
    auto *editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "SIM0001");
    editor->loadScreencap(picture);
    return editor;
}

// fluxbox's settings for a test desktop, in the test's own home, where it
// reads them: no tool bar of its own (the test's panel holds the bottom), no
// wallpaper (its setter would show a message window when it fails), no menus.
bool writeFluxboxSettings()
{
    const QString folder = QString::fromLocal8Bit(qgetenv("HOME")) + "/.fluxbox";
    QDir().mkpath(folder);
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(folder + "/" + name);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    return write("init", "session.screen0.toolbar.visible: false\nsession.screen0.workspaces: 1\n") &&
           write("overlay", "background: none\n") && write("menu", "") && write("keys", "") && write("apps", "");
}

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

    QuibTest::WebServiceFixture m_web;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The key-mapping page comes from a stand-in for the vendor's service.
        QVERIFY(m_web.start());
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-certificate-errors");
        WpTest::serveCentre(m_web, "");
        Config::instance()->init();
        // A key map of the user's: the editor does not offer quick configuration
        // by itself in the middle of a test.
        QVERIFY(QuibTest::writeFile(getUserKeyMappingPath(kModel, kPackage, true),
                                    QStringLiteral(R"({"version_num":1,"match_pkg":"%1","scenes":[{"scene_name":"A",)"
                                                   R"("hot_key":"","is_default":true,"key_mapping":[],)"
                                                   R"("mouse_move_mapping":[]}]})")
                                        .arg(kPackage)
                                        .toUtf8()));
        const QByteArray area = qgetenv("QUIB_TEST_WORKAREA");
        const QList<QByteArray> parts = area.split(',');
        QCOMPARE(parts.size(), 4);
        const QRect expected(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
        if (!withWindowManager()) {
            // What a desktop's panel leaves of the screen, as its window manager
            // would publish it (set while this process holds the server, which
            // would otherwise reset and forget it). With openbox, its panel's
            // strut says it.
            QCOMPARE(QProcess::execute(
                         "xprop", {"-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED", "_NET_WORKAREA"}),
                     0);
            QCOMPARE(QProcess::execute("xprop", {"-root", "-f", "_NET_WORKAREA", "32cccc", "-set", "_NET_WORKAREA",
                                                 QString::fromLatin1(area).replace(',', ", ")}),
                     0);
        }
        QTRY_COMPARE(available(), expected);
        QCOMPARE(serverWorkArea(0), expected);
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

    // Settings and the help, opened again and again as a player opens them:
    // first before any window of ours was framed (the window manager has drawn
    // no title bar of ours yet), then from the device window's tool bar. Each
    // frame, once the window manager is done with it, lies wholly on the work
    // area. Where the window manager records where it showed the frames (the
    // tests' own), each window showed where it stays, but for the session's
    // first, which may be moved once; and a window manager that leaves the
    // frame extents request unanswered was asked once in the session, so no
    // window after the first waited for it. First of the cases that show
    // windows: the first openings are the session's.
    void settingsAndHelpAgainAndAgain()
    {
        QStringList faults;
        // Past the first fault, each check would only wait out its bound.
        const auto check = [&](QWidget *window, const QString &when, bool mayMove) {
            if (!faults.isEmpty())
                return;
            const QString why = shownWhole(window, mayMove);
            if (!why.isEmpty())
                faults << when + ": " + why;
        };
        Settings *settings = Settings::sharedInstance();
        settings->show();
        check(settings, "settings opened first", true);
        settings->hide();
        HelpDialog *help = HelpDialog::instance();
        help->show();
        check(help, "help opened first", false);
        help->hide();

        VideoScreen window;
        window.initUI();
        window.updateShowSize(QSize(1080, 2400));
        QVERIFY(showAndSettle(&window));
        QString why;
        QVERIFY2(settlesOnScreen(&window, &why), qPrintable(why));
        DeviceParams params;
        params.serial = "SIM0001";
        Device session(params);
        window.setDevice(&session);
        DeviceOpeners::clear();
        registerDeviceOpeners();
        const auto forgetOpeners = qScopeGuard([] { DeviceOpeners::clear(); });
        for (int round = 0; round < 10 && faults.isEmpty(); ++round) {
            const QString state = QStringLiteral("round %1, ").arg(round);
            int opened = 0;
            {
                ModalAnswerer answerer([&](QWidget *modal) {
                    if (modal != settings)
                        return;
                    ++opened;
                    check(settings, state + "settings", false);
                    if (round == 0) {
                        // For a person to look at, once it is drawn.
                        QTest::qWait(500);
                        saveShot(QStringLiteral("geometry-settings-%1.png").arg(desktopName()));
                    }
                    settings->reject();
                });
                window.toolBar()->findChild<QPushButton *>("settingBtn")->click();
            }
            QCOMPARE(opened, 1);
            window.toolBar()->findChild<QPushButton *>("questionBtn")->click();
            QVERIFY(QTest::qWaitForWindowExposed(help));
            check(help, state + "help", false);
            if (round == 0) {
                QTest::qWait(500);
                saveShot(QStringLiteral("geometry-help-%1.png").arg(desktopName()));
            }
            help->hide();
            QTRY_VERIFY_WITH_TIMEOUT(!help->windowHandle()->isExposed(), kBoundMs);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // None asked but the first window, whatever it answered.
        QVERIFY2(frameRequestsReceived() <= 1,
                 qPrintable(QStringLiteral("%1 frame extents requests").arg(frameRequestsReceived())));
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
        QVERIFY2(settlesOnScreen(&screen, &why), qPrintable(why));
        // The picture keeps the phone's ratio inside the window.
        const QSize video = screen.videoSizeFor(frame, available(), QSize(52, 52));
        QVERIFY(qAbs(double(video.width()) / video.height() - double(frame.width()) / frame.height()) < 0.01);

        // The editor, opened from the window as the tool box's button does.
        DeviceParams params;
        params.serial = "SIM0001";
        Device session(params);
        screen.setDevice(&session);
        DeviceOpeners::setKeyMapEditorOpener(openEditor);
        screen.onKeyboardSettingClicked();
        std::unique_ptr<QWidget> editor(screen.keyMapperWindow());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QVERIFY2(settlesOnScreen(editor.get(), &why), qPrintable(why));
        // Its content is never squeezed: where the screen is narrower than it,
        // it scrolls.
        auto *content = editor->findChild<QScrollArea *>("centralScrollArea");
        QVERIFY(content);
        QVERIFY2(keepsItsMinimum(content), qPrintable(why));
        const bool narrow = available().width() < content->widget()->minimumSizeHint().width();
        QCOMPARE(content->horizontalScrollBar()->maximum() > 0, narrow);
        if (frame.height() > frame.width())
            saveShot(QStringLiteral("geometry-%1.png").arg(desktopName()));
    }

    // As a player opens them, on each screen: the tool box of a device window
    // that has just come up opens the editor (with the phone's picture, as the
    // session gives it), centred on the device window where it fits, and the
    // editor's button opens Quick configure, each with its whole frame on the
    // device window's screen. Escape closes Quick configure, whether its page
    // loaded or not, and the editor stays as it was, its unsaved edit included.
    // The windows come up while the window manager still frames and moves the
    // ones before: ten times, on each screen in turn, with the phone upright
    // and turned, the page online and offline.
    void editorAndQuickConfigFromTheToolBox()
    {
        QuibTest::XKeyboard keys;
        QVERIFY(keys.isOpen());
        const QString userFile = getUserKeyMappingPath(kModel, kPackage, true);
        const QByteArray userText = QuibTest::readFile(userFile);
        const QString pictures[] = {m_dir.filePath("portrait.png"), m_dir.filePath("landscape.png")};
        for (int turned = 0; turned < 2; ++turned) {
            QImage shot(turned ? QSize(2400, 1080) : QSize(1080, 2400), QImage::Format_RGB32);
            shot.fill(QColor(20, 90, 160));
            QVERIFY(shot.save(pictures[turned]));
        }
        const QList<QScreen *> screens = QGuiApplication::screens();
        QSet<QString> shots;
        for (int round = 0; round < 10; ++round) {
            const int s = round % screens.size();
            QScreen *screen = screens.at(s);
            const QString state = QStringLiteral("round %1 on screen %2: ").arg(round).arg(s);
            const int turned = (round / screens.size()) % 2;
            VideoScreen window;
            window.initUI();
            ScreenPlacement::putOnScreen(&window, screen);
            window.updateShowSize(turned ? QSize(2400, 1080) : QSize(1080, 2400));
            QVERIFY(showAndSettle(&window));
            QString why;
            QVERIFY2(settlesOnScreen(&window, &why, screen), qPrintable(state + why));
            DeviceParams params;
            params.serial = "SIM0001";
            Device session(params);
            window.setDevice(&session);
            const QString picture = pictures[turned];
            DeviceOpeners::setKeyMapEditorOpener([picture](QObject *) { return openEditorWithPicture(picture); });
            const auto forgetOpener = qScopeGuard([] { DeviceOpeners::clear(); });

            QVERIFY(click(window.toolBox()->findChild<QPushButton *>("btnKeyboardSetting"), s));
            QTRY_VERIFY_WITH_TIMEOUT(window.keyMapperWindow(), kBoundMs);
            std::unique_ptr<QWidget> editorWindow(window.keyMapperWindow());
            auto *editor = qobject_cast<KeyMapperManagerWindow *>(editorWindow.get());
            QVERIFY(editor);
            QVERIFY(QTest::qWaitForWindowExposed(editor));
            QVERIFY2(settlesOnScreen(editor, &why, screen), qPrintable(state + why));
            // Centred on the device window, and moved only as far as keeps
            // it on the area.
            const QRect shown = serverPlace(editor).frame;
            QVERIFY2(centredOn(shown, serverPlace(&window).frame, serverWorkArea(s), titleSlack(), &why),
                     qPrintable(state + why));

            // An edit not saved yet: the D-pad switched on.
            editor->form()->dpadGroupBox->setChecked(true);
            const int dpad = editor->dpadNodeId();
            QVERIFY(dpad > 0);
            const bool online = (round / screens.size()) % 2 == 0;
            if (online) {
                WpTest::serveCentre(m_web, "");
            } else {
                const QUrl closed(QStringLiteral("https://127.0.0.1:%1/keys/center/").arg(QuibTest::freePort()));
                m_web.setReply("/keys/center/", QuibTest::WebServiceFixture::Reply::redirect(closed));
            }
            QVERIFY(click(editor->form()->quickConfigButton, s));
            QTRY_VERIFY_WITH_TIMEOUT(editor->quickConfigPage(), kBoundMs);
            QPointer<WpBrowser> page = editor->quickConfigPage();
            QVERIFY(QTest::qWaitForWindowExposed(page));
            QVERIFY2(settlesOnScreen(page, &why, screen), qPrintable(state + why));
            if (online) {
                QTRY_COMPARE_WITH_TIMEOUT(page->view()->title(), QStringLiteral("ready"), kBoundMs);
                // Drawn on its screen as the X server shows it: the page's light
                // background, not the black of a page its renderer could not draw.
                QTRY_VERIFY2_WITH_TIMEOUT(mostlyLight(screen, page), qPrintable(state + "the page is not drawn"),
                                          kBoundMs);
            } else
                QTRY_VERIFY_WITH_TIMEOUT(page->offlinePage()->isVisible(), kBoundMs);
            const QString shot = QStringLiteral("geometry-quickconfig-%1-%2-screen%3.png")
                                     .arg(desktopName(), online ? "online" : "offline")
                                     .arg(s);
            if (!shots.contains(shot)) {
                // For a person to look at: once the page has been drawn.
                shots << shot;
                QTest::qWait(500);
                saveShot(shot, s);
            }
            // Its title bar, wholly on the screen, has the close button.
            if (withWindowManager())
                QVERIFY2(windowManagerOffersClose(page), qPrintable(state));
            if (!online && round % 3 == 0) {
                // Offline, the page's own way out.
                QTRY_VERIFY_WITH_TIMEOUT(page->isActiveWindow(), kBoundMs);
                QVERIFY(click(page->closeButton(), s));
            } else {
                QVERIFY2(escapeCloses(page, keys), qPrintable(state + "still open after Escape"));
            }
            QTRY_VERIFY2_WITH_TIMEOUT(!page, qPrintable(state + "still open"), kBoundMs);
            QVERIFY2(editor->isVisible() && !editor->isMinimized(), qPrintable(state));
            QCOMPARE(serverPlace(editor).frame, shown);
            QCOMPARE(editor->dpadNodeId(), dpad);
            QVERIFY(editor->form()->dpadGroupBox->isChecked());
            QCOMPARE(QuibTest::readFile(userFile), userText);
        }
    }

    // The key picker as an editor's panel opens it: on the editor, wholly on
    // the area, its keyboard scrolling where the screen is smaller than it.
    void keyPickerOnItsEditor()
    {
        KeyMapperManagerWindow editor(nullptr, kModel, kPackage, "SIM0001");
        ScreenPlacement::place(&editor);
        QVERIFY(showAndSettle(&editor));
        KeyMapObj keyMap;
        QwertyDialog picker(&editor, &keyMap, 0);
        QVERIFY(showAndSettle(&picker));
        QString why;
        QVERIFY2(settlesOnScreen(&picker, &why), qPrintable(why));
        auto *keys = picker.findChild<QScrollArea *>("keysScrollArea");
        QVERIFY(keys);
        QVERIFY2(keepsItsMinimum(keys), qPrintable(why));
        // Its full height and a title bar fit on all but the smallest screen.
        QCOMPARE(scrolls(keys), available().height() < 624 + decorationHeight(&picker));
        saveShot(QStringLiteral("geometry-picker-%1.png").arg(desktopName()));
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
        QVERIFY2(settlesOnScreen(&window, &why, second), qPrintable(why));

        DeviceParams params;
        params.serial = "SIM0001";
        Device session(params);
        window.setDevice(&session);
        DeviceOpeners::clear();
        registerDeviceOpeners();
        DeviceOpeners::setKeyMapEditorOpener(openEditor);
        window.onKeyboardSettingClicked();
        std::unique_ptr<QWidget> editorWindow(window.keyMapperWindow());
        auto *editor = qobject_cast<KeyMapperManagerWindow *>(editorWindow.get());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QVERIFY2(settlesOnScreen(editor, &why, second), qPrintable(why));

        KeyMapObj keyMap;
        QwertyDialog picker(editor, &keyMap, 0);
        QVERIFY(showAndSettle(&picker));
        QVERIFY2(settlesOnScreen(&picker, &why, second), qPrintable(why));
        saveShot(QStringLiteral("geometry-second-screen-%1.png").arg(desktopName()), 1);
        picker.hide();

        editor->on_quickConfigButton_clicked();
        std::unique_ptr<WpBrowser> page(editor->quickConfigPage());
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY2(settlesOnScreen(page.get(), &why, second), qPrintable(why));
        page.reset();

        // The editor's questions have no parent: they go with the editor.
        QStringList asked;
        {
            ModalAnswerer answerer([&](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    QString where;
                    asked << (settlesOnScreen(box, &where, second) ? "there" : "elsewhere: " + where);
                    box->button(QMessageBox::No)->click();
                }
            });
            editor->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(editor->isActiveWindow(), kBoundMs);
            editor->form()->clearButton->click();
        }
        QCOMPARE(asked, QStringList{"there"});

        // The settings and their one notice, from the device window's tool bar.
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            QString where;
            if (auto *settings = qobject_cast<Settings *>(modal)) {
                const bool there = settlesOnScreen(modal, &where, second);
                seen << QStringLiteral("settings %1: %2").arg(there ? "there" : "elsewhere", where);
                settings->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                const bool there = settlesOnScreen(modal, &where, second);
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
        QVERIFY2(settlesOnScreen(HelpDialog::instance(), &why, second), qPrintable(why));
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
        KeyMapperManagerWindow editor(nullptr, kModel, kPackage, "SIM0001");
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
        QVERIFY2(settlesOnScreen(page, &why), qPrintable(why));
        if (!inCorner)
            QVERIFY2(
                centredOn(serverPlace(page).frame, serverPlace(&editor).frame, serverWorkArea(0), titleSlack(), &why),
                qPrintable(why));
        delete page;
    }

    // The dialogs, each as it is opened, wholly on its screen (the help dialog
    // keeps the second screen where an earlier test opened it), and each closed
    // by Escape (the key picker ends on it too: there it is the key chosen).
    void dialogs()
    {
        QuibTest::XKeyboard keys;
        QVERIFY(keys.isOpen());
        KeyMapObj keyMap;
        QList<QWidget *> windows;
        windows << new Settings << HelpDialog::instance() << new QwertyDialog(nullptr, &keyMap, 0)
                << new CountDownImageMessageDialog("Title", "Description", "://assets/images/miui-guide-en.png", 5)
                << HelperApkInstallDialog::instance() << new UpgradeTipsDialog << new UpdateProcessDialog(nullptr);
        windows[3]->resize(360, 480);
        for (QWidget *w : qAsConst(windows)) {
            QVERIFY(showAndSettle(w));
            QString why;
            QVERIFY2(settlesOnScreen(w, &why, w->windowHandle()->screen()), qPrintable(why));
            QVERIFY2(escapeCloses(w, keys), w->metaObject()->className());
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
    if (withWindowManager()) {
        // The work area is what a panel along the bottom leaves.
        options.windowManager = true;
        const QByteArray name = windowManagerName();
        if (name.startsWith("like"))
            options.windowManagerCommand = {QuibTest::buildDir().toLocal8Bit() + "/tests/support/quib_test_wm",
                                            "--like", name.mid(4)};
        else if (name == "fluxbox") {
            if (!writeFluxboxSettings()) {
                std::fprintf(stderr, "fluxbox's settings could not be written\n");
                return 1;
            }
            options.windowManagerCommand = {"fluxbox"};
        }
        const QList<QByteArray> area = qgetenv("QUIB_TEST_WORKAREA").split(',');
        options.bottomPanel = desktop.split('x').value(1).toInt() - area.value(3).toInt();
    }
    if (!server.start(options)) {
        std::fprintf(stderr, "the X server did not start: %s\n", server.error().constData());
        return 1;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // As the program chooses.
    WebPageRenderer::choose();
    TestWindowGeometry tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_windowgeometry.moc"
