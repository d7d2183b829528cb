// A key map made, saved and used end to end: a session on the simulated
// phone, the editor opened from its window, a tap added by clicking the
// phone's picture, saved, and the running session's key press touching there.

#include "editortestutil.h"

#include "device/devicerig.h"
#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/deviceopeners.h"
#include "device/window/videoscreen.h"
#include "editor/editoropener.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "editor/keysstagewidget.h"
#include "foundation/widgets/toast.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "panels/qwertydialog.h"
#include "support/testmain.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace DeviceTest;

namespace {

const QString kGame = QStringLiteral("com.example.shooter");
const QString kName = QStringLiteral("SimPhone");
// The clip and the reported device size share these pixels, so a decoded screenshot must come out
// at exactly 480 x 272 and the stage must take a ratio of about 1.765.
constexpr int kWidth = 480;
constexpr int kHeight = 272;
const QColor kColour(0x30, 0x90, 0xc0);

// A clip of one flat colour, so the picture can be read back anywhere.
bool encodeFlatClip(const QString &dir, PhoneSim::H264Clip *clip, const QColor &colour = kColour)
{
    PhoneSim::H264EncodeOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 600;
    options.keyInterval = 30;
    options.indexBlocks = false;
    // QColor::name() gives "#3090c0" and mid(1) drops the hash, so the encoder gets "3090c0". The
    // same text goes into the clip's name, which keeps clips of two colours apart in one
    // directory.
    options.flatColour = colour.name().mid(1);
    return PhoneSim::encodeH264(options, dir, QStringLiteral("flat") + options.flatColour, clip, nullptr);
}

// Picks the key in the next key picker, as a click on the stage opens one.
void pickNext(const QString &key)
{
    // Call this before the click that opens the picker: the timer fires from whichever event loop
    // is running then, the picker's own included. It tries once, 50 ms later, and does nothing if
    // no QwertyDialog is the active modal widget at that moment.
    QTimer::singleShot(50, [key]() {
        if (auto *dialog = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget()))
            dialog->keyRadio(key)->click();
    });
}

// The first touch down the phone received after the first `skip` records.
bool waitForTouchDown(PhoneSim::DeviceServerSim *phone, int skip, PhoneSim::ControlRecord *down)
{
    // Each poll scans again from `skip`, so the caller takes the record count just before its key
    // press and older touches cannot match. On a timeout the result is false and *down keeps its
    // former value.
    return QTest::qWaitFor(
        [&] {
            const auto records = phone->controlRecords();
            for (int i = skip; i < records.size(); ++i) {
                const PhoneSim::ControlRecord &r = records.at(i);
                if (r.type == 2 && r.action == 0) {
                    *down = r;
                    return true;
                }
            }
            return false;
        },
        kBoundMs);
}

// Each channel is compared on its own because lossy video shifts colours slightly. With a
// tolerance of 10, a red of 0x30 (48) accepts 38 to 58.
bool near(QRgb pixel, const QColor &colour, int tolerance = 10)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Looks through the application's top-level widgets, so it finds an editor that the opener made
// without handing it to the test. The list is a separate copy, which lets cleanup() delete the
// editors while walking it.
QList<KeyMapperManagerWindow *> editors()
{
    QList<KeyMapperManagerWindow *> list;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *e = qobject_cast<KeyMapperManagerWindow *>(w))
            list << e;
    }
    return list;
}

// A session that has not learnt its foreground game yet.
class NoGameDevice : public Device
{
public:
    using Device::Device;
    // An empty package name is what makes openKeyMapEditor() refuse in
    // refusedWhileTheGameIsUnknown().
    QString getRunningPackage() override { return QString(); }
};

} // namespace

// The clip and the opener's registration are made once and shared, while the simulated phone and
// the session belong to one test and are torn down in cleanup(). The long test runs as one chain:
// each stage builds on the editor, the saved keys and the phone left by the one before, so its
// steps cannot be reordered.
class TestEditorEndToEnd : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;
    std::unique_ptr<Rig> m_rig;
    // A QPointer, because the session can be destroyed during a test: it turns null by itself, and
    // the unplug step waits for exactly that.
    QPointer<Device> m_device;

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        QVERIFY(encodeFlatClip(m_dir.path(), &m_clip));
        // The phone's window reaches the editor through DeviceOpeners, so the opener has to be
        // registered before a test asks for an editor.
        KeyMapEditorOpener::registerKeyMapEditorOpener();
        QVERIFY(DeviceOpeners::hasKeyMapEditorOpener());
    }

    void cleanup()
    {
        // Editors go first, then the session, then the simulated phone the session talks to. Qt
        // Test runs this after a failed check too, so some of them may be gone already; deleting
        // through a null QPointer does nothing.
        for (KeyMapperManagerWindow *e : editors())
            delete e;
        delete m_device.data();
        m_rig.reset();
    }

    void refusedWhileTheGameIsUnknown()
    {
        DeviceParams p;
        p.serial = kSerial;
        // Never initialised and without a rig: the refusal has to come from the package name
        // alone, before any phone is needed.
        NoGameDevice device(p);
        QVERIFY(!DeviceOpeners::openKeyMapEditor(&device));
        QVERIFY(editors().isEmpty());
        QCOMPARE(Toast::instance()->label()->text(), KeyMapEditorOpener::packageUnknownText());
    }

    void makeSaveAndUseATap()
    {
        PhoneSim::Phone phone = Rig::defaultPhone();
        // The activity is "com.example.shooter/.Main"; the editor must later report only the part
        // before the slash as its package.
        phone.foregroundActivity = kGame + "/.Main";
        m_rig = std::make_unique<Rig>(phone);
        QVERIFY(m_rig->started);
        m_rig->device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        m_rig->device->setDeviceInfo(kName.toUtf8(), kWidth, kHeight);
        DeviceParams p;
        p.serial = kSerial;
        p.localPort = freePort();
        m_device = new Device(p);
        // The spy is connected before init() so that an early signal is not missed. The wait also
        // tests m_device, which would turn null if the session ended while events are processed.
        QSignalSpy front(m_device.data(), &Device::appBingToFront);
        m_device->init();
        QVERIFY(QTest::qWaitFor([&] { return m_device && !front.isEmpty(); }, kBoundMs));
        VideoScreen *screen = m_device->videoScreen();
        QVERIFY(screen);
        // A frame has been decoded before the editor asks for its screenshot.
        QSignalSpy shot(m_device.data(), &Device::screenshotFinish);
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The request is repeated on every poll, so one that brings no signal does not end
                // the wait.
                m_device->onScreenShot();
                return !shot.isEmpty();
            },
            kBoundMs));

        screen->onKeyboardSettingClicked();
        QCOMPARE(editors().size(), 1);
        KeyMapperManagerWindow *editor = editors().first();
        QCOMPARE(editor->packageName(), kGame);
        QCOMPARE(editor->modelName(), kName);
        QCOMPARE(editor->serial(), kSerial);
        // A second click on the same button must come back to the open editor, so the count stays
        // at one.
        screen->onKeyboardSettingClicked();
        QCOMPARE(editors().size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(editor));

        // The first screenshot is the phone's decoded picture.
        QTRY_COMPARE_WITH_TIMEOUT(editor->screencap().size(), QSize(kWidth, kHeight), kBoundMs);
        const QImage picture = editor->screencap().toImage();
        QVERIFY(near(picture.pixel(kWidth / 2, kHeight / 2), kColour));
        // Waits for a laid-out stage, since the positions below are divided by its width less one.
        QTRY_VERIFY(editor->stage()->width() > 1);
        const double ratio = double(editor->stage()->width()) / editor->stage()->height();
        QVERIFY(qAbs(ratio - double(kWidth) / kHeight) < 0.02);

        // Click the picture at 30 % / 40 % and pick K.
        KeysStageWidget *stage = editor->stage();
        // Pixels 0 to width - 1 stand for the fractions 0 to 1. On a stage 1000 wide, 0.3 * 999 =
        // 299.7 rounds to pixel 300.
        const QPoint at(qRound(0.3 * (stage->width() - 1)), qRound(0.4 * (stage->height() - 1)));
        pickNext("K");
        QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, at);
        // The expected fraction is worked out from the rounded pixel, not taken as 0.3: pixel 300
        // of 1000 gives 300 / 999 = 0.3003. Rounding the click therefore adds nothing to the error
        // measured later.
        const double fx = double(at.x()) / (stage->width() - 1);
        const double fy = double(at.y()) / (stage->height() - 1);

        QSignalSpy saved(editor, &KeyMapperManagerWindow::keyMapSaved);
        {
            // The answerer must exist before the save, which stays in its message box until
            // somebody answers it. The block ends it before the next step.
            EditorTest::BoxAnswerer ok;
            editor->on_saveButton_clicked();
            QCOMPARE(ok.texts, QStringList{"Successfully saved"});
        }
        QCOMPARE(saved.size(), 1);

        // The running session now taps there for K.
        const int before = m_rig->device->controlRecords().size();
        screen->activateWindow();
        QTest::keyPress(screen, Qt::Key_K);
        QTest::keyRelease(screen, Qt::Key_K);
        PhoneSim::ControlRecord down;
        QVERIFY(waitForTouchDown(m_rig->device, before, &down));
        QVERIFY(down.width > 0 && down.height > 0);
        // The record carries a pixel position with the size it refers to, so dividing gives a
        // fraction that can be compared with the editor's whatever the two sizes are. A difference
        // of 0.01 is 4.8 pixels on a width of 480.
        QVERIFY2(qAbs(double(down.x) / down.width - fx) < 0.01, qPrintable(down.describe()));
        QVERIFY2(qAbs(double(down.y) / down.height - fy) < 0.01, qPrintable(down.describe()));

        // An edit not saved yet, then the phone is unplugged: the editor
        // outlives its session, says its phone is gone, keeps the edit, and a
        // save still writes it.
        pickNext("L");
        QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, QPoint(stage->width() / 2, stage->height() / 2));
        QVERIFY(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, kBoundMs));
        // Tells whether the editor still exists after the unplug, before the plain pointer is used
        // again.
        QPointer<KeyMapperManagerWindow> guard = editor;
        QVERIFY(!editor->isPhoneGone());
        m_rig->sim->unplugPhone(kSerial);
        QVERIFY(QTest::qWaitFor([&] { return m_device.isNull(); }, kBoundMs));
        QVERIFY(guard);
        QVERIFY(editor->isPhoneGone());
        QVERIFY(editor->form()->phoneGoneLabel->isVisible());
        QVERIFY(editor->form()->phoneGoneLabel->text().startsWith("The phone is disconnected."));
        QVERIFY(!editor->form()->refreshButton->isEnabled());
        QVERIFY(!editor->form()->actionScreencap_from_devices->isEnabled());
        QVERIFY(!editor->form()->actionShow_pointer->isEnabled());
        // Leaves time for the notice to be painted; the picture is saved for looking at and no
        // check reads it.
        QTest::qWait(100);
        const QString shots = QuibTest::buildDir() + "/screenshots";
        QDir().mkpath(shots);
        editor->grab().save(shots + "/editor-phone-gone.png");

        // The file from the first save already holds K. Removing it proves that both keys below
        // were written by this save.
        QFile::remove(editor->userKeyMappingPath());
        {
            EditorTest::BoxAnswerer ok;
            editor->on_saveButton_clicked();
            QCOMPARE(ok.texts, QStringList{"Successfully saved"});
        }
        const QByteArray written = QuibTest::readFile(editor->userKeyMappingPath());
        QVERIFY(written.contains("\"Key_K\""));
        QVERIFY(written.contains("\"Key_L\""));

        // The phone is plugged in again and the launcher connects it: the editor
        // says its phone is back and works with the new session, which shows
        // another picture now.
        const QColor backColour(0xc0, 0x60, 0x30);
        PhoneSim::H264Clip backClip;
        QVERIFY(encodeFlatClip(m_dir.path(), &backClip, backColour));
        m_rig->device->setVideo(backClip, PhoneSim::VideoFault::None, 0, true);
        m_rig->sim->addPhone(phone);
        // The serial stays the same, which makes this the same phone to the editor; only the local
        // port is new.
        DeviceParams again = p;
        again.localPort = freePort();
        QVERIFY(DeviceManager::instance()->connectDevice(again));
        m_device = DeviceManager::instance()->getDevice(kSerial);
        QVERIFY(m_device);
        // Connected before the waits below run the event loop, as the signal may arrive during any
        // of them. It is read only before the M tap.
        QSignalSpy frontAgain(m_device.data(), &Device::appBingToFront);
        QVERIFY(QTest::qWaitFor([&] { return !editor->isPhoneGone(); }, kBoundMs));
        QVERIFY(editor->form()->phoneGoneLabel->isVisible());
        QCOMPARE(editor->form()->phoneGoneLabel->text(), QString("The phone is connected again."));
        QVERIFY(editor->form()->refreshButton->isEnabled());
        QVERIFY(editor->form()->actionScreencap_from_devices->isEnabled());
        QVERIFY(editor->form()->actionShow_pointer->isEnabled());
        // The new window takes the editor as its own: no second one.
        VideoScreen *screenAgain = m_device->videoScreen();
        QVERIFY(screenAgain);
        QCOMPARE(screenAgain->keyMapperWindow(), static_cast<QWidget *>(editor));
        screenAgain->onKeyboardSettingClicked();
        QCOMPARE(editors().size(), 1);
        QTest::qWait(100);
        editor->grab().save(shots + "/editor-phone-back.png");

        // Its screenshot comes from the new session.
        QVERIFY(QTest::qWaitFor(
            [&] {
                editor->form()->refreshButton->click();
                QTest::qWait(50);
                const QImage now = editor->screencap().toImage();
                // The size is tested first, so pixel() is not called on an empty or differently
                // sized picture. Refresh is clicked again on each poll until the new session's
                // colour shows.
                return now.size() == QSize(kWidth, kHeight) && near(now.pixel(kWidth / 2, kHeight / 2), backColour);
            },
            kBoundMs));

        // A tap made now and saved works in the running session at once.
        QVERIFY(QTest::qWaitFor([&] { return !frontAgain.isEmpty(); }, kBoundMs));
        // Away from K at 30 % / 40 % and L in the middle, so a touch sent for either of those
        // would fail the position checks.
        const QPoint third(qRound(0.7 * (stage->width() - 1)), qRound(0.2 * (stage->height() - 1)));
        pickNext("M");
        QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, third);
        QVERIFY(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, kBoundMs));
        {
            EditorTest::BoxAnswerer ok;
            editor->on_saveButton_clicked();
            QCOMPARE(ok.texts, QStringList{"Successfully saved"});
        }
        // A fresh count, because the records still include the touch sent for K.
        const int beforeM = m_rig->device->controlRecords().size();
        screenAgain->activateWindow();
        QTest::keyPress(screenAgain, Qt::Key_M);
        QTest::keyRelease(screenAgain, Qt::Key_M);
        QVERIFY(waitForTouchDown(m_rig->device, beforeM, &down));
        QVERIFY2(qAbs(double(down.x) / down.width - double(third.x()) / (stage->width() - 1)) < 0.01,
                 qPrintable(down.describe()));
        QVERIFY2(qAbs(double(down.y) / down.height - double(third.y()) / (stage->height() - 1)) < 0.01,
                 qPrintable(down.describe()));
    }
};

QUIB_TEST_MAIN(TestEditorEndToEnd)
#include "tst_editorendtoend.moc"
