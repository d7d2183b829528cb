#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTPS download into a file, started at once by the constructor. Exactly
// one of the two signals follows, always from the event loop (never from inside
// the constructor), so a receiver may delete the downloader in its slot.
// The file is replaced only by a whole, successful body: on any failure the old
// file stays as it was.
class FileDownloader : public QObject
{
    Q_OBJECT
public:
    // The key-map store's own cap: nothing larger can be a key map.
    static constexpr qint64 kDefaultMaxBytes = 16 * 1024 * 1024;

    FileDownloader(const QString &url, const QString &savePath, QObject *parent = nullptr,
                   qint64 maxBytes = kDefaultMaxBytes);
    ~FileDownloader() override;

signals:
    void downloadFinished(const QString &url, const QString &savePath);
    void downloadFaild(const QString &url, const QString &savePath);

private:
    void onFinished();
    void onProgress(qint64 received, qint64 total);
    void fail(const char *why);
    void release();
    void report(bool ok);

    QString m_url;
    QString m_savePath;
    qint64 m_maxBytes;
    bool m_oversize = false;
    // The manager is our child and the reply the manager's: one owner each.
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
};
