// A session whose video thread is held inside the decoder (as a driver or a
// slow machine holds it) ends all the same: its wait for the thread gives up,
// the thread finishes the frame it was in once let go, ends by itself and takes
// its demuxer and decoder with it, and the next session shows its picture.

#include "device/session/device.h"
#include "device/window/videoscreen.h"
#include "foundation/util/lingeringthreads.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "devicerig.h"
#include "support/privatexmain.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>
#include <QWaitCondition>

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

using namespace DeviceTest;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const QColor kColour(0x30, 0xa0, 0x40);
// Far beyond the session's wait for its thread: only the test lets it go.
constexpr int kHoldMs = 60000;

// Holds the thread that decodes at one frame until the test lets it go.
struct Gate
{
    QMutex mutex;
    QWaitCondition changed;
    bool armed = false;
    bool held = false;
    bool open = false;

    void pass()
    {
        QMutexLocker locker(&mutex);
        if (!armed || open)
            return;
        armed = false;
        held = true;
        changed.wakeAll();
        const QDeadlineTimer deadline(kHoldMs);
        while (!open && !deadline.hasExpired())
            changed.wait(&mutex, deadline);
    }
    bool isHeld()
    {
        QMutexLocker locker(&mutex);
        return held;
    }
    void letGo()
    {
        QMutexLocker locker(&mutex);
        open = true;
        changed.wakeAll();
    }
};

// Lets the thread go however the test ends, before its session is deleted.
struct LetGo
{
    std::shared_ptr<Gate> gate;
    ~LetGo() { gate->letGo(); }
};

bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) <= 10 && qAbs(qGreen(pixel) - colour.green()) <= 10 &&
           qAbs(qBlue(pixel) - colour.blue()) <= 10;
}

} // namespace

class TestLingeringVideo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PhoneSim::H264Clip m_clip;

    static QYUVOpenGLWidget *glOf(Device *device)
    {
        return device && device->videoScreen() ? device->videoScreen()->glWidget() : nullptr;
    }

    // The phone's colour in the middle of the session's picture.
    static bool pictureShown(const QPointer<Device> &device)
    {
        return QTest::qWaitFor(
            [&] {
                QYUVOpenGLWidget *gl = glOf(device);
                if (!gl || gl->width() < 4)
                    return false;
                const QImage image = gl->grabFramebuffer();
                return !image.isNull() && near(image.pixel(image.width() / 2, image.height() / 2), kColour);
            },
            kBoundMs);
    }

    Device *newSession(Rig &rig)
    {
        rig.device->setVideo(m_clip, PhoneSim::VideoFault::None, 0, true);
        rig.device->setDeviceInfo(QByteArrayLiteral("SimPhone"), kWidth, kHeight);
        DeviceParams params;
        params.serial = kSerial;
        params.localPort = freePort();
        auto *device = new Device(params);
        device->init();
        return device;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        PhoneSim::H264EncodeOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.frames = 300;
        options.keyInterval = 30;
        options.indexBlocks = false;
        options.flatColour = kColour.name().mid(1);
        QString error;
        QVERIFY2(PhoneSim::encodeH264(options, m_dir.path(), QStringLiteral("flat"), &m_clip, &error),
                 qPrintable(error));
    }

    void cleanup() { Device::setTimingsForTesting(DeviceTimings()); }

    void heldPastTheSessionsEnd_data()
    {
        QTest::addColumn<bool>("afterPicture");
        // The connection fails: the window goes before the first picture.
        QTest::newRow("first frame") << false;
        QTest::newRow("after the picture") << true;
    }

    void heldPastTheSessionsEnd()
    {
        QFETCH(bool, afterPicture);
        DeviceTimings timings;
        timings.demuxerWaitMs = 300;
        // The session ends when the test closes its window, not before.
        timings.pictureWaitMs = 60000;
        Device::setTimingsForTesting(timings);

        auto rig = std::make_unique<Rig>();
        QVERIFY(rig->started);
        QPointer<Device> device = newSession(*rig);
        SessionGuard guard(device);
        QVERIFY(device->decoder() && device->demuxer());
        auto gate = std::make_shared<Gate>();
        LetGo letGo{gate};
        gate->armed = !afterPicture;
        device->decoder()->setDecodedHookForTesting([gate](const AVFrame *) { gate->pass(); });
        if (afterPicture) {
            QVERIFY(pictureShown(device));
            QMutexLocker locker(&gate->mutex);
            gate->armed = true;
        }
        QVERIFY(QTest::qWaitFor([&] { return gate->isHeld(); }, kBoundMs));

        const QPointer<Demuxer> demuxer = device->demuxer();
        const QPointer<Decoder> decoder = device->decoder();
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("the video thread of SIM0001 did not end within 300 ms; it is left "
                                                "to end by itself"));
        device->videoScreen()->close();
        QVERIFY(QTest::qWaitFor([&] { return device.isNull(); }, kBoundMs));
        // Still inside the decoder, with what it uses.
        QVERIFY(demuxer && demuxer->isRunning() && decoder);
        // Beside it, on a loaded machine, the window's drawing thread may be
        // finishing its frame.
        QVERIFY(LingeringThreads::stillRunning().contains("the video thread of SIM0001 still runs"));

        gate->letGo();
        QVERIFY(QTest::qWaitFor([&] { return demuxer.isNull() && decoder.isNull(); }, kBoundMs));
        QVERIFY(QTest::qWaitFor([] { return LingeringThreads::running() == 0; }, kBoundMs));

        // The program goes on: the next session shows its picture.
        rig.reset();
        rig = std::make_unique<Rig>();
        QVERIFY(rig->started);
        QPointer<Device> next = newSession(*rig);
        SessionGuard nextGuard(next);
        QVERIFY(pictureShown(next));
        delete next.data();
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestLingeringVideo)
#include "tst_lingeringvideo.moc"
