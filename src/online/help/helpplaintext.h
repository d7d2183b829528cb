#pragma once

#include <QString>

class QTextCursor;

// The text of a selection in a help page as its reader sees it, for the
// clipboard and the primary selection: the words, a line break between
// paragraphs and between table cells. Pictures give nothing (nor does their
// alternative text), and neither do the marks a document keeps for frames and
// objects. A paragraph or cell without words (empty, or pictures only), as
// the empty one Qt keeps after every table, adds no line; a blank line
// between paragraphs stays.
//
// A selection inside one table that spans cells holds the rectangle of cells
// it shows, row by row.
namespace HelpPlainText {

QString ofSelection(const QTextCursor &selection);

} // namespace HelpPlainText
