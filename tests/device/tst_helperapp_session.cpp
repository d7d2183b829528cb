// The helper app's buttons of a running session: the tool box of the streamed
// device window turns the phone's sound and cursor on and off, and the end of
// the session takes the sound path down with it.

#include "device/session/device.h"
#include "device/window/quibtoolbox.h"
#include "device/window/videoscreen.h"
#include "foundation/widgets/toast.h"
#include "phonelink/audio/audiooutput.h"
#include "phonelink/render/qyuvopenglwidget.h"

#include "audio/pcmpattern.h"
#include "devicerig.h"
#include "support/phonesim/soundprovider.h"
#include "support/testfiles.h"
#include "support/testmain.h"

#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

using namespace DeviceTest;

namespace {

// The clip and the simulated device info both use this size, so the stream matches what the phone
// reports.
constexpr int kWidth = 272;
constexpr int kHeight = 480;

// Encodes 60 frames at 30 per second, two seconds of test picture, with a key frame at least every
// 30 frames. The output is a raw Annex B stream, which splitAnnexB() cuts into the config and
// frames the simulator sends.
bool encodeClip(const QString &dir, PhoneSim::H264Clip *clip)
{
    const QString out = dir + "/clip.h264";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-hide_banner", "-loglevel", "error",    "-y",
                  "-f",           "lavfi",     "-i",       QString("testsrc=s=%1x%2:r=30").arg(kWidth).arg(kHeight),
                  "-frames:v",    "60",        "-c:v",     "libx264",
                  "-preset",      "ultrafast", "-pix_fmt", "yuv420p",
                  "-g",           "30",        "-bsf:v",   "h264_mp4toannexb",
                  "-f",           "h264",      out});
    // waitForFinished() also returns false when ffmpeg could not be started, so a missing program
    // fails here and not later in the parser.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return false;
    clip->width = kWidth;
    clip->height = kHeight;
    clip->fps = 30;
    clip->path = out;
    return PhoneSim::splitAnnexB(QuibTest::readFile(out), &clip->config, &clip->frames, &clip->keyFrames);
}

} // namespace

class TestHelperAppSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        // Requests built on this base URL stay on this machine.
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        QVERIFY(encodeClip(m_dir.path(), &m_clip));
    }

    void toolBoxButtons()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        rig.device->setDeviceInfo("SimPhone", kWidth, kHeight);
        // This version is new enough for both buttons, so neither click below leads to a question
        // or an install.
        rig.sim->addPackage(kSerial, PhoneSim::Package{"zovo.quib.helper", "0.3.2.1", "/data/app/h/base.apk"});
        PhoneSim::SoundProvider sound(rig.sim, kSerial, PcmPattern::make);
        Config::instance()->setPhoneCursorEnabled(false);

        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        // Closing the window ends in the session's deletion. The QPointer then turns null, which
        // is how the end of this test notices it.
        QPointer<Device> device = new Device(p);
        SessionGuard guard(device);
        device->init();
        // The tool box is reached through the window, so wait until the window exists and is shown
        // before looking for its buttons.
        QTRY_VERIFY_WITH_TIMEOUT(device->videoScreen() && device->videoScreen()->isVisible(), kBoundMs);
        QUIBToolBox *box = device->videoScreen()->toolBox();
        auto *audio = box->findChild<QPushButton *>("btnAudio");
        auto *cursor = box->findChild<QPushButton *>("btnPhoneCursor");
        QVERIFY(audio && cursor);

        audio->click();
        QVERIFY(device->audioOutput()->isRunning());
        QVERIFY(audio->styleSheet().contains("audio_enable.png"));
        // The click switches isRunning() and the icon at once, while the connection is made in the
        // background. The count is therefore polled, here and after switching off.
        QTRY_COMPARE_WITH_TIMEOUT(sound.counters().open.load(), 1, kBoundMs);
        audio->click();
        QVERIFY(!device->audioOutput()->isRunning());
        QVERIFY(audio->styleSheet().contains("audio_disable.png"));
        QTRY_COMPARE_WITH_TIMEOUT(sound.counters().open.load(), 0, kBoundMs);

        QSignalSpy cursorState(device.data(), &Device::phoneCursorStateChange);
        cursor->click();
        QVERIFY(Config::instance()->getPhoneCursorEnabled());
        QVERIFY(cursor->styleSheet().contains("cursor_enable.png"));
        cursor->click();
        QVERIFY(!Config::instance()->getPhoneCursorEnabled());
        QVERIFY(cursor->styleSheet().contains("cursor_disable.png"));
        // One signal per click: on, then off.
        QCOMPARE(cursorState.count(), 2);

        // Playing when the user closes the window: the session goes, and with it
        // the sound thread and every adb child.
        audio->click();
        // Wait for a live stream before closing; otherwise the window could close before there is
        // a connection to take down.
        QTRY_COMPARE_WITH_TIMEOUT(sound.counters().open.load(), 1, kBoundMs);
        QCOMPARE(threadCount("AudioOutput"), 1);
        device->videoScreen()->close();
        // The session goes first. The phone's side of the connection, the sound thread and the adb
        // processes may take a little longer to end, so each is polled for zero by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!device, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(sound.counters().open.load(), 0, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(threadCount("AudioOutput"), 0, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(childProcesses(), 0, kBoundMs);
    }
};

QUIB_TEST_MAIN(TestHelperAppSession)
#include "tst_helperapp_session.moc"
