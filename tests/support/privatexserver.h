#pragma once

#include <QByteArray>
#include <QVector>

#include <functional>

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
        // Another window manager in openbox's place, as program and arguments:
        // one that frames windows otherwise (fluxbox, or the tests' own
        // quib_test_wm behaving as a desktop too large to install does).
        QVector<QByteArray> windowManagerCommand;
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
    // come up within the bound; error() then says which step failed and what
    // the program that failed printed.
    bool start();
    // The same with a screen of the options' size and, when asked, openbox or
    // the window manager named (started and managing every X screen on return), xcompmgr (started and
    // owning the screen's compositing selection on return) and the panel
    // (mapped, and the work area without it published, on return).
    bool start(const Options &options);
    QByteArray display() const { return m_display; }
    QByteArray error() const { return m_error; }
    // Xvfb's process, and openbox's and xcompmgr's in the order started (for
    // benchmarks that count the CPU time of the whole desktop).
    pid_t serverPid() const { return m_server.pid; }
    QVector<pid_t> helperPids() const
    {
        QVector<pid_t> pids;
        for (const Child &helper : m_helpers)
            pids << helper.pid;
        return pids;
    }

private:
    struct Child
    {
        pid_t pid = -1;
        // What it writes to stderr, in a file of no name, read back when it fails.
        int log = -1;
    };

    bool startServer(const Options &options);
    // Starts a helper and waits until ready() holds; one that ends before that
    // (as a client can when it connects in the moment the server goes through
    // a reset, or on a loaded machine) is started again a few times.
    bool startHelper(const char *program, const QVector<QByteArray> &args, const QByteArray &display,
                     const std::function<bool()> &ready);
    // Started with DISPLAY naming the given screen (":N.1") when one is given.
    Child spawn(const char *program, const QVector<QByteArray> &args, const QByteArray &display = QByteArray());
    bool windowManagerRuns(const QByteArray &display);
    bool selectionOwned(const char *selection);
    bool mapPanels(int height);
    // Says what failed and the end of what the program wrote to its log.
    void fail(const QByteArray &what, int log = -1);

    Child m_server;
    QVector<Child> m_helpers;
    QByteArray m_display;
    QByteArray m_error;
    // The panels' windows live as long as this connection.
    Display *m_panelConnection = nullptr;
};

} // namespace QuibTest
