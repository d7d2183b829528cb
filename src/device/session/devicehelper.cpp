// The helper app's two features of a session: the phone's sound on the PC and
// the cursor drawn on the phone, with the helper's installation when it is
// missing or too old.

#include "device/session/adbapkinstalljobthread.h"
#include "device/session/device.h"
#include "device/session/helperapkinstalldialog.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/util/fileoputils.h"
#include "foundation/util/lingeringthreads.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/toast.h"
#include "phonelink/adb/adbclient.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {

// The helper queries run on the GUI thread: a phone that stops answering
// costs this long, not the adb client's usual patience.
constexpr int kHelperQueryStallMs = 3000;

const char kAudioMinVersion[] = "0.3.1.1";
const char kCursorMinVersion[] = "0.3.2.1";

// Asks whether to install the helper app. The session may be gone when the
// answer comes: the caller checks its guard before touching anything.
bool askToInstall(const QString &title, const QString &desc, const QString &picture)
{
    QPointer<ImageMessageDialog> dialog = new ImageMessageDialog(title, desc, picture, true);
    dialog->setWindowTitle(Device::tr("Install Apk to your phone?"));
    dialog->resize(360, 480);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog.data();
    return accepted;
}

} // namespace

bool Device::helperNeedsInstall(const QString &installedVersion, const QString &minimumVersion)
{
    // Compared part by part as numbers: "0.3.10.0" is newer than "0.3.2.1".
    return compareVersion(installedVersion, minimumVersion) < 0;
}

bool Device::queryHelper(QString *version)
{
    AdbClient client(m_params.serial, AdbClient::kDefaultPort, kHelperQueryStallMs);
    if (!client.is_installed(Config::getHelperPackageName()))
        return false;
    *version = client.get_package_version(Config::getHelperPackageName());
    return true;
}

void Device::onAudioClick()
{
    if (m_audioOutput.isRunning()) {
        if (m_videoScreen)
            m_videoScreen->onAudioStatusChange(false);
        m_audioOutput.stop();
        Toast::instance()->showInfo(tr("Disabling audio"), 3000);
        return;
    }
    QString version;
    if (!queryHelper(&version)) {
        QPointer<Device> self(this);
        const bool accepted = askToInstall(
            tr("Install App to transmit sound?"),
            tr("This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no "
               "sound because of it limitations."),
            QStringLiteral("://assets/images/sound_transfer.png"));
        if (!self)
            return;
        if (accepted) {
            qDebug("Device::onAudioClick install helper");
            installHelperApkForAudio();
        } else {
            qDebug("Device::onAudioClick ImageMessageDialog close");
        }
        return;
    }
    qDebug() << "Device::onAudioClick versionName" << version;
    if (helperNeedsInstall(version, kAudioMinVersion)) {
        qDebug("Device::onAudioClick update helper");
        installHelperApkForAudio();
        return;
    }
    startAudio();
}

bool Device::startAudio()
{
    // A port of its own, so that two phones never take each other's forward.
    m_audioPort = AudioOutput::freePort(AudioOutput::kDefaultPort, m_audioPort);
    // A failed start has already said why; the button stays off.
    if (!m_audioOutput.run(m_params.serial, m_audioPort))
        return false;
    Toast::instance()->showInfo(tr("Enabling audio"), 3000);
    if (m_videoScreen)
        m_videoScreen->onAudioStatusChange(true);
    return true;
}

void Device::onAudioRunningChanged(bool running)
{
    // Playback that ended by itself (the forward failed, the phone stopped)
    // turns the button off.
    if (!running && m_videoScreen)
        m_videoScreen->onAudioStatusChange(false);
}

void Device::onPhoneCursorClick()
{
    Config *config = Config::instance();
    if (config->getPhoneCursorEnabled()) {
        config->setPhoneCursorEnabled(false);
        if (m_videoScreen)
            m_videoScreen->onPhoneCursorStatusChange(false);
        emit phoneCursorStateChange(false);
        Toast::instance()->showInfo(tr("Disable mouse cursor"), 3000);
        return;
    }
    QString version;
    if (!queryHelper(&version)) {
        QPointer<Device> self(this);
        const bool accepted =
            askToInstall(tr("Install App to display cursor?"),
                         tr("This app is used to display the cursor on your phone. If canceled, the mouse cursor will "
                            "not be displayed in the phone"),
                         QStringLiteral("://assets/images/mouse-cursor.gif"));
        if (!self)
            return;
        if (accepted)
            installHelperApkForCursor();
        else
            qDebug("Device::onPhoneCursorClick ImageMessageDialog close");
        return;
    }
    if (helperNeedsInstall(version, kCursorMinVersion)) {
        installHelperApkForCursor();
        return;
    }
    Toast::instance()->showInfo(tr("Enable mouse cursor"), 3000);
    config->setPhoneCursorEnabled(true);
    if (m_videoScreen)
        m_videoScreen->onPhoneCursorStatusChange(true);
    emit phoneCursorStateChange(true);
}

void Device::installHelperApkForAudio()
{
    installHelperApk(&Device::onHelperInstalledForAudio);
}

void Device::installHelperApkForCursor()
{
    installHelperApk(&Device::onHelperInstalledForCursor);
}

void Device::installHelperApk(void (Device::*resultHandler)(bool, QString))
{
    // Installs share the phone's temporary APK file and the one dialog.
    if (AdbApkInstallJobThread::busy()) {
        Toast::instance()->showInfo(tr("The helper app is being installed, please wait"), 3000);
        return;
    }
    HelperApkInstallDialog *dialog = HelperApkInstallDialog::instance();
    dialog->show();
    dialog->raise();
    auto *job = new AdbApkInstallJobThread(m_params.serial, Config::instance()->getHelperApkPath());
    connect(job, &AdbApkInstallJobThread::install_result, dialog, &HelperApkInstallDialog::install_result_received);
    connect(job, &AdbApkInstallJobThread::install_result, this, resultHandler);
    job->start(QThread::InheritPriority);
    // Nobody waits for it: a phone may take a minute over the package.
    LingeringThreads::adopt(job, QStringLiteral("the helper app is still being installed"));
    Toast::instance()->showInfo(tr("Apk installing"), 3000);
}

void Device::onHelperInstalledForAudio(bool ok, QString hint)
{
    qDebug() << "Device::installHelperForAudio AdbApkInstallJobThread::install_result" << ok << hint;
    if (!ok || !startAudio())
        return;
    QTimer::singleShot(2000, this, []() { Toast::instance()->showInfo(tr("If no sound, restart again"), 3000); });
    QTimer::singleShot(4000, this, []() {
        Toast::instance()->showInfo(tr("Still no sound? possibly due to some app limitations"), 3000);
    });
}

void Device::onHelperInstalledForCursor(bool ok, QString hint)
{
    qDebug() << "Device::onPhoneCursorClick AdbApkInstallJobThread::install_result" << ok << hint;
    if (!ok)
        return;
    AdbClient client(m_params.serial, AdbClient::kDefaultPort, kHelperQueryStallMs);
    client.adb_cmd(QStringLiteral("shell:am start -n %1/.SplashActivity").arg(Config::getHelperPackageName()), -1);
    QTimer::singleShot(2000, this, []() {
        Toast::instance()->showInfo(tr("If no mouse cursor, start QUIB+ app and grant permission"), 3000);
    });
    Config::instance()->setPhoneCursorEnabled(true);
    if (m_videoScreen)
        m_videoScreen->onPhoneCursorStatusChange(true);
    emit phoneCursorStateChange(true);
}
