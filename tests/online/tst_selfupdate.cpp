#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/webservice/webservicefixture.h"

#include "onlinetest.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

const QByteArray kVersion2 =
    "#!/bin/sh\nprintf 'version 2 ran in %s with %s\\n' \"$(pwd)\" \"$#\" > \"$QUIB_TEST_MARKER\"\n";

QString scriptSource()
{
    return QuibTest::sourceDir() + "/../scripts/quib-update.sh";
}

bool makeExecutable(const QString &path)
{
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// A gzip'd tar of the folder's contents, made by tar itself.
QByteArray packFolder(const QString &folder)
{
    QProcess tar;
    tar.start("tar", {"-czf", "-", "-C", folder, "."});
    if (!tar.waitForFinished(20000) || tar.exitCode() != 0)
        return QByteArray();
    return tar.readAllStandardOutput();
}

QStringList leftovers(const QString &parent)
{
    return QDir(parent).entryList({".app.*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestSelfUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        QVERIFY(m_tmp.isValid());
        m_caFile = m_tmp.filePath("ca.pem");
        QVERIFY(QuibTest::writeFile(m_caFile, m_web.certificate().toPem()));
        QVERIFY(QFileInfo::exists(scriptSource()));
    }

    void handOver_data()
    {
        QTest::addColumn<bool>("withScript");
        QTest::newRow("script beside the program") << true;
        QTest::newRow("script missing") << false;
    }
    // Version 1 finds version 2 at the local service, downloads it through a
    // redirect, verifies it and hands over; the script swaps the folder and the
    // new version runs. Without the script nothing quits and nothing changes.
    void handOver()
    {
        QFETCH(bool, withScript);
        QTemporaryDir root;
        const QString app = root.filePath("app");
        const QString upgrade = root.filePath("upgrade");
        const QString marker = root.filePath("marker.txt");
        QVERIFY(QDir().mkpath(app) && QDir().mkpath(upgrade));
        const QString stub = QuibTest::buildDir() + "/tests/online/updatestub";
        QVERIFY(QFile::copy(stub, app + "/updatestub"));
        QVERIFY(makeExecutable(app + "/updatestub"));
        if (withScript)
            QVERIFY(QFile::copy(scriptSource(), app + "/quib-update.sh") && makeExecutable(app + "/quib-update.sh"));
        QVERIFY(QuibTest::writeFile(app + "/old-only.txt", "version 1"));

        const QString staging = root.filePath("staging");
        QVERIFY(QDir().mkpath(staging + "/data"));
        QVERIFY(QuibTest::writeFile(staging + "/updatestub", kVersion2) && makeExecutable(staging + "/updatestub"));
        QVERIFY(QFile::copy(scriptSource(), staging + "/quib-update.sh"));
        QVERIFY(QuibTest::writeFile(staging + "/data/notes.txt", "new data"));
        const QByteArray package = packFolder(staging);
        QVERIFY(!package.isEmpty());

        m_web.clearRequests();
        m_web.setFile("/files/quib-0.4.3.0.tgz", package);
        m_web.setReply("/download/latest", Reply::redirect(m_web.url("/files/quib-0.4.3.0.tgz")));
        OnlineTest::Offer offer;
        offer.url = m_web.url("/download/latest").toString();
        offer.size = package.size();
        offer.md5 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_API_BASE_URL", m_web.baseUrl().toString());
        env.insert("QUIB_TEST_CA_FILE", m_caFile);
        env.insert("QUIB_SYS_UPGRADE_PATH", upgrade);
        env.insert("QUIB_TEST_MARKER", marker);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "*.debug=false");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(app + "/updatestub", QStringList());
        // The service lives on this thread: wait without blocking it.
        QVERIFY(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), withScript ? 0 : 3);
        QCOMPARE(m_web.requests("/files/quib-0.4.3.0.tgz").size(), 1);

        if (!withScript) {
            QCOMPARE(QuibTest::readFile(app + "/updatestub"), QuibTest::readFile(stub));
            QVERIFY(QFileInfo::exists(app + "/old-only.txt"));
            QVERIFY(!QFileInfo::exists(marker));
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(marker).size() > 0; }, 20000));
        const QString realApp = QFileInfo(app).canonicalFilePath();
        QCOMPARE(QuibTest::readFile(marker), "version 2 ran in " + realApp.toLocal8Bit() + " with 0\n");
        QCOMPARE(QuibTest::readFile(app + "/updatestub"), kVersion2);
        QCOMPARE(QuibTest::readFile(app + "/data/notes.txt"), QByteArray("new data"));
        QVERIFY(!QFileInfo::exists(app + "/old-only.txt"));
        QVERIFY(QFileInfo(app + "/quib-update.sh").isExecutable());
        QCOMPARE(leftovers(root.path()), QStringList());
        QCOMPARE(QDir(upgrade).entryList(QDir::Files), QStringList()); // nothing offered again
    }

    void failedUnpackKeepsTheOldProgram_data()
    {
        QTest::addColumn<QString>("package");
        QTest::newRow("not an archive") << "garbage";
        QTest::newRow("without the program") << "empty";
        QTest::newRow("missing") << "missing";
    }
    // The script itself: when the package cannot replace the folder, the old
    // program stays whole and is started again, and the package is forgotten.
    void failedUnpackKeepsTheOldProgram()
    {
        QFETCH(QString, package);
        QTemporaryDir root;
        const QString app = root.filePath("app");
        const QString upgrade = root.filePath("upgrade");
        const QString marker = root.filePath("marker.txt");
        QVERIFY(QDir().mkpath(app) && QDir().mkpath(upgrade));
        QVERIFY(QFile::copy(scriptSource(), app + "/quib-update.sh") && makeExecutable(app + "/quib-update.sh"));
        const QByteArray old = "#!/bin/sh\necho old > \"$QUIB_TEST_MARKER\"\n";
        QVERIFY(QuibTest::writeFile(app + "/quib", old) && makeExecutable(app + "/quib"));
        const QString packagePath = upgrade + "/upgrade.tgz";
        if (package == "garbage") {
            QVERIFY(QuibTest::writeFile(packagePath, QuibTest::randomBytes(5000, 4)));
        } else if (package == "empty") {
            QVERIFY(QDir().mkpath(root.filePath("staging")));
            QVERIFY(QuibTest::writeFile(root.filePath("staging/readme"), "no program here"));
            QVERIFY(QuibTest::writeFile(packagePath, packFolder(root.filePath("staging"))));
        }
        QVERIFY(QuibTest::writeFile(upgrade + "/metadata.json", "{}"));

        // A process that has already ended stands for the quitting program.
        QProcess ended;
        ended.start("true", QStringList());
        QVERIFY(ended.waitForFinished(5000));
        const qint64 pid = ended.processId() ? ended.processId() : 999999;

        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_TEST_MARKER", marker);
        script.setProcessEnvironment(env);
        script.start(app + "/quib-update.sh", {packagePath, QString::number(pid), "quib"});
        QVERIFY(script.waitForFinished(20000));
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(QuibTest::readFile(marker), QByteArray("old\n"));
        QCOMPARE(QuibTest::readFile(app + "/quib"), old);
        QCOMPARE(leftovers(root.path()), QStringList());
        QCOMPARE(QDir(upgrade).entryList(QDir::Files), QStringList());
    }

    void scriptRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("too few") << QStringList{"/tmp/p.tgz", "1"};
        QTest::newRow("pid not a number") << QStringList{"/tmp/p.tgz", "1; rm -rf /", "quib"};
        QTest::newRow("program with a path") << QStringList{"/tmp/p.tgz", "1", "../quib"};
    }
    void scriptRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        QProcess script;
        script.start("sh", QStringList{scriptSource()} + args);
        QVERIFY(script.waitForFinished(10000));
        QCOMPARE(script.exitCode(), 2);
    }

private:
    WebServiceFixture m_web;
    QTemporaryDir m_tmp;
    QString m_caFile;
};

QUIB_TEST_MAIN(TestSelfUpdate)
#include "tst_selfupdate.moc"
