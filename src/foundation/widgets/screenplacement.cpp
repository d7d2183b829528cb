#include "screenplacement.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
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

// A frame around a window's content, not a control of it: it takes neither
// the focus nor the keys that the content passes on (Tab, the arrows, the page
// keys), which belong to the window. The wheel and the bars scroll it.
class KeylessScrollArea : public QScrollArea
{
public:
    explicit KeylessScrollArea(QWidget *parent)
        : QScrollArea(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
};

} // namespace

QScreen *screenFor(const QWidget *window, const QWidget *anchor)
{
    const QWidget *reference = anchor ? anchor->window() : window;
    if (!reference)
        return QGuiApplication::primaryScreen();
    QScreen *screen = reference->screen();
    const bool placed = anchor ? reference->isVisible() : reference->testAttribute(Qt::WA_Moved);
    if (screen && placed) {
        const QPoint centre = reference->frameGeometry().center();
        for (QScreen *sibling : screen->virtualSiblings()) {
            if (sibling->geometry().contains(centre))
                return sibling;
        }
    }
    return screen ? screen : QGuiApplication::primaryScreen();
}

void putOnScreen(QWidget *window, QScreen *screen)
{
    // A shown window is left where it is: moving its native window to another
    // X screen would hide it.
    if (!window || !window->isWindow() || !screen || window->isVisible())
        return;
    // Qt keeps the screen on the native window; one made later would take the
    // screen its position names (QWidget::screen() of a window without one
    // answers its parent's).
    window->winId();
    QWindow *handle = window->windowHandle();
    if (handle && handle->screen() != screen)
        handle->setScreen(screen);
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
    QScreen *screen = screenFor(window, anchor);
    if (!screen)
        return;
    putOnScreen(window, screen);
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameFor(window, anchor);
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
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
    if (!window)
        return;
    // On its screen already: by the show, the native window exists.
    if (const QWidget *opener = anchor ? anchor : window->parentWidget())
        putOnScreen(window, screenFor(window, opener));
    new FirstShowPlacer(window, anchor);
}

QScrollArea *scrollingHost(QWidget *content, QWidget *parent)
{
    auto *area = new KeylessScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The window's own ground shows through.
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

} // namespace ScreenPlacement
