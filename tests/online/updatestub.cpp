// Version 1 of a program that updates itself, for tst_selfupdate: it checks,
// downloads, verifies and hands over like the real program. Its exit code says
// how far it came: 0 the hand-over quit it; 3 the hand-over was refused and it
// kept running; 4 nothing newer; 5 the download failed; 6 the package was not
// ready; 7 the check failed; 8 time ran out.
#include "foundation/config/config.h"
#include "online/update/upgrademanager.h"

#include <QApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(qEnvironmentVariable("QUIB_TEST_CA_FILE")));
    QSslConfiguration::setDefaultConfiguration(ssl);
    Config::instance()->init();

    UpgradeManager *manager = UpgradeManager::instance();
    QObject::connect(manager, &UpgradeManager::downloadFinishedSingal, &app, [manager](bool ok) {
        if (!ok)
            QCoreApplication::exit(5);
        else if (!manager->isUpgradeReady())
            QCoreApplication::exit(6);
        else if (!manager->restart())
            QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(3); });
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&poll, manager] {
        if (manager->getCheckState() == UpgradeManager::Failed) {
            QCoreApplication::exit(7);
        } else if (manager->getCheckState() == UpgradeManager::Finished) {
            poll.stop();
            if (manager->hasNewVersion())
                manager->startUpgrade();
            else
                QCoreApplication::exit(4);
        }
    });
    manager->checkVersion();
    poll.start(20);
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(8); });
    return app.exec();
}
