#include "helpdialog.h"

#include "foundation/config/config.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/screenplacement.h"
#include "online/help/helpcontentview.h"
#include "ui_helpdialog.h"

#include <QDebug>
#include <QDesktopServices>
#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace {
QMutex s_instanceMutex;
HelpDialog *s_instance = nullptr;

// Shown, as a Markdown heading, until the service has sent a page.
const char kSupportAddress[] = "support@quib.zovo.example";
} // namespace

HelpDialog::HelpDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HelpDialog)
{
    ui->setupUi(this);
    setStyleSheet(QuibStyle::commonStyleSheet() +
                  "HelpContentView#content { background-color: rgb(255, 255, 255); border: none; }\n"
                  "QScrollBar:vertical { background: white; }\n"
                  "QScrollBar::handle:vertical { background: rgb(167, 167, 167); }\n");
    setWindowIcon(QIcon(":/assets/images/question-icon.png"));
    setWindowTitle(tr("FAQ & Contact us"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // 822 x 622 is more than some screens have: there it is made smaller, and
    // its text scrolls.
    ScreenPlacement::placeOnFirstShow(this);

    // The text comes from the network: it is built and laid out off the GUI
    // thread, and loads no file it names.
    const QString stored = Config::instance()->getHelpContent();
    if (stored.isEmpty())
        //: Before the support's e-mail address, on the help page shown until the real one is loaded.
        ui->content->setContent(
            QStringLiteral("## %1 [%2](mailto:%2)").arg(tr("Email:"), QLatin1String(kSupportAddress)),
            Qt::MarkdownText);
    else
        ui->content->setContent(QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1())),
                                formatForType(Config::instance()->getHelpContentType()));
}

HelpDialog::~HelpDialog()
{
    delete ui;
}

HelpDialog *HelpDialog::instance()
{
    QMutexLocker locker(&s_instanceMutex);
    if (!s_instance)
        s_instance = new HelpDialog(nullptr);
    return s_instance;
}

void HelpDialog::showFor(QWidget *anchor)
{
    HelpDialog *dialog = instance();
    if (!dialog->isVisible())
        ScreenPlacement::place(dialog, anchor);
    dialog->show();
    dialog->raise();
}

Qt::TextFormat HelpDialog::formatForType(int type)
{
    switch (type) {
    case 1:
        return Qt::RichText;
    case 2:
        return Qt::MarkdownText;
    default:
        return Qt::PlainText;
    }
}

bool HelpDialog::isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == "mailto")
        return !url.path().isEmpty();
    return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

void HelpDialog::on_content_linkActivated(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    if (!isOpenableLink(url)) {
        qWarning().noquote() << "HelpDialog::on_content_linkActivated refused" << url.scheme();
        return;
    }
    QDesktopServices::openUrl(url);
}
