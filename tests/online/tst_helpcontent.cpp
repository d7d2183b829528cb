#include "foundation/config/config.h"
#include "online/help/helpdialog.h"
#include "online/help/helpermanager.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

// Stands in for the desktop's handlers of each scheme.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestHelpContent : public QObject
{
    Q_OBJECT

    WebServiceFixture m_web;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString userFile() const { return m_dir->path() + "/user/user_config.ini"; }

    void freshConfig()
    {
        Config::resetForTesting();
        Config::instance()->init();
    }

    // The three stored values, read from the file on disk.
    QStringList storedOnDisk()
    {
        Config::resetForTesting(); // writes the file
        QSettings file(userFile(), QSettings::IniFormat);
        const QStringList values = {file.value("user/HelpContentEditTimestamp").toString(),
                                    file.value("user/HelpContent").toString(),
                                    file.value("user/HelpContentType").toString()};
        freshConfig();
        return values;
    }

    // Starts one fetch and waits for its end.
    QList<QVariant> fetch()
    {
        QSignalSpy finished(HelperManager::instance(), &HelperManager::updateFinished);
        HelperManager::instance()->updateContent();
        if (!finished.wait(15000))
            return {};
        return finished.first();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
    }

    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QDir().mkpath(m_dir->path() + "/user");
        qputenv("QUIB_USER_CONFIG_PATH", (m_dir->path() + "/user").toLocal8Bit());
        qputenv("QUIB_SYS_CONFIG_PATH", m_dir->path().toLocal8Bit());
        qputenv("QUIB_DEFAULT_LOG_PATH", m_dir->path().toLocal8Bit());
        freshConfig();
        m_web.clearReplies();
        m_web.clearRequests();
    }

    void cleanup() { Config::resetForTesting(); }

    void storesTheThreeValues()
    {
        // Base64 of "# Hilfe\n\nÄrger?" kept as it came, not decoded.
        m_web.setReply("/api/v1/helpcontent/",
                       Reply::json(R"({"res_code":200,"res_msg":"ok","editDate":1690000000,"contentType":2,)"
                                   R"("content":"IyBIaWxmZQoKw4RyZ2VyPw=="})"));
        const QList<QVariant> result = fetch();
        QCOMPARE(result.value(0).toBool(), true);
        QCOMPARE(storedOnDisk(), (QStringList{"1690000000", "IyBIaWxmZQoKw4RyZ2VyPw==", "2"}));

        // One signed POST with an empty body object.
        const auto requests = m_web.requests("/api/v1/helpcontent/");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().problem, QString());
        QVERIFY(requests.first().json.isEmpty());
    }

    // A failed fetch keeps what was stored before.
    void failureChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("closeAfter");
        const QByteArray good = R"({"res_code":200,"editDate":5,"contentType":3,"content":"bmV3"})";
        QTest::newRow("http error") << 500 << good << -1;
        QTest::newRow("res_code 400") << 200 << QByteArray(R"({"res_code":400,"res_msg":"no","content":"bmV3"})") << -1;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << -1;
        QTest::newRow("connection closed") << 200 << good << 10;
        // Over 1 MiB of content is not written into the settings file.
        QTest::newRow("content too large")
            << 200
            << QByteArray(R"({"res_code":200,"editDate":5,"contentType":3,"content":")") +
                   QByteArray(HelperManager::kMaxContentBytes + 4, 'A') + "\"}"
            << -1;
    }

    void failureChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, closeAfter);
        Config::instance()->setHelpContentEditTimestamp(7);
        Config::instance()->setHelpContent("b2xk");
        Config::instance()->setHelpContentType(1);
        Reply reply = Reply::json(body, status);
        reply.closeAfterBodyBytes = closeAfter;
        m_web.setReply("/api/v1/helpcontent/", reply);
        const QList<QVariant> result = fetch();
        QCOMPARE(result.value(0).toBool(), false);
        QCOMPARE(storedOnDisk(), (QStringList{"7", "b2xk", "1"}));
    }

    // Each fetch acts on its own reply: a quick second one does not read the
    // first one's unfinished reply, and the slow first one still counts.
    void overlappingFetches()
    {
        Reply slow = Reply::json(R"({"res_code":200,"editDate":1,"contentType":3,"content":"c2xvdw=="})");
        slow.delayMs = 600;
        m_web.queueReply("/api/v1/helpcontent/", slow);
        m_web.queueReply("/api/v1/helpcontent/",
                         Reply::json(R"({"res_code":200,"editDate":2,"contentType":2,"content":"cXVpY2s="})"));
        QSignalSpy finished(HelperManager::instance(), &HelperManager::updateFinished);
        HelperManager::instance()->updateContent();
        QVERIFY(m_web.waitForRequests(1));
        HelperManager::instance()->updateContent();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 15000);
        QCOMPARE(finished.at(0).value(0).toBool(), true);
        QCOMPARE(finished.at(1).value(0).toBool(), true);
        QCOMPARE(storedOnDisk(), (QStringList{"1", "c2xvdw==", "3"}));
    }

    void dialogShowsStoredText_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        const QString html = "<h3>Hi</h3><a href=\"https://x.example/\">x</a>";
        const QString base64 = QString::fromLatin1(html.toUtf8().toBase64());
        QTest::newRow("rich text") << base64 << 1 << html << int(Qt::RichText);
        QTest::newRow("markdown") << QString("IyBIaWxmZQoKw4RyZ2VyPw==") << 2 << QString::fromUtf8("# Hilfe\n\nÄrger?")
                                  << int(Qt::MarkdownText);
        QTest::newRow("plain 3") << base64 << 3 << html << int(Qt::PlainText);
        QTest::newRow("plain 0") << base64 << 0 << html << int(Qt::PlainText);
        QTest::newRow("empty keeps the form")
            << QString() << 1 << "## Email: [support@quib.zovo.example](mailto:support@quib.zovo.example)"
            << int(Qt::MarkdownText);
    }

    void dialogShowsStoredText()
    {
        QFETCH(QString, content);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, format);
        Config::instance()->setHelpContent(content);
        Config::instance()->setHelpContentType(type);
        HelpDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("FAQ & Contact us"));
        QCOMPARE(dialog.size(), QSize(822, 622));
        auto *label = dialog.findChild<QLabel *>("content");
        QCOMPARE(label->text(), text);
        QCOMPARE(int(label->textFormat()), format);
    }

    void defaultPageShows()
    {
        HelpDialog dialog;
        auto *label = dialog.findChild<QLabel *>("content");
        QCOMPARE(label->textFormat(), Qt::RichText);
        QVERIFY(label->text().contains("mailto:"));
    }

    // Only web and mail links reach the desktop.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://quib.zovo.example/tutorial" << true;
        QTest::newRow("http upper case") << "HTTP://quib.zovo.example/a" << true;
        QTest::newRow("mailto") << "mailto:support@quib.zovo.example" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("smb") << "smb://host/share" << false;
        QTest::newRow("no scheme") << "/etc/passwd" << false;
        QTest::newRow("https without host") << "https:///x" << false;
    }

    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        LinkRecorder recorder;
        for (const char *scheme : {"http", "https", "mailto", "javascript", "file", "smb"})
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        HelpDialog dialog;
        dialog.show();
        emit dialog.findChild<QLabel *>("content")->linkActivated(link);
        for (const char *scheme : {"http", "https", "mailto", "javascript", "file", "smb"})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(recorder.opened.first(), QUrl(link));
        QVERIFY(dialog.isVisible());
    }

    void oneDialogPerProcess()
    {
        HelpDialog *dialog = HelpDialog::instance();
        QVERIFY(dialog);
        QCOMPARE(HelpDialog::instance(), dialog);
        QVERIFY(!dialog->parent());
    }
};

QUIB_TEST_MAIN(TestHelpContent)
#include "tst_helpcontent.moc"
