#include "errorreporter.h"

#include "foundation/config/config.h"
#include "foundation/webapi/quibapicalls.h"
#include "foundation/webapi/quibapiclient.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Created before main, as the other process-wide online services are.
ErrorReporter *const s_errorReporter = new ErrorReporter();

} // namespace

ErrorReporter::ErrorReporter(QObject *parent)
    : QObject(parent)
{}

ErrorReporter::~ErrorReporter() = default;

ErrorReporter *ErrorReporter::instance()
{
    return s_errorReporter;
}

bool ErrorReporter::isBusy() const
{
    return m_networkAccessManager || m_reply || m_file;
}

void ErrorReporter::report()
{
    // Regular files only: a link named "*.dmp" would send whatever it points at.
    const QFileInfoList dumps =
        QDir(Config::getRunLogPath())
            .entryInfoList({"*.dmp"}, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    QFileInfo newest;
    for (const QFileInfo &dump : dumps) {
        if (dump.isSymLink() || !dump.isFile())
            continue;
        if (dump.size() > kMaxDumpBytes) {
            // It could never be sent: kept, it would only be logged again at
            // every start.
            qWarning().noquote() << "ErrorReporter: removing" << dump.fileName() << "of" << dump.size()
                                 << "bytes, too large to send";
            QFile::remove(dump.absoluteFilePath());
            continue;
        }
        if (newest.filePath().isEmpty())
            newest = dump;
    }
    if (newest.filePath().isEmpty())
        return;
    if (isBusy())
        return;

    m_networkAccessManager = new QNetworkAccessManager(this);
    QUIBReportErrRequest *request = createReportErrRequest();
    request->setWriteDate(newest.lastModified());
    const QUrl url(QUIBApi::baseUrl() + QUIBApi::kReportErrPath, QUrl::TolerantMode);
    m_dumpPath = newest.absoluteFilePath();
    m_reply = QUIBApi::postReportErr(m_networkAccessManager, url, request, m_dumpPath);
    if (!m_reply) {
        // Unreadable: it could never be sent, and left here it would stand in
        // front of every older dump.
        qWarning().noquote() << "ErrorReporter: cannot read" << m_dumpPath;
        QFile::remove(m_dumpPath);
        m_networkAccessManager->deleteLater();
        return;
    }
    // The form owns the file and the reply owns the form: the file lives until
    // the reply is released.
    m_file = m_reply->findChild<QFile *>();
    connect(m_reply, &QNetworkReply::finished, this, &ErrorReporter::onNetworkFinished);
}

void ErrorReporter::onNetworkFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply)
        return;
    qDebug().noquote() << "ErrorReporter::onNetworkFinished"
                       << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    disconnect(reply, &QNetworkReply::finished, this, &ErrorReporter::onNetworkFinished);
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QString text = failed ? QString() : QString::fromUtf8(QUIBApi::readBody(reply));
    if (failed)
        qWarning() << "ErrorReporter::onNetworkFinished fail.";
    if (m_file)
        m_file->close();
    QFile::remove(m_dumpPath);
    reply->deleteLater();
    if (m_networkAccessManager)
        m_networkAccessManager->deleteLater();
    if (failed)
        return;
    QUIBReportErrResponse *response = createReportErrResponse(text);
    if (response->resCode() == 200)
        qDebug() << "ErrorReporter::onNetworkFinished";
    delete response;
}
