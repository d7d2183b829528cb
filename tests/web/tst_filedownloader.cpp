/*
 * Downloads files from a local web service into a temporary folder and checks both the signal and
 * what is on disk afterwards. Each test starts with an old file at the target, so a failed or
 * abandoned download can be seen to have left it alone. The table-driven test covers good, broken
 * and refused addresses; the others cover a target that can't be replaced and a downloader deleted
 * early.
 */
#include "foundation/util/filedownloader.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

class TestFileDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
    }

    // Restores the old content, which an earlier test may have replaced.
    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
        QVERIFY(m_dir.isValid());
        m_target = m_dir.filePath("user.json");
        QVERIFY(QuibTest::writeFile(m_target, kOld));
    }

    // The last column counts the requests that reach the service. Zero means the address was
    // refused before anything was sent; a redirect to https takes two, while one to http stops
    // after the first.
    void downloads_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("requests");
        QTest::newRow("bytes") << "bytes" << true << 1;
        QTest::newRow("redirect https") << "redirect https" << true << 2;
        QTest::newRow("404") << "404" << false << 1;
        QTest::newRow("close mid-body") << "close mid-body" << false << 1;
        QTest::newRow("oversize") << "oversize" << false << 1;
        QTest::newRow("http address") << "http" << false << 0;
        QTest::newRow("redirect to http") << "redirect http" << false << 1;
        QTest::newRow("empty address") << "empty" << false << 0;
        QTest::newRow("not a url") << "garbage" << false << 0;
    }
    // Exactly one signal, from the event loop; the old file stays unless the
    // whole body arrived.
    void downloads()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, ok);
        QFETCH(int, requests);
        // Line ends and NULs must arrive as they were sent.
        const QByteArray map = QByteArray("{\r\n\"a\": \"x\\u0000\"\n}\0tail\r\n", 27) + QuibTest::randomBytes(5000, 9);
        m_web.setFile("/maps/game.json", map);
        QString url = m_web.url("/maps/game.json").toString();
        if (scenario == "redirect https") {
            m_web.setReply("/old", Reply::redirect(m_web.url("/maps/game.json")));
            url = m_web.url("/old").toString();
        } else if (scenario == "404") {
            url = m_web.url("/maps/missing.json").toString();
        } else if (scenario == "close mid-body") {
            Reply cut = Reply::bytes(map);
            // The body has more than 5000 bytes, so 100 leave it plainly incomplete.
            cut.closeAfterBodyBytes = 100;
            m_web.setReply("/maps/game.json", cut);
        } else if (scenario == "oversize") {
            Reply big = Reply::bytes(QByteArray());
            // One byte above the limit, the smallest size that must fail.
            big.generatedBodySize = FileDownloader::kDefaultMaxBytes + 1;
            m_web.setReply("/maps/game.json", big);
        } else if (scenario == "http") {
            url = m_web.plainUrl("/maps/game.json").toString();
        } else if (scenario == "redirect http") {
            m_web.setReply("/old", Reply::redirect(m_web.plainUrl("/maps/game.json")));
            url = m_web.url("/old").toString();
        } else if (scenario == "empty") {
            url.clear();
        } else if (scenario == "garbage") {
            // The bracket of the IPv6 address is never closed, so this can't be parsed as a URL.
            url = "https://[::1";
        }

        auto *downloader = new FileDownloader(url, m_target);
        // The spies can only be attached after construction. A signal sent from the constructor,
        // even for an empty address, would be missed and the wait below would run out.
        QSignalSpy finished(downloader, &FileDownloader::downloadFinished);
        QSignalSpy failed(downloader, &FileDownloader::downloadFaild);
        QVERIFY(finished.isEmpty() && failed.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, 15000));
        // Time for a second signal, which would break the counts that follow.
        QTest::qWait(50);
        QCOMPARE(finished.size(), ok ? 1 : 0);
        QCOMPARE(failed.size(), ok ? 0 : 1);
        const QList<QVariant> args = ok ? finished.first() : failed.first();
        // The signal carries the address as it was given, not the one a redirect led to, so a
        // receiver can match it to its request.
        QCOMPARE(args.at(0).toString(), url);
        QCOMPARE(args.at(1).toString(), m_target);
        QCOMPARE(QuibTest::readFile(m_target), ok ? map : kOld);
        QCOMPARE(m_web.requests().size(), requests);
        // No partial or temporary file may stay beside the target, whatever the outcome.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"user.json"});
        delete downloader;
    }

    void unwritableFolderKeepsTheOldFile()
    {
        m_web.setFile("/maps/game.json", "{}");
        // A folder where the file should be: no temporary file, no rename.
        const QString blocked = m_dir.filePath("blocked");
        // The inner folder makes the target non-empty, so a rename cannot replace it and its
        // survival can be checked.
        QVERIFY(QDir().mkpath(blocked + "/inside"));
        auto *downloader = new FileDownloader(m_web.url("/maps/game.json").toString(), blocked);
        QSignalSpy failed(downloader, &FileDownloader::downloadFaild);
        QVERIFY(failed.wait(15000));
        QVERIFY(QFileInfo(blocked + "/inside").isDir());

        delete downloader;
    }

    // A receiver may delete the downloader from its slot.
    void deletedInItsSlot()
    {
        m_web.setFile("/maps/game.json", "{\"k\":1}");
        auto *downloader = new FileDownloader(m_web.url("/maps/game.json").toString(), m_target);
        bool done = false;
        // `done` is set after the delete, so the wait ends only when the destructor has returned.
        // The 50 ms after it let events still pending for the deleted object come up.
        connect(downloader, &FileDownloader::downloadFinished, this, [&] {
            delete downloader;
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 15000));
        QTest::qWait(50);
        QCOMPARE(QuibTest::readFile(m_target), QByteArray("{\"k\":1}"));
    }

    void deletedWhileDownloading()
    {
        Reply slow = Reply::bytes("late");
        // The answer is due 300 ms after the request, and the downloader is deleted as soon as the
        // request arrives. Waiting 500 ms passes the moment when a late write would show.
        slow.delayMs = 300;
        m_web.setReply("/maps/game.json", slow);
        auto *downloader = new FileDownloader(m_web.url("/maps/game.json").toString(), m_target);
        QVERIFY(m_web.waitForRequests(1));
        delete downloader;
        QTest::qWait(500);
        QCOMPARE(QuibTest::readFile(m_target), kOld);
    }

private:
    const QByteArray kOld = "{\"old\": true}\n";
    WebServiceFixture m_web;
    QTemporaryDir m_dir;
    QString m_target;
};

QUIB_TEST_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
