/*
 * Reads and writes the program's settings through two ini files and works out where its folders
 * and tools lie. Typed getters go through readValue() and then check what they got, so missing or
 * unusable numbers and flags come back as defaults; setters go through writeValue(), which reaches
 * the user file alone. init() must run before settings count: until then reads give defaults and
 * writes are dropped with a warning. The folder getters are static and share process-wide caches,
 * so they work without an instance, and init() itself relies on them.
 */
#include "config.h"

#include "programfolder.h"
#include "settingsfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <atomic>
#include <cmath>
#include <limits>

namespace {

// Read without the lock on every call; atomic so that the first creation is
// seen whole by any thread.
std::atomic<Config *> s_instance{nullptr};
// Guards creation and deletion of the instance, along with the registration flag below.
QMutex s_instanceMutex;
// Stays set through resetForTesting(), so a later instance does not register the exit routine a
// second time.
bool s_exitCleanupRegistered = false;

// An empty string means "not resolved yet"; a filled one is returned without another look at the
// environment or the disk.
QString s_config_path;
QString s_user_config_path;
QString s_key_map_path;
QString s_run_log_path;
QString s_screen_shot_path;
QString s_upgrade_files_path;

qint64 systemSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

Config::Clock s_clock = &systemSeconds;

// An unset variable and an empty one both give an empty string, so callers treat them alike.
QString envValue(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// Qt builds this path from the organization and application names, so those must be set before the
// first folder is resolved; a path cached earlier would keep the old names.
QString appDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The cache keeps the first answer for the rest of the run: the environment is
// read only once per folder.
QString resolveFolder(QString &cache, const char *cacheName, const char *envName, const QString &fallback)
{
    // The order is cache, then an environment folder that exists, then the fallback. With
    // QUIB_DEFAULT_LOG_PATH naming a missing folder, the log path becomes "logs" under the data
    // folder. The fallback is not checked, so the result may not exist until createFolder() has
    // run.
    if (!cache.isEmpty())
        return cache;
    cache = envValue(envName);
    if (!cache.isEmpty() && QFileInfo(cache).isDir()) {
        qDebug().noquote().nospace() << cacheName << cache << " exist.";
        return cache;
    }
    qDebug().noquote().nospace() << cacheName << cache << " not exist.";
    // Must overwrite the rejected environment value: left in the cache, it would be returned by
    // the next call as if it had been accepted.
    cache = fallback;
    return cache;
}

// Same order as resolveFolder(), but the variable must name an existing file; a folder is
// rejected. The fallback is again returned unchecked, so callers have to cope with a file that is
// not there.
QString resolveFile(QString &cache, const char *envName, const QString &fallback)
{
    if (!cache.isEmpty())
        return cache;
    cache = envValue(envName);
    if (!cache.isEmpty() && QFileInfo(cache).isFile())
        return cache;
    cache = fallback;
    return cache;
}

const char kHelpPageHtml[] = R"(<html><head><meta charset="utf-8"></head><body>
<h3>%1</h3>
<p><a href="https://quib.zovo.example/tutorial/connect" style="color:#0cc6e9;">%2</a></p>
<h3>%3</h3>
<table><tr><td><img src="://assets/images/games/pubgm-cn.png" width="48" height="48"></td></tr></table>
<h3>%4</h3>
<table><tr><td><img src="://assets/images/games/pubgm-gb.png" width="48" height="48"></td><td><img src="://assets/images/games/ff.png" width="48" height="48"></td><td><img src="://assets/images/games/codm-cn.png" width="48" height="48"></td><td><img src="://assets/images/games/codm-gb.png" width="48" height="48"></td></tr></table>
<h3>%5</h3>
<table><tr><td><img src="://assets/images/games/cf.png" width="48" height="48"></td><td><img src="://assets/images/games/ko.png" width="48" height="48"></td><td><img src="://assets/images/games/so2.png" width="48" height="48"></td></tr></table>
<p>%6<a href="mailto:support@quib.zovo.example" style="color:#0cc6e9;">support@quib.zovo.example</a></p>
</body></html>)";

} // namespace

Config::Config(QObject *parent)
    : QObject(parent)
{}

Config::~Config()
{
    // A QPointer does not own its object, so both are deleted by hand. If init() never ran they
    // are null, and deleting null does nothing.
    delete m_systemSettings.data();
    delete m_userSettings.data();
}

// Runs when the application object goes away, after the event loop: a deferred
// delete would never happen then, so the settings are destroyed (and written) here.
static void releaseInstanceAtExit()
{
    QMutexLocker locker(&s_instanceMutex);
    // The pointer is cleared before the destructor runs, and the mutex is held meanwhile. Nothing
    // reached from the destructor may call instance(): it would find null, wait for the same
    // non-recursive mutex and hang.
    delete s_instance.exchange(nullptr);
}

Config *Config::instance()
{
    if (Config *existing = s_instance.load())
        return existing;
    QMutexLocker locker(&s_instanceMutex);
    // Tested again under the lock, since another thread may have created the instance between the
    // first test and the lock. The new object has no files open yet; that is left to init().
    if (!s_instance.load()) {
        s_instance.store(new Config());
        if (!s_exitCleanupRegistered) {
            qAddPostRoutine(&releaseInstanceAtExit);
            s_exitCleanupRegistered = true;
        }
    }
    return s_instance.load();
}

void Config::resetForTesting()
{
    // Deletes the instance, so pointers kept from an earlier instance() call dangle afterwards.
    // The tool paths need no clearing here because they are members and go with it.
    QMutexLocker locker(&s_instanceMutex);
    delete s_instance.exchange(nullptr);
    s_config_path.clear();
    s_user_config_path.clear();
    s_key_map_path.clear();
    s_run_log_path.clear();
    s_screen_shot_path.clear();
    s_upgrade_files_path.clear();
    s_clock = &systemSeconds;
}

void Config::setClockForTesting(Clock clock)
{
    // A null argument puts the system clock back, so s_clock can be called without a test.
    s_clock = clock ? clock : &systemSeconds;
}

void Config::init()
{
    // Set near the end of the first run, this pointer doubles as the "already done" mark.
    if (m_userSettings)
        return;

    // Each getter settles its path first. An environment folder was accepted because it exists, so
    // creating it changes nothing; otherwise the fallback is made here. Failures are logged and
    // the results ignored, so startup goes on without the folder.
    createFolder(appDataPath());
    createFolder(getUpgradeFilesPath());
    createFolder(getKeyMapPath());
    createFolder(getRunLogPath());
    createFolder(getScreenShotPath());
    createFolder(getUserConfigPath());

    // The system folder belongs to the installation: it is read, never created.
    const QString systemFolder =
        resolveFolder(s_config_path, "s_config_path ", "QUIB_SYS_CONFIG_PATH", ProgramFolder::path("sysconfig"));

    const QString systemFile = systemFolder + QDir::separator() + "sys_config.ini";
    m_systemSettings = openSettingsFile(systemFile);
    qDebug().noquote().nospace() << "system config path " << systemFile;
    qDebug().noquote().nospace() << "system config floder " << m_systemSettings->childGroups();

    const QString userFile = getUserConfigPath() + QDir::separator() + "user_config.ini";
    m_userSettings = openSettingsFile(userFile);

    QDir binDir(QCoreApplication::applicationDirPath());
    const QString binPath = binDir.absolutePath();
    binDir.cdUp();
    qDebug().noquote() << "bin path" << binPath << binDir.absolutePath();
}

QVariant Config::readValue(QSettings *settings, const char *group, const char *key, const QVariant &fallback) const
{
    // The members are QPointers, so this also catches a settings object that has been deleted
    // since init().
    if (!settings) {
        qWarning() << "Config::readValue before init:" << group << key;
        return fallback;
    }
    // beginGroup() adds to the current prefix, so each one needs its endGroup(). If one were left
    // out after reading "user/BitRate", the next read would look under "user/user/".
    settings->beginGroup(group);
    const QVariant value = settings->value(key, fallback);
    settings->endGroup();
    return value;
}

// Writes to the user file whatever the group, so even "base" keys land there and the system file
// stays untouched. QSettings holds the change in memory and saves it later, on sync() or when it
// is destroyed.
void Config::writeValue(const char *group, const char *key, const QVariant &value)
{
    if (!m_userSettings) {
        qWarning() << "Config::writeValue before init:" << group << key;
        return;
    }
    m_userSettings->beginGroup(group);
    m_userSettings->setValue(key, value);
    m_userSettings->endGroup();
}

QString Config::readSystemString(const char *key, const QString &fallback)
{
    return readValue(m_systemSettings, "base", key, fallback).toString();
}

QString Config::readUserString(const char *key, const QString &fallback)
{
    return readValue(m_userSettings, "user", key, fallback).toString();
}

// A hand-edited or damaged file must not turn into a setting nobody chose:
// text that is not a whole number in range reads as the default, where the
// plain conversion gave 0 or cut -2147483649 to 2147483647.
int Config::readUserInt(const char *key, int fallback, int minimum, int maximum)
{
    const QVariant value = readValue(m_userSettings, "user", key, fallback);
    bool ok = false;
    // Text read from the ini file arrives as a string, while a value set during this run, or the
    // fallback for a missing key, keeps its own type. So " 60 " gives 60, and "12.5" or "fast"
    // leaves ok false.
    const qlonglong number =
        value.type() == QVariant::String ? value.toString().trimmed().toLongLong(&ok) : value.toLongLong(&ok);
    // The comparison is made in 64 bits: 3000000000 parses, exceeds the int maximum and is
    // rejected instead of wrapping to a negative number. The fallback is returned as given, even
    // if it lies outside the limits.
    if (!ok || number < minimum || number > maximum)
        return fallback;
    return int(number);
}

// Only what QSettings writes (true, false) and 1 or 0 count; "maybe" is not true.
bool Config::readBool(const char *group, const char *key, bool fallback)
{
    const QVariant value = readValue(m_userSettings, group, key, fallback);
    // True for a flag set in this run and for a missing key, whose fallback comes back as a bool.
    // A flag loaded from the file is text and goes on to the comparisons, where " TRUE " also
    // counts as true.
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

bool Config::readUserBool(const char *key, bool fallback)
{
    return readBool("user", key, fallback);
}

double Config::readUserDouble(const char *key, double fallback, double minimum, double maximum)
{
    const QVariant value = readValue(m_userSettings, "user", key, fallback);
    bool ok = false;
    // Text is parsed with a decimal point whatever the system language, so "0.5" works everywhere.
    // "inf" parses as well, but then fails against a finite maximum.
    const double number =
        value.type() == QVariant::String ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    // NaN fails both comparisons, so it is tested for itself.
    if (!ok || std::isnan(number) || number < minimum || number > maximum)
        return fallback;
    return number;
}

QString Config::getAdbPath()
{
    return readSystemString("adb_path", QString());
}

QString Config::getLogLevel()
{
    return readSystemString("LogLevel", "info");
}

QString Config::getRemoteServerPath()
{
    // The switch comes from the user file and the path from the system file. Each variant has its
    // own key and default, so changing one path leaves the other mode alone.
    if (getExtremeMode())
        return readSystemString("remote_server_ex_path", "/data/local/tmp/scrcpy-server-ex.jar");
    return readSystemString("remote_server_path", "/data/local/tmp/scrcpy-server.jar");
}

QString Config::getServerVersion()
{
    return readSystemString("ServerVersion", "1.24");
}

bool Config::getDebugLog()
{
    return readBool("base", "DebugLog", false);
}

void Config::setDebugLog(bool value)
{
    writeValue("base", "DebugLog", value);
}

int Config::getBitRate()
{
    // The lower limit applies on reading, not in the setter: setBitRate(0) stores 0, and the next
    // read gives 8000000.
    return readUserInt("BitRate", 8000000, 1);
}

void Config::setBitRate(int value)
{
    writeValue("user", "BitRate", value);
}

int Config::getMaxFPS()
{
    // Here 0 is a valid stored value and is handed back; a negative one reads as 60.
    return readUserInt("MaxFPS", 60, 0);
}

void Config::setMaxFPS(int value)
{
    writeValue("user", "MaxFPS", value);
}

int Config::getResolution()
{
    return readUserInt("Resolution", 1280, 0);
}

void Config::setResolution(int value)
{
    writeValue("user", "Resolution", value);
}

int Config::getOrientation()
{
    // No limits are passed, so any stored int comes back as it is, and callers have to handle
    // values they do not know.
    return readUserInt("Orientation", 0);
}

void Config::setOrientation(int value)
{
    writeValue("user", "Orientation", value);
}

int Config::getGlobalMouseSensitivity()
{
    // Any whole number: cursor capture clamps it to the pointer speeds a desktop
    // offers, so a stored 0 still means "slowest", not the default.
    return readUserInt("GlobalMouseSensitivity", 2);
}

void Config::setGlobalMouseSensitivity(int value)
{
    writeValue("user", "GlobalMouseSensitivity", value);
}

QString Config::getBossKey()
{
    return readUserString("BossKey", "Ctrl+Alt+Q");
}

void Config::setBossKey(QString value)
{
    writeValue("user", "BossKey", value);
}

QString Config::getLanguage()
{
    return readUserString("language", QString());
}

void Config::setLanguage(QString value)
{
    writeValue("user", "language", value);
}

double Config::getShowKeysAlpha()
{
    // Both ends are allowed: 0.0 and 1.0 come back unchanged, while 1.5 reads as 0.75.
    return readUserDouble("ShowKeysAlpha", 0.75, 0.0, 1.0);
}

void Config::setShowKeysAlpha(double value)
{
    writeValue("user", "ShowKeysAlpha", value);
}

int Config::getShowScenesGuideCount()
{
    return readUserInt("ShowScenesGuideCount", 0, 0);
}

void Config::setShowScenesGuideCount(int value)
{
    writeValue("user", "ShowScenesGuideCount", value);
}

bool Config::getExtremeMode()
{
    return readUserBool("ExtremeMode", false);
}

void Config::setExtremeMode(bool value)
{
    writeValue("user", "ExtremeMode", value);
}

bool Config::getPhoneAcc()
{
    return readUserBool("PhoneAcc", false);
}

void Config::setPhoneAcc(bool value)
{
    writeValue("user", "PhoneAcc", value);
}

bool Config::getKeepScreenOn()
{
    return readUserBool("KeepScreenOn", true);
}

void Config::setKeepScreenOn(bool value)
{
    writeValue("user", "KeepScreenOn", value);
}

bool Config::getShowFPS()
{
    return readUserBool("ShowFPS", false);
}

void Config::setShowFPS(bool value)
{
    writeValue("user", "ShowFPS", value);
}

bool Config::getShowStats()
{
    return readUserBool("ShowStats", false);
}

void Config::setShowStats(bool value)
{
    writeValue("user", "ShowStats", value);
}

bool Config::getShowKeysPosition()
{
    return readUserBool("ShowKeysPosition", true);
}

void Config::setShowKeysPosition(bool value)
{
    writeValue("user", "ShowKeysPosition", value);
}

bool Config::getWifiEnable()
{
    return readUserBool("WifiEnable", false);
}

void Config::setWifiEnable(bool value)
{
    writeValue("user", "WifiEnable", value);
}

bool Config::getWinOnTop()
{
    return readUserBool("WinOnTop", true);
}

void Config::setWinOnTop(bool value)
{
    writeValue("user", "WinOnTop", value);
}

bool Config::getMiuiGuide()
{
    return readUserBool("MiuiGuide", false);
}

void Config::setMiuiGuide(bool value)
{
    writeValue("user", "MiuiGuide", value);
}

bool Config::getWifiGuide()
{
    return readUserBool("WifiGuide", false);
}

void Config::setWifiGuide(bool value)
{
    writeValue("user", "WifiGuide", value);
}

QString Config::getHelpContent()
{
    // The default page is built and encoded on each call, even when stored content wins, because
    // the argument is evaluated first. It is not written to the file, so it follows the current
    // language until setHelpContent() stores something.
    return readUserString("HelpContent", defaultHelpContent());
}

void Config::setHelpContent(QString value)
{
    writeValue("user", "HelpContent", value);
}

int Config::getHelpContentType()
{
    return readUserInt("HelpContentType", 1);
}

void Config::setHelpContentType(int value)
{
    writeValue("user", "HelpContentType", value);
}

void Config::setHelpContentEditTimestamp(int value)
{
    writeValue("user", "HelpContentEditTimestamp", value);
}

int Config::getSessionId()
{
    // Once settled, the id holds for the rest of this object's life, however long the program
    // runs; the 30 minutes matter only for the first call.
    if (m_sessionId > 0)
        return m_sessionId;
    const qint32 now = static_cast<qint32>(s_clock());
    // The id is the start time of its session, which is why it can be compared with the clock. A
    // missing or unreadable one gives -1.
    m_sessionId = readUserInt("SessionId", -1);
    // Differences in 64 bits: a damaged stored value must not overflow.
    bool fresh = qint64(now) - m_sessionId > 1800 && qint64(now) - readUserInt("SessionTimestamp", -1) > 1800;
    // A recent stamp without a usable id leaves nothing to continue.
    fresh = fresh || m_sessionId <= 0;
    // A new session needs both the start and the last stamp to be over 1800 seconds old. At 10000,
    // id 5000 with stamp 9500 continues, as the stamp is 500 old; with stamp 7000 both ages, 5000
    // and 3000, are over the limit and the id becomes 10000.
    if (fresh) {
        m_sessionId = now;
        writeValue("user", "SessionId", m_sessionId);
    }
    return m_sessionId;
}

void Config::setSessionTimestamp(bool sync)
{
    // Each call moves the 30-minute window forward, so a long session survives a restart although
    // its id is old.
    writeValue("user", "SessionTimestamp", static_cast<qint32>(s_clock()));
    // Forces the stamp to disk at once; otherwise it waits for the next save by QSettings and a
    // crash could lose it.
    if (sync && m_userSettings)
        m_userSettings->sync();
}

QString Config::getHelperApkPath()
{
    // The first answer is kept in the instance, so a file that appears later, or a changed
    // variable, has no effect until a new instance exists.
    return resolveFile(m_helperApkPath, "QUIB_HELPER_APK_PATH", ProgramFolder::path("tools/app-release.apk"));
}

QString Config::getScrcpyPath()
{
    return resolveFile(m_scrcpyPath, "QUIB_SCRCPY_PATH", ProgramFolder::path("tools/scrcpy/scrcpy"));
}

QString Config::getUserConfigPath()
{
    return resolveFolder(s_user_config_path, "s_user_config_path ", "QUIB_USER_CONFIG_PATH",
                         appDataPath() + QDir::separator() + "userconfig");
}

QString Config::getKeyMapPath()
{
    return resolveFolder(s_key_map_path, "s_key_map_path ", "QUIB_DEFAULT_KEYMAP_PATH",
                         appDataPath() + QDir::separator() + "key_mappings");
}

QString Config::getRunLogPath()
{
    return resolveFolder(s_run_log_path, "s_run_log_path ", "QUIB_DEFAULT_LOG_PATH",
                         appDataPath() + QDir::separator() + "logs");
}

QString Config::getScreenShotPath()
{
    return resolveFolder(s_screen_shot_path, "s_screen_shot_path ", "QUIB_DEFAULT_SCREENSHOT_PATH",
                         appDataPath() + QDir::separator() + "screen_shots");
}

QString Config::getUpgradeFilesPath()
{
    // Per user: a fixed folder in the shared temporary folder could be made
    // first by another local user, who would then own our update packages.
    const QString path = resolveFolder(s_upgrade_files_path, "s_upgrade_files_path ", "QUIB_SYS_UPGRADE_PATH",
                                       QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                           QDir::separator() + "quib_upgrade_files");
    qDebug().noquote().nospace() << "s_upgrade_files_path " << path;
    return path;
}

QString Config::getMinOpenGLVersion()
{
    return QStringLiteral("3.1.0");
}

QString Config::getHelperPackageName()
{
    return QStringLiteral("zovo.quib.helper");
}

bool Config::createFolder(QString path)
{
    if (path.isEmpty())
        return false;
    // A folder that is already there counts as success, so repeated calls do no harm.
    if (QFileInfo(path).isDir()) {
        qDebug().noquote().nospace() << "config init not create folder " << path;
        return true;
    }
    // The second test looks at the disk again, so the result rests on what is there and not on
    // mkpath() alone. If a plain file already has that name, the answer is false.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
        qWarning().noquote().nospace() << "config init failed to create folder " << path;
        return false;
    }
    qDebug().noquote().nospace() << "config init create folder " << path;
    return true;
}

QString Config::defaultHelpContent()
{
    // Shown until the help content is fetched, in the player's language.
    //: Headings of the built-in help page: games with full key maps, games in progress, games to come.
    const QString fullySupported = tr("Full supported");
    const QString supporting = tr("Supporting");
    const QString later = tr("We will support later");
    // All six texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a translation containing "%2" would itself be taken for a marker.
    const QString page = QString::fromUtf8(kHelpPageHtml)
                             .arg(tr("Tutorial"), tr("How to connect your android phone to PC"), fullySupported,
                                  supporting, later, tr("Email："));
    // The bytes are encoded as UTF-8 to match the charset the page declares. Base64 output is
    // plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(page.toUtf8().toBase64());
}
