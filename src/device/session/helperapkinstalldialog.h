#pragma once

#include "foundation/widgets/progressindicator.h"

#include <QDialog>
#include <QPointer>
#include <QString>

namespace Ui {
class HelperApkInstallDialog;
}

// The one window that shows installations of the helper app, for every session:
// a spinner while it runs, then what to do on the phone, or after a failure the
// installer's reason and the way to install by hand.
class HelperApkInstallDialog : public QDialog
{
    Q_OBJECT
public:
    static HelperApkInstallDialog *instance();
    ~HelperApkInstallDialog() override;

    // The page where the helper app can be downloaded by hand.
    static QString downloadUrl();

    ProgressIndicator *spinner() const { return m_progressIndicator; }

public slots:
    void install_result_received(bool ok, QString hint);
    void on_downloadLabel_linkActivated(QString link);

private:
    HelperApkInstallDialog();

    Ui::HelperApkInstallDialog *ui;
    QPointer<ProgressIndicator> m_progressIndicator;
};
