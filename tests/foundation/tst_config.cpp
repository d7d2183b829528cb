#include "foundation/config/config.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

qint64 s_now = 1700000000;
qint64 testClock()
{
    return s_now;
}

const char *const kFolderVariables[] = {
    "QUIB_SYS_CONFIG_PATH",         "QUIB_USER_CONFIG_PATH", "QUIB_DEFAULT_KEYMAP_PATH", "QUIB_DEFAULT_LOG_PATH",
    "QUIB_DEFAULT_SCREENSHOT_PATH", "QUIB_SYS_UPGRADE_PATH", "QUIB_HELPER_APK_PATH",     "QUIB_SCRCPY_PATH"};

} // namespace

class TestConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    QString userFile() const { return m_dir->path() + "/user/user_config.ini"; }
    QString sysFolder() const { return m_dir->path() + "/sys"; }

    Config *freshConfig()
    {
        Config::resetForTesting();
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
        QDir().mkpath(sysFolder());
        QDir().mkpath(m_dir->path() + "/user");
        qputenv("QUIB_SYS_CONFIG_PATH", sysFolder().toLocal8Bit());
        qputenv("QUIB_USER_CONFIG_PATH", (m_dir->path() + "/user").toLocal8Bit());
        QCoreApplication::setApplicationName("quib-test");
        Config::resetForTesting();
    }

    void cleanup()
    {
        Config::resetForTesting();
        delete m_dir;
        m_dir = nullptr;
    }

    void defaultsWithoutFiles()
    {
        Config *c = freshConfig();
        QCOMPARE(c->getAdbPath(), QString());
        QCOMPARE(c->getLogLevel(), QString("info"));
        QCOMPARE(c->getRemoteServerPath(), QString("/data/local/tmp/scrcpy-server.jar"));
        QCOMPARE(c->getServerVersion(), QString("1.24"));
        QCOMPARE(c->getDebugLog(), false);
        QCOMPARE(c->getBitRate(), 8000000);
        QCOMPARE(c->getMaxFPS(), 60);
        QCOMPARE(c->getResolution(), 1280);
        QCOMPARE(c->getOrientation(), 0);
        QCOMPARE(c->getGlobalMouseSensitivity(), 2);
        QCOMPARE(c->getBossKey(), QString("Ctrl+Alt+Q"));
        QCOMPARE(c->getLanguage(), QString());
        QCOMPARE(c->getShowKeysAlpha(), 0.75);
        QCOMPARE(c->getShowScenesGuideCount(), 0);
        QCOMPARE(c->getExtremeMode(), false);
        QCOMPARE(c->getPhoneAcc(), false);
        QCOMPARE(c->getKeepScreenOn(), true);
        QCOMPARE(c->getShowFPS(), false);
        QCOMPARE(c->getShowStats(), false);
        QCOMPARE(c->getShowKeysPosition(), true);
        QCOMPARE(c->getWifiEnable(), false);
        QCOMPARE(c->getWinOnTop(), true);
        QCOMPARE(c->getMiuiGuide(), false);
        QCOMPARE(c->getWifiGuide(), false);
        QCOMPARE(c->getHelpContentType(), 1);
        QCOMPARE(c->getPhoneCursorEnabled(), false);
        QCOMPARE(Config::getMinOpenGLVersion(), QString("3.1.0"));
        QCOMPARE(Config::getHelperPackageName(), QString("zovo.quib.helper"));

        const QByteArray help = QByteArray::fromBase64(c->getHelpContent().toLatin1());
        QVERIFY(help.contains("How to connect your android phone to PC"));
        QVERIFY(help.contains("Full supported"));
        QVERIFY(help.contains("We will support later"));
        QVERIFY(!QFile::exists(userFile())); // nothing written by reading
    }

    void settersPersistAcrossInstances()
    {
        Config *c = freshConfig();
        c->setBitRate(4000000);
        c->setMaxFPS(30);
        c->setResolution(1920);
        c->setOrientation(3);
        c->setGlobalMouseSensitivity(7);
        c->setBossKey("Ctrl+Shift+B");
        c->setLanguage("zh_TW");
        c->setShowKeysAlpha(0.5);
        c->setShowScenesGuideCount(4);
        c->setExtremeMode(true);
        c->setPhoneAcc(true);
        c->setKeepScreenOn(false);
        c->setShowFPS(true);
        c->setShowStats(true);
        c->setShowKeysPosition(false);
        c->setWifiEnable(true);
        c->setWinOnTop(false);
        c->setMiuiGuide(true);
        c->setWifiGuide(true);
        c->setHelpContent("PGI+aGk8L2I+");
        c->setHelpContentType(2);
        c->setHelpContentEditTimestamp(12345);
        c->setDebugLog(true);
        c->setPhoneCursorEnabled(true);

        c = freshConfig(); // the old instance's destruction writes the file
        QCOMPARE(c->getBitRate(), 4000000);
        QCOMPARE(c->getMaxFPS(), 30);
        QCOMPARE(c->getResolution(), 1920);
        QCOMPARE(c->getOrientation(), 3);
        QCOMPARE(c->getGlobalMouseSensitivity(), 7);
        QCOMPARE(c->getBossKey(), QString("Ctrl+Shift+B"));
        QCOMPARE(c->getLanguage(), QString("zh_TW"));
        QCOMPARE(c->getShowKeysAlpha(), 0.5);
        QCOMPARE(c->getShowScenesGuideCount(), 4);
        QCOMPARE(c->getExtremeMode(), true);
        QCOMPARE(c->getPhoneAcc(), true);
        QCOMPARE(c->getKeepScreenOn(), false);
        QCOMPARE(c->getShowFPS(), true);
        QCOMPARE(c->getShowStats(), true);
        QCOMPARE(c->getShowKeysPosition(), false);
        QCOMPARE(c->getWifiEnable(), true);
        QCOMPARE(c->getWinOnTop(), false);
        QCOMPARE(c->getMiuiGuide(), true);
        QCOMPARE(c->getWifiGuide(), true);
        QCOMPARE(c->getHelpContent(), QString("PGI+aGk8L2I+"));
        QCOMPARE(c->getHelpContentType(), 2);
        QCOMPARE(c->getDebugLog(), true);
        QCOMPARE(c->getPhoneCursorEnabled(), false); // runtime only

        const QByteArray text = QuibTest::readFile(userFile());
        QVERIFY(text.contains("[user]"));
        QVERIFY(text.contains("BitRate=4000000"));
        QVERIFY(text.contains("HelpContentEditTimestamp=12345"));
        // DebugLog lives in group "base" of the user file.
        QVERIFY(text.contains("[base]\nDebugLog=true"));
    }

    void fileWrittenOnSync()
    {
        Config *c = freshConfig();
        c->setBitRate(4000000);
        c->setSessionTimestamp(true);
        const QByteArray text = QuibTest::readFile(userFile());
        QVERIFY(text.contains("[user]"));
        QVERIFY(text.contains("BitRate=4000000"));
        QVERIFY(text.contains("SessionTimestamp=1700000000"));
    }

    void storedTextConversions_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("showFps");
        QTest::addColumn<int>("bitRate");
        QTest::newRow("false word") << QByteArray("ShowFPS=FALSE\nBitRate=12") << false << 12;
        QTest::newRow("zero") << QByteArray("ShowFPS=0\nBitRate=abc") << false << 0;
        QTest::newRow("empty") << QByteArray("ShowFPS=\nBitRate=") << false << 0;
        QTest::newRow("other text") << QByteArray("ShowFPS=yes\nBitRate=-5") << true << -5;
    }
    void storedTextConversions()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, showFps);
        QFETCH(int, bitRate);
        QVERIFY(QuibTest::writeFile(userFile(), "[user]\n" + line + "\n"));
        Config *c = freshConfig();
        QCOMPARE(c->getShowFPS(), showFps);
        QCOMPARE(c->getBitRate(), bitRate);
    }

    void brokenIniReadsDefaults()
    {
        QVERIFY(QuibTest::writeFile(userFile(), QByteArray("\xff\xfe[user\n=\n[[[\nBitRate\n\0\0garbage", 30)));
        QVERIFY(QuibTest::writeFile(sysFolder() + "/sys_config.ini", "[base\nServerVersion"));
        Config *c = freshConfig();
        QCOMPARE(c->getBitRate(), 8000000);
        QCOMPARE(c->getServerVersion(), QString("1.24"));
    }

    void systemFileAndDebugLogGroups()
    {
        QVERIFY(QuibTest::writeFile(sysFolder() + "/sys_config.ini",
                                    "[base]\nadb_path=/opt/adb\nLogLevel=debug\nServerVersion=1.25\nDebugLog=true\n"
                                    "remote_server_path=/x/s.jar\nremote_server_ex_path=/x/ex.jar\n"));
        Config *c = freshConfig();
        QCOMPARE(c->getAdbPath(), QString("/opt/adb"));
        QCOMPARE(c->getLogLevel(), QString("debug"));
        QCOMPARE(c->getServerVersion(), QString("1.25"));
        QCOMPARE(c->getDebugLog(), false); // read from the user file only
        QCOMPARE(c->getRemoteServerPath(), QString("/x/s.jar"));
        c->setExtremeMode(true);
        QCOMPARE(c->getRemoteServerPath(), QString("/x/ex.jar"));
    }

    void extremeModeWithoutSystemFile()
    {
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
        QTest::ignoreMessage(QtDebugMsg, qPrintable("s_key_map_path " + value + (taken ? " exist." : " not exist.")));
        QCOMPARE(Config::getKeyMapPath(), expected);

        // Cached: a changed variable is not looked at again.
        const QString other = m_dir->path() + "/other";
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
        QVERIFY(c->getScrcpyPath().endsWith("/../tools/scrcpy/scrcpy"));
        QVERIFY(c->getScrcpyPath().startsWith(QCoreApplication::applicationDirPath()));
    }

    void initCreatesDataFolders()
    {
        const QString deep = m_dir->path() + "/a/b/c/logs";
        qputenv("QUIB_DEFAULT_LOG_PATH", deep.toLocal8Bit()); // missing: the default is used
        freshConfig();
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        for (const char *sub : {"key_mappings", "logs", "screen_shots"})
            QVERIFY2(QFileInfo(appData + "/" + sub).isDir(), sub);
        QVERIFY(QFileInfo(Config::getUpgradeFilesPath()).isDir());
        // Per user, not in the shared temporary folder and not among the user's data.
        QVERIFY(!Config::getUpgradeFilesPath().startsWith(QDir::tempPath() + "/quib_upgrade_files"));
        QVERIFY(!Config::getUpgradeFilesPath().startsWith(appData));
        QVERIFY(Config::getUpgradeFilesPath().startsWith(QDir::homePath()) ||
                Config::getUpgradeFilesPath().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
    }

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_USER_CONFIG_PATH", m_dir->path() + "/user");
        child.setProcessEnvironment(env);
        child.start(QuibTest::buildDir() + "/tests/foundation/config_exit_child", QStringList());
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QuibTest::readFile(userFile()).contains("BitRate=4321"));
    }

    void sessionId_data()
    {
        QTest::addColumn<QVariant>("storedId");
        QTest::addColumn<QVariant>("storedStamp");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("rewritten");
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
        if (storedId.isValid())
            text += "SessionId=" + QByteArray::number(storedId.toInt()) + "\n";
        if (storedStamp.isValid())
            text += "SessionTimestamp=" + QByteArray::number(storedStamp.toInt()) + "\n";
        QVERIFY(QuibTest::writeFile(userFile(), text));
        Config *c = freshConfig();
        QCOMPARE(c->getSessionId(), expected);
        QCOMPARE(c->getSessionId(), expected);
        c->setSessionTimestamp(true);
        QCOMPARE(QuibTest::readFile(userFile()).contains("SessionId=" + QByteArray::number(s_now)), rewritten);

        // Kept for the rest of the run, however much time passes.
        s_now += 3600;
        QCOMPARE(c->getSessionId(), expected);
        s_now -= 3600;
    }
};

QUIB_TEST_MAIN(TestConfig)
#include "tst_config.moc"
