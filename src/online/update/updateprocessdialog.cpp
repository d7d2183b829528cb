/*
 * Shows the progress of an update download and offers to restart into the result or quit the
 * application. Progress calls drive the bar and the message; the finish call reports the outcome,
 * has UpgradeManager check the package, and enables the restart button only if that check passes.
 * Failures leave the button disabled and turn the message red through showMessage.
 */
#include "updateprocessdialog.h"
#include "ui_updateprocessdialog.h"

#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/screenplacement.h"
#include "online/update/upgrademanager.h"

#include <QDebug>
#include <QPointer>
#include <QStyle>

#include <limits>

UpdateProcessDialog::UpdateProcessDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdateProcessDialog)
{
    ui->setupUi(this);
    // The button row's frames only place the buttons: no boxes around them.
    setStyleSheet(QuibStyle::commonStyleSheet() +
                  "QFrame#frame, QFrame#frame_2, QFrame#frame_3, QFrame#frame_4 { border: none; }\n");
    setWindowIcon(QIcon(":/assets/images/logo-trim-s-bg-white.png"));
    setWindowTitle(QStringLiteral("QUIB+ | ") + tr("Update service"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScreenPlacement::placeOnFirstShow(this);
    ui->titleLable->setText(tr("upgrading"));
    ui->progressBar->setMaximum(100);
    ui->progressBar->setValue(0);
    // Stays disabled until onUpgradeFinished has seen the package check succeed.
    ui->restartBtn->setEnabled(false);
    ui->exitBtn->setEnabled(true);
    ui->msgLabel->setText(tr("not start."));
    LogService::instance()->sendEvent(AnalyticsNames::page_update, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_show, "update", -1);
}

UpdateProcessDialog::~UpdateProcessDialog()
{
    // The ui object is a plain holder without a QObject parent, so it is deleted by hand; the
    // widgets it points to belong to the dialog.
    delete ui;
}

void UpdateProcessDialog::onUpgradePercentChange(qint64 bytesReceived, qint64 bytesTotal)
{
    showMessage(tr("processing....."), false);
    if (bytesTotal <= 0) {
        // The length is unknown: a busy bar rather than a range of -1..-1
        // that ignores every value.
        ui->progressBar->setRange(0, 0);
        return;
    }
    if (bytesTotal > std::numeric_limits<int>::max()) {
        // The bar counts in int: large packages are shown in thousandths.
        ui->progressBar->setRange(0, 1000);
        // 3,000,000,000 of 6,000,000,000 bytes gives 500. The multiplication is done in 64 bits
        // and before the division, which would otherwise round down to 0 until the end.
        ui->progressBar->setValue(int(qBound<qint64>(0, bytesReceived * 1000 / bytesTotal, 1000)));
        return;
    }
    ui->progressBar->setMaximum(int(bytesTotal));
    // QProgressBar ignores values outside its range, so the maximum is set first and the count is
    // clamped to it.
    ui->progressBar->setValue(int(qBound<qint64>(0, bytesReceived, bytesTotal)));
}

void UpdateProcessDialog::onUpgradeFinished(bool result)
{
    const QString version = UpgradeManager::runningVersion();
    if (!result) {
        showMessage(tr("download fail."), true);
        LogService::instance()->sendEvent(AnalyticsNames::page_update, AnalyticsNames::category_system,
                                          AnalyticsNames::wp_update_fail, version, -1);
        ui->restartBtn->setEnabled(false);
        return;
    }
    // Sent before the package check, so this event records a finished download even when the check
    // then fails.
    LogService::instance()->sendEvent(AnalyticsNames::page_update, AnalyticsNames::category_system,
                                      AnalyticsNames::wp_update_done, version, -1);
    // The check runs timers while it hashes the package: this window may be
    // gone when it returns.
    const QPointer<UpdateProcessDialog> self(this);
    const bool ready = UpgradeManager::instance()->isUpgradeReady();
    // After this return the members and ui must not be touched, as the dialog has been destroyed.
    if (!self)
        return;
    if (!ready) {
        showMessage(tr("Upgrade file check failed. Please try again"), true);
        ui->restartBtn->setEnabled(false);
        return;
    }
    // A maximum of 0 means the bar is still in its busy state from an unknown length; a full 0 to
    // 100 range stops the animation.
    if (ui->progressBar->maximum() == 0) {
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(100);
    }
    showMessage(tr("Download is complete, please take the next step"), false);
    ui->restartBtn->setEnabled(true);
    qDebug() << "application dir path" << QCoreApplication::applicationDirPath();
    qDebug() << "restart to try " << UpgradeManager::upgradeProgram();
}

void UpdateProcessDialog::showMessage(const QString &text, bool failure)
{
    // Failures stand out in the common style's red.
    const QString cls = failure ? QStringLiteral("text-red") : QStringLiteral("text-lv1");
    // Style sheet rules that select on a property are not applied again when it changes, hence the
    // unpolish and polish. Comparing first spares that work on the frequent progress calls, which
    // keep the same class.
    if (ui->msgLabel->property("class").toString() != cls) {
        ui->msgLabel->setProperty("class", cls);
        ui->msgLabel->style()->unpolish(ui->msgLabel);
        ui->msgLabel->style()->polish(ui->msgLabel);
    }
    ui->msgLabel->setText(text);
}

void UpdateProcessDialog::on_exitBtn_clicked()
{
    LogService::instance()->sendEvent(AnalyticsNames::page_update, AnalyticsNames::category_interact,
                                      AnalyticsNames::wp_update_btn_click, "exit", -1);
    // Ends the application's event loop, not just this dialog.
    QCoreApplication::quit();
}

void UpdateProcessDialog::on_restartBtn_clicked()
{
    // Reached by a click only while the button is enabled, thus after a successful package check.
    UpgradeManager::instance()->restart();
}
