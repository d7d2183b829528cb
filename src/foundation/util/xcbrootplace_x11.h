#pragma once

#include <QRect>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

// An xcb reply, freed with its holder.
struct XcbFree
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// Where a native window lies on its screen's root, in the server's pixels, as
// the X server has it now: the toolkit's own record of a window's place can lag
// behind where the window manager put it. X11 files only.
struct XcbRootPlace
{
    xcb_window_t root = XCB_NONE;
    QRect rect;
};

// With the window's border around it when asked (a frame's outer edge).
std::optional<XcbRootPlace> xcbRootPlace(xcb_connection_t *c, xcb_window_t window, bool withBorder = false);
