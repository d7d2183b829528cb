// Starts like the program does as far as the language goes: the configuration
// (folders from the QUIB_* variables), the translation of the saved language,
// then the settings dialog on screen. Prints one line once the window is shown:
// "ready <loaded 0|1>\t<window title>\t<label texts joined by '|'>", and quits
// after 30 s at the latest.
#include "foundation/config/config.h"
#include "shell/settings.h"
#include "shell/translation.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Config::instance()->init();
    const bool loaded = installTranslation(Config::instance()->getLanguage());
    Settings *settings = Settings::sharedInstance();
    settings->show();
    QTimer::singleShot(200, settings, [settings, loaded]() {
        QStringList texts;
        const auto labels = settings->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            texts << label->text();
        const QString line =
            QString("ready %1\t%2\t%3\n").arg(loaded ? 1 : 0).arg(settings->windowTitle(), texts.join('|'));
        std::fputs(line.toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
