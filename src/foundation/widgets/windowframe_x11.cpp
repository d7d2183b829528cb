#include "windowframe.h"

#include "foundation/util/xcbrootplace_x11.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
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

// Whether a window manager runs on the root and offers the question: its
// check window names itself, and _NET_SUPPORTED lists the request. A list
// left behind by one that has gone has no check window that lives.
bool offersRequest(xcb_connection_t *c, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    XcbReply<xcb_get_property_reply_t> checkReply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!checkReply || xcb_get_property_value_length(checkReply.get()) < 4)
        return false;
    const xcb_window_t wm = *static_cast<const xcb_window_t *>(xcb_get_property_value(checkReply.get()));
    XcbReply<xcb_get_property_reply_t> self(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wm, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!self || xcb_get_property_value_length(self.get()) < 4 ||
        *static_cast<const xcb_window_t *>(xcb_get_property_value(self.get())) != wm)
        return false;
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    // A window manager lists a few hundred atoms at most.
    XcbReply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!list)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request)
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
    if (request == XCB_NONE || extents == XCB_NONE || !offersRequest(c, root, request))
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
        if (waited.elapsed() >= kAnswerBoundMs)
            return std::nullopt;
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
    // In scaled pixels, as Qt's widgets count.
    const qreal ratio = window->devicePixelRatioF();
    const auto scaled = [ratio](const QRect &r) {
        return ratio == 1.0 ? r : QRect(QPoint(qRound(r.x() / ratio), qRound(r.y() / ratio)), r.size() / ratio);
    };
    return Shown{scaled(frame->rect), scaled(own->rect)};
}

} // namespace WindowFrame
