/*
 * Shows the key-mapping web page in its own window, with a thin progress bar on top and a local
 * page for loads that fail or hang. The constructor builds these, ties the script bridge to the
 * page through a web channel, and only then loads the address from pageUrl(). From there the
 * view's load signals drive the state: a timer armed at the start and re-armed by progress detects
 * a stall, and both failure and stall end in showOfflinePage(). m_stalled records which of the two
 * it was, and a retry runs the same cycle again. Closing the window deletes it.
 */
#include "wpbrowser.h"

#include "wpjsbobject.h"

#include "foundation/config/config.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/screenplacement.h"
#include "ui_wpbrowser.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
constexpr int kBarHeight = 4;
int s_loadStallMs = WpBrowser::kLoadStallMs;
} // namespace

// The limit is shared by all windows of the process and is read when the timer is started, so a
// wait already running keeps its old length. Zero or a negative value restores the default.
void WpBrowser::setLoadStallMsForTesting(int ms)
{
    s_loadStallMs = ms > 0 ? ms : kLoadStallMs;
}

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
    // No layout holds the bar: it lies over the view's top edge, and resizeEvent() keeps its width
    // in step.
    m_progressBar->setGeometry(0, 0, this->width(), kBarHeight);
    connect(m_view, &QWebEngineView::loadStarted, m_progressBar, &QProgressBar::show);
    connect(m_view, &QWebEngineView::loadStarted, m_progressBar, &QProgressBar::reset);
    connect(m_view, &QWebEngineView::loadProgress, m_progressBar, &QProgressBar::setValue);
    connect(m_view, &QWebEngineView::loadFinished, m_progressBar, &QProgressBar::hide);
    buildOfflinePage();
    // The offline page was created after the bar and would be stacked above it, so the bar is
    // lifted again.
    m_progressBar->raise();
    connect(m_view, &QWebEngineView::loadStarted, this, &WpBrowser::onLoadStarted);
    connect(m_view, &QWebEngineView::loadProgress, this, &WpBrowser::onLoadProgress);
    connect(m_view, &QWebEngineView::loadFinished, this, &WpBrowser::onLoadFinished);
    m_loadStall.setSingleShot(true);
    connect(&m_loadStall, &QTimer::timeout, this, &WpBrowser::onLoadStalled);

    m_channel = new QWebChannel(this);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // The engine's own error page (its wording, its error codes) never shows:
    // a page that cannot load gets ours instead.
    m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

    m_bridge = new WpJsbObject(this);
    m_bridge->setTrustedPage(m_view->page(), QUrl(QUIBApi::baseUrl()));
    // The bridge is set up and registered, and the channel set on the page, before load() below,
    // so that the page's script finds JSB when it starts.
    m_channel->registerObject(QStringLiteral("JSB"), m_bridge);
    m_view->page()->setWebChannel(m_channel);

    connect(m_bridge, &WpJsbObject::downloadKeyMappingConfig, this, &WpBrowser::downloadKeyMappingConfig);
    connect(m_bridge, &WpJsbObject::loadedKeyMappingConfig, this, &WpBrowser::loadedKeyMappingConfig);

    // Escape closes it, as it closes the program's dialogs: the page's own keys
    // have no way out of the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Kept as a member because retry() loads the same address again.
    m_pageUrl = pageUrl(model, package, width, height);
    m_view->load(m_pageUrl);
    m_view->show();
    // 1000 x 540 is more than some desktops have below the editor.
    ScreenPlacement::placeOnFirstShow(this);
}

// Built once, hidden, before the first load. The explanation label stays empty here:
// showOfflinePage() fills it in, as the text depends on how the load ended.
void WpBrowser::buildOfflinePage()
{
    m_offlinePage = new QWidget(this);
    m_offlinePage->setObjectName("offlinePage");
    m_offlinePage->setProperty("class", "bg-lv0");
    m_offlinePage->setAttribute(Qt::WA_StyledBackground);
    auto *title = new QLabel(tr("The key-mapping page could not be loaded"), m_offlinePage);
    title->setObjectName("offlineTitle");
    title->setProperty("class", "text-lv0 size-lv1");
    title->setAlignment(Qt::AlignCenter);
    m_offlineText = new QLabel(m_offlinePage);
    m_offlineText->setObjectName("offlineText");
    m_offlineText->setProperty("class", "text-lv1 size-lv2");
    m_offlineText->setAlignment(Qt::AlignCenter);
    m_offlineText->setWordWrap(true);
    //: Button: loads the key-mapping page again.
    m_retryButton = new QPushButton(tr("Try again"), m_offlinePage);
    m_retryButton->setObjectName("retryButton");
    m_retryButton->setProperty("class", "size-lv2");
    m_retryButton->setCursor(Qt::PointingHandCursor);
    m_retryButton->setMinimumSize(160, 36);
    m_retryButton->setStyleSheet("QPushButton { color: white; background-color: #05B8CC; border: none; "
                                 "border-radius: 4px; padding: 6px 18px; }\n"
                                 "QPushButton:hover { background-color: #11c9dd; }");
    connect(m_retryButton, &QPushButton::clicked, this, &WpBrowser::retry);
    //: Button: closes the key-mapping page's window.
    m_closeButton = new QPushButton(tr("Close"), m_offlinePage);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setProperty("class", "size-lv2");
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setMinimumSize(160, 36);
    m_closeButton->setStyleSheet("QPushButton { color: #05B8CC; background-color: white; border: 1px solid #05B8CC; "
                                 "border-radius: 4px; padding: 6px 18px; }\n"
                                 "QPushButton:hover { background-color: #eefafc; }");
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_retryButton);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(m_offlinePage);
    layout->setSpacing(14);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(m_offlineText);
    layout->addLayout(buttons);
    layout->addStretch(1);
    m_offlinePage->setGeometry(0, 0, width(), height());
    m_offlinePage->hide();
}

// Also runs for a retry, which is how the offline page disappears and the verdict of the previous
// attempt is cleared.
void WpBrowser::onLoadStarted()
{
    m_stalled = false;
    m_loadPercent = 0;
    m_loadStall.start(s_loadStallMs);
    if (m_offlinePage)
        m_offlinePage->hide();
}

void WpBrowser::onLoadProgress(int percent)
{
    // Only a load that moves on has more time.
    if (percent > m_loadPercent && m_loadStall.isActive()) {
        m_loadPercent = percent;
        m_loadStall.start(s_loadStallMs);
    }
}

// May follow onLoadStalled(), whose stop() can be reported here as a failure. m_stalled is still
// set then, so the warning is not logged twice and the text about the silent service stays.
void WpBrowser::onLoadFinished(bool ok)
{
    m_loadStall.stop();
    if (!m_offlinePage)
        return;
    if (ok) {
        m_offlinePage->hide();
        return;
    }
    if (!m_stalled)
        qWarning().noquote() << "WpBrowser: the page did not load:" << m_view->url().toString();
    showOfflinePage();
}

void WpBrowser::onLoadStalled()
{
    // Dividing by 1000.0 keeps the fraction: 1500 ms is logged as 1.5 s, not 1 s.
    qWarning().noquote() << "WpBrowser: no answer for" << s_loadStallMs / 1000.0 << "s:" << m_pageUrl.toString();
    // Set before showOfflinePage(), which picks its text by it, and before stop(), which may lead
    // straight into onLoadFinished().
    m_stalled = true;
    if (m_progressBar)
        m_progressBar->hide();
    showOfflinePage();
    // The engine is told to give up; it may say so as a failed load.
    if (m_view)
        m_view->stop();
}

void WpBrowser::showOfflinePage()
{
    if (!m_offlinePage)
        return;
    m_offlineText->setText(m_stalled ? tr("The key-mapping service does not answer. Try again in a moment.")
                                     : tr("Check that this computer is online, then try again."));
    // Raised above the view and the progress bar, which share the same area of the window.
    m_offlinePage->raise();
    m_offlinePage->show();
}

// Loads the stored address rather than reloading the view, whose own address need not be the
// wanted one after a failure. The offline page stays up until loadStarted arrives.
void WpBrowser::retry()
{
    if (m_view)
        m_view->load(m_pageUrl);
}

WpBrowser::~WpBrowser()
{
    // The page refers to the channel: it goes first.
    delete m_view;
    // Frees only the generated holder object; the widgets are children of the window and go with
    // it.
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
    // A model "A&B" becomes "A%26B" here, and the fully encoded query below keeps it so.
    // Unencoded, the "&" would end the value and begin a new parameter "B".
    for (const auto &item : items) {
        // Fully encoded: QUrlQuery leaves "&", "=", "#" and "+" alone unless told.
        QString value = QString::fromLatin1(QUrl::toPercentEncoding(item.second));
        query.addQueryItem(item.first, value);
    }
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// The three widgets overlap, so they are sized by hand: at 1000 x 540 the bar gets 1000 x 4, the
// view and the offline page the whole area.
void WpBrowser::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_progressBar)
        m_progressBar->setGeometry(0, 0, event->size().width(), kBarHeight);
    if (m_view)
        m_view->resize(event->size());
    if (m_offlinePage)
        m_offlinePage->setGeometry(0, 0, event->size().width(), event->size().height());
}

void WpBrowser::closeEvent(QCloseEvent *event)
{
    // The window must therefore be created with new, and its pointer must not be used after
    // closing. Deletion waits for the event loop, so the button or shortcut that called close()
    // can finish first.
    deleteLater();
    event->accept();
}
