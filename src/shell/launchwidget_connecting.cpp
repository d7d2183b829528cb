// The launcher from a connect to the phone's first picture: it stays on screen
// with what the start is doing, says why when it fails, and lets the player
// cancel. It hides once the picture is up.
#include "launchwidget.h"

#include "connectingpage.h"
#include "device/session/device.h"
#include "device/session/devicemanager.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

ConnectingPage *LaunchWidget::connectingPage() const
{
    return m_connectingPage;
}

bool LaunchWidget::isConnecting() const
{
    return m_connectingPage && m_stackedWidget->currentWidget() == m_connectingPage && !m_connectingPage->hasFailed();
}

bool LaunchWidget::connectingFor(const QString &serial) const
{
    return m_connectingPage && m_stackedWidget->currentWidget() == m_connectingPage &&
           m_connectingPage->serial() == serial;
}

void LaunchWidget::beginConnecting(const QString &serial)
{
    if (!m_connectingPage) {
        m_connectingPage = new ConnectingPage;
        m_stackedWidget->addWidget(m_connectingPage);
        connect(m_connectingPage, &ConnectingPage::cancelClicked, this, &LaunchWidget::onConnectingCancelled);
        connect(m_connectingPage, &ConnectingPage::devicesClicked, m_devicesBtn, &QPushButton::click);
    }
    // A retry on another port goes on where the attempt stands.
    if (!(isConnecting() && m_connectingPage->serial() == serial)) {
        if (m_stackedWidget->currentWidget() != m_connectingPage)
            m_pageBeforeConnecting = m_stackedWidget->currentWidget();
        m_connectingPage->start(serial);
        m_stackedWidget->setCurrentWidget(m_connectingPage);
        m_statusLabel->clear();
    }
    if (m_windowsHidden)
        return;
    show();
    raise();
    // The session reads the phone before its start returns: the page is on the
    // screen first.
    repaint();
}

void LaunchWidget::watchConnecting(Device *device)
{
    const QString serial = device->getDeviceParams().serial;
    m_connectingPage->setPhoneName(device->getModel());
    connect(device, &Device::connectStep, this, [this, serial](Device::ConnectStep step, qint64 done, qint64 total) {
        if (connectingFor(serial))
            m_connectingPage->showStep(step, done, total);
    });
    connect(device, &Device::pictureShown, this, [this, serial] {
        if (!connectingFor(serial))
            return;
        qDebug().noquote() << "LaunchWidget: the picture of" << serial << "is up";
        endConnecting();
        hide();
    });
    connect(device, &Device::connectFailed, this,
            [this, serial](const ConnectFailure &failure) { onConnectFailed(serial, failure); });
}

void LaunchWidget::endConnecting()
{
    if (!m_connectingPage || m_stackedWidget->currentWidget() != m_connectingPage)
        return;
    m_stackedWidget->setCurrentWidget(m_pageBeforeConnecting ? m_pageBeforeConnecting.data()
                                                             : m_stackedWidget->widget(LogoPage));
}

void LaunchWidget::onConnectFailed(const QString &serial, const ConnectFailure &failure)
{
    // Another program on the local port: the start is tried again on the next
    // ports, and said only when they are all taken.
    if (failure.kind == ConnectFailure::NoLocalPort || !connectingFor(serial))
        return;
    m_connectingPage->showFailure(failure);
    if (!m_windowsHidden) {
        show();
        raise();
    }
}

void LaunchWidget::onConnectingCancelled()
{
    if (!isConnecting())
        return;
    const QString serial = m_connectingPage->serial();
    qDebug().noquote() << "LaunchWidget: the connection to" << serial << "was cancelled";
    ++m_connectAttempt;
    // The player connects again from the device page; nothing connects by itself.
    m_devicesBtn->click();
    // The session goes at once, with its adb commands, tunnel and phone server.
    DeviceManager::instance()->disconnectDevice(serial);
}
