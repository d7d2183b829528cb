// A small reparenting window manager for the window tests, written with plain
// Xlib, that behaves as desktops the tests cannot carry do (their packages are
// too many for a test machine):
//
//   --like kwin     kwin_x11 with Breeze title bars: _NET_REQUEST_FRAME_EXTENTS
//                   is not offered; a window is reparented into a frame that is
//                   mapped at 1x1 and sized 40-300 ms later; a 41-pixel title
//                   bar and no borders.
//   --like fluxbox  fluxbox: the request is listed in _NET_SUPPORTED but never
//                   answered; a window is framed and shown 40-300 ms after it
//                   asked to be mapped; a 20-pixel title bar, 1-pixel borders
//                   and a 4-pixel handle below.
//
// Both set _NET_FRAME_EXTENTS when they frame a window, honour the position a
// window asks for with its gravity (static: the window's own corner; else the
// frame's), keep a frame's top-left corner on the work area (not its bottom:
// a window too tall hangs below it, as kwin's does), keep windows off the
// struts of docks and publish the rest as _NET_WORKAREA, and give the focus to
// a window when it is shown and on _NET_ACTIVE_WINDOW.
//
// What the tests read back, through the X server:
// - _QUIB_TEST_WM_FRAME_REQUESTS on the root: how many frame extents requests
//   arrived (CARDINAL);
// - _QUIB_TEST_WM_SHOWN_AT on each window: every rectangle (x, y, width,
//   height, CARDINALs) its frame was shown at, sized, since it was last mapped.
//
// --seed N chooses the delays' sequence (the same each run for a seed).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Extents
{
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct Style
{
    bool offersRequest = false;
    // kwin maps its frame at once, at 1x1, and sizes it later; fluxbox holds
    // the whole window back until it frames it.
    bool mapsFrameEarly = false;
    Extents frame;
    unsigned long colour = 0;
};

struct Rect
{
    int x = 0, y = 0, width = 1, height = 1;
};

struct Client
{
    Window window = None;
    Window frame = None;
    // The window's own rectangle in the root's coordinates, as it will be
    // (or is) shown.
    Rect rect;
    Extents extents;
    bool staticGravity = false;
    // Framed and sized: the frame shows the window whole.
    bool sized = false;
    int generation = 0;
    std::vector<long> shownAt;
};

struct Task
{
    Clock::time_point due;
    Window window;
    int generation;
};

// The most frames a window's record keeps: a window that keeps moving is a
// fault the first entries already show.
constexpr size_t kShownCap = 64 * 4;

Display *g_display = nullptr;
Window g_root = None;
bool g_otherManager = false;
Style g_style;
std::map<Window, Client> g_clients;
std::map<Window, Window> g_frameOf; // frame -> window
std::map<Window, Extents> g_docks;
std::vector<Task> g_tasks;
std::vector<Window> g_stack; // shown windows, the top last
std::mt19937 g_random(1);
long g_requests = 0;

Atom atom(const char *name)
{
    return XInternAtom(g_display, name, False);
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

int noteOtherManager(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess)
        g_otherManager = true;
    return 0;
}

void setCardinals(Window window, const char *name, const long *values, int count)
{
    XChangeProperty(g_display, window, atom(name), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(values), count);
}

void setWindows(Window window, const char *name, const std::vector<Window> &values)
{
    std::vector<long> longs(values.begin(), values.end());
    XChangeProperty(g_display, window, atom(name), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(longs.data()), int(longs.size()));
}

Rect workArea()
{
    const int screen = DefaultScreen(g_display);
    Extents struts;
    for (const auto &dock : g_docks) {
        struts.left = std::max(struts.left, dock.second.left);
        struts.right = std::max(struts.right, dock.second.right);
        struts.top = std::max(struts.top, dock.second.top);
        struts.bottom = std::max(struts.bottom, dock.second.bottom);
    }
    return Rect{struts.left, struts.top, DisplayWidth(g_display, screen) - struts.left - struts.right,
                DisplayHeight(g_display, screen) - struts.top - struts.bottom};
}

void publishWorkArea()
{
    const Rect area = workArea();
    const long values[4] = {area.x, area.y, area.width, area.height};
    setCardinals(g_root, "_NET_WORKAREA", values, 4);
}

void publishClients()
{
    std::vector<Window> windows;
    for (const auto &client : g_clients)
        windows.push_back(client.first);
    setWindows(g_root, "_NET_CLIENT_LIST", windows);
}

bool readCardinals(Window window, const char *name, long *values, unsigned long wanted)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool ok = XGetWindowProperty(g_display, window, atom(name), 0, long(wanted), False, XA_CARDINAL, &type,
                                       &format, &count, &after, &data) == Success &&
                    data && format == 32 && count >= wanted;
    if (ok)
        std::memcpy(values, data, wanted * sizeof(long));
    if (data)
        XFree(data);
    return ok;
}

bool hasAtom(Window window, const char *property, const char *value)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(g_display, window, atom(property), 0, 32, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const Atom wanted = atom(value);
        const auto *atoms = reinterpret_cast<const long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || Atom(atoms[i]) == wanted;
    }
    if (data)
        XFree(data);
    return found;
}

// A window that asks for no decorations (Motif hints, as toolkits set for
// frameless windows) gets none.
bool wantsDecorations(Window window)
{
    long hints[5] = {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const Atom motif = atom("_MOTIF_WM_HINTS");
    bool decorated = true;
    if (XGetWindowProperty(g_display, window, motif, 0, 5, False, motif, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count >= 3) {
        std::memcpy(hints, data, 3 * sizeof(long));
        decorated = !(hints[0] & 2) || hints[2] != 0;
    }
    if (data)
        XFree(data);
    return decorated;
}

// The frame's outer rectangle, its top-left corner kept on the work area.
Rect frameRect(const Client &client)
{
    const Rect area = workArea();
    Rect r{client.rect.x - client.extents.left, client.rect.y - client.extents.top,
           client.rect.width + client.extents.left + client.extents.right,
           client.rect.height + client.extents.top + client.extents.bottom};
    r.x = std::max(r.x, area.x);
    r.y = std::max(r.y, area.y);
    return r;
}

// The window's own rectangle where its frame is kept.
void keepOnArea(Client &client)
{
    const Rect frame = frameRect(client);
    client.rect.x = frame.x + client.extents.left;
    client.rect.y = frame.y + client.extents.top;
}

// What ICCCM asks of a manager that moves a window inside its frame: the
// window is told where it is on the root.
void tellWhere(const Client &client)
{
    XConfigureEvent event{};
    event.type = ConfigureNotify;
    event.display = g_display;
    event.event = client.window;
    event.window = client.window;
    event.x = client.rect.x;
    event.y = client.rect.y;
    event.width = client.rect.width;
    event.height = client.rect.height;
    event.border_width = 0;
    event.above = None;
    event.override_redirect = False;
    XSendEvent(g_display, client.window, False, StructureNotifyMask, reinterpret_cast<XEvent *>(&event));
}

void recordShown(Client &client)
{
    const Rect frame = frameRect(client);
    const long entry[4] = {frame.x, frame.y, frame.width, frame.height};
    const size_t n = client.shownAt.size();
    if (n >= 4 && std::equal(entry, entry + 4, client.shownAt.end() - 4))
        return;
    if (n < kShownCap)
        client.shownAt.insert(client.shownAt.end(), entry, entry + 4);
    setCardinals(client.window, "_QUIB_TEST_WM_SHOWN_AT", client.shownAt.data(), int(client.shownAt.size()));
}

void focus(Window window)
{
    XSetInputFocus(g_display, window == None ? PointerRoot : window, RevertToPointerRoot, CurrentTime);
    const long active = long(window);
    XChangeProperty(g_display, g_root, atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&active), 1);
}

void raise(Client &client)
{
    XRaiseWindow(g_display, client.frame);
    g_stack.erase(std::remove(g_stack.begin(), g_stack.end(), client.window), g_stack.end());
    g_stack.push_back(client.window);
}

// Frames and shows the window as it now is (fluxbox's late framing), or gives
// the frame mapped early its size (kwin's).
void size(Client &client)
{
    const Rect frame = frameRect(client);
    keepOnArea(client);
    XMoveResizeWindow(g_display, client.frame, frame.x, frame.y, unsigned(frame.width), unsigned(frame.height));
    XMoveResizeWindow(g_display, client.window, client.extents.left, client.extents.top, unsigned(client.rect.width),
                      unsigned(client.rect.height));
    if (!g_style.mapsFrameEarly) {
        XMapWindow(g_display, client.window);
        XMapWindow(g_display, client.frame);
    }
    client.sized = true;
    raise(client);
    tellWhere(client);
    recordShown(client);
    focus(client.window);
}

void frame(Client &client)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(g_display, client.window, &attributes))
        return;
    client.rect = Rect{attributes.x, attributes.y, std::max(attributes.width, 1), std::max(attributes.height, 1)};
    XSizeHints hints{};
    long supplied = 0;
    const bool placed =
        XGetWMNormalHints(g_display, client.window, &hints, &supplied) && (hints.flags & (USPosition | PPosition));
    client.staticGravity = (hints.flags & PWinGravity) && hints.win_gravity == StaticGravity;
    client.extents = wantsDecorations(client.window) ? g_style.frame : Extents();
    if (!placed) {
        // Centred on the area, as a manager places a window that says nowhere.
        const Rect area = workArea();
        client.rect.x = area.x + (area.width - client.rect.width) / 2;
        client.rect.y = area.y + (area.height - client.rect.height) / 2;
    } else if (!client.staticGravity) {
        // The position asked for is the frame's.
        client.rect.x += client.extents.left;
        client.rect.y += client.extents.top;
    }
    const Rect outer = frameRect(client);
    XSetWindowAttributes set{};
    set.background_pixel = g_style.colour;
    set.event_mask = SubstructureRedirectMask | SubstructureNotifyMask;
    set.override_redirect = True;
    client.frame = XCreateWindow(g_display, g_root, outer.x, outer.y, 1, 1, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect, &set);
    g_frameOf[client.frame] = client.window;
    XAddToSaveSet(g_display, client.window);
    XSetWindowBorderWidth(g_display, client.window, 0);
    XReparentWindow(g_display, client.window, client.frame, client.extents.left, client.extents.top);
    const long extents[4] = {client.extents.left, client.extents.right, client.extents.top, client.extents.bottom};
    setCardinals(client.window, "_NET_FRAME_EXTENTS", extents, 4);
    const long normal[2] = {NormalState, None};
    XChangeProperty(g_display, client.window, atom("WM_STATE"), atom("WM_STATE"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(normal), 2);
    const Atom actions[] = {atom("_NET_WM_ACTION_MOVE"), atom("_NET_WM_ACTION_RESIZE"), atom("_NET_WM_ACTION_CLOSE")};
    XChangeProperty(g_display, client.window, atom("_NET_WM_ALLOWED_ACTIONS"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(actions), 3);
    client.shownAt.clear();
    XDeleteProperty(g_display, client.window, atom("_QUIB_TEST_WM_SHOWN_AT"));
    publishClients();
    if (g_style.mapsFrameEarly) {
        XMapWindow(g_display, client.window);
        XMapWindow(g_display, client.frame);
        raise(client);
        tellWhere(client);
        focus(client.window);
    }
}

void schedule(const Client &client)
{
    std::uniform_int_distribution<int> late(40, 300);
    g_tasks.push_back(Task{Clock::now() + std::chrono::milliseconds(late(g_random)), client.window, client.generation});
}

void manage(Window window)
{
    if (g_clients.count(window))
        return;
    Client &client = g_clients[window];
    client.window = window;
    client.generation = int(g_random() & 0xffffff);
    XSelectInput(g_display, window, PropertyChangeMask | StructureNotifyMask);
    if (g_style.mapsFrameEarly)
        frame(client);
    schedule(client);
}

// A window withdrawn or gone: its frame goes, the window (if it lives) back
// on the root where it was shown.
void unmanage(Window window, bool lives)
{
    const auto it = g_clients.find(window);
    if (it == g_clients.end())
        return;
    Client &client = it->second;
    if (client.frame != None) {
        if (lives) {
            XReparentWindow(g_display, window, g_root, client.rect.x, client.rect.y);
            XDeleteProperty(g_display, window, atom("WM_STATE"));
            XRemoveFromSaveSet(g_display, window);
        }
        g_frameOf.erase(client.frame);
        XDestroyWindow(g_display, client.frame);
    }
    g_clients.erase(it);
    g_stack.erase(std::remove(g_stack.begin(), g_stack.end(), window), g_stack.end());
    publishClients();
    // The focus goes to the window shown on top, as a desktop's does.
    if (!g_stack.empty())
        focus(g_stack.back());
    else
        focus(None);
}

void mapDock(Window window)
{
    Extents strut;
    long values[4] = {};
    if (readCardinals(window, "_NET_WM_STRUT_PARTIAL", values, 4) || readCardinals(window, "_NET_WM_STRUT", values, 4))
        strut = Extents{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
    g_docks[window] = strut;
    XSelectInput(g_display, window, StructureNotifyMask);
    XMapWindow(g_display, window);
    publishWorkArea();
}

void onMapRequest(const XMapRequestEvent &event)
{
    if (hasAtom(event.window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK")) {
        mapDock(event.window);
        return;
    }
    manage(event.window);
}

void onConfigureRequest(const XConfigureRequestEvent &event)
{
    const auto it = g_clients.find(event.window);
    if (it == g_clients.end() || it->second.frame == None) {
        // Not framed (yet): as asked.
        XWindowChanges changes{};
        changes.x = event.x;
        changes.y = event.y;
        changes.width = event.width;
        changes.height = event.height;
        changes.border_width = event.border_width;
        changes.sibling = event.above;
        changes.stack_mode = event.detail;
        XConfigureWindow(g_display, event.window, unsigned(event.value_mask), &changes);
        return;
    }
    Client &client = it->second;
    if (event.value_mask & CWWidth)
        client.rect.width = std::max(event.width, 1);
    if (event.value_mask & CWHeight)
        client.rect.height = std::max(event.height, 1);
    if (event.value_mask & CWX)
        client.rect.x = event.x + (client.staticGravity ? 0 : client.extents.left);
    if (event.value_mask & CWY)
        client.rect.y = event.y + (client.staticGravity ? 0 : client.extents.top);
    XResizeWindow(g_display, client.window, unsigned(client.rect.width), unsigned(client.rect.height));
    if (client.sized) {
        const Rect outer = frameRect(client);
        keepOnArea(client);
        XMoveResizeWindow(g_display, client.frame, outer.x, outer.y, unsigned(outer.width), unsigned(outer.height));
        recordShown(client);
    }
    tellWhere(client);
}

void onUnmap(const XUnmapEvent &event)
{
    const auto dock = g_docks.find(event.window);
    if (dock != g_docks.end()) {
        g_docks.erase(dock);
        publishWorkArea();
        return;
    }
    const auto it = g_clients.find(event.window);
    if (it == g_clients.end())
        return;
    // A client's withdrawal comes twice (the real one and ICCCM's synthetic
    // one to the root); a window not shown yet has no frame to undo.
    unmanage(event.window, true);
}

void onClientMessage(const XClientMessageEvent &event)
{
    if (event.message_type == atom("_NET_REQUEST_FRAME_EXTENTS")) {
        // Offered or not, it is never answered.
        ++g_requests;
        setCardinals(g_root, "_QUIB_TEST_WM_FRAME_REQUESTS", &g_requests, 1);
    } else if (event.message_type == atom("_NET_ACTIVE_WINDOW")) {
        const auto it = g_clients.find(event.window);
        if (it != g_clients.end() && it->second.frame != None && (it->second.sized || g_style.mapsFrameEarly)) {
            raise(it->second);
            focus(event.window);
        }
    }
}

void runDue()
{
    const Clock::time_point now = Clock::now();
    std::vector<Task> due;
    for (auto it = g_tasks.begin(); it != g_tasks.end();) {
        if (it->due <= now) {
            due.push_back(*it);
            it = g_tasks.erase(it);
        } else {
            ++it;
        }
    }
    for (const Task &task : due) {
        const auto it = g_clients.find(task.window);
        if (it == g_clients.end() || it->second.generation != task.generation)
            continue;
        if (it->second.frame == None)
            frame(it->second);
        if (it->second.frame != None)
            size(it->second);
    }
}

int msUntilNextTask()
{
    if (g_tasks.empty())
        return 1000;
    Clock::time_point next = g_tasks.front().due;
    for (const Task &task : g_tasks)
        next = std::min(next, task.due);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    return int(std::max<long long>(0, ms));
}

bool startManaging(const char *name)
{
    XSetErrorHandler(noteOtherManager);
    XSelectInput(g_display, g_root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(g_display, False);
    XSetErrorHandler(ignoreErrors);
    if (g_otherManager)
        return false;
    const Window check = XCreateSimpleWindow(g_display, g_root, -10, -10, 1, 1, 0, 0, 0);
    setWindows(check, "_NET_SUPPORTING_WM_CHECK", {check});
    XChangeProperty(g_display, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(name), int(std::strlen(name)));
    std::vector<const char *> names = {
        "_NET_SUPPORTED",          "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME",
        "_NET_WORKAREA",           "_NET_ACTIVE_WINDOW",       "_NET_CLIENT_LIST",
        "_NET_FRAME_EXTENTS",      "_NET_WM_ALLOWED_ACTIONS",  "_NET_WM_ACTION_CLOSE",
        "_NET_NUMBER_OF_DESKTOPS", "_NET_CURRENT_DESKTOP",     "_NET_WM_STRUT",
        "_NET_WM_STRUT_PARTIAL",   "_NET_WM_WINDOW_TYPE",      "_NET_WM_WINDOW_TYPE_DOCK"};
    if (g_style.offersRequest)
        names.push_back("_NET_REQUEST_FRAME_EXTENTS");
    std::vector<long> supported;
    for (const char *n : names)
        supported.push_back(long(atom(n)));
    XChangeProperty(g_display, g_root, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(supported.data()), int(supported.size()));
    const long one = 1, zero = 0;
    setCardinals(g_root, "_NET_NUMBER_OF_DESKTOPS", &one, 1);
    setCardinals(g_root, "_NET_CURRENT_DESKTOP", &zero, 1);
    setCardinals(g_root, "_QUIB_TEST_WM_FRAME_REQUESTS", &zero, 1);
    publishWorkArea();
    // Named last: a test waits for the name before it maps anything.
    setWindows(g_root, "_NET_SUPPORTING_WM_CHECK", {check});
    XSync(g_display, False);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const char *like = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--like"))
            like = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seed"))
            g_random.seed(unsigned(std::strtoul(argv[i + 1], nullptr, 10)));
    }
    if (like && !std::strcmp(like, "kwin")) {
        g_style.offersRequest = false;
        g_style.mapsFrameEarly = true;
        g_style.frame = Extents{0, 0, 41, 0};
        g_style.colour = 0xe3e5e7;
    } else if (like && !std::strcmp(like, "fluxbox")) {
        g_style.offersRequest = true;
        g_style.mapsFrameEarly = false;
        g_style.frame = Extents{1, 1, 20, 4};
        g_style.colour = 0x6f7b8a;
    } else {
        std::fprintf(stderr, "usage: %s --like kwin|fluxbox [--seed N]\n", argv[0]);
        return 2;
    }
    g_display = XOpenDisplay(nullptr);
    if (!g_display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    g_root = DefaultRootWindow(g_display);
    if (!startManaging(like)) {
        std::fprintf(stderr, "another window manager runs\n");
        return 1;
    }
    pollfd fd{ConnectionNumber(g_display), POLLIN, 0};
    for (;;) {
        while (XPending(g_display)) {
            XEvent event;
            XNextEvent(g_display, &event);
            switch (event.type) {
            case MapRequest:
                onMapRequest(event.xmaprequest);
                break;
            case ConfigureRequest:
                onConfigureRequest(event.xconfigurerequest);
                break;
            case UnmapNotify:
                onUnmap(event.xunmap);
                break;
            case DestroyNotify:
                g_docks.erase(event.xdestroywindow.window);
                unmanage(event.xdestroywindow.window, false);
                break;
            case ClientMessage:
                onClientMessage(event.xclient);
                break;
            default:
                break;
            }
        }
        runDue();
        XFlush(g_display);
        if (::poll(&fd, 1, msUntilNextTask()) < 0 && errno != EINTR)
            return 1;
        if (fd.revents & (POLLHUP | POLLERR))
            return 0;
    }
}
