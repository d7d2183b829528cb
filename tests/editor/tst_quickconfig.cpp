// Quick configuration: key maps handed to the editor by the key-mapping web
// page, by address (fetched from the local HTTPS service) or as text, the
// offer of the page five seconds after opening, and a key map chosen on the
// page reaching the running session on the simulated phone.

#include "editortestutil.h"

#include "online/webpage/wpbrowser.h"
#include "online/wpbrowsertest.h"

#include "device/devicerig.h"
#include "device/session/device.h"
#include "device/window/deviceopeners.h"
#include "device/window/videoscreen.h"
#include "editor/editoropener.h"
#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "foundation/widgets/toast.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

using EditorTest::BoxAnswerer;
using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

// Together with the package this picks the folder that userPath() points into, so the tests that
// use both work on one and the same user.json.
const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.example.racer");
constexpr int kPageTimeoutMs = 10000;
// Compared word for word, and in order, with the boxes an answerer has seen. A refused hand-over
// shows this question first and kFailed second.
const QString kOverwrite = QStringLiteral("Overwrite current configuration?");
const QString kFailed = QStringLiteral("Failed to save");

// A key map of one default scene with one tap per (key, x, y).
QByteArray keyMap(const QList<std::tuple<QString, double, double>> &taps, const QString &package = kPackage)
{
    // Each tap becomes one JSON object. Every arg() call fills all places with the same number, so
    // ("Key_Q", 0.5, 0.5) puts 0.5 in both node_pos_x and display_pos_x: the label sits on the tap
    // point. An empty list gives an empty key_mapping array.
    QStringList nodes;
    for (const auto &t : taps) {
        nodes << QString(R"({"node_type":"single_click","key":"%1","node_pos_x":%2,"node_pos_y":%3,)"
                         R"("display_pos_x":%2,"display_pos_y":%3,"memo":""})")
                     .arg(std::get<0>(t))
                     .arg(std::get<1>(t))
                     .arg(std::get<2>(t));
    }
    // The two-string form of arg() fills %1 and %2 in one pass, so text inside the package or the
    // nodes is not searched again for place markers.
    return QString(R"({"force_mapping_switch":"Key_F12","force_scenes_switch":"Key_F11",)"
                   R"("force_mouse_move_release":"Key_QuoteLeft","version_num":3,"match_pkg":"%1","scenes":[)"
                   R"({"scene_name":"Main","hot_key":"Key_F1","is_default":true,"memo":"",)"
                   R"("finger_print_verion_num":1,"key_mapping":[%2],"mouse_move_mapping":[]}]})")
        .arg(package, nodes.join(','))
        .toUtf8();
}

// The names are sorted so that comparisons don't depend on the order of the rows. Duplicates stay
// in the list, and a tap stored as "Key_A" is expected here as "A".
QStringList rowKeys(KeyMapperManagerWindow *w)
{
    QStringList keys;
    for (KeyItemBase *row : w->keyItems())
        keys << row->keyName();
    keys.sort();
    return keys;
}

QString userPath()
{
    return getAppKeyMappingPath(kModel, kPackage) + "/user.json";
}

// Looks through all top-level widgets of the application, hidden ones included, and so also finds
// editors a test did not create itself, such as the one opened from the video screen.
QList<KeyMapperManagerWindow *> editors()
{
    QList<KeyMapperManagerWindow *> list;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *e = qobject_cast<KeyMapperManagerWindow *>(w))
            list << e;
    }
    return list;
}

} // namespace

// Each test gives the editor a key map or opens its page, then checks four traces: the boxes
// shown, the rows, the user's file and the keyMapSaved signal. The web service runs for the whole
// class, while init() and cleanup() reset its replies, the key maps of kPackage and the windows
// around each data row. Other packages have to be cleared by the test that uses them.
class TestQuickConfig : public QObject
{
    Q_OBJECT

    WebServiceFixture m_web;
    QTemporaryDir m_dir;
    // Becomes null by itself when the window is destroyed, so cleanup() can delete it without
    // knowing whether that has already happened.
    QPointer<KeyMapperManagerWindow> m_editor;
    // Built once in initTestCase() and kept as bytes, because an untouched user file must match it
    // byte for byte.
    QByteArray m_oldMap;

    // An editor on a user file with the keys A and B.
    KeyMapperManagerWindow *openEditor(bool withUserFile = true)
    {
        // The file is written before the window is built, so the editor finds it on opening. With
        // false, whatever the test has placed beforehand stays as it is.
        if (withUserFile)
            EditorTest::placeKeyMap(kModel, kPackage, "user", m_oldMap);
        // There is no parent to delete the window; cleanup() does it.
        m_editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "SER1");
        m_editor->show();
        return m_editor;
    }

    // The editor, its rows and its file are as openEditor left them.
    void verifyUnchanged(const QSignalSpy &saved)
    {
        // A failed QCOMPARE returns from this helper only. The calling test is marked as failed
        // but runs on, so nothing after the call may rely on these checks.
        QCOMPARE(rowKeys(m_editor), QStringList({"A", "B"}));
        QCOMPARE(QuibTest::readFile(userPath()), m_oldMap);
        QCOMPARE(saved.size(), 0);
    }

private slots:
    void initTestCase()
    {
        // The service has to run before its base address can be put in the environment. Should
        // this check fail, Qt Test skips all the tests of the class.
        QVERIFY(m_web.start());
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
        // Chromium brings its own network code and needs its own switch for the fixture's
        // certificate. It reads the flags when the web engine starts, so they must be set before
        // the first page is made; flags already in the environment are kept.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-certificate-errors");
        QVERIFY(DeviceTest::Rig::setUpProcess(m_dir));
        m_oldMap = keyMap({{"Key_A", 0.1, 0.1}, {"Key_B", 0.2, 0.2}});
    }

    void init()
    {
        // Runs before every data row, not just every test function. The request counts in
        // download() rely on starting from zero.
        EditorTest::removeKeyMaps(kPackage);
        m_web.clearReplies();
        m_web.clearRequests();
    }

    void cleanup()
    {
        // Deleting m_editor first takes it out of the top-level widgets, so the loop does not meet
        // it again. The loop removes windows left behind by a test that stopped at a failed check;
        // editors() returns its own list, which deleting does not disturb.
        delete m_editor.data();
        for (KeyMapperManagerWindow *e : editors())
            delete e;
        // Objects waiting on deleteLater() are destroyed now instead of living on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void textHandover_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("not json") << "not json" << true << false;
        QTest::newRow("an array") << "[]" << true << false;
        QTest::newRow("no scenes") << R"({"version_num":1})" << true << false;
        QTest::newRow("empty scenes") << R"({"scenes":[]})" << true << false;
        QTest::newRow("scenes not objects") << R"({"scenes":[1,"x"]})" << true << false;
        // The text ends in "[]}]}", so taking off three characters leaves "[]" with the scene, the
        // list and the outer object unclosed.
        QTest::newRow("cut short") << QString::fromUtf8(keyMap({{"Key_Q", 0.5, 0.5}}).chopped(3)) << true << false;
        // The key map itself is valid here, so the answer alone decides that it is not taken.
        QTest::newRow("answered No") << QString::fromUtf8(keyMap({{"Key_Q", 0.5, 0.5}})) << false << false;
        QTest::newRow("a key map") << QString::fromUtf8(keyMap({{"Key_Q", 0.5, 0.5}, {"Key_W", 0.6, 0.5}})) << true
                                   << true;
    }
    void textHandover()
    {
        QFETCH(QString, text);
        QFETCH(bool, answerYes);
        QFETCH(bool, taken);
        KeyMapperManagerWindow *editor = openEditor();
        QCOMPARE(rowKeys(editor), QStringList({"A", "B"}));
        QSignalSpy saved(editor, &KeyMapperManagerWindow::keyMapSaved);
        // Must exist before the hand-over: the question is asked and answered inside that call,
        // and the results are checked right after it without waiting.
        BoxAnswerer answer(answerYes ? QMessageBox::Yes : QMessageBox::No);
        editor->onLoadedKeyMappingConfig(text);
        if (taken) {
            QCOMPARE(answer.texts, QStringList{kOverwrite});
            QCOMPARE(rowKeys(editor), QStringList({"Q", "W"}));
            QCOMPARE(saved.size(), 1);
            QCOMPARE(saved.first(), QVariantList({kModel, kPackage}));
            // Reads the written file back through the editor's own model class: one scene holding
            // both taps, Q and W.
            KeyMapObj onDisk;
            onDisk.loadFromJson(QString::fromUtf8(QuibTest::readFile(userPath())));
            QCOMPARE(onDisk.getScenseCount(), 1);
            QCOMPARE(onDisk.getScenseByIndex(0)->key_mapping.size(), 2);
        } else {
            // With Yes the text is tried and refused, which adds the second box. With No the
            // question is the only one.
            QCOMPARE(answer.texts, answerYes ? QStringList({kOverwrite, kFailed}) : QStringList{kOverwrite});
            verifyUnchanged(saved);
        }
    }

    // The user's file cannot be replaced (a folder stands in its place): the
    // editor keeps the key map it shows, read from the cloud copy.
    void failedWriteKeepsTheModel()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "cloud", m_oldMap);
        // Makes a folder named user.json, which a file cannot be written over. The editor must
        // then be opened with false, or openEditor() would itself try to write a file there.
        QVERIFY(QDir().mkpath(userPath()));
        KeyMapperManagerWindow *editor = openEditor(false);
        QCOMPARE(rowKeys(editor), QStringList({"A", "B"}));
        QSignalSpy saved(editor, &KeyMapperManagerWindow::keyMapSaved);
        BoxAnswerer answer;
        editor->onLoadedKeyMappingConfig(QString::fromUtf8(keyMap({{"Key_Q", 0.5, 0.5}})));
        QCOMPARE(answer.texts, QStringList({kOverwrite, kFailed}));
        QCOMPARE(rowKeys(editor), QStringList({"A", "B"}));
        // The rows could be right while the model behind them had already been exchanged, so the
        // model is checked too: still two taps, not the one from the refused map.
        QCOMPARE(editor->keyMap()->getScenseByIndex(0)->key_mapping.size(), 2);
        QCOMPARE(saved.size(), 0);
        QVERIFY(QFileInfo(userPath()).isDir());
    }

    void download_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("an HTML page") << "html" << false;
        QTest::newRow("a truncated body") << "truncated" << false;
        QTest::newRow("an oversize body") << "oversize" << false;
        QTest::newRow("not found") << "404" << false;
        QTest::newRow("http") << "http" << false;
        QTest::newRow("a local file") << "file" << false;
        QTest::newRow("a key map") << "good" << true;
    }
    void download()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        const QByteArray good = keyMap({{"Key_Z", 0.4, 0.4}});
        QString url = m_web.url("/maps/m.json").toString();
        if (kind == "html") {
            Reply r = Reply::bytes("<!doctype html><html><body>Sign in</body></html>");
            r.headers = {{"Content-Type", "text/html"}};
            m_web.setReply("/maps/m.json", r);
        } else if (kind == "truncated") {
            Reply r = Reply::bytes(good);
            // The connection ends after half the body, so only the first half of a valid key map
            // arrives.
            r.closeAfterBodyBytes = good.size() / 2;
            m_web.setReply("/maps/m.json", r);
        } else if (kind == "oversize") {
            Reply r;
            // One byte over the limit, the smallest size that has to be refused.
            r.generatedBodySize = kMaxKeyMapFileBytes + 1;
            m_web.setReply("/maps/m.json", r);
        } else if (kind == "404") {
            m_web.setReply("/maps/m.json", Reply::bytes("", 404));
        } else if (kind == "http") {
            // The same key map that is taken over HTTPS, so a refusal can only come from the kind
            // of address. The local file below works the same way.
            m_web.setFile("/maps/m.json", good);
            url = m_web.plainUrl("/maps/m.json").toString();
        } else if (kind == "file") {
            QuibTest::writeFile(m_dir.filePath("local.json"), good);
            url = QUrl::fromLocalFile(m_dir.filePath("local.json")).toString();
        } else {
            m_web.setFile("/maps/m.json", good);
        }

        KeyMapperManagerWindow *editor = openEditor();
        QSignalSpy saved(editor, &KeyMapperManagerWindow::keyMapSaved);
        BoxAnswerer answer;
        editor->onDownloadKeyMappingConfig(url);
        if (taken) {
            // The fetch runs on after the call returns, so the wait has to keep the event loop
            // going until the signal arrives.
            QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
            QCOMPARE(answer.texts, QStringList{kOverwrite});
            QCOMPARE(QuibTest::readFile(userPath()), good);
            QCOMPARE(rowKeys(editor), QStringList{"Z"});
        } else {
            // Waits for the second box, as the question comes first for every kind, even for
            // addresses that are never fetched.
            QTRY_COMPARE_WITH_TIMEOUT(answer.texts.size(), 2, 10000);
            QCOMPARE(answer.texts, QStringList({kOverwrite, kFailed}));
            verifyUnchanged(saved);
        }
        // One request for each kind served over HTTPS, whatever became of its body. None for
        // "http" and "file": those addresses are turned down before anything is asked of the
        // service.
        QCOMPARE(m_web.requests("/maps/m.json").size(),
                 kind == "good" || kind == "html" || kind == "truncated" || kind == "oversize" || kind == "404" ? 1
                                                                                                                : 0);
    }

    // While one key map is being fetched, the page's further calls are
    // dropped: no second question, no second writer.
    void oneHandoverAtATime()
    {
        const QByteArray first = keyMap({{"Key_Z", 0.4, 0.4}});
        Reply slow = Reply::bytes(first);
        // Holds the first fetch open long enough for both further calls to fall into it.
        slow.delayMs = 800;
        m_web.setReply("/maps/slow.json", slow);
        m_web.setFile("/maps/other.json", keyMap({{"Key_X", 0.3, 0.3}}));
        KeyMapperManagerWindow *editor = openEditor();
        QSignalSpy saved(editor, &KeyMapperManagerWindow::keyMapSaved);
        BoxAnswerer answer;
        editor->onDownloadKeyMappingConfig(m_web.url("/maps/slow.json").toString());
        // Without this wait the further calls could come before the first request has even reached
        // the service.
        QVERIFY(m_web.waitForRequests(1));
        editor->onDownloadKeyMappingConfig(m_web.url("/maps/other.json").toString());
        editor->onLoadedKeyMappingConfig(QString::fromUtf8(keyMap({{"Key_Y", 0.3, 0.3}})));
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
        QCOMPARE(answer.texts, QStringList{kOverwrite});
        QCOMPARE(rowKeys(editor), QStringList{"Z"});
        QCOMPARE(m_web.requests("/maps/other.json").size(), 0);

        // Done: the next one is taken.
        editor->onLoadedKeyMappingConfig(QString::fromUtf8(keyMap({{"Key_Y", 0.3, 0.3}})));
        // Checked at once, since a key map handed over as text is finished when the call returns.
        QCOMPARE(rowKeys(editor), QStringList{"Y"});
    }

    // An editor whose game has no key map offers the page after five seconds;
    // one with a key map, one that got a cloud copy meanwhile, and one closed
    // before, do not.
    void offerAfterFiveSeconds()
    {
        // init() clears only kPackage, so these are removed here and again at the end.
        const QString others[] = {"com.example.mapped", "com.example.cloudlater", "com.example.closed"};
        for (const QString &p : others)
            EditorTest::removeKeyMaps(p);
        EditorTest::placeKeyMap(kModel, others[0], "user", keyMap({{"Key_A", 0.1, 0.1}}, others[0]));
        WpTest::serveCentre(m_web, "");

        // The offer's five seconds count from the bare editor's opening; on a
        // busy machine making the other windows may take a good part of them.
        QElapsedTimer sinceOpening;
        sinceOpening.start();
        KeyMapperManagerWindow *bare = openEditor(false);
        // These two are not held in m_editor. They are deleted at the end of the test, or by
        // cleanup() if a check fails before that.
        QPointer<KeyMapperManagerWindow> mapped = new KeyMapperManagerWindow(nullptr, kModel, others[0], "S");
        QPointer<KeyMapperManagerWindow> cloudLater = new KeyMapperManagerWindow(nullptr, kModel, others[1], "S");
        auto *closed = new KeyMapperManagerWindow(nullptr, kModel, others[2], "S");
        closed->show();
        closed->close();
        // Placed only after the window was built, so that editor opened without a key map and has
        // to notice the copy by the time its five seconds are over.
        EditorTest::placeKeyMap(kModel, others[1], "cloud", keyMap({{"Key_C", 0.1, 0.1}}, others[1]));

        // Sleeps until four seconds after the opening: if building the windows took 1500 ms, it
        // waits 2500 ms; if it took 4200 ms, not at all.
        QTest::qWait(int(qMax<qint64>(0, 4000 - sinceOpening.elapsed())));
        // On a slow machine the five seconds may already be over, and the page may rightly be
        // open; the check is then left out.
        if (sinceOpening.elapsed() < 5000)
            QVERIFY(!bare->quickConfigPage());
        QTRY_VERIFY_WITH_TIMEOUT(bare->quickConfigPage(), 3000);
        QCOMPARE(Toast::instance()->label()->text(),
                 QStringLiteral("The game has no key mapping configs, follow the guide to quickly configure"));
        QVERIFY(bare->quickConfigPage()->isVisible());
        // The other editors were opened a little after the bare one, so an offer of theirs would
        // also come a little later.
        QTest::qWait(300);
        QVERIFY(!mapped->quickConfigPage());
        QVERIFY(!cloudLater->quickConfigPage());
        int pages = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            pages += qobject_cast<WpBrowser *>(w) ? 1 : 0;
        // Counting all pages covers the closed editor as well, without touching its pointer, which
        // may no longer be valid after close().
        QCOMPARE(pages, 1);
        delete mapped.data();
        delete cloudLater.data();
        for (const QString &p : others)
            EditorTest::removeKeyMaps(p);
    }

    // The real page: Guide opens it for the editor's phone and game, a key map
    // chosen on it replaces the user's file, the running session taps where
    // that map says, and the page closes; Guide then opens a new one.
    void chosenOnThePageReachesTheSession()
    {
        using namespace DeviceTest;
        const QString game = QStringLiteral("com.example.shooter");
        EditorTest::removeKeyMaps(game);
        // The key map the page offers: J taps at 25 % / 75 %.
        m_web.setFile("/maps/classic.json", keyMap({{"Key_J", 0.25, 0.75}}, game));
        WpTest::serveCentre(m_web, "");

        PhoneSim::Phone phone = Rig::defaultPhone();
        // The phone shows this game in front, and the editor opened from the session is later
        // expected to be for the same package.
        phone.foregroundActivity = game + "/.Main";
        Rig rig(phone);
        QVERIFY(rig.started);
        rig.device->setDeviceInfo("SimPhone", 480, 272);
        // Has to happen before the click on the keyboard setting, which opens the editor through
        // it.
        KeyMapEditorOpener::registerKeyMapEditorOpener();
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        QPointer<Device> device = new Device(p);
        SessionGuard guard(device);
        // Attached before init(), so that a signal sent early is not missed.
        QSignalSpy front(device.data(), &Device::appBingToFront);
        device->init();
        // The device may be destroyed while waiting; the pointer is then null and the wait fails
        // instead of using it.
        QVERIFY(QTest::qWaitFor([&] { return device && !front.isEmpty(); }, kBoundMs));
        VideoScreen *screen = device->videoScreen();
        QVERIFY(screen);
        screen->onKeyboardSettingClicked();
        QCOMPARE(editors().size(), 1);
        KeyMapperManagerWindow *editor = editors().first();
        QSignalSpy saved(editor, &KeyMapperManagerWindow::keyMapSaved);

        editor->on_quickConfigButton_clicked();
        QPointer<WpBrowser> page = editor->quickConfigPage();
        QVERIFY(page);
        editor->on_quickConfigButton_clicked();
        // A second click while the page is open keeps the same page.
        QCOMPARE(editor->quickConfigPage(), page.data());
        // The title shows that the page has loaded, so its request is on record and last() below
        // has an entry to return.
        QTRY_COMPARE_WITH_TIMEOUT(page->view()->title(), QStringLiteral("ready"), kPageTimeoutMs);
        const QUrlQuery query(QString::fromLatin1(m_web.requests("/keys/center/").last().query));
        QCOMPARE(query.queryItemValue("model"), QStringLiteral("SimPhone"));
        QCOMPARE(query.queryItemValue("package"), game);

        // In place before the click, because the script runs later, from the event loop, and the
        // question comes up during the wait below.
        BoxAnswerer answer;
        page->view()->page()->runJavaScript("document.querySelector('button').click()");
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, kBoundMs);
        QCOMPARE(answer.texts, QStringList{kOverwrite});
        QCOMPARE(rowKeys(editor), QStringList{"J"});
        QTRY_VERIFY(page.isNull());

        // The session has reloaded: J touches the phone at 25 % / 75 %.
        const int before = rig.device->controlRecords().size();
        screen->activateWindow();
        QTest::keyPress(screen, Qt::Key_J);
        QTest::keyRelease(screen, Qt::Key_J);
        PhoneSim::ControlRecord down;
        // Only records added after the key map was exchanged count. The match is copied into down,
        // since the list is gone once the lambda returns.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto records = rig.device->controlRecords();
                for (int i = before; i < records.size(); ++i) {
                    if (records.at(i).type == 2 && records.at(i).action == 0) {
                        down = records.at(i);
                        return true;
                    }
                }
                return false;
            },
            kBoundMs));
        // Compares shares of the reported size, not pixels: at 480 by 272 the exact point would be
        // 120, 204, and x may be off by less than 4.8 pixels.
        QVERIFY2(qAbs(double(down.x) / down.width - 0.25) < 0.01, qPrintable(down.describe()));
        QVERIFY2(qAbs(double(down.y) / down.height - 0.75) < 0.01, qPrintable(down.describe()));

        // The first page is gone by now, so this click has to make a new one.
        editor->on_quickConfigButton_clicked();
        QVERIFY(editor->quickConfigPage());
        delete editor;
        delete device.data();
        EditorTest::removeKeyMaps(game);
    }
};

QUIB_TEST_MAIN_WEBENGINE(TestQuickConfig)
#include "tst_quickconfig.moc"
