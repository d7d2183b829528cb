#pragma once

#include <QByteArray>
#include <QVector>

#include <sys/types.h>

typedef struct _XDisplay Display;

namespace QuibTest {

// An Xvfb of the test's own, for tests that grab the pointer or change its
// speed (those are server-wide and would disturb tests running beside them),
// and for tests of windows that need a window manager or a compositor.
// Start it before the application object so Qt connects to it.
class PrivateXServer
{
public:
    struct Options
    {
        // Xvfb's screen, "WIDTHxHEIGHTxDEPTH".
        QByteArray screen = "1920x1080x24";
        // A second X screen of its own (":N.1", with coordinates of its own, as
        // a desktop with two separate screens has), in the same form; none when
        // empty. DISPLAY names the first.
        QByteArray secondScreen;
        // openbox on each X screen: title bars and borders, maximise, full
        // screen and activation.
        bool windowManager = false;
        // xcompmgr: translucent windows show what lies below them.
        bool compositor = false;
        // A desktop panel along the bottom of each X screen, this many pixels
        // high: a dock window whose strut the window manager keeps windows
        // off (it then publishes the rest as _NET_WORKAREA). Needs the window
        // manager; none when 0.
        int bottomPanel = 0;
    };

    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // Starts Xvfb (1920x1080) and points DISPLAY at it. False when it did not
    // come up within a few seconds.
    bool start();
    // The same with a screen of the options' size and, when asked, openbox
    // (started and managing every X screen on return), xcompmgr (started and
    // owning the screen's compositing selection on return) and the panel
    // (mapped, and the work area without it published, on return).
    bool start(const Options &options);
    QByteArray display() const { return m_display; }
    // Xvfb's process, and openbox's and xcompmgr's in the order started (for
    // benchmarks that count the CPU time of the whole desktop).
    pid_t serverPid() const { return m_pid; }
    QVector<pid_t> helperPids() const { return m_helpers; }

private:
    // Started with DISPLAY naming the given screen (":N.1") when one is given.
    pid_t spawn(const char *program, const QVector<QByteArray> &args, const QByteArray &display = QByteArray());
    bool waitForWindowManager(const QByteArray &display);
    bool waitForSelectionOwner(const char *selection);
    bool mapPanels(int height);

    pid_t m_pid = -1;
    QVector<pid_t> m_helpers;
    QByteArray m_display;
    // The panels' windows live as long as this connection.
    Display *m_panelConnection = nullptr;
};

} // namespace QuibTest
