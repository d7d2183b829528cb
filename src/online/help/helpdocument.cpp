#include "helpdocument.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QUrl>
#include <QVector>

#include <algorithm>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);
// Layout work of a block and of a table beyond their characters, in the units
// of Limits::maxLayoutWork (a character is one).
constexpr qint64 kBlockWork = 10;
constexpr qint64 kFrameWork = 150;

// Elements that never hold others.
const QSet<QString> &voidElements()
{
    static const QSet<QString> names = {"area",  "base", "br",   "col",   "embed",  "hr",  "img",
                                        "input", "link", "meta", "param", "source", "wbr", "!doctype"};
    return names;
}

// Elements that a new one of the same name ends, as the parser treats them, up
// to the container they belong to.
const QSet<QString> &siblingElements()
{
    static const QSet<QString> names = {"p", "li", "dt", "dd", "tr", "td", "th", "option"};
    return names;
}

const QSet<QString> &containerElements()
{
    static const QSet<QString> names = {"table", "ul", "ol", "dl", "div", "blockquote", "body", "html"};
    return names;
}

struct MarkupCount
{
    int maxDepth = 0;
    qint64 elements = 0;
    qint64 styleSelectors = 0;
};

// A deliberately rough reading of the tags: it never undercounts what Qt's
// parser will build, and reads Markdown's inline HTML the same way.
MarkupCount countMarkup(const QString &text, int depthLimit)
{
    MarkupCount count;
    QVector<QString> open;
    const int n = text.size();
    int i = 0;
    while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
        if (text.midRef(i, 4) == QLatin1String("<!--")) {
            const int end = text.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        int j = i + 1;
        const bool closing = j < n && text.at(j) == QLatin1Char('/');
        if (closing)
            ++j;
        const int nameStart = j;
        while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('!')))
            ++j;
        if (j == nameStart) {
            ++i;
            continue;
        }
        const QString name = text.mid(nameStart, j - nameStart).toLower();
        QChar quote;
        for (; j < n; ++j) {
            const QChar c = text.at(j);
            if (quote.isNull()) {
                if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                    quote = c;
                else if (c == QLatin1Char('>'))
                    break;
            } else if (c == quote) {
                quote = QChar();
            }
        }
        const bool selfClosed = j < n && j > 0 && text.at(j - 1) == QLatin1Char('/');
        i = j < n ? j + 1 : n;
        if (closing) {
            const int at = open.lastIndexOf(name);
            if (at >= 0)
                open.resize(at);
            continue;
        }
        ++count.elements;
        if (name == QLatin1String("style")) {
            const int end = text.indexOf(QLatin1String("</style"), i, Qt::CaseInsensitive);
            const QStringRef body = text.midRef(i, end < 0 ? n - i : end - i);
            // Every rule and every selector of a list is matched on its own;
            // commas inside declarations only make the count safer.
            count.styleSelectors += body.count(QLatin1Char('{')) + body.count(QLatin1Char(','));
            i = end < 0 ? n : end;
            continue;
        }
        if (selfClosed || voidElements().contains(name))
            continue;
        if (siblingElements().contains(name)) {
            for (int k = open.size() - 1; k >= 0 && !containerElements().contains(open.at(k)); --k) {
                if (open.at(k) == name) {
                    open.resize(k);
                    break;
                }
            }
        }
        open.append(name);
        count.maxDepth = std::max(count.maxDepth, int(open.size()));
        if (count.maxDepth > depthLimit)
            break;
    }
    return count;
}

// The layout work of a frame's content, laid out twice for every table level
// around it; false as soon as a limit is passed.
bool addFrameWork(QTextFrame *frame, int depth, const HelpDocument::Limits &limits, qint64 *work)
{
    if (depth > limits.maxTableDepth)
        return false;
    const qint64 weight = qint64(1) << depth;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            *work += 2 * weight * kFrameWork;
            if (!addFrameWork(child, depth + 1, limits, work))
                return false;
        } else {
            *work += weight * (it.currentBlock().length() + kBlockWork);
        }
        if (*work > limits.maxLayoutWork)
            return false;
    }
    return true;
}

bool breaksLine(QChar c)
{
    return c.isSpace() || c == kZeroWidthSpace;
}

// Where a break opportunity goes into text: after every maxRun characters
// without one, never inside a surrogate pair.
QVector<int> breakPositions(const QString &text, int maxRun)
{
    QVector<int> positions;
    int run = 0;
    for (int i = 0; i < text.size(); ++i) {
        run = breaksLine(text.at(i)) ? 0 : run + 1;
        if (run >= maxRun && i + 1 < text.size() && !breaksLine(text.at(i + 1)) && !text.at(i).isHighSurrogate()) {
            positions.append(i + 1);
            run = 0;
        }
    }
    return positions;
}

// Every table cell becomes a line of its own: runs of empty ones say nothing.
QString withoutBlankRuns(const QString &text)
{
    QStringList kept;
    bool blank = true;
    for (const QStringRef &line : text.splitRef(QLatin1Char('\n'))) {
        const bool empty = line.trimmed().isEmpty();
        if (empty && blank)
            continue;
        kept << (empty ? QString() : line.toString());
        blank = empty;
    }
    return kept.join(QLatin1Char('\n')).trimmed();
}

} // namespace

HelpDocument::HelpDocument(QObject *parent)
    : QTextDocument(parent)
{
    setUndoRedoEnabled(false);
}

HelpDocument::Rendering HelpDocument::setContent(const QString &text, Qt::TextFormat format)
{
    return setContent(text, format, Limits());
}

HelpDocument::Rendering HelpDocument::setContent(const QString &text, Qt::TextFormat format, const Limits &limits)
{
    if (format == Qt::AutoText)
        format = Qt::mightBeRichText(text) ? Qt::RichText : Qt::PlainText;
    if (format != Qt::RichText && format != Qt::MarkdownText) {
        showPlain(text, limits);
        return Rendering::AsRequested;
    }
    if (text.size() > limits.maxMarkupChars || !markupWithinLimits(text, limits)) {
        qWarning().noquote() << "HelpDocument: the text's markup passes its limits; shown as plain text";
        showPlain(text, limits);
        return Rendering::PlainText;
    }
    if (format == Qt::RichText)
        setHtml(text);
    else
        setMarkdown(text);
    if (!shapeWithinLimits(limits)) {
        qWarning().noquote() << "HelpDocument: the text's tables pass their limits; shown as plain text";
        showPlain(withoutBlankRuns(toPlainText()), limits);
        return Rendering::PlainText;
    }
    keepOnlyEmbeddedImages(limits);
    breakLongRuns(limits.maxUnbrokenRun);
    return Rendering::AsRequested;
}

bool HelpDocument::isEmbeddedImage(const QString &name, QString *resourcePath)
{
    QString rest;
    if (name.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive))
        rest = name.mid(4);
    else if (name.startsWith(QLatin1Char(':')))
        rest = name.mid(1);
    else
        return false;
    // "qrc:/x", "qrc:///x", ":/x" and "://x" all name the resource "/x"; the
    // resource system never reaches the disk, whatever the path says.
    const QString path = QDir::cleanPath(QLatin1Char('/') + QUrl::fromPercentEncoding(rest.toUtf8()));
    if (!path.startsWith(QLatin1String("/assets/images/")))
        return false;
    const QString resource = QLatin1Char(':') + path;
    if (!QFileInfo(resource).isFile())
        return false;
    if (resourcePath)
        *resourcePath = resource;
    return true;
}

QVariant HelpDocument::loadResource(int type, const QUrl &name)
{
    // Style sheets, and images of any other origin, are not ours to read.
    QString resource;
    if (type != QTextDocument::ImageResource || !isEmbeddedImage(name.toString(), &resource))
        return QVariant();
    const QImage image(resource);
    return image.isNull() ? QVariant() : QVariant(image);
}

bool HelpDocument::markupWithinLimits(const QString &text, const Limits &limits) const
{
    const MarkupCount count = countMarkup(text, limits.maxElementDepth);
    return count.maxDepth <= limits.maxElementDepth && count.styleSelectors * count.elements <= limits.maxStyleWork;
}

bool HelpDocument::shapeWithinLimits(const Limits &limits) const
{
    qint64 work = 0;
    return addFrameWork(rootFrame(), 0, limits, &work);
}

void HelpDocument::keepOnlyEmbeddedImages(const Limits &limits)
{
    struct Edit
    {
        int position;
        int length;
        bool remove;
        QTextImageFormat format;
    };
    QVector<Edit> edits;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            QString resource;
            if (!isEmbeddedImage(image.name(), &resource)) {
                // Qt reads an image it cannot get as a resource straight from
                // the file it names: such an image must not reach the layout.
                edits.append({fragment.position(), fragment.length(), true, {}});
                continue;
            }
            image.setName(QLatin1String("qrc") + resource);
            if (image.width() > limits.maxImageExtent)
                image.setWidth(limits.maxImageExtent);
            if (image.height() > limits.maxImageExtent)
                image.setHeight(limits.maxImageExtent);
            edits.append({fragment.position(), fragment.length(), false, image});
        }
    }
    QTextCursor cursor(this);
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        if (it->remove)
            cursor.removeSelectedText();
        else
            cursor.setCharFormat(it->format);
    }
}

void HelpDocument::breakLongRuns(int maxRun)
{
    QVector<int> positions;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (const int at : breakPositions(block.text(), maxRun))
            positions.append(block.position() + at);
    }
    QTextCursor cursor(this);
    for (auto it = positions.crbegin(); it != positions.crend(); ++it) {
        cursor.setPosition(*it);
        cursor.insertText(QString(kZeroWidthSpace));
    }
}

void HelpDocument::showPlain(const QString &text, const Limits &limits)
{
    const QString source = text.left(limits.maxPlainChars);
    const QVector<int> positions = breakPositions(source, limits.maxUnbrokenRun);
    QString shown;
    shown.reserve(source.size() + positions.size());
    int from = 0;
    for (const int at : positions) {
        shown += source.midRef(from, at - from);
        shown += kZeroWidthSpace;
        from = at;
    }
    shown += source.midRef(from);
    setPlainText(shown);
}
