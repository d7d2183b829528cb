/*
 * Checks the description of the host, first its parts and then the whole. The parsing and choosing
 * functions get fixed input; the CPU query, which runs as a separate process, is replaced by small
 * shell commands that are slow, fail or never end. The last two tests use the shared SystemInfo of
 * the process on the real machine and must run in their order, since the API header is built from
 * what the first one collected.
 */
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/webapi/quibapiheader.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QVersionNumber>

class TestSystemInfo : public QObject
{
    Q_OBJECT
private slots:
    // Each row names a saved text and the CPU name expected from it. The arm64 text has no name to
    // offer, and the result is then empty and not a guess.
    void cpuName_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("x86, one line per core") << "cpuinfo-x86.txt"
                                                << "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
        QTest::newRow("armv7 with CRLF") << "cpuinfo-armv7-crlf.txt"
                                         << "ARMv7 Processor rev 4 (v7l)";
        QTest::newRow("old arm kernel: Hardware") << "cpuinfo-arm-old.txt"
                                                  << "Qualcomm MSM 8960 (Flattened Device Tree)";
        QTest::newRow("old arm kernel: Processor") << "cpuinfo-arm-processor-only.txt"
                                                   << "ARMv6-compatible processor rev 7 (v6l)";
        QTest::newRow("arm64 without a name") << "cpuinfo-arm64.txt"
                                              << "";
        QTest::newRow("lscpu") << "lscpu-c.txt"
                               << "AMD Ryzen 7 5800X 8-Core Processor";
    }
    void cpuName()
    {
        QFETCH(QString, fixture);
        const QByteArray text = QuibTest::readFile(QuibTest::fixturePath("web/data/" + fixture));
        // A missing fixture would read as empty text and let the arm64 row pass for the wrong
        // reason.
        QVERIFY(!text.isEmpty());
        QTEST(parseCpuName(QString::fromUtf8(text)), "name");
    }

    void macChoice()
    {
        using E = NetworkInterfaceEntry;
        QCOMPARE(chooseMacAddress({}), QString());
        QCOMPARE(chooseMacAddress({E{true, "00:00:00:00:00:00"}}), QString());
        // Only the second entry has a usable address. Empty and all-zero ones are passed over even
        // when they come later, so "last one wins" counts real addresses only.
        QCOMPARE(chooseMacAddress({E{true, "00:00:00:00:00:00"}, E{false, "52:54:00:12:34:56"}, E{false, ""},
                                   E{false, "00:00:00:00:00:00"}}),
                 QString("52:54:00:12:34:56"));
        // The last real one wins, as the system lists them.
        QCOMPARE(chooseMacAddress(
                     {E{false, "52:54:00:12:34:56"}, E{true, "aa:bb:cc:dd:ee:ff"}, E{false, "02:42:ac:11:00:02"}}),
                 QString("02:42:ac:11:00:02"));
    }

    // Compares the keyed id with an independent HMAC-SHA256 by the openssl tool, which must be
    // installed.
    void keyedIdMatchesOpensslHmac()
    {
        QProcess openssl;
        openssl.start("openssl", {"dgst", "-sha256", "-hmac", "app-key"});
        QVERIFY(openssl.waitForStarted(10000));
        openssl.write("0123456789abcdef0123456789abcdef");
        // The tool reads to the end of its input, so without this it would never finish.
        openssl.closeWriteChannel();
        QVERIFY(openssl.waitForFinished(10000));
        // The output has the form "name= hex"; the part after the first '=' is the digest. Of its
        // 64 hex digits the id keeps the first 32.
        const QString full = QString::fromLatin1(openssl.readAllStandardOutput()).section('=', 1).trimmed();
        QCOMPARE(keyedMachineId("0123456789abcdef0123456789abcdef", "app-key"), full.left(32));
        // Without a machine id there is no keyed id: hashing the empty text would give every such
        // host the same one.
        QCOMPARE(keyedMachineId("", "app-key"), QString());
    }

    // Until the query ends every other value is there and ready is false.
    void readyOnlyAfterTheQuery()
    {
        SystemInfo info;
        // With `sh -c`, the argument after the script becomes $0, so the path needs no quoting
        // inside the script. The sleep keeps the query running while the checks below are made.
        info.setCpuQuery("sh", {"-c", "sleep 0.3; cat \"$0\"", QuibTest::fixturePath("web/data/cpuinfo-x86.txt")});
        info.collect();
        QVERIFY(!info.isReady());
        QVERIFY(info.totalMemoryMB() > 0);
        QVERIFY(!info.hostName().isEmpty());
        QVERIFY(!info.cpuArchitecture().isEmpty());
        QCOMPARE(info.cpuName(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(info.isReady(), 10000);
        // The CPU name was empty until now, so readers have to wait for isReady().
        QCOMPARE(info.cpuName(), QString("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"));
    }

    // A query may fail to start, report failure, hang or never stop writing, and each must still
    // end in ready with an empty name. The row with exit code 1 prints a well-formed line first,
    // to show that output from a failed run is not used.
    void failingQueriesStillEndReady_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("missing program") << "/nonexistent/cpu-query" << QStringList();
        QTest::newRow("exit code 1") << "sh" << QStringList{"-c", "echo 'model name : X'; exit 1"};
        QTest::newRow("hangs") << "sleep" << QStringList{"60"};
        QTest::newRow("endless output") << "yes" << QStringList{"model name : Y"};
    }
    void failingQueriesStillEndReady()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        SystemInfo info;
        info.setCpuQuery(program, arguments);
        info.collect();
        // The limit follows the query's own timeout, with 5 s to spare for a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(info.isReady(), SystemInfo::kCpuQueryTimeoutMs + 5000);
        QCOMPARE(info.cpuName(), QString());
    }

    void secondCollectIsIgnored()
    {
        QTemporaryDir dir;
        const QString counter = dir.filePath("runs");
        SystemInfo info;
        // Each run adds a line to the counter file before it sleeps, so the file shows how many
        // queries were started.
        info.setCpuQuery("sh", {"-c", "echo run >> \"$0\"; sleep 0.3; echo 'model name : Z'", counter});
        info.collect();
        info.collect();
        QTRY_VERIFY_WITH_TIMEOUT(info.isReady(), 10000);
        // The second call came while the query was running, this one after it has ended; neither
        // may start another. The pause gives a wrong run time to write its line.
        info.collect();
        QTest::qWait(100);
        QCOMPARE(QuibTest::readFile(counter), QByteArray("run\n"));
        QCOMPARE(info.cpuName(), QString("Z"));
    }

    // The real host, under the test X server.
    void thisHost()
    {
        // The shared object stays filled after this test, and apiHeaderFromThisHost relies on
        // that.
        SystemInfo *info = SystemInfo::instance();
        info->collect();
        QTRY_VERIFY_WITH_TIMEOUT(info->isReady(), SystemInfo::kCpuQueryTimeoutMs + 5000);

        const QString gl = info->openGLVersion();
        // Reads the leading numbers and ignores any text behind them, such as a driver's name.
        const QVersionNumber glVersion = QVersionNumber::fromString(gl);
        QVERIFY2(glVersion >= QVersionNumber(3, 1), qPrintable(gl));

        QFile meminfo("/proc/meminfo");
        QVERIFY(meminfo.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch total =
            QRegularExpression("MemTotal:\\s+(\\d+) kB").match(QString::fromLatin1(meminfo.readAll()));
        QVERIFY(total.hasMatch());
        // The kernel reports kB; the shift divides by 1024 and rounds down, so 16384500 kB gives
        // 16000 MB.
        QCOMPARE(info->totalMemoryMB(), int(total.captured(1).toLongLong() >> 10));

        QVERIFY(QRegularExpression("^\\d+$").match(info->osVersion()).hasMatch());
        QVERIFY(!info->osName().isEmpty());
        QCOMPARE(info->screenSize(), QGuiApplication::screens().first()->size());
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(info->machineUniqueId()).hasMatch());
        QVERIFY(!info->machineUniqueId().contains(QString::fromLatin1(QSysInfo::machineUniqueId())));

        QFile cpuinfo("/proc/cpuinfo");
        QVERIFY(cpuinfo.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch model =
            QRegularExpression("^model name\\s*: (.*)$", QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(cpuinfo.readAll()));
        // Not every CPU has a "model name" line, on ARM for example; the name is then not
        // compared.
        if (model.hasMatch())
            QCOMPARE(info->cpuName(), model.captured(1).simplified());
    }

    // Once the host is known, the client description carries it.
    void apiHeaderFromThisHost()
    {
        SystemInfo *info = SystemInfo::instance();
        // Holds only after thisHost has run, so this test cannot be run alone.
        QVERIFY(info->isReady());
        std::unique_ptr<QUIBApiHeader> header(createApiHeader());
        const QJsonObject o = header->toJson().object();
        // An exact count, so a field added to the header must be added here too.
        QCOMPARE(o.size(), 16);
        QCOMPARE(o.value("pkgVersion").toString(), QString("0.4.2.3"));
        QCOMPARE(o.value("pkgBuild").toString(), QString("build-GB-0.4.2-3"));
        QCOMPARE(o.value("pkgChannel").toString(), QString("gp"));
        const QSize screen = QGuiApplication::screens().first()->size();
        // The longer side comes first whatever the orientation: a screen of 1080 by 1920 is sent
        // as "1920x1080".
        QCOMPARE(
            o.value("resolution").toString(),
            QString("%1x%2").arg(qMax(screen.width(), screen.height())).arg(qMin(screen.width(), screen.height())));
        QCOMPARE(o.value("memory").toInt(), info->totalMemoryMB());
        QCOMPARE(o.value("uuid").toString(), info->machineUniqueId());
        QCOMPARE(o.value("openGLVer").toString(), info->openGLVersion());
        QCOMPARE(o.value("osVer").toString(), info->osVersion());
        QCOMPARE(o.value("osbit").toString(), info->cpuArchitecture());
        QCOMPARE(o.value("machineName").toString(), info->hostName());
        QCOMPARE(o.value("ip").toString(), QString(""));
        // toString() also gives an empty text for a missing key, so this shows that the field is
        // really there.
        QVERIFY(o.value("ip").isString());
        QVERIFY(!o.value("jarServerVer").toString().isEmpty());
    }
};

QUIB_TEST_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"
