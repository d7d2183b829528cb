// ChildProcess running real programs (sh, cat, sleep): what the child gets
// (arguments as they are, environment, folder, descriptors, signals), what comes
// back (output, exit code, the order of the signals), and every way it ends:
// by itself, missing, killed, ignoring SIGTERM, destroyed, detached.

#include "foundation/util/childprocess.h"

#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kBoundMs = 20000;

// What one child reported, in order.
struct Recorder
{
    explicit Recorder(ChildProcess &p)
    {
        QObject::connect(&p, &ChildProcess::started, [this] { events << "started"; });
        QObject::connect(&p, &ChildProcess::errorOccurred, [this](ChildProcess::ProcessError e) {
            events << (e == ChildProcess::FailedToStart ? "failed" : "crashed");
        });
        QObject::connect(&p, &ChildProcess::readyReadStandardOutput, [this, &p] { out += p.readAllStandardOutput(); });
        QObject::connect(&p, &ChildProcess::readyReadStandardError, [this, &p] { err += p.readAllStandardError(); });
        QObject::connect(&p, &ChildProcess::finished, [this](int code, ChildProcess::ExitStatus status) {
            events << QStringLiteral("finished %1 %2")
                          .arg(code)
                          .arg(status == ChildProcess::NormalExit ? "normal" : "crash");
        });
    }
    bool ended() const
    {
        return !events.isEmpty() && (events.last().startsWith("finished") || events.last() == "failed");
    }
    bool waitEnd(int boundMs = kBoundMs)
    {
        return QTest::qWaitFor([this] { return ended(); }, boundMs);
    }
    QStringList events;
    QByteArray out;
    QByteArray err;
};

bool gone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

class TestChildProcess : public QObject
{
    Q_OBJECT

private slots:
    // Arguments reach the program as they are: no shell splits or expands them.
    void runsProgramWithArgumentsVerbatim_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("events");
        const QString printer = R"(printf '<%s>' "$@"; printf 'e' >&2; exit $CODE)";
        QTest::newRow("exit 0") << QStringList{"-c", "CODE=0; " + printer, "sh", "a b", "$HOME", ";", "", "*"} << 0
                                << "started,finished 0 normal";
        QTest::newRow("exit 3") << QStringList{"-c", "CODE=3; " + printer, "sh", "x"} << 3
                                << "started,finished 3 normal";
    }
    void runsProgramWithArgumentsVerbatim()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, events);
        ChildProcess p;
        Recorder r(p);
        p.start("sh", args);
        // The outcome of a start always comes from the event loop.
        QVERIFY(r.events.isEmpty());
        QCOMPARE(p.state(), ChildProcess::Running);
        QVERIFY(r.waitEnd());
        QCOMPARE(r.events.join(','), events);
        QByteArray expected;
        for (const QString &a : args.mid(3))
            expected += '<' + a.toUtf8() + '>';
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QByteArray("e"));
        QCOMPARE(p.exitCode(), code);
        QCOMPARE(p.state(), ChildProcess::NotRunning);
        QCOMPARE(p.program(), QString("sh"));
        QCOMPARE(p.arguments(), args);
    }

    void mergedChannelsShareOnePipe()
    {
        ChildProcess p;
        p.setProcessChannelMode(ChildProcess::MergedChannels);
        Recorder r(p);
        p.start("/bin/sh", {"-c", "printf o; printf e >&2; printf o"});
        QVERIFY(r.waitEnd());
        QCOMPARE(r.out, QByteArray("oeo"));
        QVERIFY(r.err.isEmpty());
    }

    void environmentFolderAndInput()
    {
        QTemporaryDir dir;
        ChildProcess p;
        p.setWorkingDirectory(dir.path());
        p.setEnvironment({"ONLY=this one", "PATH=/usr/bin:/bin"});
        Recorder r(p);
        // cat reads the input: the null device ends at once.
        p.start("/bin/sh", {"-c", "env | sort; pwd; cat; echo end"});
        QVERIFY(r.waitEnd());
        const QStringList lines = QString::fromLocal8Bit(r.out).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.contains("ONLY=this one"), r.out.constData());
        QVERIFY2(!lines.contains("HOME=" + qEnvironmentVariable("HOME")), r.out.constData());
        QVERIFY(lines.contains(QDir(dir.path()).canonicalPath()));
        QCOMPARE(lines.last(), QString("end"));

        // Without an environment of its own the child gets ours as it is now.
        qputenv("QUIB_CHILD_PROBE", "set late");
        ChildProcess q;
        Recorder s(q);
        q.start("/bin/sh", {"-c", "printf %s \"$QUIB_CHILD_PROBE\""});
        QVERIFY(s.waitEnd());
        QCOMPARE(s.out, QByteArray("set late"));
    }

    // An open input is never written and stays open: the child waits on it.
    void openInputStaysOpen()
    {
        ChildProcess p;
        p.setInputMode(ChildProcess::OpenInput);
        Recorder r(p);
        p.start("cat", {});
        QVERIFY(!p.waitForFinished(300));
        QCOMPARE(p.state(), ChildProcess::Running);
        p.kill();
        QVERIFY(r.waitEnd());
    }

    // Only the three standard streams reach the child, whatever we hold open
    // without O_CLOEXEC; and it starts with every signal at its default and
    // none blocked, whatever ours are.
    void childGetsNothingElseOfOurs()
    {
        const int leaky = ::open("/dev/null", O_RDONLY);
        QVERIFY(leaky > 2);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction saved = {};
        ::sigaction(SIGPIPE, &ignore, &saved);
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGUSR1);
        sigset_t oldMask;
        pthread_sigmask(SIG_BLOCK, &block, &oldMask);

        ChildProcess p;
        Recorder r(p);
        // sh reads its own script from a descriptor of its own only with -c; ls
        // lists the descriptors it sees, its own directory handle among them.
        p.start("/bin/sh", {"-c", "ls /proc/self/fd; grep -E '^Sig(Ign|Blk):' /proc/self/status"});
        QVERIFY(r.waitEnd());
        pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
        ::sigaction(SIGPIPE, &saved, nullptr);
        ::close(leaky);

        const QStringList lines = QString::fromLocal8Bit(r.out).split('\n', Qt::SkipEmptyParts);
        QStringList fds;
        for (const QString &l : lines)
            if (!l.startsWith("Sig"))
                fds << l;
        // 0, 1, 2 and ls's own handle of the listed folder.
        QCOMPARE(fds.size(), 4);
        QCOMPARE(fds.mid(0, 3), (QStringList{"0", "1", "2"}));
        // The standard signals, 1 to 31; glibc keeps two real-time ones of its
        // own (32 and 33) ignored across a spawn, and sets them up anew in the
        // program.
        auto standardBits = [&lines](const char *field) {
            for (const QString &l : lines)
                if (l.startsWith(field))
                    return l.section('\t', 1).toULongLong(nullptr, 16) & 0x7fffffffULL;
            return ~0ULL;
        };
        QCOMPARE(standardBits("SigBlk:"), 0ULL);
        QCOMPARE(standardBits("SigIgn:"), 0ULL);
    }

    // A lot of output arrives whole, in order.
    void largeOutput()
    {
        ChildProcess p;
        Recorder r(p);
        p.start("/bin/sh", {"-c", "head -c 3000000 /dev/zero | tr '\\0' 'x'; printf END"});
        QVERIFY(r.waitEnd());
        QCOMPARE(r.out.size(), 3000003);
        QVERIFY(r.out.endsWith("xEND"));
    }

    // The end is the child's, not its pipe's: a grandchild that keeps the pipe
    // open does not hold the end back.
    void endDoesNotWaitForGrandchildren()
    {
        ChildProcess p;
        Recorder r(p);
        QElapsedTimer clock;
        clock.start();
        p.start("/bin/sh", {"-c", "sleep 30 & echo $!; echo parent done"});
        QVERIFY(r.waitEnd(10000));
        QVERIFY(clock.elapsed() < 10000);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.value(1), QByteArray("parent done"));
        QCOMPARE(r.events.join(','), QString("started,finished 0 normal"));
        const pid_t grandchild = pid_t(lines.value(0).toInt());
        QVERIFY(grandchild > 0);
        ::kill(grandchild, SIGKILL);
    }

    void missingPrograms_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("absent path") << "/nonexistent/tool";
        QTest::newRow("not on PATH") << "quib-no-such-tool";
        QTest::newRow("not executable") << "NOTEXEC";
        QTest::newRow("a folder") << "FOLDER";
        QTest::newRow("empty") << "";
    }
    void missingPrograms()
    {
        QFETCH(QString, program);
        QTemporaryDir dir;
        if (program == "NOTEXEC") {
            program = dir.path() + "/tool";
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\necho hi\n");
        } else if (program == "FOLDER") {
            program = dir.path();
        }
        ChildProcess p;
        Recorder r(p);
        p.start(program, {"x"});
        QVERIFY(r.events.isEmpty());
        QCOMPARE(p.state(), ChildProcess::NotRunning);
        QVERIFY(r.waitEnd());
        QCOMPARE(r.events, QStringList{"failed"});
        QVERIFY2(p.errorString().startsWith(program + ": "), qPrintable(p.errorString()));
        QVERIFY(!p.waitForStarted(100));
        QVERIFY(!p.waitForFinished(100));
    }

    void killAndTerminate_data()
    {
        QTest::addColumn<bool>("ignoresTerm");
        QTest::newRow("obeys SIGTERM") << false;
        QTest::newRow("ignores SIGTERM") << true;
    }
    void killAndTerminate()
    {
        QFETCH(bool, ignoresTerm);
        ChildProcess p;
        Recorder r(p);
        // It says it is ready once the trap is set, then waits.
        p.start("/bin/sh",
                {"-c", QString("%1echo ready; while :; do sleep 0.05; done").arg(ignoresTerm ? "trap '' TERM; " : "")});
        QTRY_COMPARE_WITH_TIMEOUT(r.out, QByteArray("ready\n"), kBoundMs);
        p.terminate();
        if (ignoresTerm) {
            QVERIFY(!p.waitForFinished(500));
            QCOMPARE(p.state(), ChildProcess::Running);
            p.kill();
        }
        QVERIFY(r.waitEnd());
        QCOMPARE(r.events.join(','), QString("started,crashed,finished %1 crash").arg(ignoresTerm ? SIGKILL : SIGTERM));
        QCOMPARE(p.exitStatus(), ChildProcess::CrashExit);
        // After the end, signals go nowhere.
        p.kill();
        p.terminate();
    }

    // The blocking waits keep their bound and deliver on the way what the event
    // loop would have: started, output, then the end.
    void blockingWaits()
    {
        ChildProcess p;
        Recorder r(p);
        p.start("/bin/sh", {"-c", "printf early; sleep 0.3; printf late"});
        QVERIFY(p.waitForStarted(1000));
        QCOMPARE(r.events, QStringList{"started"});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!p.waitForFinished(50));
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(p.waitForFinished(kBoundMs));
        QCOMPARE(r.events.join(','), QString("started,finished 0 normal"));
        QCOMPARE(r.out, QByteArray("earlylate"));
        // Nothing more arrives later from the event loop.
        QTest::qWait(50);
        QCOMPARE(r.events.size(), 2);
    }

    // A slot that starts the next child at a crash gets no end of the old one.
    void restartFromTheCrashSlot()
    {
        ChildProcess p;
        QStringList events;
        connect(&p, &ChildProcess::errorOccurred, this, [&](ChildProcess::ProcessError e) {
            events << "crashed";
            if (e == ChildProcess::Crashed)
                p.start("/bin/sh", {"-c", "exit 5"});
        });
        connect(&p, &ChildProcess::finished, this,
                [&](int code, ChildProcess::ExitStatus) { events << QString("finished %1").arg(code); });
        p.start("sleep", {"30"});
        QVERIFY(p.waitForStarted());
        p.kill();
        QTRY_COMPARE_WITH_TIMEOUT(events, (QStringList{"crashed", "finished 5"}), kBoundMs);
    }

    // Destroying a running child kills and reaps it: no zombie, no signal.
    void destroyedWhileRunning()
    {
        auto *p = new ChildProcess;
        Recorder r(*p);
        p->setInputMode(ChildProcess::OpenInput);
        p->start("/bin/sh", {"-c", "trap '' TERM; exec cat"});
        QVERIFY(p->waitForStarted());
        const qint64 pid = p->processId();
        QVERIFY(pid > 0);
        delete p;
        QVERIFY(gone(pid));
        QCOMPARE(r.events, QStringList{"started"});
    }

    // What a running child has read and written grows as it moves bytes.
    void transferredBytesGrow()
    {
        ChildProcess p;
        p.setInputMode(ChildProcess::OpenInput);
        Recorder r(p);
        // The shell moves its bytes only once the gate exists, so they come
        // after the first reading however fast or slow the child starts.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString gate = dir.filePath("gate");
        p.start("/bin/sh", {"-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done; echo moved; exec cat", gate});
        QVERIFY(p.waitForStarted());
        const qint64 before = p.transferredBytes();
        QVERIFY(before >= 0);
        QFile gateFile(gate);
        QVERIFY(gateFile.open(QIODevice::WriteOnly));
        gateFile.close();
        QTRY_COMPARE_WITH_TIMEOUT(r.out, QByteArray("moved\n"), kBoundMs);
        // The shell's own writes count; its children's are their own.
        QVERIFY(p.transferredBytes() > before);
        p.kill();
        QVERIFY(r.waitEnd());
        QCOMPARE(p.transferredBytes(), qint64(-1));
    }

    // A detached program runs in a session of its own, outlives its starter
    // object, and is reaped when it ends before us.
    void detached()
    {
        QTemporaryDir dir;
        qint64 pid = 0;
        QVERIFY(ChildProcess::startDetached("/bin/sh", {"-c", "echo \"$(pwd) $1\" > out; sleep 0.3", "sh", "arg one"},
                                            dir.path(), &pid));
        QVERIFY(pid > 0);
        QCOMPARE(qint64(::getsid(pid_t(pid))), pid);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.path() + "/out"), kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(gone(pid), kBoundMs);
        QFile out(dir.path() + "/out");
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QDir(dir.path()).canonicalPath().toUtf8() + " arg one\n");

        QVERIFY(!ChildProcess::startDetached("/nonexistent/updater", {}));
    }
};

QUIB_TEST_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
