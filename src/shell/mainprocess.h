#pragma once

#include <QObject>
#include <QPointer>

class LaunchWidget;
class UpgradeTipsDialog;

// Decides what the user sees first: the upgrade notice when a downloaded update
// is ready, else the launcher. Lives on main's stack; both windows are made
// without parent and deleted by the destructor when they still exist.
class MainProcess : public QObject
{
    Q_OBJECT
public:
    explicit MainProcess(QObject *parent = nullptr);
    ~MainProcess() override;

    void start();
    void showLaunchWidget();

    LaunchWidget *launchWidget() const;
    UpgradeTipsDialog *upgradeTipsDialog() const;

public slots:
    void on_upgradeTipsDialog_cancel();
    void on_upgradeTipsDialog_upgrade();

private:
    QPointer<UpgradeTipsDialog> m_upgradeTipsDialog;
    QPointer<LaunchWidget> m_launchWidget;
};
