#pragma once

#include <QString>
#include <QThread>

// Installs the helper app on one phone off the GUI thread, reports once through
// install_result and then deletes itself. It uses only copies of its own. Only
// one runs at a time in the process: two installs would share the phone's
// temporary APK file.
class AdbApkInstallJobThread : public QThread
{
    Q_OBJECT
public:
    AdbApkInstallJobThread(QString serial, QString apkPath, QObject *parent = nullptr);
    ~AdbApkInstallJobThread() override;

    // True from the creation of a job until it has been deleted.
    static bool busy();

signals:
    void install_result(bool ok, QString hint);

protected:
    void run() override;

private:
    QString m_serial;
    QString m_apkPath;
};
