#pragma once

// Help texts the web service could send that once held the help dialog for
// seconds, minutes or for ever: images of /dev/zero, tables nested deep, and
// shapes whose parsing or layout grows faster than their length. Shared by the
// help test, the tool that draws the dialog for a person to look at, and the
// help-text benchmark.

#include <QString>
#include <QVector>

namespace HostileHelp {

inline QString imageOfZeroHtml()
{
    return QStringLiteral("<h2>Help</h2><p>Before the image.</p><img src=\"/dev/zero\"><p>After the image.</p>");
}

inline QString imageOfZeroMarkdown()
{
    return QStringLiteral("# Help\n\nBefore the image.\n\n![x](/dev/zero)\n\nAfter the image.\n");
}

// Tables in tables, `depth` deep, each with its level beside the one within.
inline QString nestedTables(int depth)
{
    QString html = "deepest cell";
    for (int i = 0; i < depth; ++i)
        html =
            "<table border=1><tr><td>" + html + "</td><td>level " + QString::number(depth - i) + "</td></tr></table>";
    return "<p>Nested tables follow.</p>" + html;
}

// A shape of text whose cost grows with its length faster than the length
// does, at a size `scale` times a base that is inside every cap of the
// document's structure at scale 1.
struct Shape
{
    const char *name;
    // 1 rich text, 2 Markdown, 3 plain text: the help content's types.
    int type;
    QString (*make)(int scale);
    // A word the shown text must hold, in either form.
    const char *word;
};

// Markdown code spans whose closing run never matches: `a`` ...
inline QString codeSpans(int scale)
{
    return "Code spans follow.\n\n" + QString("`a``").repeated(7500 * scale);
}

// One Markdown table of many short rows.
inline QString markdownTable(int scale)
{
    return "A table follows.\n\n|a|b|\n|-|-|\n" + QString("|x|y|\n").repeated(5000 * scale);
}

// Reference links, each defined once and used once.
inline QString referenceLinks(int scale)
{
    QString md = "Links follow.\n\n";
    const int n = 1500 * scale;
    for (int i = 0; i < n; ++i)
        md += QString("[r%1] ").arg(i);
    md += "\n\n";
    for (int i = 0; i < n; ++i)
        md += QString("[r%1]:/\n").arg(i);
    return md;
}

// One word of letters and no-break spaces: no line may break inside it.
inline QString noBreakSpaces(int scale)
{
    return "No-break spaces follow.\n" + QString("a\u00a0").repeated(62500 * scale);
}

// Latin and Hebrew letters in turn: every letter starts a run of its own.
inline QString latinAndHebrew(int scale)
{
    return "Latin and Hebrew follow.\n" + QString("a\u05d0").repeated(16000 * scale);
}

// Many class selectors against one element with a very long class attribute.
inline QString selectorsAgainstClasses(int scale)
{
    QString html = "<style>";
    for (int i = 0; i < 750 * scale; ++i)
        html += QString(".c%1{color:red}").arg(i);
    html += "</style><p class=\"" + QString("w ").repeated(10000 * scale) + "\">Selectors follow.</p>";
    return html;
}

// Tables six deep with 40 cells to a row, one of which holds the next level.
inline QString wideNestedTables(int scale)
{
    QString html = "deepest";
    const int cells = 10 * scale;
    for (int level = 0; level < 6; ++level) {
        QString row = "<td>" + html + "</td>";
        for (int c = 1; c < cells; ++c)
            row += QString("<td>%1</td>").arg(c);
        html = "<table border=1><tr>" + row + "</tr></table>";
    }
    return "<p>Wide tables follow.</p>" + html;
}

inline QVector<Shape> growingShapes()
{
    return {
        {"code spans", 2, codeSpans, "Code spans follow."},
        {"markdown table", 2, markdownTable, "A table follows."},
        {"reference links", 2, referenceLinks, "Links follow."},
        {"no-break spaces", 3, noBreakSpaces, "No-break spaces follow."},
        {"latin and hebrew", 3, latinAndHebrew, "Latin and Hebrew follow."},
        {"selectors against classes", 1, selectorsAgainstClasses, "Selectors follow."},
        {"wide nested tables", 1, wideNestedTables, "Wide tables follow."},
    };
}

} // namespace HostileHelp
