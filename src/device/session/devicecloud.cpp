// The foreground game and its cloud key map: a once-a-second query of the
// phone's foreground app, and for each new game a request to the web service,
// a download when it offers a newer key map, and a reload of the engine.

#include "device/session/device.h"
#include "device/session/deviceevents.h"
#include "device/window/videoscreen.h"
#include "foundation/tracking/logservice.h"
#include "foundation/util/jsonkeys.h"
#include "foundation/webapi/quibapicalls.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/webapi/replydeadline.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/model/keymapstore.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/server/server.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr char kPackageProperty[] = "quibKeyMapPackage";
constexpr char kStampProperty[] = "quibKeyMapStamp";
constexpr char kChainProperty[] = "quibKeyMapChain";

void tagReply(QNetworkReply *reply, const QString &package, int stamp, quint64 chain)
{
    reply->setProperty(kPackageProperty, package);
    reply->setProperty(kStampProperty, stamp);
    reply->setProperty(kChainProperty, chain);
}

} // namespace

void Device::startMonitor()
{
    stopMonitor();
    m_monitorTimerId = startTimer(1000, Qt::CoarseTimer);
}

void Device::stopMonitor()
{
    if (m_monitorTimerId != 0)
        killTimer(m_monitorTimerId);
    m_monitorTimerId = 0;
}

void Device::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_monitorTimerId && m_monitorTimerId != 0) {
        QCoreApplication::postEvent(this, new MonitorAndroidAppEvent());
        return;
    }
    QObject::timerEvent(event);
}

void Device::queryForegroundApp()
{
    if (m_foregroundQuery) {
        // One query at a time: a tick while one runs is skipped, and one that
        // hangs (a stalled adb) is ended so that children never pile up.
        if (m_foregroundQueryAge.elapsed() < m_timings.foregroundQueryMs)
            return;
        qWarning("foreground app query stalled; ended");
        AdbProcess *stale = m_foregroundQuery;
        m_foregroundQuery = nullptr;
        stale->disconnect(this);
        stale->kill();
        stale->deleteLater();
    }
    auto *process = new AdbProcess(this);
    process->m_logEnabled = false;
    // Asked of the adb server itself: the once-a-second look starts no process.
    process->setAnswerInProcess(true);
    process->setOutputCap(AdbProcess::kPollOutputCap);
    connect(process, &AdbProcess::adbProcessResult, this, [this, process](AdbProcess::ADB_EXEC_RESULT result) {
        if (result == AdbProcess::ADB_SUCCESS_START)
            return;
        if (m_foregroundQuery == process)
            m_foregroundQuery = nullptr;
        process->deleteLater();
        if (result == AdbProcess::ADB_SUCCESS_EXEC)
            emit androidRunnningAppEvent(process->getRunningAppFromStdOut());
    });
    m_foregroundQuery = process;
    m_foregroundQueryAge.start();
    process->execute(m_params.serial, {"shell", "dumpsys", "activity", "activities"});
}

void Device::onForegroundApp(const QString &packageName)
{
    if (!m_inputMappingController || packageName == m_runningPackage)
        return;
    qDebug("regrabCursor");
    emit m_inputMappingController->grabCursor(false);
    qDebug() << "game mapping change androidRunnningAppEvent" << packageName << m_runningPackage;
    onGameScriptChange(getKeyMappingPath(packageName));
    m_runningPackage = packageName;
    LogService::instance()->sendEvent("device", "interact", "wp_app_bing_to_front", packageName, -1);
    LogService::instance()->sendEvent("connected", "interact", "wp_app_bing_to_front", packageName, -1);
    emit appBingToFront(packageName);
    // A new game ends the previous game's chain at once: none of its replies is
    // acted on any more.
    abortCloudChain();
    // The dump had no foreground app: there is no game to ask the service about.
    if (!packageName.isEmpty())
        QCoreApplication::postEvent(this, new GetKeyMappingMetaEvent(packageName));
}

void Device::abortCloudChain()
{
    ++m_cloudChain;
    for (QNetworkReply *reply : {m_keyMappingUrlReply.data(), m_keyMappingFileReply.data()}) {
        if (!reply)
            continue;
        // abort() reports finished at once; nobody of ours listens any more.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_keyMappingUrlReply = nullptr;
    m_keyMappingFileReply = nullptr;
    if (m_networkAccessManager)
        m_networkAccessManager->deleteLater();
    m_networkAccessManager = nullptr;
}

QString Device::getKeyMappingPath(QString packageName)
{
    // Empty, never null, when the game has no key map: a null text would leave
    // the previous game's keys mapped in this one.
    const QString text = readKeyMapping(m_model, packageName);
    return text.isNull() ? QStringLiteral("") : text;
}

void Device::requestKeyMappingUrl(QString packageName)
{
    abortCloudChain();
    const quint64 chain = m_cloudChain;
    m_networkAccessManager = new QNetworkAccessManager(this);

    QuibGetKeyMappingRequest *request = createGetKeyMappingRequest();
    request->setAppName(QString());
    if (m_server) {
        request->setBrand(m_brand);
        request->setCpu(m_hardware);
        request->setCpubit(m_cpuArch == QLatin1String("7") ? QStringLiteral("32") : QStringLiteral("64"));
        request->setRomVersion(m_sdkVersion);
        request->setGpu(QString());
        request->setModel(m_model);
        request->setDpi(m_density);
        if (m_videoScreen) {
            const QSize video = m_videoScreen->videoAreaSize();
            request->setVideoResolutionWidth(std::max(video.width(), video.height()));
            request->setVideoResolutionHeigh(std::min(video.width(), video.height()));
            const QStringList parts = m_physicalSize.split('x', Qt::SkipEmptyParts);
            if (parts.size() >= 2) {
                bool okWidth = false;
                bool okHeight = false;
                const uint a = parts.at(0).trimmed().toUInt(&okWidth);
                const uint b = parts.at(1).trimmed().toUInt(&okHeight);
                if (okWidth && okHeight) {
                    request->setPhysicalResolutionWidth(int(std::max(a, b)));
                    request->setPhysicalResolutionHeigh(int(std::min(a, b)));
                }
            }
        }
        request->setVersionCode(QString());
        request->setVersionName(QString());
    }
    request->setPackageName(packageName);

    QNetworkRequest r = QUIBApi::makeRequest(QUIBApi::endpointUrl(QUIBApi::kGetKeyMappingPath), *request, true);
    // Redirects are followed, but never from https down to http.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const QByteArray body = request->body().toUtf8();
    delete request;

    m_keyMappingPackage = packageName;
    m_cloudUpdateTime = -1;
    QNetworkReply *reply = m_networkAccessManager->post(r, body);
    QUIBApi::limitReplySize(reply, QUIBApi::kMaxReplyBytes);
    // Without an end, a trickling service would hold the chain until the game changes.
    QUIBApi::limitCallTime(reply);
    tagReply(reply, packageName, -1, chain);
    m_keyMappingUrlReply = reply;
    connect(reply, &QNetworkReply::finished, this, &Device::onReqKeyMappingUrlFinished);
}

void Device::onReqKeyMappingUrlFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    disconnect(reply, &QNetworkReply::finished, this, &Device::onReqKeyMappingUrlFinished);
    qDebug() << "onReqKeyMappingUrlFinished" << reply->error();
    const QString package = reply->property(kPackageProperty).toString();
    if (reply->property(kChainProperty).toULongLong() != m_cloudChain) {
        reply->deleteLater();
        return;
    }
    m_keyMappingUrlReply = nullptr;
    if (reply->error() != QNetworkReply::NoError || QUIBApi::replyOversize(reply)) {
        qWarning("request key mapping url fail.");
        reply->deleteLater();
        if (m_networkAccessManager)
            m_networkAccessManager->deleteLater();
        m_networkAccessManager = nullptr;
        return;
    }
    const QByteArray body = QUIBApi::readBody(reply);
    qDebug().noquote() << package << "http response :" << QUIBApi::logPrefix(QString::fromUtf8(body));
    reply->deleteLater();
    if (m_networkAccessManager)
        m_networkAccessManager->deleteLater();
    m_networkAccessManager = nullptr;

    QUIBGetKeyMappingResponse *response = createGetKeyMappingResponse(QString::fromUtf8(body));
    if (response->resCode() == 200) {
        const int remoteStamp = response->lastUpdateTime();
        m_cloudUpdateTime = remoteStamp;
        const int localStamp = readCloudUpdateTime(m_model, package);
        if (localStamp == -1 || localStamp < remoteStamp)
            QCoreApplication::postEvent(
                this, new DownloadKeyMappingEvent(package, response->url(), remoteStamp, m_cloudChain));
    }
    delete response;
}

void Device::requestKeyMappingFile(QString packageName, QString url)
{
    qDebug() << "m_networkAccessManager is NULL ?" << m_networkAccessManager.isNull();
    if (url.isEmpty())
        return;
    // The address comes from the network: only an https file is fetched, never
    // a local file or a clear-text copy that anyone on the way could alter.
    const QUrl address(url);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        qWarning().noquote() << "key mapping file address refused:" << QUIBApi::logPrefix(url);
        return;
    }
    if (m_networkAccessManager)
        m_networkAccessManager->deleteLater();
    m_networkAccessManager = new QNetworkAccessManager(this);

    QNetworkRequest r(address);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    ssl.setProtocol(QSsl::SecureProtocols);
    r.setSslConfiguration(ssl);
    r.setTransferTimeout(QUIBApi::kTransferTimeoutMs);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_networkAccessManager->get(r);
    QUIBApi::limitReplySize(reply, kMaxKeyMapFileBytes);
    QUIBApi::limitTransferTime(reply);
    tagReply(reply, packageName, m_cloudUpdateTime, m_cloudChain);
    m_keyMappingFileReply = reply;
    connect(reply, &QNetworkReply::finished, this, &Device::onReqKeyMappingFileFinished);
}

void Device::onReqKeyMappingFileFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    disconnect(reply, &QNetworkReply::finished, this, &Device::onReqKeyMappingFileFinished);
    qDebug() << "onReqKeyMappingFileFinished" << reply->error();
    if (reply->property(kChainProperty).toULongLong() != m_cloudChain) {
        reply->deleteLater();
        return;
    }
    m_keyMappingFileReply = nullptr;
    const QString package = reply->property(kPackageProperty).toString();
    const int stamp = reply->property(kStampProperty).toInt();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool fetched = reply->error() == QNetworkReply::NoError && !QUIBApi::replyOversize(reply) && status == 200;
    const QByteArray body = fetched ? QUIBApi::readBody(reply) : QByteArray();
    reply->deleteLater();
    if (m_networkAccessManager)
        m_networkAccessManager->deleteLater();
    m_networkAccessManager = nullptr;
    if (!fetched) {
        qWarning("request key mapping file fail.");
        return;
    }
    const QString repeated = jsonRepeatedKeyError(body);
    if (!repeated.isEmpty()) {
        qWarning().noquote() << "request key mapping file fail. (" + repeated + ")";
        return;
    }
    // A portal or error page served with 200 would otherwise shadow the shipped
    // key map for good, since its stamp would match the service's.
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("request key mapping file fail. (not a key map)");
        return;
    }

    const int oldStamp = readCloudUpdateTime(m_model, package);
    const bool hasUserCopy = !readUserKeyMapping(m_model, package).isEmpty();
    syncKeyMappingFile(m_model, package, stamp, body);
    emit appCloudConfigDownloaded(m_model, package);
    if (oldStamp > 0 && hasUserCopy)
        emit appCloudConfigUpdateNotApply(m_model, package);
    // Only the running game's engine takes the new copy.
    if (package == m_runningPackage)
        onGameScriptChange(getKeyMappingPath(package));
}
