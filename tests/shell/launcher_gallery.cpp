// Not a test: shows the launcher's pages with real content (phones from the
// simulator through Debian's adb) and writes PNGs into the folder given, for a
// person to look at. Usage: launcher_gallery <folder>
#include "foundation/config/config.h"
#include "foundation/sysinfo/systeminfo.h"
#include "shell/connectionmanagerwidget.h"
#include "shell/launchwidget.h"

#include "support/phonesim/phonesimulator.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
    Config::instance()->init();
    Config::instance()->setBossKey("none");
    Config::instance()->setWifiEnable(false);

    PhoneSim::PhoneSimulator sim;
    PhoneSim::Phone pixel;
    pixel.serial = "2A131FDH2000RK";
    pixel.model = "Pixel_7";
    sim.addPhone(pixel);
    PhoneSim::Phone galaxy;
    galaxy.serial = "R58N91KZ3QW";
    galaxy.model = "SM_G991B";
    galaxy.wlanAddress = "192.168.1.41";
    sim.addPhone(galaxy);
    PhoneSim::Phone wifi = pixel;
    wifi.serial = "192.168.1.23:5555";
    sim.addPhone(wifi);
    sim.addPhone("0123456789ABCDEF", PhoneSim::PhoneState::Unauthorized);
    if (!sim.start())
        return 1;
    sim.routeAdbClients();

    LaunchWidget launcher;
    launcher.show();
    if (!QTest::qWaitForWindowExposed(&launcher))
        return 1;
    QTest::qWait(1300);
    launcher.grab().save(folder + "/launcher_logo.png");

    // Several phones: the launcher opens its device page by itself.
    if (!QTest::qWaitFor([&] { return launcher.currentPage() == LaunchWidget::DevicePage; }, 30000) ||
        !QTest::qWaitFor([&] { return launcher.connectionManager()->devicesList()->count() == 4; }, 30000))
        return 1;
    QTest::qWait(300);
    launcher.grab().save(folder + "/launcher_devices.png");

    launcher.findChild<QStackedWidget *>("stackedWidget")->setCurrentIndex(LaunchWidget::NoDevicePage);
    QTest::qWait(300);
    launcher.grab().save(folder + "/launcher_nodevice.png");
    return 0;
}
