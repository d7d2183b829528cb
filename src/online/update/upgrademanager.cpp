#include "upgrademanager.h"

#include "foundation/config/config.h"
#include "foundation/config/testseams.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/util/childprocess.h"
#include "foundation/util/fileoputils.h"
#include "foundation/util/jsonkeys.h"
#include "foundation/util/lingeringthreads.h"
#include "foundation/webapi/quibapicalls.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/webapi/replydeadline.h"
#include "foundation/widgets/toast.h"
#include "online/update/selfupdate.h"
#include "online/update/updateprocessdialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryFile>
#include <QThread>

#include <memory>

namespace {

// Created before main, as the other process-wide online services are.
UpgradeManager *const s_upgradeManager = new UpgradeManager();

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// Bytes taken from the reply at a time.
constexpr qint64 kChunkBytes = 64 * 1024;
// Our files being written, beside the ones they will replace.
constexpr char kPartialPattern[] = ".upgrade-XXXXXX.part";
constexpr char kPartialGlob[] = ".upgrade-*.part";

QString folderPath()
{
    const QString folder = Config::getUpgradeFilesPath();
    if (!QFileInfo(folder).isDir())
        Config::createFolder(folder);
    return QFileInfo(folder).absoluteFilePath();
}

// A new, empty file of our own in the upgrade folder: made with O_EXCL under a
// name nobody could have planted a link as.
QTemporaryFile *newPartialFile(QObject *parent)
{
    auto *file = new QTemporaryFile(folderPath() + QDir::separator() + QLatin1String(kPartialPattern), parent);
    if (!file->open()) {
        qCritical().noquote() << "open" << file->fileTemplate() << "fail.upgrade process exit." << file->errorString();
        delete file;
        return nullptr;
    }
    return file;
}

// Puts the written file in the place of path. Whatever stands there (a link
// planted in its name included) is removed, never followed; the rename itself
// refuses to replace anything that appears meanwhile.
bool moveIntoPlace(QTemporaryFile *file, const QString &path)
{
    if (!file->flush()) {
        qCritical().noquote() << "UpgradeManager: cannot write" << path << file->errorString();
        return false;
    }
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(path)) {
        qCritical().noquote() << "UpgradeManager: cannot replace" << path;
        return false;
    }
    if (!file->rename(path)) {
        qCritical().noquote() << "UpgradeManager: cannot write" << path << file->errorString();
        return false;
    }
    file->setAutoRemove(false);
    return true;
}

// How long a quitting program waits for the package's hash once its loop has
// ended: a large package on a slow disk, or one that hangs, takes without bound.
constexpr int kHashQuitWaitMs = 100;

// The package's MD5, computed on a worker thread. This thread waits in an
// event loop that runs timers and repaints but takes no user input, which
// stays queued until the hash is known. Empty, with *interrupted set, when the
// application quit first: the worker is left to end by itself.
QString packageMd5(const QString &path, bool *interrupted)
{
    // The worker's result, shared: it may outlive this call.
    const auto md5 = std::make_shared<QString>();
    QEventLoop loop;
    QThread *worker = QThread::create([md5, path] { *md5 = fileMd5(path); });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Only an application quitting ends the loop early.
    if (!worker->wait(kHashQuitWaitMs)) {
        qWarning("UpgradeManager: the program quits while the update package is being read; the reading is left to "
                 "end by itself");
        LingeringThreads::adopt(worker, QStringLiteral("the update package is still being read"));
        *interrupted = true;
        return QString();
    }
    delete worker;
    return *md5;
}

} // namespace

UpgradeManager::UpgradeManager(QObject *parent)
    : QObject(parent)
{}

UpgradeManager::~UpgradeManager()
{
    qDebug() << "UpgradeManager ~()";
    delete m_checkReply;
    delete m_checkManager;
    delete m_downloadReply;
    delete m_downloadManager;
    discardFile();
}

UpgradeManager *UpgradeManager::instance()
{
    return s_upgradeManager;
}

UpdateProcessDialog *UpgradeManager::processDialog() const
{
    return m_updateProcessDialog;
}

QString UpgradeManager::runningVersion()
{
    const QString forTests = TestSeams::versionOverride();
    return forTests.isEmpty() ? QString::fromLatin1(QUIBApi::kPackageVersion) : forTests;
}

void UpgradeManager::checkVersion()
{
    // Only the newest check may change the record.
    dropCheck();
    m_checkManager = new QNetworkAccessManager(this);
    QuibCheckClientUpdateRequest *request = createCheckClientUpdateRequest();
    request->setVersionCode(runningVersion());
    const QUrl url(QUIBApi::baseUrl() + QUIBApi::kCheckClientUpdatePath, QUrl::TolerantMode);
    m_checkReply = QUIBApi::post(m_checkManager, url, request);
    connect(m_checkReply, &QNetworkReply::finished, this, &UpgradeManager::onNetworkCheckVersionFinished);
    m_checkState = Running;
}

void UpgradeManager::dropCheck()
{
    if (m_checkReply) {
        m_checkReply->disconnect(this);
        m_checkReply->abort();
        m_checkReply->deleteLater();
    }
    if (m_checkManager)
        m_checkManager->deleteLater();
}

void UpgradeManager::onNetworkCheckVersionFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_checkReply)
        return;
    qDebug().noquote() << "UpgradeManager::onNetworkCheckVersionFinished" << errorName(reply->error());
    disconnect(reply, &QNetworkReply::finished, this, &UpgradeManager::onNetworkCheckVersionFinished);
    if (reply->error() != QNetworkReply::NoError || QUIBApi::replyOversize(reply)) {
        qWarning() << "request check client version fail.";
        dropCheck();
        m_checkState = Failed;
        return;
    }
    const QString text = QString::fromUtf8(QUIBApi::readBody(reply));
    dropCheck();
    QUIBCheckClientUpdateResponse *response = createCheckClientUpdateResponse(text);
    if (response->resCode() == 200) {
        m_upgradeInfo.versionName = response->versionName();
        m_upgradeInfo.versionCode = response->versionCode();
        m_upgradeInfo.size = response->size();
        m_upgradeInfo.url = response->url();
        m_upgradeInfo.isForce = response->force();
        m_upgradeInfo.notices = response->notices();
        m_upgradeInfo.md5 = response->md5();
        m_upgradeInfo.contentType = response->contentType();
    }
    delete response;
    m_checkState = Finished;
}

bool UpgradeManager::hasNewVersion() const
{
    if (m_upgradeInfo.versionCode.isEmpty())
        return false;
    return compareVersion(m_upgradeInfo.versionCode, runningVersion()) == 1;
}

void UpgradeManager::startUpgrade()
{
    if (m_upgradeInfo.isForce) {
        // A second start of a forced update reuses the window that is up.
        if (!m_updateProcessDialog) {
            auto *dialog = new UpdateProcessDialog(nullptr);
            m_updateProcessDialog = dialog;
            connect(this, &UpgradeManager::downloadProcessUpdateSignal, dialog,
                    &UpdateProcessDialog::onUpgradePercentChange);
            connect(this, &UpgradeManager::downloadFinishedSingal, dialog, &UpdateProcessDialog::onUpgradeFinished);
            // A forced update has nothing else on screen: a download that
            // cannot even start must show its failure too.
            connect(this, &UpgradeManager::downloadUrlErrorSignal, dialog,
                    [dialog] { dialog->onUpgradeFinished(false); });
            connect(this, &UpgradeManager::createDownloadFileErrorSignal, dialog,
                    [dialog] { dialog->onUpgradeFinished(false); });
        }
        m_updateProcessDialog->show();
    }
    download();
}

void UpgradeManager::abortDownload(const QString &why)
{
    if (m_downloadBroken)
        return;
    qCritical().noquote() << "UpgradeManager:" << why;
    m_downloadBroken = true;
    if (m_downloadReply)
        m_downloadReply->abort();
}

void UpgradeManager::dropDownload()
{
    if (m_downloadReply) {
        m_downloadReply->disconnect(this);
        m_downloadReply->abort();
        m_downloadReply->deleteLater();
    }
    if (m_downloadManager)
        m_downloadManager->deleteLater();
}

void UpgradeManager::discardFile()
{
    // A partial file removes itself with its object.
    if (m_file) {
        m_file->close();
        delete m_file;
    }
}

void UpgradeManager::download()
{
    const QUrl url(m_upgradeInfo.url, QUrl::TolerantMode);
    // The package is run by the update script: it must come over TLS.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        qCritical().noquote() << "upgrade pkg url not valid " + m_upgradeInfo.url;
        emit downloadUrlErrorSignal(m_upgradeInfo.url);
        return;
    }

    dropDownload();
    discardFile();
    // Old metadata must never describe the package about to be rewritten.
    QFile::remove(metadataPath());

    // A folder in the package's place would only fail the download at its end.
    const QFileInfo target(packagePath());
    QTemporaryFile *file = target.isDir() && !target.isSymLink() ? nullptr : newPartialFile(this);
    if (!file) {
        qCritical().noquote() << "UpgradeManager: the package cannot be written at" << target.filePath();
        emit createDownloadFileErrorSignal();
        return;
    }
    m_file = file;
    m_written = 0;
    m_downloadBroken = false;
    m_announcedBytes = m_upgradeInfo.size > 0 ? m_upgradeInfo.size : -1;
    // The most the package may hold: its announced size, else just under the bound.
    m_maxBytes = m_announcedBytes > 0 ? qMin<qint64>(m_announcedBytes, kMaxPackageBytes - 1) : kMaxPackageBytes - 1;

    m_downloadManager = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    ssl.setProtocol(QSsl::SecureProtocols);
    request.setSslConfiguration(ssl);
    request.setTransferTimeout(QUIBApi::kTransferTimeoutMs);
    // The bytes are written as they come over the wire: the network layer
    // must not inflate a compressed body, which could grow a thousandfold.
    request.setRawHeader("Accept-Encoding", "identity");
    // Redirects are followed, but never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_announcedBytes > m_maxBytes) {
        // Refused before a byte is fetched: the package file goes with its object.
        qCritical().noquote() << "UpgradeManager: the package announces" << m_announcedBytes << "bytes, more than"
                              << m_maxBytes;
        discardFile();
        m_downloadManager->deleteLater();
        QMetaObject::invokeMethod(
            this, [this] { emit downloadFinishedSingal(false); }, Qt::QueuedConnection);
        return;
    }
    m_downloadReply = m_downloadManager->get(request);
    m_downloadReply->setReadBufferSize(kReadBufferBytes);
    QUIBApi::limitTransferTime(m_downloadReply);
    connect(m_downloadReply, &QNetworkReply::finished, this, &UpgradeManager::onDownloadFileFinished);
    connect(m_downloadReply, &QNetworkReply::readyRead, this, &UpgradeManager::onDownloadFileReadyRead);
    connect(m_downloadReply, &QNetworkReply::downloadProgress, this, &UpgradeManager::onDownloadProcessUpdate);
}

void UpgradeManager::onDownloadFileReadyRead()
{
    if (sender() != m_downloadReply || !m_file || m_downloadBroken)
        return;
    // At most the read buffer is waiting: each piece goes to the file as it
    // came, and nothing past the announced size is kept.
    while (m_downloadReply->bytesAvailable() > 0) {
        const QByteArray chunk = m_downloadReply->read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        if (m_written + chunk.size() > m_maxBytes) {
            abortDownload(QString("the package grows past %1 bytes").arg(m_maxBytes));
            return;
        }
        if (m_file->write(chunk) != chunk.size()) {
            abortDownload("writing the package failed: " + m_file->errorString());
            return;
        }
        m_written += chunk.size();
    }
}

void UpgradeManager::onDownloadProcessUpdate(qint64 bytesReceived, qint64 bytesTotal)
{
    if (sender() != m_downloadReply)
        return;
    qDebug().noquote() << "UpgradeManager::onDownloadProcessUpdate " << bytesReceived << bytesTotal;
    if (!m_downloadBroken && bytesTotal > m_maxBytes) {
        abortDownload(QString("the package announces %1 bytes, more than %2").arg(bytesTotal).arg(m_maxBytes));
        return;
    }
    emit downloadProcessUpdateSignal(bytesReceived, bytesTotal);
}

void UpgradeManager::onDownloadFileFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_downloadReply)
        return;
    qDebug() << "UpgradeManager::onDownloadFileFinished"
             << "download req finished.";
    // Whatever is still buffered belongs to the body.
    if (!m_downloadBroken && reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0)
        onDownloadFileReadyRead();
    const QNetworkReply::NetworkError error = reply->error();
    bool ok = !m_downloadBroken && error == QNetworkReply::NoError && m_file;
    if (ok && m_announcedBytes > 0 && m_written != m_announcedBytes) {
        qCritical().noquote() << "UpgradeManager: the package ended at" << m_written << "of" << m_announcedBytes
                              << "bytes";
        ok = false;
    }
    if (ok) {
        m_hashed = HashedPackage();
        ok = moveIntoPlace(m_file.data(), packagePath());
    }
    discardFile();
    dropDownload();
    if (ok) {
        ok = writeMetadata(m_upgradeInfo);
    } else {
        qCritical().noquote() << "download upgradefile fail. error:" << errorName(error)
                              << (QUIBApi::replyTimedOut(reply) ? "(past its deadline)" : "");
    }
    emit downloadFinishedSingal(ok);
}

bool UpgradeManager::writeMetadata(const UpgradeInfo &info)
{
    QJsonObject o;
    o.insert("versionName", info.versionName);
    o.insert("versionCode", info.versionCode);
    o.insert("md5", info.md5);
    o.insert("notices", QString::fromLatin1(info.notices.toUtf8().toBase64()));
    o.insert("isForce", info.isForce);
    o.insert("contentType", info.contentType);
    // Written beside it and renamed, as the package: never through a link.
    std::unique_ptr<QTemporaryFile> file(newPartialFile(nullptr));
    if (!file)
        return false;
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Indented);
    if (file->write(bytes) != bytes.size()) {
        qCritical().noquote() << "UpgradeManager: cannot write metadata" << file->errorString();
        return false;
    }
    return moveIntoPlace(file.get(), metadataPath());
}

bool UpgradeManager::readMetadata(UpgradeInfo *out)
{
    QFile file(metadataPath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxMetadataBytes)
        return false;
    const QByteArray bytes = file.read(kMaxMetadataBytes);
    if (!jsonRepeatedKeyError(bytes).isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject o = document.object();
    if (o.contains("versionName"))
        out->versionName = o.value("versionName").toString();
    if (o.contains("versionCode"))
        out->versionCode = o.value("versionCode").toString();
    if (o.contains("md5"))
        out->md5 = o.value("md5").toString();
    if (o.contains("notices"))
        out->notices = QString::fromUtf8(QByteArray::fromBase64(o.value("notices").toString().toLatin1()));
    if (o.contains("isForce"))
        out->isForce = o.value("isForce").toBool();
    if (o.contains("contentType"))
        out->contentType = o.value("contentType").toInt();
    return true;
}

QString UpgradeManager::metadataPath()
{
    return folderPath() + QDir::separator() + "metadata.json";
}

QString UpgradeManager::packagePath()
{
    // "upgrade" and four characters, put together here rather than spelt out.
    const QString name = QStringLiteral("upgrade") + QChar('.') + QChar('t') + QChar('g') + QChar('z');
    return folderPath() + QDir::separator() + name;
}

bool UpgradeManager::isUpgradeReady()
{
    UpgradeInfo info;
    if (!readMetadata(&info)) {
        qDebug() << "upgrade manager:no upgrade metadata.";
        clearUpgradeFolder();
        return false;
    }
    const QFileInfo package(packagePath());
    if (!package.exists() || !package.isFile()) {
        qDebug() << "upgrade manager: no upgrade zip file";
        clearUpgradeFolder();
        return false;
    }
    // The script runs what the package holds: without a checksum nothing is
    // known about it.
    if (info.md5.isEmpty()) {
        qDebug() << "upgrade manager: no md5 for the package";
        clearUpgradeFolder();
        return false;
    }
    if (package.size() >= kMaxPackageBytes) {
        qDebug() << "upgrade manager: the package is larger than any we download";
        clearUpgradeFolder();
        return false;
    }
    // Before the hash: the first start of a new version still finds its own
    // package here, up to a gigabyte of it, until the update script removes it.
    if (compareVersion(info.versionCode, runningVersion()) != 1) {
        qDebug().noquote() << "upgrade manager: version" << info.versionCode << "is not newer";
        clearUpgradeFolder();
        return false;
    }
    bool interrupted = false;
    const QString md5 = hashOf(package, &interrupted).toLower();
    if (interrupted) {
        // Unknown, not wrong: the package is checked again at the next start.
        qDebug() << "upgrade manager: the program quits before the package was checked";
        return false;
    }
    if (md5.isEmpty() || md5 != info.md5.toLower()) {
        qDebug().noquote() << "upgrade manager: md5 not the same! file " + md5 + "src" + info.md5;
        clearUpgradeFolder();
        return false;
    }
    return true;
}

QString UpgradeManager::hashOf(const QFileInfo &package, bool *interrupted)
{
    // The start-up check and the launcher after a declined notice ask about
    // the same package: it is read once.
    const QString path = package.absoluteFilePath();
    const QDateTime modified = package.fileTime(QFileDevice::FileModificationTime);
    if (!m_hashed.md5.isEmpty() && m_hashed.path == path && m_hashed.size == package.size() &&
        m_hashed.modified == modified)
        return m_hashed.md5;
    m_hashed = HashedPackage();
    ++m_packageHashes;
    const QString md5 = packageMd5(path, interrupted);
    // Read again: the package may have changed while it was being read.
    const QFileInfo after(path);
    if (!md5.isEmpty() && after.size() == package.size() &&
        after.fileTime(QFileDevice::FileModificationTime) == modified)
        m_hashed = {path, package.size(), modified, md5};
    return md5;
}

void UpgradeManager::clearUpgradeFolder()
{
    m_hashed = HashedPackage();
    QStringList ours = {metadataPath(), packagePath()};
    const QFileInfoList partial =
        QDir(folderPath()).entryInfoList({QLatin1String(kPartialGlob)}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo &info : partial) {
        if (!m_file || QFileInfo(m_file->fileName()).absoluteFilePath() != info.absoluteFilePath())
            ours << info.absoluteFilePath();
    }
    for (const QString &path : qAsConst(ours)) {
        const QFileInfo info(path);
        // A folder of that name is not ours to delete; a link is removed as a link.
        if ((info.exists() || info.isSymLink()) && (!info.isDir() || info.isSymLink()))
            QFile::remove(path);
    }
}

QString UpgradeManager::upgradeProgram()
{
    return SelfUpdate::scriptName();
}

bool UpgradeManager::restart()
{
    LogService::instance()->sendEvent(AnalyticsNames::page_update, AnalyticsNames::category_interact,
                                      AnalyticsNames::wp_update_btn_click, "restart", -1);
    const QString dir = SelfUpdate::programFolder();
    QString where;
    const SelfUpdate::Refusal refusal = SelfUpdate::replaceRefusal(dir, &where);
    QString why;
    if (refusal != SelfUpdate::Refusal::None) {
        why = SelfUpdate::refusalText(refusal, where);
    } else {
        // Without them nothing would replace the folder, whenever it was tried.
        for (const QString &part : SelfUpdate::updateParts()) {
            const QFileInfo file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + part);
            if (!file.isFile() || !file.isExecutable()) {
                why = SelfUpdate::missingPartText(file.filePath());
                break;
            }
        }
    }
    if (!why.isEmpty()) {
        qWarning().noquote() << "UpgradeManager::restart" << dir << "cannot be replaced:" << why;
        Toast::instance()->showWarning(why, Toast::instance()->readingTime(why, 6000));
        // The package address is known in the run that downloaded it; later runs
        // only have the metadata, and the vendor's site offers the download.
        const QUrl package(m_upgradeInfo.url, QUrl::TolerantMode);
        const QString page = package.isValid() && package.scheme() == QLatin1String("https")
                                 ? package.toString()
                                 : QUIBApi::baseUrl() + QLatin1Char('/');
        FileOpUtils::openUrlInBrowser(page);
        return false;
    }

    const QString program = QCoreApplication::applicationDirPath() + QDir::separator() + upgradeProgram();
    const QStringList arguments =
        SelfUpdate::scriptArguments(packagePath(), QCoreApplication::applicationPid(), dir,
                                    QDir(dir).relativeFilePath(QCoreApplication::applicationFilePath()));
    qDebug() << "upgrade cmd:" << program << arguments;
    // Quit only once the script runs: quitting without it would leave the user
    // with no program and the same offer at every start.
    if (!ChildProcess::startDetached(program, arguments, dir)) {
        qCritical().noquote() << "UpgradeManager::restart cannot start" << program;
        Toast::instance()->showError(tr("The update could not be started. Please try again later."), 5000);
        return false;
    }
    QCoreApplication::quit();
    return true;
}
