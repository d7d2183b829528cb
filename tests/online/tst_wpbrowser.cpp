// The key-mapping web page window with real QtWebEngine under the test X
// server, loading pages from the local HTTPS service.

#include "wpbrowsertest.h"

#include "foundation/config/config.h"
#include "online/webpage/wpbrowser.h"
#include "online/webpage/wpjsbobject.h"

#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/testports.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {
// Upper limit for the waits on a page. The QTRY macros return as soon as their condition holds, so
// a passing run does not spend this time; only a failing one does. It has to stay above the 2000
// ms stall deadline used in silentServiceShowsOursWithRetry.
constexpr int kPageTimeoutMs = 10000;

// Both signals of the window in one list, in the order they came.
struct CallLog
{
    // The lambdas hold a pointer to this log, so it has to stay where it was built; a copy would
    // receive nothing. The prefix keeps the kind of call in the same string as its argument, so
    // one list comparison checks kind, content and order.
    explicit CallLog(WpBrowser *browser)
    {
        QObject::connect(browser, &WpBrowser::downloadKeyMappingConfig,
                         [this](const QString &url) { calls << "download " + url; });
        QObject::connect(browser, &WpBrowser::loadedKeyMappingConfig,
                         [this](const QString &json) { calls << "load " + json; });
    }
    QStringList calls;
};

QString title(WpBrowser *b)
{
    return b->view()->title();
}

// The text of what the view holds now.
QString pageText(WpBrowser *b)
{
    // toPlainText answers later through a callback that writes into these locals by reference. If
    // the wait below times out, they are gone when the answer comes. The context object dies with
    // them and clears the QPointer, which the callback holds by value, so a late answer returns
    // before it touches them.
    QString text;
    bool done = false;
    QObject context;
    QPointer<QObject> alive(&context);
    b->view()->page()->toPlainText([&text, &done, alive](const QString &t) {
        if (!alive)
            return;
        text = t;
        done = true;
    });
    // The wait runs the event loop, without which the callback could not be delivered.
    if (!QTest::qWaitFor([&] { return done; }, kPageTimeoutMs))
        return QStringLiteral("<no answer>");
    return text;
}
} // namespace

// One service runs for the whole class, and its replies are set anew by each test before it opens
// a window, because the window asks for its page as soon as it is opened.
class TestWpBrowser : public QObject
{
    Q_OBJECT

    WebServiceFixture m_web;

    // The package, width and height given here are the values addressCarriesEachValueWhole expects
    // back in the query. Callers attach their CallLog right after this returns, before they let
    // the event loop run again.
    std::unique_ptr<WpBrowser> openPage(const QString &model = "SM-G9730")
    {
        auto browser = std::make_unique<WpBrowser>(nullptr, model, "com.example.shooter", "1920", "1080");
        browser->show();
        return browser;
    }

private slots:
    void initTestCase()
    {
        // The service has to be running first, since the base address put in the environment below
        // is taken from it. The Chromium flags are read when the web engine starts, so they are
        // set before any test opens a window, and are appended to keep those already given.
        QVERIFY(m_web.start());
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
        // The service's certificate is made at test time; only this process
        // lets the web engine accept it.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-certificate-errors");
        Config::instance()->init();
        QVERIFY(!WpTest::qwebchannelJs().isEmpty());
    }

    void init()
    {
        // Both are cleared for each data row too. A request left from an earlier row would spoil
        // the count of exactly one in addressCarriesEachValueWhole.
        m_web.clearReplies();
        m_web.clearRequests();
    }

    void bridgeCallsArePassedOnInOrder()
    {
        const QString json = QStringLiteral("{\"scenes\":[{\"name\":\"Fight \\u6218\",\"is_default\":true}]}");
        WpTest::serveCentre(m_web, "jsb.download('https://maps.example/a.json');\n"
                                   "jsb.download('https://maps.example/b.json?x=1&y=%20#z');\n"
                                   "jsb.loadKeyMappingConfig(" +
                                       QJsonDocumentQuote(json) + ");\n");
        auto browser = openPage();
        CallLog log(browser.get());
        QTRY_COMPARE_WITH_TIMEOUT(log.calls.size(), 3, kPageTimeoutMs);
        QCOMPARE(log.calls, QStringList({"download https://maps.example/a.json",
                                         "download https://maps.example/b.json?x=1&y=%20#z", "load " + json}));
        QCOMPARE(title(browser.get()), QStringLiteral("ready"));
        // A picture of the window with the page in it, for a look.
        if (qEnvironmentVariableIsSet("QUIB_SHOT_DIR")) {
            QTest::qWait(500);
            browser->grab().save(qEnvironmentVariable("QUIB_SHOT_DIR") + "/wpbrowser.png");
        }

        // A click on the page reaches the window the same way.
        browser->view()->page()->runJavaScript("document.querySelector('button').click()");
        QTRY_COMPARE_WITH_TIMEOUT(log.calls.size(), 4, kPageTimeoutMs);
        QCOMPARE(log.calls.last(), "download " + m_web.url("/maps/classic.json").toString());
    }

    void otherOriginsAreRefused_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("https on another port") << false;
        QTest::newRow("http") << true;
    }
    void otherOriginsAreRefused()
    {
        // The second service differs from the first in port, or in scheme as well for the plain
        // row. The window first loads its own page, and the one call logged from it proves that
        // the bridge works before the foreign page is tried.
        QFETCH(bool, plain);
        WebServiceFixture other;
        QVERIFY(other.start());
        WpTest::serveCentre(other, "jsb.download('https://evil.example/x.json');\n"
                                   "jsb.loadKeyMappingConfig('{\"scenes\":[]}');\n");
        WpTest::serveCentre(m_web, "jsb.download('https://maps.example/after.json');\n");

        auto browser = openPage();
        CallLog log(browser.get());
        QTRY_COMPARE_WITH_TIMEOUT(log.calls.size(), 1, kPageTimeoutMs);
        log.calls.clear();

        // QtTest fails a test whose expected message never comes, so these two lines also demand
        // that both foreign calls reached the bridge and were refused there.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WpJsbObject refused download from"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WpJsbObject refused loadKeyMappingConfig from"));
        const QUrl foreign = plain ? other.plainUrl("/keys/center/") : other.url("/keys/center/");
        browser->view()->load(foreign);
        // The title alone would not do, as the page loaded before it was titled ready too.
        QTRY_VERIFY_WITH_TIMEOUT(browser->view()->url() == foreign && title(browser.get()) == "ready", kPageTimeoutMs);
        // Back on the service's own page, its call is the first to come through.
        browser->view()->load(WpBrowser::pageUrl("m", "p", "1", "1"));
        QTRY_COMPARE_WITH_TIMEOUT(log.calls.size(), 1, kPageTimeoutMs);
        QCOMPARE(log.calls, QStringList({"download https://maps.example/after.json"}));
    }

    void overlongArgumentsAreRefused_data()
    {
        QTest::addColumn<bool>("isUrl");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("passed");
        QTest::newRow("address at the cap") << true << WpJsbObject::kMaxUrlLength << true;
        QTest::newRow("address over the cap") << true << WpJsbObject::kMaxUrlLength + 1 << false;
        QTest::newRow("text at the cap") << false << WpJsbObject::kMaxJsonLength << true;
        QTest::newRow("text over the cap") << false << WpJsbObject::kMaxJsonLength + 1 << false;
    }
    void overlongArgumentsAreRefused()
    {
        QFETCH(bool, isUrl);
        QFETCH(int, length);
        QFETCH(bool, passed);
        WpTest::serveCentre(m_web, "");
        auto browser = openPage();
        QTRY_COMPARE_WITH_TIMEOUT(title(browser.get()), QStringLiteral("ready"), kPageTimeoutMs);
        CallLog log(browser.get());
        if (!passed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WpJsbObject refused .* characters$"));
        if (isUrl)
            browser->bridge()->download("https://a.example/" + QString(length - 18, 'x'));
        else
            browser->bridge()->loadKeyMappingConfig(QString(length, ' '));
        // There is no wait here, so the signal has to be emitted within the bridge call itself.
        QCOMPARE(log.calls.size(), passed ? 1 : 0);
    }

    void addressCarriesEachValueWhole_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("ampersand and hash") << "My Phone & Co#2";
        // Left unescaped, the ampersands here would add a second package and width, and the hash
        // would cut off what follows it.
        QTest::newRow("a query of its own") << "Galaxy S10 5G&package=x&width=1#y";
        QTest::newRow("plus, percent, non-ASCII") << QString::fromUtf8("Téléphone+ 100%25 小米");
        QTest::newRow("plain") << "SM-G9730";
    }
    void addressCarriesEachValueWhole()
    {
        QFETCH(QString, model);
        Config::instance()->setLanguage("zh_CN");
        WpTest::serveCentre(m_web, "");
        auto browser = openPage(model);
        QTRY_COMPARE_WITH_TIMEOUT(m_web.requests("/keys/center/").size(), 1, kPageTimeoutMs);
        const QUrlQuery query(QString::fromLatin1(m_web.requests("/keys/center/").first().query));
        // A list of pairs keeps order and duplicates, so an extra or misplaced item fails the
        // comparison, and the empty email still has to be present.
        QList<QPair<QString, QString>> decoded;
        for (const auto &item : query.queryItems(QUrl::FullyDecoded))
            decoded << item;
        const QList<QPair<QString, QString>> expected = {
            {"lan", "zh_CN"},  {"ver", "0.4.2.3"}, {"email", ""}, {"model", model}, {"package", "com.example.shooter"},
            {"width", "1920"}, {"height", "1080"}};
        QCOMPARE(decoded, expected);
        Config::instance()->setLanguage(QString());
    }

    void progressBarFollowsTheLoad()
    {
        WpTest::serveCentre(m_web, "");
        auto browser = openPage();
        QCOMPARE(browser->view()->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!browser->view()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
        QSignalSpy finished(browser->view(), &QWebEngineView::loadFinished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kPageTimeoutMs);
        QVERIFY(browser->progressBar()->isHidden());

        browser->resize(700, 400);
        // The view fills the whole window and the bar lies over its top 4 pixels, so showing or
        // hiding the bar does not move the page.
        QTRY_COMPARE(browser->view()->size(), QSize(700, 400));
        QCOMPARE(browser->progressBar()->geometry(), QRect(0, 0, 700, 4));

        // A server that never answers: the bar stays up.
        Reply hung;
        hung.silent = true;
        m_web.setReply("/hung", hung);
        browser->view()->load(m_web.url("/hung"));
        QTRY_VERIFY(browser->progressBar()->isVisible());
        QTest::qWait(1500);
        QVERIFY(browser->progressBar()->isVisible());
        // The one signal is from the first load; the hung load has neither finished nor failed.
        QCOMPARE(finished.size(), 1);
    }

    // A page that cannot be reached: our own word with a retry in the window,
    // never the engine's error page; a retry that reaches it shows the page.
    void unreachablePageShowsOursWithRetry()
    {
        // The service answers with a redirect to a port where nothing listens, so the connection
        // fails there. The retry below can succeed only by asking for the service's own address
        // again, where the redirect has been replaced by a page.
        const QUrl closed(QStringLiteral("https://127.0.0.1:%1/keys/center/").arg(QuibTest::freePort()));
        m_web.setReply("/keys/center/", Reply::redirect(closed));
        auto browser = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(browser->offlinePage()->isVisible(), kPageTimeoutMs);
        QCOMPARE(browser->offlinePage()->geometry(), browser->rect());
        const QString text = pageText(browser.get());
        QVERIFY2(!text.contains("ERR_") && !text.contains("reached"), qPrintable(text));
        QTest::qWait(200);
        const QString shots = QuibTest::buildDir() + "/screenshots";
        QDir().mkpath(shots);
        browser->grab().save(shots + "/wpbrowser-offline.png");

        WpTest::serveCentre(m_web, "");
        browser->retryButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(title(browser.get()), QStringLiteral("ready"), kPageTimeoutMs);
        QVERIFY(browser->offlinePage()->isHidden());
    }

    // A service that takes the connection and never answers: our word and the
    // retry once the load has moved no further for its deadline (shortened
    // here from 15 s), never a white window for ever; a retry that reaches the
    // page shows it.
    void silentServiceShowsOursWithRetry()
    {
        // Set before the window opens and kept well below kPageTimeoutMs, so the deadline passes
        // while the test still waits. The guard undoes it even when a failed check returns early,
        // which keeps the short deadline from later tests.
        WpBrowser::setLoadStallMsForTesting(2000);
        const auto restore = qScopeGuard([] { WpBrowser::setLoadStallMsForTesting(0); });
        Reply hung;
        hung.silent = true;
        m_web.setReply("/keys/center/", hung);
        auto browser = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(browser->offlinePage()->isVisible(), kPageTimeoutMs);
        QCOMPARE(browser->findChild<QLabel *>("offlineText")->text(),
                 QString("The key-mapping service does not answer. Try again in a moment."));
        QVERIFY(browser->retryButton()->isVisible());
        QVERIFY(browser->progressBar()->isHidden());
        QCOMPARE(browser->offlinePage()->geometry(), browser->rect());
        QTest::qWait(200);
        const QString shots = QuibTest::buildDir() + "/screenshots";
        QDir().mkpath(shots);
        browser->grab().save(shots + "/wpbrowser-no-answer.png");

        WpTest::serveCentre(m_web, "");
        browser->retryButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(title(browser.get()), QStringLiteral("ready"), kPageTimeoutMs);
        QVERIFY(browser->offlinePage()->isHidden());
    }

    void closingDestroysWindowChannelAndBridge()
    {
        WpTest::serveCentre(m_web, "");
        // A plain pointer, because closing makes the window delete itself; a unique_ptr would
        // delete it a second time.
        auto *browser = new WpBrowser(nullptr, "m", "p", "1", "1");
        browser->show();
        QPointer<WpBrowser> window = browser;
        QPointer<WpJsbObject> bridge = browser->bridge();
        QPointer<QWebEngineView> view = browser->view();
        QTRY_COMPARE_WITH_TIMEOUT(title(browser), QStringLiteral("ready"), kPageTimeoutMs);
        QVERIFY(browser->close());
        QVERIFY(window); // not inside the call that closed it
        // The deletion comes through the event loop, so it is waited for. The bridge and the view
        // get no wait of their own: they have to be gone once the window is.
        QTRY_VERIFY(window.isNull());
        QVERIFY(bridge.isNull());
        QVERIFY(view.isNull());
    }

private:
    static QByteArray QJsonDocumentQuote(const QString &text)
    {
        QByteArray out = "'";
        for (QChar c : text) {
            if (c == '\'' || c == '\\')
                out += '\\';
            out += QString(c).toUtf8();
        }
        return out + "'";
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included below, after the full
// definition.
QUIB_TEST_MAIN_WEBENGINE(TestWpBrowser)
#include "tst_wpbrowser.moc"
