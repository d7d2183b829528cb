#pragma once

#include "device/session/device.h"

// The session of extreme mode: the control channel only, with the external
// viewer showing the picture under the device window. No decoder, no demuxer.
class ExtremeDevice : public Device
{
public:
    explicit ExtremeDevice(DeviceParams params, QObject *parent = nullptr);

    void init() override;

protected:
    bool isExtremeSession() const override;
    bool saveExtremeScreenshot(const QString &path) override;
};
