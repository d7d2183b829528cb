#include "device/session/device.h"

#include "device/session/deviceevents.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/tracking/logservice.h"
#include "foundation/util/lingeringthreads.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/scene/scensedetector.h"
#include "phonelink/adb/adbclient.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/server/server.h"
#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"
#include "phonelink/stream/fpscounter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QShortcut>
#include <QTimer>

namespace {

DeviceTimings &sharedTimings()
{
    static DeviceTimings timings;
    return timings;
}

// Neither side of a phone screen comes near this; a larger value is garbage.
constexpr int kMaxPhoneSide = 16384;

} // namespace

void Device::setTimingsForTesting(const DeviceTimings &timings)
{
    sharedTimings() = timings;
}

Device::Device(DeviceParams params, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_timings(sharedTimings())
{
    qRegisterMetaType<DeviceParams>("DeviceParams");
    qRegisterMetaType<ConnectFailure>("ConnectFailure");
    qRegisterMetaType<Device::ConnectStep>("Device::ConnectStep");
    connect(&m_audioOutput, &AudioOutput::runningChanged, this, &Device::onAudioRunningChanged);
    m_pictureDeadline.setSingleShot(true);
    m_pictureDeadline.setTimerType(Qt::PreciseTimer);
    connect(&m_pictureDeadline, &QTimer::timeout, this, [this] {
        qWarning("no picture from the phone");
        ConnectFailure failure;
        failure.kind = ConnectFailure::NoPicture;
        failure.seconds = pictureWaitSeconds();
        failure.detail = QStringLiteral("its server connected after %1 s; no frame was drawn")
                             .arg(m_connectedAfterMs / 1000.0, 0, 'f', 2);
        reportFailure(failure);
        deleteLater();
    });
    // The phone's server did not end with its stream: the stream's end is the cause.
    m_streamEndGrace.setSingleShot(true);
    connect(&m_streamEndGrace, &QTimer::timeout, this, [this] {
        ConnectFailure failure;
        failure.kind = ConnectFailure::StreamEnded;
        failure.seconds = pictureWaitSeconds();
        failure.detail = QStringLiteral("the video socket closed before a frame was decoded");
        reportFailure(failure);
        emit someDevicesClose();
        deleteLater();
    });
}

Device::~Device()
{
    onGrabCursor(false);
    stopMonitor();
    if (m_foregroundQuery) {
        m_foregroundQuery->kill();
        m_foregroundQuery->waitForFinished(500);
        delete m_foregroundQuery.data();
    }
    if (m_server)
        m_server->stop();
    // The frame being decoded is the last: what the demuxer took in ahead of
    // the decoder and what the decoder's threads hold is dropped, so the
    // thread ends within one frame's decoding.
    if (m_decoder)
        m_decoder->stop();
    if (m_demuxer) {
        // Killing the local adb shell need not close the phone's sockets, so the
        // read is interrupted rather than waited out.
        m_demuxer->stopDecode();
        if (!m_demuxer->wait(m_timings.demuxerWaitMs)) {
            // The thread still uses the decoder: it goes with the thread, and
            // both are deleted once the thread has ended.
            qCritical("Device: the video thread of %s did not end within %d ms; it is left to end by itself",
                      qUtf8Printable(m_params.serial), m_timings.demuxerWaitMs);
            if (m_decoder)
                m_decoder->setParent(m_demuxer);
            LingeringThreads::adopt(m_demuxer,
                                    QStringLiteral("the video thread of %1 still runs").arg(m_params.serial));
        }
    }
    if (m_videoScreen) {
        // Its destruction would otherwise schedule this session's deletion again.
        m_videoScreen->disconnect(this);
        m_videoScreen->close();
        if (m_videoScreen)
            delete m_videoScreen.data();
    }
    for (const QPointer<QShortcut> &shortcut : qAsConst(m_sceneShortcuts))
        delete shortcut.data();
    m_sceneShortcuts.clear();
    if (m_scenseDetector)
        delete m_scenseDetector.data();
    abortCloudChain();
    emit deviceDisconnect(m_params.serial);
}

void Device::init()
{
    qDebug("Device::init");
    if (m_params.display) {
        // Guarded: a decoder kept alive past its session (a demuxer thread that
        // would not end) must not reach into the session.
        QPointer<Device> self(this);
        m_decoder = new Decoder(
            [self](int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV, int linesizeY, int linesizeU,
                   int linesizeV) {
                if (self && self->m_videoScreen) {
                    self->m_videoScreen->updateRender(width, height, dataY, dataU, dataV, linesizeY, linesizeU,
                                                      linesizeV);
                    self->markPictureShown();
                }
            },
            this);
        // Ready before the stream comes, its threads made off the road to the
        // first picture.
        m_decoder->open();
        m_videoScreen = new VideoScreen();
        m_videoScreen->initUI();
        m_videoScreen->setDevice(this);
        // The picture's GL gets ready while the phone's server starts, not
        // after its first frame has come.
        if (QYUVOpenGLWidget *gl = m_videoScreen->glWidget())
            gl->prepareSurface();
        m_inputMappingController = new InputMappingController(m_params.gameScript, this);
        m_scenseDetector = new ScenseDetector();
        initSceneShortcuts();
    }
    m_demuxer = new Demuxer(this);
    m_server = new Server(this);
    m_server->init();
    readDeviceInfo();
    initSignals();
    startServer();
    initMappingSignals();
}

QString Device::getRunningPackage()
{
    return m_runningPackage;
}

QString Device::getModel()
{
    return m_model;
}

QString Device::getPhysicalSize()
{
    return m_physicalSize;
}

QString Device::getBrand()
{
    return m_brand;
}

QString Device::getHardware()
{
    return m_hardware;
}

QString Device::getCpuArch()
{
    return m_cpuArch;
}

QString Device::getSdkVersion()
{
    return m_sdkVersion;
}

QString Device::getDensity()
{
    return m_density;
}

DeviceParams Device::getDeviceParams()
{
    return m_params;
}

Server *Device::server() const
{
    return m_server;
}

Demuxer *Device::demuxer() const
{
    return m_demuxer;
}

Decoder *Device::decoder() const
{
    return m_decoder;
}

VideoScreen *Device::videoScreen() const
{
    return m_videoScreen;
}

InputMappingController *Device::inputMappingController() const
{
    return m_inputMappingController;
}

ScenseDetector *Device::scenseDetector() const
{
    return m_scenseDetector;
}

QList<QShortcut *> Device::sceneShortcuts() const
{
    QList<QShortcut *> list;
    for (const QPointer<QShortcut> &shortcut : m_sceneShortcuts)
        if (shortcut)
            list << shortcut.data();
    return list;
}

void Device::readDeviceInfo()
{
    // Each query is bounded by the client's own deadlines, so a stalled adb
    // server costs the GUI thread time but cannot freeze it. All seven go in
    // one request: each alone costs a connection and a shell on the phone.
    AdbClient adb(m_params.serial, AdbClient::kDefaultPort);
    const AdbClient::DeviceProperties p = adb.get_device_properties();
    // The phone pads some values ("Hardware\t: name"); they are sent to the web
    // service and compared, so they are kept without the padding.
    m_brand = p.brand.trimmed();
    m_hardware = p.hardware.trimmed();
    m_cpuArch = p.cpuArch.trimmed();
    m_sdkVersion = p.sdk.trimmed();
    m_model = p.model.trimmed();
    m_density = p.density.trimmed();
    m_physicalSize = p.size.trimmed();
}

void Device::initSignals()
{
    connect(this, &Device::screenShot, this, &Device::onScreenShot);
    InputMappingController *controller = m_inputMappingController;
    VideoScreen *window = m_videoScreen;
    if (controller) {
        connect(controller, &InputMappingController::grabCursor, this, &Device::onGrabCursor);
        connect(controller, &InputMappingController::screenUpdate, this, &Device::onScreenUpdate);
        connect(this, &Device::mouseEvent, controller, &InputMappingController::onMouseEvent);
        connect(this, &Device::keyEvent, controller, &InputMappingController::onKeyEvent);
        connect(this, &Device::wheelEvent, controller, &InputMappingController::onWheelEvent);
        connect(this, &Device::appCloudConfigUpdateNotApply, this, [](const QString &, const QString &) {});
        connect(this, &Device::androidRunnningAppEvent, this, &Device::onForegroundApp);
    }
    if (window) {
        connect(this, &Device::appBingToFront, window, &VideoScreen::onRunnningAppChanged);
        connect(window, &QObject::destroyed, this, [this] { deleteLater(); });
    }
    if (controller && window) {
        connect(controller, &InputMappingController::grabCursor, window, &VideoScreen::onGrabCursor);
        connect(window, &VideoScreen::keyFocusLost, controller, &InputMappingController::releaseHeldKeys);
        connect(window, &VideoScreen::keyFocusLost, controller, &InputMappingController::releaseCursor);
        // The pointer held on the picture's old place is let go at once; the
        // next move in shooting mode holds it on the new one.
        connect(window, &VideoScreen::pictureResized, this, [this] { onGrabCursor(false); });
        connect(window, &VideoScreen::androidHomeClick, controller, &InputMappingController::onAndroidHomeKeyReq);
        connect(window, &VideoScreen::androidReturnClick, controller, &InputMappingController::onAndroidGoBackKeyReq);
        connect(window, &VideoScreen::androidTaskListClick, controller, &InputMappingController::onAndroidAPPSwitch);
        connect(window, &VideoScreen::androidPwrClick, controller, &InputMappingController::onAndroidPower);
        connect(window, &VideoScreen::androidScreenoffClick, controller, &InputMappingController::onAndroidScreenoff);
        connect(window, &VideoScreen::androidVolMinus, controller, &InputMappingController::onAndrodVolumeDownReq);
        connect(window, &VideoScreen::androidVolZovo, controller, &InputMappingController::onAndrodVolumeUpReq);
        connect(window, &VideoScreen::androidExpandNotifyClick, controller,
                &InputMappingController::onExpandNotificationPanel);
        connect(window, &VideoScreen::phoneCursorClick, this, &Device::onPhoneCursorClick);
        connect(window, &VideoScreen::audioClick, this, &Device::onAudioClick);
        connect(this, &Device::phoneCursorStateChange, controller, &InputMappingController::onPhoneCusorStateChanage);
        connect(controller, &InputMappingController::mappingPosChangeSignal, window, &VideoScreen::onMappingPosChange);
        connect(controller, &InputMappingController::keyMapingChangeSignal, window, &VideoScreen::onKeyMapingChange);
        connect(controller, &InputMappingController::inputProcessStatusChangeSignal, window,
                &VideoScreen::onInputProcessStatusChange);
    }
    if (m_server) {
        connect(m_server, &Server::startStep, this, [this](Server::State state) { onServerStep(int(state)); });
        connect(m_server, &Server::pushProgress, this, [this](qint64 sent, qint64 total) {
            if (!m_pictureShown)
                emit connectStep(ConnectStep::SendingServer, sent, total);
        });
        connect(m_server, &Server::serverStartResult, this, &Device::onServerStartResult);
        connect(m_server, &Server::connectToResult, this, &Device::onConnectToResult);
        connect(m_server, &Server::onServerStop, this, &Device::onServerStop);
    }
    if (m_demuxer) {
        connect(m_demuxer, &Demuxer::onStreamStop, this, &Device::onStreamStop);
        // On the demuxer thread, which may outlive this session: it reaches the
        // decoder only, which stays with it.
        if (Decoder *decoder = m_decoder) {
            connect(
                m_demuxer, &Demuxer::getFrame, decoder,
                [decoder](AVPacket *packet, bool moreWaiting, bool keyFrameAhead) {
                    if (!decoder->push(packet, moreWaiting, keyFrameAhead))
                        qCritical("Could not send packet to decoder");
                },
                Qt::DirectConnection);
        }
    }
    if (m_decoder && m_demuxer)
        m_demuxer->setFpsCounter(m_decoder->getFpsCounter());
    if (m_decoder && window) {
        Config *config = Config::instance();
        if (config->getShowStats()) {
            if (FpsCounter *counter = m_decoder->getFpsCounter())
                connect(counter, &FpsCounter::update, window, &VideoScreen::onFPSUpdateAll);
        } else if (config->getShowFPS()) {
            connect(m_decoder, &Decoder::updateFPS, window, &VideoScreen::onFPSUpdate);
        }
    }
}

void Device::startServer()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_server)
            return;
        m_startElapsed.start();
        ServerParams params;
        params.serial = m_params.serial;
        params.localPort = m_params.localPort;
        params.maxSize = m_params.maxSize;
        params.bitRate = m_params.bitRate;
        params.maxFps = m_params.maxFps;
        params.useReverse = m_params.useReverse;
        params.lockVideoOrientation = m_params.lockVideoOrientation;
        params.stayAwake = m_params.stayAwake ? 1 : 0;
        m_server->start(params);
    });
}

void Device::onServerStartResult(bool success, int errType)
{
    if (success) {
        qDebug("device start server success.");
        if (m_server) {
            // One bound for the server's connection and the picture after it.
            m_pictureClock.start();
            m_server->setConnectBound(m_timings.pictureWaitMs);
            m_server->connectTo();
        }
        return;
    }
    qDebug("device start server fail.");
    if (m_server)
        reportFailure(m_server->failure());
    emit buildConnectionFail(m_params, errType);
    deleteLater();
}

void Device::onServerStep(int state)
{
    if (m_pictureShown)
        return;
    switch (state) {
    case Server::SERVER_STATE_PUSH:
        emit connectStep(ConnectStep::SendingServer, 0, 0);
        break;
    case Server::SERVER_STATE_ENABLE_REVERSE:
    case Server::SERVER_STATE_ENABLE_FORWARD:
    case Server::SERVER_STATE_EXECUTING:
        emit connectStep(ConnectStep::StartingServer, 0, 0);
        break;
    case Server::SERVER_STATE_RUNNING:
        emit connectStep(ConnectStep::WaitingForPicture, 0, 0);
        break;
    default:
        break;
    }
}

void Device::reportFailure(const ConnectFailure &failure)
{
    if (m_failureReported || m_pictureShown)
        return;
    m_failureReported = true;
    m_pictureDeadline.stop();
    m_streamEndGrace.stop();
    qWarning().noquote() << "Device: the connection to" << m_params.serial << "did not come up:" << failure.describe();
    emit connectFailed(failure);
}

void Device::markPictureShown()
{
    if (m_pictureShown || m_failureReported)
        return;
    m_pictureShown = true;
    m_pictureDeadline.stop();
    m_streamEndGrace.stop();
    emit pictureShown();
}

bool Device::isUsableSize(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPhoneSide && size.height() <= kMaxPhoneSide;
}

bool Device::isExtremeSession() const
{
    // The session's kind decides, not the setting of the moment: the user may
    // flip the setting while this session runs.
    return false;
}

void Device::onConnectToResult(bool success, const QString &deviceName, const QSize &size)
{
    qDebug("device connectToResult process.");
    if (!success) {
        qCritical("server start fail.");
        // The server ends itself after this, and the session with it.
        if (m_server)
            reportFailure(m_server->failure());
        return;
    }
    qInfo().noquote() << QStringLiteral("device server start finish in %1s")
                             .arg(m_startElapsed.isValid() ? m_startElapsed.elapsed() / 1000.0 : 0.0);
    LogService::instance()->sendEvent("system", "system", "wp_dev_model", deviceName, -1);
    LogService::instance()->sendEvent("connected", "system", "wp_dev_model", deviceName, -1);
    // An extreme server over a forward tunnel sends no name: the model read from
    // the phone stays, so the key-map folders keep their name.
    if (!deviceName.trimmed().isEmpty())
        m_model = deviceName;

    if (m_inputMappingController && m_server)
        m_inputMappingController->setControlSocket(m_server->getControlSocket());
    // Decoding starts with the stream: what comes while the window is made is
    // decoded meanwhile, and the first picture is the newest frame.
    if (m_demuxer && m_server) {
        m_demuxer->installVideoSocket(m_server->removeVideoSocket());
        m_demuxer->startDecode();
    }
    if (m_videoScreen) {
        m_videoScreen->setTitle(tr("QUIB+ | %1").arg(m_model));
        // Sized before it shows: it appears once, where it stays.
        if (isUsableSize(size))
            m_videoScreen->updateShowSize(size);
        m_videoScreen->show();
        if (QYUVOpenGLWidget *gl = m_videoScreen->glWidget(); gl && isUsableSize(size))
            gl->prepareSurface(size);
        const QString brand = m_brand.toLower().trimmed();
        qDebug() << "Device::Device" << brand;
        const bool miui = brand.startsWith("redmi") || brand.startsWith("xiaomi") || brand.startsWith("poco") ||
                          brand.startsWith("blackshark");
        if (miui && !Config::instance()->getMiuiGuide())
            QTimer::singleShot(m_timings.miuiGuideDelayMs, this, [] { showMiuiGuide(); });
    }
    startMonitor();
    emit linkReady(m_params.serial);
    // The picture is drawn by this session's window, or not at all: without a
    // window (and in extreme mode, where the viewer draws it) the connection is
    // all there is to wait for.
    if (m_decoder && m_videoScreen && !isExtremeSession()) {
        m_connectedAfterMs = m_pictureClock.isValid() ? m_pictureClock.elapsed() : 0;
        const qint64 left = m_timings.pictureWaitMs - m_connectedAfterMs;
        m_pictureDeadline.start(int(qMax<qint64>(left, m_timings.pictureGraceMs)));
    } else {
        markPictureShown();
    }
}

void Device::showMiuiGuide()
{
    // A dialog without parent with its own event loop: the session may end while
    // it is open, so the guide is no member and knows nothing of the session.
    CountDownImageMessageDialog dialog(tr("USB debugging (Security settings)"),
                                       tr("If not, Xiaomi devices cannot simulate key clicks"),
                                       //: Picture of the phone's settings page. Keep the path unless the
                                       //: program has a picture of its own for this language.
                                       tr("://assets/images/miui-guide-en.png"), 5, nullptr);
    dialog.setWindowTitle(tr("Please grant permission"));
    dialog.resize(360, 480);
    dialog.exec();
    Config::instance()->setMiuiGuide(true);
}

void Device::onScreenUpdate(int width, int height, int)
{
    if (isExtremeSession() && m_videoScreen && isUsableSize(QSize(width, height)))
        m_videoScreen->updateShowSize(QSize(width, height));
}

void Device::reportEnd(ConnectFailure::Kind otherwise)
{
    if (!m_pictureShown) {
        ConnectFailure failure = m_server ? m_server->failure() : ConnectFailure();
        if (!failure.isFailure()) {
            failure.kind = otherwise;
            failure.seconds = pictureWaitSeconds();
        }
        reportFailure(failure);
        return;
    }
    reportLinkLost();
}

void Device::reportLinkLost()
{
    if (m_linkLost)
        return;
    m_linkLost = true;
    const QString name = m_model.trimmed().isEmpty() ? m_params.serial : m_model;
    emit linkLost(m_params.serial, name);
}

void Device::onServerStop()
{
    reportEnd(ConnectFailure::ServerEnded);
    emit someDevicesClose();
    qDebug("server stop");
    deleteLater();
    stopMonitor();
}

double Device::pictureWaitSeconds() const
{
    return m_pictureClock.isValid() ? m_pictureClock.elapsed() / 1000.0 : 0.0;
}

void Device::onStreamStop()
{
    // Before its first picture the stream ends mostly because the phone's
    // server ended: its own end, a moment later, says why.
    if (!m_pictureShown && !m_failureReported && m_server && m_server->state() == Server::SERVER_STATE_RUNNING) {
        if (!m_streamEndGrace.isActive()) {
            qDebug("stream thread stop before the first picture");
            m_pictureDeadline.stop();
            m_streamEndGrace.start(m_timings.streamEndGraceMs);
        }
        return;
    }
    reportEnd(ConnectFailure::StreamEnded);
    emit someDevicesClose();
    deleteLater();
    qDebug("stream thread stop");
}

bool Device::event(QEvent *event)
{
    if (!event)
        return QObject::event(event);
    switch (int(event->type())) {
    case SystemEvent::CheckForegroundApp:
        queryForegroundApp();
        return true;
    case SystemEvent::RequestKeyMapAddress: {
        qDebug("qmapping event event.");
        auto *e = static_cast<GetKeyMappingMetaEvent *>(event);
        requestKeyMappingUrl(e->packageName());
        return QObject::event(event);
    }
    case SystemEvent::DownloadKeyMap: {
        auto *e = static_cast<DownloadKeyMappingEvent *>(event);
        // A download offered to an older chain is not started.
        if (e->chain() == m_cloudChain) {
            m_cloudUpdateTime = e->updateTime();
            m_keyMappingPackage = e->packageName();
            requestKeyMappingFile(e->packageName(), e->url());
        }
        return QObject::event(event);
    }
    default:
        return QObject::event(event);
    }
}
