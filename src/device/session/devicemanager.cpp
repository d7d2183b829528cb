/*
 * Creates phone sessions and keeps them by adb serial, at most one for each serial. connectDevice
 * checks the request, starts a session, then registers and announces it. The entry stays until the
 * session's deviceDisconnect signal reaches onDeviceDisconnect. The map holds guarded pointers, so
 * a session deleted elsewhere reads as null and does not dangle.
 */
#include "device/session/devicemanager.h"

#include "device/session/device.h"
#include "device/session/extremedevice.h"
#include "foundation/config/config.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_instanceMutex;
DeviceManager *g_instance = nullptr;
} // namespace

DeviceManager::DeviceManager(QObject *parent)
    : QObject(parent)
{}

DeviceManager *DeviceManager::instance()
{
    if (!g_instance) {
        QMutexLocker lock(&g_instanceMutex);
        if (!g_instance)
            g_instance = new DeviceManager();
    }
    return g_instance;
}

bool DeviceManager::connectDevice(DeviceParams params)
{
    if (params.serial.trimmed().isEmpty())
        return false;
    if (m_devices.contains(params.serial)) {
        qWarning("device manager > the device has been added.");
        return false;
    }
    // With kMaxDevices at 100, a request that finds 99 entries passes and one that finds 100 is
    // refused.
    if (m_devices.size() >= kMaxDevices) {
        qWarning("device manager > u can't connect too much devices");
        return false;
    }
    Device *device =
        Config::instance()->getExtremeMode() ? new ExtremeDevice(params, nullptr) : new Device(params, nullptr);
    device->init();
    connect(device, &Device::deviceDisconnect, this, &DeviceManager::onDeviceDisconnect);
    m_devices.insert(params.serial, device);
    // Sent after the insert, so a slot can already find the session through getDevice.
    emit deviceAdded(device);
    return true;
}

bool DeviceManager::disconnectDevice(const QString &serial)
{
    if (serial.isEmpty() || !m_devices.contains(serial))
        return false;
    QPointer<Device> device = m_devices.value(serial);
    if (!device)
        return false;
    delete device.data();
    return true;
}

Device *DeviceManager::getDevice(const QString &serial)
{
    // An unknown serial and a session already deleted both give null.
    return m_devices.value(serial).data();
}

bool DeviceManager::isConnected(const QString &serial)
{
    return m_devices.contains(serial);
}

void DeviceManager::onDeviceDisconnect(QString serial)
{
    if (serial.isEmpty() || !m_devices.contains(serial))
        return;
    qDebug() << "devie" << serial << "disconnect .";
    m_devices.remove(serial);
}
