#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// The decorations (title bar and borders) that the desktop's window manager
// draws around a window of ours, as the window manager itself says, so that a
// window can be placed by its whole frame. The platform file supplies it.
namespace WindowFrame {

// The frame the window manager will give the top-level window when it maps
// it, asked before that: the window's native window is created for the
// question and it waits a short, bounded time for the answer. Nothing when no
// window manager answers (none runs, or it does not offer the question).
std::optional<QMargins> expected(QWidget *window);

// Where a shown top-level window is, as the display server has it: its frame
// (the window manager's, or the window itself where nothing frames it) and the
// window's own rectangle within it, in the coordinates of its screen's
// desktop. Qt's own idea of it lags a moment behind what the window manager
// did; this does not. Nothing for a window that is not shown.
struct Shown
{
    QRect frame;
    QRect window;
    QMargins decorations() const
    {
        return QMargins(window.left() - frame.left(), window.top() - frame.top(), frame.right() - window.right(),
                        frame.bottom() - window.bottom());
    }
};
std::optional<Shown> shown(const QWidget *window);

} // namespace WindowFrame
