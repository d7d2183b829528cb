#pragma once

#include "adbhints.h"
#include "phonelink/adb/adbprocess.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The launcher's device page: every phone adb reports, USB and Wi-Fi, with the
// ones that have a session marked, a connect/disconnect button, and Wi-Fi
// support (adb over TCP on port 5555, connected by the phone's Wi-Fi address).
// It owns no session: connecting and disconnecting are requests to the launcher.
class ConnectionManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectionManagerWidget(QWidget *parent = nullptr);
    ~ConnectionManagerWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    static QString deviceListSignature(const QVector<ConnectInfo> &res);
    // "model : serial[ --- status]" back into its serial and model; false (and
    // both empty) when the text is not of that form.
    static bool parseDeviceItemText(const QString &text, QString *serial, QString *model);
    // A serial with three dots is an address and port that adb connected over TCP.
    static bool isWifiSerial(const QString &serial);
    // The phone's Wi-Fi IPv4 address, asked through the adb server; empty when it
    // has none or the phone does not answer within boundMs. It waits for the
    // phone: the page asks it on a thread of its own.
    static QString lookupWifiAddress(const QString &serial, int boundMs);
    // Whether adb's output of "adb connect" says the phone is connected: adb
    // exits 0 when the connection failed too.
    static bool isConnectSuccess(const QString &output);

    // The phone lookup's bound; the poll interval.
    static constexpr int kLookupBoundMs = 2000;
    static constexpr int kPollIntervalMs = 500;
    // A poll adb has not answered by then is killed: a wedged server must not
    // collect children.
    static constexpr int kPollDeadlineMs = 10000;
    static void setTimingsForTesting(int pollIntervalMs, int pollDeadlineMs, int lookupBoundMs);

    QListWidget *devicesList() const { return m_devicesList; }
    QCheckBox *wifiCheckBox() const { return m_checkBoxWifi; }
    QPushButton *connectButton() const { return m_connectButton; }
    // What keeps the listed phones (or adb) from being used; hidden when nothing does.
    QLabel *hintLabel() const { return m_hintLabel; }
    // The hint for a poll's result and adb's output ("devices -l"); the polls
    // call it with each answer of adb.
    void showHint(const QString &devicesOutput, AdbProcess::ADB_EXEC_RESULT processResult);
    // The hint shown now; None when the label is hidden.
    AdbHints::Kind hintKind() const { return m_hintKind; }
    // No more polls: the page then keeps the list and hint it shows.
    void stopPolling();
    AdbProcess *commandRunner() { return &m_adbProcess; }

    static constexpr int kIpRole = Qt::UserRole + 1;
    // adb's word for the row's state ("device", "unauthorized", ...).
    static constexpr int kStateRole = Qt::UserRole + 2;

signals:
    void refreshList(QVector<ConnectInfo> res);
    void connectDevice(QString serial);
    void disconnectDevice(QString serial);
    void diagnosticsLinkClick();

private slots:
    void on_connectButton_clicked();
    void on_devicesListWidget_itemSelectionChanged();
    void on_refreshList(QVector<ConnectInfo> res);
    void on_devicesListWidget_itemDoubleClicked(QListWidgetItem *item);
    void on_checkBoxWifi_stateChanged(int arg1);
    void on_refreshDevicesButton_clicked();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void buildForm();
    void poll();
    void enableAdbTcpip();
    // Runs one of the page's own commands; refused (false) while one runs.
    bool runCommand(const QStringList &args);
    // A connect or disconnect: run now, or once the command before it has ended.
    void runOrFollow(const QStringList &args);
    void onAdbCommandResult(AdbProcess::ADB_EXEC_RESULT processResult);
    void judgeAdbCommandResult(AdbProcess::ADB_EXEC_RESULT processResult);
    void onDevicesListResult(AdbProcess::ADB_EXEC_RESULT processResult);
    void connectOverWifi(const QString &address);
    // Asks a phone's Wi-Fi address off the GUI thread, which goes on with the
    // launcher (a connection that starts rebuilds the list); the rows learn it
    // when it comes, and it is connected when Wi-Fi is ticked.
    void lookupWifiAddressLater(const QString &serial);
    void onWifiAddress(const QString &serial, const QString &address);
    void setHint(const AdbHints::Hint &hint);
    // A phone the user asked for while it could not be used is connected once it can.
    void connectAwaitedPhone(const QVector<ConnectInfo> &res);

    QListWidget *m_devicesList = nullptr;
    QCheckBox *m_checkBoxWifi = nullptr;
    QPushButton *m_connectButton = nullptr;
    QPushButton *m_refreshDevicesButton = nullptr;
    QLabel *m_diagnosticsLink = nullptr;
    QLabel *m_hintLabel = nullptr;
    // adb's word for each listed phone's state, from the last poll.
    QHash<QString, QString> m_states;
    QString m_awaitedSerial;
    int m_timerId = 0;
    QString m_devicesSignature;
    AdbProcess m_adbProcess;
    bool m_tcpipRequested = false;
    // Connects and disconnects that found the runner busy, in order.
    QList<QStringList> m_pendingCommands;
    // The one poll in flight; a tick while it runs is skipped.
    QPointer<AdbProcess> m_pollProcess;
    AdbServerWatch m_serverWatch;
    // The phones whose address is being asked, and the last address of each.
    QSet<QString> m_lookups;
    QHash<QString, QString> m_addresses;
    AdbHints::Kind m_hintKind = AdbHints::None;
};
