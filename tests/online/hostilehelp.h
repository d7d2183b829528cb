#pragma once

// Help texts the web service could send that once held the help dialog for
// minutes or for ever: images of /dev/zero and tables nested deep. Shared by
// the help test and the tool that draws the dialog for a person to look at.

#include <QString>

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

} // namespace HostileHelp
