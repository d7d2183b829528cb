/*
 * Prepares the process for its windows and reports how an interrupted update ended. logStartupInfo
 * sets the environment before it loads the configuration; installStartupTranslation then reads the
 * saved language there and may write it. registerDeviceOpeners hands over the functions that open
 * other windows, so it has to run before one of them is asked for. The Settling that
 * settleInterruptedUpdate returns early in a start goes through the caller to
 * confirmUpdateAndTell, which turns it into a toast.
 */
#include "startup.h"

#include "device/window/deviceopeners.h"
#include "editor/editoropener.h"
#include "foundation/config/config.h"
#include "foundation/config/programfolder.h"
#include "foundation/mousetap/mousetap.h"
#include "foundation/widgets/toast.h"
#include "online/help/helpdialog.h"
#include "online/update/selfupdate.h"
#include "online/update/upgrademanager.h"
#include "settings.h"
#include "translation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

void setDefaultEnvironment()
{
    static const char kCookieFlags[] = "--disable-features=SameSiteByDefaultCookies,CookiesWithoutSameSiteMustBeSecure";
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    // The check keeps a second call, or a process that inherits the value, from adding the switch
    // twice. With --disable-gpu set before, the result is that flag, a space and the cookie
    // switch.
    if (!flags.contains(kCookieFlags))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? QByteArray(kCookieFlags) : flags + ' ' + kCookieFlags);

    // Each variable names a file or folder of the source tree when the executable
    // runs from its build tree, else one beside the program's own folder, or
    // nothing: then the getter's default below the user's data folder applies.
    const struct
    {
        const char *name;
        const char *inTree;
        const char *installed;
    } table[] = {
        {"QUIB_SYS_CONFIG_PATH", "sysconfig", "sysconfig"},
        {"QUIB_USER_CONFIG_PATH", "userconfig", nullptr},
        {"QUIB_SYS_UPGRADE_PATH", "upgrade_files", nullptr},
        {"QUIB_DEFAULT_ADB_EXEC_PATH", "third_part_tools/adb/linux/adb", "tools/adb/adb"},
        {"QUIB_ANDROID_SERVER_PATH", "third_part_tools/android-server", "tools/android-server"},
        {"QUIB_ANDROID_SERVER_EX_PATH", "third_part_tools/android-server-ex", "tools/android-server-ex"},
        {"QUIB_HELPER_APK_PATH", "helper/release/app-release.apk", "tools/app-release.apk"},
        {"QUIB_HELPER_BAT_PATH", "helper/release/helper.sh", "tools/helper.sh"},
        {"QUIB_SCRCPY_PATH", "third_part_tools/scrcpy/scrcpy", "tools/scrcpy/scrcpy"},
        {"QUIB_DEFAULT_SCREENSHOT_PATH", "snapshot", nullptr},
        {"QUIB_DEFAULT_KEYMAP_PATH", "key_mappings", nullptr},
    };
    const QString tree = ProgramFolder::buildTreeSource();
    const QString root = tree.isEmpty() ? ProgramFolder::root() : tree;
    for (const auto &entry : table) {
        // An inherited value does not survive: the variable is overwritten or removed. With an
        // installation in /opt/quib, QUIB_SCRCPY_PATH becomes /opt/quib/tools/scrcpy/scrcpy, while
        // QUIB_DEFAULT_KEYMAP_PATH has no installed path and is unset.
        const char *path = tree.isEmpty() ? entry.installed : entry.inTree;
        if (path)
            qputenv(entry.name, QFile::encodeName(root + QLatin1Char('/') + QLatin1String(path)));
        else
            qunsetenv(entry.name);
    }
}

void logStartupInfo()
{
    qDebug().noquote() << "exe path:" << QCoreApplication::applicationDirPath();
    qDebug().noquote() << "app path:" << QDir::currentPath();
    // The path variables have to be in place before the configuration loads and getAdbPath looks
    // for its tool.
    setDefaultEnvironment();
    Config::instance()->init();
    qDebug() << "config";
    qDebug().noquote() << "server veriosn:" << Config::instance()->getServerVersion();
    qDebug().noquote() << "adb path" << Config::instance()->getAdbPath();
    qDebug() << "quib_zovo system inited ...";
    MouseTap::getInstance()->initialize();
}

QString startupLanguageCode(const QString &uiLanguage)
{
    QString code = uiLanguage;
    code.replace('-', '_');
    // Compared whole, before the cut, or both would end up as plain zh: zh-HK gives zh_TW, but
    // pt-BR gives pt and zh-Hant-TW gives zh.
    if (code == QLatin1String("zh_HK") || code == QLatin1String("zh_TW"))
        return QStringLiteral("zh_TW");
    return code.section('_', 0, 0);
}

QString installStartupTranslation(const QStringList &uiLanguages)
{
    const QString saved = Config::instance()->getLanguage();
    // A saved code that does not load ends the search: the system's languages are not tried and
    // the setting stays as it is.
    if (!saved.isEmpty())
        return installTranslation(saved) ? saved : QString();
    for (const QString &language : uiLanguages) {
        const QString code = startupLanguageCode(language);
        if (installTranslation(code)) {
            // Saved after a successful load, so the next start takes the branch above and ignores
            // the system's list.
            Config::instance()->setLanguage(code);
            return code;
        }
    }
    return QString();
}

void registerDeviceOpeners()
{
    DeviceOpeners::setSettingsOpener(&Settings::openModal);
    DeviceOpeners::setHelpOpener(&HelpDialog::showFor);
    KeyMapEditorOpener::registerKeyMapEditorOpener();
}

SelfUpdate::Settling settleInterruptedUpdate()
{
    const QString folder = SelfUpdate::programFolder();
    if (!SelfUpdate::settlesAt(SelfUpdate::replaceRefusal(folder)))
        return SelfUpdate::Settling();
    return SelfUpdate::settleInterruptedSwap(folder);
}

void confirmUpdateAndTell(const SelfUpdate::Settling &settling)
{
    // Comes before the early return, since a new version has to confirm itself even when there is
    // nothing to tell.
    SelfUpdate::confirmRunning(SelfUpdate::programFolder());
    const QString text = SelfUpdate::settledText(settling, UpgradeManager::runningVersion());
    if (text.isEmpty())
        return;
    qInfo().noquote() << "update:" << text;
    const int ms = Toast::instance()->readingTime(text, 8000);
    // A new version that did not start, and what stands in the way of an
    // update, are warnings.
    if (settling.settled == SelfUpdate::Settled::WentBack || settling.settled == SelfUpdate::Settled::Ignored ||
        settling.settled == SelfUpdate::Settled::Refused)
        Toast::instance()->showWarning(text, ms);
    else
        Toast::instance()->showInfo(text, ms);
}
