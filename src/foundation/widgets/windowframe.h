#pragma once

#include <QMargins>
#include <QRect>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// The decorations (title bar and borders) that the desktop's window manager
// draws around a window of ours, as the window manager itself says, so that a
// window can be placed by its whole frame. The platform file supplies it.
namespace WindowFrame {

// The frame the window manager will give the top-level window when it maps
// it, asked before that: the window's native window is created for the
// question and it waits a short, bounded time for the answer. Nothing when no
// window manager answers (none runs, it does not offer the question, or it
// left the question unanswered once already: it is not asked again, so no
// later window waits for it).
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
    // Whether the window manager is done framing it: the frame holds the
    // window whole and, where the window manager publishes the extents it
    // draws, has them. Until then the frame is no guide (kwin maps its frame
    // at 1x1 and sizes it a moment later).
    bool settled = true;
    QMargins decorations() const
    {
        return QMargins(window.left() - frame.left(), window.top() - frame.top(), frame.right() - window.right(),
                        frame.bottom() - window.bottom());
    }
};
std::optional<Shown> shown(const QWidget *window);

// Calls `changed` on the GUI thread, soon after the display server says that
// the window's frame may have changed (the window manager reparented the
// window, mapped, moved or sized a frame around it, or published the extents
// it draws), for as long as `owner` lives. Several such news come as one call.
void follow(QWidget *window, QObject *owner, std::function<void()> changed);

} // namespace WindowFrame
