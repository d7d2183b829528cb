#include "foundation/config/config.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLabel>

int main(int argc, char *argv[])
{
    // The key-mapping web page (QtWebEngine) needs shared OpenGL contexts, set
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    qDebug().noquote() << "exe path" << QCoreApplication::applicationFilePath() << "working path"
                       << QDir::currentPath();
    Config::instance()->init();
    QCoreApplication::setApplicationName("QUIB+");
    QCoreApplication::setApplicationVersion("0.4.2.3");

    QLabel window(QObject::tr("QUIB+ is starting. Connect a phone through adb."));
    window.setWindowTitle("QUIB+");
    window.setMinimumSize(480, 120);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    return app.exec();
}
