#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class UpgradeTipsDialog;
}

// Tells the user at start-up that a downloaded upgrade is ready, with its
// release notes. It decides nothing: each button emits a signal for start-up
// to act on, and closing the window emits neither.
class UpgradeTipsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpgradeTipsDialog(QWidget *parent = nullptr);
    ~UpgradeTipsDialog() override;

    void setUpgradeInfo(bool isForce, const QString &versionName, const QString &notices, int contentType);

    // Notes come from the web service: only these link schemes go to the desktop.
    static bool isOpenableLink(const QUrl &url);

signals:
    void on_cancel_signal();
    void on_upgrade_signal();

private slots:
    void on_cancelBtn_clicked();
    void on_upgradeBtn_clicked();
    void on_msgLabel_linkActivated(const QString &link);

private:
    Ui::UpgradeTipsDialog *ui;
};
