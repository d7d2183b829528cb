/*
 * Supplies the program's shared look as one style sheet text. The sheet is a template with two
 * places to fill: the font family from uiFontFamily() and the slant of notes, which depends on the
 * text direction. Nothing is cached or applied here; callers set the returned text on their
 * widgets.
 */
#include "commonstyle.h"

#include <QGuiApplication>

namespace QuibStyle {

// Goes into the sheet between double quotes, so the name may contain blanks but no quote of its
// own.
QString uiFontFamily()
{
    return QStringLiteral("WenQuanYi Micro Hei");
}

// The direction is read at each call, so a sheet made before a switch between left-to-right and
// right-to-left keeps the old slant until it is built and set again. The "~=" selectors match one
// word of a blank-separated list: "size-lv1 text-red" gives 13pt in red. Class rules weigh the
// same among themselves, so the later wins: "text-lv1 text-red" is red. In vline and hline,
// "border: none" has to come before the single side, or it would clear it. Any further "%"
// followed by a digit would be taken for a placeholder by arg().
QString commonStyleSheet()
{
    // One palette for all forms: dark grey text, a blue accent, light panels.
    // The fixed text colour would hide the disabled state: disabled text is paler.
    return QStringLiteral("* { font-family: \"%1\"; color: rgb(51, 51, 51); font-size: 9pt; }\n"
                          "*:disabled { color: rgb(170, 170, 170); }\n"
                          "QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }\n"
                          "QScrollBar::handle:vertical { background: rgb(190, 190, 190); border-radius: 2px; "
                          "min-height: 20px; }\n"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }\n"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }\n"
                          "QScrollBar:horizontal { height: 5px; background: transparent; margin: 0; }\n"
                          "QScrollBar::handle:horizontal { background: rgb(190, 190, 190); border-radius: 2px; "
                          "min-width: 20px; }\n"
                          "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }\n"
                          "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }\n"
                          "*[class~=\"size-lv0\"] { font-size: 15pt; }\n"
                          "*[class~=\"size-lv1\"] { font-size: 13pt; }\n"
                          "*[class~=\"size-lv2\"] { font-size: 11pt; }\n"
                          "*[class~=\"size-lv3\"] { font-size: 9pt; }\n"
                          "*[class~=\"text-lv0\"] { color: rgb(34, 34, 34); font-weight: bold; }\n"
                          "*[class~=\"text-lv1\"] { color: rgb(85, 85, 85); }\n"
                          "*[class~=\"text-lv2\"] { color: rgb(136, 136, 136); }\n"
                          "*[class~=\"text-it\"] { font-style: %2; }\n"
                          "*[class~=\"text-red\"] { color: rgb(242, 97, 64); }\n"
                          "*[class~=\"text-hl-lv0\"] { color: rgb(12, 198, 233); }\n"
                          "*[class~=\"link-lv0\"] { color: rgb(47, 124, 246); text-decoration: underline; }\n"
                          "*[class~=\"link-lv1\"] { color: rgb(47, 124, 246); }\n"
                          "*[class~=\"link-lv2\"] { color: rgb(120, 160, 220); }\n"
                          "*[class~=\"bg-lv0\"] { background-color: rgb(245, 246, 248); }\n"
                          "*[class~=\"bg-box-lv0\"] { background-color: rgb(255, 255, 255); }\n"
                          "*[class~=\"border-lv0\"] { border: 1px solid rgb(221, 221, 221); }\n"
                          "*[class~=\"border-lv1\"] { border: 1px solid rgb(187, 187, 187); }\n"
                          "*[class~=\"vline\"] { border: none; border-left: 1px solid rgb(221, 221, 221); }\n"
                          "*[class~=\"hline\"] { border: none; border-top: 1px solid rgb(221, 221, 221); }\n")
        // Arabic script has no italics, and the oblique faces of common fonts
        // lack its letters: right-to-left languages keep notes upright.
        .arg(uiFontFamily(), QGuiApplication::isRightToLeft() ? QStringLiteral("normal") : QStringLiteral("italic"));
}

} // namespace QuibStyle
