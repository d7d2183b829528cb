#include "wpbrowser.h"

#include "wpjsbobject.h"

#include "foundation/config/config.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/widgets/commonstyle.h"
#include "ui_wpbrowser.h"

#include <QCloseEvent>
#include <QIcon>
#include <QProgressBar>
#include <QResizeEvent>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
constexpr int kBarHeight = 4;
} // namespace

WpBrowser::WpBrowser(QWidget *parent, QString model, QString package, QString width, QString height)
    : QMainWindow(parent)
    , ui(new Ui::WpBrowser)
{
    ui->setupUi(this);
    setStyleSheet(QuibStyle::commonStyleSheet() + "QProgressBar { border: none; background: rgb(150, 150, 150); }\n"
                                                  "QProgressBar::chunk { background-color: #05B8CC; }\n");
    setWindowIcon(QIcon(":/assets/images/keyboard.png"));
    setWindowTitle(tr("Quick configure for key mapping"));

    m_view = new QWebEngineView(this);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setGeometry(0, 0, this->width(), kBarHeight);
    connect(m_view, &QWebEngineView::loadStarted, m_progressBar, &QProgressBar::show);
    connect(m_view, &QWebEngineView::loadStarted, m_progressBar, &QProgressBar::reset);
    connect(m_view, &QWebEngineView::loadProgress, m_progressBar, &QProgressBar::setValue);
    connect(m_view, &QWebEngineView::loadFinished, m_progressBar, &QProgressBar::hide);

    m_channel = new QWebChannel(this);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);

    m_bridge = new WpJsbObject(this);
    m_bridge->setTrustedPage(m_view->page(), QUrl(QUIBApi::baseUrl()));
    m_channel->registerObject(QStringLiteral("JSB"), m_bridge);
    m_view->page()->setWebChannel(m_channel);

    connect(m_bridge, &WpJsbObject::downloadKeyMappingConfig, this, &WpBrowser::downloadKeyMappingConfig);
    connect(m_bridge, &WpJsbObject::loadedKeyMappingConfig, this, &WpBrowser::loadedKeyMappingConfig);

    m_view->load(pageUrl(model, package, width, height));
    m_view->show();
}

WpBrowser::~WpBrowser()
{
    // The page refers to the channel: it goes first.
    delete m_view;
    delete ui;
}

QUrl WpBrowser::pageUrl(const QString &model, const QString &package, const QString &width, const QString &height)
{
    QUrl url(QUIBApi::baseUrl() + QStringLiteral("/keys/center/"), QUrl::TolerantMode);
    QUrlQuery query;
    const QPair<QString, QString> items[] = {
        {QStringLiteral("lan"), Config::instance()->getLanguage()},
        {QStringLiteral("ver"), QString::fromLatin1(QUIBApi::kPackageVersion)},
        // No account exists on this side; the page asks for nothing by it.
        {QStringLiteral("email"), QString()},
        {QStringLiteral("model"), model},
        {QStringLiteral("package"), package},
        {QStringLiteral("width"), width},
        {QStringLiteral("height"), height},
    };
    for (const auto &item : items) {
        // Fully encoded: QUrlQuery leaves "&", "=", "#" and "+" alone unless told.
        QString value = QString::fromLatin1(QUrl::toPercentEncoding(item.second));
        query.addQueryItem(item.first, value);
    }
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

void WpBrowser::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_progressBar)
        m_progressBar->setGeometry(0, 0, event->size().width(), kBarHeight);
    if (m_view)
        m_view->resize(event->size());
}

void WpBrowser::closeEvent(QCloseEvent *event)
{
    deleteLater();
    event->accept();
}
