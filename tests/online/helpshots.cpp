// Draws the help dialog with real content into PNG files, for a look at it:
// helpshots <folder> [hostile]. The default page, also with its headings
// selected across its rows of icons, a long Markdown page scrolled to its end
// (where a clipped strip would show), both again as the plain form shown when
// their build is late, an Arabic page with a picture wider than the dialog in
// the program's Arabic, as it opens and with a paragraph selected, and the
// hostile texts the service could send. Not a test; run it under an X server.
#include "foundation/config/config.h"
#include "foundation/util/lingeringthreads.h"
#include "online/help/helpbuild.h"
#include "online/help/helpcontentview.h"
#include "online/help/helpdialog.h"

#include "hostilehelp.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>

namespace {

QString longMarkdown()
{
    QString md = "# Frequently asked questions\n\n";
    for (int i = 1; i <= 14; ++i)
        md += QString("## Question %1\n\nHow do I map a key to the phone's screen, and why does the picture stay "
                      "black after the phone asks for permission? Answer number %1 explains it in a few lines, with "
                      "a [link to the tutorial](https://quib.zovo.example/a/l/tutorial-%1/).\n\n")
                  .arg(i);
    md += "Email: [support@quib.zovo.example](mailto:support@quib.zovo.example)\n";
    return md;
}

// A paragraph of Arabic over a picture wider than the dialog.
QString wideArabicPage()
{
    return QStringLiteral("<h2>الأسئلة الشائعة</h2><p>تحول الخرائط ضغطات المفاتيح إلى لمسات.</p>"
                          "<p>كل مشهد يحمل أزراره الخاصة.</p>"
                          "<p><img src=\"qrc:/assets/images/logo-f-bg-black.png\" width=\"1600\" height=\"160\"></p>");
}

// Selects from the start of the paragraph that holds `word` to the end of the
// one that holds `last` (the same one when empty) as a reader's drag does.
void selectParagraphs(HelpContentView *view, const QString &word, const QString &last = QString())
{
    const QTextBlock block = view->document()->find(word).block();
    QTextCursor start(block), end(last.isEmpty() ? block : view->document()->find(last).block());
    end.movePosition(QTextCursor::EndOfBlock);
    const QPoint from = view->cursorRect(start).center();
    const QPoint to = view->cursorRect(end).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

void shoot(const QString &content, int type, const QString &path, bool toEnd, const QString &selected = QString(),
           const QString &selectedTo = QString())
{
    Config::instance()->setHelpContent(QString::fromLatin1(content.toUtf8().toBase64()));
    Config::instance()->setHelpContentType(type);
    HelpDialog dialog;
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qWarning("helpshots: the dialog was not shown");
    // A long text is built off the GUI thread and shown when ready.
    auto *view = dialog.findChild<HelpContentView *>("content");
    if (!QTest::qWaitFor([view] { return view->isReady(); }, 20000))
        qWarning("helpshots: the text was not ready");
    QTest::qWait(200);
    if (toEnd) {
        for (QAbstractScrollArea *area : dialog.findChildren<QAbstractScrollArea *>())
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::qWait(100);
    }
    if (!selected.isEmpty()) {
        selectParagraphs(view, selected, selectedTo);
        QTest::qWait(100);
    }
    dialog.grab().save(path);
    // What a player sees: the window as the X server shows it, frame included.
    const QRect frame = dialog.frameGeometry().adjusted(-4, -4, 4, 4);
    QString screenPath = path;
    screenPath.replace(".png", "-screen.png");
    QGuiApplication::primaryScreen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(screenPath);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    QTemporaryDir config;
    qputenv("QUIB_USER_CONFIG_PATH", config.path().toLocal8Bit());
    qputenv("QUIB_SYS_CONFIG_PATH", config.path().toLocal8Bit());
    Config::instance()->init();

    shoot(QString::fromUtf8(QByteArray::fromBase64(Config::defaultHelpContent().toLatin1())), 1,
          folder + "/help-default.png", false);
    // Headings selected across the rows of icons between them.
    shoot(QString::fromUtf8(QByteArray::fromBase64(Config::defaultHelpContent().toLatin1())), 1,
          folder + "/help-default-selected.png", false, QStringLiteral("Full supported"),
          QStringLiteral("We will support later"));
    shoot(longMarkdown(), 2, folder + "/help-long-top.png", false);
    shoot(longMarkdown(), 2, folder + "/help-long-end.png", true);
    {
        // Builds as asked held until the deadline has passed: the plain forms.
        QSemaphore gate;
        HelpBuild::setBuildHook([&gate](HelpBuild::Form form) {
            if (form == HelpBuild::Form::AsRequested)
                gate.acquire();
        });
        shoot(QString::fromUtf8(QByteArray::fromBase64(Config::defaultHelpContent().toLatin1())), 1,
              folder + "/help-default-plain.png", false);
        shoot(longMarkdown(), 2, folder + "/help-long-plain-end.png", true);
        gate.release(100);
        HelpBuild::setBuildHook(nullptr);
    }
    {
        QTranslator arabic;
        if (arabic.load(":/i18n/quib_zovo_pc_ar"))
            QCoreApplication::installTranslator(&arabic);
        // The application takes its direction from the translation.
        if (!QTest::qWaitFor([] { return QGuiApplication::isRightToLeft(); }, 5000))
            qWarning("helpshots: the Arabic translation did not turn the windows right to left");
        shoot(wideArabicPage(), 1, folder + "/help-arabic-wide.png", false);
        shoot(wideArabicPage(), 1, folder + "/help-arabic-wide-selected.png", false, QStringLiteral("مشهد"));
        QCoreApplication::removeTranslator(&arabic);
    }
    const bool hostile = argc > 2 && QByteArray(argv[2]) == "hostile";
    if (hostile) {
        shoot(HostileHelp::imageOfZeroHtml(), 1, folder + "/help-img-html.png", false);
        shoot(HostileHelp::imageOfZeroMarkdown(), 2, folder + "/help-img-markdown.png", false);
        shoot(HostileHelp::nestedTables(20), 1, folder + "/help-nested-tables.png", false);
        for (const HostileHelp::Shape &shape : HostileHelp::growingShapes()) {
            const QString name = QString::fromLatin1(shape.name).replace(' ', '-');
            shoot(shape.make(2), shape.type, folder + "/help-" + name + ".png", false);
            shoot(shape.make(2), shape.type, folder + "/help-" + name + "-end.png", true);
        }
    }
    LingeringThreads::waitForAll(60000);
    return 0;
}
