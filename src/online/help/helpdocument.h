#pragma once

#include <QString>
#include <QTextDocument>

class QThread;

// A text document for text the web service sends (the help page, release
// notes): rich text, Markdown or plain text that can neither reach the file
// system nor take long to parse or lay out, built and laid out on a thread of
// its own (HelpContentView) so that the GUI thread only paints it.
//
// Qt's own document reads any file an <img> or a stylesheet link names (also
// /dev/zero, or a FIFO that never answers), parses CSS against every element,
// reads many Markdown and HTML shapes (lists among them) in time that grows
// with their square, and lays out nested tables and long unbroken runs in time
// that grows faster than their size. This one loads nothing but our own
// embedded images and drops every other image before parsing, breaks long
// runs and floods of zero-width characters in one pass over the text before Qt
// sees it, and counts the work of parsing (before the parser runs) and of
// layout (before the layout runs) against budgets measured in work, not in
// structure: text past a budget is shown as plain text, in lines short enough
// that its layout is linear, and cut where its layout would pass the budget.
// The budgets are a first filter that saves work; the view's deadline is what
// keeps a text that slips past them from being waited for.
//
//   auto *document = new HelpDocument;            // on a builder thread
//   document->setContent(text, Qt::MarkdownText);
//   document->layOut(width);                       // the width it is shown at
//   document->handOver(guiThread);                 // then only painted there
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
        // the shapes Qt reads in time that grows with their square (inline
        // marks and backtick runs of one Markdown paragraph, rows of one
        // table, the items of all lists). A few tenths of a second.
        qint64 maxParseWork = 1000000;
        // The layout's work, estimated before it runs: characters, blocks,
        // table cells and the runs of text in one direction and script, each
        // tripled per table level around it: a few tens of milliseconds.
        qint64 maxLayoutWork = 100000;
        // A run without a break opportunity is laid out in time that grows with
        // the square of its length: one is offered this often.
        int maxUnbrokenRun = 200;
        // Combining marks and other zero-width characters in a row: every one
        // is a glyph drawn and hit-tested where a single letter stands, so a
        // letter with thousands of them costs every paint and every mouse
        // move. Unicode's stream-safe text format allows 30 in a row; more
        // are dropped.
        int maxZeroWidthRun = 30;
        // Plain text is laid out a line at a time: longer lines are wrapped
        // into lines of at most this many characters.
        int maxPlainLine = 1000;
        // Largest width or height an embedded image may ask for.
        int maxImageExtent = 2048;
    };

    enum class Rendering { AsRequested, PlainText };

    explicit HelpDocument(QObject *parent = nullptr);

    // Replaces the content. Must run before the document is laid out: the
    // limits are checked on the parsed, not yet laid out document. PlainText
    // when the text came out as plain text although markup was asked for,
    // because it passed a limit.
    Rendering setContent(const QString &text, Qt::TextFormat format);
    Rendering setContent(const QString &text, Qt::TextFormat format, const Limits &limits);

    // The text in the form shown when its markup takes too long: plain text in
    // short lines (HTML without its tags), built and laid out in time linear in
    // its length, cut where its layout would pass the budget.
    Rendering setFallback(const QString &text, Qt::TextFormat format);
    Rendering setFallback(const QString &text, Qt::TextFormat format, const Limits &limits);

    // Lays the whole document out at `width` (the width it will be shown at)
    // and lets go of the fonts of the calling thread, so that the document can
    // be moved to the GUI thread and painted there after this thread has
    // ended: Qt keeps each thread's fonts with the thread.
    void layOut(int width);
    // Moves the laid-out document to the thread that shows it. Call on the
    // thread that built it, which must have nothing else of its own pending:
    // the layout's own notice of its size is delivered here first, as a timer
    // moved along would leave Qt's record of it behind if the document went
    // before the other thread got to it.
    void handOver(QThread *thread);

    // The plain text shown stops short of the text's end: its layout would have
    // passed the budget. The last line then reads "…".
    bool isCut() const { return m_cut; }

    // ":/assets/images/x.png", "qrc:/assets/images/x.png" and "://assets/images/x.png"
    // name our embedded images; resourcePath receives ":/assets/images/x.png".
    static bool isEmbeddedImage(const QString &name, QString *resourcePath = nullptr);

    // The text as Qt's parser will get it: break opportunities in long runs,
    // floods of zero-width characters thinned, images that are not ours
    // dropped (HTML), in one pass over the text.
    static QString prepared(const QString &text, Qt::TextFormat format, const Limits &limits);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    static bool markupWithinLimits(const QString &text, Qt::TextFormat format, const Limits &limits);
    bool shapeWithinLimits(const Limits &limits) const;
    void keepOnlyEmbeddedImages(const Limits &limits);
    void showPlain(const QString &text, const Limits &limits);

    bool m_cut = false;
};
