/*
 * Asks the X server for the window's size and root, then for its origin on that root; a missing
 * connection or reply yields no place.
 */
#include "xcbrootplace_x11.h"

std::optional<XcbRootPlace> xcbRootPlace(xcb_connection_t *c, xcb_window_t window, bool withBorder)
{
    if (!c)
        return std::nullopt;
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    // The translated origin lies inside the border: width 100 with border 2 gives x - 2 and 104.
    const int border = withBorder ? geometry->border_width : 0;
    return XcbRootPlace{root, QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                                    geometry->height + 2 * border)};
}
