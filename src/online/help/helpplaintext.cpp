#include "helpplaintext.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

// Qt's marks in a document's text: the start of a frame or of a table cell,
// the end of a frame, an object (an image) in a line.
constexpr ushort kFrameStart = 0xFDD0;
constexpr ushort kFrameEnd = 0xFDD1;
constexpr ushort kObject = QChar::ObjectReplacementCharacter;
// HelpDocument offers it between the letters of long runs, for the layout only.
constexpr ushort kZeroWidthSpace = 0x200B;

// Collects words, with a line break where one was passed since the last words
// before the next ones: nothing before the first words, and a break passed
// after the last ones at the end (a paragraph selected with its end pastes as
// a line).
class Writer
{
public:
    void words(const QString &text, int from, int to)
    {
        QString shown;
        shown.reserve(to - from);
        for (int i = from; i < to; ++i) {
            const QChar c = text.at(i);
            switch (c.unicode()) {
            case kObject:
            case kFrameStart:
            case kFrameEnd:
            case kZeroWidthSpace:
                break;
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
                shown += QLatin1Char('\n');
                break;
            default:
                shown += c;
            }
        }
        if (shown.isEmpty())
            return;
        writePending();
        m_text += shown;
    }

    // An empty paragraph between two others: a line of its own.
    void blankLine() { writePending(); }

    void addBreak()
    {
        if (!m_text.isEmpty())
            m_pending = true;
    }

    QString finish()
    {
        writePending();
        return m_text;
    }

private:
    void writePending()
    {
        if (m_pending)
            m_text += QLatin1Char('\n');
        m_pending = false;
    }

    QString m_text;
    bool m_pending = false;
};

// An empty paragraph among paragraphs, not the empty one a table or a cell
// starts or ends with.
bool isBlankLine(const QTextBlock &block)
{
    const QTextDocument *document = block.document();
    const int at = block.position();
    return block.length() == 1 && at > 0 && document->characterAt(at - 1) == QChar::ParagraphSeparator &&
           document->characterAt(at) == QChar::ParagraphSeparator;
}

// The text between two positions of a document, in its order.
void writeRange(Writer &writer, const QTextDocument *document, int start, int end)
{
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const int at = block.position();
        // Where the paragraph separator or the frame mark after its text is.
        const int last = at + block.length() - 1;
        if (isBlankLine(block))
            writer.blankLine();
        else
            writer.words(block.text(), std::max(start, at) - at, std::min(end, last) - at);
        // Every paragraph and every cell on a line of its own.
        if (last < end)
            writer.addBreak();
    }
}

} // namespace

namespace HelpPlainText {

QString ofSelection(const QTextCursor &selection)
{
    if (!selection.hasSelection())
        return QString();
    Writer writer;
    const QTextDocument *document = selection.document();
    QTextTable *table = selection.hasComplexSelection() ? selection.currentTable() : nullptr;
    if (!table) {
        writeRange(writer, document, selection.selectionStart(), selection.selectionEnd());
        return writer.finish();
    }
    int firstRow = 0, rows = 0, firstColumn = 0, columns = 0;
    selection.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    // A cell that spans rows or columns is written where it is first met.
    QSet<int> written;
    for (int row = firstRow; row < firstRow + rows; ++row) {
        for (int column = firstColumn; column < firstColumn + columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (!cell.isValid() || written.contains(cell.firstPosition()))
                continue;
            written.insert(cell.firstPosition());
            writer.addBreak();
            writeRange(writer, document, cell.firstPosition(), cell.lastPosition());
        }
    }
    return writer.finish();
}

} // namespace HelpPlainText
