// Keys of every fixed kind made in the editor on the simulated phone's
// picture, saved, and played by the running session: the D-pad and a script
// key from a template, and the shooting mode moved by the mouse.

#include "editortestutil.h"
#include "phonelink/render/qyuvopenglwidget.h"

#include "device/devicerig.h"
#include "device/session/device.h"
#include "device/window/deviceopeners.h"
#include "device/window/videoscreen.h"
#include "editor/editoropener.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "keymapping/model/keymapstore.h"
#include "panels/qwertydialog.h"
#include "support/privatexmain.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>

using namespace DeviceTest;

namespace {

// The simulated phone reports these as its foreground package and its device name, and
// readUserKeyMapping() later looks the saved map up by the same pair. Were either to differ
// between the two places, the map would not be found.
const QString kGame = QStringLiteral("com.example.runner");
const QString kName = QStringLiteral("SimPhone");
// Shared by the clip, the reported device info and the expected screenshot size, so fractions of
// the frame mean the same place throughout.
constexpr int kWidth = 480;
constexpr int kHeight = 272;

// Needs an ffmpeg with libx264 on the path. The 600 frames at 30 a second give 20 seconds of
// picture, with a key frame at least once a second. On failure the clip is left without usable
// frames and the caller has to stop.
bool encodeClip(const QString &dir, PhoneSim::H264Clip *clip)
{
    const QString out = dir + "/clip.h264";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-hide_banner", "-loglevel", "error",    "-y",
                  "-f",           "lavfi",     "-i",       QString("testsrc2=s=%1x%2:r=30").arg(kWidth).arg(kHeight),
                  "-frames:v",    "600",       "-c:v",     "libx264",
                  "-preset",      "ultrafast", "-pix_fmt", "yuv420p",
                  "-g",           "30",        "-bsf:v",   "h264_mp4toannexb",
                  "-f",           "h264",      out});
    // waitForFinished() gives false both when ffmpeg cannot be started and when it is still
    // running after 60 seconds, so a machine without it fails here at once.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return false;
    clip->width = kWidth;
    clip->height = kHeight;
    clip->fps = 30;
    clip->path = out;
    return PhoneSim::splitAnnexB(QuibTest::readFile(out), &clip->config, &clip->frames, &clip->keyFrames);
}

KeyMapperManagerWindow *theEditor()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *e = qobject_cast<KeyMapperManagerWindow *>(w))
            return e;
    }
    return nullptr;
}

// Call this before the step that opens the key dialog. A modal dialog that runs its own event loop
// holds up the caller, but the timer still fires inside that loop and clicks the radio button
// there. The name is captured by value because the timer outlives this call.
void pickNext(const QString &keyName)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, keyName]() {
        if (auto *picker = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget())) {
            // Stopped before the click, so that no second tick can click again, and freed by
            // deleteLater() because the timer is still emitting its own signal.
            timer->stop();
            timer->deleteLater();
            picker->keyRadio(keyName)->click();
        }
    });
    timer->start();
}

} // namespace

class TestEditorKeysEndToEnd : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;
    // The rig and the device are made anew by the test and torn down in cleanup(); the clip above
    // is encoded once, in initTestCase().
    std::unique_ptr<Rig> m_rig;
    QPointer<Device> m_device;

    // The first touch down after the given record, as fractions of the frame.
    bool touchDownAfter(int before, QPointF *at)
    {
        // Polls until a match turns up or the bound passes; on false, *at is left as it was. The
        // caller takes the record count before sending its input, so older touches are skipped.
        // For example, x 96 in a width of 480 gives 0.2.
        return QTest::qWaitFor(
            [&] {
                const auto records = m_rig->device->controlRecords();
                for (int i = before; i < records.size(); ++i) {
                    const PhoneSim::ControlRecord &r = records.at(i);
                    // The size checks keep the divisions below from dividing by zero.
                    if (r.type == 2 && r.action == 0 && r.width > 0 && r.height > 0) {
                        *at = QPointF(double(r.x) / r.width, double(r.y) / r.height);
                        return true;
                    }
                }
                return false;
            },
            kBoundMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        QVERIFY(encodeClip(m_dir.path(), &m_clip));
        KeyMapEditorOpener::registerKeyMapEditorOpener();
    }

    // Runs after a failed check too, when any of these may still be null, which delete and reset()
    // accept. The device goes before the rig, so the session ends while its simulated phone still
    // exists.
    void cleanup()
    {
        delete theEditor();
        delete m_device.data();
        m_rig.reset();
    }

    void makeSaveAndPlay()
    {
        PhoneSim::Phone phone = Rig::defaultPhone();
        // Set before the rig is built, since the rig is given the phone in its constructor.
        phone.foregroundActivity = kGame + "/.Main";
        m_rig = std::make_unique<Rig>(phone);
        QVERIFY(m_rig->started);
        m_rig->device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        m_rig->device->setDeviceInfo(kName.toUtf8(), kWidth, kHeight);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new Device(p);
        // The spy is connected before init(), so a signal sent during that call is counted as
        // well.
        QSignalSpy front(m_device.data(), &Device::appBingToFront);
        m_device->init();
        QVERIFY(QTest::qWaitFor([&] { return m_device && !front.isEmpty(); }, kBoundMs));
        VideoScreen *screen = m_device->videoScreen();
        QVERIFY(screen);
        QSignalSpy shot(m_device.data(), &Device::screenshotFinish);
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Asked for again on each poll, so a request that brings no picture does not use
                // up the whole wait.
                m_device->onScreenShot();
                return !shot.isEmpty();
            },
            kBoundMs));

        screen->onKeyboardSettingClicked();
        KeyMapperManagerWindow *editor = theEditor();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QTRY_COMPARE_WITH_TIMEOUT(editor->screencap().size(), QSize(kWidth, kHeight), kBoundMs);

        // The D-pad on W A S D, the shooting mode on `, a script key on T
        // that taps the middle of the screen and frees the mouse.
        editor->form()->dpadGroupBox->setChecked(true);
        QVERIFY(editor->dpadNodeId() != -1);
        editor->form()->shootingGroupBox->setChecked(true);
        QVERIFY(editor->shootingNodeId() != -1);
        QAction *tapAndRelease = nullptr;
        for (QAction *a : editor->findChildren<QAction *>()) {
            // The parent test passes over an action with the same data outside a menu. There is no
            // break, so the last match would win.
            if (a->data().toString() == "1" && qobject_cast<QMenu *>(a->parent()))
                tapAndRelease = a;
        }
        QVERIFY(tapAndRelease);
        pickNext("T");
        tapAndRelease->trigger();
        {
            // It has to exist before the save shows its message box, and the block ends its life
            // right after the text is checked.
            EditorTest::BoxAnswerer ok;
            editor->on_saveButton_clicked();
            QCOMPARE(ok.texts, QStringList{"Successfully saved"});
        }
        KeyMapObj stored;
        // Read back from storage instead of from the editor's own map, so the checks below cover
        // the saving too. The shooting key pressed later also comes from here.
        stored.loadFromJson(readUserKeyMapping(kName, kGame));
        QCOMPARE(stored.getScenseCount(), 1);
        QVERIFY(stored.scenseHasDpad(stored.getScenseByIndex(0)->id));
        QCOMPARE(stored.getScenseByIndex(0)->mouse_move_mapping.size(), 1);
        const KeyMapObj::MouseMoveNode sight = stored.getScenseByIndex(0)->mouse_move_mapping.first();
        QCOMPARE(int(sight.node_type), int(KeyMapObj::MMT_FIRE));
        QCOMPARE(QPointF(sight.pos_x, sight.pos_y), QPointF(0.58, 0.5));

        screen->activateWindow();
        QTRY_VERIFY(screen->isActiveWindow());

        // W: the D-pad's finger goes down on its centre.
        int before = m_rig->device->controlRecords().size();
        QTest::keyPress(screen, Qt::Key_W);
        QPointF at;
        QVERIFY(touchDownAfter(before, &at));
        // The tolerance of 0.01 leaves room for whole pixels: about 4.8 across and 2.7 down on
        // this frame.
        QVERIFY2(qAbs(at.x() - 0.2) < 0.01 && qAbs(at.y() - 0.75) < 0.01, qPrintable(QString::number(at.x())));
        QTest::keyRelease(screen, Qt::Key_W);

        // T: the script taps the middle.
        before = m_rig->device->controlRecords().size();
        QTest::keyPress(screen, Qt::Key_T);
        QTest::keyRelease(screen, Qt::Key_T);
        QVERIFY(touchDownAfter(before, &at));
        QVERIFY2(qAbs(at.x() - 0.5) < 0.01 && qAbs(at.y() - 0.5) < 0.01, qPrintable(QString::number(at.x())));

        // The shooting key, then the mouse moving over the picture: the sight's
        // finger goes down at its place and follows the mouse.
        QTRY_VERIFY(screen->isActiveWindow());
        // Counted before the key, so the touch is found whether it follows the key press or one of
        // the moves.
        before = m_rig->device->controlRecords().size();
        const auto shootKey = Qt::Key(stored.getForceMouseMoveReleaseKey());
        QTest::keyPress(screen, shootKey);
        QTest::keyRelease(screen, shootKey);
        QWidget *video = screen->glWidget();
        QVERIFY(video);
        const QPoint centre = video->rect().center();
        for (int i = 0; i < 6; ++i) {
            // Alternates between 2 pixels left and 2 right of the centre: each event after the
            // first is a real move of 4 pixels, yet the pointer never drifts away.
            const QPointF local(centre + QPoint((i % 2) ? 2 : -2, 0));
            QMouseEvent move(QEvent::MouseMove, local, QPointF(video->mapToGlobal(local.toPoint())), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(video, &move);
            QTest::qWait(10);
        }
        QVERIFY(touchDownAfter(before, &at));
        // Wider than the bounds above, as the mouse may already have shifted the sight a little.
        QVERIFY2(qAbs(at.x() - 0.58) < 0.02 && qAbs(at.y() - 0.5) < 0.02,
                 qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestEditorKeysEndToEnd)
#include "tst_editorkeysendtoend.moc"
