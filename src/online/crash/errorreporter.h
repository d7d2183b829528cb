#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// Sends the newest crash dump of the log folder to the web service as a signed
// two-part form, one at a time, and deletes it once the reply is in (whatever
// it says): older dumps wait for later runs.
class ErrorReporter : public QObject
{
    Q_OBJECT
public:
    // Our dumps are far below this; a larger one can never be sent and is removed.
    static constexpr qint64 kMaxDumpBytes = 8 * 1024 * 1024;

    explicit ErrorReporter(QObject *parent = nullptr);
    ~ErrorReporter() override;

    static ErrorReporter *instance();

    void report();

    // True while an upload or its release is under way.
    bool isBusy() const;

private slots:
    void onNetworkFinished();

private:
    QPointer<QNetworkAccessManager> m_networkAccessManager;
    QPointer<QNetworkReply> m_reply;
    QPointer<QFile> m_file;
    QString m_dumpPath;
};
