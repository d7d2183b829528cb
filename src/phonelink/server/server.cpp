#include "phonelink/server/server.h"

#include "foundation/config/config.h"
#include "foundation/config/programfolder.h"
#include "phonelink/server/videosocket.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimerEvent>

namespace {

bool isFailure(AdbProcess::ADB_EXEC_RESULT result)
{
    return result == AdbProcess::ADB_ERROR_START || result == AdbProcess::ADB_ERROR_EXEC ||
           result == AdbProcess::ADB_ERROR_MISSING_BINARY;
}

quint16 readBE16(const char *p)
{
    return quint16((quint16(quint8(p[0])) << 8) | quint8(p[1]));
}

// Room for one line in a message: a longer one is cut in its middle.
constexpr int kMaxShownLine = 240;

// The last line with something on it; what a program says last is most often
// why it stopped.
QString lastLine(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty())
            continue;
        if (line.size() <= kMaxShownLine)
            return line;
        const int half = kMaxShownLine / 2;
        return line.left(half) + QChar(0x2026) + line.right(half);
    }
    return QString();
}

// adb ends a failure with a summary ("0 files pushed") or warnings: its reason
// is the line that says error, told without adb's own prefix.
QString adbReason(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        QString line = it->trimmed();
        if (!line.contains(QLatin1String("error"), Qt::CaseInsensitive))
            continue;
        for (const char *prefix : {"adb: error: ", "error: "})
            if (line.startsWith(QLatin1String(prefix)))
                line = line.mid(int(qstrlen(prefix)));
        return lastLine(line);
    }
    return lastLine(text);
}

QString defaultServerPath(bool extreme)
{
    return ProgramFolder::path(extreme ? QStringLiteral("tools/android-server-ex")
                                       : QStringLiteral("tools/android-server"));
}

// Where a file was looked for, as a path the player can follow.
QString cleanPlace(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

Server::Server(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ServerParams>("ServerParams");
    qRegisterMetaType<Server::State>("Server::State");
    m_attemptDeadline.setSingleShot(true);
    connect(&m_attemptDeadline, &QTimer::timeout, this, &Server::onAttemptDeadline);
    // The bound the player is told: it ends when it says, not up to 5 % early.
    m_connectBound.setSingleShot(true);
    m_connectBound.setTimerType(Qt::PreciseTimer);
    connect(&m_connectBound, &QTimer::timeout, this, &Server::onConnectBoundReached);
    connect(&m_pushProgress, &QTimer::timeout, this, &Server::onPushProgressTick);
}

Server::~Server()
{
    // The children may still report while they are closed; nobody is listening.
    m_workProcess.disconnect(this);
    m_serverProcess.disconnect(this);
    m_serverSocket.disconnect(this);
    m_attemptDeadline.stop();
    m_connectBound.stop();
    if (m_videoSocket)
        m_videoSocket->disconnect(this);
    if (m_controlSocket)
        m_controlSocket->disconnect(this);
    delete m_attemptVideo.data();
    delete m_attemptControl.data();
    // Accepted but never handed out: nobody else will free it.
    delete m_videoSocket.data();
    if (m_controlSocket)
        m_controlSocket->deleteLater();
}

QString Server::hardwareEncoderName()
{
    // The Codec2 H.264 encoder of Qualcomm phones, by its whole name: the
    // phone's server refuses a name that no encoder of the phone has.
    QString name;
    for (const char *piece : {"c2", ".", "qti", ".", "avc", ".", "encoder"})
        name.append(QLatin1String(piece));
    return name;
}

void Server::init()
{
    m_serverSocketName = Config::instance()->getExtremeMode() ? QStringLiteral("scrcpyEx") : QStringLiteral("scrcpy");
    connect(&m_workProcess, &AdbProcess::adbProcessResult, this, &Server::onWorkProcessResult);
    connect(&m_serverProcess, &AdbProcess::adbProcessResult, this, &Server::onWorkProcessResult);
    // The device-side server's shell runs for the whole session; stop() ends it.
    m_serverProcess.setDeadline(0);
    connect(&m_serverSocket, &QTcpServer::newConnection, this, &Server::onNewConnection);
}

bool Server::start(ServerParams params)
{
    m_params = params;
    m_errorText.clear();
    m_failure = ConnectFailure();
    m_connected = false;
    m_deviceName.clear();
    m_deviceSize = QSize();
    m_heard = Heard::Nothing;
    // The mode is chosen anew by each start sequence.
    m_tunnelForward = false;
    m_state = SERVER_STATE_PUSH;
    return runCurrentStep();
}

bool Server::connectTo()
{
    if (m_state != SERVER_STATE_RUNNING) {
        qWarning("server not run");
        return false;
    }
    // Once connected, or while waiting, a new bound or connect attempt could
    // only tear the connection down again. In reverse mode the phone connects
    // to us; connecting out would reach our own listener.
    if (m_connected || m_connectBound.isActive())
        return true;
    m_connectClock.start();
    // The phone's server is waited for while its process runs, within the bound.
    startAcceptTimer();
    if (m_tunnelForward) {
        // The first attempt goes now; the timer paces the retries.
        startConnectTimer();
        onConnectTimer();
    }
    return true;
}

bool Server::isReverse()
{
    return !m_tunnelForward;
}

ServerParams Server::getParams()
{
    return m_params;
}

VideoSocket *Server::removeVideoSocket()
{
    VideoSocket *socket = m_videoSocket.data();
    m_videoSocket = nullptr;
    return socket;
}

QTcpSocket *Server::getControlSocket()
{
    return m_controlSocket.data();
}

void Server::stop()
{
    stopConnectTimer();
    stopAcceptTimer();
    abortConnectAttempt();
    m_pushProgress.stop();
    removeHalfOpenTunnel();
    if (m_controlSocket) {
        m_controlSocket->disconnect(this);
        m_controlSocket->close();
        m_controlSocket->deleteLater();
        m_controlSocket = nullptr;
    }
    dropVideoSocket();
    m_serverProcess.kill();
    if (m_tunnelEnabled) {
        if (m_tunnelForward)
            closeForwardTunnel();
        else
            closeReverseTunnel();
        m_tunnelEnabled = false;
        m_tunnelForward = false;
    }
    m_serverSocket.close();
}

void Server::removeHalfOpenTunnel()
{
    switch (m_state) {
    case SERVER_STATE_PUSH:
        killAndReap(m_workProcess);
        break;
    case SERVER_STATE_ENABLE_REVERSE:
        // adb may have opened it before it was stopped.
        killAndReap(m_workProcess);
        closeReverseTunnel();
        break;
    case SERVER_STATE_ENABLE_FORWARD:
        killAndReap(m_workProcess);
        closeForwardTunnel();
        break;
    case SERVER_STATE_EXECUTING:
        // The shell has not said it runs, so no flag says the tunnel is open.
        if (!m_tunnelEnabled) {
            if (m_tunnelForward)
                closeForwardTunnel();
            else
                closeReverseTunnel();
        }
        break;
    default:
        return;
    }
    // What the stopped commands still report belongs to no start.
    m_state = SERVER_STATE_IDLE;
}

void Server::dropVideoSocket()
{
    if (!m_videoSocket)
        return;
    // Its close must not report to a wait that is over.
    m_videoSocket->disconnect(this);
    m_videoSocket->close();
    m_videoSocket->deleteLater();
    m_videoSocket = nullptr;
}

void Server::onWorkProcessResult(AdbProcess::ADB_EXEC_RESULT processResult)
{
    if (sender() == &m_serverProcess)
        onServerProcessResult(processResult);
    else if (sender() == &m_workProcess)
        onWorkResult(processResult);
}

void Server::onWorkResult(AdbProcess::ADB_EXEC_RESULT result)
{
    if (m_state == SERVER_STATE_IDLE)
        return;
    const bool ok = result == AdbProcess::ADB_SUCCESS_EXEC;
    const bool failed = isFailure(result);
    switch (m_state) {
    case SERVER_STATE_PUSH:
        if (ok || failed) {
            m_pushProgress.stop();
            if (ok)
                emit pushProgress(m_pushTotal, m_pushTotal);
        }
        if (ok) {
            if (m_params.useReverse) {
                m_state = SERVER_STATE_ENABLE_REVERSE;
            } else {
                m_tunnelForward = true;
                m_state = SERVER_STATE_ENABLE_FORWARD;
            }
            runCurrentStep();
        } else if (failed) {
            qCritical("adb push failed");
            failStart(m_workProcess, 0);
        }
        break;
    case SERVER_STATE_ENABLE_REVERSE:
        if (ok) {
            m_serverSocket.setMaxPendingConnections(2);
            m_serverSocket.resetFirstConnection();
            if (!m_serverSocket.listen(QHostAddress::LocalHost, m_params.localPort)) {
                qCritical("Could not listen on port %d", int(m_params.localPort));
                closeReverseTunnel();
                m_errorText = QStringLiteral("cannot listen on local port %1").arg(m_params.localPort);
                m_failure.kind = ConnectFailure::NoLocalPort;
                m_failure.detail = QString::number(m_params.localPort);
                m_state = SERVER_STATE_IDLE;
                emit serverStartResult(false, 2);
                return;
            }
            m_state = SERVER_STATE_EXECUTING;
            runCurrentStep();
        } else if (failed) {
            qCritical("adb reverse failed");
            // An adb server that did not answer at all will not answer the
            // forward tunnel either: the start ends now, not a deadline later.
            if (m_workProcess.timedOut()) {
                failStart(m_workProcess, 0);
                break;
            }
            m_tunnelForward = true;
            m_state = SERVER_STATE_ENABLE_FORWARD;
            runCurrentStep();
        }
        break;
    case SERVER_STATE_ENABLE_FORWARD:
        if (ok) {
            m_state = SERVER_STATE_EXECUTING;
            runCurrentStep();
        } else if (failed) {
            qCritical("adb forward failed");
            failStart(m_workProcess, 0);
        }
        break;
    default:
        break;
    }
}

void Server::onServerProcessResult(AdbProcess::ADB_EXEC_RESULT result)
{
    if (m_state == SERVER_STATE_EXECUTING) {
        if (result == AdbProcess::ADB_SUCCESS_START) {
            m_tunnelEnabled = true;
            m_state = SERVER_STATE_RUNNING;
            m_runClock.start();
            emit startStep(m_state);
            emit serverStartResult(true, 0);
        } else if (isFailure(result)) {
            // Every failure of the launch, a missing adb included, ends the start.
            if (m_tunnelForward) {
                closeForwardTunnel();
            } else {
                m_serverSocket.close();
                closeReverseTunnel();
            }
            qCritical("adb shell start server failed");
            failStart(m_serverProcess, 0);
        }
    } else if (m_state == SERVER_STATE_RUNNING) {
        m_state = SERVER_STATE_IDLE;
        // Before its connections the phone's server can only have stopped by
        // itself, and what it printed last says why.
        if (!m_connected && !m_failure.isFailure()) {
            m_failure.kind = ConnectFailure::ServerEnded;
            m_failure.detail = lastLine(m_serverProcess.getErrorOut());
            if (m_failure.detail.isEmpty())
                m_failure.detail = lastLine(m_serverProcess.getStdOut());
            m_failure.seconds = m_runClock.isValid() ? m_runClock.elapsed() / 1000.0 : 0.0;
            qWarning().noquote() << "the phone's server ended before it connected:" << m_failure.describe();
        }
        // A wait for its connections ends now, with that reason.
        const bool waiting = !m_connected && m_connectBound.isActive();
        if (!m_connected)
            stop();
        if (waiting)
            emit connectToResult(false);
        emit onServerStop();
    }
}

void Server::failStart(AdbProcess &process, int errType)
{
    // adb says why on its error output, or in its output (push), and a command
    // stopped at its deadline says so; a missing adb says nothing at all.
    QString why = process.getErrorOut();
    if (why.isEmpty())
        why = process.getStdOut();
    if (why.isEmpty())
        why = process.errorString();
    if (why.isEmpty())
        why = QStringLiteral("adb failed");
    m_errorText = why;
    // adb push says why on its output, other commands on their error output.
    m_failure.detail = adbReason(process.getStdOut() + QLatin1Char('\n') + process.getErrorOut());
    if (m_failure.detail.isEmpty())
        m_failure.detail = lastLine(why);
    m_failure.seconds = process.deadlineMs() / 1000.0;
    if (process.stalled()) {
        m_failure.kind = ConnectFailure::PushStalled;
        m_failure.seconds = AdbProcess::deadlines().transferStallMs / 1000.0;
    } else if (process.timedOut()) {
        m_failure.kind = ConnectFailure::AdbNoAnswer;
    } else if (m_state == SERVER_STATE_PUSH) {
        m_failure.kind = ConnectFailure::PushFailed;
    } else if (m_state == SERVER_STATE_EXECUTING) {
        m_failure.kind = ConnectFailure::LaunchFailed;
    } else {
        m_failure.kind = ConnectFailure::TunnelRefused;
    }
    m_state = SERVER_STATE_IDLE;
    emit serverStartResult(false, errType);
}

QString Server::getServerPath()
{
    if (!m_serverPath.isEmpty())
        return m_serverPath;
    const bool extreme = Config::instance()->getExtremeMode();
    const QString path =
        QString::fromLocal8Bit(qgetenv(extreme ? "QUIB_ANDROID_SERVER_EX_PATH" : "QUIB_ANDROID_SERVER_PATH"));
    qDebug().noquote() << "try load serveer from " + path;
    // Only a plain file can be pushed; a folder or a device named here is not the server.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        m_serverPath = path;
    else
        m_serverPath = defaultServerPath(extreme);
    return m_serverPath;
}

QStringList Server::serverFilePlaces()
{
    const bool extreme = Config::instance()->getExtremeMode();
    const QString path =
        QString::fromLocal8Bit(qgetenv(extreme ? "QUIB_ANDROID_SERVER_EX_PATH" : "QUIB_ANDROID_SERVER_PATH"));
    QStringList places;
    if (!path.isEmpty())
        places << cleanPlace(path);
    const QString fallback = cleanPlace(defaultServerPath(extreme));
    if (!places.contains(fallback))
        places << fallback;
    return places;
}

bool Server::pushServer()
{
    killAndReap(m_workProcess);
    const QString local = getServerPath();
    const QFileInfo file(local);
    // adb would say only that it cannot read the file; the player is told where
    // it was looked for.
    if (!file.isFile() || !file.isReadable()) {
        m_failure.kind = ConnectFailure::ServerFileMissing;
        m_failure.places = serverFilePlaces();
        m_errorText =
            QStringLiteral("no device-side server file at %1").arg(m_failure.places.join(QStringLiteral(", ")));
        qCritical().noquote() << m_errorText;
        m_state = SERVER_STATE_IDLE;
        return false;
    }
    m_pushTotal = file.size();
    m_workProcess.push(m_params.serial, local, Config::instance()->getRemoteServerPath());
    emit pushProgress(0, m_pushTotal);
    m_pushProgress.start(qMax(10, m_timings.progressIntervalMs));
    return true;
}

void Server::onPushProgressTick()
{
    if (m_state != SERVER_STATE_PUSH) {
        m_pushProgress.stop();
        return;
    }
    const qint64 sent = m_workProcess.transferProgress();
    if (sent >= 0)
        emit pushProgress(qMin(sent, m_pushTotal), m_pushTotal);
}

bool Server::openReverseTunnel()
{
    killAndReap(m_workProcess);
    waitForTunnelRemovals();
    m_workProcess.reverse(m_params.serial, m_serverSocketName, m_params.localPort);
    return true;
}

void Server::closeReverseTunnel()
{
    const QString serial = m_params.serial;
    const QString name = m_serverSocketName;
    runTunnelRemoval([serial, name](AdbProcess *p) { p->reverseRemove(serial, name); });
}

bool Server::openForwardTunnel()
{
    killAndReap(m_workProcess);
    waitForTunnelRemovals();
    m_workProcess.forward(m_params.serial, m_params.localPort, m_serverSocketName);
    return true;
}

void Server::closeForwardTunnel()
{
    const QString serial = m_params.serial;
    const quint16 port = m_params.localPort;
    runTunnelRemoval([serial, port](AdbProcess *p) { p->forwardRemove(serial, port); });
}

void Server::runTunnelRemoval(const std::function<void(AdbProcess *)> &command)
{
    // It outlives this server on purpose; the application owns it until it
    // reports, also when the program ends first.
    auto *process = new AdbProcess(QCoreApplication::instance());
    connect(process, &AdbProcess::adbProcessResult, process, [process](AdbProcess::ADB_EXEC_RESULT result) {
        if (result != AdbProcess::ADB_SUCCESS_START)
            process->deleteLater();
    });
    m_tunnelRemovals.append(process);
    command(process);
}

// A removal still on its way could otherwise land after the tunnel that a
// restart opens on the same port or name, and take it down.
void Server::waitForTunnelRemovals()
{
    for (const QPointer<AdbProcess> &process : qAsConst(m_tunnelRemovals))
        if (process && !process->isNotRunning())
            process->waitForFinished(m_timings.processWaitMs);
    m_tunnelRemovals.removeAll(QPointer<AdbProcess>());
}

void Server::killAndReap(AdbProcess &process)
{
    if (process.isNotRunning())
        return;
    // A start requested before the old child is reaped would be refused silently.
    const QSignalBlocker blocker(&process);
    process.kill();
    process.waitForFinished(m_timings.processWaitMs);
}

bool Server::launchServer()
{
    killAndReap(m_serverProcess);
    Config *config = Config::instance();
    if (config->getPhoneAcc())
        m_params.encoderName = hardwareEncoderName();
    QStringList args;
    args << "shell" << QStringLiteral("CLASSPATH=%1").arg(config->getRemoteServerPath()) << "app_process"
         << "/"
         << "com.genymobile.scrcpy.Server" << config->getServerVersion()
         << QStringLiteral("log_level=%1").arg(config->getLogLevel())
         << QStringLiteral("max_size=%1").arg(m_params.maxSize) << QStringLiteral("bit_rate=%1").arg(m_params.bitRate)
         << QStringLiteral("max_fps=%1").arg(m_params.maxFps);
    const int orientation = config->getOrientation();
    if (orientation != 0)
        args << QStringLiteral("lock_video_orientation=%1").arg(orientation);
    args << QStringLiteral("tunnel_forward=%1").arg(m_tunnelForward ? "true" : "false")
         << QStringLiteral("stay_awake=%1").arg(m_params.stayAwake != 0 ? "true" : "false");
    if (!m_params.codecOptions.isEmpty())
        args << QStringLiteral("codec_options=%1").arg(m_params.codecOptions);
    if (!m_params.encoderName.isEmpty())
        args << QStringLiteral("encoder_name=%1").arg(m_params.encoderName);
    m_serverProcess.execute(m_params.serial, args);
    return true;
}

bool Server::runCurrentStep()
{
    if (m_state != SERVER_STATE_IDLE && m_state != SERVER_STATE_RUNNING)
        emit startStep(m_state);
    bool ok = false;
    switch (m_state) {
    case SERVER_STATE_PUSH:
        ok = pushServer();
        break;
    case SERVER_STATE_ENABLE_REVERSE:
        ok = openReverseTunnel();
        break;
    case SERVER_STATE_ENABLE_FORWARD:
        ok = openForwardTunnel();
        break;
    case SERVER_STATE_EXECUTING:
        ok = launchServer();
        break;
    default:
        break;
    }
    if (!ok)
        emit serverStartResult(false, 0);
    return ok;
}

bool Server::readDeviceInfo(QTcpSocket *socket, QString &deviceName, QSize &size)
{
    // Never waits: the caller waits in the event loop until the block is there.
    if (socket->bytesAvailable() < kDeviceInfoSize)
        return false;
    char buf[kDeviceInfoSize];
    if (socket->read(buf, kDeviceInfoSize) != kDeviceInfoSize || !parseDeviceInfo(buf, deviceName, size)) {
        qInfo("Could not retrieve device information");
        return false;
    }
    return true;
}

Server::BlockState Server::takeDeviceInfo(QTcpSocket *socket)
{
    if (socket->bytesAvailable() < kDeviceInfoSize)
        return BlockState::Incomplete;
    // The size is looked at before the block is taken, for the log.
    const QByteArray head = socket->peek(kDeviceInfoSize);
    if (readDeviceInfo(socket, m_deviceName, m_deviceSize))
        return BlockState::Read;
    m_blockWhy = head.size() == kDeviceInfoSize ? QStringLiteral("it told the picture size %1x%2")
                                                      .arg(readBE16(head.constData() + kDeviceNameFieldLength))
                                                      .arg(readBE16(head.constData() + kDeviceNameFieldLength + 2))
                                                : QStringLiteral("its block could not be read");
    return BlockState::Unusable;
}

bool Server::parseDeviceInfo(const char *block, QString &deviceName, QSize &size)
{
    const quint16 width = readBE16(block + kDeviceNameFieldLength);
    const quint16 height = readBE16(block + kDeviceNameFieldLength + 2);
    // A picture without area cannot be shown or mapped to.
    if (width == 0 || height == 0)
        return false;
    // The name ends at its first zero, and at the field's last byte at the latest.
    deviceName = QString::fromUtf8(block, int(qstrnlen(block, kDeviceNameFieldLength - 1)));
    size = QSize(width, height);
    return true;
}

void Server::startAcceptTimer()
{
    m_connectBound.start(qMax(0, m_timings.connectBoundMs));
}

void Server::stopAcceptTimer()
{
    m_connectBound.stop();
}

void Server::startConnectTimer()
{
    stopConnectTimer();
    m_connectTimer = startTimer(m_timings.connectIntervalMs, Qt::CoarseTimer);
}

void Server::stopConnectTimer()
{
    if (m_connectTimer) {
        killTimer(m_connectTimer);
        m_connectTimer = 0;
    }
    m_connectCount = 0;
}

void Server::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != 0 && event->timerId() == m_connectTimer)
        onConnectTimer();
}

double Server::connectSeconds() const
{
    return m_connectClock.isValid() ? m_connectClock.elapsed() / 1000.0 : 0.0;
}

// The phone's server runs, and has not done what it should within the bound:
// the failure says which step it was waited for at.
void Server::onConnectBoundReached()
{
    if (m_connected)
        return;
    switch (m_heard) {
    case Heard::Nothing:
        failConnection(
            ConnectFailure::NeverConnected,
            m_tunnelForward
                ? QStringLiteral("%1 attempt(s) through the forward tunnel did not reach it").arg(m_connectCount)
                : QStringLiteral("it never connected through the reverse tunnel"));
        break;
    case Heard::Connected: {
        const QTcpSocket *socket = m_tunnelForward ? m_attemptVideo.data() : blockSocket();
        qInfo("Could not retrieve device information");
        failConnection(ConnectFailure::NoDeviceInfo, QStringLiteral("%1 of %2 bytes of its block came")
                                                         .arg(socket ? socket->bytesAvailable() : 0)
                                                         .arg(kDeviceInfoSize));
        break;
    }
    case Heard::BlockRead:
        failConnection(ConnectFailure::NeverConnected, QStringLiteral("its second connection never came"));
        break;
    }
}

QTcpSocket *Server::blockSocket() const
{
    return m_videoSocket.data();
}

void Server::watchBlockSocket(QTcpSocket *socket)
{
    m_heard = Heard::Connected;
    connect(socket, &QIODevice::readyRead, this, &Server::onBlockSocketActivity);
    connect(socket, &QAbstractSocket::disconnected, this, &Server::onBlockSocketActivity);
    // What came with the connection is there already.
    onBlockSocketActivity();
}

void Server::onBlockSocketActivity()
{
    QTcpSocket *socket = blockSocket();
    if (m_heard != Heard::Connected || !socket)
        return;
    switch (takeDeviceInfo(socket)) {
    case BlockState::Read:
        m_heard = Heard::BlockRead;
        if (m_controlSocket)
            finishReverse();
        break;
    case BlockState::Unusable:
        failConnection(ConnectFailure::BadDeviceInfo, m_blockWhy);
        break;
    case BlockState::Incomplete:
        if (socket->state() != QAbstractSocket::ConnectedState) {
            qInfo("Could not retrieve device information");
            failConnection(ConnectFailure::BadDeviceInfo,
                           QStringLiteral("it closed the connection after %1 of %2 bytes")
                               .arg(socket->bytesAvailable())
                               .arg(kDeviceInfoSize));
        }
        break;
    }
}

void Server::onNewConnection()
{
    QTcpSocket *socket = m_serverSocket.nextPendingConnection();
    if (!socket)
        return;
    if (auto *video = qobject_cast<VideoSocket *>(socket)) {
        dropVideoSocket();
        m_videoSocket = video;
        if (!video->isValid()) {
            failConnection(ConnectFailure::BadDeviceInfo, QStringLiteral("its video connection was not usable"));
            return;
        }
        // Its block is read as it comes, in the event loop.
        watchBlockSocket(video);
        return;
    }
    if (m_controlSocket || !m_videoSocket) {
        // Only one control socket, and only after a video socket.
        socket->deleteLater();
        return;
    }
    m_controlSocket = socket;
    if (!socket->isValid()) {
        failConnection(ConnectFailure::NeverConnected, QStringLiteral("its control connection was not usable"));
        return;
    }
    if (m_heard == Heard::BlockRead)
        finishReverse();
}

void Server::finishReverse()
{
    stopAcceptTimer();
    // From here the socket is the demuxer's, on its own thread.
    if (QTcpSocket *socket = blockSocket())
        socket->disconnect(this);
    m_serverSocket.close();
    closeReverseTunnel();
    m_tunnelEnabled = false;
    m_connected = true;
    announceConnected();
}

void Server::announceConnected()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Stopped, or its server ended, meanwhile: that was reported instead.
            if (!m_connected || !m_controlSocket || m_state != SERVER_STATE_RUNNING)
                return;
            emit connectToResult(true, m_deviceName, m_deviceSize);
        },
        Qt::QueuedConnection);
}

void Server::failConnection(ConnectFailure::Kind kind, const QString &detail)
{
    // Nothing started may outlive the failure: a late connection must not
    // report success afterwards.
    stop();
    if (!m_failure.isFailure()) {
        m_failure.kind = kind;
        m_failure.detail = detail;
        m_failure.seconds = connectSeconds();
    }
    qWarning().noquote() << "the phone's server did not connect:" << m_failure.describe();
    emit connectToResult(false);
}

void Server::onConnectTimer()
{
    // An attempt still waiting for the phone is not doubled by the next tick.
    if (connectAttemptRunning())
        return;
    beginConnectAttempt();
}

void Server::beginConnectAttempt()
{
    auto *video = new VideoSocket();
    m_attemptVideo = video;
    m_attemptStage = AttemptStage::ConnectingVideo;
    ++m_connectCount;
    connect(video, &QAbstractSocket::connected, this, &Server::onAttemptVideoConnected);
    connect(video, &QAbstractSocket::errorOccurred, this, &Server::onAttemptSocketError);
    connect(video, &QIODevice::readyRead, this, &Server::onAttemptReadyRead);
    armAttemptDeadline(m_timings.connectWaitMs);
    video->connectToHost(QHostAddress::LocalHost, m_params.localPort);
}

// adb takes the connection at once, and closes it when nothing listens on the
// phone yet. The device-side server writes one byte first, which tells the
// two apart; a connection adb keeps open has reached the phone's server, which
// is waited for while it runs.
void Server::onAttemptVideoConnected()
{
    if (m_attemptStage != AttemptStage::ConnectingVideo)
        return;
    m_attemptStage = AttemptStage::WaitingDummy;
    m_attemptDeadline.stop();
    onAttemptReadyRead();
}

// The connected slot is virtual: the extreme server takes the connection as it is.
void Server::startControlAttempt()
{
    auto *control = new QTcpSocket();
    m_attemptControl = control;
    m_attemptStage = AttemptStage::ConnectingControl;
    connect(control, &QAbstractSocket::connected, this, &Server::onAttemptControlConnected);
    connect(control, &QAbstractSocket::errorOccurred, this, &Server::onAttemptSocketError);
    armAttemptDeadline(m_timings.connectWaitMs);
    control->connectToHost(QHostAddress::LocalHost, m_params.localPort);
}

void Server::onAttemptControlConnected()
{
    if (m_attemptStage != AttemptStage::ConnectingControl)
        return;
    m_attemptStage = AttemptStage::WaitingBlock;
    m_attemptDeadline.stop();
    onAttemptReadyRead();
}

void Server::onAttemptReadyRead()
{
    VideoSocket *video = m_attemptVideo.data();
    if (!video)
        return;
    if (m_attemptStage == AttemptStage::WaitingDummy && video->bytesAvailable() >= 1) {
        char dummy = 0;
        video->read(&dummy, 1);
        m_heard = Heard::Connected;
        // The phone's server takes its connections in order: the control
        // connection only once it has taken the video one, so that a
        // connection of an attempt that adb closed never reaches it.
        startControlAttempt();
        return;
    }
    if (m_attemptStage != AttemptStage::WaitingBlock)
        return;
    switch (takeDeviceInfo(video)) {
    case BlockState::Incomplete:
        return;
    case BlockState::Unusable:
        failConnectAttempt("video socket connect to server read device info failed", ConnectFailure::BadDeviceInfo,
                           m_blockWhy);
        return;
    case BlockState::Read:
        break;
    }
    QTcpSocket *control = m_attemptControl.data();
    m_attemptDeadline.stop();
    m_attemptStage = AttemptStage::None;
    video->disconnect(this);
    control->disconnect(this);
    m_attemptVideo = nullptr;
    m_attemptControl = nullptr;
    stopConnectTimer();
    stopAcceptTimer();
    dropVideoSocket();
    m_videoSocket = video;
    if (m_controlSocket)
        m_controlSocket->deleteLater();
    m_controlSocket = control;
    closeForwardTunnel();
    m_tunnelEnabled = false;
    m_restartCount = 0;
    m_connected = true;
    m_heard = Heard::BlockRead;
    announceConnected();
}

void Server::onAttemptSocketError()
{
    const bool fromVideo = sender() && sender() == m_attemptVideo.data();
    switch (m_attemptStage) {
    case AttemptStage::None:
        break;
    case AttemptStage::ConnectingVideo:
        failConnectAttempt("video socket connect to server failed", ConnectFailure::NeverConnected,
                           QStringLiteral("the forward tunnel's local port refused the connection"));
        break;
    case AttemptStage::WaitingDummy:
        // The byte may have come just before the close.
        onAttemptReadyRead();
        if (m_attemptStage == AttemptStage::WaitingDummy)
            // adb took the connection but nothing listens on the phone yet.
            failConnectAttempt("video socket connect to server read device info failed, try again");
        break;
    case AttemptStage::ConnectingControl:
        if (fromVideo)
            // The phone's server took the connection, then broke off.
            failConnectAttempt("video socket connect to server read device info failed", ConnectFailure::BadDeviceInfo,
                               QStringLiteral("it closed the connection after its first byte"));
        else
            failConnectAttempt("control socket connect to server failed", ConnectFailure::NeverConnected,
                               QStringLiteral("the forward tunnel's local port refused the control connection"));
        break;
    case AttemptStage::WaitingBlock:
        if (!fromVideo)
            break; // the video socket decides; a control socket closing alone is the phone's to report
        // The block may have come just before the close.
        onAttemptReadyRead();
        if (m_attemptStage == AttemptStage::WaitingBlock) {
            qInfo("Could not retrieve device information");
            const qint64 got = m_attemptVideo ? m_attemptVideo->bytesAvailable() : 0;
            failConnectAttempt(
                "video socket connect to server read device info failed", ConnectFailure::BadDeviceInfo,
                QStringLiteral("it closed the connection after %1 of %2 bytes").arg(got).arg(kDeviceInfoSize));
        }
        break;
    }
}

void Server::onAttemptDeadline()
{
    switch (m_attemptStage) {
    case AttemptStage::ConnectingVideo:
        failConnectAttempt("video socket connect to server failed", ConnectFailure::NeverConnected,
                           QStringLiteral("the forward tunnel's local port did not take the connection"));
        break;
    case AttemptStage::ConnectingControl:
        failConnectAttempt("control socket connect to server failed", ConnectFailure::NeverConnected,
                           QStringLiteral("the forward tunnel's local port did not take the control connection"));
        break;
    case AttemptStage::None:
    case AttemptStage::WaitingDummy:
    case AttemptStage::WaitingBlock:
        // The phone's server is there, or may be: the bound of the whole phase applies.
        break;
    }
}

void Server::armAttemptDeadline(int ms)
{
    m_attemptDeadline.start(qMax(0, ms));
}

void Server::failConnectAttempt(const char *warning, ConnectFailure::Kind kind, const QString &detail)
{
    qWarning("%s", warning);
    abortConnectAttempt();
    // Not taken yet: the next tick tries again, while the bound lasts.
    if (kind != ConnectFailure::None)
        onConnectFailed(kind, detail);
}

void Server::abortConnectAttempt()
{
    m_attemptDeadline.stop();
    m_attemptStage = AttemptStage::None;
    // Called from the sockets' own signals too, so they go later.
    for (QAbstractSocket *socket : {static_cast<QAbstractSocket *>(m_attemptVideo.data()),
                                    static_cast<QAbstractSocket *>(m_attemptControl.data())}) {
        if (!socket)
            continue;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_attemptVideo = nullptr;
    m_attemptControl = nullptr;
}

void Server::onConnectFailed(ConnectFailure::Kind kind, const QString &detail)
{
    stopConnectTimer();
    stop();
    if (m_restartCount == 0) {
        m_restartCount = 1;
        qWarning().noquote() << "restart server auto";
        start(m_params);
    } else {
        m_restartCount = 0;
        failConnection(kind, detail);
    }
}

// ---------------------------------------------------------------- ExtremeServer

ExtremeServer::ExtremeServer(QObject *parent)
    : Server(parent)
{}

ExtremeServer::~ExtremeServer() = default;

void ExtremeServer::init()
{
    Server::init();
    disconnect(&m_serverSocket, &QTcpServer::newConnection, this, nullptr);
    connect(&m_serverSocket, &QTcpServer::newConnection, this, &ExtremeServer::onNewControlConnection);
}

QTcpSocket *ExtremeServer::blockSocket() const
{
    return m_controlSocket.data();
}

void ExtremeServer::onNewControlConnection()
{
    QTcpSocket *socket = m_serverSocket.nextPendingConnection();
    if (!socket)
        return;
    if (m_controlSocket) {
        socket->deleteLater();
        return;
    }
    m_controlSocket = socket;
    if (!socket->isValid()) {
        failConnection(ConnectFailure::BadDeviceInfo, QStringLiteral("its connection was not usable"));
        return;
    }
    watchBlockSocket(socket);
}

void ExtremeServer::onConnectTimer()
{
    qDebug("ExtremeServer::onConnectTimer");
    if (connectAttemptRunning())
        return;
    ++m_connectCount;
    startControlAttempt();
}

// No dummy byte and no block here: the connection is all there is.
void ExtremeServer::onAttemptControlConnected()
{
    if (m_attemptStage != AttemptStage::ConnectingControl || !m_attemptControl)
        return;
    QTcpSocket *control = m_attemptControl.data();
    m_attemptDeadline.stop();
    m_attemptStage = AttemptStage::None;
    control->disconnect(this);
    m_attemptControl = nullptr;
    stopConnectTimer();
    stopAcceptTimer();
    if (m_controlSocket)
        m_controlSocket->deleteLater();
    m_controlSocket = control;
    closeForwardTunnel();
    m_tunnelEnabled = false;
    m_restartCount = 0;
    m_connected = true;
    announceConnected();
}
