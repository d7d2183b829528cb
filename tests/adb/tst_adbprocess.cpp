// AdbProcess running Debian's real adb against the phone simulator: the
// results it reports, the outputs it keeps, and each kind of server failure.

#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"

#include "support/guiloopwatch.h"
#include "support/phonesim/phonesimulator.h"
#include "support/testfiles.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>

using PhoneSim::Fault;
using PhoneSim::PhoneSimulator;
using PhoneSim::PhoneState;

namespace {

// The phone that init() gives every new simulator. A test that needs another set of phones, such
// as devices(), has to remove it first.
const QString kSerial = QStringLiteral("SIM0001");
// An upper limit for waits, not an expected time: the waits return as soon as their condition
// holds, so a long bound costs time just when a test is failing.
constexpr int kBoundMs = 20000;

// Tells the results that end a command from those that may be followed by more. ADB_ERROR_START
// counts as not final, because a killed command reports ADB_SUCCESS_START, ADB_ERROR_START and
// then ADB_ERROR_EXEC; a wait that stopped at the second would miss the third.
bool isFinal(int r)
{
    return r == AdbProcess::ADB_SUCCESS_EXEC || r == AdbProcess::ADB_ERROR_EXEC ||
           r == AdbProcess::ADB_ERROR_MISSING_BINARY;
}

// Starts a command and collects its results until a final one, within a bound.
QList<int> run(AdbProcess &p, const std::function<void()> &start, int boundMs = kBoundMs)
{
    QList<int> results;
    // The slot writes to a local list by reference, so the connection has to be cut before this
    // function returns. A result from a later command on the same object would otherwise write to
    // a dead list.
    auto c = QObject::connect(&p, &AdbProcess::adbProcessResult,
                              [&results](AdbProcess::ADB_EXEC_RESULT r) { results << int(r); });
    // The command starts after the connection is made, so even a result sent from inside start()
    // is collected. The outcome of the wait is dropped on purpose: after a timeout the list simply
    // has no final result, and the caller's comparison fails showing what did arrive.
    start();
    (void)QTest::qWaitFor([&results]() { return !results.isEmpty() && isFinal(results.last()); }, boundMs);
    QObject::disconnect(c);
    return results;
}

// Tests compare the whole list with these, so a missing start, a doubled start or a stray
// ADB_ERROR_START fails as surely as a wrong ending.
const QList<int> kOk{AdbProcess::ADB_SUCCESS_START, AdbProcess::ADB_SUCCESS_EXEC};
const QList<int> kFailed{AdbProcess::ADB_SUCCESS_START, AdbProcess::ADB_ERROR_EXEC};

// A phone's shell that answers with `total` bytes of output in packets of
// `packet` bytes on one stream, as fast as the client takes them in, and then
// ends. Runs in the simulator's thread.
void flood(PhoneSim::ShellSession *session, int packet, qint64 total, bool toStderr)
{
    // The count outlives this call, since flood() returns before the timer first fires. The lambda
    // holds its captures as constants, and a shared pointer still lets it lower the number from
    // tick to tick.
    auto left = std::make_shared<qint64>(total);
    // The session is both the timer's parent and the context of its slot, so a session that is
    // destroyed takes the timer with it and no tick can touch a dead session.
    auto *timer = new QTimer(session);
    QObject::connect(timer, &QTimer::timeout, session, [=]() {
        const QByteArray data(packet, 'x');
        // Enough queued to keep the kernel's buffers full, and no more.
        while (session->isOpen() && *left > 0 && session->unsent() < 256 * 1024) {
            if (toStderr)
                session->writeStderr(data);
            else
                session->writeStdout(data);
            *left -= packet;
        }
        // The count may end below zero when the total is no multiple of the packet, so the test is
        // for zero or less. With 33554432 bytes in packets of 1000, the 33555th packet takes it to
        // -568. A session the client has closed also ends the timer, but is not finished again.
        if (!session->isOpen() || *left <= 0) {
            timer->stop();
            if (session->isOpen())
                session->finish(0);
        }
    });
    // Writing in short ticks instead of one long loop lets the simulator's thread return to its
    // event loop, where queued data leaves and a closing client is noticed.
    timer->start(1);
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so a row starts with a new simulator
// and an empty directory. The adb path, the environment and the deadlines belong to the whole
// process instead: a test that changes them must put them back, or later tests run with its
// values.
class TestAdbProcess : public QObject
{
    Q_OBJECT

    PhoneSimulator *m_sim = nullptr;
    // Holds the local files of one row. Created in init() and deleted with its contents in
    // cleanup(), so paths from writeLocal() are good for that row alone.
    QTemporaryDir *m_dir = nullptr;

    // Returns the full path, ready to be handed to adb as an argument or set as the adb program
    // itself. It needs m_dir, so it cannot be used from initTestCase().
    QString writeLocal(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir->path() + '/' + name;
        QuibTest::writeFile(path, data);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        // The variable is set before the reset, so that the lookup which follows the reset finds
        // the new value. Tests that swap adb for something else repeat this pair, both to change
        // the path and to restore it.
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        QCOMPARE(AdbProcess::getAdbPath(), QString("/usr/bin/adb"));
    }

    void init()
    {
        m_dir = new QTemporaryDir;
        // The simulator has its phone before it starts, and adb clients are routed to it once it
        // is running, so the first adb command of a test already meets a server that knows
        // SIM0001.
        m_sim = new PhoneSimulator;
        m_sim->addPhone(kSerial);
        QVERIFY(m_sim->start());
        // adb finds the simulator and never starts a server of its own.
        m_sim->routeAdbClients();
    }

    void cleanup()
    {
        // Qt Test runs this after a failed check too, although the failed check has left the test
        // function early. What must be undone in any case therefore belongs here and not at the
        // end of a test.
        delete m_sim;
        m_sim = nullptr;
        delete m_dir;
        m_dir = nullptr;
        PhoneSimulator::unrouteAdbClients();
    }

    // Connects by hand instead of using run(), because it has to look at the results between
    // execute() and the first turn of the event loop.
    void startedArrivesAfterExecute()
    {
        AdbProcess p;
        QList<int> results;
        connect(&p, &AdbProcess::adbProcessResult, this, [&results](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        p.execute(QString(), {"devices"});
        // Nothing may be reported from inside execute(). Callers can rely on finishing their own
        // set-up after the call before the first result reaches them.
        QVERIFY(results.isEmpty());
        QCOMPARE(p.arguments(), QStringList{"devices"}); // no "-s" pair without a serial
        QTRY_COMPARE_WITH_TIMEOUT(results, kOk, kBoundMs);
        // The kept text has lost the line ends that adb writes after the last phone, while the tab
        // between serial and state is still there.
        QCOMPARE(p.getStdOut(), QString("List of devices attached\nSIM0001\tdevice"));
        QVERIFY(p.isNotRunning());
    }

    void devices_data()
    {
        QTest::addColumn<QStringList>("phones"); // serial|state
        QTest::addColumn<QStringList>("serials");
        // A record is serial|ready|model, with ready as 1 or 0, in the form that devices() builds
        // from each ConnectInfo.
        QTest::addColumn<QStringList>("records");
        QTest::newRow("one") << QStringList{"SIM0001|device"} << QStringList{"SIM0001"}
                             << QStringList{"SIM0001|1|Sim_Phone"};
        // Shows where the two readers differ. The unauthorized phone is left out of the serials
        // but stays in the records as not ready, with the model text "unknow"; the offline one is
        // in neither. A network serial keeps its port, so the colon in it must not be taken for a
        // separator.
        QTest::newRow("mixed") << QStringList{"SIM0001|device", "192.168.1.5:5555|device", "R58M|unauthorized",
                                              "emulator-5554|offline"}
                               << QStringList{"SIM0001", "192.168.1.5:5555"}
                               << QStringList{"SIM0001|1|Sim_Phone", "192.168.1.5:5555|1|Sim_Phone", "R58M|0|unknow"};
        QTest::newRow("none") << QStringList() << QStringList() << QStringList();
    }
    void devices()
    {
        QFETCH(QStringList, phones);
        QFETCH(QStringList, serials);
        QFETCH(QStringList, records);
        // The row alone decides which phones exist and in what order, so the one from init() goes
        // first.
        m_sim->removePhone(kSerial);
        for (const QString &p : phones) {
            // Everything after the first bar is the state and everything before it the serial:
            // "R58M|unauthorized" gives "unauthorized" and "R58M". A state that is neither of the
            // two named below becomes Offline.
            const QString state = p.section('|', 1);
            m_sim->addPhone(p.section('|', 0, 0), state == "device"         ? PhoneState::Device
                                                  : state == "unauthorized" ? PhoneState::Unauthorized
                                                                            : PhoneState::Offline);
        }
        AdbProcess p;
        QCOMPARE(run(p, [&p]() { p.execute(QString(), {"devices"}); }), kOk);
        QCOMPARE(p.getDevicesSerialFromStdOut(), serials);

        p.m_logEnabled = false;
        // The model is part of the long listing only, so the records need a second command. It
        // runs on the same object, which also shows that the output of the first one does not
        // linger.
        QCOMPARE(run(p, [&p]() { p.execute(QString(), {"devices", "-l"}); }), kOk);
        QStringList got;
        const QVector<ConnectInfo> infos = p.getDevicesInfoFromStdOut();
        // Each entry is flattened to one string, so a failed comparison prints readable text in
        // the same form as the row.
        for (const ConnectInfo &i : infos)
            got << QStringLiteral("%1|%2|%3").arg(i.serial).arg(i.ready ? 1 : 0).arg(i.model);
        QCOMPARE(got, records);
    }

    void push_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("0 B") << 0;
        QTest::newRow("1 B") << 1;
        QTest::newRow("65528 B") << 65528;
        // The sync protocol carries at most 64 KiB in one data packet, so this file needs at least
        // 48 of them and the phone's copy is right only if they are joined in order. The empty
        // file at the other end has no data to send and must still be created.
        QTest::newRow("3 MiB") << 3 * 1024 * 1024;
    }
    void push()
    {
        QFETCH(int, size);
        const QByteArray data = QuibTest::randomBytes(size, size + 7);
        const QString local = writeLocal("server.jar", data);
        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.push(kSerial, local, "/data/local/tmp/scrcpy-server.jar"); }), kOk);
        QCOMPARE(p.arguments(), (QStringList{"-s", kSerial, "push", local, "/data/local/tmp/scrcpy-server.jar"}));
        QVERIFY(m_sim->hasFile(kSerial, "/data/local/tmp/scrcpy-server.jar"));
        // A successful exit alone would not show a damaged file, so the phone's copy is compared
        // byte for byte with what was written locally.
        QVERIFY(m_sim->fileData(kSerial, "/data/local/tmp/scrcpy-server.jar") == data);
    }

    void pushRefused()
    {
        // The refusal comes at DONE, the step that closes a file in the sync protocol, so adb has
        // already sent the data when it learns of the failure.
        m_sim->setFault("sync:DONE:/data/local/tmp/x.jar", Fault::Fail, "Permission denied");
        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.push(kSerial, writeLocal("x.jar", "jar"), "/data/local/tmp/x.jar"); }), kFailed);
        // The reason is looked for in the standard output, not in the error output: a caller that
        // wants to show why a push failed has to read both.
        QVERIFY2(p.getStdOut().contains("remote Permission denied"), qPrintable(p.getStdOut()));
        QVERIFY(!m_sim->hasFile(kSerial, "/data/local/tmp/x.jar"));
    }

    void reverseTunnel()
    {
        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.reverse(kSerial, "scrcpy", 27183); }), kOk);
        QCOMPARE(p.arguments(), (QStringList{"-s", kSerial, "reverse", "localabstract:scrcpy", "tcp:27183"}));
        QCOMPARE(m_sim->reverseTunnels().size(), 1);
        // In a reverse tunnel the remote end is the phone's named socket, where connections
        // arrive, and the local end is the computer's port they are carried to.
        QCOMPARE(m_sim->reverseTunnels().first().remote, QString("localabstract:scrcpy"));
        QCOMPARE(m_sim->reverseTunnels().first().local, QString("tcp:27183"));

        QCOMPARE(run(p, [&]() { p.reverseRemove(kSerial, "scrcpy"); }), kOk);
        QCOMPARE(p.arguments(), (QStringList{"-s", kSerial, "reverse", "--remove", "localabstract:scrcpy"}));
        QVERIFY(m_sim->reverseTunnels().isEmpty());
        // The tunnel is already gone, so the same removal now fails. Callers that tidy up twice
        // must expect ADB_ERROR_EXEC the second time.
        QCOMPARE(run(p, [&]() { p.reverseRemove(kSerial, "scrcpy"); }), kFailed);
    }

    void forwardTunnel()
    {
        // Listening without a port number lets the system pick a free one. The probe has to be
        // closed before the forward starts, because the forward binds that same port.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        // The phone's end of the tunnel greets whoever connects with five bytes, so data arriving
        // at the client proves the whole way through and not just an open port.
        m_sim->setAbstractSocketProvider(kSerial, "localabstract:sndcpy",
                                         [](QTcpSocket *socket) { socket->write("hello"); });

        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.forward(kSerial, port, "sndcpy"); }), kOk);
        QCOMPARE(p.arguments(),
                 (QStringList{"-s", kSerial, "forward", QString("tcp:%1").arg(port), "localabstract:sndcpy"}));
        QCOMPARE(m_sim->forwardTunnels().size(), 1);

        // The forwarded port is bound and reaches the phone's socket.
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        // Blocking here is no deadlock, although this thread's event loop stands still: the
        // simulator serves its sockets in a thread of its own.
        QVERIFY(client.waitForConnected(5000));
        QTRY_COMPARE_WITH_TIMEOUT(client.bytesAvailable(), qint64(5), 5000);
        QCOMPARE(client.readAll(), QByteArray("hello"));

        QCOMPARE(run(p, [&]() { p.forwardRemove(kSerial, port); }), kOk);
        QCOMPARE(p.arguments(), (QStringList{"-s", kSerial, "forward", "--remove", QString("tcp:%1").arg(port)}));
        QVERIFY(m_sim->forwardTunnels().isEmpty());
        // As with reverse tunnels, removing a forward that no longer exists is a failure and not a
        // quiet success.
        QCOMPARE(run(p, [&]() { p.forwardRemove(kSerial, port); }), kFailed);

        // A local port that something else holds cannot be forwarded.
        QTcpServer busy;
        QVERIFY(busy.listen(QHostAddress::LocalHost));
        QCOMPARE(run(p, [&]() { p.forward(kSerial, busy.serverPort(), "sndcpy"); }), kFailed);
    }

    void shell_data()
    {
        QTest::addColumn<bool>("v2");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("dribble");
        QTest::addColumn<QList<int>>("results");
        QTest::newRow("v2") << true << 0 << false << kOk;
        // With the v2 protocol the command's own exit code comes back through adb, so any code but
        // 0 turns the result into ADB_ERROR_EXEC even though adb and the phone worked as they
        // should.
        QTest::newRow("v2 exit 3") << true << 3 << false << kFailed;
        QTest::newRow("v2 dribbled") << true << 0 << true << kOk;
        // The legacy shell carries no exit code: adb reports 0.
        QTest::newRow("legacy exit 3") << false << 3 << false << kOk;
        QTest::newRow("legacy dribbled") << false << 0 << true << kOk;
    }
    void shell()
    {
        QFETCH(bool, v2);
        QFETCH(int, exitCode);
        QFETCH(bool, dribble);
        QFETCH(QList<int>, results);
        // Without "shell_v2" among the phone's features adb falls back to the legacy shell
        // service, which sends bare output with no streams and no exit code.
        if (!v2)
            m_sim->setFeatures(kSerial, {"cmd", "stat_v2"});
        if (dribble)
            m_sim->setFault("shell", Fault::Dribble);
        // Blanks around each line and characters of two bytes, one byte per
        // write when dribbled: the kept text must not depend on the chunks.
        m_sim->setShellOutput(kSerial, "cat /sdcard/notes", "  h\xc3\xa9llo  \n\tw\xc3\xb6rld \n", exitCode);
        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.execute(kSerial, {"shell", "cat", "/sdcard/notes"}); }), results);
        // Each line is trimmed by itself and the line break between them stays. The bytes C3 A9 of
        // the é arrive in separate writes when dribbled, so text decoded chunk by chunk would hold
        // replacement characters here.
        QCOMPARE(p.getStdOut(), QString::fromUtf8("héllo\nwörld"));
        const QString sent = m_sim->requestTexts().last();
        // Under v2 the part before the first colon also lists options, such as the terminal type,
        // which depend on where the test runs. It is therefore copied from the request itself, so
        // that this line fixes the command and the next one the protocol.
        QCOMPARE(sent, v2 ? sent.section(':', 0, 0) + ":cat /sdcard/notes" : QString("shell:cat /sdcard/notes"));
        QCOMPARE(sent.startsWith("shell,v2"), v2);
    }

    void shellCommandsOfTheProgram()
    {
        // The package name to be found stands between the user "u0" and the slash. The rest of the
        // record, its hash and the activity name, must not end up in the result.
        m_sim->setShellOutput(kSerial, "dumpsys activity activities",
                              "  mResumedActivity: ActivityRecord{2f4a8e6 u0 com.tencent.ig/.MainActivity t12}\n");
        AdbProcess p;
        p.m_logEnabled = false;
        QCOMPARE(run(p, [&]() { p.execute(kSerial, {"shell", "dumpsys", "activity", "activities"}); }), kOk);
        QCOMPARE(p.getRunningAppFromStdOut(), QString("com.tencent.ig"));
        QCOMPARE(run(p,
                     [&]() {
                         p.execute(kSerial, {"shell", "settings", "put", "system", "show_touches", "1"});
                     }),
                 kOk);
        // Compares just the end of the request, because the options before the colon vary. The
        // arguments, given as separate strings, have to reach the phone joined by single blanks.
        QVERIFY(m_sim->requestTexts().last().endsWith(":settings put system show_touches 1"));
        // The phone's shell answers an unknown command with a failing exit code and a message on
        // the error stream, which is kept apart from the standard output.
        QCOMPARE(run(p, [&]() { p.execute(kSerial, {"shell", "no_such_tool"}); }), kFailed);
        QVERIFY(p.getErrorOut().contains("not found"));
    }

    void install_data()
    {
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<int>>("results");
        // adb chooses its way of installing from the phone's features: "abb_exec" if offered, else
        // "cmd", and without either it pushes the file and then runs pm on it. Each list here
        // takes one more choice away, and the method column names the one that must be left.
        const QStringList cmdOnly{"shell_v2", "cmd", "stat_v2"};
        const QStringList legacy{"shell_v2", "stat_v2"};
        const QByteArray failure("Failure [INSTALL_FAILED_INVALID_APK]\n");
        QTest::newRow("streamed") << PhoneSim::Phone::defaultFeatures() << "abb_exec" << QByteArray("Success\n") << kOk;
        // The transfer itself goes well in this row. The failure is told by the text of the
        // phone's reply, which adb turns into a failing exit code.
        QTest::newRow("streamed failure") << PhoneSim::Phone::defaultFeatures() << "abb_exec" << failure << kFailed;
        QTest::newRow("cmd") << cmdOnly << "cmd" << QByteArray("Success\n") << kOk;
        QTest::newRow("push and pm") << legacy << "pm" << QByteArray("Success\n") << kOk;
        QTest::newRow("push and pm failure") << legacy << "pm" << failure << kFailed;
    }
    void install()
    {
        QFETCH(QStringList, features);
        QFETCH(QString, method);
        QFETCH(QByteArray, reply);
        QFETCH(QList<int>, results);
        m_sim->setFeatures(kSerial, features);
        m_sim->setInstallReply(reply);
        const QByteArray apk = QuibTest::randomBytes(5000, 5000);
        const QString local = writeLocal("helper.apk", apk);
        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.execute(kSerial, {"install", "-r", local}); }), results);
        // Exactly one install is expected even when the phone refuses the package: a failure must
        // not be followed by a second try through another method.
        QCOMPARE(m_sim->installs().size(), 1);
        QCOMPARE(m_sim->installs().first().method, method);
        QVERIFY(m_sim->installs().first().apk == apk);
    }

    // What each kind of server failure gives, and that none leaves adb hanging
    // for good: a stalled one is stopped by its user, which reports it.
    void serverFaults_data()
    {
        QTest::addColumn<QString>("key");
        // The kind travels through the table as a plain int and is cast back to Fault::Kind in
        // serverFaults().
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QString>("stderrText");
        QTest::newRow("fail") << "host:devices" << int(Fault::Fail) << kFailed << "phone gone";
        QTest::newRow("close") << "host:devices" << int(Fault::Close) << kFailed << "";
        // A slow answer in tiny pieces, and a connection closed straight after a complete answer,
        // are no failures: adb has all it needs in both cases.
        QTest::newRow("dribble") << "host:devices" << int(Fault::Dribble) << kOk << "";
        QTest::newRow("reply and close") << "host:devices" << int(Fault::ReplyAndClose) << kOk << "";
        // adb asks for the server's version before its real request, so a refusal there fails a
        // command whose own request was never sent.
        QTest::newRow("version refused") << "host:version" << int(Fault::Fail) << kFailed << "phone gone";
        QTest::newRow("transport refused") << "host:tport" << int(Fault::Fail) << kFailed << "phone gone";
    }
    void serverFaults()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(QList<int>, results);
        QFETCH(QString, stderrText);
        m_sim->setFault(key, Fault::Kind(kind), "phone gone");
        AdbProcess p;
        // Listing phones does not select one, so a fault on "host:tport" would never be met by it.
        // That row needs a command with a serial, for which adb first asks the server to switch to
        // the phone.
        const QStringList args = key == "host:tport" ? QStringList{"shell", "echo"} : QStringList{"devices"};
        const QString serial = key == "host:tport" ? kSerial : QString();
        QCOMPARE(run(p, [&]() { p.execute(serial, args); }), results);
        QVERIFY2(p.getErrorOut().contains(stderrText), qPrintable(p.getErrorOut()));
        if (results == kOk)
            QCOMPARE(p.getDevicesSerialFromStdOut(), QStringList{kSerial});
    }

    void stalledServerIsKilled()
    {
        m_sim->setFault("host:devices", Fault::Stall);
        AdbProcess p;
        QList<int> results;
        connect(&p, &AdbProcess::adbProcessResult, this, [&results](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        p.execute(QString(), {"devices"});
        QTRY_COMPARE_WITH_TIMEOUT(results, QList<int>{AdbProcess::ADB_SUCCESS_START}, kBoundMs);
        // Waiting until the server has seen the request makes sure that the kill below hits a
        // command stuck on its answer, not one that is still starting up.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestTexts().contains("host:devices"), kBoundMs);
        QVERIFY(!p.isNotRunning());

        // A second command on a busy object is refused without a result.
        p.execute(QString(), {"devices", "-l"});
        // The arguments still being those of the first command shows that the second one changed
        // nothing. The full list compared at the end also rules out a result of its own.
        QCOMPARE(p.arguments(), QStringList{"devices"});

        // The killed child is reported twice, as a crash (ADB_ERROR_START) and as the end of the
        // command (ADB_ERROR_EXEC). A stop by deadline gives the second of these alone.
        p.kill();
        QTRY_COMPARE_WITH_TIMEOUT(
            results,
            (QList<int>{AdbProcess::ADB_SUCCESS_START, AdbProcess::ADB_ERROR_START, AdbProcess::ADB_ERROR_EXEC}),
            kBoundMs);
    }

    // adb waits for ever on a stalled server: each command is stopped, and says
    // so with one failure. Quick commands at their deadline; a transfer once it
    // has moved nothing for a while, long before its whole-run deadline.
    void stalledCommandsAreStopped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("why");
        // The time in the message comes from the deadlines set in the test: quickMs of 1000 reads
        // "1 s" and transferStallMs of 1500 reads "1.5 s". Changing them there means changing
        // these texts.
        QTest::newRow("devices") << "host:devices"
                                 << "devices"
                                 << "gave no answer within 1 s";
        QTest::newRow("reverse") << "reverse:"
                                 << "reverse"
                                 << "gave no answer within 1 s";
        QTest::newRow("forward") << "host:forward"
                                 << "forward"
                                 << "gave no answer within 1 s";
        QTest::newRow("shell") << "shell"
                               << "shell"
                               << "gave no answer within 1 s";
        // This push stalls at the very end, when the data is sent and adb waits for the phone to
        // confirm; the next row stalls at the start of the sync service. Both count as a transfer
        // that has stopped moving.
        QTest::newRow("push") << "sync:DONE:/data/local/tmp/s.jar"
                              << "push"
                              << "moved nothing for 1.5 s";
        QTest::newRow("push, sync refused silently") << "sync:"
                                                     << "push"
                                                     << "moved nothing for 1.5 s";
        QTest::newRow("install") << "abb_exec:package"
                                 << "install"
                                 << "moved nothing for 1.5 s";
    }
    void stalledCommandsAreStopped()
    {
        QFETCH(QString, key);
        QFETCH(QString, command);
        QFETCH(QString, why);
        const AdbProcess::Deadlines saved = AdbProcess::deadlines();
        AdbProcess::Deadlines d;
        d.quickMs = 1000;
        // Longer than the 20 seconds run() waits, so a transfer that ends within the test can have
        // been stopped by the stall window alone.
        d.transferMs = 60000;
        d.transferStallMs = 1500;
        AdbProcess::setDeadlines(d);
        m_sim->setFault(key, Fault::Stall);
        // adb install turns down a file whose name does not end in .apk or .apex, and would then
        // fail before it reaches the stall.
        const QString local = writeLocal(command == "install" ? "s.apk" : "s.jar", "jar");
        AdbProcess p;
        QElapsedTimer clock;
        clock.start();
        const QList<int> results = run(p, [&]() {
            if (command == "devices")
                p.execute(QString(), {"devices"});
            else if (command == "reverse")
                p.reverse(kSerial, "scrcpy", 27183);
            else if (command == "forward")
                p.forward(kSerial, 27183, "scrcpy");
            else if (command == "shell")
                p.execute(kSerial, {"shell", "getprop"});
            else if (command == "push")
                p.push(kSerial, local, "/data/local/tmp/s.jar");
            else
                p.execute(kSerial, {"install", local});
        });
        const qint64 took = clock.elapsed();
        // Restored before the first check, because a failing check leaves the function at once and
        // the short deadlines would then apply to the tests that follow.
        AdbProcess::setDeadlines(saved);
        QCOMPARE(results, kFailed);
        QVERIFY(p.timedOut());
        const QString expected = QStringLiteral("adb %1").arg(command);
        QVERIFY2(p.getErrorOut().contains(expected) && p.getErrorOut().contains(why + " and was stopped"),
                 qPrintable(p.getErrorOut()));
        // The shortest limit in use is 1000 ms, so an earlier end would mean that the command
        // failed for some reason other than its deadline.
        QVERIFY(took >= 1000);
        QVERIFY(took < kBoundMs);
        QVERIFY(p.isNotRunning());
        // The next command on the same object gets its own deadline and result.
        m_sim->clearFaults();
        QCOMPARE(run(p, [&]() { p.execute(QString(), {"devices"}); }), kOk);
        QVERIFY(!p.timedOut());
    }

    // A transfer that keeps moving is not stopped, however long it takes: here
    // several times the window in which it must move.
    void slowTransferThatMovesFinishes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("push") << "sync:"
                              << "push";
        QTest::newRow("install") << "abb_exec:package"
                                 << "install";
    }
    void slowTransferThatMovesFinishes()
    {
        QFETCH(QString, key);
        QFETCH(QString, command);
        const AdbProcess::Deadlines saved = AdbProcess::deadlines();
        AdbProcess::Deadlines d;
        d.transferStallMs = 1500;
        d.transferMs = 60000;
        AdbProcess::setDeadlines(d);
        Fault trickle;
        trickle.kind = Fault::Trickle;
        trickle.trickleBytes = 8192;
        trickle.trickleIntervalMs = 10;
        m_sim->setFault(key, trickle);
        // The small buffers make it about 80 KiB/s here: some seconds for the file.
        const QByteArray data = QuibTest::randomBytes(300 * 1024, 99);
        const QString local = writeLocal(command == "install" ? "big.apk" : "big.jar", data);
        AdbProcess p;
        QElapsedTimer clock;
        clock.start();
        const QList<int> results = run(p, [&]() {
            if (command == "push")
                p.push(kSerial, local, "/data/local/tmp/big.jar");
            else
                p.execute(kSerial, {"install", local});
        });
        const qint64 took = clock.elapsed();
        AdbProcess::setDeadlines(saved);
        QVERIFY2(results == kOk, qPrintable(p.getErrorOut()));
        QVERIFY(!p.timedOut());
        // Guards the test itself: had the transfer finished within one stall window, its success
        // would say nothing about the window starting again whenever data moves.
        QVERIFY2(took > d.transferStallMs, qPrintable(QString::number(took)));
        // The copy on the phone must be complete as well. The install is read with value(0), which
        // gives an empty entry instead of a crash if nothing was installed.
        if (command == "push")
            QVERIFY(m_sim->fileData(kSerial, "/data/local/tmp/big.jar") == data);
        else
            QVERIFY(m_sim->installs().value(0).apk == data);
    }

    // The whole-run deadline of a transfer grows with its local files.
    void transferDeadlineScalesWithSize()
    {
        const AdbProcess::Deadlines saved = AdbProcess::deadlines();
        AdbProcess::Deadlines d;
        // The three values differ enough for a result to show which rule produced it: 700 for a
        // quick command, 1000 as the base of a transfer, and 2000 more for each MiB.
        d.quickMs = 700;
        d.transferMs = 1000;
        d.msPerMiB = 2000;
        AdbProcess::setDeadlines(d);
        const QString small = writeLocal("small.jar", "x");
        const QString big = writeLocal("big.apk", QByteArray(3 * 1024 * 1024, 'a'));
        const int forSmall = AdbProcess::deadlineFor({"push", small, "/data/local/tmp/x"});
        const int forBig = AdbProcess::deadlineFor({"install", "-r", big});
        // A file named twice counts twice, since it would be sent twice: 2 times 3 MiB at 2000 ms
        // each, plus the base of 1000, makes 13000.
        const int forTwo = AdbProcess::deadlineFor({"install-multiple", big, big});
        // The size of a file on the phone is not known beforehand and the local argument is a
        // directory, so a pull gets the base alone.
        const int forPull = AdbProcess::deadlineFor({"pull", "/sdcard/x", m_dir->path()});
        // The argument names the same 3 MiB file, yet the command is no transfer. The kind of
        // command decides first, and sizes matter only after that.
        const int forQuick = AdbProcess::deadlineFor({"shell", big});
        AdbProcess::setDeadlines(saved);
        QCOMPARE(forSmall, 1000);
        QCOMPARE(forBig, 1000 + 3 * 2000);
        QCOMPARE(forTwo, 1000 + 6 * 2000);
        QCOMPARE(forPull, 1000);
        QCOMPARE(forQuick, 700);
    }

    // A command meant to keep running is not stopped.
    void deadlineOff()
    {
        AdbProcess::setDeadlines({300, 300});
        m_sim->setFault("host:devices", Fault::Stall);
        AdbProcess p;
        // Zero switches the deadline off for this object and has to be set before execute(). The
        // process-wide limit of 300 ms stays in force for others.
        p.setDeadline(0);
        p.execute(QString(), {"devices"});
        // More than three times the 300 ms limit, so a deadline that still applied would have
        // ended the command by now.
        QTest::qWait(1000);
        AdbProcess::setDeadlines({});
        QVERIFY(!p.isNotRunning());
        QVERIFY(!p.timedOut());
    }

    // Going away with a command still running stops the child, and no result
    // reaches users that may be going away at the same time.
    void destroyedWhileRunning()
    {
        m_sim->setFault("host:devices", Fault::Stall);
        // Created on the heap so that the test can choose the moment of its destruction, with the
        // child still waiting for the server.
        auto *p = new AdbProcess;
        QList<int> results;
        connect(p, &AdbProcess::adbProcessResult, this, [&results](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        p->execute(QString(), {"devices"});
        QTRY_COMPARE_WITH_TIMEOUT(results, QList<int>{AdbProcess::ADB_SUCCESS_START}, kBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestTexts().contains("host:devices"), kBoundMs);
        QVERIFY(!p->isNotRunning());
        delete p;
        // Gives anything still queued the chance to be delivered. The list must stay as it was,
        // without the crash and the end that a kill() would have reported.
        QCoreApplication::processEvents();
        QCOMPARE(results, QList<int>{AdbProcess::ADB_SUCCESS_START});
    }

    void noServer()
    {
        // A port that was free a moment ago and has no listener any more stands for a server that
        // is not running. The variable replaces the routing made in init() for adb processes
        // started from here on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(closed.serverPort()));
        closed.close();
        AdbProcess p;
        QCOMPARE(run(p, [&]() { p.execute(QString(), {"devices"}); }), kFailed);
        QVERIFY(!p.getErrorOut().isEmpty());
    }

    // The polls' commands asked of the server in the process: the same results
    // and the same output as adb's, and no adb run (it would open with
    // "host:version").
    void inProcessAnswersAsAdb_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("devices") << QString() << QStringList{"devices"};
        QTest::newRow("devices -l") << QString() << QStringList{"devices", "-l"};
        QTest::newRow("foreground app") << kSerial << QStringList{"shell", "dumpsys", "activity", "activities"};
        QTest::newRow("exit code 3") << kSerial << QStringList{"shell", "fails"};
        QTest::newRow("output on both streams") << kSerial << QStringList{"shell", "both"};
        QTest::newRow("unknown phone") << "NOPE" << QStringList{"shell", "dumpsys", "activity", "activities"};
        QTest::newRow("unauthorized phone") << "R58M" << QStringList{"shell", "echo", "hi"};
    }
    void inProcessAnswersAsAdb()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, args);
        // The listings need more than one phone, and one in a state other than ready, to compare
        // fully. "NOPE" is left out on purpose, so its row asks for a phone the server does not
        // know.
        m_sim->addPhone("192.168.1.5:5555");
        m_sim->addPhone("R58M", PhoneState::Unauthorized);
        m_sim->setShellOutput(kSerial, "fails", "partial\n", 3);
        m_sim->setShellOutput(kSerial, "both", "out\n", 0, "err\n");
        AdbProcess adb;
        // The real adb supplies the expected values, so the table needs none and the comparison
        // follows whatever the installed adb prints.
        const QList<int> byAdb = run(adb, [&]() { adb.execute(serial, args); });
        // The run of the real adb has left its own "host:version" among the requests. Without this
        // the check for that text further down would fail every time.
        m_sim->clearRequests();
        AdbProcess p;
        p.setAnswerInProcess(true);
        // A process id other than 0 means that a child is running. It is sampled at each result,
        // the start included, because after the end a child would be gone and could no longer be
        // noticed.
        bool childSeen = false;
        connect(&p, &AdbProcess::adbProcessResult, this,
                [&](AdbProcess::ADB_EXEC_RESULT) { childSeen = childSeen || p.processId() != 0; });
        const QList<int> inProcess = run(p, [&]() { p.execute(serial, args); });
        QCOMPARE(inProcess, byAdb);
        QCOMPARE(p.getStdOut(), adb.getStdOut());
        // Only the presence of an error text has to agree. The wording may differ, since here it
        // is not adb that writes it.
        QCOMPARE(p.getErrorOut().isEmpty(), adb.getErrorOut().isEmpty());
        QCOMPARE(p.getDevicesInfoFromStdOut().size(), adb.getDevicesInfoFromStdOut().size());
        QCOMPARE(p.getRunningAppFromStdOut(), adb.getRunningAppFromStdOut());
        QVERIFY(!childSeen);
        QVERIFY2(!m_sim->requestTexts().contains("host:version"), qPrintable(m_sim->requestTexts().join(',')));
        QCOMPARE(p.arguments(), adb.arguments());
    }

    // Where the server cannot answer, adb itself does (without a server it
    // would start one; here it fails at once); adb missing is told as ever; a
    // request that hangs is killed or stopped at its deadline as a child is.
    void inProcessFallsBackAndEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<int>>("results");
        QTest::newRow("no server: adb runs") << "no server" << kFailed;
        QTest::newRow("adb missing") << "missing" << QList<int>{AdbProcess::ADB_ERROR_MISSING_BINARY};
        // The same three results as for a killed child, though there is no child to crash. Users
        // of the class need not know which way a command was answered.
        QTest::newRow("killed") << "kill"
                                << QList<int>{AdbProcess::ADB_SUCCESS_START, AdbProcess::ADB_ERROR_START,
                                              AdbProcess::ADB_ERROR_EXEC};
        QTest::newRow("deadline") << "deadline" << kFailed;
    }
    void inProcessFallsBackAndEnds()
    {
        QFETCH(QString, how);
        QFETCH(QList<int>, results);
        QTcpServer closed;
        if (how == "no server") {
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(closed.serverPort()));
            closed.close();
        } else if (how == "missing") {
            // The server is up and could answer this request, so the row shows that a missing adb
            // is still reported when the command would not have needed it.
            qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", writeLocal("adb", "not a program").toLocal8Bit());
            AdbProcess::resetAdbPathForTesting();
        } else {
            m_sim->setFault("host:devices", Fault::Stall);
        }
        const AdbProcess::Deadlines saved = AdbProcess::deadlines();
        if (how == "deadline") {
            AdbProcess::Deadlines d;
            // Appears in the expected message as "0.5 s".
            d.quickMs = 500;
            AdbProcess::setDeadlines(d);
        }
        AdbProcess p;
        p.setAnswerInProcess(true);
        QList<int> got;
        connect(&p, &AdbProcess::adbProcessResult, this, [&got](AdbProcess::ADB_EXEC_RESULT r) { got << r; });
        p.execute(QString(), {"devices"});
        if (how == "kill") {
            // The request must have reached the server before the kill, so that it is an open
            // request that gets cancelled.
            QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestTexts().contains("host:devices"), kBoundMs);
            QVERIFY(!p.isNotRunning());
            p.kill();
            // With no child process to wait for, the end is there almost at once. The results
            // themselves still arrive through the event loop, which is why the wait below follows.
            QVERIFY(p.waitForFinished(100));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty() && isFinal(got.last()), kBoundMs);
        AdbProcess::setDeadlines(saved);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        QCOMPARE(got, results);
        QVERIFY(p.isNotRunning());
        // This text is adb's own, so it proves that the command was handed on to the real program
        // after the attempt in the process had failed.
        if (how == "no server")
            QVERIFY2(p.getErrorOut().contains("cannot connect to daemon"), qPrintable(p.getErrorOut()));
        if (how == "deadline")
            QVERIFY(p.timedOut() && p.getErrorOut().contains("adb devices gave no answer within 0.5 s"));
    }

    // adb that is not there, or cannot run, reports that alone.
    void missingBinary_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not on PATH") << "path";
        QTest::newRow("not executable") << "file";
    }
    void missingBinary()
    {
        QFETCH(QString, kind);
        QTemporaryDir emptyBin;
        const QByteArray oldPath = qgetenv("PATH");
        if (kind == "path") {
            // The variable would name adb directly and hide the search, so it is removed and PATH
            // is pointed at an empty directory in which nothing can be found.
            qunsetenv("QUIB_DEFAULT_ADB_EXEC_PATH");
            qputenv("PATH", emptyBin.path().toLocal8Bit());
        } else {
            const QString plain = writeLocal("adb", "#!/bin/sh\necho never\n");
            qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", plain.toLocal8Bit());
        }
        // Both resets make the lookup start afresh under the changed environment. Without them a
        // path found by an earlier test could still be used.
        Config::resetForTesting();
        AdbProcess::resetAdbPathForTesting();
        AdbProcess p;
        const QList<int> results = run(p, [&]() { p.execute(kSerial, {"devices"}); });
        qputenv("PATH", oldPath);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        // Not even ADB_SUCCESS_START comes before it. A caller that counts starts and ends has to
        // treat this result as both.
        QCOMPARE(results, QList<int>{AdbProcess::ADB_ERROR_MISSING_BINARY});
        QVERIFY(p.isNotRunning());
    }

    // An adb that ignores SIGTERM and leaves a child of its own holding its
    // output (a stand-in script) is still ended: by a kill (its crash, then its
    // end) and by its deadline (one failure). The object runs the next command.
    void childIgnoringTermIsEnded_data()
    {
        QTest::addColumn<bool>("byDeadline");
        QTest::newRow("kill") << false;
        QTest::newRow("deadline") << true;
    }
    void childIgnoringTermIsEnded()
    {
        QFETCH(bool, byDeadline);
        // The order in the script matters. SIGTERM is ignored before the arguments are echoed, so
        // output means the trap is set. The background sleep inherits the output pipe and keeps it
        // open after the shell has died, so waiting for the pipe to close would take up to 30
        // seconds.
        const QString script = writeLocal("stubborn-adb", "#!/bin/sh\n"
                                                          "trap '' TERM\n"
                                                          "echo \"$@\"\n"
                                                          "sleep 30 &\n"
                                                          "while :; do sleep 0.05; done\n");
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", script.toLocal8Bit());
        AdbProcess::resetAdbPathForTesting();
        const AdbProcess::Deadlines saved = AdbProcess::deadlines();
        AdbProcess::Deadlines d;
        // In the kill row the deadline is longer than the test's own waits, so the kill alone can
        // have ended the child.
        d.quickMs = byDeadline ? 800 : 60000;
        AdbProcess::setDeadlines(d);

        AdbProcess p;
        QList<int> results;
        connect(&p, &AdbProcess::adbProcessResult, this, [&results](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        p.execute(QString(), {"devices"});
        // Seeing the echoed argument means that the script is past its trap. A SIGTERM sent
        // earlier could end it in the usual way and the test would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(p.getStdOut(), QString("devices"), kBoundMs);
        // Taken while the child runs, because the number is needed after its end, when the object
        // no longer has a process to ask about.
        const qint64 pid = p.processId();
        if (!byDeadline) {
            p.terminate();
            // The polite request has no effect on this child, so the wait runs out and returns
            // false. SIGKILL, which a process cannot ignore, is what ends it.
            QVERIFY(!p.waitForFinished(300));
            p.kill();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty() && isFinal(results.last()), kBoundMs);
        AdbProcess::setDeadlines(saved);
        QCOMPARE(results, byDeadline ? kFailed
                                     : (QList<int>{AdbProcess::ADB_SUCCESS_START, AdbProcess::ADB_ERROR_START,
                                                   AdbProcess::ADB_ERROR_EXEC}));
        QCOMPARE(p.timedOut(), byDeadline);
        QCOMPARE(p.getStdOut(), QString("devices"));
        // Signal 0 delivers nothing and merely asks whether the process exists. A dead child that
        // had not been collected would still count as existing, so this also shows that it left no
        // zombie.
        QVERIFY(::kill(pid_t(pid), 0) != 0);

        results.clear();
        p.execute(QString(), {"version"});
        // Blocks until the new child runs, without relying on the event loop. The script is still
        // the adb in use here, so this command too ends by the kill alone, with its three results.
        QVERIFY(p.waitForStarted());
        QCOMPARE(p.arguments(), QStringList{"version"});
        p.kill();
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 3, kBoundMs);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
    }

    // A phone (or a server) that answers the foreground-app poll with a flood
    // of small packets: the GUI thread never works more than 50 ms without its
    // loop turning, memory stays bounded, the poll fails once and says why,
    // and the next poll is answered.
    void floodedPollKeepsTheLoopTurning_data()
    {
        QTest::addColumn<int>("packet");
        QTest::addColumn<bool>("toStderr");
        QTest::addColumn<bool>("viaAdb"); // a phone without the shell protocol: adb itself asks
        QTest::newRow("16-byte packets") << 16 << false << false;
        QTest::newRow("16-byte packets on the error stream") << 16 << true << false;
        QTest::newRow("64-byte packets") << 64 << false << false;
        QTest::newRow("1000-byte packets") << 1000 << false << false;
        QTest::newRow("64 KiB packets") << 65536 << false << false;
        QTest::newRow("16-byte writes through adb itself") << 16 << false << true;
    }
    void floodedPollKeepsTheLoopTurning()
    {
        QFETCH(int, packet);
        QFETCH(bool, toStderr);
        QFETCH(bool, viaAdb);
        const int cap = AdbProcess::kPollOutputCap;
        // Two changes close the v2 route: adb sees a phone without the feature and uses the legacy
        // shell, and a direct "shell,v2" request is refused. The poll then has to go through a
        // child process, whose output passes through a different reader.
        if (viaAdb) {
            QStringList features = PhoneSim::Phone::defaultFeatures();
            features.removeAll("shell_v2");
            m_sim->setFeatures(kSerial, features);
            m_sim->setFault("shell,v2", Fault::Fail, "closed");
        }
        const qint64 total = 32 * 1024 * 1024;
        auto flooded = std::make_shared<std::atomic<bool>>(false);
        // The foreground query's command with a word more: the simulator's own
        // answer to the plain one comes before any handler.
        m_sim->addShellHandler("dumpsys activity activities flooded", [=](PhoneSim::ShellSession *session) {
            // exchange() returns the earlier value, so the first request gets the flood and the
            // later ones a normal answer. The flag is atomic because the handler runs in the
            // simulator's thread, and shared because the handler is copied and outlives this
            // scope.
            if (!flooded->exchange(true)) {
                flood(session, packet, total, toStderr);
                return;
            }
            session->writeStdout("  mResumedActivity: ActivityRecord{5 u0 com.example.game/.Main t7}\n");
            session->finish(0);
        });
        const QStringList args{"shell", "dumpsys", "activity", "activities", "flooded"};
        // Starts before the command, so the gaps and the heap growth it reports cover the whole of
        // the poll.
        QuibTest::GuiLoopWatch watch;
        AdbProcess p;
        p.m_logEnabled = false;
        p.setAnswerInProcess(true);
        p.setOutputCap(cap);
        const QList<int> results = run(
            p, [&]() { p.execute(kSerial, args); }, 60000);
        const double workMs = watch.longestWorkGapMs();
        qInfo("%lld ms, longest gap %lld ms, longest work between ticks %.1f ms, heap +%lld KiB", watch.elapsedMs(),
              watch.longestGapMs(), workMs, watch.heapGrowth() >> 10);
        QCOMPARE(results, kFailed);
        // The limit is enforced in two places, one for a child's output and one for the answer
        // read in the process, and each has its own wording.
        const QString why =
            viaAdb ? QString("wrote more than %1 bytes").arg(cap) : QString("output exceeds %1 bytes").arg(cap);
        QVERIFY2(p.getErrorOut().contains(why), qPrintable(p.getErrorOut()));
        // What the thread did between two ticks is the program's; a longer gap
        // by the clock on a busy machine is the machine's.
        QVERIFY2(workMs < 50 * QuibTest::kInstrumentedSlowdown, qPrintable(QString::number(workMs)));
        // The flood is 32 MiB whatever the cap is. Tying the limit to the cap shows that memory
        // follows what may be kept and not what was sent.
        QVERIFY2(watch.heapGrowth() < 8 * cap, qPrintable(QString::number(watch.heapGrowth())));

        // A new object asks the same question of the same phone. The flag is set by now, so the
        // ordinary answer comes back, provided the stopped flood has not left the server blocked.
        AdbProcess next;
        next.setAnswerInProcess(true);
        next.setOutputCap(cap);
        QCOMPARE(run(next, [&]() { next.execute(kSerial, args); }), kOk);
        QCOMPARE(next.getRunningAppFromStdOut(), QString("com.example.game"));
    }

    // An answer just within the poll's cap, of every shape a dump can take
    // (a million empty lines, or lines of a real dump's width), is taken in and
    // read, its foreground app found, without the loop standing still.
    void largeAnswerIsReadInMoments_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty lines") << QByteArray("\n");
        QTest::newRow("blank lines") << QByteArray(" \t \r\n");
        QTest::newRow("dump lines") << QByteArray("      intent={act=android.intent.action.MAIN}\n");
    }
    void largeAnswerIsReadInMoments()
    {
        QFETCH(QByteArray, line);
        const QByteArray resumed = "  mResumedActivity: ActivityRecord{5 u0 com.example.game/.Main t7}\n";
        m_sim->addShellHandler("dumpsys activity activities large", [=](PhoneSim::ShellSession *session) {
            QByteArray block;
            // Fills a block with whole lines up to 4096 bytes. The dump line is 46 bytes long, so
            // 89 of them fit and make 4094; a 90th would take it to 4140.
            while (block.size() + line.size() <= 4096)
                block += line;
            // The space for the final line is counted before every block, so the total stays below
            // the cap and misses it by less than about one block. The line that matters comes
            // last, and a reader going from the top has to pass all the filler first.
            for (int sent = 0; sent + block.size() + resumed.size() < AdbProcess::kPollOutputCap; sent += block.size())
                session->writeStdout(block);
            session->writeStdout(resumed);
            session->finish(0);
        });
        QuibTest::GuiLoopWatch watch;
        AdbProcess p;
        p.m_logEnabled = false;
        p.setAnswerInProcess(true);
        p.setOutputCap(AdbProcess::kPollOutputCap);
        QCOMPARE(run(p, [&]() { p.execute(kSerial, {"shell", "dumpsys", "activity", "activities", "large"}); }), kOk);
        QCOMPARE(p.getRunningAppFromStdOut(), QString("com.example.game"));
        // Read after the app's name has been looked up, so that the time spent searching the large
        // text is watched as well as the time spent receiving it.
        const double workMs = watch.longestWorkGapMs();
        qInfo("longest gap %lld ms, longest work between ticks %.1f ms", watch.longestGapMs(), workMs);
        QVERIFY2(workMs < 50 * QuibTest::kInstrumentedSlowdown, qPrintable(QString::number(workMs)));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the code that moc generates for it is included
// below, where the class is already defined.
QUIB_TEST_MAIN(TestAdbProcess)
#include "tst_adbprocess.moc"
