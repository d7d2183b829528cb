#include "foundation/config/config.h"
#include "online/help/helpcontentview.h"
#include "online/help/helpdialog.h"
#include "online/help/helpdocument.h"
#include "online/help/helpermanager.h"

#include "hostilehelp.h"
#include "shownhelp.h"
#include "support/guiloopwatch.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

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

// Ends the process when the GUI thread does not come back within the bound: a
// frozen thread cannot fail a test by itself, and the freezes this guards
// against last minutes, or for ever on a FIFO. Qt's message handler may wait
// for the frozen thread, so the message goes straight to stderr.
class FreezeWatch
{
public:
    explicit FreezeWatch(int boundMs, const char *what)
        : m_thread([this, boundMs, what] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return m_released; })) {
                std::fprintf(stderr, "FAIL!  : %s: the GUI thread did not come back within %d ms\n", what, boundMs);
                std::_Exit(1);
            }
        })
    {}
    ~FreezeWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_released = false;
    std::thread m_thread;
};

// Names of the images a document holds, in order.
QStringList imageNames(const QTextDocument *document)
{
    QStringList names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}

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
        QTest::addColumn<QString>("shown");
        const QString html = "<h3>Hi</h3><a href=\"https://x.example/\">x</a>";
        const QString base64 = QString::fromLatin1(html.toUtf8().toBase64());
        QTest::newRow("rich text") << base64 << 1 << html << int(Qt::RichText) << "Hi\nx";
        QTest::newRow("markdown") << QString("IyBIaWxmZQoKw4RyZ2VyPw==") << 2 << QString::fromUtf8("# Hilfe\n\nÄrger?")
                                  << int(Qt::MarkdownText) << QString::fromUtf8("Hilfe\nÄrger?");
        QTest::newRow("plain 3") << base64 << 3 << html << int(Qt::PlainText) << html;
        QTest::newRow("plain 0") << base64 << 0 << html << int(Qt::PlainText) << html;
        QTest::newRow("empty keeps the form")
            << QString() << 1 << "## Email: [support@quib.zovo.example](mailto:support@quib.zovo.example)"
            << int(Qt::MarkdownText) << "Email: support@quib.zovo.example";
    }

    void dialogShowsStoredText()
    {
        QFETCH(QString, content);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QString, shown);
        Config::instance()->setHelpContent(content);
        Config::instance()->setHelpContentType(type);
        HelpDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("FAQ & Contact us"));
        QCOMPARE(dialog.size(), QSize(822, 622));
        auto *view = dialog.findChild<HelpContentView *>("content");
        QCOMPARE(view->text(), text);
        QCOMPARE(int(view->textFormat()), format);
        QCOMPARE(view->rendering(), HelpDocument::Rendering::AsRequested);
        QCOMPARE(view->document()->toPlainText(), shown);
    }

    void defaultPageShows()
    {
        HelpDialog dialog;
        auto *view = dialog.findChild<HelpContentView *>("content");
        QCOMPARE(view->textFormat(), Qt::RichText);
        QVERIFY(view->text().contains("mailto:"));
        // The game badges are our own embedded images, and they load.
        const QStringList images = imageNames(view->document());
        QCOMPARE(images.size(), 8);
        for (const QString &name : images) {
            QVERIFY2(name.startsWith("qrc:/assets/images/games/"), qPrintable(name));
            QVERIFY(!view->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().isNull());
        }
    }

    // Texts that froze the program for seconds to minutes, or for ever, open at
    // once and show their words. The FIFO has no writer: opening it would block.
    void hostileTextsOpen_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("words");
        const QStringList around = {"Before the image.", "After the image."};
        QTest::newRow("html img of /dev/zero") << HostileHelp::imageOfZeroHtml() << 1 << around;
        QTest::newRow("markdown img of /dev/zero") << HostileHelp::imageOfZeroMarkdown() << 2 << around;
        QTest::newRow("tables 16 deep") << HostileHelp::nestedTables(16) << 1
                                        << QStringList{"deepest cell", "level 1", "level 16"};
        QTest::newRow("tables 20 deep") << HostileHelp::nestedTables(20) << 1
                                        << QStringList{"deepest cell", "level 1", "level 20"};
        QTest::newRow("html img of a fifo")
            << "<p>Before the image.</p><img src=\"%FIFO%\"><p>After the image.</p>" << 1 << around;
        QTest::newRow("style sheet of a fifo")
            << "<html><head><link rel=\"stylesheet\" href=\"%FIFO%\"></head><body><p>Styled text</p></body></html>" << 1
            << QStringList{"Styled text"};
        QTest::newRow("background of a fifo")
            << "<table background=\"%FIFO%\"><tr><td style=\"background-image:url(%FIFO%)\">In a cell</td></tr></table>"
            << 1 << QStringList{"In a cell"};
    }

    void hostileTextsOpen()
    {
        QFETCH(QString, content);
        QFETCH(int, type);
        QFETCH(QStringList, words);
        const QString fifo = m_dir->path() + "/help.fifo";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        content.replace("%FIFO%", fifo);
        Config::instance()->setHelpContent(QString::fromLatin1(content.toUtf8().toBase64()));
        Config::instance()->setHelpContentType(type);

        HelpDialog dialog;
        auto *view = dialog.findChild<HelpContentView *>("content");
        {
            FreezeWatch watch(5000, QTest::currentDataTag());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Lays out and paints all of it, not only what is in view.
            QVERIFY(!view->viewport()->grab(QRect(QPoint(0, 0), view->document()->size().toSize())).isNull());
        }
        const QString shown = view->document()->toPlainText();
        for (const QString &word : words)
            QVERIFY2(shown.contains(word), qPrintable(shown.left(400)));
        for (const QString &name : imageNames(view->document()))
            QVERIFY2(name.startsWith("qrc:/assets/images/"), qPrintable(name));
    }

    // Texts whose parsing or layout grows faster than their length, each
    // inside every cap of structure, come from the service and are shown
    // through the real dialog (as asked, or as plain text in their place)
    // within a second of work, and the GUI loop never stands for long.
    void growingShapesShowInBoundedWork_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("word");
        for (const HostileHelp::Shape &shape : HostileHelp::growingShapes())
            QTest::newRow(shape.name) << shape.make(2) << shape.type << QString::fromUtf8(shape.word);
        QTest::newRow("a short page") << QString("# Help\n\nShort.\n") << 2 << QString("Short.");
    }

    void growingShapesShowInBoundedWork()
    {
        QFETCH(QString, content);
        QFETCH(int, type);
        QFETCH(QString, word);
        const HelpDocument::Limits limits;
        QVERIFY(content.size() <= (type == 3 ? limits.maxPlainChars : limits.maxMarkupChars));
        const QJsonObject reply{{"res_code", 200},
                                {"editDate", 1},
                                {"contentType", type},
                                {"content", QString::fromLatin1(content.toUtf8().toBase64())}};
        m_web.setReply("/api/v1/helpcontent/", Reply::json(QJsonDocument(reply).toJson()));
        QCOMPARE(fetch().value(0).toBool(), true);

        // What once took minutes ends the process rather than the run.
        FreezeWatch freeze(60000, QTest::currentDataTag());
        QuibTest::GuiLoopWatch watch;
        HelpDialog dialog;
        dialog.show();
        auto *view = dialog.findChild<HelpContentView *>("content");
        QVERIFY(HostileHelp::waitUntilShown(view, 20000));
        qInfo("%.0f ms of work, longest gap %lld ms (%.0f ms of its own work), %s", watch.cpuMs(), watch.longestGapMs(),
              watch.longestWorkGapMs(), view->rendering() == HelpDocument::Rendering::PlainText ? "plain" : "as asked");
        QVERIFY2(watch.cpuMs() < 1000 * QuibTest::kInstrumentedSlowdown, qPrintable(QString::number(watch.cpuMs())));
        // The loop's longest stand in the GUI thread's own time: the wall clock
        // on a loaded machine also counts the time other programs ran.
        QVERIFY2(watch.longestWorkGapMs() <= 100 * QuibTest::kInstrumentedSlowdown,
                 qPrintable(QString::number(watch.longestWorkGapMs())));
        QVERIFY(view->document()->toPlainText().contains(word));
    }

    // What passes a limit comes out as plain text; what stays inside keeps its
    // markup. Each limit is checked on both of its sides.
    void documentLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("plain");
        const HelpDocument::Limits limits;
        const auto tables = [](int depth) {
            QString html = "x";
            for (int i = 0; i < depth; ++i)
                html = "<table><tr><td>" + html + "</td></tr></table>";
            return html;
        };
        QTest::newRow("tables at the depth limit") << tables(limits.maxTableDepth) << int(Qt::RichText) << false;
        QTest::newRow("tables past it") << tables(limits.maxTableDepth + 1) << int(Qt::RichText) << true;
        QTest::newRow("elements at the depth limit")
            << QString("<div>").repeated(limits.maxElementDepth) + "x" << int(Qt::RichText) << false;
        QTest::newRow("elements past it")
            << QString("<b>").repeated(limits.maxElementDepth + 1) + "x" << int(Qt::RichText) << true;
        QTest::newRow("closed elements do not add up")
            << QString("<div><b>x</b></div>").repeated(3000) << int(Qt::RichText) << false;
        QTest::newRow("unclosed paragraphs end each other")
            << QString("<p>x").repeated(500) << int(Qt::RichText) << false;
        QTest::newRow("elements past the limit in markdown")
            << QString("<span>").repeated(limits.maxElementDepth + 1) + "x" << int(Qt::MarkdownText) << true;
        QTest::newRow("a small style sheet")
            << "<style>p { color: red } b, i { color: blue }</style>" + QString("<p>x</p>").repeated(200)
            << int(Qt::RichText) << false;
        QTest::newRow("style sheet times elements past the limit")
            << "<style>" + QString("p.a b { color: red }\n").repeated(1500) + "</style>" +
                   QString("<p>x</p>").repeated(300)
            << int(Qt::RichText) << true;
        QTest::newRow("markdown at the size limit")
            << QString("word ").repeated(limits.maxMarkupChars / 5) << int(Qt::MarkdownText) << false;
        QTest::newRow("markdown past it")
            << QString("word ").repeated(limits.maxMarkupChars / 5 + 1) << int(Qt::MarkdownText) << true;
        QTest::newRow("many small tables")
            << QString("<table><tr><td>a</td><td>b</td></tr></table>").repeated(500) << int(Qt::RichText) << false;
        // Work the parser does in time that grows with its square, on both
        // sides of its budget.
        QTest::newRow("backtick runs in one paragraph")
            << QString("`a``").repeated(200) << int(Qt::MarkdownText) << false;
        QTest::newRow("backtick runs past the budget")
            << QString("`a``").repeated(2000) << int(Qt::MarkdownText) << true;
        QTest::newRow("backtick runs in many paragraphs")
            << QString("`a`` `a``\n\n").repeated(2000) << int(Qt::MarkdownText) << false;
        QTest::newRow("emphasis marks past the budget")
            << QString("a*").repeated(8000) << int(Qt::MarkdownText) << true;
        QTest::newRow("emphasis nested around a paragraph")
            << QString("a*").repeated(280) + QString("a\u05d0").repeated(1000) + QString("a*").repeated(280)
            << int(Qt::MarkdownText) << true;
        QTest::newRow("a list of 500 items")
            << QString("- [item](https://x.example/) *one*\n").repeated(500) << int(Qt::MarkdownText) << false;
        QTest::newRow("lines of one paragraph past the budget")
            << QString("a\n").repeated(8000) << int(Qt::MarkdownText) << true;
        QTest::newRow("a table of 100 rows")
            << "|a|b|\n|-|-|\n" + QString("|x|y|\n").repeated(100) << int(Qt::MarkdownText) << false;
        QTest::newRow("a table of 3000 rows")
            << "|a|b|\n|-|-|\n" + QString("|x|y|\n").repeated(3000) << int(Qt::MarkdownText) << true;
        QTest::newRow("selectors against a long class attribute")
            << "<style>" + QString(".a{color:red}").repeated(500) + "</style><p class=\"" +
                   QString("w ").repeated(20000) + "\">x</p>"
            << int(Qt::RichText) << true;
        // Layout work.
        QTest::newRow("mixed directions in one block")
            << "<p>" + QString("a\u05d0").repeated(5000) + "</p>" << int(Qt::RichText) << true;
        QTest::newRow("mixed directions in many blocks")
            << QString("<p>a\u05d0a\u05d0 words</p>").repeated(500) << int(Qt::RichText) << false;
        QTest::newRow("many tables inside a deep one")
            << tables(5).replace("x", QString("<table><tr><td>a</td></tr></table>").repeated(2000)) << int(Qt::RichText)
            << true;
    }

    void documentLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(bool, plain);
        HelpDocument document;
        const HelpDocument::Rendering rendering = document.setContent(text, Qt::TextFormat(format));
        QCOMPARE(rendering == HelpDocument::Rendering::PlainText, plain);
        if (plain)
            QCOMPARE(document.rootFrame()->childFrames().size(), 0);
    }

    // Plain text is laid out a line at a time: long lines are wrapped, and
    // what would pass the layout budget is cut, with a last line saying so.
    // What is shown is the text, in its order.
    void plainTextIsWrappedAndCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short lines") << QString("A line of words.\n").repeated(100) << false;
        QTest::newRow("one long line") << QString("words ").repeated(5000) << false;
        QTest::newRow("one long word") << QString(30000, QLatin1Char('x')) << false;
        QTest::newRow("past the budget") << QString("words ").repeated(40000) << true;
        QTest::newRow("mixed directions past the budget") << QString("a\u05d0").repeated(20000) << true;
    }

    void plainTextIsWrappedAndCut()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        const HelpDocument::Limits limits;
        HelpDocument document;
        document.setContent(text, Qt::PlainText);
        QCOMPARE(document.isCut(), cut);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            QVERIFY(block.text().remove(QChar(0x200B)).size() <= limits.maxPlainLine);
        QString shown = document.toPlainText();
        if (cut) {
            QVERIFY(shown.endsWith(QChar(0x2026)));
            shown.chop(1);
        }
        shown.remove(QChar(0x200B)).remove('\n');
        QString expected = text;
        expected.remove('\n');
        QVERIFY2(cut ? expected.startsWith(shown) && shown.size() > 1000 : expected == shown,
                 qPrintable(QString("%1 of %2 shown").arg(shown.size()).arg(expected.size())));
    }

    // Only our own embedded images stay; each name form Qt reads as a resource
    // is accepted, everything else is dropped before layout.
    void images_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("kept");
        QTest::newRow("qrc:/") << "qrc:/assets/images/games/ff.png" << true;
        QTest::newRow(":/") << ":/assets/images/games/ff.png" << true;
        QTest::newRow("://") << "://assets/images/games/ff.png" << true;
        QTest::newRow("device") << "/dev/zero" << false;
        QTest::newRow("file url") << "file:///dev/zero" << false;
        QTest::newRow("relative") << "assets/images/games/ff.png" << false;
        QTest::newRow("web") << "https://quib.zovo.example/a.png" << false;
        QTest::newRow("climbing out") << "qrc:/assets/images/../../dev/zero" << false;
        QTest::newRow("encoded climb") << "qrc:/assets/images/%2e%2e/%2e%2e/dev/zero" << false;
        QTest::newRow("other resource") << ":/i18n/quib_zovo_pc_en.qm" << false;
        QTest::newRow("missing image") << "qrc:/assets/images/nothing-here.png" << false;
    }

    void images()
    {
        QFETCH(QString, source);
        QFETCH(bool, kept);
        for (const Qt::TextFormat format : {Qt::RichText, Qt::MarkdownText}) {
            HelpDocument document;
            const QString text = format == Qt::RichText ? "<p>a</p><img src=\"" + source + "\" width=99999><p>b</p>"
                                                        : "a\n\n![alt](" + source + ")\n\nb\n";
            document.setContent(text, format);
            const QStringList names = imageNames(&document);
            QCOMPARE(names.size(), kept ? 1 : 0);
            QVERIFY(document.toPlainText().contains('a') && document.toPlainText().contains('b'));
            if (kept) {
                QCOMPARE(names.first(), QString("qrc:/assets/images/games/ff.png"));
                QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl(names.first())).value<QImage>().isNull());
            }
        }
    }

    // A word longer than a line is laid out in time that grows with the square
    // of its length: it gets a break opportunity every so often. No-break
    // spaces join letters into one word: no line may break at them.
    void longRunsGetBreaks_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("letters") << QString(40000, QLatin1Char('a'));
        QTest::newRow("no-break spaces") << QString("a\u00a0").repeated(20000);
        QTest::newRow("figure spaces") << QString("a\u2007").repeated(20000);
        QTest::newRow("narrow no-break spaces") << QString("a\u202f").repeated(20000);
    }

    void longRunsGetBreaks()
    {
        QFETCH(QString, word);
        const HelpDocument::Limits limits;
        for (const Qt::TextFormat format : {Qt::RichText, Qt::MarkdownText, Qt::PlainText}) {
            HelpDocument document;
            document.setContent("<b>" + word + "</b>", format);
            // A line break, a space, or a break opportunity put in (HTML makes
            // a figure space an ordinary one).
            const QStringList runs = document.toPlainText().split(QRegularExpression("[\u200b\n ]"));
            QVERIFY2(runs.size() >= word.size() / limits.maxUnbrokenRun, qPrintable(QString::number(runs.size())));
            for (const QString &run : runs)
                QVERIFY(run.size() <= limits.maxUnbrokenRun + 3);
            QCOMPARE(runs.join(QString()).count('a'), word.count('a'));
        }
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
        emit dialog.findChild<HelpContentView *>("content")->linkActivated(link);
        for (const char *scheme : {"http", "https", "mailto", "javascript", "file", "smb"})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(recorder.opened.first(), QUrl(link));
        QVERIFY(dialog.isVisible());
    }

    // A click on a link in the page reaches the desktop through the dialog.
    void clickedLinkOpens()
    {
        const QString page = "<p>Read the <a href=\"https://quib.zovo.example/tutorial\">tutorial</a> first.</p>";
        Config::instance()->setHelpContent(QString::fromLatin1(page.toUtf8().toBase64()));
        Config::instance()->setHelpContentType(1);
        LinkRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        HelpDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *view = dialog.findChild<HelpContentView *>("content");
        QTextCursor cursor = view->document()->find("tutorial");
        cursor.setPosition(cursor.selectionStart() + 3);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->cursorRect(cursor).center());
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl("https://quib.zovo.example/tutorial")});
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
