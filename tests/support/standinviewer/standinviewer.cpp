// A stand-in for the external viewer program, written with plain Xlib as a
// foreign X client would be. It:
// - appends its arguments, one per line, to $QUIB_STANDIN_ARGS_FILE (when set);
// - writes $QUIB_STANDIN_FLOOD bytes to its standard output before it shows a
//   window (a parent that does not read the pipe blocks it there);
// - creates a hidden helper window first, as toolkits do, then a shown window
//   of $QUIB_STANDIN_SIZE ("WxH", default 400x600) painted in four quadrants of
//   known colours (below), both carrying _NET_WM_PID;
// - ends on WM_DELETE_WINDOW (appending "closed" to $QUIB_STANDIN_EVENTS_FILE)
//   or on SIGTERM, unless $QUIB_STANDIN_IGNORE_TERM is set.
// Quadrant colours (red, green, blue): top left 200,30,40; top right 20,180,60;
// bottom left 30,60,220; bottom right 240,200,20.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

void appendLine(const char *envName, const char *line)
{
    const char *path = std::getenv(envName);
    if (!path || !*path)
        return;
    if (FILE *f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

void setPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&pid), 1);
}

unsigned long pixelOf(Visual *visual, int r, int g, int b)
{
    auto place = [](unsigned long mask, int value) {
        if (!mask)
            return 0UL;
        int shift = 0;
        while (!((mask >> shift) & 1UL))
            ++shift;
        int bits = 0;
        while ((mask >> (shift + bits)) & 1UL)
            ++bits;
        const unsigned long v = bits >= 8 ? (unsigned long)value << (bits - 8) : (unsigned long)value >> (8 - bits);
        return (v << shift) & mask;
    };
    return place(visual->red_mask, r) | place(visual->green_mask, g) | place(visual->blue_mask, b);
}

void paint(Display *display, Window window, GC gc, Visual *visual, int width, int height)
{
    const int colours[4][3] = {{200, 30, 40}, {20, 180, 60}, {30, 60, 220}, {240, 200, 20}};
    const int hw = width / 2;
    const int hh = height / 2;
    const int rects[4][4] = {
        {0, 0, hw, hh}, {hw, 0, width - hw, hh}, {0, hh, hw, height - hh}, {hw, hh, width - hw, height - hh}};
    for (int i = 0; i < 4; ++i) {
        XSetForeground(display, gc, pixelOf(visual, colours[i][0], colours[i][1], colours[i][2]));
        XFillRectangle(display, window, gc, rects[i][0], rects[i][1], unsigned(rects[i][2]), unsigned(rects[i][3]));
    }
    XFlush(display);
}

void flood(long bytes)
{
    char block[4096];
    std::memset(block, 'x', sizeof(block));
    block[sizeof(block) - 1] = '\n';
    while (bytes > 0) {
        const size_t n = bytes < long(sizeof(block)) ? size_t(bytes) : sizeof(block);
        const ssize_t written = write(1, block, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes -= written;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        appendLine("QUIB_STANDIN_ARGS_FILE", argv[i]);
    if (std::getenv("QUIB_STANDIN_IGNORE_TERM"))
        std::signal(SIGTERM, SIG_IGN);

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "stand-in viewer: no X display\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    Visual *visual = DefaultVisual(display, screen);

    // The helper window comes first and stays hidden.
    const Window helper = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    setPid(display, helper);
    XFlush(display);

    if (const char *bytes = std::getenv("QUIB_STANDIN_FLOOD"))
        flood(std::atol(bytes));

    int width = 400;
    int height = 600;
    if (const char *size = std::getenv("QUIB_STANDIN_SIZE"))
        std::sscanf(size, "%dx%d", &width, &height);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, 0, 0);
    setPid(display, window);
    XStoreName(display, window, "stand-in viewer");
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    XSetWMProtocols(display, window, &deleteAtom, 1);
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XMapWindow(display, window);
    XFlush(display);
    appendLine("QUIB_STANDIN_EVENTS_FILE", "shown");

    pollfd p{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == Expose && event.xexpose.count == 0) {
                paint(display, window, gc, visual, width, height);
            } else if (event.type == ConfigureNotify) {
                if (event.xconfigure.width != width || event.xconfigure.height != height) {
                    width = event.xconfigure.width;
                    height = event.xconfigure.height;
                    paint(display, window, gc, visual, width, height);
                }
            } else if (event.type == ClientMessage && event.xclient.message_type == protocolsAtom &&
                       Atom(event.xclient.data.l[0]) == deleteAtom) {
                appendLine("QUIB_STANDIN_EVENTS_FILE", "closed");
                XFreeGC(display, gc);
                XCloseDisplay(display);
                return 0;
            }
        }
        // A lost X connection ends the viewer too (XPending exits then).
        if (poll(&p, 1, 1000) < 0 && errno != EINTR)
            break;
    }
    return 0;
}
