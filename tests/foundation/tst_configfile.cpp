// The settings files are opened only when they are regular files: a FIFO or a
// device under their names once hung start-up for ever.

#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("systemFile");
        QTest::newRow("fifo as the user file") << "fifo" << false;
        QTest::newRow("fifo as the system file") << "fifo" << true;
        QTest::newRow("folder as the user file") << "folder" << false;
    }
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, systemFile);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/sys") && QDir().mkpath(dir.path() + "/user"));
        const QString path = dir.path() + (systemFile ? "/sys/sys_config.ini" : "/user/user_config.ini");
        // No device stands in here: without the check, the write at exit would
        // replace the node a link points at.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(path));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_SYS_CONFIG_PATH", dir.path() + "/sys");
        env.insert("QUIB_USER_CONFIG_PATH", dir.path() + "/user");
        child.setProcessEnvironment(env);
        child.start(QuibTest::buildDir() + "/tests/foundation/config_file_child", QStringList());
        // Without the check the child blocks on the file: bound it, then stop it.
        const bool finished = child.waitForFinished(20000);
        if (!finished) {
            child.kill();
            child.waitForFinished(5000);
        }
        QVERIFY2(finished, "start-up blocked on a settings file that is not a regular file");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("1.24 8000000\n"));
        QVERIFY(child.readAllStandardError().contains("config file is not a regular file, defaults are used"));
        // The refused file is left as it was.
        const QFileInfo after(path);
        QVERIFY(after.exists() && !after.isFile());
    }
};

QUIB_TEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
