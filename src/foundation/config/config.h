#pragma once

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <limits>

// The one place where the program keeps its settings and finds its folders.
// sys_config.ini holds installation-wide settings (group "base", read only);
// user_config.ini holds the user's choices (group "user") and DebugLog ("base").
class Config : public QObject
{
    Q_OBJECT
public:
    explicit Config(QObject *parent = nullptr);
    ~Config() override;

    static Config *instance();

    // Opens both ini files and creates the per-user data folders. Runs once,
    // right after the application object exists.
    void init();

    // System file, group "base".
    QString getAdbPath();
    QString getLogLevel();
    QString getRemoteServerPath();
    QString getServerVersion();

    // User file, group "base".
    bool getDebugLog();
    void setDebugLog(bool value);

    // User file, group "user".
    int getBitRate();
    void setBitRate(int value);
    int getMaxFPS();
    void setMaxFPS(int value);
    int getResolution();
    void setResolution(int value);
    int getOrientation();
    void setOrientation(int value);
    int getGlobalMouseSensitivity();
    void setGlobalMouseSensitivity(int value);
    QString getBossKey();
    void setBossKey(QString value);
    QString getLanguage();
    void setLanguage(QString value);
    double getShowKeysAlpha();
    void setShowKeysAlpha(double value);
    int getShowScenesGuideCount();
    void setShowScenesGuideCount(int value);
    bool getExtremeMode();
    void setExtremeMode(bool value);
    bool getPhoneAcc();
    void setPhoneAcc(bool value);
    bool getKeepScreenOn();
    void setKeepScreenOn(bool value);
    bool getShowFPS();
    void setShowFPS(bool value);
    bool getShowStats();
    void setShowStats(bool value);
    bool getShowKeysPosition();
    void setShowKeysPosition(bool value);
    bool getWifiEnable();
    void setWifiEnable(bool value);
    bool getWinOnTop();
    void setWinOnTop(bool value);
    bool getMiuiGuide();
    void setMiuiGuide(bool value);
    bool getWifiGuide();
    void setWifiGuide(bool value);
    QString getHelpContent();
    void setHelpContent(QString value);
    int getHelpContentType();
    void setHelpContentType(int value);
    void setHelpContentEditTimestamp(int value);

    // Analytics session: continues across restarts within 30 minutes.
    int getSessionId();
    void setSessionTimestamp(bool sync);

    // Runtime only, never stored.
    bool getPhoneCursorEnabled() const { return m_phoneCursorEnabled; }
    void setPhoneCursorEnabled(bool enabled) { m_phoneCursorEnabled = enabled; }

    // Tool paths; the cache lies in the instance.
    QString getHelperApkPath();
    QString getScrcpyPath();

    static QString getUserConfigPath();
    static QString getKeyMapPath();
    static QString getRunLogPath();
    static QString getScreenShotPath();
    static QString getUpgradeFilesPath();
    static QString getMinOpenGLVersion();
    static QString getHelperPackageName();
    // Creates the folder with its parents; false when it is not a folder afterwards.
    static bool createFolder(QString path);

    // The built-in help page (base64 of a small HTML page).
    static QString defaultHelpContent();

    // Forgets every cached folder and the instance; for tests that change the
    // environment between cases.
    static void resetForTesting();

    // The seconds-since-1970 clock the session logic reads; tests may replace it.
    using Clock = qint64 (*)();
    static void setClockForTesting(Clock clock);

private:
    QVariant readValue(QSettings *settings, const char *group, const char *key, const QVariant &fallback) const;
    void writeValue(const char *group, const char *key, const QVariant &value);
    QString readSystemString(const char *key, const QString &fallback);
    QString readUserString(const char *key, const QString &fallback);
    // Unparsable, NaN or out-of-range values read as the fallback.
    int readUserInt(const char *key, int fallback, int minimum = std::numeric_limits<int>::min(),
                    int maximum = std::numeric_limits<int>::max());
    bool readBool(const char *group, const char *key, bool fallback);
    bool readUserBool(const char *key, bool fallback);
    double readUserDouble(const char *key, double fallback, double minimum, double maximum);

    int m_sessionId = -1;
    QPointer<QSettings> m_systemSettings;
    QPointer<QSettings> m_userSettings;
    QString m_helperApkPath;
    QString m_scrcpyPath;
    bool m_phoneCursorEnabled = false;
};
