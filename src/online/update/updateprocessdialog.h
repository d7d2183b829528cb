#pragma once

#include <QDialog>

namespace Ui {
class UpdateProcessDialog;
}

// The window of a forced update: the download's progress and result, "Exit",
// and once the package is verified, the step that hands over to the update
// script. It has no parent; the application's end takes it away.
class UpdateProcessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateProcessDialog(QWidget *parent = nullptr);
    ~UpdateProcessDialog() override;

public slots:
    void onUpgradePercentChange(qint64 bytesReceived, qint64 bytesTotal);
    void onUpgradeFinished(bool result);

private slots:
    void on_exitBtn_clicked();
    void on_restartBtn_clicked();

private:
    void showMessage(const QString &text, bool failure);

    Ui::UpdateProcessDialog *ui;
};
