// Selecting the help text as a reader does, with the mouse of the X server
// (XTest) on an X server of the test's own with a window manager: clicks,
// Shift with a click or a drag, double and triple clicks in the server's own
// time, and the copy by Ctrl+C or the view's menu, read back from the X
// server's clipboard and primary selection as another program pastes them.
// In a left-to-right and a right-to-left language (the program's Arabic), on
// pages narrower and wider than the view, and on pages of headings, rows of
// icons, tables and pictures.

#include "foundation/config/config.h"
#include "foundation/util/lingeringthreads.h"
#include "online/help/helpbuild.h"
#include "online/help/helpcontentview.h"
#include "online/help/helpdialog.h"

#include "support/privatexmain.h"
#include "support/xkeyboard.h"
#include "support/xmouse.h"
#include "support/xselection.h"

#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>

#include <memory>

namespace {

constexpr int kBoundMs = 20000;

// The three paragraphs of each page, in the language of its readers; no word
// is in two places.
const QStringList kEnglish = {QStringLiteral("Maps turn keyboard presses into touches."),
                              QStringLiteral("Every scene holds its own buttons."),
                              QStringLiteral("Scenes switch by a hot key.")};
const QStringList kArabic = {QStringLiteral("تحول الخرائط ضغطات المفاتيح إلى لمسات."),
                             QStringLiteral("كل مشهد يحمل أزراره الخاصة."),
                             QStringLiteral("تتبدل المشاهد بمفتاح سريع.")};

// A place in the page: a paragraph, a word of it (counted from the
// paragraph's start in reading order), and a letter of the word (-1: its end).
// Paragraph 3 is where the text ends.
struct Point
{
    int paragraph;
    int word;
    int letter;
};

enum class Action { Click, ShiftClick, DoubleClick, TripleClick, Drag, ShiftDrag, DoubleClickDrag };

struct Step
{
    Action action;
    Point at;
    // Where a drag ends.
    Point to = {0, 0, 0};
};

using Steps = QVector<Step>;

// A place in a page by its words: where `words` first stand, `letter` letters
// in (-1: after their end).
struct Place
{
    QString words;
    int letter;
};

struct Span
{
    Point from;
    Point to;
};

// The page's text as a reader copies it: a paragraph a line.
QString pageText(const QStringList &paragraphs)
{
    return paragraphs.join('\n') + '\n';
}

int indexOf(const QStringList &paragraphs, Point point)
{
    int index = 0;
    for (int p = 0; p < point.paragraph; ++p)
        index += paragraphs[p].size() + 1;
    if (point.paragraph == paragraphs.size())
        return index;
    const QStringList words = paragraphs[point.paragraph].split(' ');
    for (int w = 0; w < point.word; ++w)
        index += words[w].size() + 1;
    return index + (point.letter < 0 ? words[point.word].size() : point.letter);
}

QString expectedText(const QStringList &paragraphs, Span span)
{
    const int from = indexOf(paragraphs, span.from);
    return pageText(paragraphs).mid(from, indexOf(paragraphs, span.to) - from);
}

QString page(const QStringList &paragraphs, bool wide)
{
    QString html;
    for (const QString &paragraph : paragraphs)
        html += "<p>" + paragraph.toHtmlEscaped() + "</p>";
    // A picture wider than the dialog, or well inside it, below the text.
    return html + QString("<p><img src=\"qrc:/assets/images/logo-f-bg-black.png\" width=\"%1\" height=\"80\"></p>")
                      .arg(wide ? 1600 : 200);
}

} // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Span)
Q_DECLARE_METATYPE(Place)

class TestHelpSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTranslator> m_arabic;
    QuibTest::XMouse m_mouse;
    QuibTest::XKeyboard m_keys;
    QuibTest::XSelectionReader m_paste;

    void setLanguage(bool rightToLeft)
    {
        if (m_arabic) {
            QCoreApplication::removeTranslator(m_arabic.get());
            m_arabic.reset();
        }
        if (rightToLeft) {
            m_arabic = std::make_unique<QTranslator>();
            QVERIFY(m_arabic->load(":/i18n/quib_zovo_pc_ar"));
            QCoreApplication::installTranslator(m_arabic.get());
        }
        // The application takes the direction from the translation.
        QTRY_COMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }

    // The help dialog over the page, shown and active, its text shown.
    // `type` is the service's: 1 rich text, 2 Markdown, 3 plain text.
    std::unique_ptr<HelpDialog> openDialog(const QString &html, HelpContentView **view, int type = 1)
    {
        Config::instance()->setHelpContent(QString::fromLatin1(html.toUtf8().toBase64()));
        Config::instance()->setHelpContentType(type);
        auto dialog = std::make_unique<HelpDialog>();
        dialog->show();
        *view = dialog->findChild<HelpContentView *>("content");
        if (!QTest::qWaitForWindowActive(dialog.get(), kBoundMs) ||
            !QTest::qWaitFor([view] { return (*view)->isReady(); }, kBoundMs))
            return nullptr;
        return dialog;
    }

    // Where a place in the text shown is on the screen: the middle of the
    // caret there; (-1, -1) when it is out of sight.
    QPoint onScreen(HelpContentView *view, int position)
    {
        QTextCursor cursor(view->document());
        cursor.setPosition(position);
        const QPoint at = view->cursorRect(cursor).center();
        return view->viewport()->rect().contains(at) ? view->viewport()->mapToGlobal(at) : QPoint(-1, -1);
    }

    QPoint onScreen(HelpContentView *view, const QStringList &paragraphs, Point point)
    {
        const QTextBlock block = view->document()->findBlockByNumber(point.paragraph);
        return onScreen(view,
                        block.position() + indexOf(paragraphs, point) - indexOf(paragraphs, {point.paragraph, 0, 0}));
    }

    // One reader's gesture at points of the screen; returns once the view has
    // had its last button event.
    bool perform(HelpContentView *view, Action action, QPoint at, QPoint to = QPoint())
    {
        const bool drag = action == Action::Drag || action == Action::ShiftDrag || action == Action::DoubleClickDrag;
        if (at.x() < 0 || (drag && to.x() < 0)) {
            qWarning("a point of the gesture is out of sight");
            return false;
        }
        // Separate gestures: no click of one is taken as part of another's.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        int presses = 0;
        int releases = 0;
        ButtonCount count(view->viewport(), &presses, &releases);
        const bool shift = action == Action::ShiftClick || action == Action::ShiftDrag;
        if (shift)
            m_keys.press("Shift_L");
        m_mouse.moveTo(at);
        int clicks = 1;
        switch (action) {
        case Action::Click:
        case Action::ShiftClick:
            break;
        case Action::DoubleClick:
            clicks = 2;
            break;
        case Action::TripleClick:
            clicks = 3;
            break;
        case Action::DoubleClickDrag:
        case Action::Drag:
        case Action::ShiftDrag:
            // The second click of a double click held and dragged; the press
            // is taken before the pointer moves on. Qt's X connection holds
            // back a release and a press of the same millisecond until a later
            // button event: the press comes 30 ms later in the server's time.
            clicks = action == Action::DoubleClickDrag ? 2 : 1;
            m_mouse.click(clicks - 1);
            m_mouse.press(1, clicks > 1 ? 30 : 0);
            if (!QTest::qWaitFor([&] { return presses >= clicks; }, kBoundMs))
                return false;
            for (int i = 1; i <= 4; ++i)
                m_mouse.moveTo(at + (to - at) * i / 4);
            m_mouse.release();
            break;
        }
        if (!drag)
            m_mouse.click(clicks);
        const bool done = QTest::qWaitFor([&] { return releases >= clicks; }, kBoundMs);
        if (shift)
            m_keys.release("Shift_L");
        return done;
    }

    QPoint onScreen(HelpContentView *view, const Place &place)
    {
        const QTextCursor found = view->document()->find(place.words);
        if (found.isNull()) {
            qWarning("\"%s\" is not in the page", qPrintable(place.words));
            return QPoint(-1, -1);
        }
        return onScreen(view, place.letter < 0 ? found.selectionEnd() : found.selectionStart() + place.letter);
    }

    // What another program pastes from the selection ("CLIPBOARD",
    // "PRIMARY"), read from the X server until it is `expected`.
    QString pasted(const char *selection, const QString &expected)
    {
        QString text;
        QString error;
        const bool same = QTest::qWaitFor(
            [&] {
                text = m_paste.read(selection, kBoundMs, &error);
                return text == expected;
            },
            kBoundMs);
        if (!same && !error.isEmpty())
            qWarning("%s: %s", selection, qPrintable(error));
        return text;
    }

    void pressCopy()
    {
        m_keys.press("Control_L");
        m_keys.press("c");
        m_keys.release("c");
        m_keys.release("Control_L");
    }

    bool perform(HelpContentView *view, const QStringList &paragraphs, const Step &step)
    {
        return perform(view, step.action, onScreen(view, paragraphs, step.at), onScreen(view, paragraphs, step.to));
    }

    // Counts the presses (a double click's second one included) and releases
    // that reach a widget.
    class ButtonCount : public QObject
    {
    public:
        ButtonCount(QWidget *widget, int *presses, int *releases)
            : m_widget(widget)
            , m_presses(presses)
            , m_releases(releases)
        {
            widget->installEventFilter(this);
        }
        ~ButtonCount() override { m_widget->removeEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonRelease)
                ++*m_releases;
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                ++*m_presses;
            return false;
        }

    private:
        QWidget *m_widget;
        int *m_presses;
        int *m_releases;
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_mouse.isOpen());
        QVERIFY(m_keys.isOpen());
        QVERIFY(m_paste.isOpen());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("QUIB_USER_CONFIG_PATH", m_dir->path().toLocal8Bit());
        qputenv("QUIB_SYS_CONFIG_PATH", m_dir->path().toLocal8Bit());
        Config::resetForTesting();
        Config::instance()->init();
    }

    void cleanup()
    {
        m_keys.releaseAll();
        setLanguage(false);
        Config::resetForTesting();
        QVERIFY(LingeringThreads::waitForAll(120000));
    }

    // The selection each gesture leaves, copied by Ctrl+C. Each row runs in
    // both languages on a page wider than the view.
    void gestures_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Span>("selected");
        struct Row
        {
            const char *name;
            Steps steps;
            Span selected;
        };
        const Point p1w1{0, 1, 2}, p2w3{1, 3, 2};
        const QVector<Row> rows = {
            {"a drag", {{Action::Drag, p1w1, p2w3}}, {p1w1, p2w3}},
            {"shift click after a click", {{Action::Click, p1w1}, {Action::ShiftClick, p2w3}}, {p1w1, p2w3}},
            {"shift click before the click", {{Action::Click, p2w3}, {Action::ShiftClick, p1w1}}, {p1w1, p2w3}},
            {"shift click moves a drag's end",
             {{Action::Drag, p1w1, {0, 3, 1}}, {Action::ShiftClick, {2, 1, 2}}},
             {p1w1, {2, 1, 2}}},
            {"shift click with nothing clicked", {{Action::ShiftClick, p2w3}}, {{0, 0, 0}, p2w3}},
            {"shift drag", {{Action::Click, p1w1}, {Action::ShiftDrag, {1, 0, 1}, {2, 2, 2}}}, {p1w1, {2, 2, 2}}},
            {"double click", {{Action::DoubleClick, {1, 1, 2}}}, {{1, 1, 0}, {1, 1, -1}}},
            {"shift click after a double click",
             {{Action::DoubleClick, p1w1}, {Action::ShiftClick, p2w3}},
             {{0, 1, 0}, {1, 3, -1}}},
            {"a drag after a double click", {{Action::DoubleClickDrag, p1w1, p2w3}}, {{0, 1, 0}, {1, 3, -1}}},
            {"shift click before a double click",
             {{Action::DoubleClick, p2w3}, {Action::ShiftClick, p1w1}},
             {{0, 1, 0}, {1, 3, -1}}},
            {"triple click", {{Action::TripleClick, {1, 2, 1}}}, {{1, 0, 0}, {2, 0, 0}}},
            {"shift click after a triple click",
             {{Action::TripleClick, {0, 2, 1}}, {Action::ShiftClick, {2, 1, 1}}},
             {{0, 0, 0}, {3, 0, 0}}},
            {"shift click before a triple click",
             {{Action::TripleClick, {2, 1, 1}}, {Action::ShiftClick, {0, 2, 1}}},
             {{0, 0, 0}, {3, 0, 0}}},
            {"a click elsewhere after a triple click",
             {{Action::TripleClick, {1, 1, 1}}, {Action::Click, {2, 1, 1}}},
             {{2, 1, 1}, {2, 1, 1}}},
        };
        for (const bool rightToLeft : {false, true}) {
            for (const Row &row : rows)
                QTest::addRow("%s, %s", rightToLeft ? "arabic" : "english", row.name)
                    << rightToLeft << row.steps << row.selected;
        }
    }

    void gestures()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(Steps, steps);
        QFETCH(Span, selected);
        setLanguage(rightToLeft);
        const QStringList paragraphs = rightToLeft ? kArabic : kEnglish;
        HelpContentView *view = nullptr;
        const auto dialog = openDialog(page(paragraphs, true), &view);
        QVERIFY(dialog);
        for (const Step &step : steps)
            QVERIFY(perform(view, paragraphs, step));
        const QString expected = expectedText(paragraphs, selected);
        QCOMPARE(view->selectedText(), expected);
        QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
        pressCopy();
        const QString copied = expected.isEmpty() ? QStringLiteral("before the copy") : expected;
        QCOMPARE(pasted("CLIPBOARD", copied), copied);
        // The last gesture that selected something gave it to the primary selection.
        if (!expected.isEmpty())
            QCOMPARE(pasted("PRIMARY", expected), expected);
    }

    // A selection from one place of a page to another by a click and a
    // Shift+click, as another program pastes it from the primary selection
    // and, after Ctrl+C, from the clipboard: the words a reader sees, a line
    // break between paragraphs and between table rows, a tab between cells,
    // nothing for a picture or its alternative text.
    void copiesWhatTheReaderSees_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        // Empty: the built-in help page, in the language of the row.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("type");
        QTest::addColumn<Place>("from");
        QTest::addColumn<Place>("to");
        QTest::addColumn<QString>("expected");

        const QString icon = "<img src=\"qrc:/assets/images/games/ff.png\" width=\"32\" height=\"32\" alt=\"%1\">";
        const QString keys = "<h3>Keys of a scene</h3><table border=\"1\"><tr><td>W</td><td>Forward</td></tr>"
                             "<tr><td>Space bar</td><td>" +
                             icon.arg("fire") + "Jump</td></tr><tr><td>" + icon.arg("aim") + "</td><td>" +
                             icon.arg("shoot") + "</td></tr></table><p>Scenes switch by a hot key.</p>";
        QTest::newRow("icon rows, headings to headings")
            << false << QString() << 1 << Place{"Full supported", 0} << Place{"We will support later", -1}
            << QString("Full supported\nSupporting\nWe will support later");
        QTest::newRow("icon rows, the whole page")
            << false << QString() << 1 << Place{"Tutorial", 0} << Place{"support@quib.zovo.example", -1}
            << QString::fromUtf8("Tutorial\nHow to connect your android phone to PC\nFull supported\nSupporting\n"
                                 "We will support later\nEmail\uFF1Asupport@quib.zovo.example");
        QTest::newRow("icon rows, right to left")
            << true << QString() << 1 << Place{QString::fromUtf8("مدعومة بالكامل"), 0}
            << Place{QString::fromUtf8("سندعمها لاحقًا"), -1}
            << QString::fromUtf8("مدعومة بالكامل\nقيد الدعم\nسندعمها لاحقًا");
        QTest::newRow("a table, heading to paragraph")
            << false << keys << 1 << Place{"Keys", 0} << Place{"hot key.", -1}
            << QString("Keys of a scene\nW\nForward\nSpace bar\nJump\nScenes switch by a hot key.");
        QTest::newRow("a table, one column of its cells")
            << false << keys << 1 << Place{"Forward", 2} << Place{"Jump", 2} << QString("Forward\nJump");
        QTest::newRow("a table, all its cells")
            << false << keys << 1 << Place{"W", 0} << Place{"Jump", -1} << QString("W\nForward\nSpace bar\nJump");
        QTest::newRow("right to left, a table")
            << true
            << QString::fromUtf8("<p>الأزرار:</p><table border=\"1\"><tr><td>قفز</td><td>مسافة</td></tr></table>"
                                 "<p>تتبدل المشاهد بمفتاح سريع.</p>")
            << 1 << Place{QString::fromUtf8("الأزرار"), 0} << Place{QString::fromUtf8("سريع."), -1}
            << QString::fromUtf8("الأزرار:\nقفز\nمسافة\nتتبدل المشاهد بمفتاح سريع.");
        QTest::newRow("pictures with alternative text, emoji, combining marks")
            << false
            << QString::fromUtf8("<p>\U0001F44D\U0001F3FD aims first.</p>"
                                 "<p><img src=\"qrc:/assets/images/logo-f-bg-black.png\" width=\"200\" height=\"40\" "
                                 "alt=\"The logo\"></p><p>Tap the fire key") +
                   icon.arg("the fire key") + QString::fromUtf8(", then cafe\u0301 au lait.</p>")
            << 1 << Place{QString::fromUtf8("\U0001F44D"), 0} << Place{QString::fromUtf8("cafe\u0301"), -1}
            << QString::fromUtf8("\U0001F44D\U0001F3FD aims first.\nTap the fire key, then cafe\u0301");
        QTest::newRow("a row of icons alone, nothing to copy")
            << false << QString() << 1 << Place{"Full supported", -1} << Place{"Supporting", 0} << QString();
        QTest::newRow("plain text with a blank line")
            << false << QString("First line.\n\nAfter a blank line.\nLast line.") << 3 << Place{"First", 0}
            << Place{"Last line.", -1} << QString("First line.\n\nAfter a blank line.\nLast line.");
    }

    void copiesWhatTheReaderSees()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QString, page);
        QFETCH(int, type);
        QFETCH(Place, from);
        QFETCH(Place, to);
        QFETCH(QString, expected);
        setLanguage(rightToLeft);
        if (page.isEmpty())
            page = QString::fromUtf8(QByteArray::fromBase64(Config::defaultHelpContent().toLatin1()));
        HelpContentView *view = nullptr;
        const auto dialog = openDialog(page, &view, type);
        QVERIFY(dialog);
        QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before the selection"), QClipboard::Selection);
        // The reader reads what this process owns, as another program would.
        QCOMPARE(pasted("PRIMARY", "before the selection"), QString("before the selection"));
        QVERIFY(perform(view, Action::Click, onScreen(view, from)));
        QVERIFY(perform(view, Action::ShiftClick, onScreen(view, to)));
        // With no words selected both keep what they held.
        const QString primary = expected.isEmpty() ? "before the selection" : expected;
        QCOMPARE(pasted("PRIMARY", primary), primary);
        pressCopy();
        const QString copied = expected.isEmpty() ? "before the copy" : expected;
        QCOMPARE(pasted("CLIPBOARD", copied), copied);
    }

    // The view's menu copies what Ctrl+C does.
    void menuCopiesWhatTheReaderSees()
    {
        setLanguage(false);
        HelpContentView *view = nullptr;
        const auto dialog =
            openDialog(QString::fromUtf8(QByteArray::fromBase64(Config::defaultHelpContent().toLatin1())), &view);
        QVERIFY(dialog);
        QVERIFY(perform(view, Action::Click, onScreen(view, Place{"Full supported", 0})));
        QVERIFY(perform(view, Action::ShiftClick, onScreen(view, Place{"We will support later", -1})));
        QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
        m_mouse.moveTo(onScreen(view, Place{"Supporting", 3}));
        m_mouse.click(1, 3);
        QMenu *menu = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            },
            kBoundMs));
        QAction *copy = menu->actions().value(0);
        QVERIFY(copy && copy->isEnabled());
        // Until the menu is where the X server shows it.
        QVERIFY(QTest::qWaitForWindowExposed(menu, kBoundMs));
        m_mouse.moveTo(menu->mapToGlobal(menu->actionGeometry(copy).center()));
        m_mouse.click();
        const QString expected = "Full supported\nSupporting\nWe will support later";
        QCOMPARE(pasted("CLIPBOARD", expected), expected);
    }

    // A triple click in a table cell takes that cell's paragraph, not the
    // step into the next cell.
    void tripleClickInATableCell()
    {
        setLanguage(false);
        HelpContentView *view = nullptr;
        const auto dialog = openDialog(
            "<table border=1><tr><td>Left cell words.</td><td>Right cell words.</td></tr></table><p>After.</p>", &view);
        QVERIFY(dialog);
        const QPoint at = onScreen(view, view->document()->find("cell").selectionStart() + 1);
        QVERIFY(perform(view, Action::TripleClick, at));
        QCOMPARE(view->selectedText(), QString("Left cell words."));
    }

    // The page opens with the start of its text in sight as the X server
    // shows it: the left end of the first line in a left-to-right language,
    // its right end in a right-to-left one, whatever stands wider than the
    // view below it.
    void opensAtTheTextsStart_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("wide");
        QTest::newRow("english, narrow") << false << false;
        QTest::newRow("english, wide") << false << true;
        QTest::newRow("arabic, narrow") << true << false;
        QTest::newRow("arabic, wide") << true << true;
    }

    void opensAtTheTextsStart()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, wide);
        setLanguage(rightToLeft);
        HelpContentView *view = nullptr;
        const auto dialog = openDialog(page(rightToLeft ? kArabic : kEnglish, wide), &view);
        QVERIFY(dialog);
        QCOMPARE(view->horizontalScrollBar()->maximum() > 0, wide);
        // The first line lies below the page's margin (16 px), and its first
        // letters within 100 px of the margin on the side where it starts.
        const int margin = 16;
        const int lineHeight = view->fontMetrics().height();
        const QRect start = rightToLeft ? QRect(view->viewport()->width() - margin - 100, margin, 100, lineHeight)
                                        : QRect(margin, margin, 100, lineHeight);
        const QRect onScreen(view->viewport()->mapToGlobal(start.topLeft()), start.size());
        int dark = 0;
        // Until the X server shows the page painted.
        const bool inSight = QTest::qWaitFor(
            [&] {
                const QImage shown =
                    QGuiApplication::primaryScreen()
                        ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                        .toImage();
                dark = 0;
                for (int y = 0; y < shown.height(); ++y) {
                    for (int x = 0; x < shown.width(); ++x) {
                        const QColor c = shown.pixelColor(x, y);
                        dark += c.red() < 128 && c.green() < 128 && c.blue() < 128;
                    }
                }
                return dark >= 20;
            },
            kBoundMs);
        QVERIFY2(inSight, qPrintable(QString("%1 dark pixels where the text starts").arg(dark)));
    }
};

int main(int argc, char *argv[])
{
    QuibTest::PrivateXServer::Options options;
    options.windowManager = true;
    return QuibTest::runOnPrivateX<TestHelpSelection>(argc, argv, options);
}

#include "tst_helpselection.moc"
