// A whole session with its window under Xvfb: the simulated phone streams a
// picture of one known colour, the foreground game's key map is loaded from its
// folder, and keys, tool-box buttons, scene hot keys, key-map reloads,
// screenshots and the window's close are followed down to the phone's control
// socket and the files written.

#include "device/session/device.h"
#include "device/window/quibtoolbox.h"
#include "device/window/videoscreen.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/model/keymapobj.h"
#include "keymapping/model/keymapstore.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/render/yuvsurfacewindow.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/fpscounter.h"

#include "devicerig.h"
#include "support/privatexmain.h"
#include "support/testfiles.h"
#include "support/testpaths.h"
#include "support/webservice/webservicefixture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <memory>

using namespace DeviceTest;

namespace {

const QString kGame = QStringLiteral("com.example.shooter");
const QString kName = QStringLiteral("SimPhone");
constexpr int kWidth = 480;
constexpr int kHeight = 272;
const QColor kColour(0xc0, 0x30, 0x20);

// A clip of one flat colour, so the picture can be read back anywhere.
bool encodeFlatClip(const QString &dir, PhoneSim::H264Clip *clip, QString *error)
{
    PhoneSim::H264EncodeOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 600;
    options.keyInterval = 30;
    options.indexBlocks = false;
    options.flatColour = kColour.name().mid(1);
    return PhoneSim::encodeH264(options, dir, QStringLiteral("flat"), clip, error);
}

// A key map in its stored form, enciphered by our tool from a clear fixture.
QString storedKeyMap(const QString &clearFixture, const QString &out)
{
    QProcess p;
    p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher", {QuibTest::fixturePath(clearFixture), out});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(QuibTest::readFile(out));
}

bool near(QRgb pixel, const QColor &colour, int tolerance = 10)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// A session whose screenshot folder the test chooses.
class ShotDevice : public Device
{
public:
    using Device::Device;
    QString folder;
    QString getScreenshotPath() override { return folder.isEmpty() ? Device::getScreenshotPath() : folder; }
};

// Holds the GUI thread while a window shows, as the making of a window and its
// GL does on a busy machine, and tells when that was over.
class SlowShow : public QObject
{
public:
    SlowShow(QWidget *window, int ms, std::function<void()> done)
        : m_ms(ms)
        , m_done(std::move(done))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_held) {
            m_held = true;
            QThread::msleep(ulong(m_ms));
            m_done();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_ms;
    std::function<void()> m_done;
    bool m_held = false;
};

int sceneShortcutsOn(QWidget *window)
{
    int n = 0;
    for (QShortcut *s : window->findChildren<QShortcut *>())
        n += s->property("SceneId").isValid() ? 1 : 0;
    return n;
}

} // namespace

class TestDeviceSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;
    PhoneSim::H264Clip m_numbered; // each frame's number drawn in it
    QString m_shooter;
    QString m_noHotKeys;
    std::unique_ptr<Rig> m_rig;
    QPointer<ShotDevice> m_device;
    QuibTest::WebServiceFixture m_web;

    // A connected session with its window, the shooter game in the foreground
    // and its key map (the game's shipped copy) loaded.
    bool startSession(const QString &game = kGame, bool withKeyMap = true,
                      const std::function<void(Device *)> &beforeInit = {})
    {
        PhoneSim::Phone phone = Rig::defaultPhone();
        phone.foregroundActivity = game + "/.Main";
        m_rig = std::make_unique<Rig>(phone);
        if (!m_rig->started)
            return false;
        m_rig->device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        m_rig->device->setDeviceInfo(kName.toUtf8(), kWidth, kHeight);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new ShotDevice(p);
        QSignalSpy front(m_device.data(), &Device::appBingToFront);
        if (beforeInit)
            beforeInit(m_device);
        m_device->init();
        return QTest::qWaitFor([&] { return m_device && !front.isEmpty(); }, kBoundMs) &&
               (!withKeyMap || m_device->inputMappingController()->getKeyMapObj());
    }

    VideoScreen *window() const { return m_device ? m_device->videoScreen() : nullptr; }

    bool pictureShown()
    {
        return QTest::qWaitFor(
            [this] {
                QYUVOpenGLWidget *gl = window() ? window()->glWidget() : nullptr;
                if (!gl || gl->width() < 4)
                    return false;
                const QImage image = gl->grabFramebuffer();
                return !image.isNull() && near(image.pixel(image.width() / 2, image.height() / 2), kColour);
            },
            kBoundMs);
    }

    bool activate()
    {
        window()->activateWindow();
        window()->raise();
        return QTest::qWaitForWindowActive(window(), 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        // Key-map requests reach the local stand-in of the web service, never out.
        QString webError;
        QVERIFY2(m_web.start(&webError), qPrintable(webError));
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toString().toUtf8());
        QString error;
        QVERIFY2(encodeFlatClip(m_dir.path(), &m_clip, &error), qPrintable(error));
        PhoneSim::H264EncodeOptions numbered;
        numbered.width = kWidth;
        numbered.height = kHeight;
        numbered.frames = 300;
        numbered.keyInterval = 300;
        numbered.sceneCuts = false;
        QVERIFY2(PhoneSim::encodeH264(numbered, m_dir.path(), QStringLiteral("numbered"), &m_numbered, &error),
                 qPrintable(error));
        m_shooter = storedKeyMap("keymapping/data/shooter.clear.json", m_dir.path() + "/shooter.json");
        QVERIFY(!m_shooter.isEmpty());
        // The same key map without scene hot keys.
        QString plain =
            QString::fromUtf8(QuibTest::readFile(QuibTest::fixturePath("keymapping/data/shooter.clear.json")));
        plain.replace("\"hot_key\": \"Key_F1\"", "\"hot_key\": \"\"")
            .replace("\"hot_key\": \"Key_F2\"", "\"hot_key\": \"\"");
        QFile clear(m_dir.path() + "/nohotkeys.clear.json");
        QVERIFY(clear.open(QIODevice::WriteOnly));
        clear.write(plain.toUtf8());
        clear.close();
        QProcess p;
        p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher",
                {clear.fileName(), m_dir.path() + "/nohk.json"});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        m_noHotKeys = QString::fromUtf8(QuibTest::readFile(m_dir.path() + "/nohk.json"));
        QVERIFY(!m_noHotKeys.isEmpty());

        const QString folder = getAppKeyMappingBasePath(kGame);
        QVERIFY(QDir().mkpath(folder));
        QFile shipped(folder + "/default.json");
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        shipped.write(m_shooter.toUtf8());
    }

    void cleanup()
    {
        Device::setTimingsForTesting(DeviceTimings());
        Config::instance()->setMiuiGuide(false);
        delete m_device.data();
        m_rig.reset();
        QFile::remove(getUserKeyMappingPath(kName, kGame, true));
    }

    // Shown, titled and drawing; a key of the key map becomes its touch on the
    // phone, and a tool-box button its Android key.
    void connectsEndToEnd()
    {
        QVERIFY(startSession());
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->windowTitle(), QString("QUIB+ | SimPhone"));
        QCOMPARE(m_device->getModel(), kName);
        QVERIFY(window()->videoAreaSize().width() > 0);
        QVERIFY(pictureShown());

        // "reload" is Key_R at (0.7, 0.85) of the picture in the default scene.
        QTest::keyPress(window(), Qt::Key_R);
        QTest::keyRelease(window(), Qt::Key_R);
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto &r : m_rig->device->controlRecords())
                    if (r.type == 2 && r.action == 0)
                        return true;
                return false;
            },
            kBoundMs));
        PhoneSim::ControlRecord down;
        for (const auto &r : m_rig->device->controlRecords())
            if (r.type == 2 && r.action == 0) {
                down = r;
                break;
            }
        // The phone scales the touch by the size sent with it.
        QVERIFY(down.width > 0 && down.height > 0);
        QVERIFY2(qAbs(double(down.x) / down.width - 0.7) < 0.005, qPrintable(down.describe()));
        QVERIFY2(qAbs(double(down.y) / down.height - 0.85) < 0.005, qPrintable(down.describe()));

        QPushButton *home = window()->toolBox()->findChild<QPushButton *>("btnHome");
        QVERIFY(home);
        home->click();
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto &r : m_rig->device->controlRecords())
                    if (r.type == 0 && r.keycode == 3)
                        return true;
                return false;
            },
            kBoundMs));
    }

    // The window and its GL take a while to be made, as on a busy machine: the
    // phone's stream is decoded meanwhile from its first frame, and the first
    // picture the window gets is the newest frame, not the first that came.
    void framesBeforeTheWindowAreDecoded()
    {
        m_rig = std::make_unique<Rig>();
        QVERIFY(m_rig->started);
        m_rig->device->setVideo(m_numbered, PhoneSim::VideoFault::None, 0, true);
        m_rig->device->setDeviceInfo(kName.toUtf8(), kWidth, kHeight);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new ShotDevice(p);
        m_device->init();
        QVERIFY(window() && m_device->decoder());

        // Shared with the decoding thread, which may outlive this function's
        // frame until the session ends.
        struct Seen
        {
            QElapsedTimer clock;
            QMutex mutex;
            QList<QPair<int, qint64>> decoded; // frame number, when
        };
        auto seen = std::make_shared<Seen>();
        seen->clock.start();
        m_device->decoder()->setDecodedHookForTesting([seen](const AVFrame *f) {
            const int frame = PhoneSim::readFrameIndex(f->data[0], f->linesize[0], f->width);
            QMutexLocker locker(&seen->mutex);
            seen->decoded << qMakePair(frame, seen->clock.nsecsElapsed());
        });
        qint64 windowMadeNs = -1;
        SlowShow slow(window(), 800, [&] { windowMadeNs = seen->clock.nsecsElapsed(); });
        int firstPicture = -1;
        bool drawnOnSurface = false;
        connect(
            m_device.data(), &Device::pictureShown, this,
            [&] {
                // The frame the window was handed, as its picture surface keeps it.
                const YuvSurfaceWindow *surface = window()->glWidget()->nativeSurface();
                const YuvSurfaceWindow::Frame *frame = surface ? surface->newestFrame() : nullptr;
                drawnOnSurface = frame != nullptr;
                if (frame)
                    firstPicture =
                        PhoneSim::readFrameIndex(frame->planes[0].data(), frame->linesize[0], frame->size.width());
                else
                    firstPicture = 0;
            },
            Qt::DirectConnection);
        QVERIFY(QTest::qWaitFor([&] { return firstPicture >= 0; }, kBoundMs));
        if (!drawnOnSurface)
            QSKIP("no picture surface on this display");
        QVERIFY(windowMadeNs > 0);

        QList<QPair<int, qint64>> decoded;
        {
            QMutexLocker locker(&seen->mutex);
            decoded = seen->decoded;
        }
        int newestBeforeWindow = -1;
        int whileMade = 0;
        for (const auto &d : decoded) {
            if (d.second < windowMadeNs) {
                newestBeforeWindow = std::max(newestBeforeWindow, d.first);
                ++whileMade;
            }
        }
        // 800 ms of a 30 fps stream came while the window was made: decoded then.
        QVERIFY2(whileMade >= 3, qPrintable(QString("%1 frames decoded while the window was made").arg(whileMade)));
        QCOMPARE(decoded.first().first, 0);
        QVERIFY2(firstPicture >= newestBeforeWindow,
                 qPrintable(QString("first picture %1, newest before %2").arg(firstPicture).arg(newestBeforeWindow)));
        delete m_device.data();
    }

    // A device block with an absurd size is not laid out: the window keeps the
    // size it had.
    void absurdDeviceSizeIgnored()
    {
        PhoneSim::Phone phone = Rig::defaultPhone();
        m_rig = std::make_unique<Rig>(phone);
        QVERIFY(m_rig->started);
        m_rig->device->setDeviceInfo(kName.toUtf8(), 65535, 65535);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new ShotDevice(p);
        m_device->init();
        QVERIFY(window());
        const QSize before = window()->size();
        // A session that failed meanwhile is gone: a failure, never a crash.
        QVERIFY(QTest::qWaitFor([&] { return m_device && m_device->isMonitoring(); }, kBoundMs));
        QVERIFY(window());
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->size(), before);
        QVERIFY(window()->showFrameSize() != QSize(65535, 65535));
    }

    // The user closes the window: the session goes without announcing a closed
    // phone, and releases the cursor it held.
    void windowClosedByUser()
    {
        QVERIFY(startSession());
        QVERIFY(pictureShown());
        QSignalSpy closed(m_device.data(), &Device::someDevicesClose);
        QSignalSpy disconnected(m_device.data(), &Device::deviceDisconnect);
        m_device->onGrabCursor(true);
        QVERIFY(m_device->holdsCursor());

        // A session without window neither takes nor frees another's capture.
        DeviceParams other;
        other.serial = "other";
        other.display = false;
        Device bystander(other);
        bystander.onGrabCursor(true);
        bystander.onGrabCursor(false);
        QVERIFY(m_device->holdsCursor());

        window()->close();
        QVERIFY(QTest::qWaitFor([&] { return m_device.isNull(); }, kBoundMs));
        QCOMPARE(closed.size(), 0);
        QCOMPARE(disconnected.size(), 1);
        QVERIFY(QTest::qWaitFor([] { return childProcesses() == 0; }, kBoundMs));
    }

    // Scene hot keys are window shortcuts that switch the engine; every reload
    // rebuilds them, and the wiring never doubles.
    void sceneShortcutsAndReloads()
    {
        QVERIFY(startSession());
        InputMappingController *controller = m_device->inputMappingController();
        QCOMPARE(m_device->sceneShortcuts().size(), 2);
        QCOMPARE(sceneShortcutsOn(window()), 2);
        const int vehicle = controller->getKeyMapObj()->getScenseByName("Vehicle")->id;

        QSignalSpy scenes(controller, &InputMappingController::scenseUpdate);
        m_device->initMappingSignals();
        m_device->initMappingSignals();
        emit window()->scenseChange(vehicle);
        QCOMPARE(scenes.size(), 1);
        QCOMPARE(scenes.last().at(0).toInt(), vehicle);

        const int infantry = controller->getKeyMapObj()->getScenseByName("Infantry")->id;
        emit window()->scenseChange(infantry);
        scenes.clear();
        QVERIFY(activate());
        QTest::keyClick(window(), Qt::Key_F2);
        QVERIFY(QTest::qWaitFor([&] { return !scenes.isEmpty(); }, 5000));
        QCOMPARE(scenes.last().at(0).toInt(), vehicle);

        // A null text changes nothing; an empty one is the plain mapping.
        KeyMapObj *before = controller->getKeyMapObj();
        m_device->onGameScriptChange(QString());
        QCOMPARE(controller->getKeyMapObj(), before);
        QCOMPARE(m_device->sceneShortcuts().size(), 2);
        m_device->onGameScriptChange(QString(""));
        QVERIFY(!controller->getKeyMapObj());
        QCOMPARE(sceneShortcutsOn(window()), 0);
        m_device->onGameScriptChange(m_shooter);
        QCOMPARE(sceneShortcutsOn(window()), 2);
        m_device->onGameScriptChange(m_noHotKeys);
        QVERIFY(controller->getKeyMapObj());
        QCOMPARE(sceneShortcutsOn(window()), 0);
        QCOMPARE(m_device->sceneShortcuts().size(), 0);
    }

    // A new game in the foreground frees the cursor, loads that game's key map
    // and is announced; the same game again changes nothing.
    void foregroundChange()
    {
        QVERIFY(startSession());
        QSignalSpy front(m_device.data(), &Device::appBingToFront);
        m_device->onGrabCursor(true);
        QVERIFY(m_device->holdsCursor());
        m_rig->sim->setForegroundActivity(kSerial, "com.example.other/.Main");
        QVERIFY(QTest::qWaitFor([&] { return !front.isEmpty(); }, kBoundMs));
        QCOMPARE(front.at(0).at(0).toString(), QString("com.example.other"));
        QCOMPARE(m_device->getRunningPackage(), QString("com.example.other"));
        QVERIFY(!m_device->holdsCursor());
        QVERIFY(!m_device->inputMappingController()->getKeyMapObj());
        QCOMPARE(window()->runningPackage(), QString("com.example.other"));
        QTest::qWait(2500); // two more queries with the same answer
        QCOMPARE(front.size(), 1);
    }

    // A key map the service offers for the running game is stored and loaded,
    // unless the player has a copy of their own, which stays in force.
    void cloudKeyMapLoaded_data()
    {
        QTest::addColumn<bool>("userCopy");
        QTest::addColumn<int>("shortcuts");
        QTest::addColumn<int>("notApplied");
        QTest::newRow("no user copy") << false << 2 << 0;
        QTest::newRow("user copy over an older cloud copy") << true << 0 << 1;
    }
    void cloudKeyMapLoaded()
    {
        QFETCH(bool, userCopy);
        QFETCH(int, shortcuts);
        QFETCH(int, notApplied);
        const QString game = QString("com.example.cloud%1").arg(userCopy ? 1 : 0);
        if (userCopy) {
            QVERIFY(syncKeyMappingFile(kName, game, 100, m_noHotKeys.toUtf8()));
            const QString user = getUserKeyMappingPath(kName, game, true);
            QFile f(user);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(m_noHotKeys.toUtf8());
        }
        m_web.setReply("/api/v1/getkeymapping/", QuibTest::WebServiceFixture::Reply::json(
                                                     QString(R"({"res_code":200,"url":"%1","update_time":500})")
                                                         .arg(m_web.url("/maps/shooter.json").toString())
                                                         .toUtf8()));
        m_web.setFile("/maps/shooter.json", m_shooter.toUtf8());
        std::unique_ptr<QSignalSpy> downloaded;
        std::unique_ptr<QSignalSpy> notApply;
        QVERIFY(startSession(game, userCopy, [&](Device *device) {
            downloaded = std::make_unique<QSignalSpy>(device, &Device::appCloudConfigDownloaded);
            notApply = std::make_unique<QSignalSpy>(device, &Device::appCloudConfigUpdateNotApply);
        }));
        QVERIFY(QTest::qWaitFor([&] { return !downloaded->isEmpty(); }, kBoundMs));
        QCOMPARE(readCloudUpdateTime(kName, game), 500);
        QVERIFY(m_device->inputMappingController()->getKeyMapObj());
        QCOMPARE(m_device->sceneShortcuts().size(), shortcuts);
        QCOMPARE(notApply->size(), notApplied);
    }

    // With full statistics on, the frame rate alone never reaches the window.
    void frameCounters_data()
    {
        QTest::addColumn<bool>("stats");
        QTest::addColumn<bool>("fps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("statistics and rate") << true << true << "FPS \\d+ SC \\d+ RC";
        QTest::newRow("rate only") << false << true << "^FPS \\d+$";
        QTest::newRow("neither") << false << false << "^$";
    }
    void frameCounters()
    {
        QFETCH(bool, stats);
        QFETCH(bool, fps);
        QFETCH(QString, shown);
        Config::instance()->setShowStats(stats);
        Config::instance()->setShowFPS(fps);
        const bool started = startSession();
        Config::instance()->setShowStats(false);
        Config::instance()->setShowFPS(false);
        QVERIFY(started);
        QVERIFY(pictureShown());
        FpsCounter::instance()->tick();
        QVERIFY2(QRegularExpression(shown).match(window()->fpsLabel()->text()).hasMatch(),
                 qPrintable(window()->fpsLabel()->text()));
    }

    // The editor's save reloads the engine only for this phone and its game.
    void keyMapFileSaved_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("this phone and game") << kName << kGame << true;
        QTest::newRow("another phone") << "OtherPhone" << kGame << false;
        QTest::newRow("another game") << kName << "com.example.other" << false;
        QTest::newRow("case differs") << kName.toLower() << kGame << false;
    }
    void keyMapFileSaved()
    {
        QFETCH(QString, model);
        QFETCH(QString, package);
        QFETCH(bool, reloads);
        QVERIFY(startSession());
        const QString user = getUserKeyMappingPath(kName, kGame, true);
        QVERIFY(QDir().mkpath(QFileInfo(user).absolutePath()));
        QFile f(user);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_noHotKeys.toUtf8());
        f.close();
        m_device->onKeyMapFileSaved(model, package);
        QCOMPARE(m_device->sceneShortcuts().size(), reloads ? 0 : 2);
    }

    // The permission guide of Xiaomi's phones, once; a session that ends while
    // it is open is not touched when it closes.
    void miuiGuide_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("endWhileOpen");
        QTest::addColumn<bool>("shown");
        QVERIFY(QFile::exists(QStringLiteral("://assets/images/miui-guide-en.png")));
        QTest::newRow("Redmi with blanks") << " Redmi " << false << false << true;
        QTest::newRow("XIAOMI") << "XIAOMI" << false << false << true;
        QTest::newRow("POCO, session ends meanwhile") << "POCO" << false << true << true;
        QTest::newRow("xiaomi inside the name") << "myxiaomi" << false << false << false;
        QTest::newRow("already shown") << "Redmi" << true << false << false;
    }
    void miuiGuide()
    {
        QFETCH(QString, brand);
        QFETCH(bool, shownBefore);
        QFETCH(bool, endWhileOpen);
        QFETCH(bool, shown);
        DeviceTimings timings;
        timings.miuiGuideDelayMs = 0;
        Device::setTimingsForTesting(timings);
        Config::instance()->setMiuiGuide(shownBefore);

        PhoneSim::Phone phone = Rig::defaultPhone();
        phone.brand = brand;
        m_rig = std::make_unique<Rig>(phone);
        QVERIFY(m_rig->started);
        m_rig->device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        int seen = 0;
        QString title;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<CountDownImageMessageDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++seen;
            title = dialog->windowTitle();
            if (endWhileOpen)
                delete m_device.data();
            dialog->accept();
        });
        watcher.start(20);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new ShotDevice(p);
        m_device->init();
        if (shown) {
            QVERIFY(QTest::qWaitFor([&] { return seen > 0; }, kBoundMs));
            QCOMPARE(title, QString("Please grant permission"));
            QCOMPARE(m_device.isNull(), endWhileOpen);
        } else {
            QVERIFY(QTest::qWaitFor([&] { return m_device && m_device->isMonitoring(); }, kBoundMs));
            QTest::qWait(300);
        }
        QCOMPARE(seen, shown ? 1 : 0);
        QCOMPARE(Config::instance()->getMiuiGuide(), shown || shownBefore);
    }

    // The screenshot holds the streamed picture; one that cannot be written is
    // not announced, and no older file is left to be taken for it.
    void screenshots()
    {
        QVERIFY(startSession());
        QVERIFY(pictureShown());
        QTemporaryDir shots;
        m_device->folder = shots.path();
        QSignalSpy finished(m_device.data(), &Device::screenshotFinish);
        emit m_device->screenShot();
        QCOMPARE(finished.size(), 1);
        const QString path = shots.path() + "/snapshot.png";
        QCOMPARE(finished.at(0).at(0).toString(), path);
        QImage image(path);
        QCOMPARE(image.size(), QSize(kWidth, kHeight));
        QVERIFY(near(image.pixel(kWidth / 2, kHeight / 2), kColour));
        QVERIFY(near(image.pixel(3, kHeight - 3), kColour));

        // Another picture over the same file.
        QFile::resize(path, 0);
        emit m_device->screenShot();
        QCOMPARE(finished.size(), 2);
        QVERIFY(!QImage(path).isNull());

        // A folder below a plain file cannot be made or written, even by root.
        m_device->folder = path + "/sub";
        emit m_device->screenShot();
        QCOMPARE(finished.size(), 2);
        QVERIFY(!m_device->saveScreenshot(2, 2, nullptr));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestDeviceSession)
#include "tst_devicesession.moc"
