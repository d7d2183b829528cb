// Captures the pointer and quits the way the program does, leaving the release
// to what initialize set up. With --hold it keeps the capture until a line
// arrives on stdin, so the test can try the pointer meanwhile.
#include "foundation/config/config.h"
#include "foundation/mousetap/mousetap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Config::instance()->init();
    Config::instance()->setGlobalMouseSensitivity(7);
    const bool hold = app.arguments().contains("--hold");
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    // The pointer is held only for the window that has the keys.
    window.activateWindow();
    MouseTap::getInstance()->initialize();
    QSocketNotifier input(0, QSocketNotifier::Read);
    input.setEnabled(false);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    QTimer::singleShot(200, &app, [&] {
        QElapsedTimer waited;
        waited.start();
        while (!window.isActiveWindow() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        MouseTap::getInstance()->grabCursor(QRect(150, 150, 100, 100), true);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            if (Display *d = XOpenDisplay(nullptr)) {
                int n = 0;
                int den = 0;
                int t = 0;
                XGetPointerControl(d, &n, &den, &t);
                std::printf("captured at %d/%d\n", n, den);
                std::fflush(stdout);
                XCloseDisplay(d);
            }
        }
        if (hold)
            input.setEnabled(true);
        else
            app.quit();
    });
    // Never longer than this, whatever the test does.
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}
