#pragma once

#include <QString>
#include <QTextDocument>

// A text document for text the web service sends (the help page, release
// notes): rich text, Markdown or plain text that can neither reach the file
// system nor take the GUI thread for long.
//
// Qt's own document reads any file an <img> or a stylesheet link names (also
// /dev/zero, or a FIFO that never answers), parses CSS against every element,
// and lays out nested tables in time that doubles with each level. This one
// loads nothing but our own embedded images, drops every other image before
// layout, and checks the text's size and shape before parsing and before
// layout; text past a limit is shown as plain text.
//
//   auto *document = new HelpDocument(view);
//   document->setContent(text, Qt::MarkdownText);
//   view->setDocument(document);   // laid out only now
class HelpDocument : public QTextDocument
{
    Q_OBJECT
public:
    struct Limits
    {
        // Characters parsed as rich text or Markdown; longer text is shown plain.
        int maxMarkupChars = 128 * 1024;
        // Characters shown as plain text (the stored help is at most 1 MiB of base64).
        int maxPlainChars = 1024 * 1024;
        // Elements open at once, counted before parsing: Qt's parser slows down
        // with the square of the depth.
        int maxElementDepth = 64;
        // Style-sheet selectors times elements: each selector is matched
        // against every element while parsing.
        qint64 maxStyleWork = 100000;
        // Tables inside tables: each level doubles the layout time.
        int maxTableDepth = 6;
        // An estimate of the layout's work (characters, blocks and tables,
        // each doubled per table level around it); about 0.1 µs a unit here.
        qint64 maxLayoutWork = 3000000;
        // A run without a break opportunity is laid out in time that grows with
        // the square of its length: one is offered this often.
        int maxUnbrokenRun = 200;
        // Largest width or height an embedded image may ask for.
        int maxImageExtent = 2048;
    };

    enum class Rendering { AsRequested, PlainText };

    explicit HelpDocument(QObject *parent = nullptr);

    // Replaces the content. Must run before the document is laid out (before a
    // view shows it): the limits are checked on the parsed, not yet laid out
    // document. PlainText when the text came out as plain text although markup
    // was asked for, because it passed a limit.
    Rendering setContent(const QString &text, Qt::TextFormat format);
    Rendering setContent(const QString &text, Qt::TextFormat format, const Limits &limits);

    // ":/assets/images/x.png", "qrc:/assets/images/x.png" and "://assets/images/x.png"
    // name our embedded images; resourcePath receives ":/assets/images/x.png".
    static bool isEmbeddedImage(const QString &name, QString *resourcePath = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    bool markupWithinLimits(const QString &text, const Limits &limits) const;
    bool shapeWithinLimits(const Limits &limits) const;
    void keepOnlyEmbeddedImages(const Limits &limits);
    void breakLongRuns(int maxRun);
    void showPlain(const QString &text, const Limits &limits);
};
