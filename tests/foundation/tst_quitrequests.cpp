// The system's requests to end (SIGTERM, SIGINT, SIGHUP) on a child that takes
// them as the program does: the first ends its event loop, so the program's
// normal end runs; a second of any of the three ends it at once, also while the
// end is under way or the event loop is blocked.
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QFile>
#include <QProcess>

#include <csignal>

namespace {

// Bounds only: the child stays two minutes in its end unless a request ends it.
constexpr int kBoundMs = 30000;

// Whether the process still catches the signal: a handler that has run gives
// its signals back to their default, which /proc shows.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

bool readLine(QProcess &child, const QByteArray &line)
{
    QByteArray seen;
    while (!seen.contains(line + "\n")) {
        if (!child.waitForReadyRead(kBoundMs))
            return false;
        seen += child.readAllStandardOutput();
    }
    return true;
}

} // namespace

class TestQuitRequests : public QObject
{
    Q_OBJECT
private slots:
    void secondRequestEndsAtOnce_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("blockLoop");
        const struct
        {
            const char *name;
            int first;
            int second;
        } pairs[] = {{"TERM then INT", SIGTERM, SIGINT},
                     {"INT then HUP", SIGINT, SIGHUP},
                     {"HUP then TERM", SIGHUP, SIGTERM},
                     {"TERM then TERM", SIGTERM, SIGTERM}};
        for (const auto &p : pairs) {
            QTest::addRow("%s, while the end runs", p.name) << p.first << p.second << false;
            QTest::addRow("%s, event loop blocked", p.name) << p.first << p.second << true;
        }
    }
    void secondRequestEndsAtOnce()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, blockLoop);
        QProcess child;
        child.start(QuibTest::buildDir() + "/tests/foundation/quitrequests_child",
                    blockLoop ? QStringList{"--block-loop"} : QStringList());
        QVERIFY(child.waitForStarted(kBoundMs));
        QVERIFY(readLine(child, blockLoop ? "blocked" : "ready"));

        QVERIFY(catches(child.processId(), first));
        QVERIFY(::kill(pid_t(child.processId()), first) == 0);
        // Two requests pending at once would be taken in the kernel's order,
        // and two of one kind as one: the second comes once the first is in.
        QVERIFY(QTest::qWaitFor([&] { return !catches(child.processId(), first); }, kBoundMs));
        // The first request ends the event loop, and the program goes on to
        // its normal end.
        if (!blockLoop)
            QVERIFY(readLine(child, "ending"));
        QVERIFY(::kill(pid_t(child.processId()), second) == 0);
        QVERIFY2(child.waitForFinished(kBoundMs), "the second request did not end the program");
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), second);
    }
};

QUIB_TEST_MAIN(TestQuitRequests)
#include "tst_quitrequests.moc"
