#pragma once

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the help ("FAQ & Contact us") text from the vendor's web service and
// keeps it in the user configuration, where the help dialog reads it. One
// process-wide object; the launcher asks for a fetch once per run.
class HelperManager : public QObject
{
    Q_OBJECT
public:
    static HelperManager *instance();

    // Posts the signed help-content request. Each request has its own manager
    // and reply, so a second call never acts on the first one's reply.
    void updateContent();

    // The stored content is written whole into user_config.ini, which is
    // rewritten at every sync: a larger text is not stored.
    static constexpr int kMaxContentBytes = 1024 * 1024;

signals:
    // After every reply; stored is true when the three values were written.
    void updateFinished(bool stored);

private slots:
    void onNetworkFinished();

private:
    HelperManager();

    QPointer<QNetworkAccessManager> m_networkAccessManager;
    QPointer<QNetworkReply> m_reply;
};
