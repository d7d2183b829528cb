// A program that updates itself, for tst_selfupdate. Each copy learns its version
// from "version.txt" beside it. At its start it does what the program does
// (settles an interrupted update; what it settled is told as a line "told: KIND |
// TEXT", the kind of what it settled and the line the player reads),
// appends "version V ran in FOLDER" to the file named by QUIB_TEST_MARKER, and
// then tells a waiting update script that it runs; a copy with a file "broken"
// beside it ends right after settling instead, as a new version that does not
// start. Version 1, given a service in QUIB_API_BASE_URL, then
// checks, downloads, verifies and hands over like the real program. Its exit
// code says how far it came: 0 the hand-over quit it (or nothing was asked of
// it); 3 the hand-over was refused and it kept running; 4 nothing newer; 5 the
// download failed; 6 the package was not ready; 7 the check failed; 8 time ran
// out; 9 broken.
#include "foundation/config/config.h"
#include "online/update/selfupdate.h"
#include "online/update/upgrademanager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // As the program does, first: a copy that went back to the old version
    // does not return from here.
    const SelfUpdate::Settling settled = SelfUpdate::settleInterruptedSwap(SelfUpdate::programFolder());
    const QString here = QCoreApplication::applicationDirPath();
    if (QFile::exists(here + "/broken"))
        return 9;
    QFile versionFile(here + "/version.txt");
    const QByteArray version = versionFile.open(QIODevice::ReadOnly) ? versionFile.readAll().trimmed() : "?";

    QFile marker(qEnvironmentVariable("QUIB_TEST_MARKER"));
    if (!marker.fileName().isEmpty() && marker.open(QIODevice::Append)) {
        const char *const told[] = {nullptr,
                                    "kept the old version",
                                    "interrupted",
                                    "did not start",
                                    "kept the new version",
                                    "left alone",
                                    "refused",
                                    "failed"};
        if (told[int(settled.settled)])
            marker.write(QByteArray("told: ") + told[int(settled.settled)] + " | " +
                         SelfUpdate::settledText(settled, QString::fromUtf8(version)).toUtf8() + "\n");
        marker.write("version " + version + " ran in " + QFile::encodeName(QDir::currentPath()) + "\n");
    }
    marker.close();
    // Only once it has run: the update script ends when it reads this.
    SelfUpdate::confirmRunning(SelfUpdate::programFolder());
    if (version != "1" || qEnvironmentVariableIsEmpty("QUIB_API_BASE_URL"))
        return 0;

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
