#include "screenplacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ScreenPlacement {

namespace {

// A title bar's height, for a decorated window placed before any window of
// ours has shown how tall the desktop's title bars are.
constexpr int kTitleBarGuess = 32;

bool isDecorated(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

// The decorations a window of ours is drawn with.
QMargins measuredFrame(const QWidget *window)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return QMargins();
    return window->windowHandle()->frameMargins();
}

QMargins frameFor(const QWidget *window, const QWidget *anchor)
{
    if (!isDecorated(window))
        return QMargins();
    QMargins frame = measuredFrame(window);
    if (!frame.isNull())
        return frame;
    if (anchor && isDecorated(anchor->window())) {
        frame = measuredFrame(anchor->window());
        if (!frame.isNull())
            return frame;
    }
    return QMargins(0, kTitleBarGuess, 0, 0);
}

QSize minimumOf(const QWidget *window)
{
    return window->minimumSize().expandedTo(window->minimumSizeHint()).expandedTo(QSize(1, 1));
}

class FirstShowPlacer : public QObject
{
public:
    FirstShowPlacer(QWidget *window, const QWidget *anchor)
        : QObject(window)
        , m_anchor(anchor)
        , m_hasAnchor(anchor)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped: what is set here is
        // where it appears, without a jump.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched == parent()) {
            auto *window = static_cast<QWidget *>(watched);
            window->removeEventFilter(this);
            const QWidget *anchor = m_hasAnchor ? m_anchor.data() : window->parentWidget();
            place(window, anchor);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<const QWidget> m_anchor;
    bool m_hasAnchor;
};

} // namespace

QScreen *screenFor(const QWidget *window, const QWidget *anchor)
{
    QScreen *screen = nullptr;
    if (anchor) {
        const QWidget *anchorWindow = anchor->window();
        if (anchorWindow->isVisible())
            screen = QGuiApplication::screenAt(anchorWindow->frameGeometry().center());
        if (!screen)
            screen = anchorWindow->screen();
    } else if (window && window->testAttribute(Qt::WA_Moved)) {
        screen = QGuiApplication::screenAt(window->frameGeometry().center());
    }
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect fitInside(const QRect &wanted, const QRect &available, const QSize &minimum)
{
    QRect r(QPoint(), wanted.size().boundedTo(available.size()).expandedTo(minimum));
    r.moveCenter(wanted.center());
    // Right and bottom first: when the window cannot fit, its top-left corner
    // (title bar, menus) stays reachable.
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

void place(QWidget *window, const QWidget *anchor)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    const QScreen *screen = screenFor(window, anchor);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameFor(window, anchor);
    QRect wanted(window->pos(), window->size().grownBy(frame));
    if (anchor)
        wanted.moveCenter(anchor->window()->frameGeometry().center());
    else if (!window->testAttribute(Qt::WA_Moved))
        wanted.moveCenter(available.center());
    const QRect fitted = fitInside(wanted, available, minimumOf(window).grownBy(frame));
    window->resize(fitted.size().shrunkBy(frame));
    window->move(fitted.topLeft());
}

void placeOnFirstShow(QWidget *window, const QWidget *anchor)
{
    if (window)
        new FirstShowPlacer(window, anchor);
}

} // namespace ScreenPlacement
