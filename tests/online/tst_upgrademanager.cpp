#include "foundation/config/config.h"
#include "foundation/util/fileoputils.h"
#include "foundation/widgets/toast.h"
#include "online/update/selfupdate.h"
#include "online/update/updateprocessdialog.h"
#include "online/update/upgrademanager.h"

#include "onlinetest.h"
#include "support/guiloopwatch.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/webservice/streamserver.h"
#include "support/webservice/webservicefixture.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <csignal>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using OnlineTest::Offer;
using QuibTest::GuiLoopWatch;
using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// The most bytes a folder's files held while it was watched (every 10 ms, and
// when asked), counting the files this process has open there without a name
// yet (Qt makes a temporary file with O_TMPFILE).
class DiskWatch : public QObject
{
public:
    explicit DiskWatch(const QString &folder)
        : m_folder(folder)
    {
        startTimer(10);
    }
    qint64 most()
    {
        sample();
        return m_most;
    }

protected:
    void timerEvent(QTimerEvent *) override { sample(); }

private:
    void sample()
    {
        qint64 bytes = 0;
        const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &file : files)
            bytes += file.size();
        const QString folder = QFileInfo(m_folder).canonicalFilePath() + '/';
        const QFileInfoList open = QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files);
        for (const QFileInfo &fd : open) {
            struct stat st;
            const QString target = fd.symLinkTarget();
            if (target.startsWith(folder) && !QFileInfo::exists(target) &&
                ::stat(QFile::encodeName(fd.filePath()).constData(), &st) == 0)
                bytes += st.st_size;
        }
        m_most = qMax(m_most, bytes);
    }
    QString m_folder;
    qint64 m_most = 0;
};

// Gzip of this many zero bytes, made by gzip itself.
QByteArray gzipOfZeros(qint64 bytes)
{
    QProcess gzip;
    gzip.start("sh", {"-c", QString("head -c %1 /dev/zero | gzip -1").arg(bytes)});
    if (!gzip.waitForFinished(60000) || gzip.exitCode() != 0)
        return QByteArray();
    return gzip.readAllStandardOutput();
}

} // namespace

class TestUpgradeManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_upgradeDir.isValid());
        qputenv("QUIB_SYS_UPGRADE_PATH", m_upgradeDir.path().toLocal8Bit());
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
        Config::instance()->init();
        QCOMPARE(QFileInfo(UpgradeManager::packagePath()).absolutePath(),
                 QFileInfo(m_upgradeDir.path()).absoluteFilePath());
    }

    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
        // Only our two files go between tests; a stranger's file always stays.
        QFile::remove(UpgradeManager::metadataPath());
        QFile::remove(UpgradeManager::packagePath());
        QDir(UpgradeManager::packagePath()).removeRecursively();
        QVERIFY(QuibTest::writeFile(m_upgradeDir.filePath("keep.txt"), "not ours"));
    }

    void cleanup() { QCOMPARE(QuibTest::readFile(m_upgradeDir.filePath("keep.txt")), QByteArray("not ours")); }

    void checkSendsTheSignedVersionAndTakesTheOffer()
    {
        Offer offer;
        offer.url = "https://example.invalid/p.tgz";
        offer.size = 1234;
        offer.isForce = true;
        offer.notices = "Neu: Tastenbelegung für 射击 <b>games</b>";
        offer.md5 = "0123456789abcdef0123456789abcdef";
        offer.contentType = 2;
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));

        UpgradeManager manager;
        QCOMPARE(manager.getCheckState(), -1);
        manager.checkVersion();
        QCOMPARE(manager.getCheckState(), 0);
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() != 0; }, 10000));
        QCOMPARE(manager.getCheckState(), 1);

        QCOMPARE(m_web.requests().size(), 1);
        const auto r = m_web.requests().first();
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem)); // headers, order, body, signature
        QCOMPARE(r.json, (QVariantMap{{"versionCode", "0.4.2.3"}}));

        const UpgradeManager::UpgradeInfo info = manager.getUpgradeInfo();
        QCOMPARE(info.versionName, offer.versionName);
        QCOMPARE(info.versionCode, offer.versionCode);
        QCOMPARE(info.url, offer.url);
        QCOMPARE(info.size, 1234);
        QCOMPARE(info.isForce, true);
        QCOMPARE(info.notices, offer.notices);
        QCOMPARE(info.md5, offer.md5);
        QCOMPARE(info.contentType, 2);
        QVERIFY(manager.hasNewVersion());
    }

    void failedChecks_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("state");
        QTest::newRow("res_code 400") << "400" << 1;
        QTest::newRow("connection closed") << "closed" << 2;
        QTest::newRow("untrusted certificate") << "untrusted" << 2;
        QTest::newRow("not JSON") << "garbage" << 1;
    }
    // No offer reaches the record: it stays fresh, and nothing is newer.
    void failedChecks()
    {
        QFETCH(QString, scenario);
        Offer offer;
        offer.url = "https://example.invalid/p.tgz";
        Reply reply = Reply::json(OnlineTest::offerJson(offer));
        if (scenario == "400") {
            offer.resCode = 400;
            reply = Reply::json(OnlineTest::offerJson(offer));
        } else if (scenario == "closed") {
            reply.closeAfterBodyBytes = 0;
        } else if (scenario == "garbage") {
            reply = Reply::bytes("<html>busy</html>");
        }
        m_web.setReply("/api/v1/checkclientupdate/", reply);

        const QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        if (scenario == "untrusted") {
            QSslConfiguration plain = trusted;
            plain.setCaCertificates(QSslConfiguration::systemCaCertificates());
            QSslConfiguration::setDefaultConfiguration(plain);
        }
        UpgradeManager manager;
        manager.checkVersion();
        const bool ended = QTest::qWaitFor([&] { return manager.getCheckState() != 0; }, 10000);
        QSslConfiguration::setDefaultConfiguration(trusted);
        QVERIFY(ended);
        QTEST(manager.getCheckState(), "state");
        const UpgradeManager::UpgradeInfo info = manager.getUpgradeInfo();
        QVERIFY(info.versionCode.isEmpty() && info.url.isEmpty() && info.md5.isEmpty());
        QCOMPARE(info.size, -1);
        QCOMPARE(info.contentType, 1);
        QVERIFY(!manager.hasNewVersion());
    }

    void hasNewVersion_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same") << "0.4.2.3" << false;
        QTest::newRow("lower") << "0.4.2.2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("next build") << "0.4.2.4" << true;
        QTest::newRow("part of two digits") << "0.4.12.0" << true;
        QTest::newRow("lower with two digits") << "0.3.99.99" << false;
        QTest::newRow("shorter and newer") << "1" << true;
    }
    void hasNewVersion()
    {
        QFETCH(QString, offered);
        Offer offer;
        offer.versionCode = offered;
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));
        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        QTEST(manager.hasNewVersion(), "newer");
        // A part of 10 or more must not spill into the next one.
        QCOMPARE(compareVersion("0.5.0.0", "0.4.12.0"), 1);
    }

    void download_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("ok");
        QTest::newRow("through a redirect") << "redirect" << true;
        QTest::newRow("no size announced") << "unsized" << true;
        QTest::newRow("closed mid-body") << "cut" << false;
        QTest::newRow("larger than announced") << "oversize" << false;
        QTest::newRow("redirect to http") << "redirect http" << false;
        QTest::newRow("disk full") << "full" << false;
        QTest::newRow("link planted in the package's name") << "link" << true;
    }
    // The package arrives byte for byte with metadata of exactly six keys; any
    // failure leaves no metadata, so nothing half-downloaded is ever offered.
    void download()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, ok);
        const QByteArray package = QByteArray("\x1f\x8b\0\r\n", 5) + QuibTest::randomBytes(300000, 7);
        m_web.setFile("/files/upgrade-0.4.3.0.tgz", package);
        QTemporaryDir elsewhere;
        Offer offer;
        offer.url = m_web.url("/files/upgrade-0.4.3.0.tgz").toString();
        offer.size = package.size();
        offer.md5 = QString::fromLatin1(md5Hex(package).toUpper());
        offer.notices = "Améliorations — 新功能\nline two";
        offer.contentType = 3;
        if (scenario == "redirect") {
            m_web.setReply("/latest", Reply::redirect(m_web.url("/files/upgrade-0.4.3.0.tgz")));
            offer.url = m_web.url("/latest").toString();
        } else if (scenario == "unsized") {
            offer.size = -1;
        } else if (scenario == "cut") {
            Reply cut = Reply::bytes(package);
            cut.closeAfterBodyBytes = 100000;
            m_web.setReply("/files/upgrade-0.4.3.0.tgz", cut);
        } else if (scenario == "oversize") {
            offer.size = 1000;
        } else if (scenario == "redirect http") {
            m_web.setReply("/latest", Reply::redirect(m_web.plainUrl("/files/upgrade-0.4.3.0.tgz")));
            offer.url = m_web.url("/latest").toString();
        } else if (scenario == "full") {
            // Writes past 100 kB fail as on a full disk (EFBIG, the signal ignored).
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {100000, RLIM_INFINITY};
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        } else if (scenario == "link") {
            QVERIFY(QuibTest::writeFile(elsewhere.filePath("victim.txt"), "keep me"));
            QVERIFY(QFile::link(elsewhere.filePath("victim.txt"), UpgradeManager::packagePath()));
        }
        const auto unlimited = qScopeGuard([] {
            struct rlimit limit = {RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));

        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        QSignalSpy progress(&manager, &UpgradeManager::downloadProcessUpdateSignal);
        QSignalSpy finished(&manager, &UpgradeManager::downloadFinishedSingal);
        manager.startUpgrade();
        QVERIFY(!manager.processDialog()); // not forced: silent
        QVERIFY(finished.wait(15000));
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), ok);

        const bool hasMetadata = QFileInfo::exists(UpgradeManager::metadataPath());
        QCOMPARE(hasMetadata, ok);
        // Nothing half-written is left behind.
        const QStringList left = QDir(QFileInfo(UpgradeManager::packagePath()).path())
                                     .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        QCOMPARE(left, ok ? QStringList({"keep.txt", "metadata.json", "upgrade.tgz"}) : QStringList({"keep.txt"}));
        if (!ok)
            return;
        if (scenario == "link") {
            QCOMPARE(QuibTest::readFile(elsewhere.filePath("victim.txt")), QByteArray("keep me"));
            QVERIFY(!QFileInfo(UpgradeManager::packagePath()).isSymLink());
        }
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(package.size()));
        QCOMPARE(QuibTest::readFile(UpgradeManager::packagePath()), package);

        const QJsonObject metadata =
            QJsonDocument::fromJson(QuibTest::readFile(UpgradeManager::metadataPath())).object();
        QStringList keys = metadata.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"contentType", "isForce", "md5", "notices", "versionCode", "versionName"}));
        QCOMPARE(metadata.value("notices").toString(), QString::fromLatin1(offer.notices.toUtf8().toBase64()));
        QCOMPARE(metadata.value("contentType"), QJsonValue(3));
        QCOMPARE(metadata.value("isForce"), QJsonValue(false));

        UpgradeManager::UpgradeInfo back;
        QVERIFY(UpgradeManager::readMetadata(&back));
        QCOMPARE(back.notices, offer.notices);
        QCOMPARE(back.versionName, offer.versionName);
        QCOMPARE(back.versionCode, offer.versionCode);
        QCOMPARE(back.md5, offer.md5);
        QVERIFY(manager.isUpgradeReady()); // upper-case MD5 of the service still matches
    }

    void downloadThatCannotStart_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("http address") << "http";
        QTest::newRow("not an address") << "garbage";
        QTest::newRow("package path is a folder") << "folder";
    }
    // Nothing is requested; the failure reaches the progress window of a forced
    // update, which would otherwise say "not start." for ever.
    void downloadThatCannotStart()
    {
        QFETCH(QString, scenario);
        m_web.setFile("/files/p.tgz", "package");
        Offer offer;
        offer.isForce = true;
        offer.url = scenario == "http"      ? m_web.plainUrl("/files/p.tgz").toString()
                    : scenario == "garbage" ? QString("https://[::1")
                                            : m_web.url("/files/p.tgz").toString();
        if (scenario == "folder")
            QVERIFY(QDir().mkpath(UpgradeManager::packagePath()));
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));
        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        m_web.clearRequests();

        QSignalSpy urlError(&manager, &UpgradeManager::downloadUrlErrorSignal);
        QSignalSpy fileError(&manager, &UpgradeManager::createDownloadFileErrorSignal);
        manager.startUpgrade();
        QPointer<UpdateProcessDialog> dialog = manager.processDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(urlError.size(), scenario == "folder" ? 0 : 1);
        QCOMPARE(fileError.size(), scenario == "folder" ? 1 : 0);
        QCOMPARE(dialog->findChild<QLabel *>("msgLabel")->text(), QString("download fail."));
        QTest::qWait(100);
        QVERIFY(m_web.requests().isEmpty());
        QVERIFY(!QFileInfo::exists(UpgradeManager::metadataPath()));
        delete dialog;
        QDir(UpgradeManager::packagePath()).removeRecursively();
    }

    // A package streamed as fast as the service can send it, or without an
    // end, is written as it comes: the GUI thread keeps running its timers,
    // memory stays near the read buffer, and nothing past the announced size is
    // kept or fetched for long.
    void streamedPackage_data()
    {
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<qint64>("contentLength");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("ok");
        const qint64 mb = 1024 * 1024;
        QTest::newRow("fast") << 128 * mb << 128 * mb << 128 * mb << true;
        QTest::newRow("endless, no length") << 16 * mb << qint64(-1) << qint64(-1) << false;
        QTest::newRow("endless, a length past the announced size") << 16 * mb << 1024 * mb << qint64(-1) << false;
        // Only the bound near a real package's size stops it.
        QTest::newRow("endless, no size announced") << qint64(-1) << qint64(-1) << qint64(-1) << false;
        QTest::newRow("a size announced at the bound")
            << UpgradeManager::kMaxPackageBytes << UpgradeManager::kMaxPackageBytes << UpgradeManager::kMaxPackageBytes
            << false;
    }

    void streamedPackage()
    {
        QFETCH(qint64, announced);
        QFETCH(qint64, contentLength);
        QFETCH(qint64, bytes);
        QFETCH(bool, ok);
        QuibTest::StreamServer stream(m_web);
        QVERIFY(stream.start({contentLength, bytes}));
        Offer offer;
        offer.url = stream.url("/package.tgz").toString();
        offer.size = int(announced);
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));
        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));

        QSignalSpy finished(&manager, &UpgradeManager::downloadFinishedSingal);
        GuiLoopWatch watch;
        DiskWatch disk(m_upgradeDir.path());
        manager.startUpgrade();
        QVERIFY(finished.wait(60000));
        const qint64 ranMs = watch.elapsedMs();
        qInfo("%lld ms, %d ticks, longest gap %lld ms, heap +%lld MiB, %lld MiB sent, %lld MiB on disk at most", ranMs,
              watch.ticks(), watch.longestGapMs(), watch.heapGrowth() >> 20, stream.bytesSent() >> 20,
              disk.most() >> 20);
        // Near a real package's size (about 1.3 MB), whatever is streamed.
        QVERIFY2(disk.most() < (qint64(256) << 20), qPrintable(QString::number(disk.most())));
        QCOMPARE(finished.first().first().toBool(), ok);
        // Ticks kept coming while the bytes ran: the loop never stood for long.
        // (How many came depends on the machine's load, not on the download.)
        QVERIFY2(watch.longestGapMs() < 1000, qPrintable(QString::number(watch.longestGapMs())));
        QVERIFY2(watch.heapGrowth() < 64 * 1024 * 1024, qPrintable(QString::number(watch.heapGrowth())));
        const QFileInfo package(UpgradeManager::packagePath());
        QCOMPARE(package.exists(), ok);
        if (ok)
            QCOMPARE(package.size(), announced);
        // The stream ends soon after the announced size: once the download
        // stopped, the service is not read any more.
        const qint64 sentAtEnd = stream.bytesSent();
        QTest::qWait(500);
        QVERIFY(stream.bytesSent() - sentAtEnd < 4 * 1024 * 1024);
    }

    // A compressed body that would inflate far past the bound (a gzip bomb) is
    // never inflated: the package is the bytes that came, it is refused or
    // fails its check, and nothing of it is kept.
    void compressedBombIsNeverKept_data()
    {
        QTest::addColumn<QString>("announced");
        QTest::newRow("the inflated size") << "inflated";
        QTest::newRow("the compressed size") << "compressed";
        QTest::newRow("no size") << "none";
    }

    void compressedBombIsNeverKept()
    {
        QFETCH(QString, announced);
        const qint64 inflated = UpgradeManager::kMaxPackageBytes + (64 << 20);
        const QByteArray bomb = gzipOfZeros(inflated);
        QVERIFY(!bomb.isEmpty());
        Reply reply = Reply::bytes(bomb);
        reply.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        m_web.setReply("/files/bomb.tgz", reply);
        Offer offer;
        offer.url = m_web.url("/files/bomb.tgz").toString();
        offer.size = announced == "inflated" ? int(inflated) : announced == "compressed" ? bomb.size() : -1;
        offer.md5 = QString::fromLatin1(md5Hex(QByteArray(1, '\0'))); // not what came
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));
        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));

        QSignalSpy finished(&manager, &UpgradeManager::downloadFinishedSingal);
        DiskWatch disk(m_upgradeDir.path());
        manager.startUpgrade();
        QVERIFY(finished.wait(60000));
        QVERIFY(!manager.isUpgradeReady());
        QVERIFY2(disk.most() <= bomb.size() + 4096, qPrintable(QString::number(disk.most())));
        QCOMPARE(QDir(m_upgradeDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
    }

    // Checking a large package at start-up or after its download hashes it
    // off the GUI thread: the timer keeps ticking while it runs.
    void readinessHashesOffTheGuiThread()
    {
        const qint64 size = 128 * 1024 * 1024;
        QFile package(UpgradeManager::packagePath());
        QVERIFY(package.open(QIODevice::WriteOnly));
        QVERIFY(package.resize(size)); // sparse: zeros, written in no time
        package.close();
        QCryptographicHash hash(QCryptographicHash::Md5);
        const QByteArray zeros(1024 * 1024, '\0');
        for (qint64 i = 0; i < size; i += zeros.size())
            hash.addData(zeros);
        UpgradeManager::UpgradeInfo info;
        info.versionCode = "0.4.3.0";
        info.md5 = QString::fromLatin1(hash.result().toHex());
        QVERIFY(UpgradeManager::writeMetadata(info));

        UpgradeManager manager;
        GuiLoopWatch watch;
        QVERIFY(manager.isUpgradeReady());
        const qint64 ranMs = watch.elapsedMs();
        qInfo("%lld ms, %d ticks, longest gap %lld ms", ranMs, watch.ticks(), watch.longestGapMs());
        // The loop ran while the package was read (a hash on the GUI thread lets
        // no tick through); how often is the machine's load.
        QVERIFY2(watch.ticks() >= 2, qPrintable(QString::number(watch.ticks())));
    }

    // A forced offer shows its window before the first byte arrives.
    void forcedDownloadShowsProgressFirst()
    {
        const QByteArray package = QuibTest::randomBytes(2000, 3);
        Reply slow = Reply::bytes(package);
        slow.delayMs = 300;
        m_web.setReply("/files/p.tgz", slow);
        Offer offer;
        offer.isForce = true;
        offer.url = m_web.url("/files/p.tgz").toString();
        offer.md5 = QString::fromLatin1(md5Hex(package));
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));
        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        QSignalSpy finished(&manager, &UpgradeManager::downloadFinishedSingal);
        manager.startUpgrade();
        QPointer<UpdateProcessDialog> dialog = manager.processDialog();
        QVERIFY(dialog && dialog->isVisible());
        auto *msg = dialog->findChild<QLabel *>("msgLabel");
        QCOMPARE(msg->text(), QString("not start."));
        QVERIFY(finished.wait(10000));
        QCOMPARE(msg->text(), QString("Download is complete, please take the next step"));
        QVERIFY(dialog->findChild<QPushButton *>("restartBtn")->isEnabled());
        delete dialog;
    }

    // Only the newest check and the newest download count: a late reply of an
    // earlier one neither changes the record nor writes into the new package.
    void earlierRepliesAreIgnored()
    {
        const QByteArray oldPackage(50000, 'o');
        const QByteArray newPackage = QuibTest::randomBytes(50000, 11);
        // The late replies come well after the newer ones, however slow this
        // build or this machine is.
        constexpr int kLateMs = 2500;
        Reply oldSlow = Reply::bytes(oldPackage);
        oldSlow.delayMs = kLateMs;
        m_web.setReply("/files/old.tgz", oldSlow);
        m_web.setFile("/files/new.tgz", newPackage);
        Offer late;
        late.versionCode = "9.9.9.9";
        Reply lateReply = Reply::json(OnlineTest::offerJson(late));
        lateReply.delayMs = kLateMs;
        Offer old;
        old.url = m_web.url("/files/old.tgz").toString();
        old.md5 = QString::fromLatin1(md5Hex(oldPackage));
        Offer current;
        current.url = m_web.url("/files/new.tgz").toString();
        current.md5 = QString::fromLatin1(md5Hex(newPackage));
        m_web.queueReply("/api/v1/checkclientupdate/", lateReply);
        m_web.queueReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(old)));
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(current)));

        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(m_web.waitForRequests(1));
        manager.checkVersion(); // answered at once with the old package's offer
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        QTest::qWait(kLateMs + 200);
        QCOMPARE(manager.getUpgradeInfo().url, old.url);

        QSignalSpy finished(&manager, &UpgradeManager::downloadFinishedSingal);
        manager.download();
        QVERIFY(QTest::qWaitFor([&] { return m_web.requests("/files/old.tgz").size() == 1; }, 5000));
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        QCOMPARE(manager.getUpgradeInfo().url, current.url);
        manager.download();
        QVERIFY(finished.wait(10000));
        QTest::qWait(kLateMs + 200); // past the old package's delay
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().toBool());
        QCOMPARE(QuibTest::readFile(UpgradeManager::packagePath()), newPackage);
        QVERIFY(manager.isUpgradeReady());
    }

    void isUpgradeReady_data()
    {
        QTest::addColumn<QByteArray>("metadata"); // "-" for none
        QTest::addColumn<bool>("package");
        QTest::addColumn<bool>("ready");
        // Whether the package is read at all: one for a version that is not
        // newer may be the running program's own and as large as any.
        QTest::addColumn<bool>("hashed");
        const QByteArray good =
            R"({"versionName":"n","versionCode":"0.4.3.0","md5":"%MD5%","notices":"","isForce":false,"contentType":1})";
        QTest::newRow("ready") << good << true << true << true;
        QTest::newRow("upper-case md5") << QByteArray(good).replace("%MD5%", "%UMD5%") << true << true << true;
        QTest::newRow("no metadata") << QByteArray("-") << true << false << false;
        QTest::newRow("empty metadata") << QByteArray("") << true << false << false;
        QTest::newRow("broken JSON") << QByteArray(R"({"versionCode":"0.4.3.0",)") << true << false << false;
        QTest::newRow("an array") << QByteArray(R"(["0.4.3.0"])") << true << false << false;
        QTest::newRow("no package") << good << false << false << false;
        QTest::newRow("md5 mismatch") << QByteArray(good).replace("%MD5%", "0123456789abcdef0123456789abcdef") << true
                                      << false << true;
        QTest::newRow("empty md5") << QByteArray(good).replace("%MD5%", "") << true << false << false;
        QTest::newRow("no md5 key")
            << QByteArray(R"({"versionName":"n","versionCode":"0.4.3.0","isForce":false,"contentType":1})") << true
            << false << false;
        QTest::newRow("same version") << QByteArray(good).replace("0.4.3.0", "0.4.2.3") << true << false << false;
        QTest::newRow("older version") << QByteArray(good).replace("0.4.3.0", "0.4.1.9") << true << false << false;
    }
    // A refused package takes our two files with it, and nothing else.
    void isUpgradeReady()
    {
        QFETCH(QByteArray, metadata);
        QFETCH(bool, package);
        const QByteArray bytes = QuibTest::randomBytes(4096, 5);
        metadata.replace("%MD5%", md5Hex(bytes)).replace("%UMD5%", md5Hex(bytes).toUpper());
        if (metadata != "-")
            QVERIFY(QuibTest::writeFile(UpgradeManager::metadataPath(), metadata));
        if (package)
            QVERIFY(QuibTest::writeFile(UpgradeManager::packagePath(), bytes));
        UpgradeManager manager;
        QFETCH(bool, ready);
        QFETCH(bool, hashed);
        QCOMPARE(manager.isUpgradeReady(), ready);
        QCOMPARE(manager.packageHashes(), hashed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(UpgradeManager::metadataPath()), ready);
        QCOMPARE(QFileInfo::exists(UpgradeManager::packagePath()), ready);
    }

    // The start-up check and the launcher after a declined notice ask about
    // one package: it is read once, and again only once it has changed.
    void unchangedPackageIsHashedOnce()
    {
        const QByteArray bytes = QuibTest::randomBytes(4096, 6);
        UpgradeManager::UpgradeInfo info;
        info.versionCode = "0.4.3.0";
        info.md5 = QString::fromLatin1(md5Hex(bytes));
        QVERIFY(UpgradeManager::writeMetadata(info));
        QVERIFY(QuibTest::writeFile(UpgradeManager::packagePath(), bytes));
        const QDateTime written = QFileInfo(UpgradeManager::packagePath()).lastModified();

        UpgradeManager manager;
        QVERIFY(manager.isUpgradeReady());
        QVERIFY(manager.isUpgradeReady());
        QCOMPARE(manager.packageHashes(), 1);

        // Same size, other bytes, another time: read again, and refused.
        QByteArray changed = bytes;
        changed[0] = char(~changed.at(0));
        QVERIFY(QuibTest::writeFile(UpgradeManager::packagePath(), changed));
        QFile package(UpgradeManager::packagePath());
        QVERIFY(package.open(QIODevice::ReadWrite));
        QVERIFY(package.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
        package.close();
        QVERIFY(!manager.isUpgradeReady());
        QCOMPARE(manager.packageHashes(), 2);
        QVERIFY(!QFileInfo::exists(UpgradeManager::packagePath()));
    }

    // The program folder is the executable's folder's parent; here the build's
    // tests folder, which holds far more than a program folder and so is not
    // replaced (the hand-over itself is tried in tst_selfupdate).
    void programFolderOfThisExecutable()
    {
        QCOMPARE(SelfUpdate::programFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/.."));
        QCOMPARE(int(SelfUpdate::replaceRefusal(SelfUpdate::programFolder())), int(SelfUpdate::Refusal::SharedFolder));
    }

    void replaceRefusal_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<int>("refusal");
        // The mode and group of the folder that holds the program folder (or,
        // with "self", of the program folder), where it matters.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("group");
        // What the refusal names: "folder" (the program folder), "changed" (the
        // folder whose mode or group changed) or a path in the program folder.
        QTest::addColumn<QString>("about");
        const int keep = -1;
        using R = SelfUpdate::Refusal;
        QTest::newRow("Debian's /usr/bin") << "/usr/bin" << int(R::SystemInstall) << keep << ""
                                           << "folder";
        QTest::newRow("below /usr/lib") << "/usr/lib/quib" << int(R::SystemInstall) << keep << ""
                                        << "folder";
        QTest::newRow("/usr through ..") << "/opt/../usr/games" << int(R::SystemInstall) << keep << ""
                                         << "folder";
        // Nothing beside it to unpack the new version into.
        QTest::newRow("the root folder") << "/" << int(R::SystemInstall) << keep << ""
                                         << "folder";
        QTest::newRow("a folder of one's own") << "%TMP%/app" << int(R::None) << keep << ""
                                               << "";
        QTest::newRow("a missing folder") << "%TMP%/missing/app" << int(R::NotWritable) << keep << ""
                                          << "folder";
        QTest::newRow("a user folder named usr") << "%TMP%/usr/app" << int(R::None) << keep << ""
                                                 << "";
        QTest::newRow("an installed layout")
            << "%TMP%/app:bin/quib,tools/README.txt,share/icons/x.png" << int(R::None) << keep << ""
            << "";
        // The first thing by name that is not the program's.
        QTest::newRow("a prefix other programs share")
            << "%TMP%/local:bin/quib,lib/libx.so,games/x" << int(R::SharedFolder) << keep << ""
            << "games";
        QTest::newRow("someone else's data in share")
            << "%TMP%/local:bin/quib,share/quib/user.json" << int(R::SharedFolder) << keep << ""
            << "share/quib";
        // Others who can rename what lies in a folder could swap their own
        // program in at the update's names; a sticky bit stops them, as does a
        // group that holds only the user (Debian's own group per user).
        QTest::newRow("in a folder all can write") << "%TMP%/shared/app" << int(R::OpenFolder) << 0777 << ""
                                                   << "changed";
        QTest::newRow("in a sticky folder all can write") << "%TMP%/shared/app" << int(R::None) << 01777 << ""
                                                          << "";
        QTest::newRow("in a folder the user's own group can write")
            << "%TMP%/shared/app" << int(R::None) << 0775 << "own"
            << "";
        QTest::newRow("in a folder a shared group can write")
            << "%TMP%/shared/app" << int(R::OpenFolder) << 0775 << "shared"
            << "changed";
        QTest::newRow("a program folder all can write") << "%TMP%/app" << int(R::OpenFolder) << 0777 << "self"
                                                        << "changed";
        QTest::newRow("a program folder of another user")
            << "%TMP%/app" << int(R::ForeignFolder) << 0755 << "self, another user's"
            << "changed";
    }
    void replaceRefusal()
    {
        QFETCH(QString, dir);
        QFETCH(int, mode);
        QFETCH(QString, group);
        QTemporaryDir tmp;
        dir.replace("%TMP%", tmp.path());
        // FOLDER:file,file,... lays out those files in it.
        const QStringList files = dir.section(':', 1).split(',', Qt::SkipEmptyParts);
        dir = dir.section(':', 0, 0);
        if (dir.startsWith(tmp.path()) && !dir.contains("missing"))
            QVERIFY(QDir().mkpath(dir));
        for (const QString &file : files)
            QVERIFY(QDir().mkpath(QFileInfo(dir + "/" + file).absolutePath()) &&
                    QuibTest::writeFile(dir + "/" + file, "x"));
        const QByteArray changed = QFile::encodeName(group.startsWith("self") ? dir : QFileInfo(dir).absolutePath());
        if (mode >= 0)
            QVERIFY(::chmod(changed.constData(), mode_t(mode)) == 0);
        if (group == "own" || group == "shared") {
            const struct passwd *user = ::getpwuid(::geteuid());
            const struct group *own = ::getgrgid(::getegid());
            if (!user || !own || qstrcmp(user->pw_name, own->gr_name) != 0 || own->gr_mem[0])
                QSKIP("the user has no group of their own here");
            // Debian's group of all users, which holds more than this user.
            const struct group *shared = ::getgrnam("users");
            if (group == "shared" && (!shared || ::chown(changed.constData(), uid_t(-1), shared->gr_gid) != 0))
                QSKIP("cannot give the folder to a shared group here");
        }
        if (group.contains("another user's") && ::chown(changed.constData(), 65534, 65534) != 0)
            QSKIP("cannot give the folder to another user here");
        QFETCH(int, refusal);
        QFETCH(QString, about);
        QString where;
        QCOMPARE(int(SelfUpdate::replaceRefusal(dir, &where)), refusal);
        const QString folder = QDir::cleanPath(dir);
        QCOMPARE(where, about.isEmpty()      ? QString()
                        : about == "folder"  ? folder
                        : about == "changed" ? QFile::decodeName(changed)
                                             : folder + "/" + about);
    }

    void refusalsAsThePlayer_data()
    {
        // Folders below the test's own, made as the name says: "mine" the
        // player's, "root's" and "other's" (another ordinary user's), with
        // their mode; ".swap" and ".update-lock" are files.
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<int>("refusal");
        // What the refusal is about, below the test's folder.
        QTest::addColumn<QString>("about");
        // What the player reads: each of these (%ROOT% the test's folder,
        // %OTHER% the other user's name, %APPS% the folder to keep QUIB+ in),
        // and none of the texts that would not be true.
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QStringList>("never");
        // Whether a start tells the same (it leaves what is in the way alone).
        QTest::addColumn<bool>("startTells");
        using R = SelfUpdate::Refusal;
        // A remedy the player could not carry out, or a folder blamed wrongly.
        const QStringList untrue = {"Please remove", "its folder and"};
        QTest::newRow("a folder of one's own") << QStringList{"games mine 755", "games/app mine 755"} << int(R::None)
                                               << "" << QStringList() << QStringList() << false;
        QTest::newRow("in a sticky folder all can write, as /tmp")
            << QStringList{"tmp root's 1777", "tmp/app mine 755"} << int(R::None) << "" << QStringList()
            << QStringList() << false;
        // The update unpacks the new version beside the program folder.
        QTest::newRow("in a folder the player cannot write, as /opt")
            << QStringList{"opt root's 755", "opt/app mine 755"} << int(R::ParentNotWritable) << "opt/app"
            << QStringList{"in %ROOT%/opt/app:", "beside that folder, in %ROOT%/opt,",
                           "you cannot write to %ROOT%/opt.", "inside one you can write to, such as %APPS%,"}
            << untrue << false;
        QTest::newRow("the program folder not writable")
            << QStringList{"games mine 755", "games/app mine 555"} << int(R::NotWritable) << "games/app"
            << QStringList{"You cannot write to QUIB+'s folder %ROOT%/games/app,",
                           "inside one you can write to, such as %APPS%,"}
            << untrue << false;
        // Only its owner (or root) can take it away.
        QTest::newRow("another user's journal in a sticky folder, as /tmp")
            << QStringList{"tmp root's 1777", "tmp/app mine 755", "tmp/.app.swap other's 644"} << int(R::ForeignFile)
            << "tmp/.app.swap"
            << QStringList{"%ROOT%/tmp/.app.swap belongs to user %OTHER%,",
                           "only %OTHER% or an administrator can remove it.", "such as %APPS%,"}
            << untrue << true;
        // In the player's own folder the player can.
        QTest::newRow("another user's lock in the player's folder")
            << QStringList{"games mine 755", "games/app mine 755", "games/app/.update-lock other's 644"}
            << int(R::ForeignFile) << "games/app/.update-lock"
            << QStringList{"%ROOT%/games/app/.update-lock belongs to user %OTHER%,", "Please remove it or move it"}
            << QStringList{"only %OTHER%"} << true;
        QTest::newRow("a program folder of another user")
            << QStringList{"games mine 755", "games/app other's 777"} << int(R::ForeignFolder) << "games/app"
            << QStringList{"QUIB+'s folder %ROOT%/games/app belongs to user %OTHER%,", "such as %APPS%,"} << untrue
            << false;
    }
    // The check runs as an ordinary user (nobody) would run QUIB+, among
    // folders of root's and of another user (daemon), since root may write
    // anywhere: each refusal names what is in the way, whose it is and what
    // the player can do.
    void refusalsAsThePlayer()
    {
        const uid_t player = 65534;
        const uid_t other = 1;
        const struct passwd *otherUser = ::getpwuid(other);
        const QStringList asPlayer = {"--reuid=65534", "--regid=65534", "--clear-groups"};
        if (::geteuid() != 0 || !otherUser || QProcess::execute("setpriv", asPlayer + QStringList{"true"}) != 0)
            QSKIP("this machine cannot act as other users here");
        QFETCH(QStringList, layout);
        QTemporaryDir tmp;
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 0755) == 0);
        for (const QString &line : layout) {
            const QStringList parts = line.split(' ');
            const QString path = tmp.filePath(parts.at(0));
            const QByteArray name = QFile::encodeName(path);
            if (path.endsWith(".swap") || path.endsWith(".update-lock"))
                QVERIFY(QuibTest::writeFile(path, "id=run1\n"));
            else
                QVERIFY(QDir().mkdir(path));
            const uid_t owner = parts.at(1) == "mine" ? player : parts.at(1) == "other's" ? other : 0;
            QVERIFY(::chown(name.constData(), owner, owner) == 0);
            QVERIFY(::chmod(name.constData(), mode_t(parts.at(2).toInt(nullptr, 8))) == 0);
        }
        const QString program =
            tmp.filePath(layout.filter(QRegularExpression("^\\S+/app ")).value(0).section(' ', 0, 0));
        QProcess check;
        const QString home = tmp.filePath("home");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        check.setProcessEnvironment(env);
        check.start("setpriv", asPlayer + QStringList{QuibTest::buildDir() + "/tests/online/refusalcheck", program});
        QVERIFY(check.waitForFinished(30000));
        const QByteArray output = check.readAllStandardOutput();
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 check.readAllStandardError().constData());
        QMap<QByteArray, QString> said;
        for (const QByteArray &outLine : output.split('\n'))
            said.insert(outLine.left(outLine.indexOf(' ')), QString::fromUtf8(outLine.mid(outLine.indexOf(' ') + 1)));

        QFETCH(int, refusal);
        QFETCH(QString, about);
        QCOMPARE(said.value("refusal").toInt(), refusal);
        QCOMPARE(said.value("where"), about.isEmpty() ? QString() : tmp.filePath(about));
        // Paths are shown between left-to-right marks.
        QString text = said.value("text");
        text.remove(QChar(0x200E));
        const auto fill = [&](QString fragment) {
            return fragment.replace("%ROOT%", tmp.path())
                .replace("%OTHER%", QString::fromLocal8Bit(otherUser->pw_name))
                .replace("%APPS%", home + "/Apps/QUIB+");
        };
        QFETCH(QStringList, says);
        for (const QString &fragment : says)
            QVERIFY2(text.contains(fill(fragment)), qPrintable(text + "\nlacks: " + fill(fragment)));
        QFETCH(QStringList, never);
        for (const QString &fragment : never)
            QVERIFY2(!text.contains(fill(fragment), Qt::CaseInsensitive),
                     qPrintable(text + "\nhas: " + fill(fragment)));
        QFETCH(bool, startTells);
        QCOMPARE(said.value("settled").toInt(),
                 int(startTells ? SelfUpdate::Settled::Ignored : SelfUpdate::Settled::Nothing));
        QString told = said.value("told");
        told.remove(QChar(0x200E));
        QCOMPARE(told, startTells ? text : QString());
    }

private:
    QTemporaryDir m_upgradeDir;
    WebServiceFixture m_web;
};

QUIB_TEST_MAIN(TestUpgradeManager)
#include "tst_upgrademanager.moc"
