#pragma once

#include "wpjsbobject.h"

#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineView>

class QLabel;

namespace Ui {
class WpBrowser;
}

// "Quick configure for key mapping": the vendor's key-mapping centre page for
// one phone model and game, with the bridge "JSB" through which the page hands
// a key map back. The window passes the page's requests on as its own signals
// and leaves every check of their content to the receiver. Closing it destroys
// it (from the event loop, never inside a bridge call).
class WpBrowser : public QMainWindow
{
    Q_OBJECT
public:
    WpBrowser(QWidget *parent, QString model, QString package, QString width, QString height);
    ~WpBrowser() override;

    // The page's address: base address, "/keys/center/" and the seven query
    // values, each encoded on its own so that a "&" or "#" in a phone's model
    // name cannot cut off or replace the others.
    static QUrl pageUrl(const QString &model, const QString &package, const QString &width, const QString &height);

    QWebEngineView *view() const { return m_view; }
    // Our own word in place of the page when it cannot be loaded, with a retry
    // and a way out; hidden while the page loads or shows.
    QWidget *offlinePage() const { return m_offlinePage; }
    QPushButton *retryButton() const { return m_retryButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    QProgressBar *progressBar() const { return m_progressBar; }
    WpJsbObject *bridge() const { return m_bridge; }

    // A load that moves no further for this long is given up: a service that
    // takes the connection and never answers gets our word and a retry.
    static constexpr int kLoadStallMs = 15000;
    static void setLoadStallMsForTesting(int ms);

signals:
    void downloadKeyMappingConfig(QString url);
    void loadedKeyMappingConfig(QString jsonStr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildOfflinePage();
    void onLoadStarted();
    void onLoadProgress(int percent);
    void onLoadFinished(bool ok);
    void onLoadStalled();
    void showOfflinePage();
    void retry();

    Ui::WpBrowser *ui;
    QUrl m_pageUrl;
    QPointer<QWidget> m_offlinePage;
    QPointer<QLabel> m_offlineText;
    QTimer m_loadStall;
    int m_loadPercent = 0;
    // The load in progress was given up for want of an answer.
    bool m_stalled = false;
    QPointer<QPushButton> m_retryButton;
    QPointer<QPushButton> m_closeButton;
    QPointer<QWebEngineView> m_view;
    QPointer<QWebChannel> m_channel;
    QPointer<QProgressBar> m_progressBar;
    // Channel and bridge belong to the window, so they go with it.
    QPointer<WpJsbObject> m_bridge;
};
