// Quick configuration: the vendor's key-mapping web page, and the key maps it
// hands over by address or as text. The page can be any page the view has
// reached, so nothing it sends replaces the user's key map before it has been
// read as one: a bad body or text, or a failed write, leaves the file and the
// editor as they were.

#include "keymappermanagerwindow.h"

#include "foundation/util/atomicfile.h"
#include "foundation/util/filedownloader.h"
#include "foundation/util/jsonkeys.h"
#include "foundation/widgets/messageboxes.h"
#include "keymapping/model/keymapstore.h"
#include "online/webpage/wpbrowser.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A key-map document: a JSON object whose scenes the reader takes (at least
// one). Checked in a scratch model so that the editor's own stays untouched.
bool isKeyMap(const QByteArray &json, KeyMapObj *scratch)
{
    if (json.isEmpty() || json.size() > kMaxKeyMapFileBytes || !jsonRepeatedKeyError(json).isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value("scenes").isArray())
        return false;
    scratch->loadFromJson(QString::fromUtf8(json));
    return scratch->getScenseCount() > 0;
}

} // namespace

WpBrowser *KeyMapperManagerWindow::quickConfigPage() const
{
    return qobject_cast<WpBrowser *>(m_quickConfigPage.data());
}

void KeyMapperManagerWindow::on_quickConfigButton_clicked()
{
    WpBrowser *page = quickConfigPage();
    if (!page) {
        page = new WpBrowser(this, m_modelName, m_packageName, QString::number(m_screencap.width()),
                             QString::number(m_screencap.height()));
        // Queued: the handlers ask questions and close the page, which must not
        // happen inside the web channel's delivery of the call.
        connect(page, &WpBrowser::downloadKeyMappingConfig, this, &KeyMapperManagerWindow::onDownloadKeyMappingConfig,
                Qt::QueuedConnection);
        connect(page, &WpBrowser::loadedKeyMappingConfig, this, &KeyMapperManagerWindow::onLoadedKeyMappingConfig,
                Qt::QueuedConnection);
        m_quickConfigPage = page;
    }
    page->show();
    page->raise();
    page->activateWindow();
}

void KeyMapperManagerWindow::onDownloadKeyMappingConfig(QString url)
{
    if (m_handoverBusy) {
        qWarning() << "quick configuration: a key map is already being taken over";
        return;
    }
    m_handoverBusy = true;
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Overwrite current configuration?"));
    if (!self)
        return;
    if (!yes) {
        endHandover();
        return;
    }
    // The body lands beside nothing of the user's: it is checked before it
    // is written over user.json.
    m_downloadDir = std::make_unique<QTemporaryDir>();
    const QString target = m_downloadDir->isValid() ? m_downloadDir->filePath("keymap.json") : QString();
    // A child of the editor: a download still running when it closes ends with it.
    auto *downloader = new FileDownloader(url, target, this);
    connect(downloader, &FileDownloader::downloadFinished, this, [this, downloader]() {
        downloader->deleteLater();
        onKeyMapDownloaded();
    });
    connect(downloader, &FileDownloader::downloadFaild, this, [this, downloader]() {
        downloader->deleteLater();
        m_downloadDir.reset();
        QPointer<KeyMapperManagerWindow> self = this;
        MessageBoxes::tell(tr("Failed to save"));
        if (self)
            endHandover();
    });
}

void KeyMapperManagerWindow::onKeyMapDownloaded()
{
    QByteArray body;
    if (m_downloadDir) {
        QFile file(m_downloadDir->filePath("keymap.json"));
        if (file.open(QIODevice::ReadOnly))
            body = file.read(kMaxKeyMapFileBytes + 1);
        m_downloadDir.reset();
    }
    if (!adoptKeyMap(body, true)) {
        QPointer<KeyMapperManagerWindow> self = this;
        MessageBoxes::tell(tr("Failed to save"));
        if (!self)
            return;
    }
    endHandover();
}

void KeyMapperManagerWindow::onLoadedKeyMappingConfig(QString jsonStr)
{
    if (m_handoverBusy) {
        qWarning() << "quick configuration: a key map is already being taken over";
        return;
    }
    m_handoverBusy = true;
    QPointer<KeyMapperManagerWindow> self = this;
    const bool yes = MessageBoxes::ask(tr("Overwrite current configuration?"));
    if (!self)
        return;
    if (yes && !adoptKeyMap(jsonStr.toUtf8(), false)) {
        MessageBoxes::tell(tr("Failed to save"));
        if (!self)
            return;
    }
    endHandover();
}

bool KeyMapperManagerWindow::adoptKeyMap(const QByteArray &json, bool asSent)
{
    KeyMapObj scratch;
    if (!isKeyMap(json, &scratch)) {
        qWarning() << "quick configuration: the key map handed over is not one," << json.size() << "bytes";
        return false;
    }
    if (m_userKeyMappingPath.isEmpty())
        return false;
    // A download is kept as the service sent it; a text is written as read.
    const bool written = asSent ? writeFileAtomically(m_userKeyMappingPath, json) == AtomicWriteResult::Ok
                                : scratch.save(m_userKeyMappingPath);
    if (!written) {
        qWarning() << "quick configuration: the key map could not be written to" << m_userKeyMappingPath;
        return false;
    }
    // The editor takes the file it has just written (the store's order finds
    // it first) and tells the session; a question still open is answered first.
    auto adopt = [this]() {
        closePropertyPanel();
        reloadKeyMap();
        if (WpBrowser *page = quickConfigPage())
            page->close();
    };
    if (QApplication::activeModalWidget())
        whenNoModal(adopt);
    else
        adopt();
    return true;
}

void KeyMapperManagerWindow::endHandover()
{
    m_handoverBusy = false;
}
