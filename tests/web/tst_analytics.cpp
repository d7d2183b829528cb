/*
 * Checks the analytics client from event to HTTP post: how an event becomes a JSON payload, how
 * payloads wait in the worker's queue, and how they leave it one at a time. The posts go to a
 * local web service whose address is put in the environment before the first test. Events can be
 * queued while sending is disabled, so the posting tests fill the queue first, then enable the
 * client and read back what the service received. They share that one service, which is emptied
 * before each test.
 */
#include "foundation/config/config.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/ganalytics.h"
#include "foundation/tracking/logservice.h"

#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

// Gives the first event of a payload. A payload without events yields an empty object, so a
// comparison made on it fails without a crash.
QJsonObject eventOf(const QJsonObject &payload)
{
    return payload.value("events").toArray().first().toObject();
}

QString nameOf(const QJsonObject &payload)
{
    return eventOf(payload).value("name").toString();
}

} // namespace

class TestAnalytics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Only the program's main names the application: analytics must not
        // depend on it (a tool or a test would send an empty version).
        QCoreApplication::setApplicationName("tst_analytics");
        QCoreApplication::setApplicationVersion(QString());
        Config::instance()->init();
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        // The address is known only after start() has succeeded, so this must come last.
        qputenv("QUIB_ANALYTICS_BASE_URL", m_web.baseUrl().toEncoded());
    }

    // Runs before each test. The tests count requests from zero and set their own replies, so
    // neither may be left over from the test before.
    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
    }

    // The value becomes a suffix of the event name: "wp_devices_count" with "3" gives
    // "wp_devices_count_3". An empty value adds nothing, not even the underscore, while "0" counts
    // as a value and is kept.
    void eventNames_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("with value") << "wp_devices_count"
                                    << "3"
                                    << "wp_devices_count_3";
        QTest::newRow("without value") << "wp_devices_count"
                                       << ""
                                       << "wp_devices_count";
        QTest::newRow("zero") << "wp_saved_key_count"
                              << "0"
                              << "wp_saved_key_count_0";
    }
    void eventNames()
    {
        QFETCH(QString, action);
        QFETCH(QString, value);
        GAnalytics analytics;
        QTEST(nameOf(analytics.buildPayload("launch", action, "label", value)), "name");
    }

    // Builds payloads directly, without queue or network, and looks at the fields that depend on
    // the action: wp_dev_model, page_view and view_item each add something that the others must
    // not carry.
    void payload()
    {
        GAnalytics analytics;
        analytics.setClientId("cid-1");
        const QJsonObject p = analytics.buildPayload("device", "wp_dev_model", "SM-G9910", "");
        QCOMPARE(p.value("client_id").toString(), QString("cid-1"));
        // The one client id is sent in both fields.
        QCOMPARE(p.value("user_id").toString(), QString("cid-1"));
        const QJsonObject user = p.value("user_properties").toObject();
        // For the action wp_dev_model the label is also the device model, stored as a user
        // property in the nested form {"value": ...}.
        QCOMPARE(user.value("device_model").toObject().value("value").toString(), QString("SM-G9910"));
        QCOMPARE(user.value("client_version").toObject().value("value").toString(), QString("0.4.2.3"));
        QVERIFY(user.contains("ui_language") && user.contains("pc_country"));
        const QString language = user.value("ui_language").toObject().value("value").toString();
        // Comparing the text with its own lower case checks the form without tying the test to the
        // machine's language.
        QCOMPARE(language, language.toLower());
        const QJsonObject params = eventOf(p).value("params").toObject();
        QCOMPARE(params.value("category").toString(), QString("device"));
        QCOMPARE(params.value("engagement_time_msec").toInt(), 100);
        QCOMPARE(params.value("session_id").toInt(), Config::instance()->getSessionId());
        QCOMPARE(params.value("os").toString(), QString("Linux"));
        QVERIFY(!params.contains("page_title") && !params.contains("items"));
        QCOMPARE(p.value("events").toArray().size(), 1);

        const QJsonObject other = analytics.buildPayload("device", "wp_dev_connected", "SM-G9910", "");
        // The same label under another action must not set the device model.
        QVERIFY(!other.value("user_properties").toObject().contains("device_model"));

        const QJsonObject view = eventOf(analytics.buildPayload("Battle", "page_view", "Battle", ""));
        QCOMPARE(view.value("params").toObject().value("page_title").toString(), QString("Battle"));
        QCOMPARE(view.value("params").toObject().value("page_location").toString(), QString("0.4.2.3"));
        const QJsonObject item =
            eventOf(analytics.buildPayload("help", "view_item", "", "")).value("params").toObject();
        QCOMPARE(item.value("currency").toString(), QString("USD"));
        // The default of -1 tells a missing value from a real 0.
        QCOMPARE(item.value("value").toInt(-1), 0);
        // Compact JSON makes the comparison exact; QJsonObject writes its keys in sorted order, so
        // item_id comes before item_name. Both are taken from the category, "help".
        QCOMPARE(QJsonDocument(item.value("items").toArray()).toJson(QJsonDocument::Compact),
                 QByteArray(R"([{"item_id":"help","item_name":"help"}])"));
    }

    // Two calls must agree, since an id that changed from call to call would count one
    // installation as many. The last check needs a host that has a machine id: an empty one is
    // contained in any string.
    void clientIdIsNotTheMachineId()
    {
        const QString id = GAnalytics::defaultClientId();
        QCOMPARE(id.size(), 32);
        QCOMPARE(id, GAnalytics::defaultClientId());
        QVERIFY(!id.contains(QString::fromLatin1(QSysInfo::machineUniqueId())));
    }

    // What the facade hands on: the queued payloads of the process-wide client.
    void facade()
    {
        // This client is shared by the whole process, but the other tests queue on clients of
        // their own. It is also disabled, so nothing leaves the queue and the sizes below are
        // exact.
        GAnalyticsWorker *worker = GAnalytics::instance()->worker();
        QVERIFY(!worker->isEnabled());
        auto queued = [worker] { return worker->queue().size(); };
        LogService *log = LogService::instance();

        // A scene change with an empty value names no scene and is not queued.
        log->sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_system, AnalyticsNames::wp_scene_change,
                       "");
        QCOMPARE(queued(), 0);
        // With a value, a scene change turns into a page_view, and the scene's name serves as both
        // category and title.
        log->sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_system, AnalyticsNames::wp_scene_change,
                       "Battle");
        QCOMPARE(queued(), 1);
        const QJsonObject view = eventOf(worker->queue().last().payload);
        QCOMPARE(view.value("name").toString(), QString("page_view"));
        QCOMPARE(view.value("params").toObject().value("category").toString(), QString("Battle"));
        QCOMPARE(view.value("params").toObject().value("page_title").toString(), QString("Battle"));

        // The number at the end becomes the suffix, and 0 is not mistaken for no number: the name
        // ends in "_0". The next call leaves it out and gets the bare name.
        log->sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_devices_count,
                       "", 0);
        QCOMPARE(nameOf(worker->queue().last().payload), QString("wp_devices_count_0"));
        log->sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_devices_count,
                       "");
        const QJsonObject interact = worker->queue().last().payload;
        QCOMPARE(nameOf(interact), QString("wp_devices_count"));
        log->sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_devices_count,
                       "");
        // The payloads are equal as a whole, so system and interact events cannot be told apart
        // once queued.
        QCOMPARE(worker->queue().last().payload, interact);
        // One page view and three device counts; the scene change without a value added none.
        QCOMPARE(queued(), 4);
    }

    // Three messages go one after the other without waiting for the timer; the
    // connection is kept open while more wait.
    void backlogDrains()
    {
        GAnalytics analytics;
        configure(analytics);
        m_web.setReply("/mp/collect", Reply::bytes("", 204));
        // Queued while the client is still disabled, so all three are waiting when the first post
        // starts.
        for (const char *action : {"wp_a", "wp_b", "wp_c"})
            analytics.sendEvent("launch", action, "", "");
        // Replaces the 50 ms from configure(). At 100 s the timer cannot fire during the test, so
        // the second and third posts can only follow from the end of the one before.
        analytics.setSendInterval(100000);
        analytics.setEnabled(true);
        analytics.worker()->postMessage();
        QVERIFY(m_web.waitForRequests(3));
        const auto requests = m_web.requests();
        // The header depends on what still waits behind the message: two after the first, one
        // after the second, none after the third, which therefore closes the connection.
        QCOMPARE(requests.at(0).header("Connection"), QByteArray("keep-alive"));
        QCOMPARE(requests.at(1).header("Connection"), QByteArray("keep-alive"));
        QCOMPARE(requests.at(2).header("Connection"), QByteArray("close"));
        for (int i = 0; i < 3; ++i) {
            const auto &r = requests.at(i);
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.path, QByteArray("/mp/collect"));
            QCOMPARE(r.query, QByteArray("measurement_id=G-TEST000001&api_secret=secret"));
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
            QCOMPARE(r.header("User-Agent"), QByteArray("QUIB+/0.4.2.3"));
            QCOMPARE(r.header("Content-Length").toInt(), r.body.size());
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            // Messages leave in the order they were queued: for i = 1 the name is "wp_" plus 'a' +
            // 1, so "wp_b".
            QCOMPARE(nameOf(body), QString("wp_") + QChar('a' + i));
            QVERIFY(!r.body.contains('\n'));
        }
        // The service sees a request before the client has handled its reply, so the queue's end
        // has to be waited for. Once the queue is drained the timer runs again.
        QTRY_VERIFY(analytics.worker()->queue().isEmpty());
        QTRY_VERIFY(analytics.worker()->isTimerActive());
    }

    // A refused post stays queued, is tried again at the next tick, and its reply
    // is released.
    void failureRetriesAtTheNextTick()
    {
        GAnalytics analytics;
        configure(analytics);
        // The queued reply is used once and the standing one after it: the first post gets 400,
        // the next 204.
        m_web.queueReply("/mp/collect", Reply::bytes("bad", 400));
        m_web.setReply("/mp/collect", Reply::bytes("", 204));
        analytics.sendEvent("launch", "wp_init", "", "");
        analytics.setEnabled(true);
        QVERIFY(m_web.waitForRequests(2));
        // The retry sends the same bytes, so the payload is not built anew.
        QCOMPARE(m_web.requests().at(0).body, m_web.requests().at(1).body);
        QTRY_VERIFY(analytics.worker()->queue().isEmpty());
        // Reply objects are children of the worker. Their deletion may wait for the event loop,
        // hence the retrying check.
        QTRY_COMPARE(analytics.worker()->findChildren<QNetworkReply *>().size(), 0);
    }

    // The first request never gets an answer. A second one can only come once the client has given
    // up by itself, so the 15 s bound has to cover its timeout and one tick of the timer.
    void hungServiceTimesOut()
    {
        GAnalytics analytics;
        configure(analytics);
        Reply hung;
        hung.silent = true;
        m_web.queueReply("/mp/collect", hung);
        m_web.setReply("/mp/collect", Reply::bytes("", 200));
        analytics.sendEvent("launch", "wp_init", "", "");
        analytics.setEnabled(true);
        QVERIFY(m_web.waitForRequests(2, 15000));
        QTRY_VERIFY(analytics.worker()->queue().isEmpty());
    }

    // Uses a clock set by hand. The first message is queued at 08:00, the other two at 11:00, and
    // posting starts just after 12:00.
    void oldMessagesAreDropped()
    {
        GAnalytics analytics;
        configure(analytics);
        QDateTime now = QDateTime::fromString("2024-03-01T08:00:00", Qt::ISODate);
        // The lambda holds `now` by reference, so changing the variable later ages the messages
        // already queued. It must be installed before the first event, which would otherwise carry
        // the real time.
        analytics.worker()->setClock([&now] { return now; });
        m_web.setReply("/mp/collect", Reply::bytes("", 204));
        analytics.sendEvent("launch", "wp_old", "", "");
        now = now.addSecs(3 * 3600);
        analytics.sendEvent("launch", "wp_recent", "", "");
        analytics.sendEvent("launch", "wp_latest", "", "");
        now = now.addSecs(3600).addMSecs(1); // the first is 4 h + 1 ms old, the others 1 h
        analytics.setSendInterval(100000);
        analytics.setEnabled(true);
        analytics.worker()->postMessage();
        QVERIFY(m_web.waitForRequests(2));
        QTRY_VERIFY(analytics.worker()->queue().isEmpty());
        // Two requests for three messages: the old one is dropped without being posted.
        QCOMPARE(m_web.requests().size(), 2);
        QCOMPARE(nameOf(QJsonDocument::fromJson(m_web.requests().at(0).body).object()), QString("wp_recent"));
        // Two were left when the first real post went out.
        QCOMPARE(m_web.requests().at(0).header("Connection"), QByteArray("keep-alive"));
    }

    void disabledStaysQuiet()
    {
        GAnalytics analytics;
        configure(analytics);
        Reply slow = Reply::bytes("", 204);
        // The delay leaves time to disable the client while its first post is under way.
        slow.delayMs = 200;
        m_web.setReply("/mp/collect", slow);
        analytics.sendEvent("launch", "wp_a", "", "");
        analytics.sendEvent("launch", "wp_b", "", "");
        analytics.setEnabled(true);
        QVERIFY(m_web.waitForRequests(1));
        analytics.setEnabled(false);
        // Disabling does not cut off the post in progress; it ends normally and its message leaves
        // the queue.
        QTRY_VERIFY(!analytics.worker()->isPosting());
        // Six timer intervals of 50 ms: a timer still running would have posted wp_b by now.
        QTest::qWait(300);
        QCOMPARE(m_web.requests().size(), 1);
        QCOMPARE(analytics.worker()->queue().size(), 1);
        QVERIFY(!analytics.worker()->isTimerActive());
        analytics.worker()->postMessage(); // a stray tick posts but never restarts the timer
        QVERIFY(m_web.waitForRequests(2));
        QTRY_VERIFY(analytics.worker()->queue().isEmpty());
        QVERIFY(!analytics.worker()->isTimerActive());
    }

    // The client is never enabled, so the queue only grows. The value numbers the events from 0;
    // with five more than the limit, numbers 0 to 4 are pushed out and the first one left is 5.
    void queueIsCapped()
    {
        GAnalytics analytics;
        for (int i = 0; i < GAnalyticsWorker::kMaxQueued + 5; ++i)
            analytics.sendEvent("launch", "wp_n", "", QString::number(i));
        const auto queue = analytics.worker()->queue();
        QCOMPARE(queue.size(), GAnalyticsWorker::kMaxQueued);
        QCOMPARE(nameOf(queue.first().payload), QString("wp_n_5"));
        QCOMPARE(nameOf(queue.last().payload), QString("wp_n_%1").arg(GAnalyticsWorker::kMaxQueued + 4));
    }

private:
    // Leaves the client disabled, so that a test can fill the queue before anything is sent. The
    // id and secret return in the query that backlogDrains compares, so they must be changed
    // together.
    void configure(GAnalytics &analytics)
    {
        analytics.setClientId("client");
        analytics.setMeasurementId("G-TEST000001");
        analytics.setApiSecret("secret");
        analytics.setSendInterval(50);
        analytics.setLogLevel(2);
    }

    WebServiceFixture m_web;
};

QUIB_TEST_MAIN(TestAnalytics)
#include "tst_analytics.moc"
