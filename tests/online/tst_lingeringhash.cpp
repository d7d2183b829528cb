// The program quits (its last window closed, the desktop logging out) while
// an update's package is being read for its hash from a disk that stalls
// (tests/support/holdread, preloaded): the check gives up at once instead of
// holding the GUI thread until the disk answers, keeps the package for the
// next start, and the reading ends by itself once the disk answers.

#include "foundation/config/config.h"
#include "foundation/util/lingeringthreads.h"
#include "online/update/upgrademanager.h"

#include "support/testfiles.h"
#include "support/testmain.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

constexpr int kBoundMs = 20000;

// Runs f inside the application's own loop, as the program runs its checks.
void inApplicationLoop(const std::function<void()> &f)
{
    QTimer::singleShot(0, qApp, [f] {
        f();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
}

} // namespace

class TestLingeringHash : public QObject
{
    Q_OBJECT
    QTemporaryDir m_upgradeDir;

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains("holdread"), "run through ctest: the shim is preloaded");
        QVERIFY(m_upgradeDir.isValid());
        qputenv("QUIB_SYS_UPGRADE_PATH", m_upgradeDir.path().toLocal8Bit());
        Config::instance()->init();
    }

    void quitWhileThePackageIsRead()
    {
        const QByteArray package = QuibTest::randomBytes(256 * 1024, 7);
        QVERIFY(QuibTest::writeFile(UpgradeManager::packagePath(), package));
        UpgradeManager::UpgradeInfo info;
        info.versionName = info.versionCode = "9.0.0.0";
        info.md5 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
        QVERIFY(UpgradeManager::writeMetadata(info));

        const QString gate = m_upgradeDir.filePath("gate");
        QVERIFY(QuibTest::writeFile(gate, "held"));
        qputenv("QUIB_HOLDREAD_PATH", UpgradeManager::packagePath().toLocal8Bit());
        qputenv("QUIB_HOLDREAD_GATE", gate.toLocal8Bit());
        // Within the test function's own time, should the check wait for it.
        qputenv("QUIB_HOLDREAD_MS", QByteArray::number(kBoundMs));
        const auto letGo = qScopeGuard([&] {
            QFile::remove(gate);
            qunsetenv("QUIB_HOLDREAD_PATH");
        });

        // Quits the moment the package's reader is held.
        QTimer quit;
        quit.setInterval(5);
        connect(&quit, &QTimer::timeout, this, [&] {
            if (QFile::exists(gate + ".held")) {
                quit.stop();
                QCoreApplication::exit(0);
            }
        });
        quit.start();
        UpgradeManager manager;
        bool ready = true;
        int reading = -1;
        inApplicationLoop([&] {
            ready = manager.isUpgradeReady();
            reading = LingeringThreads::running();
        });
        QVERIFY(QFile::exists(gate + ".held"));
        // Not ready, as nothing is known yet, and still being read.
        QVERIFY(!ready);
        QCOMPARE(reading, 1);
        QVERIFY(QFile::exists(UpgradeManager::packagePath()));
        QVERIFY(QFile::exists(UpgradeManager::metadataPath()));

        QVERIFY(QFile::remove(gate));
        QVERIFY(QTest::qWaitFor([] { return LingeringThreads::running() == 0; }, kBoundMs));

        // The next check finds the package whole.
        qunsetenv("QUIB_HOLDREAD_PATH");
        inApplicationLoop([&] { ready = manager.isUpgradeReady(); });
        QVERIFY(ready);
    }
};

QUIB_TEST_MAIN(TestLingeringHash)
#include "tst_lingeringhash.moc"
