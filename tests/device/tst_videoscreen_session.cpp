// The device window driven by a real session: a simulated phone behind
// Debian's adb streams a picture, the shooter game's key map is loaded, and the
// window's markers, scene buttons, mapping switch, Android keys, editor opener
// and close are followed down to the phone's control socket.
#include "device/session/device.h"
#include "device/window/deviceopeners.h"
#include "device/window/mappingnodelabel.h"
#include "device/window/quibtoolbar.h"
#include "device/window/quibtoolbox.h"
#include "device/window/videoscreen.h"
#include "keymapping/model/keymapstore.h"
#include "phonelink/render/qyuvopenglwidget.h"

#include "devicerig.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

using namespace DeviceTest;

namespace {

// Drives a device window against a simulated phone and checks both ends: what the window shows and
// which control records the phone receives. The tests share an encoded clip and a key map stored
// under the game's package, both prepared once before the first test. A test begins with
// startSession, because window() and phoneGot() read the device and the rig it creates; cleanup
// then removes both, so no session outlives its test. Streaming and scene changes arrive through
// the event loop, so those checks wait up to kBoundMs instead of comparing at once.
const QString kGame = QStringLiteral("com.example.shooter");
const QString kName = QStringLiteral("SimPhone");
// Used for the encoded clip and for the size the phone announces, so the two agree. Both are
// multiples of 16 (17 by 30 macroblocks), so H.264 needs no cropping.
constexpr int kWidth = 272;
constexpr int kHeight = 480;

// Fills clip from a generated test pattern. On false, error holds the reason and clip must not be
// used, since a failed split leaves it partly filled.
bool encodeClip(const QString &dir, PhoneSim::H264Clip *clip, QString *error)
{
    const QString out = dir + "/clip.h264";
    QProcess ffmpeg;
    // 300 frames at 30 a second give ten seconds of video, with at most 30 frames from one key
    // frame to the next. The pixel format is forced because the test source is RGB, and the Annex
    // B filter keeps the start codes that the splitter looks for.
    ffmpeg.start("ffmpeg",
                 {"-hide_banner", "-loglevel", "error",    "-y",
                  "-f",           "lavfi",     "-i",       QString("testsrc=s=%1x%2:r=30").arg(kWidth).arg(kHeight),
                  "-frames:v",    "300",       "-c:v",     "libx264",
                  "-preset",      "ultrafast", "-pix_fmt", "yuv420p",
                  "-g",           "30",        "-bsf:v",   "h264_mp4toannexb",
                  "-f",           "h264",      out});
    // waitForFinished is false when ffmpeg cannot be started as well as after 60 seconds, so a
    // machine without it fails here with a message.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        *error = "ffmpeg failed: " + QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        return false;
    }
    clip->width = kWidth;
    clip->height = kHeight;
    clip->fps = 30;
    clip->path = out;
    if (!PhoneSim::splitAnnexB(QuibTest::readFile(out), &clip->config, &clip->frames, &clip->keyFrames)) {
        *error = "cannot split the stream";
        return false;
    }
    return true;
}

// Texts in the order of markers(), without the red dot. Visibility is not looked at, so hidden
// markers are listed too; mappingSwitch depends on that.
QStringList markerTexts(VideoScreen *window)
{
    QStringList texts;
    for (MappingNodeLabel *m : window->markers())
        if (!m->isRedDot())
            texts << m->text();
    return texts;
}

} // namespace

class TestVideoScreenSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;
    std::unique_ptr<Rig> m_rig;
    // Turns null by itself when the session deletes its device, which closeButton waits for and
    // which keeps the delete in cleanup from hitting a dead object.
    QPointer<Device> m_device;

    VideoScreen *window() const { return m_device ? m_device->videoScreen() : nullptr; }

    bool startSession()
    {
        PhoneSim::Phone phone = Rig::defaultPhone();
        // The package part must equal the folder name used in initTestCase, or the shooter markers
        // awaited below would not appear.
        phone.foregroundActivity = kGame + "/.Main";
        m_rig = std::make_unique<Rig>(phone);
        if (!m_rig->started)
            return false;
        m_rig->device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        m_rig->device->setDeviceInfo(kName.toUtf8(), kWidth, kHeight);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new Device(p);
        m_device->init();
        // Shown, streaming, and the game's key map drawn as markers.
        return QTest::qWaitFor(
            [&] {
                // The tests run left to right, so a window or picture widget that does not exist
                // yet ends the check early instead of being dereferenced. On a timeout the result
                // is false and the caller's QVERIFY stops the test.
                return window() && window()->isVisible() && window()->glWidget() && window()->glWidget()->isVisible() &&
                       markerTexts(window()).contains("R-reload");
            },
            kBoundMs);
    }

    // Searches all records the simulated phone holds on each poll, not just new ones. The match
    // must therefore describe something that no earlier step of the same test could have sent.
    bool phoneGot(const std::function<bool(const PhoneSim::ControlRecord &)> &match)
    {
        return QTest::qWaitFor(
            [&] {
                for (const PhoneSim::ControlRecord &r : m_rig->device->controlRecords())
                    if (match(r))
                        return true;
                return false;
            },
            kBoundMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        // Points the API at a loopback port, so requests to it stay on this machine.
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        QString error;
        QVERIFY2(encodeClip(m_dir.path(), &m_clip, &error), qPrintable(error));
        QProcess p;
        // The fixture is clear text; the helper program turns it into the form that is then stored
        // as the game's default map. It has to be built before this test runs.
        p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher",
                {QuibTest::fixturePath("keymapping/data/shooter.clear.json"), m_dir.path() + "/shooter.json"});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        const QString folder = getAppKeyMappingBasePath(kGame);
        QVERIFY(QDir().mkpath(folder));
        QFile shipped(folder + "/default.json");
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        // The file is flushed and closed when shipped goes out of scope at the end of this
        // function, before a session reads it.
        shipped.write(QuibTest::readFile(m_dir.path() + "/shooter.json"));
    }

    void cleanup()
    {
        // The opener set in editorOpenerGetsTheSession captures a local variable by reference, so
        // it must be gone before another test can press the button.
        DeviceOpeners::clear();
        // The device goes before the rig, so the simulated phone still exists while the session
        // shuts down. After closeButton the pointer is already null and the delete does nothing.
        delete m_device.data();
        m_rig.reset();
    }

    // Markers of the key map, its scene buttons, and a scene switched from the
    // tool box changes what the engine maps and what the window shows.
    void keyMapOverThePicture()
    {
        QVERIFY(startSession());
        VideoScreen *w = window();
        const QStringList texts = markerTexts(w);
        QVERIFY2(texts.contains("Space-jump"), qPrintable(texts.join(",")));
        // Long descriptions are cut: the six letters of "reload" fit whole, while this one keeps
        // six letters and ends in two dots.
        QVERIFY2(texts.contains("Ctrl+G-grenad.."), qPrintable(texts.join(",")));
        QVERIFY2(texts.contains("LMB-fire"), qPrintable(texts.join(",")));

        QUIBToolBox *box = w->toolBox();
        QVERIFY(!box->keyMappingFrame()->isHidden());
        QCOMPARE(box->keyMappingToggleKey(), QString("Key_F12"));
        // The default scene has a button of its own, so the list holds just the vehicle scene.
        QCOMPARE(box->sceneButtons().size(), 1);
        QPushButton *vehicle = box->sceneButtons().first();
        QVERIFY(vehicle->toolTip().startsWith("Vehicle [ F2 ]"));
        vehicle->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->sceneLabel()->text(), QString("SC: Vehicle"), kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(markerTexts(w).contains("H-horn"), kBoundMs);
        QVERIFY(vehicle->styleSheet().contains("#0cc6e9"));
        // The horn of the vehicle scene is a touch at its point now.
        QTest::keyPress(w, Qt::Key_H);
        QVERIFY(phoneGot([](const PhoneSim::ControlRecord &r) { return r.type == 2 && r.action == 0; }));
        // Released before the scene changes back, so the horn's key is not still held when its
        // mapping goes away.
        QTest::keyRelease(w, Qt::Key_H);
        box->defaultSceneButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(markerTexts(w).contains("R-reload"), kBoundMs);
        QVERIFY(box->defaultSceneButton()->styleSheet().contains("#0cc6e9"));

        // For a person to look at: the streamed picture under the markers.
        if (w->guideButton())
            w->guideButton()->click();
        // The guide must be gone before the grab, or it would be in the saved picture. With no
        // guide shown this passes at once.
        QTRY_VERIFY_WITH_TIMEOUT(!w->guideButton(), kBoundMs);
        QDir().mkpath(QuibTest::buildDir() + "/screenshots");
        QVERIFY(w->grab().save(QuibTest::buildDir() + "/screenshots/videoscreen-session.png"));
    }

    // The switch button presses the key map's switch key: the engine lets the
    // input go, the window keeps only the red dot and greys the scenes.
    void mappingSwitch()
    {
        QVERIFY(startSession());
        VideoScreen *w = window();
        auto *toggle = w->toolBox()->findChild<QPushButton *>("keyMappingPushButton");
        toggle->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isMappingActive(), kBoundMs);
        // Shows that the key markers are kept and merely hidden. Without this check the loop below
        // could pass on a list holding nothing but the red dot.
        QVERIFY(markerTexts(w).size() > 0);
        for (MappingNodeLabel *m : w->markers())
            QCOMPARE(m->isVisible(), m->isRedDot());
        QVERIFY(!w->toolBox()->findChild<QWidget *>("keyMappingGroupBox")->isEnabled());
        toggle->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->isMappingActive(), kBoundMs);
        QVERIFY(w->toolBox()->findChild<QWidget *>("keyMappingGroupBox")->isEnabled());
    }

    // Every Android button of the tool box reaches the phone.
    void androidButtons()
    {
        QVERIFY(startSession());
        struct Row
        {
            const char *button;
            int type;
            int keycode;
        };
        // A keycode of -1 means that the record's type alone decides: btnTaskList needs type 0
        // with keycode 187, while btnScreenoff accepts any record of type 10. No two rows share
        // both values, so a record left by an earlier button cannot satisfy a later row.
        const Row rows[] = {
            {"btnHome", 0, 3},     {"btnReturn", 0, 4},    {"btnTaskList", 0, 187},  {"btnPWR", 0, 26},
            {"btnVolZovo", 0, 24}, {"btnVolMinus", 0, 25}, {"btnScreenoff", 10, -1}, {"btnExpandNotifyPannel", 5, -1}};
        for (const Row &row : rows) {
            window()->toolBox()->findChild<QPushButton *>(row.button)->click();
            QVERIFY2(phoneGot([&](const PhoneSim::ControlRecord &r) {
                         return r.type == row.type && (row.keycode < 0 || int(r.keycode) == row.keycode);
                     }),
                     row.button);
        }
    }

    // The editor is opened for the session; without one the button says so.
    void editorOpenerGetsTheSession()
    {
        QVERIFY(startSession());
        QString seen;
        DeviceOpeners::setKeyMapEditorOpener([&](QObject *session) -> QWidget * {
            auto *device = qobject_cast<Device *>(session);
            if (!device)
                return nullptr;
            seen = device->getModel() + " " + device->getRunningPackage() + " " + device->getDeviceParams().serial;
            auto *editor = new QWidget;
            // Closing the editor deletes it; the test deletes it directly instead, after checking
            // that the window has kept hold of it.
            editor->setAttribute(Qt::WA_DeleteOnClose);
            return editor;
        });
        window()->toolBox()->findChild<QPushButton *>("btnKeyboardSetting")->click();
        // Compared without waiting, so the opener has to run inside the click itself.
        QCOMPARE(seen, kName + " " + kGame + " " + kSerial);
        QVERIFY(window()->keyMapperWindow());
        delete window()->keyMapperWindow();
    }

    // The close button closes the window, tells the launcher, and the session goes.
    void closeButton()
    {
        QVERIFY(startSession());
        QSignalSpy closed(m_device.data(), &Device::someDevicesClose);
        QSignalSpy devices(m_device.data(), &Device::devicesManagerClick);
        window()->toolBar()->findChild<QPushButton *>("devicesBtn")->click();
        QCOMPARE(devices.size(), 1);
        window()->toolBar()->findChild<QPushButton *>("closeBtn")->click();
        // The signal must be out by the time click() returns, whereas the device may go later,
        // from the event loop; hence the bounded wait that follows.
        QCOMPARE(closed.size(), 1);
        QVERIFY(QTest::qWaitFor([&] { return m_device.isNull(); }, kBoundMs));
    }
};

QUIB_TEST_MAIN(TestVideoScreenSession)

#include "tst_videoscreen_session.moc"
