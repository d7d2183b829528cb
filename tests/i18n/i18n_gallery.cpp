// Not a test: shows the program's windows in a language and writes a PNG of
// each into the folder given, for a person to look at.
// Usage: i18n_gallery <folder> <language code>, under an X server.
#include "programwindows.h"

#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "shell/translation.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
    // The key-mapping page's web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString code = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    Config::instance()->init();
    Config::instance()->setBossKey("none");
    if (!installTranslation(code))
        return 1;

    ProgramWindows::Windows windows(home.path());
    for (const ProgramWindows::Shown &shown : windows.shown()) {
        if (!shown.widget)
            continue;
        const QString path = folder + "/" + shown.name + "_" + code + ".png";
        if (!qobject_cast<VideoScreen *>(shown.widget)) {
            shown.widget->grab().save(path);
            continue;
        }
        // The overlays sit on the OpenGL picture: the X server's picture of the
        // window shows them as a player sees them.
        shown.widget->raise();
        ProgramWindows::settle();
        QProcess::execute("import", {"-window", QString::number(shown.widget->winId()), path});
    }
    return 0;
}
