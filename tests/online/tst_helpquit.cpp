// The built program with an upgrade ready at start-up: closing the notice ends
// the program at once, also while its release notes are still inside Qt's
// parser on a thread of their own (let through without a budget, they take Qt
// seconds), and ends it cleanly: no crash, exit code 0, the build left behind.
#include "foundation/config/config.h"
#include "online/update/upgrademanager.h"

#include "hostilehelp.h"
#include "shell/programrun.h"
#include "shownhelp.h"
#include "support/privatexmain.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>

using ShellTest::ProgramRun;

class TestHelpQuit : public QObject
{
    Q_OBJECT

    // An upgrade package and its metadata with these notes, as the updater
    // leaves them.
    static bool writeReadyUpgrade(const QString &folder, const QString &notes)
    {
        QDir().mkpath(folder);
        qputenv("QUIB_SYS_UPGRADE_PATH", folder.toLocal8Bit());
        Config::resetForTesting();
        Config::instance()->init();
        const QByteArray package = "a newer QUIB+";
        bool written = QuibTest::writeFile(UpgradeManager::packagePath(), package);
        UpgradeManager::UpgradeInfo info;
        info.versionName = "0.4.3.0";
        info.versionCode = "0.4.3.0";
        info.md5 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
        info.notices = notes;
        info.contentType = 1;
        written = written && UpgradeManager::writeMetadata(info);
        qunsetenv("QUIB_SYS_UPGRADE_PATH");
        Config::resetForTesting();
        return written;
    }

private slots:
    void closingTheNoticeEndsAtOnce_data()
    {
        QTest::addColumn<bool>("inQt");
        QTest::newRow("notes inside Qt") << true;
        QTest::newRow("notes shown") << false;
    }

    void closingTheNoticeEndsAtOnce()
    {
        QFETCH(bool, inQt);
        ProgramRun program;
        QVERIFY(program.ready());
        if (inQt)
            program.env().insert("QUIB_TEST_HELP_NO_BUDGET", "1");
        QVERIFY(writeReadyUpgrade(program.upgradeDir(),
                                  inQt ? HostileHelp::htmlList(2) : QString("<p>Faster connections.</p>")));
        QProcess quib;
        quib.setProcessEnvironment(program.env());
        quib.setWorkingDirectory(program.binDir());
        quib.setProcessChannelMode(QProcess::MergedChannels);
        quib.start(program.binDir() + "/quib", QStringList());
        QVERIFY(quib.waitForStarted(10000));
        QString notice;
        QVERIFY2(ShellTest::waitForWindow("^QUIB\\+ \\| New version found$", &notice),
                 qPrintable(QString::fromLocal8Bit(quib.readAll())));
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        ShellTest::requestClose(notice);
        QVERIFY(quib.waitForFinished(ShellTest::kBoundMs));
        const qint64 endedMs = clock.elapsed();
        const QString output = QString::fromLocal8Bit(quib.readAll());
        // Ending at once is shown by the build left behind below; the time is
        // for a person reading the log (a loaded machine stretches it).
        qInfo("the program ended %lld ms after the notice was closed", endedMs);
        QCOMPARE(quib.exitStatus(), QProcess::NormalExit);
        QVERIFY2(quib.exitCode() == 0, qPrintable(output.right(2000)));
        // The notes' build was still inside Qt when the program ended, and was
        // left behind; ordinary notes had long been shown.
        QCOMPARE(output.contains("ending without tearing Qt down"), inQt);
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestHelpQuit)
#include "tst_helpquit.moc"
