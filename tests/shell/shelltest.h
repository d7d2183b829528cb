#pragma once

// What the shell tests share: finding, closing and photographing top-level
// windows as a user's desktop would (xdotool, ImageMagick, the window manager's
// close request), a phone picture of one known colour and where the screen
// shows it, and the launcher's device page as a player uses it.

#include "support/phonesim/videostreamfixture.h"
#include "support/testfiles.h"
#include "support/testpaths.h"
#include "support/xmouse.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstring>

namespace ShellTest {

// How long a step of the program may take before a test gives up on it. The
// program built with the sanitizers runs about three times slower, as its tests'
// own bounds allow.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kBoundMs = 60000;
#else
constexpr int kBoundMs = 20000;
#endif

// The program's windows by their titles, as xdotool searches for them: the
// launcher, whose title names the test's web service, and the device window of
// the simulated phone.
const QString kLauncherTitle = QStringLiteral("^QUIB\\+ \\| quib\\.zovo\\.example$");
const QString kDeviceTitle = QStringLiteral("^QUIB\\+ \\| Sim_Phone$");

inline QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, int boundMs = 10000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(boundMs)) {
        p.kill();
        p.waitForFinished(1000);
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Visible top-level windows whose title matches the regular expression.
inline QStringList visibleWindows(const QString &titlePattern)
{
    return run("xdotool", {"search", "--onlyvisible", "--name", titlePattern}).split('\n', Qt::SkipEmptyParts);
}

inline bool waitForWindow(const QString &titlePattern, QString *id = nullptr, int boundMs = kBoundMs)
{
    QStringList ids;
    const bool found = QTest::qWaitFor(
        [&] {
            ids = visibleWindows(titlePattern);
            return !ids.isEmpty();
        },
        boundMs);
    if (found && id)
        *id = ids.first();
    return found;
}

inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : 0;
    free(reply);
    return a;
}

// What a window manager sends when the user clicks a window's close button.
inline void requestClose(const QString &windowId)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(windowId.toULong());
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// Closes every window of QUIB+ as a window manager's close button does, again
// and again, until the process has ended (bounded).
inline bool closeUntilFinished(QProcess &process)
{
    return QTest::qWaitFor(
        [&] {
            // Its end may have been taken in between, by the wait's event
            // loop: a wait for a process that has ended says false.
            if (process.state() == QProcess::NotRunning)
                return true;
            for (const QString &id : visibleWindows("QUIB"))
                requestClose(id);
            return process.waitForFinished(200);
        },
        kBoundMs);
}

// The window as the X server shows it.
inline QImage grabWindow(const QString &windowId, const QString &dir)
{
    const QString path = dir + "/window-" + windowId + ".png";
    run("import", {"-window", windowId, path}, nullptr, 20000);
    return QImage(path);
}

inline bool near(QRgb pixel, const QColor &colour, int tolerance = 12)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// One second of a flat colour, so the picture can be read back anywhere.
inline bool encodeFlatClip(const QString &dir, const QColor &colour, int width, int height, PhoneSim::H264Clip *clip,
                           QString *error)
{
    PhoneSim::H264EncodeOptions options;
    options.width = width;
    options.height = height;
    options.frames = 30;
    options.keyInterval = 30;
    options.indexBlocks = false;
    options.flatColour = colour.name().mid(1);
    return PhoneSim::encodeH264(options, dir, "flat", clip, error);
}

// The same flat clip both ways up, for a phone that turns: the portrait one
// in a folder of its own below `dir`.
inline bool encodeFlatClips(const QString &dir, const QColor &colour, const QSize &landscape,
                            PhoneSim::H264Clip *landscapeClip, PhoneSim::H264Clip *portraitClip, QString *error)
{
    return encodeFlatClip(dir, colour, landscape.width(), landscape.height(), landscapeClip, error) &&
           QDir().mkpath(dir + "/portrait") &&
           encodeFlatClip(dir + "/portrait", colour, landscape.height(), landscape.width(), portraitClip, error);
}

// A key map in its stored form, enciphered by our tool from a clear fixture.
inline bool storeKeyMap(const QString &clearFixture, const QString &out)
{
    QDir().mkpath(QFileInfo(out).absolutePath());
    QProcess p;
    p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher", {QuibTest::fixturePath(clearFixture), out});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// The rectangle of the screen shot that shows the colour.
inline QRect areaOfColour(const QImage &shot, const QColor &colour)
{
    int left = shot.width();
    int top = shot.height();
    int right = -1;
    int bottom = -1;
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!near(line[x], colour))
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// What the X server shows on one of its screens (the compositor's picture of
// it where one runs).
inline QImage screenShot(int screen = 0)
{
    QScreen *s = QGuiApplication::screens().value(screen);
    return s ? s->grabWindow(0).toImage() : QImage();
}

// xdotool on one X screen: what it asks of the window manager goes to that
// screen's root.
inline QString xdotool(const QStringList &args, int screen = 0)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY",
               QString::fromLocal8Bit(qgetenv("DISPLAY")).section('.', 0, 0) + QStringLiteral(".%1").arg(screen));
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    if (!p.waitForFinished(kBoundMs)) {
        p.kill();
        p.waitForFinished(1000);
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Where a window lies on its screen, as the X server says.
inline QRect windowGeometry(const QString &window, int screen = 0)
{
    QHash<QString, int> values;
    const QStringList lines = xdotool({"getwindowgeometry", "--shell", window}, screen).split('\n');
    for (const QString &line : lines)
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// The device list's row of the phone, on the screen: the launcher selects it
// (rgb 12, 120, 155) when it lists the phone.
inline QRect deviceRow(const QString &launcher, int screen = 0)
{
    const QRect window = windowGeometry(launcher, screen);
    // The buttons below the list are of a lighter blue.
    const QRect upperHalf(window.topLeft(), QSize(window.width(), window.height() / 2));
    const QRect row = areaOfColour(screenShot(screen).copy(upperHalf), QColor(12, 120, 155));
    if (row.width() < 100 || row.height() < 10)
        return QRect();
    return row.translated(upperHalf.topLeft());
}

// The launcher's device page as the player uses it: the phone's row
// double-clicked until the device window shows.
inline bool reconnectFromLauncher(QuibTest::XMouse &mouse, QString *deviceWindow, QString *why, int screen = 0)
{
    QString launcher;
    if (!waitForWindow(kLauncherTitle, &launcher)) {
        *why = "the launcher did not come back";
        return false;
    }
    QString missing;
    const bool connected = QTest::qWaitFor(
        [&] {
            const QRect row = deviceRow(launcher, screen);
            if (row.isEmpty()) {
                missing = "no row of the phone on the device page";
                return false;
            }
            mouse.moveTo(row.center().x(), row.center().y(), screen);
            mouse.click(2);
            return waitForWindow(kDeviceTitle, deviceWindow, 2000);
        },
        kBoundMs);
    if (!connected)
        *why =
            missing.isEmpty() ? QStringLiteral("no device window after the phone's row was double-clicked") : missing;
    return connected;
}

} // namespace ShellTest
