#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

// Where the program's windows go: wholly on the available area (the screen
// less its panels) of the screen that holds the window they belong to. A
// window larger than that area is made smaller, down to its own minimum; one
// that belongs to another window is centred on it and then pushed back inside
// the area, so a window opened from one near a screen's edge does not hang off
// it.
namespace ScreenPlacement {

// The screen of the anchor's window; without an anchor the screen the window
// itself was put on, else the primary screen. Found by the window's own screen,
// not by its position: separate X screens share their coordinates, so a point
// names no screen; among the monitors of one desktop the position picks one.
QScreen *screenFor(const QWidget *window, const QWidget *anchor);

// Puts a hidden top-level window on the screen, creating its native window
// when it has none yet; a window already there, or shown, is left alone.
void putOnScreen(QWidget *window, QScreen *screen);

// The frame (outer) rectangle a window gets: `wanted` made no larger than
// `available` (but never smaller than `minimum`) and moved inside it; when even
// the minimum does not fit, its top-left corner stays on the area.
QRect fitInside(const QRect &wanted, const QRect &available, const QSize &minimum = QSize(0, 0));

// Places the window now: on the anchor's screen, sized to fit and centred on
// the anchor's window, or, without an anchor, kept where it was put (centred on
// the screen when it was put nowhere yet). The window's whole frame counts,
// title bar and borders included: those it is shown with, else those the
// window manager says it will draw, else those of the anchor's window, else
// those the window manager drew around another window of ours this session,
// else a title bar's worth; and where the anchor is, the display server says.
// The frame of a window placed before it was shown is followed, for a bounded
// time, until the window manager is done framing it: one that still does not
// lie wholly on the area is moved onto it. A minimum
// larger than the screen's area gives way to it: the windows that can be that
// large let their content scroll.
void place(QWidget *window, const QWidget *anchor = nullptr);

// Places the window when it is first shown, its anchor being its parent at
// that moment (or the given anchor while that lives); a window without either
// goes with the window the user works in as it comes up, unless it was placed
// already. Puts it on the screen of its opener at once. Where the window takes
// its size as it is shown (a message box does), it is placed again with it.
// Later shows (the boss key's restore, for one) leave it where the user put it.
void placeOnFirstShow(QWidget *window, const QWidget *anchor = nullptr);

// A borderless scroll area around a window's content, for a window that may be
// larger than a small screen: where the window is given less room than the
// content's minimum, the content scrolls instead of being squeezed or cut.
// Where there is room, no scroll bar shows and the content fills the area. It
// takes no focus: the window's keys stay the window's.
QScrollArea *scrollingHost(QWidget *content, QWidget *parent);

} // namespace ScreenPlacement
