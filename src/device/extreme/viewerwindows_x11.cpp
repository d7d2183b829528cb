/*
 * Finds, takes in and reads another process's window through Xlib, on a display connection
 * separate from Qt's. A window is found by its process id, withdrawn, polled until the window
 * manager has released it and only then embedded; after that it can be moved, sampled, grabbed or
 * asked to close. Xlib reports protocol errors through a callback and not through return values,
 * so the methods compare the shared error counter before and after their requests to learn whether
 * these failed. The counter, the connection and the walking flag are plain globals without a lock,
 * which ties all calls to one thread.
 */
#include "device/extreme/viewerwindows.h"

#include <QDebug>
#include <QVector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// Our own connection: its errors are ours alone, and every call below ends with
// a round trip, so an error is known before the call returns.
Display *g_display = nullptr;
int g_errors = 0;
// Set while walking the window tree: windows come and go meanwhile, and an
// error about one that just went is no fault.
bool g_walking = false;
XErrorHandler g_previousHandler = nullptr;

// Xlib has one error handler for the whole process, so errors of other connections, such as Qt's,
// are passed on to the handler that was there before. Errors of our own connection must end here:
// Xlib's default handler would exit the program when the viewer's window vanishes.
int noteError(Display *display, XErrorEvent *event)
{
    if (display != g_display)
        return g_previousHandler ? g_previousHandler(display, event) : 0;
    if (g_walking)
        return 0;
    ++g_errors;
    char text[128] = {0};
    XGetErrorText(display, event->error_code, text, sizeof(text) - 1);
    qWarning() << "external viewer window: X error" << text << "request" << event->request_code << "resource" << Qt::hex
               << event->resourceid;
    return 0;
}

// A channel of a TrueColor pixel, scaled to 0..255 whatever its width.
struct Channel
{
    unsigned long mask = 0;
    int shift = 0;
    int bits = 0;

    // Finds where the mask's run of one bits starts and how long it is: 0xFF0000 gives shift 16
    // and bits 8. An empty mask has to return early, because the first loop would find no bit to
    // stop at. The limit in the second loop keeps the shift below the width of the type.
    explicit Channel(unsigned long m)
        : mask(m)
    {
        if (!mask)
            return;
        while (!((mask >> shift) & 1UL))
            ++shift;
        while (bits < int(sizeof(unsigned long) * 8) - shift && ((mask >> (shift + bits)) & 1UL))
            ++bits;
    }
    // Wide channels lose their low bits: 1023 of 10 bits becomes 1023 >> 2 = 255. Narrow ones are
    // stretched so that their maximum reaches 255: of 5 bits, 31 gives 255 and 16 gives 16 * 255 /
    // 31 = 131. A channel without a mask reads as 0.
    int value(unsigned long pixel) const
    {
        if (!bits)
            return 0;
        const unsigned long v = (pixel & mask) >> shift;
        if (bits >= 8)
            return int(v >> (bits - 8));
        return int(v * 255 / ((1UL << bits) - 1));
    }
};

struct Masks
{
    Channel red;
    Channel green;
    Channel blue;
};

class X11ViewerWindows : public ViewerWindows
{
public:
    explicit X11ViewerWindows(Display *display)
        : m_display(display)
        , m_pidAtom(XInternAtom(display, "_NET_WM_PID", False))
        , m_protocolsAtom(XInternAtom(display, "WM_PROTOCOLS", False))
        , m_deleteAtom(XInternAtom(display, "WM_DELETE_WINDOW", False))
        , m_stateAtom(XInternAtom(display, "WM_STATE", False))
    {}

    Handle findProcessWindow(qint64 pid) override
    {
        // pidOf answers 0 for a window that names no process, so a pid of 0 would match such
        // windows.
        if (pid <= 0)
            return 0;
        // Top-level windows are children of the root, or of a window manager's
        // frame below it.
        g_walking = true;
        const Handle found = search(DefaultRootWindow(m_display), pid, 0);
        // Brings in errors still under way while the flag is set; cleared earlier, they would be
        // counted as faults.
        XSync(m_display, False);
        g_walking = false;
        return found;
    }

    void withdraw(Handle window) override
    {
        if (!window)
            return;
        XWithdrawWindow(m_display, Window(window), DefaultScreen(m_display));
        XSync(m_display, False);
    }

    bool isReleased(Handle window) override
    {
        // Released: back on the root window, and no longer in the manager's care.
        if (!window || parentOf(window) != DefaultRootWindow(m_display))
            return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        // A window without a WM_STATE property counts as withdrawn, so only a state that was read
        // and differs keeps the answer at false.
        bool withdrawn = true;
        if (XGetWindowProperty(m_display, Window(window), m_stateAtom, 0, 1, False, m_stateAtom, &type, &format, &count,
                               &after, &data) == Success &&
            data && format == 32 && count == 1)
            withdrawn = *reinterpret_cast<unsigned long *>(data) == WithdrawnState;
        if (data)
            XFree(data);
        return withdrawn;
    }

    bool embed(Handle window, Handle host, const QRect &geometry) override
    {
        // The requests below are only queued and return no result. XSync waits until the server
        // has handled them, so an error in one of them has raised the counter by the time it is
        // compared.
        const int before = g_errors;
        XReparentWindow(m_display, Window(window), Window(host), geometry.x(), geometry.y());
        // X refuses a width or height of 0, so an empty geometry is embedded as at least one
        // pixel. The window arrives here unmapped by withdraw and has to be mapped again to show
        // inside the host.
        XMoveResizeWindow(m_display, Window(window), geometry.x(), geometry.y(),
                          unsigned(std::max(1, geometry.width())), unsigned(std::max(1, geometry.height())));
        XMapWindow(m_display, Window(window));
        XSync(m_display, False);
        return g_errors == before;
    }

    Handle parentOf(Handle window) override
    {
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!window || !XQueryTree(m_display, Window(window), &root, &parent, &children, &count))
            return 0;
        // The child list is not needed here, but Xlib allocated it and the caller has to free it.
        if (children)
            XFree(children);
        return parent;
    }

    void moveResize(Handle window, const QRect &geometry) override
    {
        // Unlike in embed, an empty geometry is not raised to one pixel: the window keeps its
        // place and size.
        if (!window || geometry.width() <= 0 || geometry.height() <= 0)
            return;
        XMoveResizeWindow(m_display, Window(window), geometry.x(), geometry.y(), unsigned(geometry.width()),
                          unsigned(geometry.height()));
        XSync(m_display, False);
    }

    void requestClose(Handle window) override
    {
        if (!window)
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window);
        event.xclient.message_type = m_protocolsAtom;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(m_deleteAtom);
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the message to the client that created the
        // window. That client decides what to do, so the window may still exist when this returns.
        XSendEvent(m_display, Window(window), False, NoEventMask, &event);
        XSync(m_display, False);
    }

    bool samplePixels(Handle window, const QHash<int, QPoint> &pixels, SampledColorHash *colors) override
    {
        colors->clear();
        XWindowAttributes attributes;
        if (!window || !readAttributes(window, &attributes))
            return false;
        const QRect bounds(0, 0, attributes.width, attributes.height);
        // One image covering the bounding box of the points serves them all. Points (10,20) and
        // (110,70) give a box at (10,20) of 101 by 51 pixels, and the second point is then read at
        // (100,50) of the image.
        QRect box;
        for (const QPoint &p : pixels)
            if (bounds.contains(p))
                box = box.isNull() ? QRect(p, QSize(1, 1)) : box.united(QRect(p, QSize(1, 1)));
        // No point inside the window is a success with no colours, distinct from a window that
        // cannot be read.
        if (box.isNull())
            return true;
        XImage *image = getImage(window, box);
        if (!image)
            return false;
        const Masks masks = masksOf(attributes.visual, image);
        for (auto it = pixels.cbegin(); it != pixels.cend(); ++it) {
            if (!bounds.contains(it.value()))
                continue;
            const unsigned long pixel = XGetPixel(image, it.value().x() - box.x(), it.value().y() - box.y());
            colors->insert(it.key(),
                           makeSampledColor(masks.red.value(pixel), masks.green.value(pixel), masks.blue.value(pixel)));
        }
        XDestroyImage(image);
        return true;
    }

    QImage grab(Handle window) override
    {
        XWindowAttributes attributes;
        if (!window || !readAttributes(window, &attributes) || attributes.width <= 0 || attributes.height <= 0)
            return QImage();
        XImage *image = getImage(window, QRect(0, 0, attributes.width, attributes.height));
        if (!image)
            return QImage();
        const Masks masks = masksOf(attributes.visual, image);
        QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                line[x] = qRgb(masks.red.value(pixel), masks.green.value(pixel), masks.blue.value(pixel));
            }
        }
        XDestroyImage(image);
        return picture;
    }

    int errorCount() const override { return g_errors; }

private:
    // Viewable means that the window and all its ancestors are mapped. XGetImage fails on any
    // other window, so hidden ones are turned away before their pixels are asked for.
    bool readAttributes(Handle window, XWindowAttributes *attributes)
    {
        const int before = g_errors;
        const Status ok = XGetWindowAttributes(m_display, Window(window), attributes);
        return ok && g_errors == before && attributes->map_state == IsViewable;
    }

    // The caller owns the returned image and must release it with XDestroyImage. Null can come
    // back even after readAttributes succeeded, as the window may close in between.
    XImage *getImage(Handle window, const QRect &box)
    {
        const int before = g_errors;
        XImage *image = XGetImage(m_display, Window(window), box.x(), box.y(), unsigned(box.width()),
                                  unsigned(box.height()), AllPlanes, ZPixmap);
        XSync(m_display, False);
        if (image && g_errors != before) {
            XDestroyImage(image);
            return nullptr;
        }
        return image;
    }

    static Masks masksOf(Visual *visual, XImage *image)
    {
        // The visual's masks say where each channel sits: a 24-bit TrueColor
        // pixel has red in its high byte, the sample wants it in the low one.
        if (visual && visual->red_mask)
            return {Channel(visual->red_mask), Channel(visual->green_mask), Channel(visual->blue_mask)};
        return {Channel(image->red_mask), Channel(image->green_mask), Channel(image->blue_mask)};
    }

    qint64 pidOf(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        qint64 pid = 0;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data && type == XA_CARDINAL && format == 32 && count == 1)
            pid = qint64(*reinterpret_cast<unsigned long *>(data));
        if (data)
            XFree(data);
        return pid;
    }

    // Searches depth first and returns the first match. Depth 0 looks at the root's children, and
    // the recursion stops after depth 2, so windows up to three levels below the root are
    // examined. A parent that vanished meanwhile yields 0, and the search goes on with its
    // siblings.
    Handle search(Window parent, qint64 pid, int depth)
    {
        Window root = 0;
        Window up = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, parent, &root, &up, &children, &count))
            return 0;
        QVector<Window> list(static_cast<int>(count));
        std::copy(children, children + count, list.begin());
        if (children)
            XFree(children);
        for (Window child : qAsConst(list)) {
            if (pidOf(child) == pid) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(m_display, child, &attributes) && attributes.map_state == IsViewable &&
                    attributes.c_class == InputOutput)
                    return child;
                // A window of the right process that is not shown is passed over together with
                // everything below it.
                continue;
            }
            // A frame holds the client one or two levels down.
            if (depth < 2) {
                if (const Handle inner = search(child, pid, depth + 1))
                    return inner;
            }
        }
        return 0;
    }

    Display *m_display;
    Atom m_pidAtom;
    Atom m_protocolsAtom;
    Atom m_deleteAtom;
    Atom m_stateAtom;
};

} // namespace

ViewerWindows *ViewerWindows::createPlatformViewerWindows()
{
    g_display = XOpenDisplay(nullptr);
    if (!g_display)
        return nullptr;
    // Set after g_display, which noteError compares against to tell our errors from those of
    // others.
    g_previousHandler = XSetErrorHandler(noteError);
    return new X11ViewerWindows(g_display);
}
