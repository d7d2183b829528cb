/*
 * Runs the crash dump reporter against a local web service and checks which dump is sent, what the
 * request carries and what is left in the log folder. The test class holds one temporary log
 * folder and one service for all tests; the environment points the program at both before its
 * configuration is initialised. Before each test the folder is emptied and the service set to
 * accept uploads. A test then places files of chosen ages, calls report() and waits for the
 * request and for the reporter to become idle before it looks at the folder. The last test sends a
 * dump that a crashing child process really wrote.
 */
#include "foundation/config/config.h"
#include "online/crash/errorreporter.h"

#include "childprocess.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QDateTime>
#include <QTemporaryDir>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

// A fixed time that file ages count back from, so the date expected in a request is an exact
// number however long the test takes.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1790000000, Qt::UTC);

// Writes the file first and sets its modification time afterwards, since writing would move the
// time again. ReadWrite opens it without truncating, so the bytes stay. A larger secondsAgo means
// an older file: 300 is older than 100.
bool writeDump(const QString &path, const QByteArray &bytes, int secondsAgo)
{
    QFile file(path);
    if (!QuibTest::writeFile(path, bytes) || !file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(kNow.addSecs(-secondsAgo), QFileDevice::FileModificationTime);
}

} // namespace

class TestErrorReporter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_logDir.isValid());
        qputenv("QUIB_DEFAULT_LOG_PATH", m_logDir.path().toLocal8Bit());
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
        Config::instance()->init();
        // Confirms that the configuration took the folder from the environment, which had to be
        // set before init().
        QCOMPARE(QDir(Config::getRunLogPath()).absolutePath(), QDir(m_logDir.path()).absolutePath());
    }

    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
        m_web.setReply("/api/v1/reporterr/", Reply::json(R"({"res_code":200,"res_msg":"ok"})"));
        QDir log(m_logDir.path());
        const QFileInfoList entries = log.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QFileInfo &entry : entries) {
            // isDir() follows links, so a link to a folder is removed as a link and the folder it
            // points to keeps its contents.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }

    // One run sends the newest of the dumps and deletes it; files that are not
    // dumps, folders and links named like dumps are never sent, however new;
    // dumps too large to send are removed.
    void sendsOnlyTheNewestDump()
    {
        const QString log = m_logDir.path();
        const QByteArray a = "QUIB+ crash dump a" + QuibTest::randomBytes(1000, 1);
        const QByteArray b = "QUIB+ crash dump b" + QuibTest::randomBytes(2000, 2);
        // The explicit length of 21 keeps the zero byte and the line end after it; without it the
        // array would stop at the zero. The upload must carry such bytes unchanged.
        const QByteArray c = QByteArray("QUIB+ crash dump c\0\r\n", 21) + QuibTest::randomBytes(70000, 3);
        QVERIFY(writeDump(log + "/20261201-100000-11.dmp", a, 300));
        // The newest by modification time, 100 seconds old, though the next dump has the later
        // name: the time decides, not the name.
        QVERIFY(writeDump(log + "/20261201-100100-12.dmp", c, 100));
        QVERIFY(writeDump(log + "/20261201-100200-13.dmp", b, 200));
        QVERIFY(writeDump(log + "/a.txt", "not a dump", 10));
        QVERIFY(QDir().mkpath(log + "/d.dmp"));
        QTemporaryDir outside;
        QVERIFY(writeDump(outside.filePath("secret"), "private", 5));
        QVERIFY(QFile::link(outside.filePath("secret"), log + "/l.dmp"));
        // One byte over the limit. One such file is newer than every other entry and one older, so
        // both must go whatever their age.
        QByteArray big(ErrorReporter::kMaxDumpBytes + 1, 'x');
        QVERIFY(writeDump(log + "/big.dmp", big, 1));
        QVERIFY(writeDump(log + "/old-big.dmp", big, 1000));

        ErrorReporter reporter;
        reporter.report();
        QVERIFY(reporter.isBusy());
        QVERIFY(m_web.waitForRequests(1));
        QVERIFY(QTest::qWaitFor([&] { return !reporter.isBusy(); }, 10000));
        QCOMPARE(m_web.requests().size(), 1);
        const auto r = m_web.requests().first();
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem)); // headers, signature, dump then data
        QCOMPARE(r.parts.at(0).disposition,
                 QByteArray("form-data;name=dump;filename=\"20261201-100100-12.dmp\";type = application/octet-stream"));
        QCOMPARE(r.parts.at(0).body, c);
        // The date sent is the dump's modification time in seconds, 1790000000 - 100 = 1789999900,
        // and not the time of the upload.
        QCOMPARE(r.json, (QVariantMap{{"writeDate", double(kNow.toSecsSinceEpoch() - 100)}}));

        QStringList left = QDir(log).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        left.sort();
        QCOMPARE(left, (QStringList{"20261201-100000-11.dmp", "20261201-100200-13.dmp", "a.txt", "d.dmp", "l.dmp"}));
        // The link's target outside the log folder is untouched.
        QCOMPARE(QuibTest::readFile(outside.filePath("secret")), QByteArray("private"));

        // The next run takes the next newest.
        m_web.clearRequests();
        reporter.report();
        QVERIFY(m_web.waitForRequests(1));
        QVERIFY(QTest::qWaitFor([&] { return !reporter.isBusy(); }, 10000));
        QCOMPARE(m_web.requests().first().parts.at(0).body, b);
        QVERIFY(!QFileInfo::exists(log + "/20261201-100200-13.dmp"));
    }

    // One upload at a time: a second report while the first is in flight sends
    // nothing, and a dump is deleted whatever the outcome.
    void oneAtATimeAndDeletedWhateverTheOutcome_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("accepted") << "200";
        QTest::newRow("refused") << "500";
        QTest::newRow("connection closed") << "closed";
    }
    void oneAtATimeAndDeletedWhateverTheOutcome()
    {
        QFETCH(QString, outcome);
        Reply reply = Reply::json(R"({"res_code":500,"res_msg":"no"})", outcome == "500" ? 500 : 200);
        if (outcome == "200")
            reply = Reply::json(R"({"res_code":200,"res_msg":"ok"})");
        // The reply breaks off before its first body byte, so the reporter gets no answer to read.
        if (outcome == "closed")
            reply.closeAfterBodyBytes = 0;
        // Keeps the first upload in flight long enough for the third report() below to fall within
        // it.
        reply.delayMs = 300;
        m_web.setReply("/api/v1/reporterr/", reply);
        const QString dump = m_logDir.filePath("20261201-100000-11.dmp");
        QVERIFY(writeDump(dump, "dump", 10));

        ErrorReporter reporter;
        reporter.report();
        // Comes before the event loop has run; the third call comes once the service has the
        // request.
        reporter.report();
        QVERIFY(m_web.waitForRequests(1));
        reporter.report();
        QVERIFY(QTest::qWaitFor([&] { return !reporter.isBusy(); }, 10000));
        // Gives a wrongly started second upload time to arrive before the requests are counted.
        QTest::qWait(100);
        QCOMPARE(m_web.requests().size(), 1);
        QVERIFY(!QFileInfo::exists(dump));
    }

    void nothingToSend()
    {
        QVERIFY(writeDump(m_logDir.filePath("crash.log"), "text", 1));
        ErrorReporter reporter;
        reporter.report();
        QVERIFY(!reporter.isBusy());
        QTest::qWait(50);
        QVERIFY(m_web.requests().isEmpty());
    }

    // A crash of one run is sent by the next.
    void aRealCrashIsSentAtTheNextStart()
    {
        QTemporaryDir other;
        // The child gets the log folder first, where its dump must land; its error output goes to
        // the other folder.
        const OnlineTest::ChildEnd end =
            OnlineTest::runChild({m_logDir.path(), other.path(), "segv"}, other.filePath("stderr.txt"));
        QVERIFY(end.ended);
        QCOMPARE(end.signal, SIGSEGV);
        const QStringList dumps = QDir(m_logDir.path()).entryList({"*.dmp"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        const QByteArray bytes = QuibTest::readFile(m_logDir.filePath(dumps.first()));
        QVERIFY(bytes.startsWith("QUIB+ crash dump"));

        ErrorReporter::instance()->report();
        QVERIFY(m_web.waitForRequests(1));
        QVERIFY(QTest::qWaitFor([] { return !ErrorReporter::instance()->isBusy(); }, 10000));
        const auto r = m_web.requests().first();
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
        QCOMPARE(r.parts.at(0).body, bytes);
        QVERIFY(QDir(m_logDir.path()).entryList({"*.dmp"}, QDir::Files).isEmpty());
    }

private:
    QTemporaryDir m_logDir;
    WebServiceFixture m_web;
};

QUIB_TEST_MAIN(TestErrorReporter)
#include "tst_errorreporter.moc"
