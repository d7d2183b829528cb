// The foreground-app query and the cloud key-map chain of a session, against
// the simulated phone and the local HTTPS stand-in of the web service: what the
// request carries, when a download happens, where it is filed, and what is
// never stored.

#include "device/session/device.h"
#include "foundation/webapi/replydeadline.h"
#include "keymapping/model/keymapstore.h"

#include "devicerig.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QScopeGuard>
#include <QSignalSpy>

using namespace DeviceTest;
using QuibTest::WebServiceFixture;
using Reply = QuibTest::WebServiceFixture::Reply;

namespace {

// Path of the service's first answer, which names the address and the stamp of a key map. The map
// files themselves are served under /maps/.
const QString kMetaPath = QStringLiteral("/api/v1/getkeymapping/");
const QString kModel = QStringLiteral("SimPhone"); // the device name the server reports

// Warnings seen since init() last cleared the list. waitWarning() searches it to learn that a
// chain has ended in a refusal.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Passes every message on to the handler that was installed before it, so recording a warning
// doesn't swallow it.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
    if (g_previous)
        g_previous(type, context, text);
}

// The tag makes each map's bytes different, so comparing a stored file with keyMap("old") or
// keyMap("new") tells which source it came from, and that it was stored byte for byte.
QByteArray keyMap(const QByteArray &tag)
{
    return "{\n    \"tag\": \"" + tag + "\",\n    \"scenses\": []\n}\n";
}

// The stamp is written as a bare JSON number and the address as a string. For example, stamp 200
// ends the body with "update_time":200}.
QByteArray metaReply(const QUrl &url, int stamp)
{
    return QString(R"({"res_code":200,"res_msg":"ok","url":"%1","update_time":%2})")
        .arg(url.toString())
        .arg(stamp)
        .toUtf8();
}

// A file that can't be opened gives the same empty result as an empty file. Neither can equal a
// keyMap() value, so a comparison with one still fails when the file is missing.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder is made first because QFile::open does not create it. A failed QVERIFY here marks the
// test as failed but returns only from this helper, so the calling test runs on.
void writeUserCopy(const QString &package, const QByteArray &bytes)
{
    const QString path = getUserKeyMappingPath(kModel, package, true);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The web service is started once and serves every test, while the phone and the session are made
// by startSession() and torn down by cleanup(). Stored key maps are not removed between tests,
// which is why the tests that store one take their package from nextPackage().
class TestCloudKeyMap : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    WebServiceFixture m_web;
    // Has to outlive m_device, which talks to the simulated phone. cleanup() keeps that order.
    std::unique_ptr<Rig> m_rig;
    // Becomes null if the session is deleted elsewhere, so the wait in startSession() and the
    // delete in cleanup() never touch a dead object. It doesn't own the session; cleanup() deletes
    // it.
    QPointer<Device> m_device;
    // Never reset, so the rows of a data-driven test get different packages too.
    int m_packages = 0;

    // A fresh package name per test, so no test sees another's files.
    QString nextPackage() { return QString("com.game.t%1").arg(++m_packages); }

    QString cloudPath(const QString &package) { return getAppKeyMappingPath(kModel, package) + "/cloud.json"; }

    // Returns false if the simulator didn't start or the session isn't monitoring within kBoundMs,
    // so callers wrap it in QVERIFY.
    bool startSession(const PhoneSim::Phone &phone = Rig::defaultPhone())
    {
        // Call this at most once per test. A second assignment would build the new Rig before
        // destroying the old one, and the old destructor calls unrouteAdbClients(), undoing the
        // routing the new Rig has just set.
        m_rig = std::make_unique<Rig>(phone);
        if (!m_rig->started)
            return false;
        DeviceParams p;
        p.serial = phone.serial;
        // No window is made, which is why requestFields() expects -1 for the sizes.
        p.display = false;
        p.localPort = freePort();
        m_device = new Device(p);
        m_device->init();
        // qWaitFor keeps the event loop running, which the session needs to make progress. The
        // pointer is tested on each pass because the session may go away during the wait.
        return QTest::qWaitFor([this] { return m_device && m_device->isMonitoring(); }, kBoundMs);
    }

    // Matches any part of a warning's text, including one recorded before the call, as long as it
    // came after init(). Waiting for a warning gives the refusal tests a definite end of the
    // attempt, after which they can check that nothing changed.
    bool waitWarning(const QString &text)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QString &w : qAsConst(g_warnings))
                    if (w.contains(text))
                        return true;
                return false;
            },
            kBoundMs);
    }

private slots:
    // The service is started before its address goes into QUIB_API_BASE_URL, and both come before
    // any session exists.
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toString().toUtf8());
        g_previous = qInstallMessageHandler(recordWarnings);
    }

    // Runs before every data row. A reply, request or warning left from the previous row could
    // otherwise satisfy this row's waits at once.
    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
        g_warnings.clear();
    }

    // Also runs after a failed check, so tests can return early without tidying up. The session
    // goes before the Rig it is connected to, and the default timings come back because
    // foregroundQuery() changes them for the whole process.
    void cleanup()
    {
        delete m_device.data();
        m_rig.reset();
        Device::setTimingsForTesting(DeviceTimings());
    }

    // The signed request, filled from the phone; "cpubit" from the CPU
    // architecture. Without a window the sizes keep their defaults.
    void requestFields_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QString>("cpubit");
        QTest::newRow("arch 8") << "8"
                                << "64";
        QTest::newRow("arch 7") << "7"
                                << "32";
    }
    void requestFields()
    {
        QFETCH(QString, arch);
        QFETCH(QString, cpubit);
        PhoneSim::Phone phone = Rig::defaultPhone();
        phone.cpuArch = arch;
        QVERIFY(startSession(phone));
        // The answer carries no address, so there is no key map to fetch and the test can look at
        // the request alone.
        m_web.setReply(kMetaPath, Reply::json(R"({"res_code":404,"res_msg":"none"})"));
        m_device->requestKeyMappingUrl("com.game.fields");
        QVERIFY(m_web.waitForRequests(1));
        const WebServiceFixture::Request r = m_web.requests(kMetaPath).value(0);
        QCOMPARE(r.problem, QString());
        QCOMPARE(r.json.value("brand").toString(), QString("SimBrand"));
        QCOMPARE(r.json.value("model").toString(), kModel);
        QCOMPARE(r.json.value("romVersion").toString(), QString("29"));
        QCOMPARE(r.json.value("cpu").toString(), QString("Qualcomm Technologies, Inc SM8150"));
        QCOMPARE(r.json.value("cpubit").toString(), cpubit);
        // A missing field also reads as an empty string, so this line and the next hold whether
        // the field is sent empty or left out.
        QCOMPARE(r.json.value("gpu").toString(), QString());
        QCOMPARE(r.json.value("appName").toString(), QString());
        QCOMPARE(r.json.value("packageName").toString(), QString("com.game.fields"));
        QCOMPARE(r.json.value("dpi").toString(), QString("440"));
        // A missing field would read as 0, so -1 shows that the field was sent with its default.
        // The key in the next line has to keep its spelling for the same reason.
        QCOMPARE(r.json.value("physicalResolutionWidth").toInt(), -1);
        QCOMPARE(r.json.value("videoResolutionHeigh").toInt(), -1);
    }

    // The stored stamp against the offered one (200), with and without the
    // user's own copy.
    void storedStampAndUserCopy_data()
    {
        // A stored value of -1 means no cloud copy exists beforehand. The last column says whether
        // appCloudConfigUpdateNotApply is expected.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("userCopy");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<bool>("notApplied");
        QTest::newRow("none") << -1 << false << true << false;
        QTest::newRow("none, user copy") << -1 << true << true << false;
        QTest::newRow("older") << 100 << false << true << false;
        // The only row that expects the notice: an older cloud copy is replaced while the user's
        // own copy stays in force. With no earlier cloud copy, as in the second row, the download
        // is made without a notice.
        QTest::newRow("older, user copy") << 100 << true << true << true;
        QTest::newRow("equal") << 200 << false << false << false;
        QTest::newRow("newer, user copy") << 300 << true << false << false;
    }
    void storedStampAndUserCopy()
    {
        QFETCH(int, stored);
        QFETCH(bool, userCopy);
        QFETCH(bool, downloads);
        QFETCH(bool, notApplied);
        QVERIFY(startSession());
        const QString package = nextPackage();
        // Seeds the cloud copy and its stamp through the store's own function, so
        // readCloudUpdateTime() finds them as it would after a real download.
        if (stored != -1)
            QVERIFY(syncKeyMappingFile(kModel, package, stored, keyMap("old")));
        if (userCopy)
            writeUserCopy(package, keyMap("user"));
        m_web.setReply(kMetaPath, Reply::json(metaReply(m_web.url("/maps/" + package + ".json"), 200)));
        m_web.setFile("/maps/" + package + ".json", keyMap("new"));

        // Both spies are attached before the request, so no signal can be missed.
        QSignalSpy downloaded(m_device.data(), &Device::appCloudConfigDownloaded);
        QSignalSpy notApply(m_device.data(), &Device::appCloudConfigUpdateNotApply);
        m_device->requestKeyMappingUrl(package);
        if (downloads) {
            QVERIFY(QTest::qWaitFor([&] { return !downloaded.isEmpty(); }, kBoundMs));
            QCOMPARE(downloaded.at(0), QVariantList({kModel, package}));
            QCOMPARE(fileBytes(cloudPath(package)), keyMap("new"));
            QCOMPARE(readCloudUpdateTime(kModel, package), 200);
        } else {
            // Absence can't be waited for, so once the request has arrived the test allows 300 ms
            // for a wrong download to show. A total of one request means the map file was never
            // asked for. Both rows that come here have a stored copy, so the old bytes and stamp
            // must still be there.
            QVERIFY(m_web.waitForRequests(1));
            QTest::qWait(300);
            QCOMPARE(m_web.requests().size(), 1);
            QCOMPARE(downloaded.size(), 0);
            QCOMPARE(fileBytes(cloudPath(package)), keyMap("old"));
            QCOMPARE(readCloudUpdateTime(kModel, package), stored);
        }
        // There is no further wait, so the notice must have been sent by the time the download was
        // seen.
        QCOMPARE(notApply.size(), notApplied ? 1 : 0);
        // The user's copy wins when the map is read, even after a newer cloud copy has been filed
        // beside it.
        if (userCopy)
            QCOMPARE(readKeyMapping(kModel, package), QString::fromUtf8(keyMap("user")));
    }

    // A late reply of game A, after the player switched to B, is never filed at
    // all, least of all as B's key map.
    void lateReplyOfPreviousGame()
    {
        QVERIFY(startSession());
        const QString a = nextPackage();
        const QString b = nextPackage();
        // Queued replies are handed out in order, so the first request gets A's address with stamp
        // 111 and the second gets B's with 222.
        m_web.queueReply(kMetaPath, Reply::json(metaReply(m_web.url("/maps/a.json"), 111)));
        m_web.queueReply(kMetaPath, Reply::json(metaReply(m_web.url("/maps/b.json"), 222)));
        Reply slow = Reply::bytes(keyMap("A"));
        slow.delayMs = 1500;
        m_web.setReply("/maps/a.json", slow);
        m_web.setFile("/maps/b.json", keyMap("B"));

        m_device->requestKeyMappingUrl(a);
        // Switching only after A's file has been asked for puts the change in the middle of A's
        // download, and makes sure A has used up the first queued reply.
        QVERIFY(QTest::qWaitFor([&] { return !m_web.requests("/maps/a.json").isEmpty(); }, kBoundMs));
        m_device->requestKeyMappingUrl(b);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(cloudPath(b)); }, kBoundMs));
        // A's answer is held for 1500 ms from a request that has already arrived, so 2000 ms
        // covers it.
        QTest::qWait(2000); // past A's delayed answer
        QCOMPARE(fileBytes(cloudPath(b)), keyMap("B"));
        QCOMPARE(readCloudUpdateTime(kModel, b), 222);
        QVERIFY(!QFile::exists(cloudPath(a)));
    }

    // Nothing but an https key-map object answered 200 within the cap is
    // stored; the old copy and its stamp stay.
    void refusedDownloads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("html page") << "html";
        QTest::newRow("a key named twice") << "repeated";
        QTest::newRow("http address") << "http";
        QTest::newRow("file address") << "file";
        QTest::newRow("redirect to http") << "redirect";
        QTest::newRow("oversize body") << "oversize";
        QTest::newRow("not found") << "404";
    }
    void refusedDownloads()
    {
        QFETCH(QString, kind);
        QVERIFY(startSession());
        const QString package = nextPackage();
        // The stored stamp 100 is older than the offered 200, so the stamp alone would allow the
        // download. Whatever stops it must be the address or the answer.
        QVERIFY(syncKeyMappingFile(kModel, package, 100, keyMap("old")));
        // A readable, well-formed map on disk, so the "file" row is refused for its kind of
        // address and not because the file is missing.
        QFile local(m_dir.path() + "/local.json");
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(keyMap("local"));
        local.close();

        QUrl url = m_web.url("/maps/x.json");
        if (kind == "html") {
            m_web.setFile("/maps/x.json", "<html><body>Sign in to the Wi-Fi</body></html>");
        } else if (kind == "repeated") {
            QByteArray twice = keyMap("clear");
            // Puts a second "tag", holding an object, right after the opening brace and ahead of
            // the original "tag": "clear". The text is otherwise well formed, so only the repeated
            // name is wrong.
            twice.insert(twice.indexOf('{') + 1, R"("tag":{"first":[1]},)");
            m_web.setFile("/maps/x.json", twice);
        } else if (kind == "http") {
            url = m_web.plainUrl("/maps/x.json");
            m_web.setFile("/maps/x.json", keyMap("clear"));
        } else if (kind == "file") {
            url = QUrl::fromLocalFile(local.fileName());
        } else if (kind == "redirect") {
            m_web.setFile("/maps/y.json", keyMap("clear"));
            // The offered address is https and only the redirect's target is plain http, so
            // checking the first address is not enough to pass this row.
            m_web.setReply("/maps/x.json", Reply::redirect(m_web.plainUrl("/maps/y.json")));
        } else if (kind == "oversize") {
            Reply big;
            // Just 1024 bytes over the cap.
            big.generatedBodySize = kMaxKeyMapFileBytes + 1024;
            m_web.setReply("/maps/x.json", big);
        } else {
            // The body is a proper key map, so the 404 status is the only reason to refuse it.
            m_web.setReply("/maps/x.json", Reply::bytes(keyMap("missing"), 404));
        }
        m_web.setReply(kMetaPath, Reply::json(metaReply(url, 200)));
        QSignalSpy downloaded(m_device.data(), &Device::appCloudConfigDownloaded);
        m_device->requestKeyMappingUrl(package);
        // These words are common to the refusal warnings of all rows. Once one is seen the attempt
        // is over, and the checks below can't run too early.
        QVERIFY(waitWarning("key mapping file"));
        QCOMPARE(downloaded.size(), 0);
        QCOMPARE(fileBytes(cloudPath(package)), keyMap("old"));
        QCOMPARE(readCloudUpdateTime(kModel, package), 100);
    }

    // A service trickling a byte every 200 ms never stalls, but the request and
    // the download end at their (shortened) deadlines; the old copy stays and
    // the next game's chain runs as usual.
    void tricklingServiceEnds_data()
    {
        QTest::addColumn<bool>("metaTrickles");
        QTest::newRow("the request") << true;
        QTest::newRow("the download") << false;
    }
    void tricklingServiceEnds()
    {
        QFETCH(bool, metaTrickles);
        const QUIBApi::Deadlines saved = QUIBApi::deadlines();
        QUIBApi::Deadlines deadlines;
        deadlines.callMs = 1500;
        deadlines.transferBaseMs = 1000;
        deadlines.transferMinBytesPerSecond = 1000;
        QUIBApi::setDeadlines(deadlines);
        // The deadlines hold for the whole process, so they are put back even when a failed check
        // leaves the test early.
        const auto restore = qScopeGuard([saved] { QUIBApi::setDeadlines(saved); });
        QVERIFY(startSession());
        const QString package = nextPackage();
        QVERIFY(syncKeyMappingFile(kModel, package, 100, keyMap("old")));
        Reply meta = Reply::json(metaReply(m_web.url("/maps/slow.json"), 200));
        // This map is 41 bytes long, so at one byte every 200 ms it would take about 8 seconds,
        // far beyond the shortened limits. The longer request answer would take more still.
        Reply file = Reply::bytes(keyMap("slow"));
        (metaTrickles ? meta : file).trickleMs = 200;
        m_web.setReply(kMetaPath, meta);
        m_web.setReply("/maps/slow.json", file);
        QSignalSpy downloaded(m_device.data(), &Device::appCloudConfigDownloaded);
        m_device->requestKeyMappingUrl(package);
        // The text tells which of the two steps was ended, so a row can't pass because the other
        // step failed.
        QVERIFY(waitWarning(metaTrickles ? "request key mapping url fail." : "request key mapping file fail."));
        QCOMPARE(downloaded.size(), 0);
        QCOMPARE(fileBytes(cloudPath(package)), keyMap("old"));

        const QString next = nextPackage();
        m_web.setReply(kMetaPath, Reply::json(metaReply(m_web.url("/maps/next.json"), 300)));
        m_web.setFile("/maps/next.json", keyMap("next"));
        m_device->requestKeyMappingUrl(next);
        // The spy was still empty after the slow chain, so the first signal here belongs to the
        // next game.
        QVERIFY(QTest::qWaitFor([&] { return !downloaded.isEmpty(); }, kBoundMs));
        QCOMPARE(fileBytes(cloudPath(next)), keyMap("next"));
    }

    // Once a second the phone is asked for its foreground app, of the adb server
    // itself (no adb child at all); a changed app is reported, and a query that
    // hangs is ended so that queries never pile up.
    void foregroundQuery()
    {
        // Set before the session is made. The limit for one query drops to 1500 ms so that several
        // hung queries fit into the watch below.
        DeviceTimings timings;
        timings.foregroundQueryMs = 1500;
        Device::setTimingsForTesting(timings);
        QVERIFY(startSession());
        QSignalSpy running(m_device.data(), &Device::androidRunnningAppEvent);
        QVERIFY(QTest::qWaitFor([&] { return !running.isEmpty(); }, kBoundMs));
        // Only the package, the part before the slash, is reported.
        QCOMPARE(running.last().at(0).toString(), QString("com.android.launcher3"));

        m_rig->sim->setForegroundActivity(kSerial, "com.tencent.ig/.MainActivity");
        QVERIFY(QTest::qWaitFor([&] { return running.last().at(0).toString() == "com.tencent.ig"; }, kBoundMs));
        // With no activity in front, an empty name is reported instead of the last app being kept.
        m_rig->sim->setForegroundActivity(kSerial, QString());
        QVERIFY(QTest::qWaitFor([&] { return running.last().at(0).toString().isEmpty(); }, kBoundMs));

        // The fault matches the request text, which has this one form because Rig::setUpProcess()
        // unsets TERM.
        m_rig->sim->setFault("shell,v2,raw:dumpsys activity activities", PhoneSim::Fault::Stall);
        // Drops the queries answered earlier, so the count below holds only those made while the
        // phone stalls.
        m_rig->sim->clearRequests();
        int most = 0;
        QElapsedTimer watch;
        watch.start();
        while (watch.elapsed() < 5000) {
            // Asking for both words leaves out adb children that the session runs for other
            // purposes. Sampling every 50 ms keeps the highest count seen.
            most = qMax(most, childProcesses({"adb", "dumpsys"}));
            QTest::qWait(50);
        }
        QCOMPARE(most, 0);
        int queries = 0;
        for (const QString &r : m_rig->sim->requestTexts())
            queries += r.contains("dumpsys activity activities") ? 1 : 0;
        // With a limit of 1500 ms per query, 5 seconds leave room for at least two. A single one
        // would mean the first hung query had blocked the rest.
        QVERIFY2(queries >= 2, "a hung query is ended and the next one made");
    }
};

QUIB_TEST_MAIN(TestCloudKeyMap)
#include "tst_cloudkeymap.moc"
