#pragma once

#include <QString>
#include <QTextDocument>

// A text document for text the web service sends (the help page, release
// notes): rich text, Markdown or plain text that can neither reach the file
// system nor take the GUI thread for long.
//
// Qt's own document reads any file an <img> or a stylesheet link names (also
// /dev/zero, or a FIFO that never answers), parses CSS against every element,
// reads many Markdown shapes in time that grows with their square, and lays
// out nested tables and long mixed-direction lines in time that grows faster
// than their size. This one loads nothing but our own embedded images, drops
// every other image before layout, and counts the work of parsing (before the
// parser runs) and of layout (before the layout runs) against budgets
// measured in work, not in structure: text past a budget is shown as plain
// text, in lines short enough that its layout is linear, and cut where its
// layout would pass the budget.
//
//   auto *document = new HelpDocument(view);
//   document->setContent(text, Qt::MarkdownText);
//   view->setDocument(document);   // laid out only now
class HelpDocument : public QTextDocument
{
    Q_OBJECT
public:
    // Work is counted in units of about what laying out one character of
    // plain Latin text takes (0.1 to 0.4 µs on the machines we measured).
    struct Limits
    {
        // Characters parsed as rich text or Markdown; longer text is shown
        // plain (its layout alone would pass the budget below).
        int maxMarkupChars = 64 * 1024;
        // Characters of plain text looked at (the stored help is at most 1 MiB
        // of base64); the layout budget usually cuts it sooner.
        int maxPlainChars = 1024 * 1024;
        // Elements open at once, counted before parsing: Qt's parser slows down
        // with the square of the depth.
        int maxElementDepth = 64;
        // Style-sheet selectors times elements and attribute characters: each
        // selector is matched against every element while parsing, and a class
        // selector against every word of its class attribute.
        qint64 maxStyleWork = 400000;
        // Tables inside tables: each level multiplies the layout time.
        int maxTableDepth = 6;
        // The parser's work, estimated before it runs: every character, and
        // the shapes Qt reads Markdown in time that grows with their square
        // (inline marks and backtick runs of one paragraph, rows of one table).
        // A few tenths of a second, off the GUI thread.
        qint64 maxParseWork = 1000000;
        // The layout's work, estimated before it runs: characters, blocks,
        // table cells and the runs of text in one direction and script, each
        // tripled per table level around it. It runs on the GUI thread (a
        // view lays out a long page a part at a time, but a table at once):
        // a few tens of milliseconds.
        qint64 maxLayoutWork = 100000;
        // A run without a break opportunity is laid out in time that grows with
        // the square of its length: one is offered this often.
        int maxUnbrokenRun = 200;
        // Plain text is laid out a line at a time: longer lines are wrapped
        // into lines of at most this many characters.
        int maxPlainLine = 1000;
        // Largest width or height an embedded image may ask for.
        int maxImageExtent = 2048;
    };

    enum class Rendering { AsRequested, PlainText };

    explicit HelpDocument(QObject *parent = nullptr);

    // Replaces the content. Must run before the document is laid out (before a
    // view shows it): the limits are checked on the parsed, not yet laid out
    // document. PlainText when the text came out as plain text although markup
    // was asked for, because it passed a limit. May run on any thread; the
    // document then moves to the thread that shows it.
    Rendering setContent(const QString &text, Qt::TextFormat format);
    Rendering setContent(const QString &text, Qt::TextFormat format, const Limits &limits);

    // What setContent will take, in units of work, before anything is laid out:
    // counted in one pass over the text, so that a caller can choose where it runs.
    static qint64 buildWork(const QString &text, Qt::TextFormat format);
    static qint64 buildWork(const QString &text, Qt::TextFormat format, const Limits &limits);

    // The plain text shown stops short of the text's end: its layout would have
    // passed the budget. The last line then reads "…".
    bool isCut() const { return m_cut; }

    // ":/assets/images/x.png", "qrc:/assets/images/x.png" and "://assets/images/x.png"
    // name our embedded images; resourcePath receives ":/assets/images/x.png".
    static bool isEmbeddedImage(const QString &name, QString *resourcePath = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    static bool markupWithinLimits(const QString &text, Qt::TextFormat format, const Limits &limits);
    bool shapeWithinLimits(const Limits &limits) const;
    void keepOnlyEmbeddedImages(const Limits &limits);
    void breakLongRuns(int maxRun);
    void showPlain(const QString &text, const Limits &limits);

    bool m_cut = false;
};
