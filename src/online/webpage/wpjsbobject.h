#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QWebEnginePage;

// The object that the key-mapping web page reaches through the web channel as
// "JSB". A page can ask for a key map to be downloaded or hand one over as
// text; both are passed on unchanged, but only while the page that the bridge
// serves shows the web service's own origin: the channel stays attached to the
// view whatever it navigates to, and any other site could otherwise replace the
// player's key map.
class WpJsbObject : public QObject
{
    Q_OBJECT
public:
    // An address is a link, not a document: a few KiB is far more than the
    // service's download links take.
    static constexpr int kMaxUrlLength = 4096;
    // The key-map store's own cap; a longer text cannot be a key map.
    static constexpr int kMaxJsonLength = 16 * 1024 * 1024;

    explicit WpJsbObject(QObject *parent = nullptr);

    // The page whose address is checked, and the origin (scheme, host, port)
    // it must have for a call to pass. Without a page every call is refused.
    void setTrustedPage(QWebEnginePage *page, const QUrl &origin);
    static bool sameOrigin(const QUrl &a, const QUrl &b);

signals:
    void downloadKeyMappingConfig(QString url);
    void loadedKeyMappingConfig(QString jsonStr);

public slots:
    void download(QString url);
    void loadKeyMappingConfig(QString jsonStr);

private:
    bool callAllowed(const char *call, int length, int maxLength) const;

    QPointer<QWebEnginePage> m_page;
    QUrl m_origin;
};
