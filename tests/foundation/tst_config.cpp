/*
 * Drives the Config singleton against a scratch folder and checks both what its getters return and
 * the text it leaves in user_config.ini. The table kSettings describes the stored keys, and
 * settingsTable takes a row through default, set, reload and hand-written file texts. freshConfig
 * plays a program restart: the old instance goes and writes what is pending, then a new one reads
 * the files. Environment variables choose the folders, so a test sets them before it calls
 * freshConfig or a path getter. Time comes from s_now through testClock, which makes session ids
 * and timestamps exact numbers.
 */
#include "foundation/config/config.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <iterator>

namespace {

// Seconds since the epoch. The tests expect this very number in the file and in session ids, so a
// test that moves it has to put it back.
qint64 s_now = 1700000000;
// Config gets the address of this function, not a number, so a test can move the time while an
// instance is alive.
qint64 testClock()
{
    return s_now;
}

// Cleared before each test, so that values from the shell that started the tests cannot lead
// Config out of the scratch folder. A new folder variable belongs in this list too.
const char *const kFolderVariables[] = {
    "QUIB_SYS_CONFIG_PATH",         "QUIB_USER_CONFIG_PATH", "QUIB_DEFAULT_KEYMAP_PATH", "QUIB_DEFAULT_LOG_PATH",
    "QUIB_DEFAULT_SCREENSHOT_PATH", "QUIB_SYS_UPGRADE_PATH", "QUIB_HELPER_APK_PATH",     "QUIB_SCRCPY_PATH"};

// The line of a key inside its section of an ini text, or "" when it is not there.
QByteArray iniLine(const QByteArray &text, const char *group, const char *key)
{
    // Another section's header turns this off again, so a key of the same name further down is not
    // taken.
    bool inGroup = false;
    for (const QByteArray &line : text.split('\n')) {
        // Headers are compared whole and keys together with their "=": a search for HelpContent
        // passes over "HelpContentType=2".
        if (line.startsWith('['))
            inGroup = line == "[" + QByteArray(group) + "]";
        else if (inGroup && line.startsWith(QByteArray(key) + "="))
            return line;
    }
    return QByteArray();
}

// A text placed in the file by hand and the value the getter must give for it. Slots a row leaves
// out are zero-filled, so a null text ends the list.
struct Accepted
{
    const char *text;
    QVariant value;
};

// One stored key with all that settingsTable needs to know about it. The member order is the
// column order of kSettings, and QUIB_GETSET fills two of the columns.
struct Setting
{
    const char *key;
    const char *group;
    // Expected twice: with no file at all, and for each text in unreadable.
    QVariant defaultValue;
    // Has to differ from the default, or reading it back after a restart would prove nothing.
    QVariant sample;
    // The whole line with key and "=", just as iniLine returns it.
    QByteArray line;
    std::function<QVariant(Config *)> get; // empty for a key that is only written
    std::function<void(Config *, const QVariant &)> set;
    // Ends at the first null, or at the array's end when a row fills all eight slots, as
    // ShowKeysAlpha does.
    const char *unreadable[8];
    Accepted accepted[4];
};

// Expands to two initialisers, get and then set. The getter's own return type goes into the
// QVariant, while type is what the sample is converted to before the setter sees it.
#define QUIB_GETSET(Name, type)                                                                                        \
    [](Config *c) { return QVariant::fromValue(c->get##Name()); },                                                     \
        [](Config *c, const QVariant &v) { c->set##Name(v.value<type>()); }

// Texts no number setting may take for a number: words, fractions, the first
// values past the 32-bit range (the plain conversion cut them to the limits).
#define QUIB_BAD_INT "abc", "", "1.5", "-2147483649", "2147483648", "99999999999999999999"
// QVariant's plain conversion to bool takes only "", "0" and "false" for false, so "maybe", "yes",
// "2" and "truely" would all read as true there.
#define QUIB_BAD_BOOL "maybe", "", "yes", "2", "truely"

// The lower limit differs by key: BitRate refuses 0, MaxFPS and Resolution take 0 but refuse -1
// and -5, and Orientation takes even -2147483648. Keys that default to true, such as KeepScreenOn,
// have false as their sample, so a reader that answered false to bad text would fail on them. A
// row without a getter must leave both text lists empty.
const Setting kSettings[] = {
    {"DebugLog", "base", false, true, "DebugLog=true", QUIB_GETSET(DebugLog, bool), {QUIB_BAD_BOOL}, {{"TRUE", true}}},
    {"BitRate",
     "user",
     8000000,
     4000000,
     "BitRate=4000000",
     QUIB_GETSET(BitRate, int),
     {QUIB_BAD_INT, "0"},
     {{"2147483647", 2147483647}}},
    {"MaxFPS", "user", 60, 30, "MaxFPS=30", QUIB_GETSET(MaxFPS, int), {QUIB_BAD_INT, "-1"}, {{"0", 0}}},
    {"Resolution",
     "user",
     1280,
     1920,
     "Resolution=1920",
     QUIB_GETSET(Resolution, int),
     {QUIB_BAD_INT, "-5"},
     {{"0", 0}}},
    {"Orientation",
     "user",
     0,
     3,
     "Orientation=3",
     QUIB_GETSET(Orientation, int),
     {QUIB_BAD_INT},
     {{"-1", -1}, {"-2147483648", int(-2147483648LL)}}},
    {"GlobalMouseSensitivity",
     "user",
     2,
     7,
     "GlobalMouseSensitivity=7",
     QUIB_GETSET(GlobalMouseSensitivity, int),
     {QUIB_BAD_INT},
     {{"0", 0}, {"21", 21}, {"20", 20}}},
    {"BossKey", "user", "Ctrl+Alt+Q", "Ctrl+Shift+B", "BossKey=Ctrl+Shift+B", QUIB_GETSET(BossKey, QString), {}, {}},
    {"language", "user", QString(), "zh_TW", "language=zh_TW", QUIB_GETSET(Language, QString), {}, {}},
    {"ShowKeysAlpha",
     "user",
     0.75,
     0.5,
     "ShowKeysAlpha=0.5",
     QUIB_GETSET(ShowKeysAlpha, double),
     {"nan", "NaN", "inf", "-inf", "1.5", "-0.1", "abc", ""},
     {{"0", 0.0}, {"1", 1.0}, {"0.25", 0.25}}},
    {"ShowScenesGuideCount",
     "user",
     0,
     4,
     "ShowScenesGuideCount=4",
     QUIB_GETSET(ShowScenesGuideCount, int),
     {QUIB_BAD_INT, "-1"},
     {{"12", 12}}},
    {"ExtremeMode",
     "user",
     false,
     true,
     "ExtremeMode=true",
     QUIB_GETSET(ExtremeMode, bool),
     {QUIB_BAD_BOOL},
     {{"1", true}}},
    {"PhoneAcc", "user", false, true, "PhoneAcc=true", QUIB_GETSET(PhoneAcc, bool), {QUIB_BAD_BOOL}, {{"True", true}}},
    {"KeepScreenOn",
     "user",
     true,
     false,
     "KeepScreenOn=false",
     QUIB_GETSET(KeepScreenOn, bool),
     {QUIB_BAD_BOOL},
     {{"0", false}, {"FALSE", false}}},
    {"ShowFPS", "user", false, true, "ShowFPS=true", QUIB_GETSET(ShowFPS, bool), {QUIB_BAD_BOOL}, {}},
    {"ShowStats", "user", false, true, "ShowStats=true", QUIB_GETSET(ShowStats, bool), {QUIB_BAD_BOOL}, {}},
    {"ShowKeysPosition",
     "user",
     true,
     false,
     "ShowKeysPosition=false",
     QUIB_GETSET(ShowKeysPosition, bool),
     {QUIB_BAD_BOOL},
     {{"false", false}}},
    {"WifiEnable", "user", false, true, "WifiEnable=true", QUIB_GETSET(WifiEnable, bool), {QUIB_BAD_BOOL}, {}},
    {"WinOnTop", "user", true, false, "WinOnTop=false", QUIB_GETSET(WinOnTop, bool), {QUIB_BAD_BOOL}, {}},
    {"MiuiGuide", "user", false, true, "MiuiGuide=true", QUIB_GETSET(MiuiGuide, bool), {QUIB_BAD_BOOL}, {}},
    {"WifiGuide", "user", false, true, "WifiGuide=true", QUIB_GETSET(WifiGuide, bool), {QUIB_BAD_BOOL}, {}},
    {"HelpContent",
     "user",
     Config::defaultHelpContent(),
     "PGI+aGk8L2I+",
     "HelpContent=PGI+aGk8L2I+",
     QUIB_GETSET(HelpContent, QString),
     {},
     {}},
    {"HelpContentType",
     "user",
     1,
     2,
     "HelpContentType=2",
     QUIB_GETSET(HelpContentType, int),
     {QUIB_BAD_INT},
     {{"3", 3}}},
    {"HelpContentEditTimestamp",
     "user",
     QVariant(),
     12345,
     "HelpContentEditTimestamp=12345",
     nullptr,
     [](Config *c, const QVariant &v) { c->setHelpContentEditTimestamp(v.toInt()); },
     {},
     {}},
};

} // namespace

// Qt calls init() and cleanup() around each data row, not only around each test function, so every
// row starts with a new folder and no Config instance from the row before.
class TestConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    // Has to be the name Config itself uses inside QUIB_USER_CONFIG_PATH: tests plant this file as
    // well as read it.
    QString userFile() const { return m_dir->path() + "/user/user_config.ini"; }
    QString sysFolder() const { return m_dir->path() + "/sys"; }

    // QSettings keeps a parsed file while its size and time stay the same: each
    // rewrite gets a time of its own so that it is read again.
    bool writeUserFile(const QByteArray &text)
    {
        // Static, so it keeps rising over all rows. "abc" and "1.5" give files of equal size, and
        // only the time tells QSettings that the second one is new.
        static qint64 stamp = 1600000000;
        QFile file(userFile());
        // The time can be set only on an open file. ReadWrite, unlike WriteOnly alone, does not
        // cut off the text just written.
        return QuibTest::writeFile(userFile(), text) && file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime);
    }

    // Pointers from an earlier call dangle after this one, so callers have to take the returned
    // pointer.
    Config *freshConfig()
    {
        // Comes first: the old instance writes its pending settings as it goes, and the new one
        // must find them in the file.
        Config::resetForTesting();
        // Set before instance() and init(), so that neither can work with the real time.
        Config::setClockForTesting(&testClock);
        Config::instance()->init();
        return Config::instance();
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        for (const char *name : kFolderVariables)
            qunsetenv(name);
        // Both folders are made before a variable names them, because a variable that names a
        // missing folder is passed over, as folderFromEnvironment shows for the keymap path.
        QDir().mkpath(sysFolder());
        QDir().mkpath(m_dir->path() + "/user");
        qputenv("QUIB_SYS_CONFIG_PATH", sysFolder().toLocal8Bit());
        qputenv("QUIB_USER_CONFIG_PATH", (m_dir->path() + "/user").toLocal8Bit());
        // The name is part of AppDataLocation, so the default folders get a place of their own for
        // the tests.
        QCoreApplication::setApplicationName("quib-test");
        // Last, so that a path cached under the former variables is dropped; without it the second
        // row of folderFromEnvironment would get the first row's answer.
        Config::resetForTesting();
    }

    void cleanup()
    {
        // Before the folder is deleted, as the instance may still write user_config.ini into it.
        Config::resetForTesting();
        delete m_dir;
        m_dir = nullptr;
    }

    // Every stored setting: its default with no file, a value that survives a new
    // instance, the exact line the ini file holds for it, and the texts that
    // must read as the default because they are unparsable or out of range.
    void settingsTable_data()
    {
        // Only the index goes through Qt's data table, so Setting with its function members needs
        // no registration as a meta type.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kSettings)); ++i)
            QTest::newRow(kSettings[i].key) << i;
    }
    void settingsTable()
    {
        QFETCH(int, row);
        const Setting &s = kSettings[row];

        Config *c = freshConfig();
        if (s.get)
            QCOMPARE(s.get(c), s.defaultValue);
        QVERIFY(!QFile::exists(userFile())); // nothing written by reading

        s.set(c, s.sample);
        if (s.get)
            QCOMPARE(s.get(c), s.sample); // before the file is written, too
        c = freshConfig();                // the old instance's destruction writes the file
        if (s.get)
            QCOMPARE(s.get(c), s.sample);
        // Compares the raw text, so a change in how a value is written shows up even if it still
        // reads back: 0.5 has to be stored as "ShowKeysAlpha=0.5".
        QCOMPARE(iniLine(QuibTest::readFile(userFile()), s.group, s.key), s.line);

        // No setter may be called from here on: the instance that freshConfig drops would write
        // its change over the planted text.
        for (const char *text : s.unreadable) {
            if (!text)
                break;
            QVERIFY(writeUserFile("[" + QByteArray(s.group) + "]\n" + s.key + "=" + text + "\n"));
            c = freshConfig();
            // Called without a check for an empty function, which would throw. That holds as long
            // as a row without a getter lists no texts.
            QVERIFY2(s.get(c) == s.defaultValue, text);
        }
        // None of these values is the row's default, so a reader that wrongly falls back is
        // caught.
        for (const Accepted &a : s.accepted) {
            if (!a.text)
                break;
            QVERIFY(writeUserFile("[" + QByteArray(s.group) + "]\n" + s.key + "=" + a.text + "\n"));
            c = freshConfig();
            QVERIFY2(s.get(c) == a.value, a.text);
        }
    }

    void constantsAndRuntimeSettings()
    {
        // The system folder is there but has no sys_config.ini, so the values below are the
        // built-in ones.
        Config *c = freshConfig();
        QCOMPARE(c->getAdbPath(), QString());
        QCOMPARE(c->getLogLevel(), QString("info"));
        QCOMPARE(c->getRemoteServerPath(), QString("/data/local/tmp/scrcpy-server.jar"));
        QCOMPARE(c->getServerVersion(), QString("1.24"));
        QCOMPARE(c->getPhoneCursorEnabled(), false);
        QCOMPARE(Config::getMinOpenGLVersion(), QString("3.1.0"));
        QCOMPARE(Config::getHelperPackageName(), QString("zovo.quib.helper"));

        // The help text is kept as base64, which is plain ASCII, so toLatin1() loses nothing.
        const QByteArray help = QByteArray::fromBase64(c->getHelpContent().toLatin1());
        QVERIFY(help.contains("How to connect your android phone to PC"));
        QVERIFY(help.contains("Full supported"));
        QVERIFY(help.contains("We will support later"));

        c->setPhoneCursorEnabled(true);
        QCOMPARE(c->getPhoneCursorEnabled(), true);
        c->setBitRate(1); // something to write
        c = freshConfig();
        QCOMPARE(c->getPhoneCursorEnabled(), false); // runtime only
        // Searches for the bare word, so the setting is caught in whichever section it might turn
        // up.
        QVERIFY(!QuibTest::readFile(userFile()).contains("Cursor"));
    }

    void fileWrittenOnSync()
    {
        Config *c = freshConfig();
        c->setBitRate(4000000);
        // The argument true has the file written at once, with the pending BitRate in it. The text
        // is read while the instance is still alive, so its destruction cannot be what wrote it.
        c->setSessionTimestamp(true);
        const QByteArray text = QuibTest::readFile(userFile());
        QCOMPARE(iniLine(text, "user", "BitRate"), QByteArray("BitRate=4000000"));
        QCOMPARE(iniLine(text, "user", "SessionTimestamp"), QByteArray("SessionTimestamp=1700000000"));
    }

    void brokenIniReadsDefaults()
    {
        // The length is given because the text holds two NUL bytes, at which a plain C string
        // would end; 30 bytes reach beyond both.
        QVERIFY(QuibTest::writeFile(userFile(), QByteArray("\xff\xfe[user\n=\n[[[\nBitRate\n\0\0garbage", 30)));
        QVERIFY(QuibTest::writeFile(sysFolder() + "/sys_config.ini", "[base\nServerVersion"));
        Config *c = freshConfig();
        // The file names BitRate without a "=", which must give the default and not 0.
        QCOMPARE(c->getBitRate(), 8000000);
        QCOMPARE(c->getServerVersion(), QString("1.24"));
    }

    void systemFileAndDebugLogGroups()
    {
        // DebugLog belongs to a [base] section in the user file too, so the section name alone
        // would not keep this line from being picked up.
        QVERIFY(QuibTest::writeFile(sysFolder() + "/sys_config.ini",
                                    "[base]\nadb_path=/opt/adb\nLogLevel=debug\nServerVersion=1.25\nDebugLog=true\n"
                                    "remote_server_path=/x/s.jar\nremote_server_ex_path=/x/ex.jar\n"));
        Config *c = freshConfig();
        QCOMPARE(c->getAdbPath(), QString("/opt/adb"));
        QCOMPARE(c->getLogLevel(), QString("debug"));
        QCOMPARE(c->getServerVersion(), QString("1.25"));
        QCOMPARE(c->getDebugLog(), false); // read from the user file only
        QCOMPARE(c->getRemoteServerPath(), QString("/x/s.jar"));
        // The path is chosen when it is asked for, so the same instance answers differently right
        // after the switch.
        c->setExtremeMode(true);
        QCOMPARE(c->getRemoteServerPath(), QString("/x/ex.jar"));
    }

    void extremeModeWithoutSystemFile()
    {
        // Replaces the folder set by init(), and has to come before freshConfig for the new
        // instance to see it.
        qputenv("QUIB_SYS_CONFIG_PATH", (m_dir->path() + "/missing").toLocal8Bit());
        Config *c = freshConfig();
        c->setExtremeMode(true);
        QCOMPARE(c->getRemoteServerPath(), QString("/data/local/tmp/scrcpy-server-ex.jar"));
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/missing")); // never created
    }

    void folderFromEnvironment_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("existing folder") << "folder" << true;
        QTest::newRow("file") << "file" << false;
        QTest::newRow("missing folder") << "missing" << false;
        QTest::newRow("empty") << "empty" << false;
    }
    void folderFromEnvironment()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        // Stays null for "empty", which leaves the variable set but without a value, unlike an
        // unset one.
        QString value;
        if (kind == "folder") {
            value = m_dir->path() + "/maps";
            QDir().mkpath(value);
        } else if (kind == "file") {
            value = m_dir->path() + "/maps.txt";
            QVERIFY(QuibTest::writeFile(value, "x"));
        } else if (kind == "missing") {
            value = m_dir->path() + "/nope";
        }
        qputenv("QUIB_DEFAULT_KEYMAP_PATH", value.toLocal8Bit());
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString expected = taken ? value : appData + "/key_mappings";
        // Has to stand before the call, and the test fails if the message never comes. For "empty"
        // the text has two blanks in a row: "s_key_map_path  not exist."
        QTest::ignoreMessage(QtDebugMsg, qPrintable("s_key_map_path " + value + (taken ? " exist." : " not exist.")));
        QCOMPARE(Config::getKeyMapPath(), expected);

        // Cached: a changed variable is not looked at again.
        const QString other = m_dir->path() + "/other";
        // This folder exists and would be taken on a new look, so only the cache explains the
        // unchanged answer.
        QDir().mkpath(other);
        qputenv("QUIB_DEFAULT_KEYMAP_PATH", other.toLocal8Bit());
        QCOMPARE(Config::getKeyMapPath(), expected);
    }

    void toolPathsFromEnvironment()
    {
        const QString apk = m_dir->path() + "/helper.apk";
        QVERIFY(QuibTest::writeFile(apk, "apk"));
        qputenv("QUIB_HELPER_APK_PATH", apk.toLocal8Bit());
        qputenv("QUIB_SCRCPY_PATH", m_dir->path().toLocal8Bit()); // a folder is not a file
        Config *c = freshConfig();
        QCOMPARE(c->getHelperApkPath(), apk);
        // Else the file in the program folder's tools, as a message shows it to
        // the player: without a "bin/.." in it.
        const QString programFolder = QFileInfo(QCoreApplication::applicationDirPath()).absolutePath();
        // absolutePath() drops the last part of the program's folder: /opt/quib/bin gives
        // /opt/quib, the parent of tools.
        QCOMPARE(c->getScrcpyPath(), programFolder + "/tools/scrcpy/scrcpy");
        qunsetenv("QUIB_HELPER_APK_PATH");
        // This destroys the instance behind c, which must not be used any more.
        QCOMPARE(freshConfig()->getHelperApkPath(), programFolder + "/tools/app-release.apk");
    }

    void initCreatesDataFolders()
    {
        const QString deep = m_dir->path() + "/a/b/c/logs";
        qputenv("QUIB_DEFAULT_LOG_PATH", deep.toLocal8Bit()); // missing: the default is used
        freshConfig();
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The variable for the logs named a missing folder, so "logs" is expected here beside the
        // other two.
        for (const char *sub : {"key_mappings", "logs", "screen_shots"})
            QVERIFY2(QFileInfo(appData + "/" + sub).isDir(), sub);
        QVERIFY(QFileInfo(Config::getUpgradeFilesPath()).isDir());
        // Per user, not in the shared temporary folder and not among the user's data.
        QVERIFY(!Config::getUpgradeFilesPath().startsWith(QDir::tempPath() + "/quib_upgrade_files"));
        QVERIFY(!Config::getUpgradeFilesPath().startsWith(appData));
        QVERIFY(Config::getUpgradeFilesPath().startsWith(QDir::homePath()) ||
                Config::getUpgradeFilesPath().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
    }

    // True means that the folder is there afterwards, whether or not this call made it. A file in
    // the way, as the last part or as a parent, gives false, and so does an empty path.
    void createFolderRules()
    {
        const QString nested = m_dir->path() + "/x/y/z";
        QVERIFY(Config::createFolder(nested)); // parents too
        QVERIFY(QFileInfo(nested).isDir());
        QVERIFY(Config::createFolder(nested)); // already there
        const QString file = m_dir->path() + "/plain";
        QVERIFY(QuibTest::writeFile(file, "x"));
        QVERIFY(!Config::createFolder(file));
        QVERIFY(!Config::createFolder(file + "/below"));
        QVERIFY(!Config::createFolder(QString()));
    }

    // Settings changed just before the program ends reach the file although the
    // event loop never ran to write them.
    void pendingSettingsWrittenAtExit()
    {
        QProcess child;
        // Already carries what init() put into the environment, so the child gets the scratch
        // system folder as well.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_USER_CONFIG_PATH", m_dir->path() + "/user");
        child.setProcessEnvironment(env);
        child.start(QuibTest::buildDir() + "/tests/foundation/config_exit_child", QStringList());
        QVERIFY(child.waitForFinished(60000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QuibTest::readFile(userFile()).contains("BitRate=4321"));
    }

    // A session goes on while its id, itself a time, or its stamp is at most 1800 s old. An id
    // from 5000 s ago is kept with a stamp from 100 s ago, but gives way to a new one when the
    // stamp is 4000 s old.
    void sessionId_data()
    {
        QTest::addColumn<QVariant>("storedId");
        QTest::addColumn<QVariant>("storedStamp");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("rewritten");
        // An int holds the time itself but not each difference: 1700000000 - (-2000000000) =
        // 3700000000 would wrap to -594967296, which is below 1800. The last row is there for
        // this.
        const int now = int(s_now);
        QTest::newRow("recent id") << QVariant(now - 100) << QVariant() << now - 100 << false;
        QTest::newRow("old id, recent stamp") << QVariant(now - 5000) << QVariant(now - 100) << now - 5000 << false;
        QTest::newRow("both old") << QVariant(now - 5000) << QVariant(now - 4000) << now << true;
        QTest::newRow("both missing") << QVariant() << QVariant() << now << true;
        QTest::newRow("exactly 1800 s") << QVariant(now - 1800) << QVariant() << now - 1800 << false;
        // Nothing usable to continue: a new session rather than an id of -1 or 0.
        QTest::newRow("missing id, recent stamp") << QVariant() << QVariant(now - 100) << now << true;
        QTest::newRow("zero id, recent stamp") << QVariant(0) << QVariant(now - 100) << now << true;
        // Far apart values must not wrap around into "recent".
        QTest::newRow("damaged id far in the past") << QVariant(-2000000000) << QVariant(-2000000000) << now << true;
    }
    void sessionId()
    {
        QFETCH(QVariant, storedId);
        QFETCH(QVariant, storedStamp);
        QFETCH(int, expected);
        QFETCH(bool, rewritten);
        QByteArray text = "[user]\n";
        // An invalid QVariant stands for a key that is missing from the file, which is not the
        // same case as a stored 0.
        if (storedId.isValid())
            text += "SessionId=" + QByteArray::number(storedId.toInt()) + "\n";
        if (storedStamp.isValid())
            text += "SessionTimestamp=" + QByteArray::number(storedStamp.toInt()) + "\n";
        // No stamp of its own is needed here: the folder is new for each row, so QSettings has no
        // parsed copy of this path.
        QVERIFY(QuibTest::writeFile(userFile(), text));
        Config *c = freshConfig();
        QCOMPARE(c->getSessionId(), expected);
        QCOMPARE(c->getSessionId(), expected);
        c->setSessionTimestamp(true);
        // Looks for the present time as the id. A continued session keeps its older number in the
        // file, so the text is not found.
        QCOMPARE(QuibTest::readFile(userFile()).contains("SessionId=" + QByteArray::number(s_now)), rewritten);

        // Kept for the rest of the run, however much time passes.
        s_now += 3600;
        // An hour is past the 1800 s limit, so a getter that judged the age again would start a
        // new session here.
        QCOMPARE(c->getSessionId(), expected);
        // sessionId_data worked out the numbers of all rows beforehand from the unmoved clock.
        s_now -= 3600;
    }
};

// Q_OBJECT is used inside a .cpp file, so the moc output has to be included after the class.
QUIB_TEST_MAIN(TestConfig)
#include "tst_config.moc"
