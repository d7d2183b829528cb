// Not a test: shows the settings dialog and the help dialog with real content
// under an X server and writes PNGs into the folder given, for a person to
// look at. Usage: shell_gallery <folder> [language code]
#include "foundation/config/config.h"
#include "online/help/helpdialog.h"
#include "shell/settings.h"
#include "shell/translation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSlider>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(folder);
    Config::instance()->init();
    if (!language.isEmpty())
        installTranslation(language);

    Settings *settings = Settings::sharedInstance();
    settings->show();
    if (!QTest::qWaitForWindowExposed(settings))
        return 1;
    settings->findChild<QSlider *>("bitRateSlider")->setValue(3);
    QTest::qWait(300);
    const QString suffix = language.isEmpty() ? QString() : "_" + language;
    settings->grab().save(folder + "/settings" + suffix + ".png");

    auto *languages = settings->findChild<QComboBox *>("languageCBox");
    languages->showPopup();
    QTest::qWait(300);
    languages->view()->window()->grab().save(folder + "/settings_languages" + suffix + ".png");
    languages->hidePopup();

    RestartNotice notice("Need to restart for the setting to take effect");
    notice.show();
    if (!QTest::qWaitForWindowExposed(&notice))
        return 1;
    QTest::qWait(300);
    notice.grab().save(folder + "/restart_notice" + suffix + ".png");
    notice.hide();

    HelpDialog *help = HelpDialog::instance();
    help->show();
    if (!QTest::qWaitForWindowExposed(help))
        return 1;
    QTest::qWait(300);
    help->grab().save(folder + "/help" + suffix + ".png");
    return 0;
}
