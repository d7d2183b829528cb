// A scene switch from real decoded video: the simulated phone streams a solid
// colour as H.264 through adb and the tunnel, the GL view samples the decoded
// picture, the detector recognises the scene, and a key then taps that scene's
// point at the phone's end of the control socket.
#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/model/keymapobj.h"
#include "keymapping/scene/scensedetector.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/server/server.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "render/yuvframes.h"
#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/testports.h"

#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

using PhoneSim::DeviceServerSim;
using PhoneSim::H264Clip;
using PhoneSim::PhoneSimulator;

namespace {

using QuibTest::freePort;

constexpr int kBoundMs = 20000;
const QString kSerial = QStringLiteral("SCN0001");
// The picture, the size the phone reports and the widget all use these numbers, so a key map's
// fractions turn into phone pixels with no scaling between them.
constexpr int kWidth = 180;
constexpr int kHeight = 320;

// Fills the clip only when ffmpeg has succeeded; otherwise it returns false with the reason in
// error. The PNG is looped into eight frames with no B-frames, so they are decoded in the order
// they are shown, and with a key frame at least every fourth.
bool encodeSolid(const QString &dir, const QColor &color, H264Clip *clip, QString *error)
{
    const QString png = dir + "/solid.png";
    const QString out = dir + "/solid.h264";
    if (!quadrantImage(kWidth, kHeight, Quadrants{color, color, color, color}).save(png)) {
        *error = "cannot write the picture";
        return false;
    }
    QProcess ffmpeg;
    ffmpeg.start(QStandardPaths::findExecutable("ffmpeg"),
                 {"-v", "error", "-y",      "-loop",    "1",         "-i",  png,    "-frames:v",
                  "8",  "-c:v",  "libx264", "-preset",  "ultrafast", "-qp", "10",   "-bf",
                  "0",  "-g",    "4",       "-pix_fmt", "yuv420p",   "-f",  "h264", out});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        *error = "ffmpeg failed: " + QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        return false;
    }
    clip->width = kWidth;
    clip->height = kHeight;
    clip->path = out;
    if (!PhoneSim::splitAnnexB(QuibTest::readFile(out), &clip->config, &clip->frames, &clip->keyFrames)) {
        *error = "cannot split the encoded stream";
        return false;
    }
    return true;
}

// The key map in its stored form, enciphered by our tool.
QString storedKeyMap(const QString &dir)
{
    const QString out = dir + "/race.json";
    QProcess p;
    p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher",
            {QuibTest::fixturePath("scene/data/race.clear.json"), out});
    // An empty string tells the caller that the tool did not start, did not finish in time or
    // failed.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(QuibTest::readFile(out));
}

} // namespace

// The temporary directory holds the picture, the encoded stream, the key map and the jar, and is
// removed along with the test object.
class TestSceneEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        Config::instance()->init();
        Config::instance()->setPhoneCursorEnabled(false);
        const QString jar = m_dir.filePath("server.jar");
        // The space after \x04 has to stay: the d and e of "device" are hex digits and would
        // otherwise be read as part of the escape.
        QVERIFY(QuibTest::writeFile(jar, QByteArray("PK\x03\x04 device server ") + QByteArray(2000, 'j')));
        qputenv("QUIB_ANDROID_SERVER_PATH", jar.toLocal8Bit());
    }

    // All signals are connected before the server starts, so nothing sent early is missed. From
    // then on each step runs from the event loop inside the waits, and the key is pressed only
    // after the stream has ended and the scene is settled.
    void colourSwitchesTheScene()
    {
        H264Clip clip;
        QString error;
        // This red has to match the finger print of Race in race.clear.json, since nothing else in
        // the test says which scene to pick.
        QVERIFY2(encodeSolid(m_dir.path(), QColor(0xc8, 0x28, 0x28), &clip, &error), qPrintable(error));
        const QString keyMap = storedKeyMap(m_dir.path());
        QVERIFY(!keyMap.isEmpty());

        PhoneSimulator sim;
        sim.addPhone(kSerial);
        QVERIFY(sim.start());
        sim.routeAdbClients();
        DeviceServerSim phone(&sim);
        phone.setDeviceInfo("Race Phone", quint16(kWidth), quint16(kHeight));
        phone.setVideo(clip);

        // The engine, the detector and the view, wired as a session does.
        InputMappingController controller(keyMap);
        KeyMapObj *doc = controller.getKeyMapObj();
        QVERIFY(doc);
        // Scenes are compared by id, which is what scenseChange and scenseUpdate carry as their
        // first argument.
        const int menu = doc->getScenseByName("Menu")->id;
        const int race = doc->getScenseByName("Race")->id;
        QSignalSpy engineScenes(&controller, &InputMappingController::scenseUpdate);
        ScenseDetector detector;
        detector.loadScenses(doc);
        QSignalSpy detected(&detector, &ScenseDetector::scenseChange);
        connect(&detector, &ScenseDetector::scenseChange, &controller, &InputMappingController::onScenseChange);

        QYUVOpenGLWidget widget;
        widget.resize(kWidth, kHeight);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, kBoundMs));
        // The view's clock moves only when a frame arrives, by 100 ms each time: the eight frames
        // come at 1100 to 1800 however slow the machine is.
        qint64 now = 1000;
        widget.setClockForTesting([&now] { return now; });
        widget.setColorSampleEnabled(true);
        // The points of all scenes are registered, not only those of Race, so that the detector
        // has samples for every scene it may compare.
        for (int i = 0; i < doc->getScenseCount(); ++i) {
            for (const KeyMapObj::FingerPrintPoint &p : doc->getScenseByIndex(i)->finger_print_points)
                widget.addColorPoint(p.id, QPointF(p.pos_x, p.pos_y));
        }
        connect(&widget, &QYUVOpenGLWidget::colorSimpleFinished, &detector, [&] {
            // The detector gets the address of a local, which is valid only during this call.
            const SampledColorHash samples = widget.colorResults();
            detector.doEmitScenseChangeSignal(&samples);
        });

        // The callback holds the widget and the clock by reference. The decoder is declared after
        // both and so is destroyed before them; the demuxer, declared later still, goes before the
        // decoder it feeds.
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            now += 100;
            widget.renderFrame(w, h, y, u, v, ly, lu, lv);
        });
        Demuxer demuxer;
        Server server;
        server.init();
        QSignalSpy connected(&server, &Server::connectToResult);
        // The control and video sockets are asked for only after connectToResult, and this is the
        // step that leads there: connectTo is called once the server reports a good start.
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
        controller.setControlSocket(server.getControlSocket());

        QVERIFY(decoder.open());
        demuxer.setFpsCounter(decoder.getFpsCounter());
        // A direct connection runs push in the emitting thread before the emission returns, so
        // nothing is queued. The decoder is already open here, and decoding starts last, so the
        // first frame finds everything in place.
        connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
        QSignalSpy stopped(&demuxer, &Demuxer::onStreamStop);
        demuxer.installVideoSocket(server.removeVideoSocket());
        QVERIFY(demuxer.startDecode());

        // The engine starts in the default scene; the picture says Race.
        QCOMPARE(engineScenes.size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(detected.size() >= 1, kBoundMs);
        QCOMPARE(detected.at(0).at(0).toInt(), race);
        QVERIFY(!engineScenes.isEmpty());
        QCOMPARE(engineScenes.last().at(0).toInt(), race);
        // If both names gave the same id, the comparisons above would prove nothing.
        QVERIFY(race != menu);
        QTRY_VERIFY_WITH_TIMEOUT(stopped.size() == 1, kBoundMs);
        // Once the demuxer has finished, one more pass of the event loop delivers what is still
        // queued. Only then does the count cover the whole clip: eight equal frames must give one
        // scene change, not one each.
        demuxer.waitDecode();
        QCoreApplication::processEvents();
        QCOMPARE(detected.size(), 1);

        QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier);
        controller.onKeyEvent(&press, QSize(kWidth, kHeight), widget.size());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_E, Qt::NoModifier);
        controller.onKeyEvent(&release, QSize(kWidth, kHeight), widget.size());
        // Keeps only records of type 2, so other control messages do not disturb the comparison.
        // The whole list is compared, so an extra touch fails as well. The expected point is 0.8 *
        // 180 = 144 and 0.25 * 320 = 80, with action 0 for down and 1 for up, both by pointer 0.
        auto touches = [&phone] {
            QStringList out;
            for (const PhoneSim::ControlRecord &r : phone.controlRecords()) {
                if (r.type == 2)
                    out << QString("%1 %2 %3,%4 of %5x%6")
                               .arg(r.action)
                               .arg(r.pointerId)
                               .arg(r.x)
                               .arg(r.y)
                               .arg(r.width)
                               .arg(r.height);
            }
            return out;
        };
        // Down at Race's point (0.8, 0.25), and up there 20 to 29 ms later.
        QTRY_COMPARE_WITH_TIMEOUT(touches(), QStringList({"0 0 144,80 of 180x320", "1 0 144,80 of 180x320"}), kBoundMs);

        // The server and the decoder are shut down and the adb routing is undone while the
        // simulator still exists; it is destroyed at the end of this scope.
        server.stop();
        decoder.close();
        PhoneSimulator::unrouteAdbClients();
    }
};

QUIB_TEST_MAIN(TestSceneEndToEnd)
#include "tst_scene_endtoend.moc"
