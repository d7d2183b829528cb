#include "windowframe.h"

#include "foundation/util/xcbrootplace_x11.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QX11Info>

#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace WindowFrame {

namespace {

// The window manager answers from its own event loop, within milliseconds when
// it runs at all: a busy one costs the window its planned place, not the
// program its responsiveness.
constexpr int kAnswerBoundMs = 250;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

// Window managers (by their check windows) that left the question unanswered
// in this session: fluxbox lists it and never answers, and each window would
// wait the whole bound before it appears. GUI thread only.
QSet<xcb_window_t> &silentManagers()
{
    static QSet<xcb_window_t> managers;
    return managers;
}

// The check window of the window manager that runs on the root, where there
// is one; a check window left behind by one that has gone does not name
// itself.
xcb_window_t runningManager(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    XcbReply<xcb_get_property_reply_t> checkReply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!checkReply || xcb_get_property_value_length(checkReply.get()) < 4)
        return XCB_NONE;
    const xcb_window_t wm = *static_cast<const xcb_window_t *>(xcb_get_property_value(checkReply.get()));
    XcbReply<xcb_get_property_reply_t> self(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wm, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!self || xcb_get_property_value_length(self.get()) < 4 ||
        *static_cast<const xcb_window_t *>(xcb_get_property_value(self.get())) != wm)
        return XCB_NONE;
    return wm;
}

// Whether the window manager's _NET_SUPPORTED lists the atom.
bool supports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    // A window manager lists a few hundred atoms at most.
    XcbReply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!list)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted)
            return true;
    }
    return false;
}

std::optional<QMargins> readExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom; a frame wider than a screen is no answer.
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < 4; ++i) {
        if (v[i] > 4096)
            return std::nullopt;
    }
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

std::optional<QMargins> expected(QWidget *window)
{
    if (!window || !window->isWindow() || !QX11Info::isPlatformX11())
        return std::nullopt;
    xcb_connection_t *c = QX11Info::connection();
    if (!c)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_NONE || extents == XCB_NONE)
        return std::nullopt;
    const xcb_window_t manager = runningManager(c, root);
    if (manager == XCB_NONE || silentManagers().contains(manager) || !supports(c, root, request))
        return std::nullopt;
    // An answer left from an earlier mapping may no longer hold: only a fresh
    // one counts.
    xcb_delete_property(c, id, extents);
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof(message));
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    // The server counts device pixels; Qt's widgets count scaled ones.
    const qreal ratio = window->devicePixelRatioF();
    for (;;) {
        if (const std::optional<QMargins> answer = readExtents(c, id, extents)) {
            if (ratio == 1.0)
                return answer;
            return QMargins(qRound(answer->left() / ratio), qRound(answer->top() / ratio),
                            qRound(answer->right() / ratio), qRound(answer->bottom() / ratio));
        }
        if (waited.elapsed() >= kAnswerBoundMs) {
            silentManagers().insert(manager);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::optional<Shown> shown(const QWidget *window)
{
    if (!window || !window->isWindow() || !window->isVisible() || !window->internalWinId() ||
        !QX11Info::isPlatformX11())
        return std::nullopt;
    xcb_connection_t *c = QX11Info::connection();
    if (!c)
        return std::nullopt;
    const auto id = xcb_window_t(window->internalWinId());
    // The frame is the outermost window that holds ours below the root; a few
    // levels at most (a window manager's frame, perhaps a container in it).
    xcb_window_t outer = id;
    xcb_window_t root = XCB_NONE;
    for (int depth = 0; depth < 8; ++depth) {
        XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr));
        if (!tree)
            return std::nullopt;
        root = tree->root;
        if (tree->parent == root || tree->parent == XCB_NONE)
            break;
        outer = tree->parent;
    }
    const std::optional<XcbRootPlace> frame = xcbRootPlace(c, outer, true);
    const std::optional<XcbRootPlace> own = xcbRootPlace(c, id);
    if (!frame || !own)
        return std::nullopt;
    bool settled = true;
    if (outer != id) {
        const QRect f = frame->rect;
        const QRect w = own->rect;
        settled = f.contains(w);
        const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
        if (settled && extents != XCB_NONE && supports(c, root, extents)) {
            const std::optional<QMargins> told = readExtents(c, id, extents);
            settled = told && *told == QMargins(w.left() - f.left(), w.top() - f.top(), f.right() - w.right(),
                                                f.bottom() - w.bottom());
        }
    }
    // In scaled pixels, as Qt's widgets count.
    const qreal ratio = window->devicePixelRatioF();
    const auto scaled = [ratio](const QRect &r) {
        return ratio == 1.0 ? r : QRect(QPoint(qRound(r.x() / ratio), qRound(r.y() / ratio)), r.size() / ratio);
    };
    return Shown{scaled(frame->rect), scaled(own->rect), settled};
}

namespace {

// Follows one window's frame through the X server's events, which Qt's event
// filter passes on before Qt handles them: the frame is a window of the window
// manager's, of whose changes Qt hears nothing, so its structure events are
// asked for here.
class FrameFollower : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameFollower(xcb_window_t window, QObject *owner, std::function<void()> changed)
        : QObject(owner)
        , m_window(window)
        , m_changed(std::move(changed))
    {
        xcb_connection_t *c = QX11Info::connection();
        m_extents = atom(c, "_NET_FRAME_EXTENTS");
        selectAncestors(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FrameFollower() override
    {
        if (m_ancestors.isEmpty())
            return;
        if (xcb_connection_t *c = QCoreApplication::instance() ? QX11Info::connection() : nullptr) {
            for (const xcb_window_t w : qAsConst(m_ancestors))
                release(c, w);
            xcb_flush(c);
        }
    }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (e->window == m_window) {
                selectAncestors(QX11Info::connection());
                changed();
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (e->window == m_window || m_ancestors.contains(e->window))
                changed();
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (e->window == m_window || m_ancestors.contains(e->window))
                changed();
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (e->window == m_window && e->atom == m_extents)
                changed();
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
            if (m_ancestors.remove(e->window))
                forget(e->window);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Windows of the window manager's whose structure events this program
    // asked for, and how many followers want each (a tabbing window manager
    // holds several windows in one frame).
    static QHash<xcb_window_t, int> &selected()
    {
        static QHash<xcb_window_t, int> windows;
        return windows;
    }

    // Checked and the answer dropped: the window manager may destroy a frame
    // at any moment, and an error for it is no news.
    static void setEvents(xcb_connection_t *c, xcb_window_t w, uint32_t mask)
    {
        xcb_discard_reply(c, xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &mask).sequence);
    }

    static void forget(xcb_window_t w)
    {
        QHash<xcb_window_t, int> &windows = selected();
        if (--windows[w] <= 0)
            windows.remove(w);
    }

    static void release(xcb_connection_t *c, xcb_window_t w)
    {
        forget(w);
        if (!selected().contains(w))
            setEvents(c, w, XCB_EVENT_MASK_NO_EVENT);
    }

    // The frame and any container of the window manager's between it and the
    // window: a few levels at most.
    void selectAncestors(xcb_connection_t *c)
    {
        xcb_window_t w = m_window;
        QSet<xcb_window_t> now;
        for (int depth = 0; depth < 8; ++depth) {
            XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
            if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE)
                break;
            w = tree->parent;
            now.insert(w);
        }
        QSet<xcb_window_t> gone = m_ancestors;
        gone.subtract(now);
        QSet<xcb_window_t> added = now;
        added.subtract(m_ancestors);
        for (const xcb_window_t w : qAsConst(gone))
            release(c, w);
        for (const xcb_window_t w : qAsConst(added)) {
            if (selected()[w]++ == 0)
                setEvents(c, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        }
        m_ancestors = now;
        xcb_flush(c);
    }

    // After the event: Qt handles it first, and a burst of them is one call.
    void changed()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            m_changed();
        });
    }

    xcb_window_t m_window;
    xcb_atom_t m_extents = XCB_NONE;
    QSet<xcb_window_t> m_ancestors;
    std::function<void()> m_changed;
    bool m_pending = false;
};

} // namespace

void follow(QWidget *window, QObject *owner, std::function<void()> changed)
{
    if (!window || !owner || !QX11Info::isPlatformX11() || !QX11Info::connection())
        return;
    new FrameFollower(xcb_window_t(window->winId()), owner, std::move(changed));
}

} // namespace WindowFrame
