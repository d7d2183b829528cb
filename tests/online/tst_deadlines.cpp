// A service that trickles a byte every so often is never silent long enough for
// a stall time-out: every request must still end, at its own deadline, and
// what waits for it must carry on. The deadlines are shortened for the test.
#include "foundation/config/config.h"
#include "foundation/tracking/ganalytics.h"
#include "foundation/util/filedownloader.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/webapi/replydeadline.h"
#include "online/crash/errorreporter.h"
#include "online/help/helpermanager.h"
#include "online/update/upgrademanager.h"

#include "onlinetest.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

using OnlineTest::Offer;
using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

constexpr int kCallMs = 1500;
constexpr int kDownloadBaseMs = 1000;
constexpr int kMinBytesPerSecond = 1000;
// A byte every 200 ms: far below the rate, far inside the 3 s stall time-out.
constexpr int kTrickleMs = 200;
// How late an end may come after its deadline on a loaded machine.
constexpr int kLateMs = 4000;

Reply trickled(const QByteArray &body)
{
    Reply r = Reply::json(body);
    r.trickleMs = kTrickleMs;
    return r;
}

} // namespace

class TestDeadlines : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    WebServiceFixture m_web;

    // Runs start, waits for ended, and tells whether the end came at the
    // deadline: not before it (the trickle never stalls), not long after.
    static bool endsAtDeadline(int deadlineMs, const std::function<void()> &start, const std::function<bool()> &ended)
    {
        QElapsedTimer clock;
        clock.start();
        start();
        if (!QTest::qWaitFor(ended, deadlineMs + kLateMs)) {
            qWarning("still running %lld ms after a deadline of %d ms", clock.elapsed(), deadlineMs);
            return false;
        }
        if (clock.elapsed() < deadlineMs - 100) {
            qWarning("ended after %lld ms, before its deadline of %d ms", clock.elapsed(), deadlineMs);
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char *folder : {"user", "log", "upgrade", "keys"})
            QVERIFY(QDir().mkpath(m_dir.filePath(folder)));
        qputenv("QUIB_USER_CONFIG_PATH", m_dir.filePath("user").toLocal8Bit());
        qputenv("QUIB_SYS_CONFIG_PATH", m_dir.path().toLocal8Bit());
        qputenv("QUIB_DEFAULT_LOG_PATH", m_dir.filePath("log").toLocal8Bit());
        qputenv("QUIB_SYS_UPGRADE_PATH", m_dir.filePath("upgrade").toLocal8Bit());
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
        qputenv("QUIB_ANALYTICS_BASE_URL", m_web.baseUrl().toEncoded());
        Config::instance()->init();
        QUIBApi::Deadlines deadlines;
        deadlines.callMs = kCallMs;
        deadlines.transferBaseMs = kDownloadBaseMs;
        deadlines.transferMinBytesPerSecond = kMinBytesPerSecond;
        QUIBApi::setDeadlines(deadlines);
    }

    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
    }

    // Ends at its deadline as a failed check; the launcher's wait then ends too.
    void updateCheck()
    {
        m_web.setReply("/api/v1/checkclientupdate/", trickled(R"({"res_code":200,"versionCode":"9.0"})"));
        UpgradeManager manager;
        QVERIFY(endsAtDeadline(
            kCallMs, [&] { manager.checkVersion(); }, [&] { return manager.getCheckState() != 0; }));
        QCOMPARE(manager.getCheckState(), int(UpgradeManager::Failed));
        QVERIFY(!manager.hasNewVersion());
    }

    // The help refresh ends and keeps the stored text; a later refresh from a
    // service that answers stores the new one.
    void helpRefresh()
    {
        Config::instance()->setHelpContent(QString::fromLatin1(QByteArray("# Before").toBase64()));
        Config::instance()->setHelpContentType(2);
        m_web.setReply("/api/v1/helpcontent/", trickled(R"({"res_code":200,"contentType":3,"content":"bmV3"})"));
        QSignalSpy finished(HelperManager::instance(), &HelperManager::updateFinished);
        QVERIFY(endsAtDeadline(
            kCallMs, [] { HelperManager::instance()->updateContent(); }, [&] { return !finished.isEmpty(); }));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(Config::instance()->getHelpContent(), QString::fromLatin1(QByteArray("# Before").toBase64()));

        m_web.setReply("/api/v1/helpcontent/", Reply::json(R"({"res_code":200,"contentType":3,"content":"bmV3"})"));
        finished.clear();
        HelperManager::instance()->updateContent();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(Config::instance()->getHelpContent(), QString("bmV3"));
    }

    // The dump upload ends, and the reporter is free for the next one. An
    // upload's deadline grows with what it sent: the base time is the least.
    void errorReport()
    {
        const QString log = m_dir.filePath("log");
        QVERIFY(QuibTest::writeFile(log + "/a.dmp", "first dump"));
        m_web.setReply("/api/v1/reporterr/", trickled(R"({"res_code":200,"res_msg":"ok"})"));
        ErrorReporter reporter;
        QVERIFY(endsAtDeadline(
            kDownloadBaseMs, [&] { reporter.report(); }, [&] { return !reporter.isBusy(); }));
        QVERIFY(!QFile::exists(log + "/a.dmp"));

        QVERIFY(QuibTest::writeFile(log + "/b.dmp", "second dump"));
        m_web.setReply("/api/v1/reporterr/", Reply::json(R"({"res_code":200,"res_msg":"ok"})"));
        m_web.clearRequests();
        reporter.report();
        QVERIFY(m_web.waitForRequests(1));
        QVERIFY(QTest::qWaitFor([&] { return !reporter.isBusy(); }, 10000));
        QVERIFY(!QFile::exists(log + "/b.dmp"));
    }

    // A dump that a slow service takes far longer to read than an API call
    // may last, but well above the minimum rate, arrives whole.
    void slowlyReadDumpUpload()
    {
        const QString log = m_dir.filePath("log");
        const QByteArray dump = QuibTest::randomBytes(64 * 1024, 8);
        QVERIFY(QuibTest::writeFile(log + "/slow.dmp", dump));
        m_web.setReply("/api/v1/reporterr/", Reply::json(R"({"res_code":200,"res_msg":"ok"})"));
        // 2 KiB a tick: at least 3.2 s for the dump, twice the call deadline;
        // 20 KiB/s, twenty times the minimum rate.
        m_web.setReadPace(2048, 100);
        // The loopback's socket buffers take the whole dump at once; the slow
        // reading then looks like a stall, which a real slow link never shows.
        QUIBApi::setTransferTimeoutForTesting(0);
        const auto restore = qScopeGuard([this] {
            m_web.setReadPace(0, 0);
            QUIBApi::setTransferTimeoutForTesting(QUIBApi::kTransferTimeoutMs);
        });
        ErrorReporter reporter;
        reporter.report();
        QVERIFY(QTest::qWaitFor([&] { return !reporter.isBusy(); }, 60000));
        const QList<WebServiceFixture::Request> got = m_web.requests("/api/v1/reporterr/");
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().problem, QString());
        QCOMPARE(got.first().parts.value(0).body, dump);
    }

    // Downloads end by their size: the base time, then the minimum rate.
    void packageDownload()
    {
        const QByteArray package(100000, 'p');
        Reply slow = Reply::bytes(package);
        slow.trickleMs = kTrickleMs;
        m_web.setReply("/files/p.tgz", slow);
        Offer offer;
        offer.url = m_web.url("/files/p.tgz").toString();
        offer.size = package.size();
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));
        UpgradeManager manager;
        manager.checkVersion();
        QVERIFY(QTest::qWaitFor([&] { return manager.getCheckState() == 1; }, 10000));
        QSignalSpy finished(&manager, &UpgradeManager::downloadFinishedSingal);
        QVERIFY(endsAtDeadline(
            kDownloadBaseMs, [&] { manager.startUpgrade(); }, [&] { return !finished.isEmpty(); }));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!QFile::exists(UpgradeManager::metadataPath()));
    }

    void keyMapDownload()
    {
        Reply slow = Reply::bytes("{\"scenses\": []}");
        slow.trickleMs = kTrickleMs;
        m_web.setReply("/maps/game.json", slow);
        const QString path = m_dir.filePath("keys/user.json");
        QVERIFY(QuibTest::writeFile(path, "{\"old\": true}"));
        auto *downloader = new FileDownloader(m_web.url("/maps/game.json").toString(), path, this);
        QSignalSpy failed(downloader, &FileDownloader::downloadFaild);
        QVERIFY(endsAtDeadline(
            kDownloadBaseMs, [] {}, [&] { return !failed.isEmpty(); }));
        QCOMPARE(QuibTest::readFile(path), QByteArray("{\"old\": true}"));
        delete downloader;
    }

    // An analytics post ends, and no longer holds the queue.
    void analyticsPost()
    {
        Reply slow = Reply::bytes(QByteArray(100, ' '));
        slow.trickleMs = kTrickleMs;
        m_web.setReply("/mp/collect", slow);
        GAnalyticsWorker worker;
        worker.setMeasurementId("G-TEST");
        worker.setApiSecret("secret");
        worker.enqueue(QJsonObject{{"client_id", "c"}});
        QVERIFY(endsAtDeadline(
            kCallMs, [&] { worker.postMessage(); }, [&] { return !worker.isPosting(); }));
    }
};

QUIB_TEST_MAIN(TestDeadlines)
#include "tst_deadlines.moc"
