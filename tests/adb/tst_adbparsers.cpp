// The parsers of adb's output and of shell replies, fed with text as real adb
// and real phones print it, and the rule that finds the adb executable.

#include "foundation/config/config.h"
#include "phonelink/adb/adbclient.h"
#include "phonelink/adb/adbprocess.h"

#include "support/testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// "adb devices" when the daemon had to start, then three phones.
const char kDevicesWithDaemon[] = "* daemon not running; starting now at tcp:5037\n"
                                  "* daemon started successfully\n"
                                  "List of devices attached\n"
                                  "0123456789ABCDEF\tdevice\n"
                                  "192.168.1.5:5555\tdevice\n"
                                  "R58M3418XXX\tunauthorized\n"
                                  "emulator-5554\toffline\n"
                                  "\n";

// "adb devices -l" of adb 1.0.41: serial padded to 22 columns, blanks between fields.
const char kDevicesLong[] =
    "List of devices attached\n"
    "0123456789ABCDEF       device usb:1-1 product:sailfish model:Pixel device:sailfish transport_id:1\n"
    "192.168.1.5:5555       device product:OnePlus7 model:GM1900 device:OnePlus7 transport_id:3\n"
    "R58M3418XXX            unauthorized usb:1-2 transport_id:2\n"
    "emulator-5554          offline transport_id:4\n"
    "\n";

// The package to find stands between a blank and the slash of a resumed line, here "u0
// com.tencent.ig/com.epicgames...". The TaskRecord line names it too, but without a slash, and the
// Hist line has a slash but doesn't describe the resumed activity.
const char kActivitiesAndroid10[] =
    "ACTIVITY MANAGER ACTIVITIES (dumpsys activity activities)\n"
    "Display #0 (activities from top to bottom):\n"
    "  Stack #23: type=standard mode=fullscreen\n"
    "  isSleeping=false\n"
    "    * TaskRecord{8f0c2a1 #1623 A=com.tencent.ig U=0 StackId=23 sz=1}\n"
    "      * Hist #0: ActivityRecord{d1a5d20 u0 com.tencent.ig/com.epicgames.ue4.SplashActivity t1623}\n"
    "    mResumedActivity: ActivityRecord{d1a5d20 u0 com.tencent.ig/com.epicgames.ue4.SplashActivity t1623}\n"
    "  ResumedActivity: ActivityRecord{d1a5d20 u0 com.tencent.ig/com.epicgames.ue4.SplashActivity t1623}\n";

// The activity's class lives in another package (com.miHoYo.GetMobileInfo) than the app
// (com.miHoYo.GenshinImpact), so only the part before the slash is the right answer. The label
// also changes here: "topResumedActivity=" with an equals sign comes before "ResumedActivity:".
const char kActivitiesAndroid12[] = "  Task display areas in top down Z order:\n"
                                    "    TaskDisplayArea DefaultTaskDisplayArea\n"
                                    "      mPreferredTopFocusableRootTask=Task{e3e4e2d #131 type=standard "
                                    "A=10213:com.miHoYo.GenshinImpact}\n"
                                    "      mLastFocusedRootTask=Task{e3e4e2d #131 type=standard}\n"
                                    "  topResumedActivity=ActivityRecord{51d8c52 u0 "
                                    "com.miHoYo.GenshinImpact/com.miHoYo.GetMobileInfo.MainActivity t131}\n"
                                    "  ResumedActivity: ActivityRecord{51d8c52 u0 "
                                    "com.miHoYo.GenshinImpact/com.miHoYo.GetMobileInfo.MainActivity t131}\n";

// "CPU architecture:" comes twice, first without a value and then with 8, so a reader that stops
// at the first match would come back with nothing. The Hardware line has a tab before its colon
// and a comma inside its value.
const char kCpuInfo[] = "Processor\t: AArch64 Processor rev 14 (aarch64)\n"
                        "processor\t: 0\n"
                        "CPU implementer\t: 0x51\n"
                        "CPU architecture:\n"
                        "CPU architecture: 8\n"
                        "CPU variant\t: 0xd\n"
                        "\n"
                        "Hardware\t: Qualcomm Technologies, Inc SM8150\n";

} // namespace

Q_DECLARE_METATYPE(QVector<ConnectInfo>)

class TestAdbParsers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot named X_data() before X() and then runs X() once for each row. The
    // column names and types must match the QFETCH lines of the test, or the run aborts.
    void devicesSerial_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("header only") << "List of devices attached" << QStringList();
        QTest::newRow("daemon messages, colon serial, unauthorized and offline")
            << AdbProcess::outputText(kDevicesWithDaemon) << QStringList{"0123456789ABCDEF", "192.168.1.5:5555"};
        // This text goes to the parser without outputText(), so the parser itself has to cope with
        // the carriage return. If it stayed on the line, the state would read "device\r" and both
        // phones would be lost.
        QTest::newRow("CRLF") << "List of devices attached\r\nA1\tdevice\r\nB2\tdevice\r\n" << QStringList{"A1", "B2"};
        QTest::newRow("state is case-sensitive") << "A1\tDevice" << QStringList();
        // A line must have exactly two tab-separated fields; a third one drops the line even
        // though its state is "device".
        QTest::newRow("three fields") << "A1\tdevice\textra" << QStringList();
        // A blank doesn't separate fields here, unlike in parseDevicesInfo(), which accepts both
        // blanks and tabs.
        QTest::newRow("blank instead of tab") << "A1 device" << QStringList();
    }
    void devicesSerial()
    {
        QFETCH(QString, out);
        QFETCH(QStringList, serials);
        // Comparing the lists checks the order as well: serials come back in the order adb printed
        // them.
        QCOMPARE(AdbProcess::parseDevicesSerial(out), serials);
    }

    void devicesInfo_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("records"); // "serial|ready|model"
        // An unauthorized phone is kept with ready 0, while the offline emulator gives no record
        // at all. "unknow", spelled like this, is the model reported when the line has none.
        QTest::newRow("real listing") << AdbProcess::outputText(kDevicesLong)
                                      << QStringList{"0123456789ABCDEF|1|Pixel", "192.168.1.5:5555|1|GM1900",
                                                     "R58M3418XXX|0|unknow"};
        QTest::newRow("tab separated") << "A1\tdevice product:p model:M1 device:d" << QStringList{"A1|1|M1"};
        QTest::newRow("authorized counts as not ready") << "A1 authorized usb:1-1" << QStringList{"A1|0|unknow"};
        // The same line that parseDevicesSerial() accepts yields nothing here: a record needs at
        // least one field after serial and state.
        QTest::newRow("serial and state only") << "A1\tdevice" << QStringList();
        QTest::newRow("other state") << "A1 recovery usb:1-1" << QStringList();
        // Fields are read left to right and each model field replaces the one before, so X gives
        // way to Y.
        QTest::newRow("later model field wins") << "A1 device model:X model:Y" << QStringList{"A1|1|Y"};
        QTest::newRow("model field without value") << "A1 device model:" << QStringList{"A1|1|unknow"};
        // Splitting "model:a:b" at its colons gives three parts instead of two, so the field is
        // ignored and the model stays at its default.
        QTest::newRow("model with colon in value") << "A1 device model:a:b" << QStringList{"A1|1|unknow"};
    }
    void devicesInfo()
    {
        QFETCH(QString, out);
        QFETCH(QStringList, records);
        // Each record is flattened to "serial|ready|model", so a row can state its expectation as
        // plain text. Other members of ConnectInfo aren't checked.
        QStringList got;
        const QVector<ConnectInfo> infos = AdbProcess::parseDevicesInfo(out, true);
        for (const ConnectInfo &i : infos)
            got << QStringLiteral("%1|%2|%3").arg(i.serial).arg(i.ready ? 1 : 0).arg(i.model);
        QCOMPARE(got, records);
    }

    void runningApp_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("package");
        QTest::newRow("android 10") << QString(kActivitiesAndroid10) << "com.tencent.ig";
        QTest::newRow("android 12") << QString(kActivitiesAndroid12) << "com.miHoYo.GenshinImpact";
        // Without a resumed line the result is empty. QCOMPARE uses ==, and a null QString equals
        // an empty one, so these rows don't tell the two apart.
        QTest::newRow("none") << "ACTIVITY MANAGER ACTIVITIES\n  (nothing)\n" << QString();
        QTest::newRow("empty") << QString() << QString();
        // A resumed line without a slash doesn't end the search: "null" is passed over and the
        // next line gives com.a.
        QTest::newRow("resumed line without slash, later line has it")
            << "mResumedActivity: null\n  ResumedActivity: ActivityRecord{1 u0 com.a/.Main t1}\n"
            << "com.a";
        // A slash with no name before it doesn't count as a package either, so the second line
        // decides.
        QTest::newRow("slash alone") << "ResumedActivity: / \nResumedActivity: x com.b/.M"
                                     << "com.b";
    }
    void runningApp()
    {
        QFETCH(QString, out);
        QFETCH(QString, package);
        QCOMPARE(AdbProcess::parseRunningApp(out), package);
    }

    // The child's output is assembled from bytes: a chunk boundary inside a line
    // break or a character changes nothing.
    void outputText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The tab inside the first line survives because only the ends are trimmed. " b \r"
        // becomes "b", the blank line is dropped, and the result has no line break at its end.
        QTest::newRow("lines trimmed one by one") << QByteArray("  a1\tdevice  \n b \r\n\n") << "a1\tdevice\nb";
        // Each accented letter takes two bytes. A hex escape in C++ runs on as long as hex digits
        // follow; here "l" and "r" end it, but a letter from a to f would be swallowed.
        QTest::newRow("utf-8") << QByteArray("h\xc3\xa9llo\nw\xc3\xb6rld\n") << QString::fromUtf8("héllo\nwörld");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void outputText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(AdbProcess::outputText(bytes), text);
        // Any split into two chunks gives the same text once joined as bytes.
        for (int cut = 0; cut <= bytes.size(); ++cut)
            QCOMPARE(AdbProcess::outputText(bytes.left(cut) + bytes.mid(cut)), text);
    }

    void shellReplies_data()
    {
        // The reader column picks the parser in shellReplies(); a new name needs its own branch
        // there, since a name without one leaves the result empty.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("value");
        // The blank line at the start is skipped, runs of blanks shrink to one, and the second
        // line "x" is left out.
        QTest::newRow("first line simplified") << "first" << QByteArray("\r\n  Pixel   4  XL \r\nx\n") << "Pixel 4 XL";
        QTest::newRow("first line of nothing") << "first" << QByteArray() << QString();
        QTest::newRow("cpu arch skips a line without value") << "arch" << QByteArray(kCpuInfo) << "8";
        // The value is everything after the colon, untrimmed, so callers get the leading blank
        // too.
        QTest::newRow("hardware keeps the leading blank")
            << "hardware" << QByteArray(kCpuInfo) << " Qualcomm Technologies, Inc SM8150";
        QTest::newRow("hardware tab colon blank") << "hardware" << QByteArray("Hardware\t: Kirin980\n") << " Kirin980";
        QTest::newRow("hardware missing") << "hardware" << QByteArray("processor: 0\n") << QString();
        // The label picks the line, so the physical value 440 is returned although an override of
        // 320 is listed.
        QTest::newRow("density") << "density" << QByteArray("Physical density: 440\nOverride density: 320\n") << "440";
        // The first line that holds the label decides. It has no colon and so no value, and the 1
        // on the next line isn't used, whereas parseCpuArch() moves on to a later line.
        QTest::newRow("density line without value")
            << "density" << QByteArray("Physical density\nPhysical density: 1\n") << QString();
        QTest::newRow("size") << "size" << QByteArray("Physical size: 1080x2340\r\n") << "1080x2340";
        QTest::newRow("size missing") << "size" << QByteArray("error\n") << QString();
        QTest::newRow("version short") << "version" << QByteArray("    versionName=0.3.1.1\n") << "0.3.1.1";
        // The whole value, not its last seven characters.
        QTest::newRow("version long") << "version" << QByteArray("  versionCode=3 \n  versionName=0.3.10.1\n")
                                      << "0.3.10.1";
        // The first versionName line wins, so 2.0 is ignored.
        QTest::newRow("version first of two") << "version" << QByteArray("versionName=1.0\nversionName=2.0\n") << "1.0";
        QTest::newRow("version empty") << "version" << QByteArray("versionName=\n") << QString();
        QTest::newRow("version none") << "version" << QByteArray("Unable to find package: x\n") << QString();
        QTest::newRow("installed") << "installed" << QByteArray("package:/data/app/com.a-1/base.apk\n") << "1";
        QTest::newRow("not installed") << "installed" << QByteArray("") << "0";
        // The "package:" prefix alone isn't enough; the reply must also carry a path, as in the
        // "installed" row.
        QTest::newRow("package without path") << "installed" << QByteArray("package:com.a\n") << "0";
        QTest::newRow("install failure") << "failure" << QByteArray("Failure [INSTALL_FAILED_VERSION_DOWNGRADE]\n")
                                         << "INSTALL_FAILED_VERSION_DOWNGRADE";
        // The reason is taken from between the brackets. With no closing bracket there is none to
        // take, and the fixed text "unknown error" comes back, as for a reply without "Failure".
        QTest::newRow("install failure unterminated") << "failure" << QByteArray("Failure [oops") << "unknown error";
        QTest::newRow("install failure unknown") << "failure" << QByteArray("Error: boom\n") << "unknown error";
    }
    void shellReplies()
    {
        QFETCH(QString, reader);
        QFETCH(QByteArray, reply);
        QFETCH(QString, value);
        QString got;
        if (reader == "first")
            got = AdbClient::parseFirstLine(reply);
        else if (reader == "arch")
            got = AdbClient::parseCpuArch(reply);
        else if (reader == "hardware")
            got = AdbClient::parseHardware(reply);
        else if (reader == "density")
            got = AdbClient::parseLabelledValue(reply, "Physical density");
        else if (reader == "size")
            got = AdbClient::parseLabelledValue(reply, "Physical size");
        else if (reader == "version")
            got = AdbClient::parsePackageVersion(reply);
        else if (reader == "installed")
            got = AdbClient::parseInstalled(reply) ? "1" : "0";
        else if (reader == "failure")
            got = AdbClient::parseInstallFailure(reply);
        QCOMPARE(got, value);
    }

    void adbPath_data()
    {
        QTest::addColumn<bool>("envFile");
        QTest::addColumn<bool>("configFile");
        QTest::addColumn<bool>("onPath");
        QTest::addColumn<QString>("expected"); // env, config, path or bundled
        // Each row takes away the strongest source left by the row before, which shows the order:
        // variable, configuration, PATH, bundled path.
        QTest::newRow("variable wins") << true << true << true << "env";
        QTest::newRow("then the configuration") << false << true << true << "config";
        QTest::newRow("then adb on PATH") << false << false << true << "path";
        QTest::newRow("else the bundled path") << false << false << false << "bundled";
    }
    void adbPath()
    {
        QFETCH(bool, envFile);
        QFETCH(bool, configFile);
        QFETCH(bool, onPath);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        auto makeExe = [](const QString &path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            // The owner's execute bit is added to the permissions the file already has; a search
            // along PATH looks for executable files, so a plain file wouldn't do for bin/adb.
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        };
        // The directories come first because QFile creates a file but not the directories above
        // it.
        QDir().mkpath(dir.path() + "/bin");
        QDir().mkpath(dir.path() + "/sys");
        makeExe(dir.path() + "/env-adb");
        makeExe(dir.path() + "/config-adb");
        makeExe(dir.path() + "/bin/adb");
        // The variable and the setting are filled in for every row; a false flag points them at a
        // file that doesn't exist. The rows thus show that a configured path is passed over when
        // nothing is there.
        const QString envPath = envFile ? dir.path() + "/env-adb" : dir.path() + "/missing-env-adb";
        const QString configPath = configFile ? dir.path() + "/config-adb" : dir.path() + "/missing-config-adb";
        QFile ini(dir.path() + "/sys/sys_config.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[base]\nadb_path=" + configPath.toUtf8() + "\n");
        // Closing writes the buffered text to disk, which must happen before Config::init() reads
        // the settings.
        ini.close();

        const QByteArray oldPath = qgetenv("PATH");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", envPath.toLocal8Bit());
        qputenv("QUIB_SYS_CONFIG_PATH", (dir.path() + "/sys").toLocal8Bit());
        // PATH is replaced, not extended, so an adb installed on the test machine can't be found.
        // The "nothing" directory is never created.
        qputenv("PATH", onPath ? (dir.path() + "/bin").toLocal8Bit() : (dir.path() + "/nothing").toLocal8Bit());
        // The reset must follow the variables and precede init(): the shared Config would
        // otherwise keep the settings of an earlier row.
        Config::resetForTesting();
        Config::instance()->init();

        // absolutePath() of the program's directory is its parent: for a test in /build/bin this
        // gives /build/tools/adb/adb.
        const QString bundled = QFileInfo(QCoreApplication::applicationDirPath()).absolutePath() + "/tools/adb/adb";
        const QString want = expected == "env"      ? dir.path() + "/env-adb"
                             : expected == "config" ? dir.path() + "/config-adb"
                             : expected == "path"   ? dir.path() + "/bin/adb"
                                                    : bundled;
        QCOMPARE(AdbProcess::resolveAdbPath(), want);

        // A program found is kept: a later change of the variable changes
        // nothing. A missing one is looked for again at the next call.
        AdbProcess::resetAdbPathForTesting();
        // The reset drops the path kept from an earlier row, so this call searches under the
        // present settings and keeps what it finds.
        QCOMPARE(AdbProcess::getAdbPath(), want);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", (dir.path() + "/config-adb").toLocal8Bit());
        // In the "env" and "path" rows a new search would now return config-adb, so getting the
        // old path proves it was kept. In the "bundled" row the first call found no program, so
        // this one searches again and picks up the changed variable.
        QCOMPARE(AdbProcess::getAdbPath(), expected == "bundled" ? dir.path() + "/config-adb" : want);

        AdbProcess::resetAdbPathForTesting();
        qputenv("PATH", oldPath);
        qunsetenv("QUIB_DEFAULT_ADB_EXEC_PATH");
        // Dropping the settings here keeps later code from using paths inside the temporary
        // directory, which is deleted when dir goes out of scope.
        Config::resetForTesting();
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it. Qt Test
// finds the tests through that meta-object, which is why a new test must stand under "private
// slots".
QUIB_TEST_MAIN(TestAdbParsers)
#include "tst_adbparsers.moc"
