#pragma once

#include "device/session/deviceparams.h"
#include "phonelink/audio/audiooutput.h"
#include "phonelink/server/connectfailure.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWheelEvent>

class AdbProcess;
class Decoder;
class Demuxer;
class InputMappingController;
class QNetworkAccessManager;
class QNetworkReply;
class QShortcut;
class ScenseDetector;
class Server;
class VideoScreen;

// How long the session waits for things that should end at once; tests shorten them.
struct DeviceTimings
{
    // The demuxer thread, after its read was interrupted.
    int demuxerWaitMs = 5000;
    // One foreground-app query; a stalled adb is killed after this.
    int foregroundQueryMs = 5000;
    // The MIUI permission guide's delay after the connection.
    int miuiGuideDelayMs = 1000;
    // From the phone's server running to its first picture, its connection
    // included: a phone starts its server through app_process, which takes
    // seconds on an older or busy phone, then sends its first picture at once.
    int pictureWaitMs = 10000;
    // A connection that comes at the end of that wait still has this long for
    // its first picture.
    int pictureGraceMs = 1000;
    // The picture's stream ended before its first picture: how long the
    // phone's server has to end too, so that the failure can tell its last words.
    int streamEndGraceMs = 1000;
};

// One connected phone: the device-side server, the video pipeline, the window,
// the input mapping and scene detection, the foreground game with its key map.
// Created by the device manager without parent; it deletes itself (deferred)
// when its link ends, and its destructor tears everything down in order.
// GUI thread, apart from the packet handler on the demuxer thread.
class Device : public QObject
{
    Q_OBJECT
public:
    // The way from the connect to the picture, as the player is told it.
    enum class ConnectStep { SendingServer, StartingServer, WaitingForPicture };
    Q_ENUM(ConnectStep)

    explicit Device(DeviceParams params, QObject *parent = nullptr);
    ~Device() override;

    bool event(QEvent *event) override;

    virtual void init();
    virtual QString getRunningPackage();
    virtual QString getModel();
    virtual QString getPhysicalSize();
    virtual QString getBrand();
    virtual QString getHardware();
    virtual QString getCpuArch();
    virtual QString getSdkVersion();
    virtual QString getDensity();
    virtual DeviceParams getDeviceParams();
    virtual void initSignals();
    virtual void initMappingSignals();
    virtual void startServer();
    virtual bool saveScreenshot(int width, int height, uint8_t *data);
    virtual QString getScreenshotPath();
    virtual void startMonitor();
    virtual void stopMonitor();
    virtual void requestKeyMappingUrl(QString packageName);
    virtual void requestKeyMappingFile(QString packageName, QString url);
    virtual QString getKeyMappingPath(QString packageName);
    virtual void readDeviceInfo();
    virtual void initSceneShortcuts();
    virtual void installHelperApkForAudio();
    virtual void installHelperApkForCursor();

    // The objects of the session, for the window and for tests; null when absent.
    Server *server() const;
    Demuxer *demuxer() const;
    Decoder *decoder() const;
    VideoScreen *videoScreen() const;
    InputMappingController *inputMappingController() const;
    ScenseDetector *scenseDetector() const;
    QList<QShortcut *> sceneShortcuts() const;
    bool isMonitoring() const { return m_monitorTimerId != 0; }
    // The phone's picture has been shown (in extreme mode: the viewer was started).
    bool isPictureShown() const { return m_pictureShown; }
    // True while this session holds the process-wide cursor capture.
    bool holdsCursor() const;
    // The phone's sound on the PC.
    AudioOutput *audioOutput() { return &m_audioOutput; }
    // Whether a helper app of this version must be replaced for a feature that
    // needs at least `minimumVersion` (absent counts as the empty version).
    static bool helperNeedsInstall(const QString &installedVersion, const QString &minimumVersion);

    // Applies to the sessions created after the call.
    static void setTimingsForTesting(const DeviceTimings &timings);

signals:
    void someDevicesClose();
    // The phone's end of the link went away (unplugged, its server stopped):
    // once per session, before someDevicesClose; never when the program
    // itself ends the session. Carries the serial and the name shown for it.
    void linkLost(QString serial, QString name);
    // The device-side server runs and its sockets are connected: once per
    // session, when its window shows.
    void linkReady(QString serial);
    void deviceDisconnect(QString serial);
    void screenShot();
    void screenshotFinish(QString filePath);
    void appBingToFront(QString packageName);
    void phoneCursorStateChange(bool on);
    void devicesManagerClick();
    void buildConnectionFail(DeviceParams params, int errType);
    // The start goes on: a new step, or more of the push (done of total bytes;
    // both 0 where no count applies).
    void connectStep(Device::ConnectStep step, qint64 done, qint64 total);
    // The first picture is up: the connection stands.
    void pictureShown();
    // Why the connection did not come up; once per session, before any
    // buildConnectionFail and instead of linkLost.
    void connectFailed(ConnectFailure failure);
    void mouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize);
    void wheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize);
    void keyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize);
    void androidRunnningAppEvent(QString packageName);
    void appCloudConfigDownloaded(QString model, QString packageName);
    void appCloudConfigUpdateNotApply(QString model, QString packageName);

public slots:
    void onScreenShot();
    void onColorSimpleFinished();
    void onScenseColorSimpleFinished();
    void onGameScriptChange(QString gameScript);
    void onGrabCursor(bool grab);
    void onKeyMapFileSaved(QString modelName, QString packageName);
    void onPhoneCursorClick();
    void onAudioClick();
    void onReqKeyMappingUrlFinished();
    void onReqKeyMappingFileFinished();

protected:
    void timerEvent(QTimerEvent *event) override;

    void onServerStartResult(bool success, int errType);
    void onConnectToResult(bool success, const QString &deviceName, const QSize &size);
    void onServerStop();
    void onStreamStop();
    void reportLinkLost();
    // Before the picture a session that ends has failed to connect; after it,
    // its link is lost.
    void reportEnd(ConnectFailure::Kind otherwise);
    void reportFailure(const ConnectFailure &failure);
    // How long the phone's picture has been waited for, its server's connection included.
    double pictureWaitSeconds() const;
    void markPictureShown();
    void onServerStep(int state);
    void onScreenUpdate(int width, int height, int rotation);
    void onForegroundApp(const QString &packageName);
    void queryForegroundApp();
    static void showMiuiGuide();
    // A size from the phone that a window can be laid out for.
    static bool isUsableSize(const QSize &size);
    // The extreme-mode variant says yes; its picture comes from the external viewer.
    virtual bool isExtremeSession() const;
    virtual bool saveExtremeScreenshot(const QString &path);
    void abortCloudChain();
    // Whether the helper app is on the phone, and its version when it is.
    bool queryHelper(QString *version);
    bool startAudio();
    void onAudioRunningChanged(bool running);
    void installHelperApk(void (Device::*resultHandler)(bool, QString));
    void onHelperInstalledForAudio(bool ok, QString hint);
    void onHelperInstalledForCursor(bool ok, QString hint);

    QPointer<Server> m_server;
    QPointer<Demuxer> m_demuxer;
    QPointer<Decoder> m_decoder;
    QPointer<VideoScreen> m_videoScreen;
    QPointer<InputMappingController> m_inputMappingController;
    QPointer<ScenseDetector> m_scenseDetector;
    QPointer<QNetworkAccessManager> m_networkAccessManager;
    QPointer<QNetworkReply> m_keyMappingUrlReply;
    QPointer<QNetworkReply> m_keyMappingFileReply;
    QString m_keyMappingPackage;
    int m_cloudUpdateTime = -1;
    // Numbers the cloud chains; a reply of an older chain is dropped.
    quint64 m_cloudChain = 0;
    DeviceParams m_params;
    QElapsedTimer m_startElapsed;
    // Since the phone's server runs: the wait for its picture; and when its
    // server connected on that clock.
    QElapsedTimer m_pictureClock;
    qint64 m_connectedAfterMs = 0;
    QString m_runningPackage;
    QString m_model;
    QString m_physicalSize;
    QString m_brand;
    QString m_hardware;
    QString m_cpuArch;
    QString m_sdkVersion;
    QString m_density;
    int m_monitorTimerId = 0;
    bool m_linkLost = false;
    bool m_pictureShown = false;
    bool m_failureReported = false;
    QTimer m_pictureDeadline;
    QTimer m_streamEndGrace;
    QList<QPointer<QShortcut>> m_sceneShortcuts;

    // The one foreground-app query in flight, and since when.
    QPointer<AdbProcess> m_foregroundQuery;
    QElapsedTimer m_foregroundQueryAge;
    DeviceTimings m_timings;
    AudioOutput m_audioOutput;
    // The local port of this session's sound forward, kept across runs.
    quint16 m_audioPort = 0;
};
