#include "screenplacement.h"

#include "windowframe.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ScreenPlacement {

namespace {

// A title bar's height, for a decorated window placed where no window manager
// tells what it draws and it has drawn no window of ours yet.
constexpr int kTitleBarGuess = 32;

// How long a window's frame is followed after the window is mapped, for the
// window manager to size it (kwin takes up to a few hundred milliseconds, more
// on a busy machine), and how often it is moved back onto the area meanwhile.
constexpr int kFollowBoundMs = 5000;
constexpr int kMaxMoves = 3;

bool isDecorated(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

// The decorations the window manager last drew, done, around a window of ours
// this session: what the next window will have where it does not tell.
std::optional<QMargins> &drawnDecorations()
{
    static std::optional<QMargins> decorations;
    return decorations;
}

void remember(const WindowFrame::Shown &shown)
{
    if (shown.settled && !shown.decorations().isNull())
        drawnDecorations() = shown.decorations();
}

// The decorations a window of ours is drawn with, once it is shown and the
// window manager is done framing it.
QMargins measuredFrame(const QWidget *window)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return QMargins();
    if (const std::optional<WindowFrame::Shown> shown = WindowFrame::shown(window)) {
        if (!shown->settled)
            return QMargins();
        remember(*shown);
        return shown->decorations();
    }
    return window->windowHandle()->frameMargins();
}

// What the window manager drew around a window of ours: remembered, else read
// from one shown now.
std::optional<QMargins> drawnAroundOurs(const QWidget *except)
{
    if (!drawnDecorations()) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget *w : windows) {
            if (w != except && w->isVisible() && isDecorated(w) && !measuredFrame(w).isNull())
                break;
        }
    }
    return drawnDecorations();
}

// Where a window's frame is: as the display server has it where it tells, Qt
// learning of the window manager's moves a moment later. A frame the window
// manager is still sizing is no guide: the window's own rectangle then, with
// the decorations drawn around ours.
QRect frameRectOf(const QWidget *window)
{
    if (const std::optional<WindowFrame::Shown> shown = WindowFrame::shown(window)) {
        if (!shown->settled)
            return shown->window.marginsAdded(drawnDecorations().value_or(QMargins()));
        return shown->frame;
    }
    return window->frameGeometry();
}

// The decorations the window will have: those it was shown with, else those
// the window manager says it will draw (it may draw none), else those of the
// anchor's window, else those it drew around another window of ours, else a
// title bar's worth.
QMargins frameFor(QWidget *window, const QWidget *anchor)
{
    if (!isDecorated(window))
        return QMargins();
    QMargins frame = measuredFrame(window);
    if (!frame.isNull())
        return frame;
    if (const std::optional<QMargins> told = WindowFrame::expected(window))
        return *told;
    if (anchor && isDecorated(anchor->window())) {
        frame = measuredFrame(anchor->window());
        if (!frame.isNull())
            return frame;
    }
    if (const std::optional<QMargins> drawn = drawnAroundOurs(window))
        return *drawn;
    return QMargins(0, kTitleBarGuess, 0, 0);
}

QSize minimumOf(const QWidget *window)
{
    return window->minimumSize().expandedTo(window->minimumSizeHint()).expandedTo(QSize(1, 1));
}

// Set on a window by every placing: a window placed before it is first shown
// is not moved again to a window that happens to be active then.
const char kPlacedProperty[] = "quibPlaced";

// The window that one without a parent belongs to: the one the user works in
// as it comes up (the message boxes of the editor and its panels have none).
const QWidget *activeOther(const QWidget *window)
{
    QWidget *active = QApplication::activeWindow();
    return active && active != window && active->isVisible() ? active : nullptr;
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
        if (watched != parent())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // The show event comes before the window is mapped: what is set
            // here is where it appears, without a jump.
            if (!event->spontaneous() && !m_shown) {
                m_shown = true;
                m_alreadyPlaced = window->property(kPlacedProperty).toBool();
                placeNow(window);
            }
            break;
        case QEvent::Resize:
            // A window that takes its size as it is shown (a message box does)
            // is placed again with it, until it is on the screen.
            if (!m_shown || m_placing)
                break;
            if (window->windowHandle() && window->windowHandle()->isExposed())
                done(window);
            else
                placeNow(window);
            break;
        case QEvent::Hide:
            if (m_shown)
                done(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void placeNow(QWidget *window)
    {
        m_placing = true;
        const QWidget *anchor = m_hasAnchor ? m_anchor.data() : window->parentWidget();
        if (!anchor && !m_hasAnchor && !m_alreadyPlaced)
            anchor = activeOther(window);
        place(window, anchor);
        m_placing = false;
    }

    void done(QWidget *window)
    {
        window->removeEventFilter(this);
        deleteLater();
    }

    QPointer<const QWidget> m_anchor;
    bool m_hasAnchor;
    bool m_shown = false;
    bool m_placing = false;
    bool m_alreadyPlaced = false;
};

// Gives the window, with the decorations it has or will have, the frame
// (outer) rectangle nearest to `wanted` that lies on the area. A minimum
// larger than the area gives way to it: the windows that can be that large let
// their content scroll. The window's own rectangle is what Qt and the X server
// place, so it is set: the title bar lands where it was reckoned, not above it.
void fitOnArea(QWidget *window, const QRect &wanted, const QRect &available, const QMargins &frame)
{
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    const QRect fitted = fitInside(wanted, available, minimumOf(window).grownBy(frame));
    window->setGeometry(fitted.marginsRemoved(frame));
}

// Once the window manager has framed a window, its frame as the display server
// has it, followed until the window manager is done with it (kwin maps a frame
// at 1x1 and sizes it a few hundred milliseconds later, after Qt has heard the
// window is mapped): where it does not lie wholly on the area (the decorations
// were not those reckoned with, or the window manager put it elsewhere), the
// window is moved, and made smaller, onto it. What the window manager drew is
// remembered for the windows after it.
class FrameCheck : public QObject
{
public:
    // One check a window, however often it is placed before it is shown.
    static void watch(QWidget *window)
    {
        const QString name = QStringLiteral("quibFrameCheck");
        if (!window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            (new FrameCheck(window))->setObjectName(name);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !m_window || m_window->windowHandle() != watched)
            return false;
        if (m_window->windowHandle()->isExposed()) {
            if (!m_exposed) {
                m_exposed = true;
                // A window manager that never settles the frame: one that holds
                // the window is taken as it is then.
                QTimer::singleShot(kFollowBoundMs, this, [this] {
                    check(true);
                    finish();
                });
            }
            check(false);
        } else if (m_exposed) {
            // Hidden again before the window manager was done.
            finish();
        }
        return false;
    }

private:
    explicit FrameCheck(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->windowHandle()->installEventFilter(this);
        WindowFrame::follow(window, this, [this] { check(false); });
    }

    void check(bool last)
    {
        if (m_done || !m_exposed || !m_window)
            return;
        QWindow *handle = m_window->windowHandle();
        if (!handle || m_window->isMaximized() || m_window->isFullScreen() || !handle->screen()) {
            finish();
            return;
        }
        const std::optional<WindowFrame::Shown> shown = WindowFrame::shown(m_window);
        if (!shown || (!shown->settled && !(last && shown->frame.contains(shown->window))))
            return;
        remember(*shown);
        const QRect available = handle->screen()->availableGeometry();
        if (available.contains(shown->frame) || m_moves >= kMaxMoves) {
            finish();
            return;
        }
        ++m_moves;
        fitOnArea(m_window, shown->frame, available, shown->decorations());
    }

    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        if (m_window && m_window->windowHandle())
            m_window->windowHandle()->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

    QPointer<QWidget> m_window;
    bool m_exposed = false;
    bool m_done = false;
    int m_moves = 0;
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
        const QPoint centre = frameRectOf(reference).center();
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
    window->setProperty(kPlacedProperty, true);
    QScreen *screen = screenFor(window, anchor);
    if (!screen)
        return;
    // Also makes the native window: the window manager is asked about it, and
    // it is placed by its own rectangle from now on.
    putOnScreen(window, screen);
    window->winId();
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameFor(window, anchor);
    // Where it is now, by its own rectangle: before it is framed, Qt knows no
    // frame around it.
    QRect wanted = window->geometry().marginsAdded(frame);
    if (anchor)
        wanted.moveCenter(frameRectOf(anchor->window()).center());
    else if (!window->testAttribute(Qt::WA_Moved))
        wanted.moveCenter(available.center());
    fitOnArea(window, wanted, available, frame);
    // Not mapped yet: its real frame is known once it is.
    if (isDecorated(window) && !window->windowHandle()->isExposed())
        FrameCheck::watch(window);
}

void placeOnFirstShow(QWidget *window, const QWidget *anchor)
{
    if (!window)
        return;
    // On its screen already: by the show, the native window exists.
    const QWidget *opener = anchor ? anchor : window->parentWidget();
    if (!opener)
        opener = activeOther(window);
    if (opener)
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
