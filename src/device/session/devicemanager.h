#pragma once

#include "device/session/deviceparams.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class Device;

// The process-wide registry of phone sessions by adb serial. GUI thread only.
class DeviceManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxDevices = 100;

    static DeviceManager *instance();

    bool connectDevice(DeviceParams params);
    bool disconnectDevice(const QString &serial);
    Device *getDevice(const QString &serial);
    bool isConnected(const QString &serial);
    int deviceCount() const { return m_devices.size(); }

signals:
    // A session was created and registered; it has not connected yet.
    void deviceAdded(Device *device);

public slots:
    void onDeviceDisconnect(QString serial);

private:
    explicit DeviceManager(QObject *parent = nullptr);

    QMap<QString, QPointer<Device>> m_devices;
};
