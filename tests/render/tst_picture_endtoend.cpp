// The picture end to end: the simulated phone streams H.264 of known colour
// blocks through adb and the tunnel; Server, Demuxer and Decoder carry it; the
// widget draws it. The read-back and the colour samples must show the blocks
// where they are on the phone, top row at the top.
#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/server/server.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testports.h"
#include "yuvframes.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>

using PhoneSim::DeviceServerSim;
using PhoneSim::H264Clip;
using PhoneSim::PhoneSimulator;

namespace {

using QuibTest::freePort;

// Upper bound in milliseconds for each wait below; a wait ends as soon as its condition holds, so
// a fast run does not pay for it.
constexpr int kBoundMs = 20000;
const QString kSerial = QStringLiteral("PIC0001");

// Known blocks, encoded by the ffmpeg command line (libx264) and cut into the
// access units the phone sends.
bool encodeBlocks(const QString &dir, int width, int height, int frames, const Quadrants &colors, H264Clip *clip,
                  QString *error)
{
    const QString png = dir + "/blocks.png";
    const QString out = dir + "/blocks.h264";
    if (!quadrantImage(width, height, colors).save(png)) {
        *error = "cannot write the block picture";
        return false;
    }
    QProcess ffmpeg;
    // The loop option repeats the one picture without end, so the frame count is what stops
    // ffmpeg. Without B-frames the units come in display order. A group length of 5 puts key
    // frames at 0, 5 and 10 of the 12 frames used below, and the low quantiser keeps the flat
    // colours close to the source.
    ffmpeg.start(QStandardPaths::findExecutable("ffmpeg"),
                 {"-v",   "error",    "-y",      "-loop",     "1",    "-i", png,   "-frames:v", QString::number(frames),
                  "-c:v", "libx264",  "-preset", "ultrafast", "-qp",  "10", "-bf", "0",         "-g",
                  "5",    "-pix_fmt", "yuv420p", "-f",        "h264", out});
    // An ffmpeg that never started ends here too: waitForFinished returns false, and the exit code
    // is not looked at.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        *error = "ffmpeg failed: " + QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        return false;
    }
    clip->width = width;
    clip->height = height;
    clip->path = out;
    // By now the clip already holds size and path, so after a false return it is half filled and
    // must not be streamed.
    if (!PhoneSim::splitAnnexB(QuibTest::readFile(out), &clip->config, &clip->frames, &clip->keyFrames)) {
        *error = "cannot split the encoded stream";
        return false;
    }
    return true;
}

} // namespace

// Qt Test runs initTestCase before the other slot, which relies on the environment set there. The
// jar, the picture and the encoded stream share m_dir and go with it.
class TestPictureEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        // Set before the path is reset, so a lookup made after the reset finds this value.
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        Config::instance()->init();
        const QString jar = m_dir.filePath("server.jar");
        QVERIFY(QuibTest::writeFile(jar, QByteArray("PK\x03\x04 device server ") + QByteArray(2000, 'j')));
        qputenv("QUIB_ANDROID_SERVER_PATH", jar.toLocal8Bit());
    }

    void blocksArriveWhereTheyBelong()
    {
        // Portrait like a phone, and a width that pads the decoder's rows.
        const int width = 180;
        const int height = 320;
        const Quadrants colors = defaultQuadrants();
        H264Clip clip;
        QString error;
        QVERIFY2(encodeBlocks(m_dir.path(), width, height, 12, colors, &clip, &error), qPrintable(error));

        PhoneSimulator sim;
        sim.addPhone(kSerial);
        QVERIFY(sim.start());
        sim.routeAdbClients();
        DeviceServerSim phone(&sim);
        phone.setDeviceInfo("Block Phone", quint16(width), quint16(height));
        phone.setVideo(clip);

        QYUVOpenGLWidget widget;
        widget.resize(270, 480);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, kBoundMs));
        qint64 now = 1000;
        widget.setClockForTesting([&now] { return now; });
        widget.setColorSampleEnabled(true);
        // Same order as the expected colours. The centres lie far from the block edges, where
        // subsampled chroma and compression mix neighbouring colours.
        const QPointF centres[4] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
        const QColor expected[4] = {colors.topLeft, colors.topRight, colors.bottomLeft, colors.bottomRight};
        for (int i = 0; i < 4; ++i)
            widget.addColorPoint(10 + i, centres[i]);

        std::atomic<int> rendered{0};
        // The clock moves before the frame is handed over, so sampling caused by that frame
        // already sees the new time.
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            now += 100; // each frame is a new sampling period
            widget.renderFrame(w, h, y, u, v, ly, lu, lv);
            ++rendered;
        });
        Demuxer demuxer;

        Server server;
        server.init();
        QSignalSpy connected(&server, &Server::connectToResult);
        // connectTo has to wait for a successful start, so it is called from the result signal and
        // not right after start().
        connect(&server, &Server::serverStartResult, &server, [&server](bool ok, int) {
            if (ok)
                server.connectTo();
        });
        ServerParams params;
        params.serial = kSerial;
        params.localPort = freePort();
        QVERIFY(server.start(params));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, kBoundMs);
        QCOMPARE(connected.at(0).at(0).toBool(), true);
        // Name and size are the ones given to setDeviceInfo; they must have come through the
        // connection before any video is decoded.
        QCOMPARE(connected.at(0).at(1).toString(), QString("Block Phone"));
        QCOMPARE(connected.at(0).at(2).toSize(), QSize(width, height));

        // The decoder is open, and both the frame connection and the stop spy are in place, before
        // startDecode, so neither the first packet nor an early end of stream is missed.
        QVERIFY(decoder.open());
        demuxer.setFpsCounter(decoder.getFpsCounter());
        // A direct connection runs push inside the emit, on the emitting thread, so packets need
        // no event loop and each is pushed before the emitter goes on.
        connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
        QSignalSpy stopped(&demuxer, &Demuxer::onStreamStop);
        demuxer.installVideoSocket(server.removeVideoSocket());
        QVERIFY(demuxer.startDecode());

        // Newest wins in the frame buffer, so not every frame is drawn; the last
        // one always is.
        QTRY_VERIFY_WITH_TIMEOUT(stopped.size() == 1 && rendered > 0, kBoundMs);
        // The stream has ended, but events may still be queued; they are delivered before the size
        // and the picture are read.
        demuxer.waitDecode();
        QCoreApplication::processEvents();
        QCOMPARE(widget.frameSize(), QSize(width, height));

        const QImage grab = widget.grabFramebuffer();
        for (int i = 0; i < 4; ++i) {
            // Scaled by the size of the grab, not of the widget, as the read-back is in device
            // pixels. For a grab 270 wide, 0.25 gives 67.5, cut to 67.
            const QPoint at(int(centres[i].x() * grab.width()), int(centres[i].y() * grab.height()));
            const QRgb got = grab.pixel(at);
            // The tolerance leaves room for H.264 and the 8-bit YUV round trip. A picture upside
            // down would show block 2 where block 0 is expected.
            QVERIFY2(colorDistance(got, expected[i].rgb()) <= 8,
                     qPrintable(QString("block %1 drawn as %2").arg(i).arg(got, 8, 16)));

            // The sampled colour is a result of its own beside the drawn pixels, so it is checked
            // against the source separately.
            SampledColor sample = 0;
            QVERIFY(widget.colorResult(10 + i, sample));
            const QRgb sampled = sampleRgb(sample);
            QVERIFY2(colorDistance(sampled, expected[i].rgb()) <= 8,
                     qPrintable(QString("block %1 sampled as %2").arg(i).arg(sampled, 8, 16)));
        }

        // The server stops before the adb routing is undone, and the routing is undone while sim
        // still exists.
        server.stop();
        decoder.close();
        PhoneSimulator::unrouteAdbClients();
    }
};

QUIB_TEST_MAIN(TestPictureEndToEnd)
#include "tst_picture_endtoend.moc"
