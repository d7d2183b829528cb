#pragma once

#include <QString>

// The style sheet that every designer form of the program shares. Widgets pick
// further looks through the dynamic property "class" (size-lv0..3, text-lv0..2,
// link-lv0..2, text-red, text-hl-lv0, bg-lv0, bg-box-lv0, border-lv0/1, vline,
// hline, text-it).
namespace QuibStyle {

// The family the forms ask for. It comes from the Debian package
// fonts-wqy-microhei; where it is missing, fontconfig substitutes its best
// sans-serif match (and per glyph for CJK text), so nothing has to be bundled.
QString uiFontFamily();

QString commonStyleSheet();

} // namespace QuibStyle
