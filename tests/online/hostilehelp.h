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

// A letter with thousands of combining marks, over and over: each letter and
// its marks are one cluster, which no line may break inside.
inline QString combiningMarks(int scale)
{
    return "Combining marks follow.\n" + ("a" + QString(3000, QChar(0x0301))).repeated(10 * scale);
}

// Hebrew letters and digits in turn: every digit opens a bidi run of its own.
inline QString hebrewAndDigits(int scale)
{
    return "<p>Hebrew and digits follow.</p><p>" + QString("\u05d01").repeated(4000 * scale) + "</p>";
}

// Arabic letters and digits in turn, as plain text.
inline QString arabicAndDigits(int scale)
{
    return "Arabic and digits follow.\n" + QString("\u06281").repeated(16000 * scale);
}

// One HTML list item after the other, each left for the next to close.
inline QString htmlList(int scale)
{
    return "<p>A list follows.</p><ul>" + QString("<li>a").repeated(6500 * scale) + "</ul>";
}

// A numbered Markdown list.
inline QString markdownList(int scale)
{
    return "A list follows.\n\n" + QString("1. a\n").repeated(6000 * scale);
}

// Leading consonants, a vowel and trailing consonants of Hangul in long runs:
// each run is one syllable to the shaper.
inline QString hangulJamo(int scale)
{
    return "Hangul jamo follow.\n" +
           (QString(1000, QChar(0x1100)) + QChar(0x1161) + QString(1000, QChar(0x11a8))).repeated(15 * scale);
}

// A forced line break after every letter.
inline QString breakAfterEveryLetter(int scale)
{
    return "<p>Line breaks follow.</p><p>" + QString("a<br>").repeated(6000 * scale) + "</p>";
}

// Rows that each span hundreds of columns.
inline QString wideColspanTable(int scale)
{
    return "<p>A wide table follows.</p><table border=1>" +
           QString("<tr><td colspan=300>x</td></tr>").repeated(150 * scale) + "</table>";
}

// Images without a source.
inline QString imagesWithoutSource(int scale)
{
    return "<p>Images follow.</p>" + QString("<img>").repeated(6000 * scale);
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
        {"combining marks", 3, combiningMarks, "Combining marks follow."},
        {"hebrew and digits", 1, hebrewAndDigits, "Hebrew and digits follow."},
        {"arabic and digits", 3, arabicAndDigits, "Arabic and digits follow."},
        {"html list", 1, htmlList, "A list follows."},
        {"markdown list", 2, markdownList, "A list follows."},
        {"hangul jamo", 3, hangulJamo, "Hangul jamo follow."},
        {"break after every letter", 1, breakAfterEveryLetter, "Line breaks follow."},
        {"wide colspan table", 1, wideColspanTable, "A wide table follows."},
        {"images without source", 1, imagesWithoutSource, "Images follow."},
    };
}

} // namespace HostileHelp
