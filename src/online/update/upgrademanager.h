#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QFileInfo;
class QTemporaryFile;
class QNetworkAccessManager;
class QNetworkReply;
class UpdateProcessDialog;

// Keeps the client up to date: asks the web service for a newer version,
// downloads the offered package into the upgrade folder with a metadata.json
// beside it, verifies both at the next start and hands over to the update
// script, which replaces the program's folder while the program is gone.
// One process-wide object, GUI thread only.
class UpgradeManager : public QObject
{
    Q_OBJECT
public:
    struct UpgradeInfo
    {
        QString versionName;
        QString versionCode;
        QString url;
        int size = -1;
        QString md5;
        QString notices;
        int contentType = 1;
        bool isForce = false;
    };

    enum CheckState { NotStarted = -1, Running = 0, Finished = 1, Failed = 2 };

    // A package must be smaller than this, whatever the service announces: a
    // real one is about 1.3 MB. Without an announced size it is the only bound.
    static constexpr qint64 kMaxPackageBytes = qint64(256) << 20;
    // What the network layer may hold for us before we read it: a fast or
    // endless stream waits on the socket instead of filling memory.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    // metadata.json holds a few short texts and the release notes.
    static constexpr qint64 kMaxMetadataBytes = 4 * 1024 * 1024;

    explicit UpgradeManager(QObject *parent = nullptr);
    ~UpgradeManager() override;

    static UpgradeManager *instance();

    // The version this program runs as.
    static QString runningVersion();

    void checkVersion();
    int getCheckState() const { return m_checkState; }
    UpgradeInfo getUpgradeInfo() const { return m_upgradeInfo; }
    bool hasNewVersion() const;

    void startUpgrade();
    void download();

    // True when the folder holds metadata, a version newer than this one and
    // a package whose MD5 matches the recorded one; otherwise our two files
    // are removed so that a broken download is never offered twice. The
    // package is hashed on a worker thread; meanwhile this thread keeps
    // running timers and repaints, but takes no user input. A package
    // unchanged since (same path, size and modification time) is not read
    // again. False, with the files kept, when the application quits before
    // the hash is known.
    bool isUpgradeReady();
    // How many times a package was read for its hash.
    int packageHashes() const { return m_packageHashes; }
    static bool readMetadata(UpgradeInfo *out);
    // Written whole or not at all; false when it could not be written.
    static bool writeMetadata(const UpgradeInfo &info);
    static QString metadataPath();
    static QString packagePath();
    // Removes the package, metadata.json and what is left of our interrupted
    // downloads, and nothing else: the folder may be one that the user named
    // and shares with other files.
    void clearUpgradeFolder();

    // The update script's file name; it lies beside the executable.
    static QString upgradeProgram();
    // Hands over to the update script and asks the application to quit. False,
    // with a message to the user, when the script could not be started or this
    // installation cannot replace itself; the program then keeps running.
    bool restart();

    // The progress window of a forced update, while it exists.
    UpdateProcessDialog *processDialog() const;

signals:
    void downloadUrlErrorSignal(const QString &url);
    void createDownloadFileErrorSignal();
    void downloadProcessUpdateSignal(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinishedSingal(bool success);

private slots:
    void onNetworkCheckVersionFinished();
    void onDownloadFileFinished();
    void onDownloadFileReadyRead();
    void onDownloadProcessUpdate(qint64 bytesReceived, qint64 bytesTotal);

private:
    void dropCheck();
    void dropDownload();
    void abortDownload(const QString &why);
    void discardFile();
    QString hashOf(const QFileInfo &package, bool *interrupted);

    QPointer<QNetworkAccessManager> m_checkManager;
    QPointer<QNetworkReply> m_checkReply;
    int m_checkState = NotStarted;
    UpgradeInfo m_upgradeInfo;
    QPointer<QNetworkAccessManager> m_downloadManager;
    QPointer<QNetworkReply> m_downloadReply;
    // The package being written, under a name of its own until it is whole.
    QPointer<QTemporaryFile> m_file;
    QPointer<UpdateProcessDialog> m_updateProcessDialog;

    qint64 m_maxBytes = kMaxPackageBytes;
    // The size the service announced for this package, or -1.
    qint64 m_announcedBytes = -1;
    qint64 m_written = 0;
    bool m_downloadBroken = false;

    struct HashedPackage
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QString md5;
    };
    HashedPackage m_hashed;
    int m_packageHashes = 0;
};
