/*
 * Shows release notes as plain text, rich text or Markdown and passes the user's choice on as a
 * signal. The constructor builds the form and its fixed texts; setUpgradeInfo then fills in what
 * depends on the upgrade. A clicked link goes through isOpenableLink before the desktop gets it.
 */
#include "upgradetipsdialog.h"
#include "online/help/helpcontentview.h"
#include "ui_upgradetipsdialog.h"

#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/screenplacement.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

UpgradeTipsDialog::UpgradeTipsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpgradeTipsDialog)
{
    // Also connects slots such as on_cancelBtn_clicked by name, so renaming a widget or its slot
    // cuts the connection without a build error.
    ui->setupUi(this);
    // The notes come from the web service: they are built and laid out off
    // the GUI thread, load no file they name, and closing the notice never
    // waits for them.
    ui->msgLabel->setPageMargin(0);
    setStyleSheet(QuibStyle::commonStyleSheet() +
                  "HelpContentView#msgLabel { background: transparent; border: none; }\n");
    setWindowIcon(QIcon(":/assets/images/logo-trim-s-bg-white.png"));
    setWindowTitle(QStringLiteral("QUIB+ | ") + tr("New version found"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScreenPlacement::placeOnFirstShow(this);
    ui->cancelBtn->setText(tr("Not now"));
    ui->upgradeBtn->setText(tr("Upgrade"));
}

UpgradeTipsDialog::~UpgradeTipsDialog()
{
    delete ui;
}

void UpgradeTipsDialog::setUpgradeInfo(bool isForce, const QString &versionName, const QString &notices,
                                       int contentType)
{
    // A forced upgrade takes away the refusal button; a later call with false gives it back.
    ui->cancelBtn->setEnabled(!isForce);
    if (!notices.isEmpty()) {
        ui->msgLabel->setContent(notices, contentType == 1   ? Qt::RichText
                                          : contentType == 2 ? Qt::MarkdownText
                                                             : Qt::PlainText);
        return;
    }
    ui->msgLabel->setContent(tr("Upgrade version:") + versionName, Qt::PlainText);
}

bool UpgradeTipsDialog::isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // A mail address has no host part, it sits in the path, so it needs a test of its own.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    // A web link without a host is refused, and so is a file or custom scheme.
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void UpgradeTipsDialog::on_cancelBtn_clicked()
{
    emit on_cancel_signal();
}

void UpgradeTipsDialog::on_upgradeBtn_clicked()
{
    emit on_upgrade_signal();
}

void UpgradeTipsDialog::on_msgLabel_linkActivated(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    if (!isOpenableLink(url)) {
        qWarning().noquote() << "UpgradeTipsDialog: not opening the link" << url.toString().left(200);
        return;
    }
    QDesktopServices::openUrl(url);
}
