#pragma once

#include "phonelink/adb/adbprocess.h"
#include "phonelink/server/connectfailure.h"
#include "phonelink/server/tcpserver.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class QTcpSocket;
class VideoSocket;

struct ServerParams
{
    QString serial;
    quint16 localPort = 27283;
    quint16 maxSize = 720;
    quint32 bitRate = 8000000;
    quint32 maxFps = 60;
    bool useReverse = true;
    qint32 lockVideoOrientation = -1;
    qint32 stayAwake = 0;
    QString codecOptions;
    QString encoderName;
};

// Waits of the connection phase. Production uses the defaults; tests shorten
// them so the give-up paths run in milliseconds.
struct ServerTimings
{
    // How long the connection phase waits for the phone's server, from
    // connectTo, while its process runs: a phone starts it through app_process,
    // which takes seconds on an older or busy phone. The session sets its own.
    int connectBoundMs = 10000;
    // Forward tunnel: between two attempts to reach the phone's server, and the
    // bound on one local connect.
    int connectIntervalMs = 300;
    int connectWaitMs = 1000;
    // Bound on waiting for a killed adb child, or a tunnel removal still running.
    int processWaitMs = 3000;
    // How often the push's progress is told.
    int progressIntervalMs = 200;
};

// Brings the device-side server up for one phone: pushes it, opens a tunnel
// (reverse, else forward), launches it through adb shell, and delivers the video
// and control sockets with the phone's name and frame size. GUI thread only.
class Server : public QObject
{
    Q_OBJECT
public:
    enum State {
        SERVER_STATE_IDLE = 0,
        SERVER_STATE_PUSH = 1,
        SERVER_STATE_ENABLE_REVERSE = 2,
        SERVER_STATE_ENABLE_FORWARD = 3,
        SERVER_STATE_EXECUTING = 4,
        SERVER_STATE_RUNNING = 5,
    };
    Q_ENUM(State)

    static constexpr int kDeviceNameFieldLength = 64;
    static constexpr int kDeviceInfoSize = 68;
    // The block the phone's server sends first on the video socket: its name
    // (zero-terminated UTF-8 in 64 bytes), then width and height, 16-bit
    // big-endian. False for a picture without area.
    static bool parseDeviceInfo(const char *block, QString &deviceName, QSize &size);

    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    void setTimingsForTesting(const ServerTimings &timings) { m_timings = timings; }
    // The longest the next connection phases wait for the phone's server.
    void setConnectBound(int ms) { m_timings.connectBoundMs = ms; }
    State state() const { return m_state; }
    // Why the last start failed, in adb's words or ours; empty after a start
    // that has not failed.
    QString errorText() const { return m_errorText; }
    // The same for the player: what failed, in the start or in the connection
    // phase after it, until the next start.
    ConnectFailure failure() const { return m_failure; }
    // Where the device-side server file is looked for, in that order, as the
    // player should read the paths.
    QStringList serverFilePlaces();
    // The hardware encoder asked for when PhoneAcc is on.
    static QString hardwareEncoderName();

public slots:
    virtual void init();
    virtual bool start(ServerParams params);
    virtual bool connectTo();
    virtual bool isReverse();
    virtual ServerParams getParams();
    virtual VideoSocket *removeVideoSocket();
    virtual QTcpSocket *getControlSocket();
    virtual void stop();

protected slots:
    virtual void onWorkProcessResult(AdbProcess::ADB_EXEC_RESULT processResult);
    virtual QString getServerPath();
    virtual bool pushServer();
    virtual bool openReverseTunnel();
    virtual void closeReverseTunnel();
    virtual bool openForwardTunnel();
    virtual void closeForwardTunnel();
    virtual bool launchServer();
    virtual bool runCurrentStep();
    // Takes the device block from the socket when all of it is there; never waits.
    virtual bool readDeviceInfo(QTcpSocket *socket, QString &deviceName, QSize &size);
    // The bound on the whole connection phase, in both tunnel modes.
    virtual void startAcceptTimer();
    virtual void stopAcceptTimer();
    virtual void startConnectTimer();
    virtual void stopConnectTimer();
    virtual void onConnectTimer();

signals:
    void serverStartResult(bool success, int errType = 0);
    void connectToResult(bool success, const QString &deviceName = QString(), const QSize &size = QSize());
    void onServerStop();
    // The start goes into a step (push, tunnel, launch) or is running.
    void startStep(Server::State state);
    // Of the push: the bytes the phone has taken so far, of the file's size.
    void pushProgress(qint64 sent, qint64 total);

protected:
    void timerEvent(QTimerEvent *event) override;

    void onNewConnection();
    // What the phone's server has done so far in this connection phase: what a
    // wait that ends says it waited for.
    enum class Heard { Nothing, Connected, BlockRead };
    enum class BlockState { Incomplete, Unusable, Read };
    // Takes the block from the socket once it is all there, and says why not
    // (m_blockWhy) when what came cannot be used.
    BlockState takeDeviceInfo(QTcpSocket *socket);
    // Reverse tunnel: the accepted socket that carries the block; the video
    // socket here, the control socket in extreme mode.
    virtual QTcpSocket *blockSocket() const;
    void watchBlockSocket(QTcpSocket *socket);
    void onBlockSocketActivity();
    // Reverse tunnel: both connections are held and the block is read.
    void finishReverse();
    // Success goes out from the event loop, never inside a socket's own signal:
    // its receiver hands the video socket to the demuxer's thread.
    void announceConnected();
    void onConnectBoundReached();
    void onWorkResult(AdbProcess::ADB_EXEC_RESULT result);
    // Ends a start that failed at a step run by this process, keeping its reason.
    void failStart(AdbProcess &process, int errType);
    void onServerProcessResult(AdbProcess::ADB_EXEC_RESULT result);
    // Kills a child that still runs and reaps it, so the next start is not refused;
    // its last results are not reported.
    void killAndReap(AdbProcess &process);
    void waitForTunnelRemovals();
    void runTunnelRemoval(const std::function<void(AdbProcess *)> &command);
    // The give-up path of the forward connection: one automatic restart, then
    // the failure of this kind.
    void onConnectFailed(ConnectFailure::Kind kind, const QString &detail);
    void dropVideoSocket();
    // The connection phase failed: everything started is stopped, and the
    // failure says what was waited for and how long.
    void failConnection(ConnectFailure::Kind kind, const QString &detail = QString());
    double connectSeconds() const;
    void onPushProgressTick();
    // A start stopped half-way may have opened a tunnel that no flag knows of yet.
    void removeHalfOpenTunnel();

    // One forward connection attempt runs at a time, driven by socket signals so
    // the GUI thread never waits on the phone; a deadline bounds each local
    // connect, and the bound of the phase the wait for the phone's server.
    enum class AttemptStage { None, ConnectingVideo, WaitingDummy, ConnectingControl, WaitingBlock };
    void beginConnectAttempt();
    void onAttemptVideoConnected();
    void startControlAttempt();
    virtual void onAttemptControlConnected();
    void onAttemptReadyRead();
    void onAttemptSocketError();
    void onAttemptDeadline();
    void armAttemptDeadline(int ms);
    // Logs the warning and drops the attempt's sockets. An attempt that the
    // phone's server did not take yet is tried again at the next tick, while
    // the bound lasts; a broken one (`kind` set) gives up: the tunnel is gone,
    // or the server broke off after it had answered.
    void failConnectAttempt(const char *warning, ConnectFailure::Kind kind = ConnectFailure::None,
                            const QString &detail = QString());
    // Drops the attempt's sockets without counting anything.
    void abortConnectAttempt();
    bool connectAttemptRunning() const { return m_attemptStage != AttemptStage::None; }

    QString m_serverSocketName = QStringLiteral("scrcpy");
    QString m_serverPath;
    AdbProcess m_workProcess;
    AdbProcess m_serverProcess;
    TcpServer m_serverSocket;
    QPointer<VideoSocket> m_videoSocket;
    QPointer<QTcpSocket> m_controlSocket;
    bool m_tunnelEnabled = false;
    bool m_tunnelForward = false;
    QTimer m_connectBound;
    int m_connectTimer = 0;
    // Forward attempts made in this connection phase.
    int m_connectCount = 0;
    int m_restartCount = 0;
    Heard m_heard = Heard::Nothing;
    QString m_blockWhy;
    QString m_deviceName;
    QSize m_deviceSize;
    ServerParams m_params;
    State m_state = SERVER_STATE_IDLE;
    QString m_errorText;
    ConnectFailure m_failure;
    // Set once the connection phase has reported success.
    bool m_connected = false;
    // Since the connection phase began, and since the phone's server runs.
    QElapsedTimer m_connectClock;
    QElapsedTimer m_runClock;
    qint64 m_pushTotal = 0;
    QTimer m_pushProgress;

    ServerTimings m_timings;
    QList<QPointer<AdbProcess>> m_tunnelRemovals;

    AttemptStage m_attemptStage = AttemptStage::None;
    QPointer<VideoSocket> m_attemptVideo;
    QPointer<QTcpSocket> m_attemptControl;
    QTimer m_attemptDeadline;
};

// Extreme mode: the picture comes from the external viewer, so only the control
// socket is wanted; through the reverse tunnel it carries the device block.
class ExtremeServer : public Server
{
    Q_OBJECT
public:
    explicit ExtremeServer(QObject *parent = nullptr);
    ~ExtremeServer() override;

public slots:
    void init() override;

protected slots:
    void onConnectTimer() override;

protected:
    void onAttemptControlConnected() override;

    QTcpSocket *blockSocket() const override;

private:
    void onNewControlConnection();
};

Q_DECLARE_METATYPE(ServerParams)
