/*
 * Runs a session whose picture comes from an external viewer, so init makes a window, input
 * mapping and scene detector but no decoder. Without display only the server side is set up. The
 * viewer starts once the server reports a successful connection.
 */
#include "device/session/extremedevice.h"

#include "device/window/extremevideoscreen.h"
#include "foundation/config/config.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/scene/scensedetector.h"
#include "phonelink/server/server.h"

#include <QDebug>

ExtremeDevice::ExtremeDevice(DeviceParams params, QObject *parent)
    : Device(std::move(params), parent)
{}

void ExtremeDevice::init()
{
    qDebug("ExtremeDevice::init");
    if (m_params.display) {
        auto *window = new ExtremeVideoScreen();
        m_videoScreen = window;
        window->initUI();
        window->setDevice(this);
        m_inputMappingController = new InputMappingController(m_params.gameScript, this);
        m_scenseDetector = new ScenseDetector();
    }
    m_server = new ExtremeServer(this);
    m_server->init();
    readDeviceInfo();
    initSignals();
    // After the session's own handling of the connection, which shows the window.
    connect(m_server, &Server::connectToResult, this, [this](bool success, const QString &, const QSize &) {
        // The cast gives null when there is no window, and the setting is read again because it
        // may have changed since init.
        auto *window = qobject_cast<ExtremeVideoScreen *>(m_videoScreen.data());
        if (success && window && Config::instance()->getExtremeMode())
            window->startScrcpy();
    });
    // Started after the connections above, so that its result finds them in place.
    startServer();
    // Returns at once when the session has no display.
    initMappingSignals();
}

bool ExtremeDevice::isExtremeSession() const
{
    return true;
}

bool ExtremeDevice::saveExtremeScreenshot(const QString &path)
{
    auto *window = qobject_cast<ExtremeVideoScreen *>(m_videoScreen.data());
    return window && window->saveScreenShot(path);
}
