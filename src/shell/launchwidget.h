#pragma once

#include "adbhints.h"
#include "connectionmanagerwidget.h"
#include "online/update/upgrademanager.h"
#include "phonelink/adb/adbprocess.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class BossKey;
class ConnectingPage;
class Device;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
struct ConnectFailure;
struct DeviceParams;

// The window before a phone is connected: it polls adb once a second, connects
// a single ready phone by itself, opens the device page when there are several
// and says so when there is none for a while. On the way it waits for the
// update check, then sends a crash dump and refreshes the help text. It owns the
// tray icon and the boss key, which hide and restore every window of the
// program. Hidden while a device window is in use.
class LaunchWidget : public QWidget
{
    Q_OBJECT
public:
    // HintPage says what keeps adb or the phone away (AdbHints).
    enum Page { LogoPage = 0, DevicePage = 1, NoDevicePage = 2, HintPage = 3 };

    explicit LaunchWidget(QWidget *parent = nullptr);
    ~LaunchWidget() override;

    void connectDevice(const QString &serial, quint16 localPort, bool forward);
    void rotateCrashLog();
    void hideAllWindows();
    void showAllWindows();
    void onDevicesPollResult(AdbProcess::ADB_EXEC_RESULT processResult);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Polls wait for the update check this many times, and the no-device page
    // comes at this count of handled polls.
    static constexpr int kMaxPollCount = 30;
    static constexpr int kPollIntervalMs = 1000;
    // A poll adb has not answered by then is killed.
    static constexpr int kPollDeadlineMs = 10000;
    // A poll that waits for the host information or the update check is looked
    // at again this often.
    static constexpr int kRecheckMs = 50;
    // Another program on the local port moves a session on by 100, this often.
    static constexpr int kMaxPortRetries = 10;
    static constexpr int kRetryDelayMs = 100;
    static void setTimingsForTesting(int pollIntervalMs, int pollDeadlineMs);

    // For tests and the start-up code.
    int currentPage() const;
    QString statusText() const;
    bool isPolling() const { return m_timerId != 0; }
    int pollCount() const { return m_pollCount; }
    bool windowsHidden() const { return m_windowsHidden; }
    ConnectionManagerWidget *connectionManager() const { return m_connectionManager; }
    BossKey *bossKey() const { return m_bossKey; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    QPushButton *devicesButton() const { return m_devicesBtn; }
    AdbProcess *pollProcess() const { return m_pollProcess; }
    AdbHints::Kind hintKind() const { return m_hintKind; }
    QString hintTitle() const;
    QString hintText() const;
    // What keeps adb or the phone away, on the hint page; None clears it. The
    // polls call it with each answer of adb.
    void showHint(const AdbHints::Hint &hint);
    // No more polls: the launcher then stays on the page it shows.
    void stopPolling();
    // From a connect to the phone's first picture, or to why it did not come.
    ConnectingPage *connectingPage() const;
    // The connecting page is up and its start has not failed.
    bool isConnecting() const;

public slots:
    void on_closeBtn_clicked();
    void on_diagnoseBtn_clicked();
    void on_devicesBtn_clicked();
    void on_settingBtn_clicked();
    void on_connectDevice(QString serial);
    void on_disconnectDevice(QString serial);
    void on_questionBtn_clicked();
    void on_webLinkLabel_linkActivated(const QString &link);
    void iconActived(QSystemTrayIcon::ActivationReason reason);

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void poll();
    void releasePoll(AdbProcess *process);
    // A poll whose adb cannot use its server, a few times in a row: said.
    void tellServerFault(const AdbProcess *poll, AdbProcess::ADB_EXEC_RESULT result);
    // Acts on the poll answer held, when nothing it waits for is pending; fresh
    // for a new answer of adb, false for another look at the held one.
    void handleHeldPoll(bool fresh);
    // False when the poll ends here (the update wait or a closing window).
    bool waitForUpdateCheck(bool fresh);
    bool checkOpenGL();
    void toggleWindows();
    void onBuildConnectionFail(const DeviceParams &params, int errType);
    void sendEvent(const QString &page, const QString &category, const QString &action, const QString &label);

    QPoint m_dragPosition;
    bool m_dragging = false;
    QPointer<ConnectionManagerWidget> m_connectionManager;
    int m_timerId = 0;
    int m_pollCount = 0;
    bool m_upgradeReady = false;
    bool m_upgradeChecked = false;
    bool m_windowsHidden = false;
    QHash<quintptr, bool> m_windowVisibility;
    // The one poll in flight; a tick while it runs is skipped.
    QPointer<AdbProcess> m_pollProcess;
    // The last poll's answer while it waits to be acted on.
    bool m_holdingPoll = false;
    AdbProcess::ADB_EXEC_RESULT m_heldResult = AdbProcess::ADB_ERROR_EXEC;
    QStringList m_heldSerials;
    QTimer m_recheck;
    // Port moves per serial since the last connection the user or the poll asked for.
    QHash<QString, int> m_portRetries;
    AdbHints::Kind m_hintKind = AdbHints::None;
    AdbServerWatch m_serverWatch;
    BossKey *m_bossKey = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;

    QWidget *m_mainWidget = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QVBoxLayout *m_dmPageLayout = nullptr;
    QPushButton *m_devicesBtn = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_webLinkLabel = nullptr;
    QLabel *m_devicesLabel = nullptr;
    QLabel *m_hintTitleLabel = nullptr;
    QLabel *m_hintTextLabel = nullptr;

    // The connecting state (launchwidget_connecting.cpp).
    void beginConnecting(const QString &serial);
    void watchConnecting(Device *device);
    // Back to the page the launcher showed before the connect.
    void endConnecting();
    void onConnectingCancelled();
    void onConnectFailed(const QString &serial, const ConnectFailure &failure);
    bool connectingFor(const QString &serial) const;
    QPointer<ConnectingPage> m_connectingPage;
    QPointer<QWidget> m_pageBeforeConnecting;
    // Counts the attempts the player ended: a retry of an older one is dropped.
    int m_connectAttempt = 0;
};
