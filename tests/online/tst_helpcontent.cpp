#include "foundation/config/config.h"
#include "foundation/util/lingeringthreads.h"
#include "online/help/helpbuild.h"
#include "online/help/helpcontentview.h"
#include "online/help/helpdialog.h"
#include "online/help/helpdocument.h"
#include "online/help/helpermanager.h"
#include "online/help/helpplaintext.h"

#include "hostilehelp.h"
#include "shownhelp.h"
#include "support/guiloopwatch.h"
#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QThread>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// The dialog's view once its text is shown (bounded).
HelpContentView *shownView(HelpDialog *dialog)
{
    auto *view = dialog->findChild<HelpContentView *>("content");
    return QTest::qWaitFor([view] { return view->isReady(); }, 20000) ? view : nullptr;
}

using HostileHelp::HeldBuilds;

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

    void cleanup()
    {
        Config::resetForTesting();
        HelpBuild::setLimits(HelpDocument::Limits());
        // What a test left being built ends before the next one counts.
        QVERIFY(LingeringThreads::waitForAll(120000));
    }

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
        HelpContentView *view = shownView(&dialog);
        QVERIFY(view);
        QCOMPARE(view->text(), text);
        QCOMPARE(int(view->textFormat()), format);
        QCOMPARE(view->rendering(), HelpDocument::Rendering::AsRequested);
        QCOMPARE(view->document()->toPlainText(), shown);
    }

    void defaultPageShows()
    {
        HelpDialog dialog;
        HelpContentView *view = shownView(&dialog);
        QVERIFY(view);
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
        HelpContentView *view = nullptr;
        {
            // The freezes this guards against last minutes or for ever; a
            // first window on a loaded machine under the sanitizers takes
            // seconds to appear.
            FreezeWatch watch(30000, QTest::currentDataTag());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog, 20000));
            view = shownView(&dialog);
            QVERIFY(view);
            QVERIFY(HostileHelp::scrollToEnd(view));
        }
        const QString shown = view->document()->toPlainText();
        for (const QString &word : words)
            QVERIFY2(shown.contains(word), qPrintable(shown.left(400)));
        for (const QString &name : imageNames(view->document()))
            QVERIFY2(name.startsWith("qrc:/assets/images/"), qPrintable(name));
    }

    // Texts whose parsing, layout or painting grows faster than their length,
    // each inside every cap, come from the service and are shown through the
    // real dialog: the GUI loop never stands for long in its own thread's time
    // (opening, showing the text, scrolling to its end), and the text, or its
    // plain form in its place, is there within a second.
    void shapesShowWithinTheDeadline_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("word");
        for (const HostileHelp::Shape &shape : HostileHelp::growingShapes())
            QTest::newRow(shape.name) << shape.make(2) << shape.type << QString::fromUtf8(shape.word);
        QTest::newRow("a short page") << QString("# Help\n\nShort.\n") << 2 << QString("Short.");
    }

    void shapesShowWithinTheDeadline()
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

        FreezeWatch freeze(60000, QTest::currentDataTag());
        QuibTest::GuiLoopWatch watch;
        QElapsedTimer clock;
        clock.start();
        HelpDialog dialog;
        dialog.show();
        auto *view = dialog.findChild<HelpContentView *>("content");
        const qint64 shownMs = HostileHelp::waitUntilShown(view, clock, 20000);
        QVERIFY(HostileHelp::scrollToEnd(view));
        qInfo("shown after %lld ms (%s), longest stand of the GUI loop %lld ms (%.0f ms of its own work)", shownMs,
              view->rendering() == HelpDocument::Rendering::PlainText ? "plain" : "as asked", watch.longestGapMs(),
              watch.longestWorkGapMs());
        QVERIFY2(shownMs >= 0 && shownMs <= 1000 * HostileHelp::kSlowerClock, qPrintable(QString::number(shownMs)));
        // In the GUI thread's own time: the wall clock on a loaded machine also
        // counts the time other programs ran.
        QVERIFY2(watch.longestWorkGapMs() <= 100 * QuibTest::kInstrumentedSlowdown,
                 qPrintable(QString::number(watch.longestWorkGapMs())));
        QVERIFY(view->document()->toPlainText().remove(QChar(0x200B)).contains(word));
    }

    // A text that is not built within the deadline gives way to its plain
    // form, and what comes later is dropped; one built in time keeps its
    // markup past the deadline.
    void lateTextGivesWayToItsPlainForm_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("late") << true;
        QTest::newRow("in time") << false;
    }

    void lateTextGivesWayToItsPlainForm()
    {
        QFETCH(bool, late);
        HeldBuilds held(late ? HelpBuild::Form::AsRequested : HelpBuild::Form::Fallback);
        HelpContentView view;
        view.resize(400, 300);
        view.show();
        view.setDeadline(300);
        QElapsedTimer clock;
        clock.start();
        view.setContent("<h2>Title</h2><p>Some <b>bold</b> words.</p>", Qt::RichText);
        QVERIFY(QTest::qWaitFor([&] { return view.isReady(); }, 10000 * HostileHelp::kSlowerClock));
        // Not before its deadline (a timer may round a millisecond or two).
        if (late)
            QVERIFY2(clock.elapsed() >= 295, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(400);
        held.release();
        QVERIFY(LingeringThreads::waitForAll(10000 * HostileHelp::kSlowerClock));
        QTest::qWait(50);
        QCOMPARE(view.rendering(), late ? HelpDocument::Rendering::PlainText : HelpDocument::Rendering::AsRequested);
        // The plain form has the words, not the tags; as asked, a heading and bold.
        QCOMPARE(view.document()->toPlainText().simplified(), QString("Title Some bold words."));
        QCOMPARE(view.document()->rootFrame()->firstCursorPosition().blockFormat().headingLevel(), late ? 0 : 2);
    }

    // Closing or deleting the dialog while its text is still being built
    // returns at once, whether the build is held up before Qt or busy inside
    // Qt's parser; the build ends on its own and its result goes nowhere.
    void closingNeverWaits_data()
    {
        QTest::addColumn<bool>("inQt");
        QTest::newRow("held before Qt") << false;
        QTest::newRow("inside Qt") << true;
    }

    void closingNeverWaits()
    {
        QFETCH(bool, inQt);
        std::unique_ptr<HeldBuilds> held;
        if (inQt) {
            // A list Qt reads in time that grows with the square of its items,
            // let through without a budget: a second or more of Qt's work.
            HelpDocument::Limits unlimited;
            unlimited.maxParseWork = unlimited.maxLayoutWork = std::numeric_limits<qint64>::max() / 4;
            HelpBuild::setLimits(unlimited);
            Config::instance()->setHelpContent(QString::fromLatin1(HostileHelp::htmlList(1).toUtf8().toBase64()));
            Config::instance()->setHelpContentType(1);
        } else {
            held = std::make_unique<HeldBuilds>(HelpBuild::Form::AsRequested);
            Config::instance()->setHelpContent(QString::fromLatin1(QByteArray("<p>Held.</p>").toBase64()));
            Config::instance()->setHelpContentType(1);
        }
        auto *dialog = new HelpDialog;
        dialog->show();
        QTest::qWait(300);
        QVERIFY(HelpBuild::running() > 0);
        QElapsedTimer clock;
        clock.start();
        dialog->close();
        const qint64 closedMs = clock.elapsed();
        delete dialog;
        const qint64 deletedMs = clock.elapsed();
        const int stillRunning = HelpBuild::running();
        qInfo("closed in %lld ms, deleted in %lld ms, %d builds running", closedMs, deletedMs, stillRunning);
        // The build outlived the dialog: the delete did not wait for it (a held
        // one cannot end before it is let go; one inside Qt has a second or
        // more of work left). A wall-clock bound would also count the time a
        // loaded machine gives other programs.
        QVERIFY2(stillRunning > 0, qPrintable(QStringLiteral("deleted in %1 ms").arg(deletedMs)));
        if (held)
            held->release();
        QVERIFY(LingeringThreads::waitForAll(120000));
        // What the build would have handed over finds nobody.
        QTest::qWait(50);
    }

    // A document laid out on a builder thread that has ended paints on the GUI
    // thread exactly as one built and laid out here: its text in several
    // scripts reaches fonts the builder thread loaded and let go of.
    void builtElsewherePaintsTheSame()
    {
        const QString html = QString::fromUtf8(
            "<h2>Help \u2713</h2><p>Latin with <b>bold</b> and <i>italic</i>, \u05e2\u05d1\u05e8\u05d9\u05ea 123, "
            "\u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u0664\u0665, \u4e2d\u6587 \ud55c\uad6d\uc5b4, "
            "a\u0301\u0302 x.</p><ul><li>one</li><li><a href='https://x.example/'>link</a></li></ul>"
            "<table border=1><tr><td>a</td><td>\u05d1</td></tr></table><p><sub>sub</sub> <sup>sup</sup> "
            "<span style='font-size:20pt'>big</span> <code>code()</code></p>");
        HelpDocument here;
        here.setContent(html, Qt::RichText);
        here.layOut(500);
        const auto paint = [](QTextDocument *document) {
            QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            document->drawContents(&painter, QRectF(0, 0, 500, 300));
            return image;
        };
        const QImage expected = paint(&here);
        for (int round = 0; round < 3; ++round) {
            HelpDocument *built = nullptr;
            QThread *builder = QThread::create([&built, html] {
                auto *document = new HelpDocument;
                document->setContent(html, Qt::RichText);
                document->layOut(500);
                document->handOver(QCoreApplication::instance()->thread());
                built = document;
            });
            builder->start();
            QVERIFY(builder->wait(60000));
            delete builder;
            QCOMPARE(paint(built), expected);
            delete built;
        }
    }

    // A new width keeps the text shown as it is laid out (the GUI thread lays
    // out nothing) until the text built for the new width takes its place.
    void newWidthIsBuiltBesideTheShownText()
    {
        HelpContentView view;
        view.resize(500, 300);
        view.show();
        view.setContent(QString("Words that wrap at the width of the view. ").repeated(200), Qt::PlainText);
        QVERIFY(QTest::qWaitFor([&] { return view.isReady(); }, 20000));
        const HelpDocument *first = view.document();
        QCOMPARE(int(first->textWidth()), view.pageWidth());
        view.resize(300, 300);
        QCoreApplication::processEvents();
        QCOMPARE(view.document(), first);
        QVERIFY(QTest::qWaitFor([&] { return view.document() != first; }, 20000));
        QCOMPARE(int(view.document()->textWidth()), view.pageWidth());
        QVERIFY(view.isReady());
        QCOMPARE(view.rendering(), HelpDocument::Rendering::AsRequested);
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
        // Qt adds each list item in work that grows with the items before it.
        QTest::newRow("an HTML list of 3000 items")
            << "<ol>" + QString("<li>a").repeated(3000) + "</ol>" << int(Qt::RichText) << false;
        QTest::newRow("an HTML list of 5000 items")
            << "<ul>" + QString("<li>a</li>").repeated(5000) + "</ul>" << int(Qt::RichText) << true;
        QTest::newRow("a numbered Markdown list of 3000 items")
            << QString("1. a\n").repeated(3000) << int(Qt::MarkdownText) << false;
        QTest::newRow("a numbered Markdown list of 5000 items")
            << QString("1) a\n").repeated(5000) << int(Qt::MarkdownText) << true;
        // Qt keeps a table as rows times columns: spans make a short text a
        // grid of millions (seconds and hundreds of megabytes to read).
        QTest::newRow("rows spanning 50 columns")
            << "<table>" + QString("<tr><td colspan=50>x</td></tr>").repeated(20) + "</table>" << int(Qt::RichText)
            << false;
        QTest::newRow("rows spanning 100000 columns")
            << "<table>" + QString("<tr><td colspan=\"100000\">x</td></tr>").repeated(100) + "</table>"
            << int(Qt::RichText) << true;
        QTest::newRow("cells spanning 1000 rows")
            << "<table>" + QString("<tr><td rowspan=1000>x</td><td>y</td></tr>").repeated(1000) + "</table>"
            << int(Qt::RichText) << true;
        QTest::newRow("spanning rows without a table")
            << "<div>" + QString("<tr><td colspan=100000>x</td></tr>").repeated(100) + "</div>" << int(Qt::RichText)
            << true;
        QTest::newRow("a spanning table in markdown")
            << "Text\n\n<table>" + QString("<tr><td colspan=100000>x</td></tr>").repeated(100) + "</table>\n"
            << int(Qt::MarkdownText) << true;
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
        QTest::newRow("no source") << "" << false;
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

    // Floods of zero-width characters (combining marks on one letter,
    // joiners, direction marks, as characters or as references) keep 30 in a
    // row, Unicode's stream-safe limit: each is a glyph drawn and hit-tested
    // where one letter stands. Marks of ordinary text stay.
    void zeroWidthFloodsAreThinned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::addColumn<int>("kept");
        QTest::newRow("marks on letters") << ("a" + QString(3000, QChar(0x0301))).repeated(3) + " end" << false << 90;
        QTest::newRow("joiners") << "x" + QString(5000, QChar(0x200D)) + "y" << false << 30;
        QTest::newRow("direction marks as references") << "x" + QString("&#x200e;").repeated(2000) + "y" << true << 30;
        QTest::newRow("marks as references") << "a" + QString("&#769;").repeated(2000) << true << 30;
        QTest::newRow("ordinary text")
            << QString::fromUtf8("Tie\u0302\u0301ng Vie\u0323\u0302t \u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd")
            << false << 7;
    }

    void zeroWidthFloodsAreThinned()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QFETCH(int, kept);
        const QVector<Qt::TextFormat> formats =
            html ? QVector<Qt::TextFormat>{Qt::RichText}
                 : QVector<Qt::TextFormat>{Qt::RichText, Qt::MarkdownText, Qt::PlainText};
        for (const Qt::TextFormat format : formats) {
            for (const bool fallback : {false, true}) {
                HelpDocument document;
                if (fallback)
                    document.setFallback(text, format);
                else
                    document.setContent(text, format);
                int zeroWidth = 0;
                for (const QChar c : document.toPlainText()) {
                    const QChar::Category category = c.category();
                    zeroWidth +=
                        c != QChar(0x200B) && (category == QChar::Mark_NonSpacing ||
                                               category == QChar::Mark_Enclosing || category == QChar::Other_Format);
                }
                QVERIFY2(zeroWidth == kept, qPrintable(QString("format %1%2: %3 kept")
                                                           .arg(int(format))
                                                           .arg(fallback ? " (plain form)" : "")
                                                           .arg(zeroWidth)));
            }
        }
    }

    // Break opportunities go into the text shown, never into a link's address.
    void linkAddressesStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        const QString address = "https://x.example/" + QString(300, QLatin1Char('a'));
        const QString shown = QString(300, QLatin1Char('b'));
        QTest::newRow("html") << "<p><a href=\"" + address + "\">" + shown + "</a></p>" << int(Qt::RichText);
        QTest::newRow("markdown inline") << "[" + shown + "](" + address + " \"title\")" << int(Qt::MarkdownText);
        QTest::newRow("markdown reference") << "[" + shown + "][r]\n\n[r]: " + address << int(Qt::MarkdownText);
    }

    void linkAddressesStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        HelpDocument document;
        QCOMPARE(document.setContent(text, Qt::TextFormat(format)), HelpDocument::Rendering::AsRequested);
        QTextCursor link = document.find(QString(100, QLatin1Char('b')));
        QVERIFY(!link.isNull());
        QCOMPARE(link.charFormat().anchorHref(), "https://x.example/" + QString(300, QLatin1Char('a')));
        QVERIFY(document.toPlainText().contains(QChar(0x200B)));
    }

    // What a selection copies, by the shape of the page around it: the words,
    // a line break between paragraphs and table rows, a tab between cells,
    // nothing for the document's marks of frames and images, a table a
    // selection reaches into taken whole.
    void selectionCopiesWhatTheReaderSees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        // From where the first words stand to the end of the second.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nested tables")
            << "<p>Before.</p><table border=1><tr><td>Outer one<table border=1><tr><td>Inner a</td><td>Inner "
               "b</td></tr></table></td><td>Outer two</td></tr></table><p>After.</p>"
            << int(Qt::RichText) << "Before."
            << "After."
            << "Before.\nOuter one\nInner a\nInner b\nOuter two\nAfter.";
        QTest::newRow("cells across a cell of two rows")
            << "<table border=1><tr><td rowspan=2>Tall</td><td>Top</td><td>Top right</td></tr><tr><td>Bottom</td>"
               "<td>Bottom right</td></tr></table>"
            << int(Qt::RichText) << "Tall"
            << "Bottom right"
            << "Tall\nTop\nTop right\nBottom\nBottom right";
        QTest::newRow("from a cell out of its table")
            << "<table><tr><td>W</td><td>Forward</td></tr></table><p>After the table.</p>" << int(Qt::RichText)
            << "Forward"
            << "After"
            << "W\nForward\nAfter";
        QTest::newRow("a line break in a paragraph")
            << "<p>First line<br>second line</p><p>Next one</p>" << int(Qt::RichText) << "First"
            << "Next one"
            << "First line\nsecond line\nNext one";
        QTest::newRow("markdown list and table")
            << "# Keys\n\n- W walks\n- Space jumps\n\n| Key | Does |\n|---|---|\n| W | walk |\n\nThe end.\n"
            << int(Qt::MarkdownText) << "Keys"
            << "The end."
            << "Keys\nW walks\nSpace jumps\nKey\nDoes\nW\nwalk\nThe end.";
        QTest::newRow("a long run offered breaks")
            << "<p>Run " + QString(500, QLatin1Char('a')) + " end</p>" << int(Qt::RichText) << "Run"
            << "end"
            << "Run " + QString(500, QLatin1Char('a')) + " end";
    }

    void selectionCopiesWhatTheReaderSees()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        HelpDocument document;
        QCOMPARE(document.setContent(text, Qt::TextFormat(format)), HelpDocument::Rendering::AsRequested);
        const QTextCursor first = document.find(from, 0, QTextDocument::FindCaseSensitively);
        const QTextCursor second = document.find(to, first, QTextDocument::FindCaseSensitively);
        QVERIFY(!first.isNull() && !second.isNull());
        QTextCursor selection(&document);
        selection.setPosition(first.selectionStart());
        selection.setPosition(second.selectionEnd(), QTextCursor::KeepAnchor);
        QCOMPARE(HelpPlainText::ofSelection(selection), expected);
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

    // A click on a link in the page reaches the desktop through the dialog; a
    // drag selects text instead, which copies as the reader sees it.
    void clickedLinkOpensDraggedTextCopies()
    {
        const QString page = "<p>Read the <a href=\"https://quib.zovo.example/tutorial\">tutorial</a> first.</p>";
        Config::instance()->setHelpContent(QString::fromLatin1(page.toUtf8().toBase64()));
        Config::instance()->setHelpContentType(1);
        LinkRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        HelpDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        HelpContentView *view = shownView(&dialog);
        QVERIFY(view);
        const auto at = [view](const QString &word, int offset) {
            QTextCursor cursor = view->document()->find(word);
            cursor.setPosition(cursor.selectionStart() + offset);
            return view->cursorRect(cursor).center();
        };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at("tutorial", 3));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl("https://quib.zovo.example/tutorial")});

        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at("Read", 0));
        // QTest moves the pointer of the X server, which knows of no button held.
        for (const QPoint &pos : {at("tutorial", 3), at("first", 5)}) {
            QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &move);
        }
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at("first", 5));
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(view->selectedText(), QString("Read the tutorial first"));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Read the tutorial first"));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->selectedText(), QString("Read the tutorial first."));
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
