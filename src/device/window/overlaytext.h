#pragma once

#include <QString>
#include <QTextDocument>

// Texts from key maps (scene names, memos, key labels) may come from the web
// service: they are cut at whole characters and never read as markup.
namespace OverlayText {

// The first `count` characters (code points), never half of a surrogate pair.
inline QString leftChars(const QString &text, int count)
{
    int units = 0;
    for (int chars = 0; chars < count && units < text.size(); ++chars) {
        if (text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate())
            units += 2;
        else
            units += 1;
    }
    return text.left(units);
}

// The number of characters (code points).
inline int charCount(const QString &text)
{
    return text.toUcs4().size();
}

// The first character is a CJK unified ideograph of the basic block.
inline bool startsWithIdeograph(const QString &text)
{
    return !text.isEmpty() && text.at(0).unicode() >= 0x4E00 && text.at(0).unicode() <= 0x9FA5;
}

// A tooltip shows rich text whenever its text looks like markup: such a text
// is turned into escaped rich text so that it shows as typed.
inline QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace OverlayText
