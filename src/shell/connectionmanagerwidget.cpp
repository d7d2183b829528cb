/*
 * Keeps a list widget in step with adb by polling it on a timer and turns the user's clicks into
 * signals for the owner to act on. A poll's answer updates the hint and the remembered states, and
 * the rows are rebuilt only when a signature of the answer differs from the last one. The rows
 * themselves hold the data: serial and model are parsed back from a row's text, address and state
 * from its item roles. The page's own tcpip, connect and disconnect commands share one runner,
 * with a queue for those that find it busy. Wi-Fi addresses are looked up on worker threads and
 * handed back to the GUI thread.
 */
#include "connectionmanagerwidget.h"

#include "device/session/devicemanager.h"
#include "foundation/config/config.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/util/fileoputils.h"
#include "foundation/util/lingeringthreads.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/toast.h"
#include "phonelink/adb/adbclient.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

// These are shared by every page in the process. The interval is read once, when a page is
// constructed, while the other two are read anew for each poll and each lookup.
int s_pollIntervalMs = ConnectionManagerWidget::kPollIntervalMs;
int s_pollDeadlineMs = ConnectionManagerWidget::kPollDeadlineMs;
int s_lookupBoundMs = ConnectionManagerWidget::kLookupBoundMs;

// The same port goes into "tcpip" and into the "connect" address, so the phone listens where adb
// then looks for it.
constexpr char kWifiPort[] = "5555";

// Compares whole arguments, so "connect" does not match an argument that is "disconnect".
bool containsWord(const QStringList &args, const char *word)
{
    return args.contains(QLatin1String(word));
}

} // namespace

// The form comes first because the lines after it use its widgets. The saved Wi-Fi setting is
// applied last: ticking the box can start a command at once, and its result needs the connection
// to the runner to be in place already.
ConnectionManagerWidget::ConnectionManagerWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    m_timerId = startTimer(s_pollIntervalMs, Qt::CoarseTimer);
    m_diagnosticsLink->installEventFilter(this);
    connect(this, &ConnectionManagerWidget::refreshList, this, &ConnectionManagerWidget::on_refreshList);
    connect(&m_adbProcess, &AdbProcess::adbProcessResult, this, &ConnectionManagerWidget::onAdbCommandResult);
    if (Config::instance()->getWifiEnable())
        m_checkBoxWifi->setChecked(true); // runs the state handler: tcpip and, once, the guide
}

ConnectionManagerWidget::~ConnectionManagerWidget()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    // A poll still running must not report to a page that is gone.
    if (m_pollProcess) {
        // Disconnecting before the delete keeps anything the process emits while it is being
        // destroyed from reaching this half-destroyed page.
        disconnect(m_pollProcess, nullptr, this, nullptr);
        delete m_pollProcess.data();
    }
}

// Zero or a negative value restores that timing's default, so (50, 0, 0) changes only the poll
// interval. A page that already exists keeps the timer it started with.
void ConnectionManagerWidget::setTimingsForTesting(int pollIntervalMs, int pollDeadlineMs, int lookupBoundMs)
{
    s_pollIntervalMs = pollIntervalMs > 0 ? pollIntervalMs : kPollIntervalMs;
    s_pollDeadlineMs = pollDeadlineMs > 0 ? pollDeadlineMs : kPollDeadlineMs;
    s_lookupBoundMs = lookupBoundMs > 0 ? lookupBoundMs : kLookupBoundMs;
}

// The object names set here are part of the wiring, not just labels: connectSlotsByName() at the
// end pairs a child called "connectButton" with the slot on_connectButton_clicked(). Renaming a
// widget or its slot alone breaks the link without a compile error.
void ConnectionManagerWidget::buildForm()
{
    setObjectName("ConnectionManagerWidget");
    setWindowTitle("Form");
    resize(460, 379);

    auto *heading = new QLabel(tr("Devices"), this);
    heading->setProperty("class", "text-lv0 size-lv2");

    m_devicesList = new QListWidget(this);
    m_devicesList->setObjectName("devicesListWidget");
    m_devicesList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_devicesList->setProperty("class", "size-lv3");

    m_checkBoxWifi = new QCheckBox(tr("Enable Wi-Fi support"), this);
    m_checkBoxWifi->setObjectName("checkBoxWifi");

    m_connectButton = new QPushButton(tr("Connect"), this);
    m_connectButton->setObjectName("connectButton");
    m_connectButton->setProperty("class", "text-lv0 size-lv2 btn");
    m_connectButton->setMinimumHeight(36);
    // Nothing listed, nothing to act on (it would keep the last row's "Disconnect").
    m_connectButton->setEnabled(false);

    m_refreshDevicesButton = new QPushButton(tr("Refresh Device"), this);
    m_refreshDevicesButton->setObjectName("refreshDevicesButton");
    m_refreshDevicesButton->setProperty("class", "text-lv0 size-lv2 btn");
    m_refreshDevicesButton->setMinimumHeight(36);

    m_diagnosticsLink = new QLabel(tr("Still not working? Click to Diagnostics"), this);
    m_diagnosticsLink->setObjectName("diagnosticsLink");
    m_diagnosticsLink->setProperty("class", "link-lv2 size-lv3");
    QFont linkFont = m_diagnosticsLink->font();
    linkFont.setPointSize(9);
    linkFont.setUnderline(true);
    m_diagnosticsLink->setFont(linkFont);
    m_diagnosticsLink->setCursor(Qt::PointingHandCursor);
    m_diagnosticsLink->setAlignment(Qt::AlignCenter);

    m_hintLabel = new QLabel(this);
    m_hintLabel->setObjectName("hintLabel");
    m_hintLabel->setProperty("class", "size-lv3");
    m_hintLabel->setTextFormat(Qt::RichText);
    m_hintLabel->setWordWrap(true);
    m_hintLabel->hide();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_connectButton);
    buttons->addWidget(m_refreshDevicesButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(m_devicesList, 1);
    layout->addWidget(m_hintLabel);
    layout->addWidget(m_checkBoxWifi);
    layout->addLayout(buttons);
    layout->addWidget(m_diagnosticsLink);

    // Must come after the children exist and have their names, since it looks them up by name. The
    // refreshList signal belongs to the page itself and is connected by hand in the constructor.
    QMetaObject::connectSlotsByName(this);
}

// Joins one "session,ready,serial,model" group per phone, for example "1,1,ABC,Pixel" for a usable
// phone with a session. The session flag is included so that a session starting or ending rebuilds
// the rows even when adb's own answer is unchanged. The order of the phones counts too.
QString ConnectionManagerWidget::deviceListSignature(const QVector<ConnectInfo> &res)
{
    QString signature;
    for (const ConnectInfo &info : res) {
        const bool connected = DeviceManager::instance()->isConnected(info.serial);
        signature +=
            QStringLiteral("%1,%2,%3,%4").arg(connected ? 1 : 0).arg(info.ready ? 1 : 0).arg(info.serial, info.model);
    }
    return signature;
}

// Undoes the text built in on_refreshList(): "Pixel : ABC --- [Offline]" is cut at " --- " to
// "Pixel : ABC", then at " : " into model "Pixel" and serial "ABC". An empty model is accepted, an
// empty serial is not, and a model that itself contains " : " gives three parts and is refused.
bool ConnectionManagerWidget::parseDeviceItemText(const QString &text, QString *serial, QString *model)
{
    // Cleared before any check because some callers ignore the return value and rely on an empty
    // serial when the text does not parse.
    serial->clear();
    model->clear();
    const QStringList pieces = text.split(QStringLiteral(" --- "));
    if (pieces.isEmpty())
        return false;
    const QStringList parts = pieces.first().split(QStringLiteral(" : "));
    if (parts.size() != 2 || parts[1].isEmpty())
        return false;
    *model = parts[0];
    *serial = parts[1];
    return true;
}

bool ConnectionManagerWidget::isWifiSerial(const QString &serial)
{
    return serial.count('.') == 3;
}

bool ConnectionManagerWidget::isConnectSuccess(const QString &output)
{
    const QString text = output.trimmed();
    return text.startsWith(QLatin1String("connected to")) || text.startsWith(QLatin1String("already connected to"));
}

// Tries ifconfig first and falls back to ip when that yields no address. It blocks and touches no
// member of the page, which is what lets it run on a worker thread.
QString ConnectionManagerWidget::lookupWifiAddress(const QString &serial, int boundMs)
{
    // One budget for both questions: a phone whose shell hangs costs the window
    // this long, not a request limit per command.
    const QDeadlineTimer deadline(boundMs);
    QString address;
    {
        AdbClient client(serial, AdbClient::kDefaultPort, boundMs);
        const QByteArray reply = client.adb_cmd(QStringLiteral("shell:ifconfig wlan0"), int(deadline.remainingTime()));
        qDebug().noquote() << "ConnectionManagerWidget::on_refreshList ifconfig wlan0" << reply.left(512);
        address = parseIfconfigOutput(QString::fromUtf8(reply));
        qDebug().noquote() << "ConnectionManagerWidget::on_refreshList ip" << address;
    }
    // The second question gets only what the first left over: with a bound of 2000 ms and 1400 ms
    // spent, it has 600 ms. With nothing left it is not asked.
    if (address.isEmpty() && !deadline.hasExpired()) {
        const int left = int(deadline.remainingTime());
        AdbClient client(serial, AdbClient::kDefaultPort, left);
        const QByteArray reply = client.adb_cmd(QStringLiteral("shell:ip -f inet addr show wlan0"), left);
        qDebug().noquote() << "ConnectionManagerWidget::on_refreshList ip -f inet addr show wlan0" << reply.left(512);
        address = parseIpAddrOutput(QString::fromUtf8(reply));
        qDebug().noquote() << "ConnectionManagerWidget::on_refreshList ip" << address;
    }
    // Only a real IPv4 address goes to "adb connect": the phone's text could hold
    // "..." or 999.1.1.1 where the parser expects one.
    QHostAddress ip;
    if (address.isEmpty() || !ip.setAddress(address) || ip.protocol() != QAbstractSocket::IPv4Protocol)
        return QString();
    return ip.toString();
}

// Starts at most one lookup per serial at a time. The serial stays in m_lookups until
// onWifiAddress() removes it, so list rebuilds in the meantime start no further threads for that
// phone.
void ConnectionManagerWidget::lookupWifiAddressLater(const QString &serial)
{
    if (m_lookups.contains(serial))
        return;
    m_lookups.insert(serial);
    const int boundMs = s_lookupBoundMs;
    // The worker writes this string and the finished handler reads it only after the worker's
    // function has returned, so no lock is needed. Shared ownership keeps it alive for the worker
    // even if the page is destroyed first.
    auto address = std::make_shared<QString>();
    // Bounded by boundMs; it outlives the page when the page goes first, and
    // its answer then goes nowhere.
    QThread *thread = QThread::create([serial, boundMs, address] { *address = lookupWifiAddress(serial, boundMs); });
    // With the page as context the handler runs on the page's thread and is dropped if the page is
    // gone. Connecting before start() means that even a very quick thread is heard.
    connect(thread, &QThread::finished, this, [this, serial, address] { onWifiAddress(serial, *address); });
    thread->start();
    LingeringThreads::adopt(thread, QStringLiteral("a phone's Wi-Fi address is still being asked"));
}

// An empty answer is stored as well and replaces an older address, so a phone that has left Wi-Fi
// is not connected at its former one.
void ConnectionManagerWidget::onWifiAddress(const QString &serial, const QString &address)
{
    m_lookups.remove(serial);
    m_addresses.insert(serial, address);
    // The rows may have been rebuilt while the phone was being asked, so they are searched by
    // serial instead of keeping an item pointer. A phone that is no longer listed gets no connect.
    bool listed = false;
    for (int row = 0; row < m_devicesList->count(); ++row) {
        QListWidgetItem *item = m_devicesList->item(row);
        QString rowSerial;
        QString model;
        parseDeviceItemText(item->text(), &rowSerial, &model);
        if (rowSerial != serial)
            continue;
        item->setData(kIpRole, address);
        listed = true;
    }
    // The box is read now, not when the lookup began: it may have been ticked or unticked since.
    if (listed && !address.isEmpty() && m_checkBoxWifi->isChecked())
        connectOverWifi(address);
}

void ConnectionManagerWidget::timerEvent(QTimerEvent *event)
{
    // Timers other than the poll timer belong to the base class.
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    poll();
}

void ConnectionManagerWidget::stopPolling()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    // Zero means no timer, which makes a second call harmless and keeps the destructor from
    // killing the id again.
    m_timerId = 0;
}

// Sends one "devices -l" request whose answer arrives in onDevicesListResult(). At the default
// timings an unanswered poll can hold back about 20 ticks (10000 ms at 500 ms each) before its
// deadline ends it.
void ConnectionManagerWidget::poll()
{
    if (m_pollProcess)
        return;
    // It has no parent: onDevicesListResult() releases it, or the destructor does if the page goes
    // first.
    auto *process = new AdbProcess();
    process->m_logEnabled = false;
    process->setDeadline(s_pollDeadlineMs);
    // Asked of the adb server itself: a poll starts no process.
    process->setAnswerInProcess(true);
    process->setOutputCap(AdbProcess::kPollOutputCap);
    // The pointer and the connection are set before execute(), so a result that comes straight
    // away finds both in place.
    m_pollProcess = process;
    connect(process, &AdbProcess::adbProcessResult, this, &ConnectionManagerWidget::onDevicesListResult);
    process->execute(QString(), {QStringLiteral("devices"), QStringLiteral("-l")});
}

// Handles the end of a poll in a fixed order: release the process, update the hint, then, on
// success only, the states, the rows and the awaited phone. After a failure the old rows stay.
void ConnectionManagerWidget::onDevicesListResult(AdbProcess::ADB_EXEC_RESULT processResult)
{
    // The start arrives as a result of its own; the poll goes on.
    if (processResult == AdbProcess::ADB_SUCCESS_START)
        return;
    auto *process = qobject_cast<AdbProcess *>(sender());
    if (!process)
        return;
    // One answer per poll: a killed child reports its crash and then its end.
    disconnect(process, nullptr, this, nullptr);
    // The process is the sender of the signal being handled, so it cannot be deleted here
    // directly. Deferred deletion also leaves it readable for the rest of this method.
    process->deleteLater();
    // The QPointer would clear itself only when the deferred deletion happens; until then poll()
    // would take this finished poll for a running one.
    if (process == m_pollProcess)
        m_pollProcess = nullptr;
    const QString output = processResult == AdbProcess::ADB_SUCCESS_EXEC ? process->getStdOut() : QString();
    showHint(output, processResult);
    // Asked after showHint() so that a hint from the server watch replaces the one derived from
    // the device list.
    const AdbHints::Hint serverHint = m_serverWatch.afterPoll(*process, processResult);
    if (serverHint.kind != AdbHints::None)
        setHint(serverHint);
    if (processResult != AdbProcess::ADB_SUCCESS_EXEC)
        return;
    const QVector<ConnectInfo> res = process->getDevicesInfoFromStdOut();
    // Filled before refreshList is emitted, because on_refreshList() copies these states into the
    // rows.
    m_states.clear();
    for (const ConnectInfo &info : res)
        m_states.insert(info.serial, AdbHints::stateOf(output, info.serial));
    const QString signature = deviceListSignature(res);
    if (signature != m_devicesSignature) {
        m_devicesSignature = signature;
        emit refreshList(res);
    }
    // Runs after every successful poll, changed signature or not.
    connectAwaitedPhone(res);
}

void ConnectionManagerWidget::showHint(const QString &devicesOutput, AdbProcess::ADB_EXEC_RESULT processResult)
{
    // A poll that failed otherwise (adb's server refusing, a deadline) says
    // nothing new: what is shown stays.
    if (processResult != AdbProcess::ADB_SUCCESS_EXEC && processResult != AdbProcess::ADB_ERROR_MISSING_BINARY)
        return;
    setHint(AdbHints::forPoll(processResult, devicesOutput));
}

// The label renders rich text, so title and text are escaped; a "<" in either would otherwise be
// read as markup.
void ConnectionManagerWidget::setHint(const AdbHints::Hint &hint)
{
    m_hintKind = hint.kind;
    if (hint.kind == AdbHints::None) {
        m_hintLabel->clear();
        m_hintLabel->hide();
        return;
    }
    m_hintLabel->setText(QStringLiteral("<b>%1</b><br>%2").arg(hint.title.toHtmlEscaped(), hint.text.toHtmlEscaped()));
    m_hintLabel->show();
}

// The wait lasts across polls while the phone is absent or not ready, and ends at the first poll
// that lists it as ready.
void ConnectionManagerWidget::connectAwaitedPhone(const QVector<ConnectInfo> &res)
{
    if (m_awaitedSerial.isEmpty())
        return;
    for (const ConnectInfo &info : res) {
        if (info.serial != m_awaitedSerial || !info.ready)
            continue;
        const QString serial = m_awaitedSerial;
        // Cleared before the signal goes out, so that one wait leads to one request at most. If a
        // session has come up in the meantime, the wait ends without a request.
        m_awaitedSerial.clear();
        if (!DeviceManager::instance()->isConnected(serial))
            emit connectDevice(serial);
        return;
    }
}

// Rebuilds all rows from scratch, so the former selection is lost and the first row becomes
// current.
void ConnectionManagerWidget::on_refreshList(QVector<ConnectInfo> res)
{
    qDebug() << "ConnectionManagerWidget::on_refreshList";
    m_devicesList->clear();
    for (const ConnectInfo &info : res) {
        qDebug() << "serial" << info.serial << info.ready << info.model;
        QString suffix;
        // Readiness is tested first: a phone that is not ready shows as offline even while it
        // still has a session.
        if (!info.ready)
            suffix = QStringLiteral(" --- ") + tr("[Offline]");
        else if (DeviceManager::instance()->isConnected(info.serial))
            suffix = QStringLiteral(" --- ") + tr("[Connected]");
        // parseDeviceItemText() reads this text back, so the " : " and " --- " separators must
        // stay the same in both places.
        auto *item = new QListWidgetItem(QStringLiteral("%1 : %2%3").arg(info.model, info.serial, suffix));
        m_devicesList->addItem(item);

        QString address;
        if (!isWifiSerial(info.serial)) {
            // The address it had, until the phone tells it again.
            address = m_addresses.value(info.serial);
            if (m_checkBoxWifi->isChecked()) {
                qDebug() << "ConnectionManagerWidget::on_refreshList ui->checkBoxWifi->isChecked";
                if (!m_tcpipRequested)
                    enableAdbTcpip();
            } else {
                qDebug() << "ConnectionManagerWidget::on_refreshList no check wifi";
            }
            // Asked whether or not the box is ticked, so that the address may already be known
            // when the user ticks it.
            lookupWifiAddressLater(info.serial);
        }
        item->setData(kIpRole, address);
        // A phone without a remembered state falls back to "device" when ready and to an empty
        // state otherwise.
        item->setData(kStateRole, m_states.value(info.serial, info.ready ? QStringLiteral("device") : QString()));
    }
    if (m_devicesList->count() > 0)
        m_devicesList->setCurrentRow(0);
    // Clearing the list selects nothing without a word: the button is told here.
    on_devicesListWidget_itemSelectionChanged();
}

// Nothing resets the flag, and the callers test it first, so a page asks for this once in its
// lifetime.
void ConnectionManagerWidget::enableAdbTcpip()
{
    runCommand({QStringLiteral("tcpip"), kWifiPort});
    m_tcpipRequested = true;
}

bool ConnectionManagerWidget::runCommand(const QStringList &args)
{
    if (!m_adbProcess.isNotRunning()) {
        qDebug().noquote() << "ConnectionManagerWidget busy, not run:" << args.join(' ');
        return false;
    }
    m_adbProcess.execute(QString(), args);
    return true;
}

void ConnectionManagerWidget::connectOverWifi(const QString &address)
{
    runOrFollow({QStringLiteral("connect"), QStringLiteral("%1:%2").arg(address, kWifiPort)});
}

// A command already waiting is not queued twice: two requests to connect to the same address while
// the runner is busy leave one entry.
void ConnectionManagerWidget::runOrFollow(const QStringList &args)
{
    // The phone's tcpip (or another phone's connect) is still running: this one
    // follows when the runner is free, or the phone would never be asked until
    // adb's list changes.
    if (!runCommand(args) && !m_pendingCommands.contains(args))
        m_pendingCommands.append(args);
}

void ConnectionManagerWidget::onAdbCommandResult(AdbProcess::ADB_EXEC_RESULT processResult)
{
    // Judged before anything else is started, because the next command replaces the arguments and
    // output that the judgement reads.
    judgeAdbCommandResult(processResult);
    if (processResult == AdbProcess::ADB_SUCCESS_START)
        return;
    // A dropped command leaves the runner idle and the loop moves on; a started one normally ends
    // it until the next result. With the box unticked and "connect A", "disconnect B" waiting, the
    // first is dropped and the second runs.
    while (m_adbProcess.isNotRunning() && !m_pendingCommands.isEmpty()) {
        const QStringList args = m_pendingCommands.takeFirst();
        // Only what the box still asks for: a connect after it was unticked, or
        // a disconnect after it was ticked again, is dropped.
        const bool wanted = m_checkBoxWifi->isChecked() == (args.first() == QLatin1String("connect"));
        if (wanted)
            runCommand(args);
    }
}

// Only a failed connect is shown to the user. A failed disconnect is just logged, and a failed
// tcpip is passed over here.
void ConnectionManagerWidget::judgeAdbCommandResult(AdbProcess::ADB_EXEC_RESULT processResult)
{
    const QStringList args = m_adbProcess.arguments();
    const bool isTcpip = containsWord(args, "tcpip");
    const bool isDisconnect = !isTcpip && containsWord(args, "disconnect");
    const bool isConnect = !isTcpip && !isDisconnect && containsWord(args, "connect");
    // adb exits 0 after a refused connection too; only its words tell.
    if (processResult == AdbProcess::ADB_SUCCESS_EXEC && isConnect && !isConnectSuccess(m_adbProcess.getStdOut()))
        processResult = AdbProcess::ADB_ERROR_EXEC;
    // A missing adb reports no end of its own; for a connect it is a failure too.
    if (processResult == AdbProcess::ADB_ERROR_MISSING_BINARY)
        processResult = AdbProcess::ADB_ERROR_EXEC;

    if (processResult == AdbProcess::ADB_SUCCESS_EXEC) {
        if (isConnect)
            qDebug() << "ConnectionManagerWidget::ConnectionManagerWidget connect" << args;
        return;
    }
    if (processResult != AdbProcess::ADB_ERROR_EXEC || isTcpip)
        return;
    if (isDisconnect) {
        qDebug() << "ConnectionManagerWidget::ConnectionManagerWidget disconnect error" << args;
    } else if (isConnect) {
        Toast::instance()->showInfo(tr("Wifi connection handshake failed"), 3000);
        qDebug() << "ConnectionManagerWidget::ConnectionManagerWidget connect error" << args;
    }
}

void ConnectionManagerWidget::on_connectButton_clicked()
{
    const QList<QListWidgetItem *> selected = m_devicesList->selectedItems();
    if (selected.isEmpty())
        return;
    // The player's latest choice replaces a phone asked for earlier.
    m_awaitedSerial.clear();
    QString serial;
    QString model;
    // A row that does not parse names no phone: asking for "" would reach the manager.
    if (!parseDeviceItemText(selected.first()->text(), &serial, &model))
        return;
    // The choice follows the session's state at the moment of the click, not the button's text,
    // which may date from the last selection change.
    if (DeviceManager::instance()->isConnected(serial)) {
        LogService::instance()->sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact,
                                          AnalyticsNames::wp_launch_btn_click, "disconnect", -1);
        emit disconnectDevice(serial);
    } else {
        LogService::instance()->sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact,
                                          AnalyticsNames::wp_launch_btn_click, "connect", -1);
        // A session for a phone adb cannot use would only fail at its first
        // push: the player is told why, and the phone connects once it can.
        const AdbHints::Hint hint = AdbHints::forPhone(serial, selected.first()->data(kStateRole).toString());
        if (hint.kind != AdbHints::None) {
            // Remembered so that connectAwaitedPhone() can make the request from a later poll,
            // without another click.
            m_awaitedSerial = serial;
            Toast::instance()->showWarning(hint.text + QLatin1Char(' ') + AdbHints::selfConnectNote(), 5000);
            return;
        }
        emit connectDevice(serial);
    }
}

void ConnectionManagerWidget::on_devicesListWidget_itemSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_devicesList->selectedItems();
    // Nothing to act on: not the last row's "Disconnect" either.
    m_connectButton->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) {
        m_connectButton->setText(tr("Connect"));
        return;
    }
    QString serial;
    QString model;
    parseDeviceItemText(selected.first()->text(), &serial, &model);
    m_connectButton->setText(DeviceManager::instance()->getDevice(serial) ? tr("Disconnect") : tr("Connect"));
}

void ConnectionManagerWidget::on_devicesListWidget_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
    LogService::instance()->sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact,
                                      AnalyticsNames::wp_launch_btn_click, "db_click_connect", -1);
    // Goes through the button, so a double click follows the same path as a single click on
    // Connect, and does nothing while the button is disabled.
    m_connectButton->click();
}

// Ticking connects the listed USB phones by their Wi-Fi address, and unticking disconnects the
// rows that are Wi-Fi connections. The setting is saved first, before the guide can hold things
// up.
void ConnectionManagerWidget::on_checkBoxWifi_stateChanged(int arg1)
{
    Q_UNUSED(arg1)
    const QPointer<ConnectionManagerWidget> self(this);
    Config::instance()->setWifiEnable(m_checkBoxWifi->isChecked());
    if (m_checkBoxWifi->isChecked() && !m_tcpipRequested)
        enableAdbTcpip();
    if (m_checkBoxWifi->isChecked() && !Config::instance()->getWifiGuide()) {
        CountDownImageMessageDialog guide(tr("Wifi connection may have more lag"),
                                          tr("When using Wifi, it is recommended to turn on [show mouse cursor] on "
                                             "the phone"),
                                          //: Animated picture. Keep the path unless the program has a
                                          //: picture of its own for this language.
                                          tr("://assets/images/mouse-cursor.gif"), 5);
        guide.setWindowTitle(tr("Wifi is less stable than USB"));
        guide.resize(360, 480);
        // exec() runs an event loop of its own, in which polls go on, rows can be rebuilt and the
        // page can even be destroyed. That is why the QPointer is checked afterwards and the rows
        // are read only after the guide has closed.
        guide.exec();
        Config::instance()->setWifiGuide(true);
        if (!self)
            return;
    }
    for (int row = 0; row < m_devicesList->count(); ++row) {
        QListWidgetItem *item = m_devicesList->item(row);
        QString serial;
        QString model;
        parseDeviceItemText(item->text(), &serial, &model);
        if (serial.isEmpty())
            continue;
        const bool wifi = isWifiSerial(serial);
        if (!wifi && m_checkBoxWifi->isChecked()) {
            const QString address = item->data(kIpRole).toString();
            // Without a known address the phone is asked first, and onWifiAddress() then makes the
            // connect if the box is still ticked.
            if (address.isEmpty())
                lookupWifiAddressLater(serial);
            else
                connectOverWifi(address);
        } else if (wifi && !m_checkBoxWifi->isChecked()) {
            runOrFollow({QStringLiteral("disconnect"), serial});
        }
    }
}

void ConnectionManagerWidget::on_refreshDevicesButton_clicked()
{
    // The list is rebuilt from the next answer even when nothing changed, and
    // that answer is asked for now rather than at the next tick.
    m_devicesSignature = QStringLiteral("-");
    poll();
}

// A QLabel has no clicked signal, so the press is caught here. The event is still passed on, not
// swallowed.
bool ConnectionManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_diagnosticsLink && event->type() == QEvent::MouseButtonPress)
        emit diagnosticsLinkClick();
    return QWidget::eventFilter(watched, event);
}
