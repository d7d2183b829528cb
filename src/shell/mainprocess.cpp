#include "mainprocess.h"

#include "launchwidget.h"
#include "online/update/upgrademanager.h"
#include "upgradetipsdialog.h"

#include <QDebug>

MainProcess::MainProcess(QObject *parent)
    : QObject(parent)
{}

MainProcess::~MainProcess()
{
    delete m_upgradeTipsDialog.data();
    delete m_launchWidget.data();
}

LaunchWidget *MainProcess::launchWidget() const
{
    return m_launchWidget;
}

UpgradeTipsDialog *MainProcess::upgradeTipsDialog() const
{
    return m_upgradeTipsDialog;
}

void MainProcess::start()
{
    if (!UpgradeManager::instance()->isUpgradeReady()) {
        showLaunchWidget();
        return;
    }
    UpgradeManager::UpgradeInfo info;
    UpgradeManager::readMetadata(&info);
    m_upgradeTipsDialog = new UpgradeTipsDialog();
    connect(m_upgradeTipsDialog, &UpgradeTipsDialog::on_cancel_signal, this, &MainProcess::on_upgradeTipsDialog_cancel);
    connect(m_upgradeTipsDialog, &UpgradeTipsDialog::on_upgrade_signal, this,
            &MainProcess::on_upgradeTipsDialog_upgrade);
    m_upgradeTipsDialog->setUpgradeInfo(info.isForce, info.versionName, info.notices, info.contentType);
    m_upgradeTipsDialog->show();
}

void MainProcess::showLaunchWidget()
{
    m_launchWidget = new LaunchWidget();
    m_launchWidget->show();
}

void MainProcess::on_upgradeTipsDialog_cancel()
{
    qDebug() << "on_upgradeTipsDialog_cancel";
    // The launcher is shown before the notice closes: the notice may be the
    // last visible window, and closing it first would end the program.
    showLaunchWidget();
    if (m_upgradeTipsDialog) {
        m_upgradeTipsDialog->close();
        m_upgradeTipsDialog->deleteLater();
    }
}

void MainProcess::on_upgradeTipsDialog_upgrade()
{
    qDebug() << "on_upgradeTipsDialog_upgrade";
    // The notice stays until the hand-over has started: when the update script
    // cannot run, restart() says so and the program must not vanish behind it.
    if (!UpgradeManager::instance()->restart()) {
        showLaunchWidget();
    }
    if (m_upgradeTipsDialog) {
        m_upgradeTipsDialog->close();
        m_upgradeTipsDialog->deleteLater();
    }
}
