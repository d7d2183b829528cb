/*
 * Reads frame numbers off the X screen while a player shows a clip, and drives windows and keys on
 * that screen. Marker::filter() builds the drawbox chain that paints the number as a band of black
 * and white cells closed by green, red and blue ones. The reader's thread finds that band with
 * locate(), decodes it with readOnce() at each poll, and stores a timestamp whenever the number
 * changes; when the band stays unreadable it searches again. m_mutex guards the stored frames and
 * the band's geometry against callers on other threads. XControl works on an X connection of its
 * own.
 */
#include "xscreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace PlayerBench {

namespace {

struct Rgb
{
    int r, g, b;
};

enum Colour { Other, White, Black, Green, Red, Blue };

// The limits are loose because scaling and video compression shift colours; what falls between
// them is Other. (160,160,160) is White, (125,125,125) is Other, and (40,110,200) is still Blue,
// as blue tolerates more green than the other anchors do.
Colour classify(const Rgb &c)
{
    const int hi = 170, lo = 90;
    if (c.r > 150 && c.g > 150 && c.b > 150)
        return White;
    if (c.r < 100 && c.g < 100 && c.b < 100)
        return Black;
    if (c.g > hi && c.r < lo && c.b < lo)
        return Green;
    if (c.r > hi && c.g < lo && c.b < lo)
        return Red;
    if (c.b > hi && c.r < lo && c.g < 120)
        return Blue;
    return Other;
}

Rgb pixelAt(XImage *image, int x, int y)
{
    // The fixed shifts need a visual with eight bits per channel and red on top: 0xFF8000 gives
    // 255, 128, 0.
    const unsigned long p = XGetPixel(image, x, y);
    return {int((p & image->red_mask) >> 16), int((p & image->green_mask) >> 8), int(p & image->blue_mask)};
}

bool nameContains(Display *display, Window window, const QByteArray &title)
{
    // The atoms are looked up once and kept for later calls. Atom numbers belong to an X server,
    // so the displays passed in must be on the same one.
    static Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    // The length counts 32-bit units, so at most 1024 bytes of the title are searched.
    if (XGetWindowProperty(display, window, netName, 0, 256, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        found = QByteArray(reinterpret_cast<const char *>(data), int(items)).contains(title);
        XFree(data);
    }
    // Windows without a matching _NET_WM_NAME may still carry the title in the older WM_NAME.
    if (!found) {
        char *name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            found = QByteArray(name).contains(title);
            XFree(name);
        }
    }
    return found;
}

Window findByName(Display *display, Window root, const QByteArray &title)
{
    // Depth first, and the first viewable match wins. The root itself is not tested, and the
    // search goes down to four levels below it, since a window manager may put a client inside
    // frame windows.
    std::function<Window(Window, int)> walk = [&](Window w, int depth) -> Window {
        if (depth > 0 && nameContains(display, w, title)) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable)
                return w;
        }
        if (depth > 3)
            return 0;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, w, &rootReturn, &parent, &children, &count))
            return 0;
        Window hit = 0;
        for (unsigned int i = 0; i < count && !hit; ++i)
            hit = walk(children[i], depth + 1);
        if (children)
            XFree(children);
        return hit;
    };
    return walk(root, 0);
}

// Xlib's default handler ends the process on a protocol error. With this one the failed call just
// returns its failure value, which the callers check. The handler is set for the whole process,
// not for one connection.
int ignoreErrors(Display *, XErrorEvent *)
{
    // Windows come and go while they are looked at.
    return 0;
}

} // namespace

QString Marker::filter()
{
    QString f = QStringLiteral("drawbox=x=0:y=%1:w=%2:h=%3:color=black:t=fill")
                    .arg(kBandTop)
                    .arg(kCells * kCellWidth)
                    .arg(kBandHeight);
    // Cell i turns white when bit i of the frame number is set, lowest bit leftmost: for n = 5
    // cells 0 and 2 are white. Order matters, as each box is drawn over the black one before it.
    for (int i = 0; i < kBits; ++i)
        f += QStringLiteral(",drawbox=x=%1:y=%2:w=%3:h=%4:color=white:t=fill:enable='bitand(n,%5)'")
                 .arg(i * kCellWidth)
                 .arg(kBandTop)
                 .arg(kCellWidth)
                 .arg(kBandHeight)
                 .arg(1 << i);
    const char *anchors[] = {"0x00FF00", "0xFF0000", "0x0000FF"};
    for (int i = 0; i < 3; ++i)
        f += QStringLiteral(",drawbox=x=%1:y=%2:w=%3:h=%4:color=%5:t=fill")
                 .arg((kBits + i) * kCellWidth)
                 .arg(kBandTop)
                 .arg(kCellWidth)
                 .arg(kBandHeight)
                 .arg(QLatin1String(anchors[i]));
    return f;
}

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool raiseThreadPriority()
{
    // Affects the calling thread only. Real-time scheduling usually needs a privilege; without it
    // the call returns false and the thread keeps its normal priority.
    sched_param param{};
    param.sched_priority = 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

ScreenReader::ScreenReader(const QByteArray &display)
    : m_displayName(display)
{}

ScreenReader::~ScreenReader()
{
    stop();
}

void ScreenReader::start(const QString &title, int pollUs)
{
    // The fields below are set without the lock, which holds only because no reader thread is
    // running between this join and the new thread.
    stop();
    m_title = title;
    m_pollUs = pollUs;
    m_stop = false;
    m_located = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.clear();
        // Room up front, so that recording seldom has to reallocate.
        m_frames.reserve(20000);
    }
    m_thread = std::thread([this] { run(); });
}

void ScreenReader::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<ShownFrame> ScreenReader::frames() const
{
    // Returns a copy made under the lock, so it can be called while the thread is still adding
    // frames.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

QRect ScreenReader::band() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_located)
        return {};
    return QRect(int(m_left), m_bandTop, int(m_cellWidth * Marker::kCells), m_bandHeight);
}

void ScreenReader::run()
{
    raiseThreadPriority();
    XSetErrorHandler(ignoreErrors);
    m_display = XOpenDisplay(m_displayName.constData());
    if (!m_display)
        return;
    // Kept across a new search, so the same number found again is not stored twice. Reads of 7, 7,
    // 8, 8, 7 store 7, 8, 7.
    int last = -1;
    // Misses in a row, reset by a whole read. With a poll of 1000 us the 101st miss passes the
    // 100000 us limit and drops the position.
    int invalid = 0;
    while (!m_stop) {
        if (!m_located) {
            if (!locate()) {
                timespec pause{0, 20 * 1000 * 1000};
                nanosleep(&pause, nullptr);
                continue;
            }
            invalid = 0;
        }
        const int index = readOnce();
        if (index >= 0) {
            invalid = 0;
            if (index != last) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Stamped after the grab, so the time trails the real change by up to a poll pause
                // plus the read.
                m_frames.push_back({monotonicNs(), index});
                last = index;
            }
        } else if (++invalid * m_pollUs > 100000) {
            // Moved, resized or covered: find the band again.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_located = false;
        }
        // nanosleep() rejects a nanosecond part of a full second or more, so m_pollUs must stay
        // below 1000000.
        timespec pause{0, long(m_pollUs) * 1000};
        nanosleep(&pause, nullptr);
    }
    XCloseDisplay(m_display);
    m_display = nullptr;
}

// Grabs the window's area from the root window (what the compositor shows) and
// looks for the green, red and blue cells side by side.
bool ScreenReader::locate()
{
    const Window root = DefaultRootWindow(m_display);
    const Window window = findByName(m_display, root, m_title.toUtf8());
    if (!window)
        return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_display, window, &a))
        return false;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child);
    const int screenW = DisplayWidth(m_display, DefaultScreen(m_display));
    const int screenH = DisplayHeight(m_display, DefaultScreen(m_display));
    // XGetImage() fails for an area that reaches past the root window, so a window partly off
    // screen is clipped first.
    const QRect area = QRect(x, y, a.width, a.height).intersected(QRect(0, 0, screenW, screenH));
    if (area.isEmpty())
        return false;
    XImage *image = XGetImage(m_display, root, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool found = false;
    for (int row = 0; row < area.height() && !found; ++row) {
        // Runs of one colour along the row.
        struct Run
        {
            Colour colour;
            int start, end;
        };
        // Ends are exclusive: three white pixels, then two green ones, give White 0 to 3 and Green
        // 3 to 5.
        std::vector<Run> runs;
        for (int col = 0; col < area.width(); ++col) {
            const Colour c = classify(pixelAt(image, col, row));
            if (!runs.empty() && runs.back().colour == c)
                runs.back().end = col + 1;
            else
                runs.push_back({c, col, col + 1});
        }
        // Chroma is shared by two pixels: a short blend may sit between cells.
        for (size_t i = 0; i + 2 < runs.size() && !found; ++i) {
            const Run &g = runs[i];
            if (g.colour != Green || g.end - g.start < 6)
                continue;
            size_t j = i + 1;
            if (j < runs.size() && runs[j].colour == Other && runs[j].end - runs[j].start <= 3)
                ++j;
            if (j >= runs.size() || runs[j].colour != Red)
                continue;
            size_t k = j + 1;
            if (k < runs.size() && runs[k].colour == Other && runs[k].end - runs[k].start <= 3)
                ++k;
            if (k >= runs.size() || runs[k].colour != Blue)
                continue;
            // The mean width over the three anchors, blends included. Green from 200 and blue up
            // to 248 give 16 pixels; each anchor may then differ from that by less than 6.8.
            const double cell = (runs[k].end - g.start) / 3.0;
            const auto near = [cell](const Run &r) { return std::abs((r.end - r.start) - cell) < cell * 0.3 + 2; };
            if (!near(g) || !near(runs[j]) || !near(runs[k]))
                continue;
            // Steps back over the number cells to the band's left edge. One pixel of rounding is
            // allowed; further left, part of the number would lie outside the grabbed area.
            const double left = g.start - Marker::kBits * cell;
            if (left < -1)
                continue;
            // The player may scale the picture, so the height follows from the measured cell
            // width, taking both directions to be scaled alike.
            const int bandHeight = int(std::lround(cell * Marker::kBandHeight / Marker::kCellWidth));
            // The geometry and m_located change under one lock, so band() cannot return a
            // half-updated rectangle.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_left = area.x() + std::max(0.0, left);
            m_cellWidth = cell;
            m_bandTop = area.y() + row;
            m_bandHeight = bandHeight;
            // Rows are scanned from the top, so the first hit is the band's upper edge; half a
            // height below it, blurred edges do not disturb the reading.
            m_row = m_bandTop + bandHeight / 2;
            m_located = true;
            found = true;
        }
    }
    XDestroyImage(image);
    return found;
}

// The frame number in the band's middle row, or -1 when the band is not whole.
int ScreenReader::readOnce()
{
    const int width = int(std::ceil(m_cellWidth * Marker::kCells));
    XImage *image =
        XGetImage(m_display, DefaultRootWindow(m_display), int(m_left), m_row, unsigned(width), 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    int index = 0;
    bool whole = true;
    for (int cell = 0; cell < Marker::kCells && whole; ++cell) {
        // Samples the middle of the cell, away from blended borders: with 16-pixel cells, cell 2
        // is read at x = 40.
        const int x = std::min(width - 1, int((cell + 0.5) * m_cellWidth));
        const Colour c = classify(pixelAt(image, x, 0));
        if (cell < Marker::kBits) {
            if (c == White)
                index |= 1 << cell;
            else if (c != Black)
                whole = false;
        } else {
            // The anchors must match on every read. Without them, a plain black area would decode
            // as frame 0.
            const Colour want[] = {Green, Red, Blue};
            whole = c == want[cell - Marker::kBits];
        }
    }
    XDestroyImage(image);
    return whole ? index : -1;
}

XControl::XControl(const QByteArray &display)
    : m_display(XOpenDisplay(display.constData()))
{
    if (m_display)
        XSetErrorHandler(ignoreErrors);
}

XControl::~XControl()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long XControl::findWindow(const QString &title)
{
    return m_display ? findByName(m_display, DefaultRootWindow(m_display), title.toUtf8()) : 0;
}

void XControl::focus(unsigned long window)
{
    if (!m_display || !window)
        return;
    XRaiseWindow(m_display, window);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    // Waits until the server has handled both requests, so keys sent afterwards find the new
    // focus.
    XSync(m_display, False);
}

void XControl::key(unsigned long keysym, bool press)
{
    if (!m_display)
        return;
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    // The event goes to whichever window has the focus, so focus() comes first. Press and release
    // are separate calls, and a key stays down until its release is sent.
    XTestFakeKeyEvent(m_display, code, press ? True : False, CurrentTime);
    XFlush(m_display);
}

} // namespace PlayerBench
