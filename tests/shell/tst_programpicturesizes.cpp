// The built program at the picture sizes of real phones, as a user meets them:
// the simulated phone streams the demo's 780x360 or a common phone's 1080x2340;
// the tool box's key-mapping button opens the editor over a screenshot of the
// picture; the picture's colours switch the scene and a scene's hot key
// switches back; the phone turns on its side, and the window, the editor's
// next screenshot and the keys follow. In the sanitizer build the program runs
// instrumented, so every conversion of a frame is checked as it happens. The
// test has an X server of its own: it finds the editor by its title and reads
// its pixels back, and another test's editor on a shared display would stand in
// for it or hide it.

#include "programrun.h"
#include "support/picturesizes.h"
#include "support/privatexmain.h"

#include <cstdio>

using namespace ShellTest;

namespace {

const QString kEditorTitle = QStringLiteral("^QUIB\\+ \\| Keyboard setting -- ");
const QString kGame = QStringLiteral("com.example.shooter");
// In no scene's finger print of the game's key map.
const QColor kPlain(0xd0, 0x60, 0x20);
// The finger print of the key map's vehicle scene: #20a0ff at (0.5, 0.08).
const QColor kVehicle(0x20, 0xa0, 0xff);
// The infantry scene's: white at (0.93, 0.12) and #e8e8e8 at (0.0625, 0.9).
const QColor kWhite(0xff, 0xff, 0xff);
const QColor kLightGrey(0xe8, 0xe8, 0xe8);

struct Geometry
{
    int width = 0;
    int height = 0;
};

Geometry geometryOf(const QString &window)
{
    Geometry g;
    const QStringList lines = run("xdotool", {"getwindowgeometry", "--shell", window}).split('\n');
    for (const QString &line : lines) {
        if (line.startsWith("WIDTH="))
            g.width = line.mid(6).toInt();
        else if (line.startsWith("HEIGHT="))
            g.height = line.mid(7).toInt();
    }
    return g;
}

// The tool box's first button, "Keys setting": the tool box is the 32-pixel
// strip at the right of the window's 10-pixel margin, below the 32-pixel tool
// bar, and the button its first 24-pixel square inside a 4-pixel margin.
void clickKeysSetting(const QString &window)
{
    const Geometry g = geometryOf(window);
    run("xdotool", {"mousemove", "--window", window, QString::number(g.width - 10 - 16), "58", "click", "1"});
}

} // namespace

class TestProgramPictureSizes : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // One second of one colour at a size, with the bottom-left quarter in
    // another when asked.
    PhoneSim::H264Clip clip(const QColor &colour, const QSize &size, const QColor &corner = QColor())
    {
        PhoneSim::H264EncodeOptions options;
        options.width = size.width();
        options.height = size.height();
        options.frames = 30;
        options.keyInterval = 30;
        options.indexBlocks = false;
        options.flatColour = colour.name().mid(1);
        if (corner.isValid())
            options.boxes << qMakePair(QRectF(0, 0.5, 0.5, 0.5), corner.name().mid(1));
        PhoneSim::H264Clip made;
        QString error;
        const QString name = colour.name().mid(1) + corner.name().mid(1) + QuibTest::sizeText(size);
        if (!PhoneSim::encodeH264(options, m_dir.path(), name, &made, &error))
            qWarning() << "no clip:" << error;
        return made;
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/adb"))
            QSKIP("adb is not installed");
        QVERIFY(m_dir.isValid());
    }

    // One function per size: a loaded machine's time is counted for each.
    void theDemosSize() { editorScenesAndTurns(QSize(780, 360)); }
    void aPhonesSize() { editorScenesAndTurns(QSize(1080, 2340)); }

private:
    void editorScenesAndTurns(const QSize &size)
    {
        const QSize turned = size.transposed();
        const PhoneSim::H264Clip plain = clip(kPlain, size);
        const PhoneSim::H264Clip vehicle = clip(kVehicle, size);
        const PhoneSim::H264Clip infantry = clip(kWhite, size, kLightGrey);
        const PhoneSim::H264Clip plainTurned = clip(kPlain, turned);
        const PhoneSim::H264Clip vehicleTurned = clip(kVehicle, turned);
        const PhoneSim::H264Clip infantryTurned = clip(kWhite, turned, kLightGrey);
        for (const PhoneSim::H264Clip *c : {&plain, &vehicle, &infantry, &plainTurned, &vehicleTurned, &infantryTurned})
            QVERIFY(!c->frames.isEmpty());

        ProgramRun program;
        QVERIFY(program.ready());
        // The user's own key map: the editor then offers no quick configuration.
        QVERIFY(storeKeyMap("keymapping/data/shooter.clear.json",
                            program.dataDir() + "/key_mappings/" + kGame + "/Sim_Phone/user.json"));
        const QString snapshot = program.dataDir() + "/screen_shots/snapshot.png";
        StreamingPhone phone(plain, kGame + "/.Main");
        phone.sim.setForwardProviderWait(5000);
        QVERIFY(phone.sim.start());
        program.routeAdbTo(phone.sim.port());
        QVERIFY(program.start());
        QString window;
        QVERIFY2(waitForWindow(kDeviceTitle, &window), qPrintable(program.output()));

        auto near2 = [](QPointF a, QPointF b) { return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01; };
        // A key's touch at the place wanted, as the phone receives it: (x, y)
        // as fractions, the picture size it was made for. The key is pressed
        // again until the touch comes; on a busy machine the touches of
        // earlier presses, of this key or the one before, may still be on
        // their way, and are passed over. Without the touch wanted, the last
        // touch seen is told.
        int seen = 0;
        auto touchFor = [&](const char *key, QPointF wanted, QPointF *at, QSize *frame) {
            bool touched = false;
            const bool found = QTest::qWaitFor(
                [&] {
                    const QList<PhoneSim::ControlRecord> records = phone.server.controlRecords();
                    for (int i = seen; i < records.size(); ++i) {
                        const PhoneSim::ControlRecord &r = records.at(i);
                        if (r.type == 2 && r.action == 0 && r.width > 0 && r.height > 0) {
                            touched = true;
                            *at = QPointF(double(r.x) / r.width, double(r.y) / r.height);
                            *frame = QSize(r.width, r.height);
                            if (near2(*at, wanted)) {
                                seen = records.size();
                                return true;
                            }
                        }
                    }
                    seen = records.size();
                    run("xdotool", {"windowfocus", "--sync", window});
                    run("xdotool", {"key", key});
                    return false;
                },
                kBoundMs);
            return found || touched;
        };

        // Opens the editor from the tool box, checks its screenshot and closes it.
        auto editorShows = [&](const QSize &expected, const QColor &colour) -> QString {
            QFile::remove(snapshot);
            QString editor;
            const bool opened = QTest::qWaitFor(
                [&] {
                    const QStringList editors = visibleWindows(kEditorTitle);
                    if (!editors.isEmpty()) {
                        editor = editors.first();
                        return true;
                    }
                    clickKeysSetting(window);
                    return false;
                },
                kBoundMs);
            if (!opened)
                return "no editor";
            const QImage shot(snapshot);
            if (shot.size() != expected)
                return QStringLiteral("screenshot of %1").arg(QuibTest::sizeText(shot.size()));
            const QRgb centre = shot.pixel(expected.width() / 2, expected.height() / 2);
            if (!near(centre, colour))
                return QStringLiteral("screenshot shows %1").arg(QColor(centre).name());
            // The editor shows that picture, under its 55 % black veil: a good
            // part of its window is the colour darkened.
            const QColor veiled(colour.red() * 115 / 255, colour.green() * 115 / 255, colour.blue() * 115 / 255);
            QString shown;
            QImage view;
            const bool showing = QTest::qWaitFor(
                [&] {
                    view = grabWindow(editor, m_dir.path());
                    int count = 0;
                    for (int y = 0; y < view.height(); y += 4)
                        for (int x = 0; x < view.width(); x += 4)
                            count += near(view.pixel(x, y), veiled) ? 1 : 0;
                    shown = QStringLiteral("%1 of %2 sampled pixels").arg(count).arg(view.width() * view.height() / 16);
                    return count * 16 * 20 > view.width() * view.height();
                },
                kBoundMs);
            if (!showing) {
                // What it showed, for a look.
                const QString seen =
                    QuibTest::buildDir() + "/screenshots/editor-not-showing-" + QuibTest::sizeText(expected) + ".png";
                QDir().mkpath(QFileInfo(seen).absolutePath());
                view.save(seen);
                return "the editor does not show the picture: " + shown + "; it showed " + seen;
            }
            requestClose(editor);
            if (!QTest::qWaitFor([&] { return visibleWindows(kEditorTitle).isEmpty(); }, kBoundMs))
                return "the editor stays";
            return {};
        };

        // The default scene: R reloads at (0.7, 0.85). The scenes follow the
        // picture's colours: the vehicle's blue, where H sounds the horn, and
        // the infantry's white and grey.
        auto sceneKeys = [&](const QSize &expected) -> QString {
            QPointF at;
            QSize frame;
            // What the phone received instead, when it was not the touch asked for.
            const auto got = [&](const char *what, bool touched) {
                return touched ? QStringLiteral("%1: a touch at (%2, %3) for %4")
                                     .arg(QLatin1String(what))
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(QuibTest::sizeText(frame))
                               : QStringLiteral("%1: no touch").arg(QLatin1String(what));
            };
            bool touched = touchFor("r", QPointF(0.7, 0.85), &at, &frame);
            if (!touched || frame != expected || !near2(at, QPointF(0.7, 0.85)))
                return got("reload", touched);
            phone.server.switchVideo(expected == size ? vehicle : vehicleTurned);
            touched = touchFor("h", QPointF(0.85, 0.7), &at, &frame);
            if (!touched || frame != expected || !near2(at, QPointF(0.85, 0.7)))
                return got("horn", touched);
            const QString error = editorShows(expected, kVehicle);
            if (!error.isEmpty())
                return error;
            phone.server.switchVideo(expected == size ? infantry : infantryTurned);
            touched = touchFor("r", QPointF(0.7, 0.85), &at, &frame);
            if (!touched || frame != expected || !near2(at, QPointF(0.7, 0.85)))
                return got("reload back in the infantry scene", touched);
            return {};
        };
        // A failure's message is cut short; the program's own words go whole to the log.
        const auto told = [&](const QString &error) {
            if (!error.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(program.output().right(20000)));
            return error;
        };
        QString error = told(sceneKeys(size));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The phone turns on its side: the window takes the new shape, the
        // editor the new screenshot, the scenes and keys the new size.
        const Geometry before = geometryOf(window);
        phone.server.switchVideo(plainTurned);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const Geometry now = geometryOf(window);
                         return (now.width > now.height) != (before.width > before.height);
                     },
                     kBoundMs),
                 qPrintable(program.output().right(3000)));
        error = told(sceneKeys(turned));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QVERIFY2(program.running(), qPrintable(program.output().right(4000)));
        const bool ended = program.quit();
        if (!ended)
            told(QStringLiteral("not ended"));
        QVERIFY2(ended, qPrintable(QStringLiteral("closed, the program %1").arg(program.endState())));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestProgramPictureSizes)
#include "tst_programpicturesizes.moc"
