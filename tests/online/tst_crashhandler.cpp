#include "online/crash/crashhandler.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "childprocess.h"

using OnlineTest::ChildEnd;
using OnlineTest::runChild;

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void crashLeavesOneDump_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stackBytes");
        QTest::newRow("null pointer") << "segv" << SIGSEGV << "address 0x0000000000000000" << true;
        QTest::newRow("abort") << "abort" << SIGABRT << "" << true;
        QTest::newRow("division by zero") << "fpe" << SIGFPE << "" << true;
        QTest::newRow("null pointer in a worker thread")
            << "thread-segv" << SIGSEGV << "address 0x0000000000000000" << true;
        // The handler runs on its own stack when the thread's stack is used up;
        // whether the stack pointer still points into mapped memory then
        // depends on where the last frame crossed the end: not checked.
        QTest::newRow("stack overflow") << "overflow" << SIGSEGV << "" << false;
    }
    // The child dies by its own signal (the handler never returns into the
    // fault) and leaves exactly one dump, in the first folder it was given,
    // although another thread was logging all the while.
    void crashLeavesOneDump()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        QFETCH(QString, address);
        QTemporaryDir dir;
        const QString first = dir.filePath("logs");
        const QString second = dir.filePath("other");
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const ChildEnd end = runChild({first, second, how}, dir.filePath("stderr.txt"));
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
        QVERIFY(end.ended);
        QCOMPARE(end.code, -1);
        QCOMPARE(end.signal, signal);

        QVERIFY(!QDir(second).exists() || QDir(second).isEmpty());
        const QStringList dumps = QDir(first).entryList({"*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(dumps.size(), 1);
        const QRegularExpressionMatch name = QRegularExpression("^(\\d{8}-\\d{6})-(\\d+)\\.dmp$").match(dumps.first());
        QVERIFY2(name.hasMatch(), qPrintable(dumps.first()));
        QCOMPARE(name.captured(2).toInt(), int(end.pid));
        QDateTime stamp = QDateTime::fromString(name.captured(1), "yyyyMMdd-hhmmss");
        stamp.setTimeSpec(Qt::UTC);
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(name.captured(1)));

        const QString path = QDir(first).filePath(dumps.first());
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFileDevice::Permissions());
        const QString text = QString::fromLatin1(QuibTest::readFile(path));
        QVERIFY(text.startsWith("QUIB+ crash dump 1\nversion 0.4.2.3\npid " + QString::number(end.pid) + "\n"));
        QVERIFY(text.contains(QString("\nsignal %1 SIG").arg(signal)));
        // The thread that crashed, which is not the main one in a worker.
        const QRegularExpressionMatch tid = QRegularExpression("\ntid (\\d+)\n").match(text);
        QVERIFY(tid.hasMatch());
        QCOMPARE(tid.captured(1).toInt() != int(end.pid), how.startsWith("thread"));
        if (!address.isEmpty())
            QVERIFY(text.contains(address));
        QVERIFY(text.contains("\nregisters\n"));
        // The stack pointer's bytes, then the memory map naming the program.
        QFETCH(bool, stackBytes);
        QVERIFY(text.contains(QRegularExpression("\nstack from 0x[0-9a-f]{16}\n")));
        if (stackBytes)
            QVERIFY(QRegularExpression("\nstack from 0x[0-9a-f]{16}\n0x[0-9a-f]{16}:( [0-9a-f]{2}){16}\n")
                        .match(text)
                        .hasMatch());
        QVERIFY(text.contains("\nmaps\n"));
        QVERIFY(text.contains("/tests/online/crashchild\n"));
        QVERIFY(text.endsWith("\nend\n"));

        const QString err = QString::fromLocal8Bit(QuibTest::readFile(dir.filePath("stderr.txt")));
        QVERIFY(err.contains("busy logging line"));
        QVERIFY(err.contains("BreakpadQt crash " + path));
    }
};

QUIB_TEST_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
