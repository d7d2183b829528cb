/*
 * Installs runLogMessageHandler as Qt's message handler, logs through the ordinary Qt calls and
 * reads run.log back from a temporary folder. init() gives each test a fresh folder, named to the
 * config through an environment variable. A test then calls startLogging(), logs, calls
 * stopLogging() and only afterwards reads the file, because the handler is process-wide and later
 * messages would land in the same log. The fatal level ends its process, so it is raised in a
 * child.
 */
#include "foundation/config/config.h"
#include "foundation/log/runlog.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// "[Type:N]-[yyyy-MM-dd hh:mm:ss] text", lines ended by CR LF.
const QRegularExpression kLine(R"(^\[Type:(\d)\]-\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\] (.*)$)",
                               QRegularExpression::DotMatchesEverythingOption);

// Splits only at CR LF, so a bare LF stays inside its line. "a\r\nb\r\n" splits into "a", "b" and
// an empty piece, which is dropped; an empty file gives an empty list.
QStringList logLines(const QString &folder)
{
    const QString text = QString::fromUtf8(QuibTest::readFile(folder + "/run.log"));
    QStringList lines = text.split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestRunLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The handler that startLogging() replaced. Calling startLogging() twice without a stop would
    // store the run-log handler here and lose the test's own.
    QtMessageHandler m_testHandler = nullptr;

    QString logFolder() const { return m_dir->path(); }

    void startLogging() { m_testHandler = qInstallMessageHandler(runLogMessageHandler); }
    void stopLogging() { qInstallMessageHandler(m_testHandler); }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        qputenv("QUIB_DEFAULT_LOG_PATH", logFolder().toLocal8Bit());
        // Forgets the folder cached for the previous test; this has to come after the variable is
        // set and before the path is asked for.
        Config::resetForTesting();
        // Resolve the folder now, with the test's own handler, so that only the
        // recursion test sees an empty cache.
        QCOMPARE(Config::getRunLogPath(), logFolder());
    }

    void cleanup()
    {
        // A failed check returns from the test at once, possibly before its own stopLogging(), so
        // the handler is put back here too.
        stopLogging();
        Config::resetForTesting();
    }

    // The numbers are those of QtMsgType. 3 is the fatal level, which fatalInChildProcess()
    // covers.
    void lineFormat_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("typeNumber");
        QTest::newRow("debug") << 0 << 0;
        QTest::newRow("warning") << 1 << 1;
        QTest::newRow("critical") << 2 << 2;
        QTest::newRow("info") << 4 << 4;
    }

    void lineFormat()
    {
        QFETCH(int, kind);
        QFETCH(int, typeNumber);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        startLogging();
        switch (kind) {
        case 0:
            qDebug("plain äöü text %d", 1);
            break;
        case 1:
            qWarning("plain äöü text %d", 1);
            break;
        case 2:
            qCritical("plain äöü text %d", 1);
            break;
        default:
            qInfo("plain äöü text %d", 1);
            break;
        }
        stopLogging();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        const QByteArray raw = QuibTest::readFile(logFolder() + "/run.log");
        // Checked on the raw bytes because logLines() would also accept a last line without its CR
        // LF.
        QVERIFY(raw.endsWith("\r\n"));
        const QStringList lines = logLines(logFolder());
        QCOMPARE(lines.size(), 1);
        const auto match = kLine.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        QCOMPARE(match.captured(1).toInt(), typeNumber);
        QCOMPARE(match.captured(3), QString::fromUtf8("plain äöü text 1"));
        // Local time, with seconds.
        const QDateTime when = QDateTime::fromString(match.captured(2), "yyyy-MM-dd hh:mm:ss");
        QVERIFY(when.isValid());
        // The stamp holds whole seconds, so a message at 12:00:05.700 reads as 12:00:05.000. The
        // lower bound allows for that: before is then 12:00:04.700, cut here to 12:00:04.000.
        QVERIFY2(when >= before.addMSecs(-before.time().msec()) && when <= after, qPrintable(match.captured(2)));
    }

    void fatalInChildProcess()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_DEFAULT_LOG_PATH", logFolder());
        child.setProcessEnvironment(env);
        child.start(QuibTest::buildDir() + "/tests/log/runlog_fatal_child", QStringList());
        // Also false if the child could not be started, so its program must have been built.
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // qFatal aborts once the handler returns, and an abort flushes no buffers, so the line
        // must have reached the file by then.
        const QStringList lines = logLines(logFolder());
        QCOMPARE(lines.size(), 1);
        const auto match = kLine.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        QCOMPARE(match.captured(1), QString("3"));
        QCOMPARE(match.captured(3), QString("fatal from the child 7"));
    }

    void deletedFileIsCreatedAgain()
    {
        startLogging();
        qWarning("first");
        // "first" goes with the file. A handler that kept the old file open could write "second"
        // to the deleted one.
        QVERIFY(QFile::remove(logFolder() + "/run.log"));
        qWarning("second");
        stopLogging();
        const QStringList lines = logLines(logFolder());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith("] second"));
    }

    // The first resolution of the log folder logs a line itself; inside the
    // handler that line must be dropped, not recurse until the stack ends.
    void noRecursionWithEmptyFolderCache()
    {
        Config::resetForTesting();
        startLogging();
        qDebug("after reset");
        stopLogging();
        const QStringList lines = logLines(logFolder());
        // A second line here would be the one logged while the folder was being resolved.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith("] after reset"));
    }

    // Lines of several threads, some longer than a text stream's buffer, never
    // interleave.
    void threadsKeepLinesWhole()
    {
        // The payload pattern below reads one digit and the letters a to h, so more than 8 threads
        // would need a wider pattern.
        const int threads = 8;
        const int perThread = 1000;
        startLogging();
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(QThread::create([t]() {
                for (int i = 0; i < perThread; ++i) {
                    // Every 50th line is 20 KiB of its thread's letter.
                    const int fill = (i % 50 == 0) ? 20 * 1024 : 16;
                    const QString text =
                        QStringLiteral("t%1 n%2 ").arg(t).arg(i) + QString(fill, QChar('a' + t)) + " end";
                    // noquote() keeps the quotation marks out, which the payload pattern would not
                    // match. The message is sent as a whole when the statement ends.
                    qDebug().noquote() << text;
                }
            }));
        }
        for (auto &worker : workers)
            worker->start();
        // All workers must be done before the handler is swapped back, or their remaining lines
        // would miss the file.
        for (auto &worker : workers)
            QVERIFY(worker->wait(60000));
        stopLogging();

        const QStringList lines = logLines(logFolder());
        QCOMPARE(lines.size(), threads * perThread);
        // The number expected next from each thread. Threads may mix freely: t2 n0, t5 n0, t2 n1
        // passes, but t2 n2 straight after t2 n0 fails as a lost or reordered line.
        QVector<int> next(threads, 0);
        const QRegularExpression payload(R"(^t(\d) n(\d+) ([a-h]+) end$)");
        for (const QString &line : lines) {
            const auto outer = kLine.match(line);
            // Only the first 80 characters are reported, as a line can be over 20 KiB.
            QVERIFY2(outer.hasMatch(), qPrintable(line.left(80)));
            const auto inner = payload.match(outer.captured(3));
            QVERIFY2(inner.hasMatch(), qPrintable(line.left(80)));
            const int t = inner.captured(1).toInt();
            const int i = inner.captured(2).toInt();
            // Each thread's lines arrive in order and each is whole.
            QCOMPARE(i, next[t]);
            next[t] = i + 1;
            const QString fill = inner.captured(3);
            QCOMPARE(fill.size(), (i % 50 == 0) ? 20 * 1024 : 16);
            QCOMPARE(fill.count(QChar('a' + t)), fill.size());
        }
    }
};

QUIB_TEST_MAIN(TestRunLog)
#include "tst_runlog.moc"
