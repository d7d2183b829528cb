/*
 * Shows the progress and outcome of helper app installations in one shared dialog. instance()
 * creates it on first use, and the destructor clears the shared pointer so that a later call
 * builds a new one. The constructor lays out the waiting state with its spinner;
 * install_result_received then turns it into either the permission hint or the manual download
 * view.
 */
#include "device/session/helperapkinstalldialog.h"

#include "foundation/config/quibconstants.h"
#include "foundation/util/fileoputils.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/progressindicator.h"
#include "foundation/widgets/screenplacement.h"
#include "foundation/widgets/toast.h"
#include "ui_helperapkinstalldialog.h"

#include <QIcon>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex s_mutex;
HelperApkInstallDialog *s_instance = nullptr;

} // namespace

HelperApkInstallDialog *HelperApkInstallDialog::instance()
{
    QMutexLocker lock(&s_mutex);
    if (!s_instance)
        s_instance = new HelperApkInstallDialog;
    return s_instance;
}

QString HelperApkInstallDialog::downloadUrl()
{
    // Joined without a separator, so the home address has to end in a slash.
    return QString::fromLatin1(QuibConstants::kVendorHomeUrl) + QStringLiteral("d/helper/");
}

HelperApkInstallDialog::HelperApkInstallDialog()
    : QDialog(nullptr)
    , ui(new Ui::HelperApkInstallDialog)
{
    ui->setupUi(this);
    setStyleSheet(QuibStyle::commonStyleSheet());
    setWindowIcon(QIcon(":/assets/images/logo-trim-s-bg-white.png"));
    setWindowTitle(tr("QUIB+ Helper"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScreenPlacement::placeOnFirstShow(this);

    m_progressIndicator = new ProgressIndicator(this);
    m_progressIndicator->setAnimationDelay(100);
    m_progressIndicator->startAnimation();
    m_progressIndicator->raise();
    // Centres the spinner by its top left corner: a dialog 400 wide and a spinner 20 wide give x =
    // 200 - 10 = 190.
    m_progressIndicator->move(width() / 2 - m_progressIndicator->width() / 2,
                              height() / 2 - m_progressIndicator->height() / 2);
    m_progressIndicator->show();

    ui->permissionImgLabel->setStyleSheet(
        //: Picture of the phone's permission page. Keep the path unless the program has a
        //: picture of its own for this language.
        QStringLiteral("image: url(%1)").arg(tr(":/assets/images/alert_window_en.jpg")));
    ui->downloadFrame->hide();
}

HelperApkInstallDialog::~HelperApkInstallDialog()
{
    if (m_progressIndicator)
        m_progressIndicator->deleteLater();
    delete ui;
    QMutexLocker lock(&s_mutex);
    if (s_instance == this)
        s_instance = nullptr;
}

void HelperApkInstallDialog::install_result_received(bool ok, QString hint)
{
    if (ok) {
        setWindowTitle(tr("Installation finish"));
        ui->label->setText(tr("Please grant permission"));
    } else {
        // The user may have closed the dialog while the installation ran; a failure brings it
        // back, a success does not.
        if (isHidden())
            show();
        setWindowTitle(tr("Installation failed"));
        ui->label->setText(tr("Failed, please install manually"));
        Toast::instance()->showError(tr("Automatic installation failed"), 3000);
        ui->errLabel->setText(hint);
        // The manual way takes the place of the permission picture.
        ui->permissionFrame->hide();
        ui->downloadFrame->show();
        // The two frames may differ in height, so the window is fitted again after the swap.
        adjustSize();
    }
    if (m_progressIndicator)
        m_progressIndicator->hide();
}

// setupUi connects this slot by its name, so renaming it or the label breaks the link without a
// compile error. The link's own target is ignored in favour of downloadUrl().
void HelperApkInstallDialog::on_downloadLabel_linkActivated(QString link)
{
    Q_UNUSED(link)
    FileOpUtils::openUrlInBrowser(downloadUrl());
}
