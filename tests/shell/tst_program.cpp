// The built program as a user runs it: installed with `cmake --install` into a
// folder of its own, a temporary HOME, its own X server, adb routed to the phone
// simulator. Start-up, the launcher's automatic connection, the device window's
// picture and keys, and the way back to the launcher and out.

#include "foundation/config/config.h"
#include "online/update/upgrademanager.h"

#include "programrun.h"
#include "support/privatexmain.h"
#include "support/testmain.h"

#include <QCryptographicHash>
#include <QSettings>

using namespace ShellTest;

namespace {

const QString kGame = QStringLiteral("com.example.shooter");
// The phone's picture, in no scene's finger print of the game's key map: the
// vehicle scene takes #20a0ff +- #101010 on the packed number (0x1090ef to
// 0x30b10f), and a picture the detector reads as that scene has no key R.
const QColor kColour(0xd0, 0x60, 0x20);

// Writes the file, making its folders first.
bool put(const QString &path, const QByteArray &data)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && QuibTest::writeFile(path, data);
}

// The files a push left on the phone whose contents are data.
int pushedCopies(const PhoneSim::PhoneSimulator &sim, const QString &serial, const QByteArray &data)
{
    int copies = 0;
    const QMap<QString, PhoneSim::File> files = sim.files(serial);
    for (const PhoneSim::File &file : files)
        copies += file.data == data ? 1 : 0;
    return copies;
}

bool succeeds(const QString &program, const QStringList &args, int boundMs = 60000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    return p.waitForFinished(boundMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Where initTestCase installed the program.
    ProgramRun::Installation m_installed;

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/adb"))
            QSKIP("adb is not installed");
        m_installed.prefix = m_dir.filePath("installed");
        QVERIFY(succeeds("cmake", {"--install", QuibTest::buildDir(), "--prefix", m_installed.prefix}));
        QVERIFY(QFileInfo(m_installed.prefix + "/bin/quib").isExecutable());
    }

    // The flagship: the launcher connects the one phone by itself, its window
    // shows the streamed colour, a key of the game's key map is the touch at the
    // phone, closing the window brings the launcher back, and the end of the
    // run is stored.
    void connectsAPhoneEndToEnd()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        PhoneSim::H264Clip clip;
        QString error;
        QVERIFY2(encodeFlatClip(m_dir.path(), kColour, 480, 272, &clip, &error), qPrintable(error));
        QVERIFY(storeKeyMap("keymapping/data/shooter.clear.json",
                            program.dataDir() + "/key_mappings/" + kGame + "/default.json"));
        // The key map's two scenes would bring the scenes guide, whose dark layer
        // covers the picture this test reads, as soon as the key map is in.
        program.writeUserConfig("user", "ShowScenesGuideCount", 4);

        StreamingPhone phone(clip, kGame + "/.Main");
        phone.sim.addPhone("SIM0002", PhoneSim::PhoneState::Unauthorized);
        phone.sim.setForwardProviderWait(5000);
        QVERIFY(phone.sim.start());
        program.routeAdbTo(phone.sim.port());
        QVERIFY(program.start());

        QString window;
        QVERIFY2(waitForWindow("^QUIB\\+ \\| Sim_Phone$", &window), qPrintable(program.output()));
        // The launcher goes with the phone's first picture.
        QVERIFY(QTest::qWaitFor([] { return visibleWindows(kLauncherTitle).isEmpty(); }, kBoundMs));
        // The device-side server came from the installation's tools.
        QCOMPARE(pushedCopies(phone.sim, "SIM0001", ProgramRun::serverFile()), 1);

        QString seen;
        const bool streamed = QTest::qWaitFor(
            [&] {
                const QImage shot = grabWindow(window, m_dir.path());
                if (shot.isNull()) {
                    seen = "no picture of the window";
                    return false;
                }
                const QRgb pixel = shot.pixel(shot.width() * 2 / 5, shot.height() / 2);
                seen = QStringLiteral("%1 in a %2x%3 window")
                           .arg(QColor(pixel).name())
                           .arg(shot.width())
                           .arg(shot.height());
                return near(pixel, kColour);
            },
            kBoundMs);
        QVERIFY2(streamed, qPrintable(seen + "\n" + program.output().right(3000)));

        // "reload" is R at (0.7, 0.85) of the picture in the default scene.
        // The key map arrives with the first look at the phone's foreground app;
        // until then a key has nothing to press.
        PhoneSim::ControlRecord down;
        const bool touched = QTest::qWaitFor(
            [&] {
                for (const PhoneSim::ControlRecord &r : phone.server.controlRecords()) {
                    if (r.type == 2 && r.action == 0) {
                        down = r;
                        return true;
                    }
                }
                run("xdotool", {"windowfocus", "--sync", window});
                run("xdotool", {"key", "r"});
                return false;
            },
            kBoundMs);
        QVERIFY2(touched, qPrintable(program.output().right(3000)));
        QVERIFY(down.width > 0 && down.height > 0);
        QVERIFY2(qAbs(double(down.x) / down.width - 0.7) < 0.005, qPrintable(down.describe()));
        QVERIFY2(qAbs(double(down.y) / down.height - 0.85) < 0.005, qPrintable(down.describe()));

        const qint64 before = QDateTime::currentSecsSinceEpoch();
        requestClose(window);
        QVERIFY2(waitForWindow(kLauncherTitle), qPrintable(program.output()));
        QVERIFY(visibleWindows("^QUIB\\+ \\| Sim_Phone$").isEmpty());

        QVERIFY2(program.quit(), qPrintable(program.output().right(4000)));
        QVERIFY(program.userValue("user", "SessionTimestamp").toLongLong() >= before);
    }

    // Extreme mode: closing the viewer's host window (as a window manager's
    // close button does) ends the session and brings the launcher back, as
    // closing the device window does; the program keeps running.
    void extremeHostCloseBringsTheLauncherBack()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        // The viewer and the extreme server's file beside the program.
        QVERIFY(QDir().mkpath(program.appRoot() + "/tools/scrcpy"));
        QVERIFY(QFile::copy(QuibTest::buildDir() + "/tests/support/quib_standin_viewer",
                            program.appRoot() + "/tools/scrcpy/scrcpy"));
        QVERIFY(QuibTest::writeFile(program.appRoot() + "/tools/android-server-ex", "stand-in\n"));
        program.writeUserConfig("user", "ExtremeMode", true);

        PhoneSim::PhoneSimulator sim;
        PhoneSim::Phone phone;
        phone.serial = "SIM0001";
        phone.model = "Sim_Phone";
        sim.addPhone(phone);
        sim.setForwardProviderWait(5000);
        PhoneSim::DeviceServerSim server(&sim);
        server.setExtreme(true);
        server.setDeviceInfo("Sim_Phone", 1080, 2400);
        QVERIFY(sim.start());
        program.routeAdbTo(sim.port());
        QVERIFY(program.start());

        QVERIFY2(waitForWindow("^QUIB\\+ \\| Sim_Phone$"), qPrintable(program.output()));
        QString host;
        QVERIFY2(waitForWindow("^QUIB\\+ viewer$", &host), qPrintable(program.output()));
        requestClose(host);
        QVERIFY2(waitForWindow(kLauncherTitle), qPrintable(program.output().right(4000)));
        QVERIFY(QTest::qWaitFor([] { return visibleWindows("^QUIB\\+ \\| Sim_Phone$").isEmpty(); }, kBoundMs));
        QTest::qWait(500);
        QVERIFY2(program.running(), qPrintable(program.output().right(4000)));
        QVERIFY(program.quit());
    }

    // Closed while the launcher still asks a phone for its Wi-Fi address (a
    // phone whose shell does not answer): the program ends at once and
    // normally, without tearing Qt down under the thread that asks.
    void quitWhileAPhoneIsAsked()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        PhoneSim::PhoneSimulator sim;
        PhoneSim::Phone phone;
        phone.serial = "SIM0001";
        phone.model = "Sim_Phone";
        sim.addPhone(phone);
        sim.setFault("shell:ifconfig", PhoneSim::Fault::Stall);
        QVERIFY(sim.start());
        program.routeAdbTo(sim.port());
        // The phone never answers and the program asks it for longer than any
        // quit takes, however loaded the machine: the quit comes while it asks.
        program.env().insert("QUIB_TEST_LOOKUP_BOUND_MS", QString::number(10 * 60 * 1000));
        QVERIFY(program.start());
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QString &request : sim.requestTexts()) {
                             if (request.startsWith("shell:ifconfig"))
                                 return true;
                         }
                         return false;
                     },
                     kBoundMs),
                 qPrintable(program.output().right(4000)));
        const bool ended = program.quit();
        const QString output = program.output();
        QVERIFY2(ended, qPrintable(program.endState() + "\n" + output.right(4000)));
        QVERIFY2(output.contains("Wi-Fi address is still being asked; ending without tearing Qt down"),
                 qPrintable(output.right(4000)));
    }

    // run.log only with the debug log on, and then without the lines from before
    // its handler was installed.
    void runLogOnlyWithDebugLog()
    {
        ProgramRun quiet(m_installed);
        QVERIFY(quiet.ready() && quiet.start());
        QVERIFY(waitForWindow(kLauncherTitle));
        QVERIFY(quiet.quit());
        QVERIFY(QFileInfo(quiet.logDir()).isDir());
        QVERIFY(!QFile::exists(quiet.logDir() + "/run.log"));

        ProgramRun logged(m_installed);
        logged.writeUserConfig("base", "DebugLog", true);
        QVERIFY(logged.ready() && logged.start());
        QVERIFY(waitForWindow(kLauncherTitle));
        // A few polls, each failing: adb finds no server behind port 1.
        QTest::qWait(2500);
        QVERIFY(logged.quit());
        const QString log = QString::fromUtf8(QuibTest::readFile(logged.logDir() + "/run.log"));
        QVERIFY(!log.isEmpty());
        QVERIFY(log.startsWith("[Type:"));
        QVERIFY(!log.contains("exe path:"));
        QVERIFY(!log.contains("quib_zovo system inited"));
        // The polls stay out of it, also when adb fails at every one of them.
        QVERIFY(!log.contains("devices"));
        QVERIFY(!log.contains("AdbProcess::error"));
        QVERIFY(!log.contains("cannot connect to daemon"));
    }

    void languageFromSystemList_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first without translation skipped") << "de:pt_BR"
                                                           << ""
                                                           << "pt";
        QTest::newRow("Hong Kong is traditional Chinese") << "zh_HK"
                                                          << ""
                                                          << "zh_TW";
        QTest::newRow("none translated saves nothing") << "de:fr"
                                                       << ""
                                                       << "";
        QTest::newRow("a saved one stays, even untranslated") << "pt_BR"
                                                              << "de"
                                                              << "de";
    }

    void languageFromSystemList()
    {
        QFETCH(QString, language);
        QFETCH(QString, saved);
        QFETCH(QString, expected);
        ProgramRun program(m_installed);
        if (!saved.isEmpty())
            program.writeUserConfig("user", "language", saved);
        program.env().insert("LANGUAGE", language);
        program.env().insert("LANG", language.section(':', 0, 0) + ".UTF-8");
        QVERIFY(program.ready() && program.start());
        QVERIFY(waitForWindow(kLauncherTitle));
        QVERIFY(program.quit());
        QCOMPARE(program.userValue("user", "language").toString(), expected);
    }

    // A ready upgrade in the user's upgrade folder shows its notice and nothing
    // else.
    void upgradeReadyShowsOnlyTheNotice()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        QVERIFY(writeReadyUpgrade(program.upgradeDir()));
        QVERIFY(program.start());
        QVERIFY(waitForWindow("^QUIB\\+ \\| New version found$"));
        QTest::qWait(1500);
        QVERIFY(visibleWindows(kLauncherTitle).isEmpty());
        QVERIFY(program.quit());
    }

    // Folders four levels above the working folder (where a shared temporary
    // folder could hold another user's files) supply nothing: no upgrade is
    // offered and nothing of theirs is removed.
    void treePlantedInWorkingFolderIsIgnored()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        const QString planted = program.root() + "/w";
        const QString cwd = planted + "/a/b/c/d";
        QVERIFY(QDir().mkpath(cwd));
        QVERIFY(writeReadyUpgrade(planted + "/upgrade_files"));
        QVERIFY(QuibTest::writeFile(planted + "/upgrade_files/theirs.txt", "keep"));
        QVERIFY(QDir().mkpath(planted + "/userconfig"));
        QVERIFY(QuibTest::writeFile(planted + "/userconfig/user_config.ini", "[user]\nlanguage=zh\n"));
        QVERIFY(program.start(cwd));
        QVERIFY(waitForWindow(kLauncherTitle));
        QVERIFY(visibleWindows("New version found").isEmpty());
        QVERIFY(program.quit());
        QVERIFY(QFile::exists(planted + "/upgrade_files/metadata.json"));
        QVERIFY(QFile::exists(planted + "/upgrade_files/theirs.txt"));
        QCOMPARE(QuibTest::readFile(planted + "/userconfig/user_config.ini"), QByteArray("[user]\nlanguage=zh\n"));
    }

    // The installed copy takes its tools from beside its own folder: a tree
    // planted three folders above its executable, where a run from the build
    // tree finds its source tree, supplies no server, no adb, no settings and no
    // upgrade.
    void installedCopyIgnoresTreeAbove()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        const QString tree = program.treeRoot();
        const QString adbRan = program.root() + "/planted-adb-ran";
        const QString plantedAdb = tree + "/third_part_tools/adb/linux/adb";
        QVERIFY(put(plantedAdb, "#!/bin/sh\necho ran >>'" + adbRan.toLocal8Bit() + "'\nexec /usr/bin/adb \"$@\"\n"));
        QVERIFY(QFile::setPermissions(plantedAdb, QFile::permissions(plantedAdb) | QFile::ExeOwner));
        QVERIFY(put(tree + "/sysconfig/sys_config.ini", "[base]\nadb_path=" + plantedAdb.toLocal8Bit() + "\n"));
        QVERIFY(put(tree + "/third_part_tools/android-server", "planted server\n"));
        QVERIFY(put(tree + "/userconfig/user_config.ini", "[user]\nlanguage=zh\n"));
        QVERIFY(writeReadyUpgrade(tree + "/upgrade_files"));

        PhoneSim::H264Clip clip;
        QString error;
        QVERIFY2(encodeFlatClip(m_dir.path(), kColour, 480, 272, &clip, &error), qPrintable(error));
        StreamingPhone phone(clip);
        QVERIFY(phone.sim.start());
        program.routeAdbTo(phone.sim.port());
        QVERIFY(program.start());

        QVERIFY2(waitForWindow("^QUIB\\+ \\| Sim_Phone$"), qPrintable(program.output()));
        QCOMPARE(pushedCopies(phone.sim, "SIM0001", ProgramRun::serverFile()), 1);
        QCOMPARE(pushedCopies(phone.sim, "SIM0001", "planted server\n"), 0);
        QVERIFY(visibleWindows("New version found").isEmpty());
        QVERIFY(!QFile::exists(adbRan));
        QVERIFY(program.quit());
        QCOMPARE(program.userValue("user", "language").toString(), QString("en"));
        QVERIFY(QFile::exists(tree + "/upgrade_files/metadata.json"));
    }

    // Run from the build tree, whose marker beside the executable names the
    // source tree, the program takes its folders from that tree: the tree's
    // upgrade folder offers its upgrade.
    void buildTreeRunUsesItsSourceTree()
    {
        ProgramRun program(m_installed);
        QVERIFY(program.ready());
        const QString tree = program.root() + "/source tree";
        QVERIFY(writeReadyUpgrade(tree + "/upgrade_files"));
        QVERIFY(put(program.binDir() + "/quib-build-tree", tree.toLocal8Bit() + "\n"));
        QVERIFY(program.start());
        QVERIFY2(waitForWindow("^QUIB\\+ \\| New version found$"), qPrintable(program.output()));
        QVERIFY(program.quit());
    }

private:
    // An upgrade package and its metadata, as the updater leaves them.
    static bool writeReadyUpgrade(const QString &folder)
    {
        QDir().mkpath(folder);
        qputenv("QUIB_SYS_UPGRADE_PATH", folder.toLocal8Bit());
        Config::resetForTesting();
        Config::instance()->init();
        const QByteArray package = "a newer QUIB+";
        if (!QuibTest::writeFile(UpgradeManager::packagePath(), package))
            return false;
        UpgradeManager::UpgradeInfo info;
        info.versionName = "0.4.3.0";
        info.versionCode = "0.4.3.0";
        info.md5 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
        info.notices = "Faster connections.";
        const bool written = UpgradeManager::writeMetadata(info);
        qunsetenv("QUIB_SYS_UPGRADE_PATH");
        Config::resetForTesting();
        return written;
    }
};

// Its own desktop: the program grabs the boss key and takes the focus.
QUIB_PRIVATE_X_TEST_MAIN(TestProgram)
#include "tst_program.moc"
