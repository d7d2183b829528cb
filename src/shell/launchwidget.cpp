/*
 * Builds the start window and turns adb's device list into a session, a list of devices or a hint.
 * Each tick starts at most one adb process; its answer is stored, then acted on once the host
 * information and the update check allow it, which a short recheck timer tests between ticks. The
 * timer id doubles as the "polling" flag, and the poll count serves both as the patience for the
 * update check and as the delay before the no-device page. Polling must stop before a connection,
 * a dialog or the device page takes over. The rest is window work: boss key, dragging, shadow.
 */
#include "launchwidget.h"
#include "foundation/webapi/quibapiclient.h"

#include "bosskey.h"
#include "connectingpage.h"
#include "connectionmanagerwidget.h"
#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "foundation/config/quibconstants.h"
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/logservice.h"
#include "foundation/util/fileoputils.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/messageboxes.h"
#include "foundation/widgets/toast.h"
#include "online/crash/errorreporter.h"
#include "online/help/helpdialog.h"
#include "online/help/helpermanager.h"
#include "settings.h"
#include "startup.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Shared by all launchers in the process. The interval is read once, when a constructor starts its
// timer; the deadline is read at each poll, so a change reaches a launcher that already runs.
int s_pollIntervalMs = LaunchWidget::kPollIntervalMs;
int s_pollDeadlineMs = LaunchWidget::kPollDeadlineMs;

const char kLogoIcon[] = ":/assets/images/logo-trim-s-bg-white.png";

// Just the host part of the address, without scheme or path. It is shown in the window title and
// as the text of the web link, while the link itself keeps the full address.
QString vendorDomain()
{
    return QUrl(QuibConstants::kVendorHomeUrl).host();
}

// The launcher is dark: the shared style's text levels are for light forms.
const char kLauncherStyle[] = R"(
#mainWidget { background-color: rgb(36, 36, 36); }
#mainWidget QLabel { color: rgb(220, 220, 220); }
#mainWidget *[class~="text-lv0"] { color: rgb(235, 235, 235); font-weight: bold; }
#mainWidget *[class~="link-lv2"] { color: rgb(150, 185, 235); }
#toolBarWidget QPushButton { border: none; background: transparent; border-radius: 4px; }
#toolBarWidget QPushButton:hover { background-color: rgb(64, 64, 64); }
#mainWidget QPushButton[class~="btn"], #diagnoseBtn {
    color: rgb(255, 255, 255); background-color: rgb(12, 150, 190);
    border: none; border-radius: 4px; padding: 6px 14px; }
#mainWidget QPushButton[class~="btn"]:hover, #diagnoseBtn:hover { background-color: rgb(12, 175, 215); }
#mainWidget QPushButton[class~="btn"]:pressed, #diagnoseBtn:pressed { background-color: rgb(10, 120, 155); }
#devicesListWidget { background-color: rgb(48, 48, 48); color: rgb(225, 225, 225);
    border: 1px solid rgb(70, 70, 70); border-radius: 4px; padding: 4px; }
#devicesListWidget::item { padding: 6px 4px; }
#devicesListWidget::item:selected { background-color: rgb(12, 120, 155); color: white; }
#checkBoxWifi { color: rgb(220, 220, 220); }
#mainWidget QPushButton[class~="btn"]:disabled { background-color: rgb(70, 70, 70); color: rgb(150, 150, 150); }
#statusLabel { color: rgb(170, 170, 170); }
#mainWidget #hintLabel { color: rgb(255, 196, 84); }
#logoPage { background-color: black; }
#devicesLabel { color: rgb(150, 185, 235); text-decoration: underline; }
)";

// The object name is more than a label: connectSlotsByName pairs it with a slot, so a button named
// closeBtn ends up calling on_closeBtn_clicked. Renaming one without the other silently leaves the
// button dead.
QPushButton *toolButton(const char *name, const char *icon, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tip);
    // Clicking or tabbing never moves the keyboard focus to a tool button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

LaunchWidget::LaunchWidget(QWidget *parent)
    : QWidget(parent)
{
    // Has to come first: the lines below use the stack, the labels and the layout it creates.
    buildForm();
    // The shadow in paintEvent is drawn with partial alpha over the outer margin, which needs a
    // window that can be seen through.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowIcon(QIcon(kLogoIcon));
    //: The product name: keep it as it is.
    setWindowTitle(tr("QUIB+") + " | " + vendorDomain());
    // buildForm ends on the no-device page; the logo covers the time in which the first polls run.
    m_stackedWidget->setCurrentIndex(LogoPage);
    // Frameless: some desktops place such a window in a corner; it starts centred.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Read once. When true, waitForUpdateCheck lets each poll through at once, and the crash
    // report and help refresh tied to a finished check are not started from there.
    m_upgradeReady = UpgradeManager::instance()->isUpgradeReady();
    // The id is kept because a non-zero value is also what poll and isPolling take as "polling is
    // on".
    m_timerId = startTimer(s_pollIntervalMs, Qt::CoarseTimer);
    // A poll that waits for the host information or the update check is looked
    // at again soon, not a whole poll interval later.
    m_recheck.setSingleShot(true);
    // Far shorter than the poll interval: an answer that becomes usable 120 ms after it came is
    // acted on at about 150 ms, not at the next tick.
    m_recheck.setInterval(kRecheckMs);
    connect(&m_recheck, &QTimer::timeout, this, [this] { handleHeldPoll(false); });

    m_webLinkLabel->installEventFilter(this);
    // A QLabel has no clicked signal, so eventFilter catches the mouse press and turns it into a
    // click on the devices button.
    m_devicesLabel->installEventFilter(this);

    // Created after buildForm, so its children take no part in the pairing of slots by name; its
    // signals are connected by hand. Adding it to the layout gives it the device page as parent,
    // which then owns it.
    m_connectionManager = new ConnectionManagerWidget();
    m_dmPageLayout->addWidget(m_connectionManager);
    connect(m_connectionManager, &ConnectionManagerWidget::connectDevice, this, &LaunchWidget::on_connectDevice);
    connect(m_connectionManager, &ConnectionManagerWidget::disconnectDevice, this, &LaunchWidget::on_disconnectDevice);
    connect(m_connectionManager, &ConnectionManagerWidget::diagnosticsLinkClick, this,
            &LaunchWidget::on_diagnoseBtn_clicked);
    m_connectionManager->show();

    // Put off until the event loop runs, so the constructor does not wait for it. A poll may well
    // answer before the information is collected; handleHeldPoll then keeps the answer until
    // isReady says yes.
    QTimer::singleShot(0, this, [this] {
        SystemInfo::instance()->collect();
        rotateCrashLog();
    });
    // The first look at adb goes at once; the timer paces the ones after it.
    QTimer::singleShot(0, this, &LaunchWidget::poll);

    // Desktops without a tray get none; the boss key still hides and restores.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayIcon = new QSystemTrayIcon(QIcon(kLogoIcon), this);
        m_trayIcon->setToolTip("QUIB+");
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, &LaunchWidget::iconActived);
        m_trayIcon->setVisible(true);
    }

    m_bossKey = BossKey::create(Config::instance()->getBossKey(), this);
    connect(m_bossKey, &BossKey::activated, this, [this] {
        sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_launch_btn_click,
                  "bosskey");
        qDebug() << "LaunchWidget::nativeEvent"
                 << "boss key";
        toggleWindows();
    });

    sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_show, "launch");
}

// The process has no parent, so it is deleted here. It is disconnected first: a result sent while
// it is torn down would otherwise reach a launcher that is half destroyed.
LaunchWidget::~LaunchWidget()
{
    stopPolling();
    if (m_pollProcess) {
        disconnect(m_pollProcess, nullptr, this, nullptr);
        delete m_pollProcess.data();
    }
}

// Zero or less brings a default back: (0, 50) gives a 1000 ms interval and a 50 ms deadline. Call
// it before the launcher is created if the interval is to count.
void LaunchWidget::setTimingsForTesting(int pollIntervalMs, int pollDeadlineMs)
{
    s_pollIntervalMs = pollIntervalMs > 0 ? pollIntervalMs : kPollIntervalMs;
    s_pollDeadlineMs = pollDeadlineMs > 0 ? pollDeadlineMs : kPollDeadlineMs;
}

// Creates every widget the other methods use, with two rules to keep: pages enter the stack in the
// order of the Page enum, and the object names are set before the slots are paired at the end.
void LaunchWidget::buildForm()
{
    setObjectName("LaunchWidget");
    resize(480, 480);
    // The launcher's rules come last so that they win over common rules of equal weight.
    setStyleSheet(QuibStyle::commonStyleSheet() + kLauncherStyle);

    m_mainWidget = new QWidget(this);
    m_mainWidget->setObjectName("mainWidget");
    m_mainWidget->setAttribute(Qt::WA_StyledBackground);

    auto *toolBarWidget = new QWidget(m_mainWidget);
    toolBarWidget->setObjectName("toolBarWidget");
    auto *toolBar = new QHBoxLayout(toolBarWidget);
    toolBar->setContentsMargins(8, 6, 8, 0);
    toolBar->setSpacing(6);
    toolBar->addStretch(1);
    toolBar->addWidget(
        toolButton("questionBtn", ":/assets/images/icon_question_normal.png", tr("FAQ & Contact us"), toolBarWidget));
    m_devicesBtn = toolButton("devicesBtn", ":/assets/images/wifi_white.png", tr("Connection manager"), toolBarWidget);
    toolBar->addWidget(m_devicesBtn);
    toolBar->addWidget(
        toolButton("settingBtn", ":/assets/images/btn_setting_normal.png", tr("Global settings"), toolBarWidget));
    toolBar->addWidget(toolButton("closeBtn", ":/assets/images/icon_close_normal.png", QString(), toolBarWidget));

    m_stackedWidget = new QStackedWidget(m_mainWidget);
    m_stackedWidget->setObjectName("stackedWidget");

    auto *logoPage = new QWidget;
    logoPage->setObjectName("logoPage");
    // The logo is drawn on black: the page is too, so it shows as one piece.
    logoPage->setAttribute(Qt::WA_StyledBackground);
    auto *logoLayout = new QVBoxLayout(logoPage);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    auto *logo = new QLabel(logoPage);
    // As wide as the page inside the shadow: the picture's own 480 pixels and
    // the page's margins would widen the window past its 480.
    logo->setPixmap(QPixmap(":/assets/images/logo-f-bg-black.png").scaledToWidth(460, Qt::SmoothTransformation));
    // With the width ignored and a minimum of one pixel, the picture sets no lower limit on the
    // page's width; the label takes what the layout gives it.
    logo->setMinimumSize(1, 1);
    logo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    logo->setAlignment(Qt::AlignCenter);
    logoLayout->addWidget(logo);
    // The first page added gets index 0, which is LogoPage. The device, no-device and hint pages
    // follow as 1, 2 and 3; a page put in between would shift the numbers the enum relies on.
    m_stackedWidget->addWidget(logoPage);

    auto *dmPage = new QWidget;
    dmPage->setObjectName("dmPage");
    // Stays empty here; the constructor fills it with the connection manager.
    m_dmPageLayout = new QVBoxLayout(dmPage);
    m_dmPageLayout->setObjectName("dmPageLayout");
    m_dmPageLayout->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget->addWidget(dmPage);

    auto *noDevicePage = new QWidget;
    noDevicePage->setObjectName("noDevicePage");
    auto *noDeviceLayout = new QVBoxLayout(noDevicePage);
    noDeviceLayout->setSpacing(14);
    noDeviceLayout->addStretch(1);
    auto *androidLabel = new QLabel(noDevicePage);
    androidLabel->setObjectName("androidLabel");
    androidLabel->setPixmap(QPixmap(":/assets/images/android.png"));
    androidLabel->setAlignment(Qt::AlignCenter);
    noDeviceLayout->addWidget(androidLabel);
    auto *msgLabel = new QLabel(tr("No Android device have been found."), noDevicePage);
    msgLabel->setObjectName("msgLabel");
    msgLabel->setProperty("class", "text-lv0 size-lv1");
    msgLabel->setAlignment(Qt::AlignCenter);
    noDeviceLayout->addWidget(msgLabel);
    auto *diagnoseBtn = new QPushButton(tr("Tutorial"), noDevicePage);
    diagnoseBtn->setObjectName("diagnoseBtn");
    diagnoseBtn->setFixedSize(240, 40);
    diagnoseBtn->setCursor(Qt::PointingHandCursor);
    noDeviceLayout->addWidget(diagnoseBtn, 0, Qt::AlignHCenter);
    m_devicesLabel = new QLabel(tr("Connection manager"), noDevicePage);
    m_devicesLabel->setObjectName("devicesLabel");
    m_devicesLabel->setProperty("class", "link-lv2 size-lv3");
    m_devicesLabel->setAlignment(Qt::AlignCenter);
    m_devicesLabel->setCursor(Qt::PointingHandCursor);
    noDeviceLayout->addWidget(m_devicesLabel);
    noDeviceLayout->addStretch(1);
    m_stackedWidget->addWidget(noDevicePage);

    auto *hintPage = new QWidget;
    hintPage->setObjectName("hintPage");
    auto *hintLayout = new QVBoxLayout(hintPage);
    hintLayout->setContentsMargins(36, 0, 36, 0);
    hintLayout->setSpacing(14);
    hintLayout->addStretch(1);
    auto *hintIcon = new QLabel(hintPage);
    hintIcon->setPixmap(QPixmap(":/assets/images/android.png"));
    hintIcon->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(hintIcon);
    m_hintTitleLabel = new QLabel(hintPage);
    m_hintTitleLabel->setObjectName("hintTitleLabel");
    m_hintTitleLabel->setProperty("class", "text-lv0 size-lv1");
    // As plain text, angle brackets or ampersands in a hint show as they are instead of being read
    // as markup. The text label below does the same.
    m_hintTitleLabel->setTextFormat(Qt::PlainText);
    m_hintTitleLabel->setAlignment(Qt::AlignCenter);
    m_hintTitleLabel->setWordWrap(true);
    hintLayout->addWidget(m_hintTitleLabel);
    m_hintTextLabel = new QLabel(hintPage);
    m_hintTextLabel->setObjectName("hintTextLabel");
    m_hintTextLabel->setProperty("class", "size-lv3");
    m_hintTextLabel->setTextFormat(Qt::PlainText);
    m_hintTextLabel->setAlignment(Qt::AlignCenter);
    m_hintTextLabel->setWordWrap(true);
    hintLayout->addWidget(m_hintTextLabel);
    hintLayout->addStretch(1);
    m_stackedWidget->addWidget(hintPage);

    m_statusLabel = new QLabel(tr("Connect..."), m_mainWidget);
    m_statusLabel->setObjectName("statusLabel");
    m_webLinkLabel = new QLabel(m_mainWidget);
    m_webLinkLabel->setObjectName("webLinkLabel");
    m_webLinkLabel->setTextFormat(Qt::RichText);
    // The label does not open links by itself: a click arrives as linkActivated, carries this href
    // and goes to on_webLinkLabel_linkActivated.
    m_webLinkLabel->setText(QStringLiteral("<a href=\"%1\" style=\"color:#aaaaaa; text-decoration: underline;\">%2</a>")
                                .arg(QString::fromLatin1(QuibConstants::kVendorHomeUrl), vendorDomain()));
    m_webLinkLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_webLinkLabel->setCursor(Qt::PointingHandCursor);
    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(14, 0, 14, 8);
    statusRow->addWidget(m_statusLabel, 1);
    statusRow->addWidget(m_webLinkLabel);

    auto *mainLayout = new QVBoxLayout(m_mainWidget);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(4);
    mainLayout->addWidget(toolBarWidget);
    mainLayout->addWidget(m_stackedWidget, 1);
    mainLayout->addLayout(statusRow);

    auto *outer = new QVBoxLayout(this);
    // These 10 pixels are the room for the shadow. paintEvent uses the same number, so the two
    // have to change together.
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(m_mainWidget);

    m_stackedWidget->setCurrentIndex(NoDevicePage);
    // Looks for children by object name, so it works only after all named widgets above exist as
    // descendants of this window.
    QMetaObject::connectSlotsByName(this);
}

int LaunchWidget::currentPage() const
{
    return m_stackedWidget->currentIndex();
}

QString LaunchWidget::statusText() const
{
    return m_statusLabel->text();
}

QString LaunchWidget::hintTitle() const
{
    return m_hintTitleLabel->text();
}

QString LaunchWidget::hintText() const
{
    return m_hintTextLabel->text();
}

// Remembers the kind even when the page is not changed, because handleHeldPoll asks for it before
// it shows the no-device page. On the device page only the texts are updated, so the user's list
// is not taken away by a poll.
void LaunchWidget::showHint(const AdbHints::Hint &hint)
{
    m_hintKind = hint.kind;
    // Clearing a hint leaves the hint page alone if it is not the current one. Otherwise the poll
    // count picks the way back: at 12 polls the logo returns, from 30 on the no-device page.
    if (hint.kind == AdbHints::None) {
        m_hintTitleLabel->clear();
        m_hintTextLabel->clear();
        if (currentPage() == HintPage)
            m_stackedWidget->setCurrentIndex(m_pollCount >= kMaxPollCount ? NoDevicePage : LogoPage);
        return;
    }
    m_hintTitleLabel->setText(hint.title);
    m_hintTextLabel->setText(hint.text + QStringLiteral("\n\n") + AdbHints::selfConnectNote());
    if (currentPage() != DevicePage)
        m_stackedWidget->setCurrentIndex(HintPage);
}

void LaunchWidget::sendEvent(const QString &page, const QString &category, const QString &action, const QString &label)
{
    LogService::instance()->sendEvent(page, category, action, label, -1);
}

// Can be called again when polling is already off. Besides the timer it drops the held answer and
// the recheck, which could otherwise still start a connection after the caller has moved on to
// another page.
void LaunchWidget::stopPolling()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_holdingPoll = false;
    m_recheck.stop();
}

void LaunchWidget::timerEvent(QTimerEvent *event)
{
    // Timers that belong to the base class or others on this object are passed on.
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // The dots follow the poll count and wrap at six: count 8 gives two dots, count 12 gives none.
    m_statusLabel->setText(tr("Connect %1").arg(QString(m_pollCount % 6, '.')));
    poll();
}

// Starts one "adb devices" query and returns at once; the answer comes to onDevicesPollResult. The
// constructor queues the first call and timerEvent makes the later ones.
void LaunchWidget::poll()
{
    // One adb at a time: a server that does not answer must not collect children.
    if (m_pollProcess || m_timerId == 0)
        return;
    // Without a parent: m_pollProcess is the only handle to it until releasePoll hands it to
    // deleteLater, or the destructor deletes it.
    auto *process = new AdbProcess();
    process->m_logEnabled = false;
    process->setDeadline(s_pollDeadlineMs);
    // Asked of the adb server itself: a poll starts no process.
    process->setAnswerInProcess(true);
    process->setOutputCap(AdbProcess::kPollOutputCap);
    m_pollProcess = process;
    // Connected before execute, so that a result reported during the call itself is not lost.
    connect(process, &AdbProcess::adbProcessResult, this, &LaunchWidget::onDevicesPollResult);
    process->execute(QString(), {QStringLiteral("devices")});
}

// Called from within the process's own signal, so the object may not be deleted on the spot. With
// deleteLater it lives until control is back in the event loop, and the caller can still read its
// output after this call.
void LaunchWidget::releasePoll(AdbProcess *process)
{
    disconnect(process, nullptr, this, nullptr);
    process->deleteLater();
    if (process == m_pollProcess)
        m_pollProcess = nullptr;
}

// Takes the answer from sender(), so it works only as a slot of the process; called directly it
// returns without effect. First the hint is set, then the answer is stored, then handleHeldPoll
// decides whether it can be used now.
void LaunchWidget::onDevicesPollResult(AdbProcess::ADB_EXEC_RESULT processResult)
{
    // The start comes as a result of its own: the poll goes on.
    if (processResult == AdbProcess::ADB_SUCCESS_START)
        return;
    auto *process = qobject_cast<AdbProcess *>(sender());
    if (!process)
        return;
    // Acted on once: a killed child reports its crash and then its end.
    releasePoll(process);
    // What keeps the phone away is said at once, whatever the update check
    // does; a phone that can be used needs no word.
    if (processResult == AdbProcess::ADB_ERROR_MISSING_BINARY)
        showHint(AdbHints::forPoll(processResult, QString()));
    else if (processResult == AdbProcess::ADB_SUCCESS_EXEC && process->getDevicesSerialFromStdOut().isEmpty())
        showHint(AdbHints::forPoll(processResult, process->getStdOut()));
    else if (processResult == AdbProcess::ADB_SUCCESS_EXEC)
        showHint(AdbHints::Hint());
    // Comes after the hints above so that a fault of the server, once reported by the watch,
    // replaces what they put on the page.
    tellServerFault(process, processResult);
    // The newest answer is the one that counts; an older one still held goes.
    m_heldResult = processResult;
    // Copied out of the process, which is gone by the time a recheck looks at the answer. After a
    // failure the list is empty, so no serials of an older answer remain.
    m_heldSerials =
        processResult == AdbProcess::ADB_SUCCESS_EXEC ? process->getDevicesSerialFromStdOut() : QStringList();
    m_holdingPoll = true;
    handleHeldPoll(true);
}

// The watch is given good and bad answers alike, since it judges a run of them.
void LaunchWidget::tellServerFault(const AdbProcess *poll, AdbProcess::ADB_EXEC_RESULT result)
{
    const AdbHints::Hint hint = m_serverWatch.afterPoll(*poll, result);
    // Passing None on would clear the hint the caller has just shown.
    if (hint.kind != AdbHints::None)
        showHint(hint);
}

// Runs for a new answer and again from the recheck timer until the answer is used. The order
// matters: host information first, because checkOpenGL needs it, then the update check, then the
// number of phones.
void LaunchWidget::handleHeldPoll(bool fresh)
{
    if (!m_holdingPoll)
        return;
    // What the poll waits for: the host information, then the end of the update
    // check. It waits with its answer in hand rather than for the next poll.
    if (!SystemInfo::instance()->isReady()) {
        m_recheck.start();
        return;
    }
    if (!waitForUpdateCheck(fresh)) {
        // With the timer off the wait has ended for good, as after a forced upgrade, and no
        // further look is scheduled.
        if (m_timerId != 0)
            m_recheck.start();
        return;
    }
    // The answer counts as used before any dialog or connection below, which may let events run; a
    // recheck in that time finds nothing to handle.
    m_holdingPoll = false;
    m_recheck.stop();
    if (!checkOpenGL())
        return;
    // Connecting may run code that ends in the launcher's deletion; the pointer then turns null
    // and the label is left alone.
    const QPointer<LaunchWidget> self(this);
    // Counted before the result is looked at, so failed polls bring the count nearer to 30 just as
    // empty lists do.
    ++m_pollCount;
    if (m_heldResult != AdbProcess::ADB_SUCCESS_EXEC)
        return;

    const QStringList serials = m_heldSerials;
    // With several phones the choice is the user's. The click takes the same way as a real one,
    // through on_devicesBtn_clicked.
    if (serials.size() > 1) {
        stopPolling();
        m_devicesBtn->click();
        sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_devices_count,
                  QString::number(serials.size()));
        m_statusLabel->clear();
    } else if (serials.size() == 1) {
        // Stopped first, or the next tick would list the same phone and ask for a second
        // connection.
        stopPolling();
        sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_devices_count, "1");
        sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_auto_connect, "0");
        on_connectDevice(serials.first());
        if (self)
            m_statusLabel->clear();
    } else if (m_pollCount == kMaxPollCount && m_hintKind == AdbHints::None) {
        // The equality makes this happen on one poll only, so the event is sent once. The timer
        // keeps running, and a phone plugged in later is still connected. A hint that is up has
        // priority, as it says more than this page.
        m_stackedWidget->setCurrentIndex(NoDevicePage);
        sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_system, AnalyticsNames::wp_devices_count, "0");
        m_statusLabel->clear();
    }
}

// Returns true when the poll may go on. The count is borrowed here as a limit on waiting: after 30
// answers of adb the launcher stops waiting for the check, so a slow network does not keep a phone
// away.
bool LaunchWidget::waitForUpdateCheck(bool fresh)
{
    if (m_upgradeReady || m_upgradeChecked || m_pollCount >= kMaxPollCount)
        return true;
    // Only a new answer of adb counts towards giving up on the check.
    if (fresh)
        ++m_pollCount;
    UpgradeManager *upgrade = UpgradeManager::instance();
    switch (upgrade->getCheckState()) {
    case UpgradeManager::NotStarted:
        qDebug() << "UpgradeManager check not start";
        upgrade->checkVersion();
        // The patience starts from here, not from answers that came before the check was running.
        m_pollCount = 0;
        return false;
    case UpgradeManager::Finished: {
        qDebug() << "UpgradeManager check success";
        // Held as a local copy before startUpgrade is called, so isForce is still what the check
        // reported.
        const UpgradeManager::UpgradeInfo info = upgrade->getUpgradeInfo();
        qDebug() << "UpgradeManager has version to upgrade" << info.versionCode << "force?" << info.isForce;
        if (upgrade->hasNewVersion()) {
            upgrade->startUpgrade();
            if (info.isForce) {
                // The progress window carries on alone; the launcher goes.
                stopPolling();
                close();
                return false;
            }
        }
        // The count changes its meaning: from now on it measures how long no phone was found. The
        // caller adds one for the current answer, so the no-device page is due 29 polls later.
        m_pollCount = 0;
        // Makes this branch run once per launcher, and with it the report and the help refresh. A
        // check that failed, or was not waited for, goes on without those two.
        m_upgradeChecked = true;
        ErrorReporter::instance()->report();
        HelperManager::instance()->updateContent();
        return true;
    }
    case UpgradeManager::Failed:
        qDebug() << "UpgradeManager check fail";
        m_pollCount = 0;
        m_upgradeChecked = true;
        return true;
    // In any other state the answer stays held and is looked at again.
    default:
        return false;
    }
}

// Returns false when the launcher is closing because the graphics driver is too old.
bool LaunchWidget::checkOpenGL()
{
    const QString glVersion = SystemInfo::instance()->openGLVersion();
    qDebug().noquote() << "detect opengl version" << glVersion;
    const QString version = extractVersion(glVersion);
    const QString minimum = Config::getMinOpenGLVersion();
    // An empty version means none could be read, and that does not keep the user out. Otherwise
    // only a result of -1 is refused; a version equal to the minimum passes.
    if (version.isEmpty() || compareVersion(version, minimum) != -1)
        return true;
    qDebug() << "openGL version error .";
    // Before the message, so that no poll is handled and no second message opens while the first
    // one is up.
    stopPolling();
    const QPointer<LaunchWidget> self(this);
    MessageBoxes::tell(tr("Please update your graphics driver.") + "\n\n" +
                       tr("Minimum ver of OpenGL: %1").arg(minimum) + "\n" +
                       tr("Current ver of OpenGL: %1").arg(glVersion));
    if (self)
        close();
    return false;
}

// Used for first attempts and for retries on another port. It opens the connecting page, asks the
// manager for a session and wires the new device to the launcher; each refusal brings the launcher
// back into view.
void LaunchWidget::connectDevice(const QString &serial, quint16 localPort, bool forward)
{
    DeviceParams params;
    params.serial = serial;
    // Port 0 means no wish: the default from DeviceParams is taken.
    params.localPort = localPort ? localPort : DeviceParams().localPort;
    params.maxSize = quint16(Config::instance()->getResolution());
    params.bitRate = quint32(Config::instance()->getBitRate());
    params.maxFps = quint32(Config::instance()->getMaxFPS());
    params.useReverse = !forward;
    params.display = true;
    params.lockVideoOrientation = -1;
    params.stayAwake = Config::instance()->getKeepScreenOn();
    qDebug() << "LaunchWidget::connectDevice" << serial << params.localPort << params.useReverse;

    DeviceManager *manager = DeviceManager::instance();
    // A phone that already has a session keeps it: its signals are wired once,
    // and the launcher stays for the user.
    if (serial.isEmpty() || manager->getDevice(serial)) {
        qWarning().noquote() << "LaunchWidget::connectDevice refused" << serial;
        show();
        return;
    }
    // Ahead of the manager's call, so the page is already there when something fails during that
    // call. The refusal below undoes it with endConnecting.
    beginConnecting(serial);
    // Success alone is not enough: the session can be gone again when the call returns, and the
    // connects below need a live device.
    if (!manager->connectDevice(params) || !manager->getDevice(serial)) {
        qWarning().noquote() << "LaunchWidget::connectDevice refused" << serial;
        endConnecting();
        show();
        return;
    }
    Device *device = manager->getDevice(serial);
    connect(device, &Device::devicesManagerClick, this, &LaunchWidget::on_devicesBtn_clicked);
    connect(device, &Device::buildConnectionFail, this, &LaunchWidget::onBuildConnectionFail);
    connect(device, &Device::linkLost, this, [](const QString &, const QString &name) {
        //: %1: the phone's model, or its serial number when the model is not known.
        Toast::instance()->showWarning(tr("The phone %1 was disconnected.").arg(name), 5000);
    });
    // The serial is captured by value, since the signal may come long after this call has
    // returned. Without a start in progress for this phone, the user lands on the device page.
    connect(device, &Device::someDevicesClose, this, [this, serial] {
        show();
        // A start that failed stays said; its page leads on to the devices.
        if (connectingFor(serial))
            return;
        m_devicesBtn->click();
        qDebug() << "emit ui->devicesBtn->clicked()";
    });
    // The window closed by the user would otherwise be the last visible one and
    // end the program: the launcher is back before that is decided.
    if (VideoScreen *window = device->videoScreen())
        window->installEventFilter(this);
    sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_device_connected, "0");
    // The launcher stays, saying how the start goes, until the picture is up.
    watchConnecting(device);
}

// Retries a start that failed with type 2, each time 100 ports higher. From port p the attempts go
// p, p+100 up to p+1000; the failure after that is shown as NoLocalPort.
void LaunchWidget::onBuildConnectionFail(const DeviceParams &params, int errType)
{
    // Why it failed is on the connecting page already (the session said so first).
    if (errType != 2)
        return;
    qDebug() << "LaunchWidget::connectDevice buildConnectionFail" << params.serial << errType;
    // A serial not seen before starts at 0. The count is per phone, so trouble with one does not
    // use up the retries of another.
    int &retries = m_portRetries[params.serial];
    if (retries >= kMaxPortRetries) {
        qWarning() << "LaunchWidget: no free local port for" << params.serial;
        if (connectingFor(params.serial)) {
            ConnectFailure failure;
            failure.kind = ConnectFailure::NoLocalPort;
            m_connectingPage->showFailure(failure);
        }
        show();
        return;
    }
    ++retries;
    // Copied because params is a reference and need not outlive this call, while the retry runs
    // later.
    const QString serial = params.serial;
    const quint16 port = quint16(params.localPort + 100);
    const int attempt = m_connectAttempt;
    // Calls connectDevice and not on_connectDevice: the latter clears the count, and the limit of
    // ten would never be reached.
    QTimer::singleShot(kRetryDelayMs, this, [this, serial, port, attempt] {
        // Cancelled meanwhile: the player has gone on.
        if (attempt == m_connectAttempt && connectingFor(serial))
            connectDevice(serial, port, false);
    });
}

// Runs once per launcher start. Moving crash.log away keeps the next start from reporting the same
// crash again, and the time in the new name keeps earlier logs apart.
void LaunchWidget::rotateCrashLog()
{
    const QString folder = Config::getRunLogPath();
    const QString crashLog = folder + "/crash.log";
    if (!QFile::exists(crashLog))
        return;
    const QString backup =
        folder + QStringLiteral("/crash.bak-%1.log").arg(QDateTime::currentDateTime().toString("yyyyMMddhhmmss"));
    QFile::rename(crashLog, backup);
    sendEvent(AnalyticsNames::page_system, AnalyticsNames::category_system, AnalyticsNames::wp_crash,
              QUIBApi::kPackageVersion);
}

void LaunchWidget::iconActived(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::DoubleClick)
        return;
    sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_launch_btn_click,
              "trayicon_click");
    qDebug() << "LaunchWidget::iconActived";
    toggleWindows();
}

// The only place that flips the flag. Hiding and showing have to alternate: a second hide in a row
// would record the hidden windows as invisible, and they would not come back.
void LaunchWidget::toggleWindows()
{
    if (!m_windowsHidden)
        hideAllWindows();
    else
        showAllWindows();
    m_windowsHidden = !m_windowsHidden;
}

namespace {
// The windows the boss key hides: not the desktop, popups, tool tips or the
// tray icon's own window, which would take the way back with them.
QList<QWidget *> bossKeyWindows()
{
    QList<QWidget *> windows;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        // windowType strips the other flags, so a frameless or always-on-top window is still
        // recognised by its kind.
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Desktop || type == Qt::Popup || type == Qt::ToolTip)
            continue;
        // Compared by class name because this class is internal to Qt and has no public header.
        if (w->inherits("QSystemTrayIconSys"))
            continue;
        windows << w;
    }
    return windows;
}
} // namespace

void LaunchWidget::hideAllWindows()
{
    for (QWidget *w : bossKeyWindows()) {
        qDebug() << "LaunchWidget::nativeEvent hide" << w->objectName() << w->isVisible();
        // Noted before hide changes it. The address serves as a key and is not followed, so an
        // entry for a window deleted meanwhile is simply not looked up by a live one.
        m_windowVisibility.insert(quintptr(w), w->isVisible());
        w->hide();
    }
}

void LaunchWidget::showAllWindows()
{
    // Stays true if nothing came back, for instance when every window was already hidden at the
    // time. The launcher is then shown, so the user is not left without a window.
    bool noneShown = true;
    for (QWidget *w : bossKeyWindows()) {
        qDebug() << "LaunchWidget::showAllWindows" << w->objectName();
        // Only what the boss key hid: a window that was hidden then, or made
        // hidden since (a toast, a dialog kept for later), stays hidden.
        if (m_windowVisibility.value(quintptr(w), false) && !w->isVisible()) {
            w->show();
            noneShown = false;
        }
        // A window that already has the focus counts as well, and the launcher does not push
        // itself in front of it.
        if (w->isActiveWindow())
            noneShown = false;
    }
    m_windowVisibility.clear();
    if (noneShown) {
        show();
        raise();
    }
}

// Watches the devices label and the video windows. It only adds to what happens: the event is
// passed on, so the window still closes.
bool LaunchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_devicesLabel)
        m_devicesBtn->click();
    // Closed while the picture is awaited, the window ends the start as a Cancel would.
    const auto *window = qobject_cast<VideoScreen *>(watched);
    // Acts when the launcher is hidden, or when a visible video window closes during a start.
    // While the boss key has hidden everything it stays quiet, as showing the launcher would undo
    // the hiding.
    if (event->type() == QEvent::Close && window && (isHidden() || (isConnecting() && window->isVisible())) &&
        !m_windowsHidden) {
        show();
        m_devicesBtn->click();
    }
    return QWidget::eventFilter(watched, event);
}

// A frameless window has no title bar to drag, so the three mouse handlers move it. Presses that a
// child widget accepts do not get here.
void LaunchWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !isMaximized() && !isFullScreen()) {
        m_dragPosition = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LaunchWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void LaunchWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Moves by the distance from the pressed point: window at (100, 100), pressed at (30, 20),
        // now at (35, 22), gives (105, 102). The pressed point is then under the cursor again, so
        // it needs no update.
        move(pos() - m_dragPosition + event->pos());
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

// Draws the shadow as ten nested outlines around the inner area, darkest at its edge. Step 3, for
// example, is 3 pixels further out with alpha 32: in a 480 wide window it starts at 7 and is 466
// wide.
void LaunchWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(10, 10, width() - 20, height() - 20, Qt::white);
    static const int alphas[10] = {150, 128, 64, 32, 16, 8, 4, 2, 1, 0};
    for (int i = 0; i < 10; ++i) {
        painter.setPen(QColor(0, 0, 0, alphas[i]));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(10 - i, 10 - i, width() - 20 + 2 * i, height() - 20 + 2 * i), 4, 4);
    }
    QWidget::paintEvent(event);
}

void LaunchWidget::on_closeBtn_clicked()
{
    close();
}

// Reached by the tutorial button through its name and by the connection manager's link through the
// constructor's connect.
void LaunchWidget::on_diagnoseBtn_clicked()
{
    //: Address of the connection tutorial. Keep it unless the web site has a page in this language.
    FileOpUtils::openUrlInBrowser(tr("https://quib.zovo.example/a/l/quib-connection-tutorial-en/"));
}

// The common way to the device page: the tool button, the label, a closed session and a poll with
// several phones all arrive here by a click. Polling ends, so no automatic connection interrupts
// the user's choice.
void LaunchWidget::on_devicesBtn_clicked()
{
    sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_launch_btn_click,
              "devices");
    stopPolling();
    m_stackedWidget->setCurrentIndex(DevicePage);
    show();
    raise();
}

void LaunchWidget::on_settingBtn_clicked()
{
    sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_launch_btn_click,
              "settings");
    // Last statement: the launcher may be gone when the dialog returns.
    Settings::openModal(this, tr("Need to restart for the setting to take effect"));
}

// The entry for a connection asked for by the user or found by a poll. It starts with port 0, the
// default, and with the full number of retries.
void LaunchWidget::on_connectDevice(QString serial)
{
    // A fresh request: the port moves of an earlier attempt start over.
    m_portRetries.remove(serial);
    connectDevice(serial, 0, false);
}

// Ends the session first, then returns to the device list, so the list comes up after the manager
// was told.
void LaunchWidget::on_disconnectDevice(QString serial)
{
    sendEvent(AnalyticsNames::page_launch, AnalyticsNames::category_interact, AnalyticsNames::wp_device_disconnected,
              "0");
    DeviceManager::instance()->disconnectDevice(serial);
    m_devicesBtn->click();
    show();
}

void LaunchWidget::on_questionBtn_clicked()
{
    HelpDialog::showFor(this);
}

void LaunchWidget::on_webLinkLabel_linkActivated(const QString &link)
{
    FileOpUtils::openUrlInBrowser(link);
}
