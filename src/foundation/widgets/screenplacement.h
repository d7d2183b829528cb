#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where the program's windows go: wholly on the available area (the screen
// less its panels) of the screen that holds the window they belong to. A
// window larger than that area is made smaller, down to its own minimum; one
// that belongs to another window is centred on it and then pushed back inside
// the area, so a window opened from one near a screen's edge does not hang off
// it.
namespace ScreenPlacement {

// The screen of the anchor's window; without an anchor the screen the window
// itself was put on, else the primary screen.
QScreen *screenFor(const QWidget *window, const QWidget *anchor);

// The frame (outer) rectangle a window gets: `wanted` made no larger than
// `available` (but never smaller than `minimum`) and moved inside it; when even
// the minimum does not fit, its top-left corner stays on the area.
QRect fitInside(const QRect &wanted, const QRect &available, const QSize &minimum = QSize(0, 0));

// Places the window now: sized to fit and centred on the anchor's window, or,
// without an anchor, kept where it was put (centred on the screen when it was
// put nowhere yet). Decorations count: those of the window once it has been
// shown, else those of the anchor's window, else a title bar's worth.
void place(QWidget *window, const QWidget *anchor = nullptr);

// Places the window when it is first shown, its anchor being its parent at
// that moment (or the given anchor while that lives). Later shows (the boss
// key's restore, for one) leave it where the user put it.
void placeOnFirstShow(QWidget *window, const QWidget *anchor = nullptr);

} // namespace ScreenPlacement
