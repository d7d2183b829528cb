// Shift bindings under a German keyboard layout, with real key events: a private
// X server gets the layout from setxkbmap, xdotool types on it, and the events
// Qt makes of them go through the controller to the phone's end of the socket.
#include "keymapping/control/inputmappingcontroller.h"

#include "support/phonesim/controllink.h"
#include "support/testmain.h"

#include <QKeyEvent>
#include <QProcess>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Types real keys into a Qt window and checks which touches come out at the far end of the control
// link. main starts the X server and sets DISPLAY before QApplication exists, so that Qt,
// setxkbmap and xdotool all reach the same server. initTestCase then sets the layout and joins
// link, controller and window, which the data rows share. For each row xdotool types one key, and
// the window's handlers pass it to the controller, whose touches the link's recorder collects.
extern char **environ;

namespace {

constexpr int kWait = 10000;
// Given for both sizes that onKeyEvent takes, so a node at 0.3, 0.5 is expected at 300,250,
// whatever the real size of the window.
const QSize kFrame(1000, 500);

// Nodes 0.1 apart, so the x of a touch tells which binding answered. The
// Slash and Equal nodes catch an answer from a US table instead of the layout.
const char kKeyMap[] = R"({"scenes":[{"scene_name":"s","is_default":true,"key_mapping":[
  {"node_type":"single_click","key":"Shift+Key_7","node_pos_x":0.1,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_0","node_pos_x":0.2,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_Comma","node_pos_x":0.3,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_ssharp","node_pos_x":0.4,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_1","node_pos_x":0.5,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_Z","node_pos_x":0.6,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_Equal","node_pos_x":0.8,"node_pos_y":0.5},
  {"node_type":"single_click","key":"Shift+Key_Slash","node_pos_x":0.9,"node_pos_y":0.5}]}]})";

// An X server of this test's own, so that changing its layout touches no other test.
struct PrivateXServer
{
    // -1 while there is no server to stop. The destructor must not pass that on: kill with -1
    // signals every process it may reach.
    pid_t pid = -1;
    QByteArray display;

    // On a timeout after the spawn this returns false but keeps pid, so the destructor still ends
    // the server.
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Closed before the copy: the read end may be descriptor 3 itself.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        char *const argv[] = {const_cast<char *>("Xvfb"),      const_cast<char *>("-displayfd"),
                              const_cast<char *>("3"),         const_cast<char *>("-screen"),
                              const_cast<char *>("0"),         const_cast<char *>("640x480x24"),
                              const_cast<char *>("-nolisten"), const_cast<char *>("tcp"),
                              const_cast<char *>("-noreset"),  nullptr};
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this copy of the write end left open, a server that dies early would give no end of
        // file, and the loop below would sit out its whole wait.
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            // After a failed spawn the value of pid is unspecified, so it is reset for the
            // destructor's check.
            pid = -1;
            return false;
        }
        // Xvfb writes the display number and a line break once it listens.
        QByteArray number;
        pollfd p{fds[0], POLLIN, 0};
        // The number may come in pieces, so only the line break ends it: "42\n" gives the display
        // ":42". The time limit starts anew for each byte.
        while (!number.endsWith('\n') && poll(&p, 1, kWait) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1)
                break;
            number += c;
        }
        close(fds[0]);
        if (!number.endsWith('\n'))
            return false;
        display = ":" + number.trimmed();
        return true;
    }
    ~PrivateXServer()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

class KeyWindow : public QWidget
{
public:
    // Not owned, and used without a null check: set it before the window can get a key.
    InputMappingController *controller = nullptr;
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent *e) override { forward(e); }
    void keyReleaseEvent(QKeyEvent *e) override { forward(e); }

private:
    void forward(QKeyEvent *e)
    {
        // Presses of Shift itself land in the list too, so the test looks for its key with
        // contains instead of comparing the whole list.
        if (e->type() == QEvent::KeyPress)
            pressed << e->key();
        controller->onKeyEvent(e, kFrame, kFrame);
    }
};

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished is also false when the program could not be started. It does not run the
    // window's event loop, so keys typed by xdotool are handled only in the QTRY waits that
    // follow.
    return p.waitForFinished(kWait) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestShiftLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<PhoneSim::ControlLink> m_link;
    InputMappingController *m_controller = nullptr;
    KeyWindow *m_window = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(run("setxkbmap", {"de"}));
        m_link = std::make_unique<PhoneSim::ControlLink>();
        QVERIFY(m_link->open());
        m_controller = new InputMappingController(QString::fromUtf8(kKeyMap));
        m_controller->setControlSocket(m_link->pc);
        m_window = new KeyWindow;
        m_window->controller = m_controller;
        m_window->resize(200, 100);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        // xdotool sends its keys to the window with the focus, so no row may start before this one
        // is active.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
    }
    void cleanupTestCase()
    {
        // Users go before what they use: the window points to the controller, and the controller
        // holds the link's socket.
        delete m_window;
        delete m_controller;
        m_link.reset();
        QVERIFY(run("setxkbmap", {"us"}));
    }

    void shiftBindingsFollowTheLayout_data()
    {
        QTest::addColumn<QString>("keys"); // as xdotool names them
        QTest::addColumn<int>("typed");    // the key Qt reports: the shifted symbol
        QTest::addColumn<int>("x");        // of the node touched
        // On the German layout Shift+7 gives a slash, so Qt reports Key_Slash. The binding on
        // Shift+Key_7 must still answer, at 0.1 * 1000 = 100; a touch at 900 would come from the
        // Slash node.
        QTest::newRow("Shift+7 types /") << "shift+7" << int(Qt::Key_Slash) << 100;
        QTest::newRow("Shift+0 types =") << "shift+0" << int(Qt::Key_Equal) << 200;
        QTest::newRow("Shift+comma types ;") << "shift+comma" << int(Qt::Key_Semicolon) << 300;
        QTest::newRow("Shift+sharp s types ?") << "shift+ssharp" << int(Qt::Key_Question) << 400;
        QTest::newRow("Shift+1 types !") << "shift+1" << int(Qt::Key_Exclam) << 500;
        QTest::newRow("Shift+z") << "shift+z" << int(Qt::Key_Z) << 600;
    }
    void shiftBindingsFollowTheLayout()
    {
        QFETCH(QString, keys);
        QFETCH(int, typed);
        QFETCH(int, x);
        m_window->pressed.clear();
        m_link->recorder->clear();
        QVERIFY(run("xdotool", {"key", keys}));
        // Checked before the touches, so that a wrong layout or a lost key fails here and not as a
        // mapping error.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->pressed.contains(typed), kWait);
        // One click is a touch down and a touch up. Waiting for both also keeps the at(0) and
        // at(1) below within the list.
        QTRY_COMPARE_WITH_TIMEOUT(m_link->recorder->records().size(), 2, kWait);
        const QStringList lines = m_link->recorder->descriptions();
        QVERIFY2(lines.at(0).startsWith(QString("touch down id=0 at %1,250 of 1000x500").arg(x)),
                 qPrintable(lines.join(" | ")));
        QVERIFY2(lines.at(1).startsWith(QString("touch up id=0 at %1,250 of 1000x500").arg(x)),
                 qPrintable(lines.join(" | ")));
    }
};

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    // Locals are destroyed in reverse order, so the server declared here outlives the QApplication
    // connected to it.
    PrivateXServer server;
    if (!server.start()) {
        fprintf(stderr, "could not start a private Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", server.display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestShiftLayout tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_shiftlayout.moc"
