/*
 * Fills the program's widgets with made-up data (poll answers, connect failures, a key map, video
 * frames) and puts them on screen together. The constructor does the work in one pass: it loads
 * the key map, then builds one widget after another, mostly through add(), which owns, shows and
 * lists each by name. The toast, the settings and the helper dialog are singletons, so they are
 * listed without being owned and the destructor deals with them apart. The device screens are also
 * kept in a list of their own, because they get their frames near the end, after the event loop
 * has run. Both the building and the final waits turn the event loop, so a QApplication must exist
 * first.
 */
#include "programwindows.h"

#include "editor/editortestutil.h"

#include "device/extreme/scrcpywindow.h"
#include "device/session/helperapkinstalldialog.h"
#include "device/window/extremevideoscreen.h"
#include "device/window/videoscreen.h"
#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "foundation/config/config.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/toast.h"
#include "keymapping/engine/mappinginfo.h"
#include "online/webpage/wpbrowser.h"
#include "panels/dpadpropertysetting.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/globalpropertysetting.h"
#include "panels/gunsightpropertysetting.h"
#include "panels/keynodeproertysetting.h"
#include "panels/mousenodepropertysetting.h"
#include "panels/qwertydialog.h"
#include "panels/scriptkeypropertysetting.h"
#include "panels/smartkeypropertysetting.h"
#include "shell/adbhints.h"
#include "shell/connectingpage.h"
#include "shell/connectionmanagerwidget.h"
#include "shell/launchwidget.h"
#include "shell/settings.h"
#include "shell/upgradetipsdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace ProgramWindows {

namespace {

// The key map is stored under this model and package, and the editors open the same pair. The
// package also stands as "match_pkg" in kKeyMap, so a change here needs one there.
const QString kModel = QStringLiteral("M2012");
const QString kPackage = QStringLiteral("com.example.game");
// The phones the hints name: serials without Latin words, as USB and Wi-Fi ones.
const QString kSerial = QStringLiteral("0123456789");
const QString kWifiSerial = QStringLiteral("192.168.1.20:5555");

// Scene names may hold only letters and digits; one letter is no word.
const char kKeyMap[] = R"({
  "force_mapping_switch": "Key_F12", "force_scenes_switch": "Key_F11",
  "force_mouse_move_release": "Key_QuoteLeft", "match_pkg": "com.example.game", "version_num": 1,
  "scenes": [
    {"scene_name": "A1", "hot_key": "Key_F1", "is_default": true, "memo": "пешком", "key_mapping": [
      {"node_type": "single_click", "key": "Key_Q", "node_pos_x": 0.1, "node_pos_y": 0.1},
      {"node_type": "press_release", "key": "LeftButton", "node_pos_x": 0.2, "node_pos_y": 0.2},
      {"node_type": "single_click", "key": "Ctrl+Key_2", "node_pos_x": 0.25, "node_pos_y": 0.3},
      {"node_type": "press_release", "key": "Key_Space", "node_pos_x": 0.3, "node_pos_y": 0.75, "memo": "прыжок"},
      {"node_type": "arrow_keys", "node_pos_x": 0.2, "node_pos_y": 0.75, "radius": 0.12, "up_offset": 0.05,
       "release_delay": 40, "memo": "ходьба", "left": "Key_A", "right": "Key_D", "down": "Key_S", "up": "Key_W"},
      {"node_type": "script_key", "key": "Key_Tab", "memo": "рюкзак",
       "key_press_script": "click 0.92,0.35\nexit shooting", "key_up_script": "click 0.92,0.35\ndelay 500\nenter shooting"},
      {"node_type": "dymaic_pos_key", "node_sub_type": "single_click", "key": "Key_F", "memo": "дверь"}],
     "mouse_move_mapping": [
      {"node_type": "MMT_FIRE", "pos_x": 0.6, "pos_y": 0.4, "memo": "прицел", "has_boundary": true,
       "recenter_type": "Type2", "boundary_radius": 0.3, "switch_delay_ms": 10, "auto_release": false,
       "auto_release_ms": 0, "sensitivity_x": 1.25, "sensitivity_y": 1.1},
      {"node_type": "MMT_VIEW", "pos_x": 0.78, "pos_y": 0.3, "memo": "обзор", "has_boundary": true,
       "boundary_radius": 0.2, "switch_delay_ms": 20, "enter_delay_ms": 15, "exit_delay_ms": 15,
       "auto_release": true, "auto_release_ms": 800, "sensitivity_x": 0.9, "sensitivity_y": 0.9,
       "active_key": "Key_Alt"}]},
    {"scene_name": "B2", "hot_key": "Key_F2", "is_default": false, "memo": "машина", "key_mapping": [
      {"node_type": "single_click", "key": "Key_E", "node_pos_x": 0.8, "node_pos_y": 0.8}]}
  ]})";

// The tool box's view of the two scenes in kKeyMap: names, memos, hot keys and the default flag
// are repeated by hand and must follow the JSON. The id 1 of the first scene is the one the
// constructor later passes to onScenseUpdate() with "A1".
KeyMapChangeInfo toolBoxScenes()
{
    KeyMapChangeInfo info;
    info.isEmpty = false;
    info.switchKey = QStringLiteral("F12");
    KeyMapChangeInfo::ScenseEntry first;
    first.index = 0;
    first.id = 1;
    first.isDefault = true;
    first.name = QStringLiteral("A1");
    first.memo = QStringLiteral("пешком");
    first.hotKey = QStringLiteral("F1");
    // Starts as a copy, so a field set on the first scene and not set again here carries over to
    // the second.
    KeyMapChangeInfo::ScenseEntry second = first;
    second.index = 1;
    second.id = 2;
    second.isDefault = false;
    second.name = QStringLiteral("B2");
    second.memo = QStringLiteral("машина");
    second.hotKey = QStringLiteral("F2");
    info.scenses = {first, second};
    return info;
}

// Two markers that repeat nodes of kKeyMap: the tap is its Key_Space node at 0.3, 0.75 with the
// same memo, and the other sits where the MMT_FIRE node does, at 0.6, 0.4.
QVector<MappingNodePosInfo> markers()
{
    MappingNodePosInfo tap;
    tap.kind = 0;
    tap.type = 1;
    tap.x = 0.3;
    tap.y = 0.75;
    tap.key = Qt::Key_Space;
    tap.isKey = true;
    tap.memo = QStringLiteral("прыжок");
    MappingNodePosInfo shooting;
    shooting.kind = 1;
    shooting.type = 0;
    shooting.x = 0.6;
    shooting.y = 0.4;
    // The MMT_FIRE node has no key in the JSON; this is the map's "force_mouse_move_release" key.
    shooting.key = Qt::Key_QuoteLeft;
    shooting.isKey = true;
    return {tap, shooting};
}

// adb's listing of one phone in a state, as "devices -l" prints it.
QString listing(const QString &serial, const QString &state)
{
    // For kSerial and "unauthorized" the second line reads "0123456789  unauthorized
    // transport_id:3". Both values go in with one arg() call, so a percent sign in the first is
    // not taken for a place to fill.
    return QStringLiteral("List of devices attached\n%1  %2 transport_id:3\n").arg(serial, state);
}

// A launcher on a page, which polls adb no more: what it shows is what it was given.
LaunchWidget *launcherOn(LaunchWidget::Page page)
{
    // The launcher and its connection manager poll separately, so both must be stopped, or a later
    // poll could replace the page or hint put there by hand. The page's enum value serves as the
    // index in the stack, so the two orders must agree. The launcher has no parent: the caller
    // passes it to add(), which takes ownership.
    auto *launcher = new LaunchWidget;
    launcher->stopPolling();
    launcher->connectionManager()->stopPolling();
    launcher->findChild<QStackedWidget *>("stackedWidget")->setCurrentIndex(page);
    return launcher;
}

// A template, so that the caller gets the panel back under its own type and can call that type's
// setData().
template <typename Panel>
Panel *styled(Panel *panel)
{
    // In the editor a panel takes the editor's style sheet.
    panel->setStyleSheet(QuibStyle::commonStyleSheet());
    return panel;
}

} // namespace

// Several rounds, because handling one event can post the next, as a layout change posts a
// repaint. One call takes about 300 ms at least.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(100);
        QCoreApplication::processEvents();
    }
}

// The order matters in places: the key map is loaded before the panels that read it and stored
// before the editors that open it, and the frames come after the screens are shown.
Windows::Windows(const QString &folder)
{
    m_map.loadFromJson(QString::fromUtf8(kKeyMap));
    KeyMapObj::Scense *scene = m_map.getScenseByIndex(0);
    // The JSON holds no fingerprint points, so one is put into the scene directly, before the
    // panels get the scene. Its first value, -1, is also what addSamplingPoint() is called with
    // further down.
    scene->finger_print_points = {{-1, 0.5, 0.25, {{"#3366cc", "#101010"}, {"#ffcc00", "#202020"}}}};

    add("launcher", launcherOn(LaunchWidget::NoDevicePage));
    add("launcher-devices", launcherOn(LaunchWidget::DevicePage));
    // What keeps adb or the phone away, each as the launcher's poll finds it.
    const struct
    {
        const char *name;
        AdbHints::Hint hint;
    } hints[] = {
        {"launcher-hint-adb", AdbHints::forPoll(AdbProcess::ADB_ERROR_MISSING_BINARY, QString())},
        {"launcher-hint-unauthorized",
         AdbHints::forPoll(AdbProcess::ADB_SUCCESS_EXEC, listing(kSerial, QStringLiteral("unauthorized")))},
        {"launcher-hint-permission",
         AdbHints::forPoll(AdbProcess::ADB_SUCCESS_EXEC, listing(kSerial, QStringLiteral("no permissions")))},
        {"launcher-hint-no-server", AdbHints::forServer(AdbProcess::ServerUnreachable)},
        {"launcher-hint-not-adb", AdbHints::forServer(AdbProcess::ServerNotAdb)},
    };
    // Every hint gets a launcher of its own, since all the windows stay on screen at the same time
    // and are listed separately. The hints come from AdbHints itself, so the windows carry the
    // program's wording and not a copy of it.
    for (const auto &entry : hints) {
        LaunchWidget *hinted = launcherOn(LaunchWidget::LogoPage);
        hinted->showHint(entry.hint);
        add(entry.name, hinted);
    }
    // From a connect to the picture: each step, then each reason a start fails,
    // on a phone with a name and places in no Latin script.
    const struct
    {
        const char *name;
        Device::ConnectStep step;
        // How far the step has come: the push stands at 31000 of 1000000, that is 3.1 percent. The
        // other two steps have no amount to count and pass 0 of 0.
        qint64 done;
        qint64 total;
    } steps[] = {
        {"launcher-connecting-push", Device::ConnectStep::SendingServer, 31000, 1000000},
        {"launcher-connecting-starting", Device::ConnectStep::StartingServer, 0, 0},
        {"launcher-connecting-waiting", Device::ConnectStep::WaitingForPicture, 0, 0},
    };
    for (const auto &entry : steps)
        connectingPage(entry.name)->showStep(entry.step, entry.done, entry.total);
    const struct
    {
        const char *name;
        // The last row passes None, so the page is also shown for a failure of no particular kind.
        ConnectFailure::Kind kind;
    } failures[] = {
        {"launcher-connect-failed-file", ConnectFailure::ServerFileMissing},
        {"launcher-connect-failed-stalled", ConnectFailure::PushStalled},
        {"launcher-connect-failed-push", ConnectFailure::PushFailed},
        {"launcher-connect-failed-adb", ConnectFailure::AdbNoAnswer},
        {"launcher-connect-failed-tunnel", ConnectFailure::TunnelRefused},
        {"launcher-connect-failed-port", ConnectFailure::NoLocalPort},
        {"launcher-connect-failed-launch", ConnectFailure::LaunchFailed},
        {"launcher-connect-failed-ended", ConnectFailure::ServerEnded},
        {"launcher-connect-failed-never-connected", ConnectFailure::NeverConnected},
        {"launcher-connect-failed-no-size", ConnectFailure::NoDeviceInfo},
        {"launcher-connect-failed-bad-size", ConnectFailure::BadDeviceInfo},
        {"launcher-connect-failed-stream", ConnectFailure::StreamEnded},
        {"launcher-connect-failed-picture", ConnectFailure::NoPicture},
        {"launcher-connect-failed", ConnectFailure::None},
    };
    // Places, detail and seconds are filled in for every kind alike; which of them to show is left
    // to the page. The second path is much longer than the first, which puts the layout to the
    // test as well.
    for (const auto &entry : failures) {
        ConnectFailure failure;
        failure.kind = entry.kind;
        failure.places =
            QStringList{QStringLiteral("/программы/инструменты/сервер"),
                        QStringLiteral("/дом/игрок/очень-длинное-имя-папки-с-программами/инструменты/сервер")};
        failure.detail = QStringLiteral("ошибка: устройство не отвечает на запрос");
        failure.seconds = 20;
        connectingPage(entry.name)->showFailure(failure);
    }
    // The device page with a phone adb lists but cannot use, and its hint.
    LaunchWidget *devicesHint = launcherOn(LaunchWidget::DevicePage);
    ConnectionManagerWidget *page = devicesHint->connectionManager();
    // The entry in the list and the listing behind the hint carry the same serial, so both speak
    // of one phone.
    ConnectInfo waiting;
    waiting.serial = kWifiSerial;
    // Qt's signals are public, so the page's own signal can be emitted from here to deliver the
    // list that a poll would bring.
    emit page->refreshList({waiting});
    page->showHint(listing(kWifiSerial, QStringLiteral("unauthorized")), AdbProcess::ADB_SUCCESS_EXEC);
    add("launcher-devices-hint", devicesHint);
    // The device page's connect with such a phone: the toast says why not yet.
    Toast::instance()->showWarning(AdbHints::forPhone(kSerial, QStringLiteral("unauthorized")).text + QLatin1Char(' ') +
                                       AdbHints::selfConnectNote(),
                                   600000);
    // Listed directly and not through add(), which would make m_owned delete a window that belongs
    // to the toast. Its 600000 ms are ten minutes, enough to outlast the building of the other
    // windows.
    m_shown.append({QStringLiteral("toast"), Toast::instance()->window()});

    Settings *settings = Settings::sharedInstance();
    settings->show();
    // The shared settings dialog is not owned here either; the destructor closes it.
    m_shown.append({QStringLiteral("settings"), settings});

    // The first windows with several scenes explain the scene keys over the
    // picture; later ones show the key markers.
    for (const bool guide : {true, false}) {
        // Written before the screen exists, so the screen finds this pass's value whenever it
        // reads it: 0 for the guide, 100 for the markers. The earlier value is not put back, so
        // the caller should run on a configuration of its own.
        Config::instance()->setShowScenesGuideCount(guide ? 0 : 100);
        auto *screen = new VideoScreen;
        screen->initUI();
        screen->setTitle(QStringLiteral("QUIB+ | M2012"));
        screen->updateShowSize(QSize(1280, 720));
        add(guide ? "device-guide" : "device", screen);
        // What a session would report, given by hand: the app in front, its scenes, the markers
        // and then the current scene, whose id and name must be among those of toolBoxScenes().
        screen->onRunnningAppChanged(kPackage);
        screen->onKeyMapingChange(toolBoxScenes());
        screen->onMappingPosChange(markers());
        screen->onScenseUpdate(1, QStringLiteral("A1"));
        screen->onInputProcessStatusChange(false);
        // This list only observes the screen, for the frames sent further down; add() has already
        // made m_owned its owner.
        m_screens.append(screen);
    }

    // Has to come before the first editor is built, since the editors are told only the model and
    // the package and not the map itself.
    EditorTest::placeKeyMap(kModel, kPackage, "user", kKeyMap);
    const QString shot = EditorTest::makeScreenshot(folder + "/shot.png", 1280, 720);
    auto *editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
    add("editor", editor, QSize(1400, 860));
    editor->loadScreencap(shot);
    auto *editorWithPanel = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
    add("editor-panel", editorWithPanel, QSize(1400, 860));
    editorWithPanel->loadScreencap(shot);
    // Opens the panel of the first script key, which is the Key_Tab node in kKeyMap. The search
    // stops there, so one panel is opened.
    for (KeyItemBase *row : editorWithPanel->keyItems()) {
        if (qobject_cast<KeyItemScriptTap *>(row)) {
            row->settingButton()->click();
            break;
        }
    }

    // The phone's session ended while the editor was open.
    auto *editorPhoneGone = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
    add("editor-phone-gone", editorPhoneGone, QSize(1400, 860));
    editorPhoneGone->loadScreencap(shot);
    editorPhoneGone->onPhoneGone();

    // ... and the phone came back.
    auto *editorPhoneBack = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
    add("editor-phone-back", editorPhoneBack, QSize(1400, 860));
    editorPhoneBack->loadScreencap(shot);
    // The return is told only after the loss, so this editor goes through both changes, while the
    // one before stays at the first.
    editorPhoneBack->onPhoneGone();
    editorPhoneBack->onPhoneBack();

    add("key-picker", new QwertyDialog(nullptr, &m_map, scene->id));

    // The numbers used for the panels count the nodes in the order of kKeyMap: 3 is Key_Space, 4
    // the arrow keys, 5 the script key and 6 the Key_F node; among the mouse nodes 0 is MMT_FIRE
    // and 1 is MMT_VIEW. A node put in between shifts them, and a panel would then get a node of
    // another type.
    auto *tap = styled(new KeyNodeProertySetting);
    tap->setData(&m_map, *scene, scene->key_mapping.at(3));
    add("panel-key", tap, QSize(400, 300));
    auto *dpad = styled(new DpadPropertySetting);
    // This panel gets a pointer to the node inside the scene, so the scene's node list should not
    // be changed while the panel exists.
    dpad->setData(&m_map, *scene, &scene->key_mapping[4]);
    add("panel-dpad", dpad, QSize(400, 420));
    auto *gun = styled(new GunSightPropertySetting);
    gun->setData(&m_map, *scene, &scene->mouse_move_mapping[0]);
    add("panel-gunsight", gun, QSize(400, 400));
    auto *look = styled(new MouseNodePropertySetting);
    look->setData(&m_map, *scene, scene->mouse_move_mapping.at(1));
    add("panel-freelook", look, QSize(400, 420));
    auto *global = styled(new GlobalPropertySetting);
    global->setData(&m_map);
    add("panel-global", global, QSize(400, 360));
    auto *script = styled(new ScriptKeyPropertySetting);
    script->setData(&m_map, *scene, scene->key_mapping.at(5));
    add("panel-script", script, QSize(400, 760));
    auto *print = styled(new FingerPrintPropertySetting(nullptr, false));
    print->setData(&m_map, *scene, nullptr);
    print->addSamplingPoint(-1);
    add("panel-fingerprint", print, QSize(400, 520));
    // A copy of the node: the position is added to it alone, and the scene in m_map stays as
    // loaded. The id comes from the map's own counter, so that it does not clash with one already
    // given out.
    KeyMapObj::KeyMapNode smartKey = scene->key_mapping.at(6);
    KeyMapObj::PosInfo door;
    door.id = m_map.nextId();
    door.pos_x = 0.62;
    door.pos_y = 0.4;
    door.memo = QStringLiteral("дверь");
    smartKey.pos_info = {door};
    auto *smart = styled(new SmartKeyPropertySetting);
    smart->setData(&m_map, *scene, smartKey);
    add("panel-smart", smart, QSize(400, 420));

    // Extreme mode without its viewer: the picture area says where it was looked for.
    auto *extreme = new ExtremeVideoScreen;
    extreme->initUI();
    extreme->setTitle(QStringLiteral("QUIB+ | M2012"));
    extreme->updateShowSize(QSize(1280, 720));
    add("device-extreme-no-viewer", extreme);
    // Emitted in place of a real failed start, once the screen is set up and shown.
    emit extreme->scrcpyWindow()->viewerStartFailed(QStringLiteral("/программы/просмотр/просмотр"), QString());

    // The notice after the settings' OK, with the text the program gives it.
    add("restart-notice", new RestartNotice(QCoreApplication::translate(
                              "LaunchWidget", "Need to restart for the setting to take effect")));

    // The key-mapping page where the service cannot be reached: ours in place of the page.
    auto *keyPage = new WpBrowser(nullptr, kModel, kPackage, "1280", "720");
    add("key-mapping-offline", keyPage);

    HelperApkInstallDialog *helper = HelperApkInstallDialog::instance();
    helper->show();
    m_shown.append({QStringLiteral("helper"), helper});

    // A picture from the phone: the overlays show once the video does.
    const int w = 1280, h = 720;
    // One plain grey picture in planar YUV 4:2:0: a byte of brightness for each pixel and a
    // quarter as many for each colour plane, so 921600, 230400 and 230400 bytes. The value 128
    // means no colour. The colour rows are half as wide, hence the w / 2 given as their line size.
    QByteArray y(w * h, char(90)), u(w * h / 4, char(128)), v(w * h / 4, char(128));
    // Settling first lets the screens be laid out and painted before a frame arrives. The second
    // frame then reaches them after the events caused by the first have run.
    for (int i = 0; i < 2; ++i) {
        settle();
        for (VideoScreen *screen : qAsConst(m_screens)) {
            // The list holds QPointers, which turn null if a screen has been deleted meanwhile.
            if (screen)
                screen->updateRender(w, h, reinterpret_cast<uint8_t *>(y.data()), reinterpret_cast<uint8_t *>(u.data()),
                                     reinterpret_cast<uint8_t *>(v.data()), w, w / 2, w / 2);
        }
    }

    auto *tips = new UpgradeTipsDialog;
    tips->setUpgradeInfo(false, QStringLiteral("0.4.3.0"), QStringLiteral("—"), 0);
    add("upgrade-tips", tips);
    // The web engine refuses the closed port in its own time; the test looks
    // whether the message came.
    (void)QTest::qWaitFor([keyPage] { return keyPage->offlinePage()->isVisible(); }, 20000);
    // Reached also when the wait above runs out after 20 seconds: its result is dropped, and the
    // window stays listed either way.
    settle();
}

// The stack becomes the page's parent and add() takes the launcher, so the caller must not delete
// the returned page. The page is already started and on screen; the caller only adds the step or
// the failure.
ConnectingPage *Windows::connectingPage(const QString &name)
{
    LaunchWidget *launcher = launcherOn(LaunchWidget::LogoPage);
    auto *page = new ConnectingPage;
    auto *pages = launcher->findChild<QStackedWidget *>("stackedWidget");
    pages->addWidget(page);
    pages->setCurrentWidget(page);
    page->start(kSerial);
    page->setPhoneName(QStringLiteral("Телефон"));
    // As a connect leaves it: the poll's dots are gone.
    launcher->findChild<QLabel *>("statusLabel")->clear();
    add(name, launcher);
    return page;
}

Windows::~Windows()
{
    // The settings dialog and the helper app's dialog are the program's only
    // ones of their kind: they go, so that the next windows are new ones.
    for (const Shown &shown : qAsConst(m_shown)) {
        // A widget that is already gone is a null QPointer, for which both casts give null, so it
        // is passed over.
        if (auto *settings = qobject_cast<Settings *>(shown.widget))
            settings->close();
        else if (auto *helper = qobject_cast<HelperApkInstallDialog *>(shown.widget))
            delete helper;
    }
    // The toast lives on after this object, so its window is hidden and not deleted.
    Toast::instance()->window()->hide();
    // Carries out deletions that were posted with deleteLater() now, and not at some later turn of
    // the event loop, when the next windows may already have been asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_shown.clear();
    // The widgets are deleted while m_map still exists, because the key picker and the panels were
    // given its address.
    m_owned.clear();
}

// Takes ownership, so a widget may be added only once, and a singleton not at all.
void Windows::add(const QString &name, QWidget *widget, const QSize &size)
{
    m_owned.emplace_back(widget);
    // The default QSize() is -1 by -1 and so not valid, which leaves the widget at the size it
    // chooses. A given size is set before show(), so the first layout already uses it.
    if (size.isValid())
        widget->resize(size);
    widget->show();
    m_shown.append({name, widget});
}

} // namespace ProgramWindows
