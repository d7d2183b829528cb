#include "helpdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <QVector>

#include <algorithm>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);
// The last line of plain text that was cut.
constexpr QChar kEllipsis(0x2026);
// Layout work of a block, a table and a table cell beyond their characters,
// and of each run of one direction, script and format, in the units of
// Limits::maxLayoutWork (a character is one).
constexpr qint64 kBlockWork = 10;
constexpr qint64 kFrameWork = 40;
constexpr qint64 kCellWork = 40;
// What a table inside a table multiplies the work of its content by.
constexpr qint64 kNestedTableFactor = 3;
constexpr qint64 kRunWork = 32;
// Qt's line breaking goes over the runs of a block again for each line: a
// block's runs times its length, divided by this, is added.
constexpr qint64 kRunsTimesLength = 256;
// Parsing work of what Qt's readers handle in time that grows with the square
// of its count, per square: backtick runs of one Markdown paragraph (each
// searched for its closing run), rows of one table, items of all lists (each
// new item is looked for among the list's items so far, in HTML and Markdown
// alike: about 25 ns per square here).
constexpr qint64 kListItemSquareDivisor = 16;
// Parsing work of each place in a table's grid (about 1 µs each here).
constexpr qint64 kGridPlaceWork = 3;
constexpr qint64 kBacktickRunSquare = 1;
constexpr qint64 kTableRowSquareDivisor = 2;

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
    qint64 attributeChars = 0;
    qint64 styleSelectors = 0;
    qint64 listItems = 0;
    // Places in the grids of all tables: Qt keeps every table as rows times
    // columns, and a cell spanning 100 000 columns makes that many in each row.
    qint64 tableGrid = 0;
};

QString attributeOf(const QStringRef &tag, const QString &name);

// One table's grid as its tags say, counted so that it is never smaller than
// Qt's: its rows, times the widest row's columns and every column that a
// cell spanning rows pushes into the rows below it.
struct TableCount
{
    qint64 rows = 0;
    qint64 rowColumns = 0;
    qint64 widest = 0;
    qint64 pushed = 0;
    qint64 grid() const { return qMax<qint64>(1, rows) * (widest + pushed); }
};

// A span attribute of a cell, as Qt takes it: 1 unless a positive number,
// which we cap only to keep the count in range.
qint64 spanOf(const QStringRef &tag, const char *name)
{
    bool ok = false;
    const qint64 span = attributeOf(tag, QLatin1String(name)).trimmed().toLongLong(&ok);
    return ok && span > 1 ? qMin<qint64>(span, 1 << 24) : 1;
}

// A deliberately rough reading of the tags: it never undercounts what Qt's
// parser will build, and reads Markdown's inline HTML the same way.
MarkupCount countMarkup(const QString &text, int depthLimit)
{
    MarkupCount count;
    QVector<QString> open;
    QVector<TableCount> tables;
    const int n = text.size();
    int i = 0;
    while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
        const int tagStart = i;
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
        const int attributesStart = j;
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
        count.attributeChars += j - attributesStart;
        i = j < n ? j + 1 : n;
        if (closing) {
            const int at = open.lastIndexOf(name);
            if (at >= 0)
                open.resize(at);
            if (name == QLatin1String("table") && !tables.isEmpty())
                count.tableGrid += tables.takeLast().grid();
            continue;
        }
        ++count.elements;
        if (name == QLatin1String("li"))
            ++count.listItems;
        // Rows and cells outside a table make one of their own.
        const bool cell = name == QLatin1String("td") || name == QLatin1String("th");
        if ((name == QLatin1String("tr") || cell) && tables.isEmpty())
            tables.append(TableCount());
        if (name == QLatin1String("table")) {
            tables.append(TableCount());
        } else if (name == QLatin1String("tr")) {
            ++tables.last().rows;
            tables.last().rowColumns = 0;
        } else if (cell) {
            const QStringRef tag = text.midRef(tagStart, j - tagStart);
            TableCount &table = tables.last();
            const qint64 columns = spanOf(tag, "colspan");
            table.rowColumns += columns;
            table.widest = qMax(table.widest, table.rowColumns);
            if (spanOf(tag, "rowspan") > 1)
                table.pushed += columns;
        }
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
    for (const TableCount &table : qAsConst(tables))
        count.tableGrid += table.grid();
    return count;
}

// The work of Qt's Markdown reader, counted over the source before it runs:
// every character; per paragraph (what lies between blank lines, list items
// and headings, counted whole however Markdown divides it) its inline marks
// times its length (emphasis can nest as deep as half its marks, around all of
// the paragraph's text), the square of its backtick runs and of its table
// rows; and the square of all list items.
qint64 markdownParseWork(const QString &text)
{
    qint64 work = text.size();
    qint64 marks = 0;
    qint64 length = 0;
    qint64 backtickRuns = 0;
    qint64 rows = 0;
    qint64 listItems = 0;
    const auto endParagraph = [&] {
        work +=
            marks * length + backtickRuns * backtickRuns * kBacktickRunSquare + rows * rows / kTableRowSquareDivisor;
        marks = length = backtickRuns = rows = 0;
    };
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const int lineStart = i;
        int indent = 0;
        while (i < n && text.at(i) == QLatin1Char(' ') && indent < 4) {
            ++i;
            ++indent;
        }
        // A bullet or a heading begins a block of its own.
        if (i < n && indent < 4) {
            const QChar c = text.at(i);
            const auto spaceAt = [&](int k) {
                return k < n && (text.at(k) == QLatin1Char(' ') || text.at(k) == QLatin1Char('\t'));
            };
            bool item = (c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('+')) && spaceAt(i + 1);
            if (!item && c.isDigit()) {
                // "1." or "1)": up to nine digits, as CommonMark reads them.
                int k = i;
                while (k < n && k - i < 9 && text.at(k).isDigit())
                    ++k;
                item = k < n && (text.at(k) == QLatin1Char('.') || text.at(k) == QLatin1Char(')')) && spaceAt(k + 1);
            }
            if (item || c == QLatin1Char('#')) {
                endParagraph();
                listItems += item ? 1 : 0;
            }
        }
        i = lineStart;
        bool blank = true;
        bool pipe = false;
        for (; i < n && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'); ++i) {
            const ushort c = text.at(i).unicode();
            ++length;
            switch (c) {
            case '`':
                if (blank || text.at(i - 1) != QLatin1Char('`'))
                    ++backtickRuns;
                ++marks;
                break;
            case '|':
                pipe = true;
                ++marks;
                break;
            case '*':
            case '_':
            case '~':
            case '&':
            case '\\':
            case '[':
            case ']':
            case '(':
            case ')':
            case '<':
            case '>':
            case '!':
                ++marks;
                break;
            case ' ':
            case '\t':
                continue;
            default:
                break;
            }
            blank = false;
        }
        // \r\n, \r and \n each end one line.
        if (i < n && text.at(i) == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        ++i;
        if (blank) {
            endParagraph();
        } else {
            ++marks; // the line break
            ++length;
            rows += pipe ? 1 : 0;
        }
    }
    endParagraph();
    return work + listItems * listItems / kListItemSquareDivisor;
}

// How many runs of one direction and script the text falls into: Qt lays out
// each run on its own. Neutral characters (spaces, digits, marks) join the run
// around them.
qint64 directionAndScriptRuns(const QString &text)
{
    qint64 runs = 1;
    int direction = -1;
    int script = -1;
    for (int i = 0; i < text.size(); ++i) {
        uint c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        bool boundary = false;
        const QChar::Direction d = QChar::direction(c);
        const int strong = d == QChar::DirL ? 0 : (d == QChar::DirR || d == QChar::DirAL) ? 1 : -1;
        if (strong >= 0) {
            boundary = direction >= 0 && strong != direction;
            direction = strong;
        }
        const QChar::Script s = QChar::script(c);
        if (s != QChar::Script_Common && s != QChar::Script_Inherited && s != QChar::Script_Unknown) {
            boundary = boundary || (script >= 0 && s != script);
            script = s;
        }
        runs += boundary ? 1 : 0;
    }
    return runs;
}

// A block's layout work: its characters, its runs past the first, and each
// run once more for every so many characters of the block.
qint64 textLayoutWork(const QString &text, qint64 formatRuns)
{
    const qint64 length = text.size();
    const qint64 runs = qMax<qint64>(1, formatRuns) + directionAndScriptRuns(text) - 1;
    return length + kBlockWork + (runs - 1) * kRunWork + runs * length / kRunsTimesLength;
}

qint64 blockLayoutWork(const QTextBlock &block)
{
    qint64 fragments = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        ++fragments;
    return textLayoutWork(block.text(), fragments);
}

// The layout work of a frame's content, laid out again (to measure its
// columns) for every table level around its table; false as soon as a limit
// is passed.
bool addFrameWork(QTextFrame *frame, int depth, const HelpDocument::Limits &limits, qint64 *work)
{
    if (depth > limits.maxTableDepth)
        return false;
    qint64 weight = 1;
    for (int level = 1; level < depth; ++level)
        weight *= kNestedTableFactor;
    if (auto *table = qobject_cast<QTextTable *>(frame))
        *work += weight * kCellWork * table->rows() * table->columns();
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            *work += 2 * weight * kFrameWork;
            if (!addFrameWork(child, depth + 1, limits, work))
                return false;
        } else {
            *work += weight * blockLayoutWork(it.currentBlock());
        }
        if (*work > limits.maxLayoutWork)
            return false;
    }
    return true;
}

// No-break spaces (U+00A0, U+2007, U+202F) are spaces where no line may
// break: for the layout they are letters.
bool breaksLine(uint c)
{
    if (c == 0x00A0 || c == 0x2007 || c == 0x202F)
        return false;
    return QChar::isSpace(c) || c == kZeroWidthSpace.unicode();
}

// Drawn where the character before stands, taking no room of their own:
// combining marks and format characters (zero-width spaces and joiners,
// direction marks).
bool isZeroWidth(uint c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// The code point at i, and the UTF-16 units it takes.
uint codePointAt(const QString &text, int i, int *units)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *units = 1;
    return c.unicode();
}

// Writes out text as Qt will lay it out, in one pass: a break opportunity
// after every maxRun characters without one (never inside a cluster: zero-width
// characters stay with the letter before them), and no more than maxZeroWidth
// zero-width characters in a row. Markup copied verbatim (tags, addresses)
// neither counts nor ends a run.
class RunBreaker
{
public:
    RunBreaker(int size, const HelpDocument::Limits &limits)
        : m_maxRun(qMax(2, limits.maxUnbrokenRun))
        , m_maxZeroWidth(qMax(1, limits.maxZeroWidthRun))
    {
        m_out.reserve(size + size / m_maxRun + 16);
    }

    // `units` UTF-16 units of `text` from `at` that show as the one character
    // `c`; `counted` says whether it lengthens a run (Markdown's punctuation
    // does not, so that no break is put next to a mark that means something).
    void character(const QString &text, int at, int units, uint c, bool counted = true)
    {
        const bool zeroWidth = isZeroWidth(c);
        if (zeroWidth) {
            if (++m_zeroWidthRun > m_maxZeroWidth)
                return;
        } else {
            m_zeroWidthRun = 0;
        }
        if (breaksLine(c)) {
            m_run = 0;
        } else if (counted && !zeroWidth) {
            if (m_run >= m_maxRun) {
                m_out += kZeroWidthSpace;
                m_run = 0;
            }
            ++m_run;
        }
        m_out += text.midRef(at, units);
    }

    void verbatim(const QStringRef &markup) { m_out += markup; }
    QString take() { return std::move(m_out); }

private:
    const int m_maxRun;
    const int m_maxZeroWidth;
    int m_run = 0;
    int m_zeroWidthRun = 0;
    QString m_out;
};

QString withBreakOpportunities(const QString &text, const HelpDocument::Limits &limits)
{
    RunBreaker out(text.size(), limits);
    for (int i = 0, units = 1; i < text.size(); i += units)
        out.character(text, i, units, codePointAt(text, i, &units));
    return out.take();
}

// The text with no more than maxZeroWidthRun zero-width characters in a row.
QString withoutZeroWidthFloods(const QString &text, const HelpDocument::Limits &limits)
{
    QString kept;
    int run = 0;
    for (int i = 0, units = 1; i < text.size(); i += units) {
        const uint c = codePointAt(text, i, &units);
        run = isZeroWidth(c) ? run + 1 : 0;
        if (run <= limits.maxZeroWidthRun) {
            if (kept.isNull())
                kept.reserve(text.size());
            kept += text.midRef(i, units);
        }
    }
    return kept;
}

// The end of the character reference at `at` ("&amp;", "&#233;", "&#xe9;"),
// or -1 when there is none; `c` receives the character it stands for (a
// letter for the named ones, but the few that take no room).
int entityEnd(const QString &text, int at, uint *c)
{
    int end = at + 1;
    while (end < text.size() && end - at <= 32 &&
           (text.at(end).isLetterOrNumber() || (end == at + 1 && text.at(end) == QLatin1Char('#'))))
        ++end;
    if (end >= text.size() || text.at(end) != QLatin1Char(';') || end == at + 1)
        return -1;
    const QStringRef name = text.midRef(at + 1, end - at - 1);
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
        const uint value = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        *c = ok && value <= 0x10FFFF ? value : uint('x');
    } else {
        static const QHash<QString, uint> zeroWidth = {
            {"zwj", 0x200D}, {"zwnj", 0x200C}, {"lrm", 0x200E}, {"rlm", 0x200F}, {"shy", 0x00AD}};
        *c = zeroWidth.value(name.toString().toLower(), uint('x'));
    }
    return end + 1;
}

// Where the tag whose name ends at `from` ends: after its '>', quotes
// respected, or the end of the text.
int tagEnd(const QString &text, int from)
{
    QChar quote;
    for (int j = from; j < text.size(); ++j) {
        const QChar c = text.at(j);
        if (quote.isNull()) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                quote = c;
            else if (c == QLatin1Char('>'))
                return j + 1;
        } else if (c == quote) {
            quote = QChar();
        }
    }
    return text.size();
}

// The value of a tag's attribute, as written (quoted or not); empty when the
// tag has none.
QString attributeOf(const QStringRef &tag, const QString &name)
{
    int j = 1;
    while (j < tag.size() && tag.at(j).isLetterOrNumber())
        ++j;
    while (j < tag.size()) {
        while (j < tag.size() && (tag.at(j).isSpace() || tag.at(j) == QLatin1Char('/')))
            ++j;
        const int nameStart = j;
        while (j < tag.size() && !tag.at(j).isSpace() && tag.at(j) != QLatin1Char('=') &&
               tag.at(j) != QLatin1Char('>') && tag.at(j) != QLatin1Char('/'))
            ++j;
        const QStringRef attribute = tag.mid(nameStart, j - nameStart);
        if (attribute.isEmpty())
            return QString();
        while (j < tag.size() && tag.at(j).isSpace())
            ++j;
        QString value;
        if (j < tag.size() && tag.at(j) == QLatin1Char('=')) {
            ++j;
            while (j < tag.size() && tag.at(j).isSpace())
                ++j;
            if (j < tag.size() && (tag.at(j) == QLatin1Char('"') || tag.at(j) == QLatin1Char('\''))) {
                const QChar quote = tag.at(j);
                const int end = tag.indexOf(quote, j + 1);
                value = tag.mid(j + 1, (end < 0 ? tag.size() : end) - j - 1).toString();
                j = end < 0 ? tag.size() : end + 1;
            } else {
                const int start = j;
                while (j < tag.size() && !tag.at(j).isSpace() && tag.at(j) != QLatin1Char('>'))
                    ++j;
                value = tag.mid(start, j - start).toString();
            }
        }
        if (attribute.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

// HTML as the parser gets it: tags, comments and what style sheets, scripts
// and titles hold go through unchanged (an image that is not ours does not
// go through at all: Qt would read the file it names, and thousands of them
// take Qt seconds to read); the text between them is written out by a
// RunBreaker, a character reference counting as the character it stands for.
QString preparedHtml(const QString &html, const HelpDocument::Limits &limits)
{
    RunBreaker out(html.size(), limits);
    const int n = html.size();
    int i = 0;
    while (i < n) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            if (html.midRef(i, 4) == QLatin1String("<!--")) {
                const int end = html.indexOf(QLatin1String("-->"), i + 4);
                const int to = end < 0 ? n : end + 3;
                out.verbatim(html.midRef(i, to - i));
                i = to;
                continue;
            }
            int j = i + 1;
            const bool closing = j < n && html.at(j) == QLatin1Char('/');
            if (closing)
                ++j;
            const int nameStart = j;
            while (j < n &&
                   (html.at(j).isLetterOrNumber() || html.at(j) == QLatin1Char('!') || html.at(j) == QLatin1Char('?')))
                ++j;
            if (j > nameStart) {
                const QString name = html.mid(nameStart, j - nameStart).toLower();
                const int end = tagEnd(html, j);
                const QStringRef tag = html.midRef(i, end - i);
                i = end;
                if (!closing && name == QLatin1String("img") &&
                    !HelpDocument::isEmbeddedImage(attributeOf(tag, QStringLiteral("src"))))
                    continue;
                out.verbatim(tag);
                if (!closing && (name == QLatin1String("style") || name == QLatin1String("script") ||
                                 name == QLatin1String("title"))) {
                    const int bodyEnd = html.indexOf(QLatin1String("</") + name, i, Qt::CaseInsensitive);
                    const int to = bodyEnd < 0 ? n : bodyEnd;
                    out.verbatim(html.midRef(i, to - i));
                    i = to;
                }
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            uint shown = 0;
            const int end = entityEnd(html, i, &shown);
            if (end > 0) {
                out.character(html, i, end - i, shown);
                i = end;
                continue;
            }
        }
        int units = 1;
        out.character(html, i, units, codePointAt(html, i, &units));
        i += units;
    }
    return out.take();
}

bool isAsciiPunctuation(uint c)
{
    return c < 128 && (QChar::isPunct(c) || QChar::isSymbol(c));
}

// Markdown as the parser gets it: link reference definitions, link addresses,
// autolinks and inline HTML go through unchanged, the rest is written out by
// a RunBreaker in which ASCII punctuation lengthens no run (a break next to
// an emphasis mark or a table's pipe could change what it means).
QString preparedMarkdown(const QString &md, const HelpDocument::Limits &limits)
{
    RunBreaker out(md.size(), limits);
    const int n = md.size();
    int i = 0;
    bool lineStart = true;
    while (i < n) {
        const QChar c = md.at(i);
        if (lineStart) {
            lineStart = false;
            // "[label]: address" defines a link: its address must stay whole.
            int k = i;
            while (k < n && k - i < 3 && md.at(k) == QLatin1Char(' '))
                ++k;
            if (k < n && md.at(k) == QLatin1Char('[')) {
                int lineEnd = md.indexOf(QLatin1Char('\n'), k);
                if (lineEnd < 0)
                    lineEnd = n;
                const int close = md.indexOf(QLatin1String("]:"), k);
                if (close > 0 && close < lineEnd) {
                    out.verbatim(md.midRef(i, lineEnd - i));
                    i = lineEnd;
                    continue;
                }
            }
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lineStart = true;
        } else if (c == QLatin1Char('\\') && i + 1 < n && isAsciiPunctuation(md.at(i + 1).unicode())) {
            out.character(md, i, 2, md.at(i + 1).unicode(), false);
            i += 2;
            continue;
        } else if (c == QLatin1Char('<') && i + 1 < n &&
                   (md.at(i + 1).isLetter() || md.at(i + 1) == QLatin1Char('/') || md.at(i + 1) == QLatin1Char('!') ||
                    md.at(i + 1) == QLatin1Char('?'))) {
            const int close = md.indexOf(QLatin1Char('>'), i);
            const int lineEnd = md.indexOf(QLatin1Char('\n'), i);
            if (close > 0 && (lineEnd < 0 || close < lineEnd)) {
                out.verbatim(md.midRef(i, close + 1 - i));
                i = close + 1;
                continue;
            }
        } else if (c == QLatin1Char(']') && i + 1 < n && md.at(i + 1) == QLatin1Char('(')) {
            // The address and title of an inline link, to its closing parenthesis.
            int depth = 0;
            int j = i + 1;
            for (; j < n && md.at(j) != QLatin1Char('\n'); ++j) {
                if (md.at(j) == QLatin1Char('\\')) {
                    ++j;
                    continue;
                }
                if (md.at(j) == QLatin1Char('('))
                    ++depth;
                else if (md.at(j) == QLatin1Char(')') && --depth == 0)
                    break;
            }
            if (j < n && md.at(j) == QLatin1Char(')')) {
                out.verbatim(md.midRef(i, j + 1 - i));
                i = j + 1;
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            uint shown = 0;
            const int end = entityEnd(md, i, &shown);
            if (end > 0) {
                out.character(md, i, end - i, shown);
                i = end;
                continue;
            }
        }
        int units = 1;
        const uint code = codePointAt(md, i, &units);
        out.character(md, i, units, code, !isAsciiPunctuation(code));
        i += units;
    }
    return out.take();
}

// What ends a line of plain text (\r\n counts once): the document makes
// each of these a block break.
bool isLineEnd(QChar c)
{
    const ushort u = c.unicode();
    return u == '\n' || u == '\r' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == 0xFDD0 ||
           u == 0xFDD1;
}

// The text of HTML without its markup, for a page shown as plain text: tags
// go (what style sheets and scripts hold with them), elements that begin a
// line begin one, and the common entities become their characters. One pass.
QString textOfHtml(const QString &html)
{
    static const QSet<QString> lineElements = {"p",  "br",    "div", "li", "tr", "h1", "h2", "h3",         "h4",  "h5",
                                               "h6", "table", "ul",  "ol", "dl", "dt", "dd", "blockquote", "pre", "hr"};
    static const QHash<QString, QChar> entities = {{"amp", QLatin1Char('&')},   {"lt", QLatin1Char('<')},
                                                   {"gt", QLatin1Char('>')},    {"quot", QLatin1Char('"')},
                                                   {"apos", QLatin1Char('\'')}, {"nbsp", QChar(QChar::Nbsp)}};
    QString text;
    text.reserve(html.size());
    const int n = html.size();
    for (int i = 0; i < n;) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('&')) {
            int end = i + 1;
            while (end < n && end - i <= 10 && html.at(end).isLetterOrNumber())
                ++end;
            const QString name = html.mid(i + 1, end - i - 1);
            if (end < n && html.at(end) == QLatin1Char(';') && entities.contains(name)) {
                text += entities.value(name);
                i = end + 1;
                continue;
            }
            uint shown = 0;
            const int referenceEnd = i + 1 < n && html.at(i + 1) == QLatin1Char('#') ? entityEnd(html, i, &shown) : -1;
            if (referenceEnd > 0) {
                if (QChar::requiresSurrogates(shown)) {
                    text += QChar(QChar::highSurrogate(shown));
                    text += QChar(QChar::lowSurrogate(shown));
                } else if (shown != 0 && !QChar::isSurrogate(shown)) {
                    text += QChar(shown);
                }
                i = referenceEnd;
                continue;
            }
        } else if (c == QLatin1Char('<')) {
            if (html.midRef(i, 4) == QLatin1String("<!--")) {
                const int end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            int j = i + 1;
            if (j < n && html.at(j) == QLatin1Char('/'))
                ++j;
            const int nameStart = j;
            while (j < n && html.at(j).isLetterOrNumber())
                ++j;
            if (j > nameStart) {
                const QString name = html.mid(nameStart, j - nameStart).toLower();
                QChar quote;
                for (; j < n; ++j) {
                    const QChar d = html.at(j);
                    if (quote.isNull() && (d == QLatin1Char('"') || d == QLatin1Char('\'')))
                        quote = d;
                    else if (d == quote)
                        quote = QChar();
                    else if (quote.isNull() && d == QLatin1Char('>'))
                        break;
                }
                i = j < n ? j + 1 : n;
                const bool opening = html.at(nameStart - 1) != QLatin1Char('/');
                if (opening && (name == QLatin1String("style") || name == QLatin1String("script") ||
                                name == QLatin1String("head"))) {
                    const int end = html.indexOf(QLatin1String("</") + name, i, Qt::CaseInsensitive);
                    i = end < 0 ? n : end;
                } else if (lineElements.contains(name) && !text.endsWith(QLatin1Char('\n'))) {
                    text += QLatin1Char('\n');
                }
                continue;
            }
        }
        text += c;
        ++i;
    }
    return text;
}

qint64 parseWork(const QString &text, Qt::TextFormat format, const MarkupCount &count)
{
    // HTML is read in linear time once its depth and style sheet are within
    // their limits, but for its list items and its tables' grids (Markdown's
    // inline HTML goes through the same reader).
    const qint64 tables = count.tableGrid * kGridPlaceWork;
    return tables + (format == Qt::MarkdownText
                         ? markdownParseWork(text)
                         : qint64(text.size()) + count.listItems * count.listItems / kListItemSquareDivisor);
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
    m_cut = false;
    if (format == Qt::AutoText)
        format = Qt::mightBeRichText(text) ? Qt::RichText : Qt::PlainText;
    if (format != Qt::RichText && format != Qt::MarkdownText) {
        showPlain(text, limits);
        return Rendering::AsRequested;
    }
    if (text.size() > limits.maxMarkupChars || !markupWithinLimits(text, format, limits)) {
        qWarning().noquote() << "HelpDocument: parsing the text's markup would pass its budget; shown as plain text";
        return setFallback(text, format, limits);
    }
    if (format == Qt::RichText)
        setHtml(prepared(text, format, limits));
    else
        setMarkdown(prepared(text, format, limits));
    if (!shapeWithinLimits(limits)) {
        qWarning().noquote() << "HelpDocument: laying out the text would pass its budget; shown as plain text";
        showPlain(withoutBlankRuns(toPlainText()), limits);
        return Rendering::PlainText;
    }
    keepOnlyEmbeddedImages(limits);
    return Rendering::AsRequested;
}

HelpDocument::Rendering HelpDocument::setFallback(const QString &text, Qt::TextFormat format)
{
    return setFallback(text, format, Limits());
}

HelpDocument::Rendering HelpDocument::setFallback(const QString &text, Qt::TextFormat format, const Limits &limits)
{
    if (format == Qt::AutoText)
        format = Qt::mightBeRichText(text) ? Qt::RichText : Qt::PlainText;
    // Markdown reads well as it is; HTML without its tags.
    showPlain(format == Qt::RichText ? withoutBlankRuns(textOfHtml(text.left(limits.maxPlainChars))) : text, limits);
    return format == Qt::RichText || format == Qt::MarkdownText ? Rendering::PlainText : Rendering::AsRequested;
}

void HelpDocument::layOut(int width)
{
    setTextWidth(qMax(1, width));
    documentLayout()->documentSize();
    // Each block's layout keeps the last font engine it used, one of this
    // thread's: they go back now, and painting on another thread takes that
    // thread's own.
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        if (QTextLayout *layout = block.layout())
            layout->setFont(layout->font());
    }
}

void HelpDocument::handOver(QThread *thread)
{
    QCoreApplication::processEvents();
    moveToThread(thread);
}

QString HelpDocument::prepared(const QString &text, Qt::TextFormat format, const Limits &limits)
{
    return format == Qt::RichText ? preparedHtml(text, limits) : preparedMarkdown(text, limits);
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

bool HelpDocument::markupWithinLimits(const QString &text, Qt::TextFormat format, const Limits &limits)
{
    const MarkupCount count = countMarkup(text, limits.maxElementDepth);
    if (count.maxDepth > limits.maxElementDepth)
        return false;
    // A selector is matched against every element, and splits every
    // attribute it looks at into words.
    const qint64 styleWork = count.styleSelectors * (count.elements + count.attributeChars);
    return styleWork <= limits.maxStyleWork && parseWork(text, format, count) <= limits.maxParseWork;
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
    if (edits.isEmpty())
        return;
    // One edit: the document tells its layout once, not at each image.
    QTextCursor cursor(this);
    cursor.beginEditBlock();
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        if (it->remove)
            cursor.removeSelectedText();
        else
            cursor.setCharFormat(it->format);
    }
    cursor.endEditBlock();
}

// Plain text in lines that the layout takes in linear time: a long line is
// wrapped at its last break opportunity before the limit (or at the limit,
// when it has none there), a long run gets break opportunities, and nothing
// past the layout budget is kept.
void HelpDocument::showPlain(const QString &original, const Limits &limits)
{
    const QString text = withoutZeroWidthFloods(original.left(limits.maxPlainChars), limits);
    const int n = text.size();
    const int maxLine = qMax(2, limits.maxPlainLine);
    QString shown;
    qint64 work = 0;
    bool first = true;
    m_cut = false;
    for (int lineStart = 0; lineStart <= n && !m_cut;) {
        int lineEnd = lineStart;
        while (lineEnd < n && !isLineEnd(text.at(lineEnd)))
            ++lineEnd;
        int from = lineStart;
        do {
            int to = qMin(lineEnd, from + maxLine);
            if (to < lineEnd) {
                int k = to;
                while (k > from + maxLine / 2 && !breaksLine(text.at(k - 1).unicode()))
                    --k;
                if (k > from + maxLine / 2)
                    to = k;
                else if (text.at(to - 1).isHighSurrogate())
                    --to;
            }
            const QString line = withBreakOpportunities(text.mid(from, to - from), limits);
            work += textLayoutWork(line, 1);
            if (work > limits.maxLayoutWork) {
                m_cut = true;
                break;
            }
            if (!first)
                shown += QLatin1Char('\n');
            shown += line;
            first = false;
            from = to;
        } while (from < lineEnd);
        lineStart = lineEnd + 1;
        if (lineEnd + 1 < n && text.at(lineEnd) == QLatin1Char('\r') && text.at(lineEnd + 1) == QLatin1Char('\n'))
            ++lineStart;
    }
    if (m_cut) {
        if (!first)
            shown += QLatin1Char('\n');
        shown += kEllipsis;
    }
    setPlainText(shown);
}
