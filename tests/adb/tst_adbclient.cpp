// AdbClient against the phone simulator: requests on the wire, property
// readers, pushes, installs, and each way a server can misbehave.

#include "phonelink/adb/adbclient.h"

#include "support/phonesim/phonesimulator.h"
#include "support/testfiles.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using PhoneSim::Fault;
using PhoneSim::PhoneSimulator;

namespace {

// init() registers this phone for each row. The expected requests spell the serial out as
// host:transport:SIM0001, so a change here has to be made there too.
const QString kSerial = QStringLiteral("SIM0001");

// A shell command that is silent for a while, then writes one byte every
// 100 ms, then its last words, and ends.
void trickle(PhoneSim::ShellSession *session, int silentMs, int bytes, const QByteArray &last)
{
    // A child of the session, so it cannot tick on after the session is gone.
    auto *timer = new QTimer(session);
    // The count is shared through a pointer because the lambda's captures are const; it has to
    // last from one tick to the next.
    auto left = std::make_shared<int>(bytes);
    QObject::connect(timer, &QTimer::timeout, session, [session, timer, left, last]() {
        // The first tick comes after silentMs, the later ones 100 ms apart. With 0 and 20, bytes
        // go out at about 0, 100 and so on to 1900 ms, and the last words at 2000 ms. With no
        // bytes the last words come at silentMs.
        timer->setInterval(100);
        if ((*left)-- > 0) {
            session->writeStdout("x");
            return;
        }
        timer->stop();
        session->writeStdout(last);
        session->finish(0);
    });
    timer->start(silentMs);
}

} // namespace

// A fresh simulator and temporary folder surround each data row, so faults, handlers and logged
// requests do not carry over. The timeouts are different: they are static in AdbClient and outlive
// a row, so a test that changes them saves and restores them. Several expected errors quote a
// bound in seconds, which ties those texts to the values set here.
class TestAdbClient : public QObject
{
    Q_OBJECT

    PhoneSimulator *m_sim = nullptr;
    QTemporaryDir *m_dir = nullptr;

    // The file lies in the row's temporary folder and goes with it in cleanup().
    QString writeLocal(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir->path() + '/' + name;
        QuibTest::writeFile(path, data);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Short bounds so that stalls are over quickly; the shapes stay the same.
        AdbClient::Timeouts t;
        t.connectMs = 2000;
        t.statusMs = 100;
        t.writeMs = 2000;
        // Error texts such as "still going after 2 s" quote this value.
        t.requestMs = 2000;
        AdbClient::setTimeouts(t);
    }

    // Qt Test runs this ahead of each data row, and a failed start here skips that row's test.
    void init()
    {
        m_dir = new QTemporaryDir;
        m_sim = new PhoneSimulator;
        m_sim->addPhone(kSerial);
        QVERIFY(m_sim->start());
    }

    // Runs after a failed row too, so no test has to clean up behind its own early return.
    void cleanup()
    {
        delete m_sim;
        m_sim = nullptr;
        delete m_dir;
        m_dir = nullptr;
    }

    void transportSelection_data()
    {
        // The third column is the whole log of requests in order. A device service needs the
        // transport request ahead of it on the same connection. With no serial the server is asked
        // for whichever device it has, and a host: service is answered by the server itself, so
        // the serial goes unused.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("serial") << kSerial << "shell:echo hi" << QStringList{"host:transport:SIM0001", "shell:echo hi"};
        QTest::newRow("any") << QString() << "shell:echo hi" << QStringList{"host:transport-any", "shell:echo hi"};
        QTest::newRow("host service goes alone") << kSerial << "host:version" << QStringList{"host:version"};
    }
    void transportSelection()
    {
        QFETCH(QString, serial);
        QFETCH(QString, service);
        QFETCH(QStringList, sent);
        AdbClient client(serial, m_sim->port());
        // A reply that is not empty shows that the exchange went through to its end before the log
        // is compared.
        QVERIFY(!client.adb_cmd(service).isEmpty());
        QCOMPARE(m_sim->requestTexts(), sent);
    }

    void serviceLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("sent");
        // The limit includes 1024 itself, and a service that is empty or too long is refused
        // before anything is sent.
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("1024") << 1024 << true;
        QTest::newRow("1025") << 1025 << false;
    }
    void serviceLength()
    {
        QFETCH(int, length);
        QFETCH(bool, sent);
        // The prefix has six characters, so a length of 1024 takes 1018 x's.
        const QString service = length ? "shell:" + QString(length - 6, 'x') : QString();
        AdbClient client(kSerial, m_sim->port());
        QCOMPARE(client.adb_connect(service), sent);
        // An accepted service shows up as two requests, the transport and the service. A refused
        // one leaves the log empty, so the length has to be checked before the transport is asked
        // for.
        QCOMPARE(m_sim->requestTexts().size(), sent ? 2 : 0);
        if (sent)
            QCOMPARE(m_sim->requests().last().payload.size(), 1024);
    }

    void properties()
    {
        // Registering the package gives the phone answers for both the path query and the dumpsys
        // query below.
        PhoneSim::Package helper;
        helper.name = "com.quib.helper";
        helper.versionName = "0.3.10.1";
        helper.path = "/data/app/com.quib.helper-1/base.apk";
        m_sim->addPackage(kSerial, helper);
        AdbClient client(kSerial, m_sim->port());
        QCOMPARE(client.get_brand(), QString("SimBrand"));
        QCOMPARE(client.get_model(), QString("Sim_Phone"));
        QCOMPARE(client.get_sdk(), QString("29"));
        QCOMPARE(client.get_cpu_arch(), QString("8"));
        // The leading space is part of the expected value; trimming it in the reader would fail
        // here and in the combined request's test.
        QCOMPARE(client.get_hardware(), QString(" Qualcomm Technologies, Inc SM8150"));
        QCOMPARE(client.get_density(), QString("440"));
        QCOMPARE(client.get_size(), QString("1080x2340"));
        QCOMPARE(client.get_package_version("com.quib.helper"), QString("0.3.10.1"));
        QVERIFY(client.is_installed("com.quib.helper"));
        // A package that the phone does not have gives false here and an empty version below, not
        // an error text in its place.
        QVERIFY(!client.is_installed("com.other"));
        QCOMPARE(client.get_package_version("com.other"), QString());
        // The results alone would not show which commands were used, so the exact lines are looked
        // up in the log.
        QVERIFY(m_sim->requestTexts().contains("shell:/system/bin/pm path com.quib.helper"));
        QVERIFY(m_sim->requestTexts().contains("shell:/system/bin/dumpsys package com.quib.helper"));
    }

    // The seven answers of a session's start in one request, read as the seven
    // readers read them; a phone whose shell drops the marks is asked one by
    // one, a server that does not answer is not asked again.
    void devicePropertiesInOneRequest_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("requests");
        QTest::newRow("one request") << "normal" << 1;
        // One combined request whose reply cannot be split, then seven single ones, make eight.
        QTest::newRow("marks dropped: one by one") << "no marks" << 8;
        QTest::newRow("no answer: nothing more") << "stall" << 1;
    }
    void devicePropertiesInOneRequest()
    {
        QFETCH(QString, phone);
        QFETCH(int, requests);
        // The ";echo" in the key picks out the combined request. The single request for the brand
        // that follows still gets the simulator's usual answer, which is how all seven values can
        // be right in the end.
        if (phone == "no marks")
            m_sim->addShellHandler("getprop ro.product.brand;echo", [](PhoneSim::ShellSession *session) {
                session->writeStdout("SimBrand\n");
                session->finish(0);
            });
        else if (phone == "stall")
            m_sim->setFault("shell:getprop ro.product.brand;", Fault::Stall);
        AdbClient client(kSerial, m_sim->port());
        const AdbClient::DeviceProperties p = client.get_device_properties();
        // Transport requests are left out, so the count is of shell commands.
        QStringList shells;
        for (const QString &r : m_sim->requestTexts())
            if (r.startsWith("shell:"))
                shells << r;
        QCOMPARE(shells.size(), requests);
        // Unlike dropped marks, silence must not set off the single requests: they could wait out
        // the same bound seven more times. The caller sees failed() and empty fields instead.
        if (phone == "stall") {
            QVERIFY(client.failed());
            QCOMPARE(client.error(), QString("no reply from adb server"));
            QVERIFY(p.brand.isEmpty() && p.model.isEmpty() && p.size.isEmpty());
            return;
        }
        QCOMPARE(p.brand, QString("SimBrand"));
        QCOMPARE(p.model, QString("Sim_Phone"));
        QCOMPARE(p.sdk, QString("29"));
        QCOMPARE(p.cpuArch, QString("8"));
        QCOMPARE(p.hardware, QString(" Qualcomm Technologies, Inc SM8150"));
        QCOMPARE(p.density, QString("440"));
        QCOMPARE(p.size, QString("1080x2340"));
    }

    void devicePropertiesReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("size");
        const QByteArray mark = "--quib-part-end--\n";
        // Six marks cut the reply into seven parts. A part may be empty, but the number of parts
        // has to be right.
        QTest::newRow("all parts, empty answers") << mark + mark + mark + mark + mark + mark << true << ""
                                                  << "";
        // A phone's shell may end lines with a carriage return and a line feed, in the marks as
        // well as in the answers. The brand is the first part and the size the sixth; the carriage
        // return goes, and so do the words before 1x2.
        QTest::newRow("carriage returns")
            << QByteArray("Br\r\n--quib-part-end--\r\n") + mark + mark + mark + mark + "Physical size: 1x2\r\n" + mark
            << true << "Br"
            << "1x2";
        // Five marks give six parts and, in the next row, seven give eight. Both are refused as a
        // whole rather than read with the fields shifted.
        QTest::newRow("a part short") << mark + mark + mark + mark + mark << false << ""
                                      << "";
        QTest::newRow("a part too many") << mark + mark + mark + mark + mark + mark + mark << false << ""
                                         << "";
        // Six marks are in the text, but the first shares its line with other output and does not
        // count, which leaves five.
        QTest::newRow("mark inside a line")
            << QByteArray("x --quib-part-end--\n") + mark + mark + mark + mark + mark << false << ""
            << "";
    }
    void devicePropertiesReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, brand);
        QFETCH(QString, size);
        AdbClient::DeviceProperties p;
        QCOMPARE(AdbClient::parseDeviceProperties(reply, &p), ok);
        // After a refusal the contents of p are not looked at, so this test promises nothing about
        // them.
        if (ok) {
            QCOMPARE(p.brand, brand);
            QCOMPARE(p.size, size);
        }
    }

    void noServer()
    {
        // Listening without a port number takes a free one, and closing the server leaves a number
        // on which nobody is likely to listen. serverPort() has to be read before close(), after
        // which it is 0.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        AdbClient client(kSerial, port);
        QVERIFY(client.adb_cmd("shell:echo hi").isEmpty());
        QCOMPARE(client.error(), QString("cannot connect to adb host"));
        // The readers turn the missing server into an empty value or false; the reason is left in
        // error().
        QCOMPARE(client.get_model(), QString());
        QVERIFY(!client.is_installed("x"));
    }

    void portFromEnvironment()
    {
        // The variable belongs to the whole process, so its value is kept for the tests that
        // follow.
        const QByteArray old = qgetenv("ANDROID_ADB_SERVER_PORT");
        qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(m_sim->port()));
        // kDefaultPort is the value that lets the variable decide. Another port given explicitly
        // wins over it, as the check with 1 shows; no connection to that one is tried.
        AdbClient viaDefault(kSerial, AdbClient::kDefaultPort);
        QCOMPARE(viaDefault.port(), int(m_sim->port()));
        QCOMPARE(viaDefault.get_model(), QString("Sim_Phone"));
        AdbClient explicitPort(kSerial, 1);
        QCOMPARE(explicitPort.port(), 1);
        qputenv("ANDROID_ADB_SERVER_PORT", "not a port");
        // Text that is no number is passed over in favour of 5037, adb's usual port.
        QCOMPARE(AdbClient(kSerial, AdbClient::kDefaultPort).port(), 5037);
        qputenv("ANDROID_ADB_SERVER_PORT", old);
    }

    // Every kind of misbehaviour ends the request, with the server's message
    // where it gave one; none of them hangs.
    void faults_data()
    {
        // The key names the request that gets the fault, the message is what goes out with it, and
        // an empty error marks a row that has to succeed.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        const QString svc = "shell:getprop ro.product.model";
        // In adb's protocol a refusal is FAIL, four hex digits of length and a text. That text
        // becomes error() word for word.
        QTest::newRow("fail") << svc << int(Fault::Fail) << QByteArray("closed") << QByteArray() << "closed";
        // A refusal without words is told in ours.
        QTest::newRow("fail 0000") << svc << int(Fault::Fail) << QByteArray() << QByteArray()
                                   << "adb server refused the request";
        QTest::newRow("close") << svc << int(Fault::Close) << QByteArray() << QByteArray()
                               << "adb server closed the connection";
        QTest::newRow("stall") << svc << int(Fault::Stall) << QByteArray() << QByteArray()
                               << "no reply from adb server";
        QTest::newRow("dribble") << svc << int(Fault::Dribble) << QByteArray() << QByteArray("Sim_Phone\n") << "";
        // A connection that ends once the answer has come is no failure, unlike the "close" row,
        // where it ends without one.
        QTest::newRow("reply and close") << svc << int(Fault::ReplyAndClose) << QByteArray()
                                         << QByteArray("Sim_Phone\n") << "";
        // This key matches the first request of the connection, ahead of the shell service. Its
        // failure has to reach the caller of adb_cmd just as one of the service itself does.
        QTest::newRow("transport fail") << "host:transport" << int(Fault::Fail) << QByteArray("device offline")
                                        << QByteArray() << "device offline";
        QTest::newRow("transport stall") << "host:transport" << int(Fault::Stall) << QByteArray() << QByteArray()
                                         << "no reply from adb server";
        // A message announced longer than what comes: what came is the message.
        QTest::newRow("fail length beyond the data")
            << svc << int(Fault::Raw) << QByteArray("FAILffffshort") << QByteArray() << "short";
        // The digits give no length, so the text behind them is not used and a general message
        // stands in. In the row before, ffff is a valid length of 65535 and the five bytes that
        // came are kept.
        QTest::newRow("fail length not hex")
            << svc << int(Fault::Raw) << QByteArray("FAILzzzzshort") << QByteArray() << "unknown error";
        QTest::newRow("neither okay nor fail")
            << svc << int(Fault::Raw) << QByteArray("WHAT") << QByteArray() << "unexpected reply from adb server";
    }
    void faults()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        m_sim->setFault(key, Fault::Kind(kind), message);
        AdbClient client(kSerial, m_sim->port());
        QCOMPARE(client.adb_cmd("shell:getprop ro.product.model"), reply);
        QCOMPARE(client.error(), error);
        // A failure always says why; an answer leaves no error.
        QCOMPARE(client.failed(), reply.isEmpty());
    }

    // A server that keeps talking without end is cut off by the request's deadline.
    void endlessReplyTimesOut()
    {
        // A line every 5 ms leaves no quiet spell to end on, so what stops the request has to be
        // the limit on its whole length, the 2000 ms of requestMs.
        m_sim->addShellHandler("yes", [](PhoneSim::ShellSession *session) {
            auto *timer = new QTimer(session);
            QObject::connect(timer, &QTimer::timeout, session, [session]() { session->writeStdout("y\n"); });
            timer->start(5);
        });
        AdbClient client(kSerial, m_sim->port());
        // What had come by then is dropped, so a reply that was cut off is not taken for a whole
        // one.
        QCOMPARE(client.adb_cmd("shell:yes"), QByteArray());
        QCOMPARE(client.error(), QString("adb request timed out: still going after 2 s"));
        // With a limit of its own the caller gets what came until a quiet spell.
        m_sim->setShellOutput(kSerial, "once", "out\n");
        QCOMPARE(client.adb_cmd("shell:once", 50), QByteArray("out\n"));
    }

    // A deadline is a spell without progress: a peer that goes silent is left
    // after the caller's bound, one that keeps moving is read to its end.
    void progressNotTotal_data()
    {
        QTest::addColumn<int>("silentMs"); // before the first byte
        QTest::addColumn<int>("bytes");    // then one every 100 ms
        QTest::addColumn<QByteArray>("reply");
        // A minute of silence is far past the 700 ms that the client is given below.
        QTest::newRow("silent peer") << 60000 << 0 << QByteArray();
        // Thirty bytes 100 ms apart take about 3 s, over four times the client's 700 ms, but no
        // single gap comes near that bound.
        QTest::newRow("moving for 3 s") << 0 << 30 << QByteArray(30, 'x');
    }
    void progressNotTotal()
    {
        QFETCH(int, silentMs);
        QFETCH(int, bytes);
        QFETCH(QByteArray, reply);
        const AdbClient::Timeouts saved = AdbClient::timeouts();
        AdbClient::Timeouts t = saved;
        // Raised to a minute so that the limit on the whole request ends neither row; the 700 ms
        // given to the client is what is under test.
        t.requestMs = 60000;
        AdbClient::setTimeouts(t);
        m_sim->addShellHandler("slow", [silentMs, bytes](PhoneSim::ShellSession *session) {
            trickle(session, silentMs, bytes, QByteArray());
        });
        AdbClient client(kSerial, m_sim->port(), 700);
        QElapsedTimer clock;
        clock.start();
        const QByteArray got = client.adb_cmd("shell:slow");
        const qint64 took = clock.elapsed();
        // Put back before the checks: a failing QCOMPARE leaves the function at once, and the
        // limit of a minute would then hold for the tests that follow.
        AdbClient::setTimeouts(saved);
        QCOMPARE(got, reply);
        if (reply.isEmpty()) {
            QCOMPARE(client.error(), QString("adb request timed out: nothing moved for 0.7 s"));
            // Leaves a slow machine plenty of room above 0.7 s, yet stays far below the minute
            // after which the phone or requestMs would end the request.
            QVERIFY2(took < 10000, qPrintable(QString::number(took)));
        }
    }

    // An install that keeps moving finishes past any single request's bound,
    // a silent package manager is waited for, and the whole has a bound.
    void installBounds_data()
    {
        QTest::addColumn<int>("silentMs");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        // Twenty bytes take about 2 s, twice the 1000 ms of requestMs and within the 4000 ms of
        // installMs.
        QTest::newRow("moving past the request bound") << 0 << 20 << true << "";
        // The silence of 1500 ms exceeds both requestMs and the client's own 500 ms, and the
        // install still has to succeed.
        QTest::newRow("package manager silent a while") << 1500 << 0 << true << "";
        // A hundred bytes would take about 10 s. The install is cut off at 4 s although bytes keep
        // coming, so progress does not extend this bound.
        QTest::newRow("past the install bound")
            << 0 << 100 << false << "adb request timed out: the transfer went on for over 4 s";
    }
    void installBounds()
    {
        QFETCH(int, silentMs);
        QFETCH(int, bytes);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        const AdbClient::Timeouts saved = AdbClient::timeouts();
        AdbClient::Timeouts t = saved;
        t.requestMs = 1000;
        t.installMs = 4000;
        AdbClient::setTimeouts(t);
        // The handler takes over the package manager's part alone; the folder requests and the
        // push get the simulator's usual answers.
        m_sim->addShellHandler("/system/bin/pm install", [silentMs, bytes](PhoneSim::ShellSession *session) {
            trickle(session, silentMs, bytes, "Success\n");
        });
        AdbClient client(kSerial, m_sim->port(), 500);
        QString out;
        QElapsedTimer clock;
        clock.start();
        const bool result = client.adb_install(writeLocal("helper.apk", "apk"), " -t -r -g ", &out);
        const qint64 took = clock.elapsed();
        AdbClient::setTimeouts(saved);
        QCOMPARE(result, ok);
        // The output text carries the reason after a failure and is empty after a success.
        QCOMPARE(out, error);
        QVERIFY2(took < 15000, qPrintable(QString::number(took)));
        // The pushed copy is removed in each row, including the one whose install ran out of time.
        QVERIFY(m_sim->requestTexts().contains("shell:rm /data/local/tmp/test.apk"));
        // The bounds of the install are gone for the object's later requests.
        m_sim->addShellHandler("later", [](PhoneSim::ShellSession *session) { trickle(session, 0, 30, {}); });
        // This reply takes about 3 s. The install's bound of 4 s would let it finish; the request
        // bound of 2 s, back in force, cuts it off.
        QCOMPARE(client.adb_cmd("shell:later", -1), QByteArray());
        QCOMPARE(client.error(), QString("adb request timed out: still going after 2 s"));
    }

    // A transfer is bounded by its progress: one that the server takes in slowly
    // but steadily finishes, though it takes longer than the spell without
    // progress allowed; one whose phone never answers fails after that spell.
    void transferProgress_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("trickled, moving") << int(Fault::Trickle) << true << "";
        QTest::newRow("no answer to the file")
            << int(Fault::Stall) << false << "adb request timed out: nothing moved for 1.5 s";
    }
    void transferProgress()
    {
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        const AdbClient::Timeouts saved = AdbClient::timeouts();
        AdbClient::Timeouts t = saved;
        t.statusMs = 150;
        // The spell without progress that is under test. installMs is a minute here, so it cannot
        // be what ends the stalled row.
        t.transferStallMs = 1500;
        t.installMs = 60000;
        AdbClient::setTimeouts(t);
        Fault fault;
        fault.kind = Fault::Kind(kind);
        // At 8192 bytes a portion, the 300 KiB file takes 38 portions, the last about half full.
        fault.trickleBytes = 8192;
        // Trickling applies to the sync connection from its start. The stall applies to the answer
        // after DONE, when the whole file has been sent and the phone's word is all that is
        // outstanding.
        m_sim->setFault(kind == Fault::Trickle ? "sync:" : "sync:DONE:/data/local/tmp/test.apk", fault);
        const QByteArray apk = QuibTest::randomBytes(300 * 1024, 7);
        AdbClient client(kSerial, m_sim->port());
        QString out;
        QElapsedTimer clock;
        clock.start();
        const bool result = client.adb_install(writeLocal("helper.apk", apk), " -t -r -g ", &out);
        const qint64 took = clock.elapsed();
        AdbClient::setTimeouts(saved);
        QCOMPARE(result, ok);
        QCOMPARE(out, error);
        QCOMPARE(client.failed(), !ok);
        if (ok) {
            // Guards the row's own premise: a transfer quicker than 1.5 s would pass without
            // showing that progress keeps it alive.
            QVERIFY2(took > t.transferStallMs, qPrintable(QString::number(took)));
            QCOMPARE(m_sim->installs().value(0).apk, apk);
        } else {
            // Far below the minute of installMs, so it was the stall bound that ended the wait.
            QVERIFY2(took < 15000, qPrintable(QString::number(took)));
        }
    }

    // An install runs on one clock: a server that stops answering at any of its
    // steps (the requests that prepare a folder, the push, the package
    // manager) ends it once the clock has seen nothing move for the stall
    // bound, with that reason, and nothing after that step is asked. The
    // bounds are short here but for one row, which has the program's own:
    // one failure within 30 s.
    void installStallsAtEachStep_data()
    {
        // Steps are numbered in the order of the names below: 0 to 4 are the folder requests, 5 is
        // the push and 6 the package manager.
        QTest::addColumn<int>("from");          // the first step that gets no answer
        QTest::addColumn<bool>("silentOutput"); // the status comes, the output never
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("programBounds");
        // The 2 s are the transferStallMs that the test sets for these rows.
        const QString stalled = "adb request timed out: nothing moved for 2 s";
        const QString init = "init temp dir failed: " + stalled;
        const QString sync = "sync failed: " + stalled;
        const char *names[] = {"mkdir 1", "mkdir 2", "mkdir 3", "tag 1", "tag 2", "push", "package manager"};
        for (int step = 0; step < 7; ++step) {
            for (bool silentOutput : {false, true}) {
                const QString row = QString("%1, %2").arg(names[step], silentOutput ? "no output" : "no status");
                // The push has two places to stall. Without a status the sync service does not
                // open, and the text gains "sync failed: ". Without output it opens and takes the
                // file, and the missing answer to DONE gives the bare text.
                const bool syncStatus = step == 5 && !silentOutput;
                // The folder requests share one prefix. Step 2 expects "init temp dir failed: adb
                // request timed out: nothing moved for 2 s", step 6 the same text from "adb" on.
                const QString error = step < 5 ? init : syncStatus ? sync : stalled;
                QTest::newRow(qPrintable(row)) << step << silentOutput << error << false;
            }
        }
        // The stall bound of a default Timeouts is 20 s, as the text shows, and this row takes at
        // least that long to run.
        QTest::newRow("mkdir 1, no output, the program's own bounds")
            << 0 << true << "init temp dir failed: adb request timed out: nothing moved for 20 s" << true;
    }
    void installStallsAtEachStep()
    {
        QFETCH(int, from);
        QFETCH(bool, silentOutput);
        QFETCH(QString, error);
        QFETCH(bool, programBounds);
        // The shell command of each step (the push has none).
        const QString commands[] = {
            "mkdir /data/local;",
            "mkdir /data/local/tmp/local;",
            "mkdir /data/local/tmp/desktop_icon;",
            "echo > /data/local/tmp/.adb_client_tag;",
            "echo > /data/local/.adb_client_tag;",
            QString(),
            "/system/bin/pm install",
        };
        const AdbClient::Timeouts saved = AdbClient::timeouts();
        // A fresh object holds the program's own bounds; the saved one would bring in the short
        // ones from initTestCase().
        AdbClient::Timeouts t;
        if (!programBounds) {
            t = saved;
            t.statusMs = 200;
            t.transferStallMs = 2000;
        }
        AdbClient::setTimeouts(t);
        if (from == 4) // the first folder is refused, so the second is tried
            m_sim->setShellOutput(kSerial, "echo > /data/local/tmp/.adb_client_tag; echo TAG_RET=$?", "TAG_RET=1\n");
        // The steps after the first stalled one are silent as well, so a client that went on after
        // a failure would run into further stalls and exceed the time allowed below.
        for (int step = from; step < 7; ++step) {
            if (step == 3 && from == 4)
                continue;
            // No status means that the request gets no OKAY. No output means that it is accepted,
            // but its handler neither writes nor ends. For the push, which has no shell command,
            // the second case is the unanswered DONE.
            if (step == 5)
                m_sim->setFault(silentOutput ? "sync:DONE:/data/local/tmp/test.apk" : "sync:", Fault::Stall);
            else if (silentOutput)
                m_sim->addShellHandler(commands[step], [](PhoneSim::ShellSession *) {});
            else
                m_sim->setFault("shell:" + commands[step], Fault::Stall);
        }
        AdbClient client(kSerial, m_sim->port());
        QString out;
        QElapsedTimer clock;
        clock.start();
        const bool ok = client.adb_install(writeLocal("helper.apk", "apk"), " -t -r -g ", &out);
        const qint64 took = clock.elapsed();
        AdbClient::setTimeouts(saved);
        QVERIFY(!ok);
        QCOMPARE(out, error);
        // With the short bounds the limit is 2 * 2000 + 2000 = 6000 ms: one stall of 2 s fits with
        // room to spare, three in a row do not. With the program's own bounds one stall of 20 s
        // has to fit into 30 s.
        QVERIFY2(took < (programBounds ? 30000 : 2 * t.transferStallMs + 2000), qPrintable(QString::number(took)));
        // Nothing after the stalled step was asked.
        const QStringList asked = m_sim->requestTexts();
        // Steps 0 to 4 precede the push, so its sync service must not show in the log; from step 5
        // on it is expected there.
        if (from < 5)
            QVERIFY2(!asked.contains("sync:"), qPrintable(asked.join(", ")));
        // The package manager may be asked just in the rows where it is itself the stalled step.
        if (from < 6)
            QVERIFY2(asked.filter("pm install").isEmpty(), qPrintable(asked.join(", ")));
    }

    // The whole bound of a transfer grows with its file.
    void transferBoundScalesWithSize()
    {
        const AdbClient::Timeouts saved = AdbClient::timeouts();
        AdbClient::Timeouts t = saved;
        // The bound is this value plus installMsPerMiB for the file's size: about 500 ms for three
        // bytes, and 500 + 4000 / 2 = 2500 ms for 512 KiB. The answer after 1500 ms falls between
        // the two.
        t.installMs = 500;
        t.installMsPerMiB = 4000;
        // A minute, so that the package manager's silence does not end an install before the bound
        // on the whole does.
        t.transferStallMs = 60000;
        AdbClient::setTimeouts(t);
        // The package manager answers after 1.5 s: past the base bound, within
        // what 0.5 MiB adds to it.
        m_sim->addShellHandler("/system/bin/pm install",
                               [](PhoneSim::ShellSession *session) { trickle(session, 1500, 0, "Success\n"); });
        AdbClient small(kSerial, m_sim->port());
        QString out;
        const bool smallOk = small.adb_install(writeLocal("small.apk", "apk"), " -t -r -g ", &out);
        AdbClient big(kSerial, m_sim->port());
        const bool bigOk = big.adb_install(writeLocal("big.apk", QByteArray(512 * 1024, 'a')), " -t -r -g ", &out);
        AdbClient::setTimeouts(saved);
        QVERIFY(!smallOk);
        // The wording tells the two bounds apart: the stall bound would read "nothing moved for".
        QCOMPARE(small.error(), QString("adb request timed out: the transfer went on for over 0.5 s"));
        QVERIFY2(bigOk, qPrintable(big.error()));
    }

    // A FAIL that announces more than it sends: what came is read once and the
    // request ends, instead of waiting again and again for the rest.
    void shortFailMessageIsReadOnce_data()
    {
        QTest::addColumn<bool>("push");
        QTest::newRow("status") << false;
        QTest::newRow("sync reply") << true;
    }
    void shortFailMessageIsReadOnce()
    {
        QFETCH(bool, push);
        const AdbClient::Timeouts saved = AdbClient::timeouts();
        AdbClient::Timeouts t = saved;
        // This is the 1.5 s in the reckoning at the end. The request's and the client's own limits
        // are a minute, so they cannot end the wait in its place.
        t.statusMs = 1500;
        t.requestMs = 60000;
        AdbClient::setTimeouts(t);
        AdbClient client(kSerial, m_sim->port(), 60000);
        QString error;
        QElapsedTimer clock;
        clock.start();
        if (push) {
            // A sync reply carries its length as four binary bytes, low byte first: 0x40 announces
            // 64 bytes, of which three come. The size of 11 is given because the zero bytes would
            // otherwise end the text.
            m_sim->setFault("sync:DONE:/data/local/tmp/f.bin", Fault::RawStall, QByteArray("FAIL\x40\0\0\0den", 11));
            QVERIFY(!client.adb_push(writeLocal("f.bin", "data"), "/data/local/tmp/f.bin", &error, 420));
        } else {
            // The same shortfall in the form of a status reply, where the length is four hex
            // digits: 0040 is 64.
            m_sim->setFault("shell:getprop", Fault::RawStall, "FAIL0040den");
            QCOMPARE(client.adb_cmd("shell:getprop ro.product.model"), QByteArray());
            error = client.error();
        }
        const qint64 took = clock.elapsed();
        AdbClient::setTimeouts(saved);
        QCOMPARE(error, QString("den"));
        // Eleven waits of 1.5 s would take over 16 s.
        QVERIFY2(took < 6000, qPrintable(QString::number(took)));
    }

    void unauthorizedAndOffline_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("error");
        QTest::newRow("unauthorized") << int(PhoneSim::PhoneState::Unauthorized) << "device unauthorized.";
        QTest::newRow("offline") << int(PhoneSim::PhoneState::Offline) << "device offline";
    }
    void unauthorizedAndOffline()
    {
        QFETCH(int, state);
        QFETCH(QString, error);
        m_sim->setPhoneState(kSerial, PhoneSim::PhoneState(state));
        AdbClient client(kSerial, m_sim->port());
        QCOMPARE(client.get_model(), QString());
        // Compared by its beginning, since adb's text for an unauthorized phone may go on after
        // the first sentence.
        QVERIFY2(client.error().startsWith(error), qPrintable(client.error()));
    }

    void push_data()
    {
        QTest::addColumn<int>("size");
        // The sync protocol allows 65536 bytes of data in a chunk, and a chunk's header takes 8;
        // 65528 is the difference. The empty file still has to appear on the phone, and the last
        // size is 48 full chunks and one byte over.
        QTest::newRow("0 B") << 0;
        QTest::newRow("1 B") << 1;
        QTest::newRow("65528 B") << 65528;
        QTest::newRow("65536 B") << 65536;
        QTest::newRow("3 MiB + 1") << 3 * 1024 * 1024 + 1;
    }
    void push()
    {
        QFETCH(int, size);
        const QByteArray data = QuibTest::randomBytes(size, size);
        const QString local = writeLocal("f.bin", data);
        AdbClient client(kSerial, m_sim->port());
        QString error;
        // 420 is octal 0644: the owner reads and writes, others read. SEND carries it in decimal
        // behind the comma, and the phone's file has to end up with the same mode.
        QVERIFY(client.adb_push(local, "/data/local/tmp/f.bin", &error, 420));
        QCOMPARE(error, QString());
        // Without this check a missing file and an empty one could look alike in the comparison
        // that follows.
        QVERIFY(m_sim->hasFile(kSerial, "/data/local/tmp/f.bin"));
        QVERIFY(m_sim->fileData(kSerial, "/data/local/tmp/f.bin") == data);
        QCOMPARE(m_sim->files(kSerial).value("/data/local/tmp/f.bin").mode, 420u);
        // QUIT may still be on its way to the simulator's thread.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim->requestTexts(),
                                  (QStringList{"host:transport:SIM0001", "sync:", "sync:SEND /data/local/tmp/f.bin,420",
                                               "sync:DONE", "sync:QUIT"}),
                                  5000);
    }

    void pushFailures_data()
    {
        QTest::addColumn<QString>("faultKey");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        // Faults under this key strike after the file's data, in place of the phone's final
        // answer.
        const QString done = "sync:DONE:/data/local/tmp/f.bin";
        QTest::newRow("phone refuses") << done << int(Fault::Fail) << QByteArray("Permission denied") << false
                                       << "Permission denied";
        // Without the phone's OKAY the file is not known to have arrived.
        QTest::newRow("closed before the reply")
            << done << int(Fault::Close) << QByteArray() << false << "adb server closed the connection";
        QTest::newRow("no reply") << done << int(Fault::Stall) << QByteArray() << false << "no reply from adb server";
        QTest::newRow("reply dribbled") << done << int(Fault::Dribble) << QByteArray() << true << "";
        QTest::newRow("reply and close") << done << int(Fault::ReplyAndClose) << QByteArray() << true << "";
        // Four letters that are neither OKAY nor FAIL, then a length of zero. The size of 8 is
        // given because of the zero bytes.
        QTest::newRow("unexpected reply")
            << done << int(Fault::Raw) << QByteArray("DENY\0\0\0\0", 8) << false << "unknown error";
        // The length reads 0x7fffffff, just under 2 GiB, but six bytes of text follow, and those
        // are the message: 4 + 4 + 6 = 14. The literal is split because the d and e of "denied"
        // would otherwise be read as further digits of the hex escape.
        QTest::newRow("huge failure length") << done << int(Fault::Raw)
                                             << QByteArray("FAIL\xff\xff\xff\x7f"
                                                           "denied",
                                                           14)
                                             << false << "denied";
        // Refused before a file is named, so the error carries the prefix of the opening step, as
        // it does in the install's "push, no status" row.
        QTest::newRow("sync refused") << "sync:" << int(Fault::Fail) << QByteArray("no sync") << false
                                      << "sync failed: no sync";
    }
    void pushFailures()
    {
        QFETCH(QString, faultKey);
        QFETCH(int, kind);
        QFETCH(QByteArray, message);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        m_sim->setFault(faultKey, Fault::Kind(kind), message);
        const QString local = writeLocal("f.bin", QuibTest::randomBytes(1000, 1000));
        AdbClient client(kSerial, m_sim->port());
        QString out;
        QCOMPARE(client.adb_push(local, "/data/local/tmp/f.bin", &out, 420), ok);
        QCOMPARE(out, error);
    }

    void pushLocalFileProblems()
    {
        AdbClient client(kSerial, m_sim->port());
        QString out;
        QVERIFY(!client.adb_push(m_dir->path() + "/missing", "/data/local/tmp/x", &out, 420));
        QCOMPARE(out, QString("cannot read local file"));
        QVERIFY(m_sim->requests().isEmpty()); // never connected

        // Opens, but cannot be read: the phone must not take a partial file as done.
        QVERIFY(!client.adb_push("/proc/self/mem", "/data/local/tmp/x", &out, 420));
        // On Linux /proc/self/mem opens, but reading at its start fails because nothing is mapped
        // at address 0. The text is the same as for the missing file, although the server has been
        // contacted this time.
        QCOMPARE(out, QString("cannot read local file"));
        // QUIT closes the exchange, so once it is logged a DONE would be in the log too. Without
        // this wait the check for its absence could pass too early.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestTexts().contains("sync:QUIT"), 5000);
        QVERIFY(m_sim->requestTexts().contains("sync:SEND /data/local/tmp/x,420"));
        QVERIFY(!m_sim->requestTexts().contains("sync:DONE"));
        QVERIFY(!m_sim->hasFile(kSerial, "/data/local/tmp/x"));

        const QString local = writeLocal("f.bin", "x");
        // The folder part has 16 characters, which makes a path of 616. The local file exists, so
        // the path is the one thing that can fail.
        QVERIFY(!client.adb_push(local, "/data/local/tmp/" + QString(600, 'p'), &out, 420));
        QCOMPARE(out, QString("remote path too long"));
    }

    void install_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("success") << QByteArray("Success\n") << true << "";
        // The reason is taken from between the brackets. The reply in the next row has neither
        // form, so the error falls back to a general text.
        QTest::newRow("failure") << QByteArray("Failure [INSTALL_FAILED_VERSION_DOWNGRADE]\n") << false
                                 << "INSTALL_FAILED_VERSION_DOWNGRADE";
        QTest::newRow("unknown") << QByteArray("Error: something\n") << false << "unknown error";
    }
    void install()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        m_sim->setInstallReply(reply);
        const QByteArray apk = QuibTest::randomBytes(5000, 5000);
        AdbClient client(kSerial, m_sim->port());
        QString out;
        QCOMPARE(client.adb_install(writeLocal("helper.apk", apk), " -t -r -g ", &out), ok);
        QCOMPARE(out, error);
        // The install has picked this folder itself; init_tmpdir() was not called beforehand.
        QCOMPARE(client.tmpdir(), QString("/data/local/tmp"));
        // The double spaces are expected: the options bring a blank at both ends, and the command
        // adds one of its own before and after them.
        QVERIFY(m_sim->requestTexts().contains("shell:/system/bin/pm install  -t -r -g  /data/local/tmp/test.apk"));
        // One run of the package manager, also when it refuses: a failure is not tried again.
        QCOMPARE(m_sim->installs().size(), 1);
        QVERIFY(m_sim->installs().first().apk == apk);
        // The uploaded copy is removed whatever the package manager answered.
        QVERIFY(m_sim->requestTexts().contains("shell:rm /data/local/tmp/test.apk"));
        QVERIFY(!m_sim->hasFile(kSerial, "/data/local/tmp/test.apk"));
    }

    void tmpdir_data()
    {
        QTest::addColumn<QStringList>("failing"); // tag commands that answer TAG_RET=1
        QTest::addColumn<QString>("tmpdir");
        // The probe writes a tag file and prints the shell's exit status, where anything but 0
        // means that writing failed. These texts have to match the client's commands, or the
        // simulator would answer them as usual and the folder would count as writable.
        const QString tmp = "echo > /data/local/tmp/.adb_client_tag; echo TAG_RET=$?";
        const QString local = "echo > /data/local/.adb_client_tag; echo TAG_RET=$?";
        QTest::newRow("tmp") << QStringList() << "/data/local/tmp";
        // The folders are tried in this order: /data/local is used once /data/local/tmp has been
        // refused, and with both refused tmpdir() stays empty.
        QTest::newRow("fallback") << QStringList{tmp} << "/data/local";
        QTest::newRow("none") << QStringList{tmp, local} << QString();
    }
    void tmpdir()
    {
        QFETCH(QStringList, failing);
        QFETCH(QString, tmpdir);
        for (const QString &command : failing)
            m_sim->setShellOutput(kSerial, command, "sh: can't create: Permission denied\nTAG_RET=1\n");
        AdbClient client(kSerial, m_sim->port());
        QCOMPARE(client.init_tmpdir(), !tmpdir.isEmpty());
        QCOMPARE(client.tmpdir(), tmpdir);
        if (tmpdir.isEmpty()) {
            QString out;
            // Without a folder the install ends at its first step. The error has the same prefix
            // as a stall there, but its reason names the phone's refusal and not a timeout.
            QVERIFY(!client.adb_install(writeLocal("a.apk", "apk"), "", &out));
            QCOMPARE(out, QString("init temp dir failed: no writable folder on the phone"));
        }
    }
};

QUIB_TEST_MAIN(TestAdbClient)
#include "tst_adbclient.moc"
