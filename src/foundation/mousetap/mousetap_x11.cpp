#include "mousetap_x11.h"

#include "foundation/config/config.h"
#include "foundation/util/xcbrootplace_x11.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QX11Info>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace {

// Acceleration in 32nds for speeds 1 to 20.
constexpr int kAccel[] = {1, 2, 4, 8, 12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112};
// While captured every step of more than a pixel is scaled, so the speed is the
// same for slow and fast hands.
constexpr int kCaptureThreshold = 1;
constexpr const char *kLibinputAccel = "libinput Accel Speed";
// How long another client's grab of the pointer is waited for: a second, in
// short steps.
constexpr int kGrabRetryMs = 25;
constexpr int kGrabTries = 40;

// Errors of the speed connection (a device unplugged between listing and
// setting) are noted, not fatal. GUI thread only, like the whole class.
bool g_xerror = false;
int noteError(Display *, XErrorEvent *)
{
    g_xerror = true;
    return 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display)
        : m_display(display)
    {
        XSync(m_display, False);
        g_xerror = false;
        m_previous = XSetErrorHandler(noteError);
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    bool failed()
    {
        XSync(m_display, False);
        return g_xerror;
    }

private:
    Display *m_display;
    int (*m_previous)(Display *, XErrorEvent *) = nullptr;
};

int clampSpeed(int speed)
{
    return qBound(int(MouseTap::kMinSpeed), speed, int(MouseTap::kMaxSpeed));
}

} // namespace

MouseTap *MouseTap::createPlatformMouseTap()
{
    const QString platform = QGuiApplication::instance() ? QGuiApplication::platformName() : QStringLiteral("none");
    if (platform != QLatin1String("xcb") || !QX11Info::isPlatformX11() || !QX11Info::connection())
        return createUnavailable(platform);
    return new X11MouseTap;
}

int X11MouseTap::accelNumerator(int speed)
{
    return kAccel[clampSpeed(speed) - 1];
}

int X11MouseTap::speedOfAcceleration(int numerator, int denominator)
{
    if (denominator <= 0 || numerator <= 0)
        return kNeutralSpeed;
    const double accel = double(numerator) * kAccelDenominator / denominator;
    int best = kMinSpeed;
    for (int s = kMinSpeed; s <= kMaxSpeed; ++s) {
        if (std::fabs(kAccel[s - 1] - accel) < std::fabs(kAccel[best - 1] - accel))
            best = s;
    }
    return best;
}

float X11MouseTap::libinputSpeedOf(int speed)
{
    return float(clampSpeed(speed) - kNeutralSpeed) / float(kNeutralSpeed);
}

X11MouseTap::X11MouseTap()
{
    m_grabRetry.setSingleShot(true);
    m_grabRetry.setInterval(kGrabRetryMs);
    connect(&m_grabRetry, &QTimer::timeout, this, &X11MouseTap::confine);
    m_control = XOpenDisplay(QX11Info::display() ? DisplayString(QX11Info::display()) : nullptr);
    if (!m_control) {
        qWarning("cursor capture: no connection to the X server for the pointer speed");
        return;
    }
    PointerControl current;
    if (readPointerControl(&current)) {
        // A pointer this slow would make the aim crawl once capture ends.
        if (speedOfAcceleration(current.numerator, current.denominator) < kLowestSavedSpeed) {
            writePointerControl(
                PointerControl{accelNumerator(kLowestSavedSpeed), kAccelDenominator, current.threshold});
            readPointerControl(&current);
        }
        m_saved = current;
        m_savedSpeed = speedOfAcceleration(current.numerator, current.denominator);
    }
    qDebug("client mouse speed %d", m_savedSpeed);
}

X11MouseTap::~X11MouseTap()
{
    shutdown();
    if (m_control)
        XCloseDisplay(m_control);
}

void X11MouseTap::initialize()
{
    if (m_initialized || !QCoreApplication::instance())
        return;
    m_initialized = true;
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &X11MouseTap::shutdown);
}

void X11MouseTap::shutdown()
{
    release();
}

bool X11MouseTap::readPointerControl(PointerControl *out) const
{
    if (!m_control)
        return false;
    int n = 0;
    int d = 0;
    int t = 0;
    XGetPointerControl(m_control, &n, &d, &t);
    *out = PointerControl{n, d, t};
    return true;
}

void X11MouseTap::writePointerControl(const PointerControl &control)
{
    if (!m_control || control.denominator <= 0)
        return;
    XChangePointerControl(m_control, True, True, control.numerator, control.denominator, control.threshold);
    XSync(m_control, False);
}

int X11MouseTap::readSpeed() const
{
    PointerControl c;
    if (!readPointerControl(&c))
        return kNeutralSpeed;
    return speedOfAcceleration(c.numerator, c.denominator);
}

void X11MouseTap::setLibinputSpeeds(int speed)
{
    if (!m_control)
        return;
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(m_control, "XInputExtension", &opcode, &event, &error))
        return;
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(m_control, &major, &minor) != Success)
        return;
    const Atom prop = XInternAtom(m_control, kLibinputAccel, True);
    const Atom floatAtom = XInternAtom(m_control, "FLOAT", True);
    if (prop == None || floatAtom == None)
        return;

    ErrorTrap trap(m_control);
    int count = 0;
    XIDeviceInfo *devices = XIQueryDevice(m_control, XIAllDevices, &count);
    const bool save = !m_devicesSaved;
    for (int i = 0; devices && i < count; ++i) {
        if (devices[i].use != XISlavePointer)
            continue;
        const int id = devices[i].deviceid;
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XIGetProperty(m_control, id, prop, 0, 1, False, floatAtom, &type, &format, &items, &after, &data) !=
                Success ||
            type != floatAtom || format != 32 || items < 1 || !data) {
            if (data)
                XFree(data);
            continue;
        }
        float value = 0.0f;
        memcpy(&value, data, sizeof(value));
        XFree(data);
        if (save)
            m_savedDevices.append(DeviceSpeed{id, value});
        float wanted = libinputSpeedOf(speed);
        XIChangeProperty(m_control, id, prop, floatAtom, 32, XIPropModeReplace,
                         reinterpret_cast<unsigned char *>(&wanted), 1);
    }
    if (devices)
        XIFreeDeviceInfo(devices);
    m_devicesSaved = true;
    if (trap.failed())
        qWarning("cursor capture: a pointer device refused its speed");
}

void X11MouseTap::restoreLibinputSpeeds()
{
    if (!m_control || !m_devicesSaved)
        return;
    const Atom prop = XInternAtom(m_control, kLibinputAccel, True);
    const Atom floatAtom = XInternAtom(m_control, "FLOAT", True);
    if (prop != None && floatAtom != None) {
        ErrorTrap trap(m_control);
        for (DeviceSpeed &d : m_savedDevices)
            XIChangeProperty(m_control, d.device, prop, floatAtom, 32, XIPropModeReplace,
                             reinterpret_cast<unsigned char *>(&d.value), 1);
        // A device unplugged meanwhile has nothing to restore.
        trap.failed();
    }
    m_savedDevices.clear();
    m_devicesSaved = false;
}

namespace {

// Qt's global coordinates are logical and the screen's origin is not scaled:
// the server counts device pixels from it.
QRect toNative(const QRect &logical, const QWindow *window)
{
    const qreal dpr = window->devicePixelRatio();
    const QPoint origin = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
    const QPoint local = logical.topLeft() - origin;
    return QRect(origin + QPoint(qRound(local.x() * dpr), qRound(local.y() * dpr)),
                 QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)));
}

QRect toLogical(const QRect &native, const QWindow *window)
{
    const qreal dpr = window->devicePixelRatio();
    const QPoint origin = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
    const QPoint local = native.topLeft() - origin;
    return QRect(origin + QPoint(qRound(local.x() / dpr), qRound(local.y() / dpr)),
                 QSize(qRound(native.width() / dpr), qRound(native.height() / dpr)));
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QRect X11MouseTap::screenRect(QWindow *window, const QRect &area)
{
    xcb_connection_t *conn = QX11Info::connection();
    if (!conn || !window || !window->isVisible() || !window->handle())
        return QRect();
    const std::optional<XcbRootPlace> place = xcbRootPlace(conn, xcb_window_t(window->winId()));
    if (!place)
        return QRect();
    const qreal dpr = window->devicePixelRatio();
    const QRect native(place->rect.topLeft() + QPoint(qRound(area.x() * dpr), qRound(area.y() * dpr)),
                       QSize(qRound(area.width() * dpr), qRound(area.height() * dpr)));
    return toLogical(native, window);
}

void X11MouseTap::grabCursor(QRect rect, bool grab)
{
    if (!grab) {
        release();
        return;
    }
    if (rect.isEmpty())
        return;
    xcb_connection_t *conn = QX11Info::connection();
    if (!conn)
        return;

    // The window that holds the rectangle, as the server has the windows now;
    // the active one first, as separate screens share coordinates.
    QList<QWindow *> windows;
    if (QWindow *focus = QGuiApplication::focusWindow())
        windows << focus;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (!windows.contains(w))
            windows << w;
    }
    QWindow *window = nullptr;
    QRect local;
    for (QWindow *w : qAsConst(windows)) {
        if (!w->isVisible() || !w->handle())
            continue;
        const std::optional<XcbRootPlace> place = xcbRootPlace(conn, xcb_window_t(w->winId()));
        const QRect native = toNative(rect, w);
        if (place && place->rect.contains(native)) {
            window = w;
            local = native.translated(-place->rect.topLeft());
            break;
        }
    }
    if (!window) {
        // Held there, the pointer would be kept from the program and the rest
        // of the desktop alike.
        qWarning().noquote() << "cursor capture refused: the area" << describe(rect)
                             << "lies in none of the program's windows as they are shown";
        release();
        return;
    }
    if (m_window != window)
        release();
    watchWindow(window);
    m_localRect = local;
    if (!window->isActive()) {
        // The keys are elsewhere: the player could not let go of the pointer.
        // It is held once the window has them.
        if (m_captured)
            freePointer();
        m_suspended = true;
        qDebug("cursor capture waits until its window is active");
        return;
    }
    confine();
}

void X11MouseTap::confine()
{
    xcb_connection_t *conn = QX11Info::connection();
    if (!conn || !m_window || m_localRect.isEmpty())
        return;
    const xcb_window_t parent = xcb_window_t(m_window->winId());
    // The area must still lie in the window as shown: a window that changed
    // size since may no longer have the picture there.
    const std::optional<XcbRootPlace> place = xcbRootPlace(conn, parent);
    if (!place || !QRect(QPoint(), place->rect.size()).contains(m_localRect)) {
        qWarning().noquote() << "cursor capture refused: the area" << describe(m_localRect)
                             << "no longer lies in its window";
        release();
        return;
    }

    if (m_confineWindow && m_confineParent != parent)
        destroyConfineWindow();
    if (!m_confineWindow) {
        // A child of the window: the server keeps it on the picture however the
        // window is moved, and drops the grab when the window is unmapped.
        m_confineWindow = xcb_generate_id(conn);
        m_confineParent = parent;
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, m_confineWindow, parent, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    // Lowest among its siblings: it only bounds the pointer, the windows above
    // it keep their events.
    const uint32_t values[] = {uint32_t(m_localRect.x()), uint32_t(m_localRect.y()), uint32_t(m_localRect.width()),
                               uint32_t(m_localRect.height()), XCB_STACK_MODE_BELOW};
    xcb_configure_window(conn, m_confineWindow,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
    xcb_map_window(conn, m_confineWindow);

    // Events over our own windows go where they always go; the grab window only
    // sees what would otherwise be lost.
    const uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                          XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(conn, 1, parent, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                        m_confineWindow, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(conn, cookie, nullptr);
    const int status = reply ? reply->status : -1;
    free(reply);
    if (status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN) {
        // Another client holds the pointer for a moment (a window manager
        // handling a click): the capture is made once it lets go.
        if (m_grabTries++ < kGrabTries) {
            m_grabRetry.start();
            return;
        }
    }
    m_grabTries = 0;
    if (status != XCB_GRAB_STATUS_SUCCESS) {
        qWarning("cursor capture failed (grab status %d): the pointer stays free", status);
        release();
        return;
    }
    const bool wasCaptured = m_captured;
    m_captured = true;
    m_suspended = false;
    m_heldOnScreen = m_localRect.translated(place->rect.topLeft());
    if (wasCaptured)
        return;
    qDebug().noquote() << "cursor held in" << describe(m_heldOnScreen) << "of the screen";

    const int speed = clampSpeed(Config::instance()->getGlobalMouseSensitivity());
    writePointerControl(PointerControl{accelNumerator(speed), kAccelDenominator, kCaptureThreshold});
    setLibinputSpeeds(speed);
    qDebug("change normalizationSpeed client mouse speed to %d", speed);
    qDebug("read back after set!! %d", readSpeed());
}

bool X11MouseTap::eventFilter(QObject *watched, QEvent *event)
{
    // The X server drops a grab's confinement when another client asks for a
    // grab of its own, even one it refuses: a move that comes from outside the
    // area says so, and the same grab made again holds the pointer once more.
    if (m_captured && watched == m_window && event->type() == QEvent::MouseMove) {
        const QPointF at = static_cast<QMouseEvent *>(event)->screenPos();
        const QRect point = toNative(QRect(at.toPoint(), QSize(1, 1)), m_window);
        if (!m_heldOnScreen.contains(point.topLeft())) {
            qDebug("cursor capture lost its confinement: held again");
            confine();
        }
    }
    return false;
}

void X11MouseTap::release()
{
    m_grabRetry.stop();
    m_grabTries = 0;
    unwatchWindow();
    m_suspended = false;
    m_localRect = QRect();
    freePointer();
}

void X11MouseTap::suspend()
{
    if (!m_captured && !m_grabRetry.isActive())
        return;
    m_grabRetry.stop();
    m_grabTries = 0;
    if (m_captured)
        freePointer();
    m_suspended = true;
}

void X11MouseTap::resume()
{
    // The window may have moved meanwhile: the area is the window's own, so the
    // picture is still there.
    if (m_suspended && m_window && m_window->isActive())
        confine();
}

void X11MouseTap::freePointer()
{
    if (m_confineWindow) {
        if (xcb_connection_t *conn = QX11Info::connection()) {
            if (m_captured)
                xcb_ungrab_pointer(conn, XCB_CURRENT_TIME);
        }
        destroyConfineWindow();
    }
    m_captured = false;
    writePointerControl(m_saved);
    restoreLibinputSpeeds();
    qDebug("change unNormalizationSpeed client mouse speed to %d", m_savedSpeed);
}

void X11MouseTap::destroyConfineWindow()
{
    if (!m_confineWindow)
        return;
    if (xcb_connection_t *conn = QX11Info::connection()) {
        xcb_destroy_window(conn, m_confineWindow);
        xcb_flush(conn);
    }
    m_confineWindow = 0;
    m_confineParent = 0;
}

void X11MouseTap::watchWindow(QWindow *window)
{
    if (window == m_window && !m_windowConnections.isEmpty())
        return;
    unwatchWindow();
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    // The user left the game: the pointer must be theirs again, until they
    // come back to it.
    m_windowConnections << connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility v) {
        if (v == QWindow::Hidden || v == QWindow::Minimized)
            suspend();
    });
    m_windowConnections << connect(window, &QWindow::activeChanged, this, [this] {
        if (!m_window)
            return;
        if (m_window->isActive())
            resume();
        else
            suspend();
    });
    // Another size moves the picture in the window (the phone turned, full
    // screen): the area held is no longer known to be the picture's.
    const auto resized = [this] {
        if (m_captured || m_suspended || m_grabRetry.isActive()) {
            qDebug("cursor capture ends: its window changed size");
            release();
        }
    };
    m_windowConnections << connect(window, &QWindow::widthChanged, this, resized);
    m_windowConnections << connect(window, &QWindow::heightChanged, this, resized);
    // The server took the confining child along with its parent.
    m_windowConnections << connect(window, &QObject::destroyed, this, [this] {
        m_confineWindow = 0;
        m_confineParent = 0;
        release();
    });
}

void X11MouseTap::unwatchWindow()
{
    for (const QMetaObject::Connection &c : qAsConst(m_windowConnections))
        disconnect(c);
    m_windowConnections.clear();
    if (m_window)
        m_window->removeEventFilter(this);
    m_window.clear();
}
