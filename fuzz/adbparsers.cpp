// adb's output and the phone's shell replies through every parser that reads them.
#include "phonelink/adb/adbclient.h"
#include "phonelink/adb/adbprocess.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Hands one input to the AdbProcess parsers as decoded text and to the AdbClient parsers as raw
// bytes, dropping their results, so only a crash, hang or sanitizer report counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The explicit length keeps zero bytes inside the input from ending it early.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = AdbProcess::outputText(bytes);
    AdbProcess::parseDevicesSerial(text);
    AdbProcess::parseDevicesInfo(text);
    AdbProcess::parseRunningApp(text);
    AdbClient::parseFirstLine(bytes);
    AdbClient::parseCpuArch(bytes);
    AdbClient::parseHardware(bytes);
    AdbClient::parseLabelledValue(bytes, QStringLiteral("Physical size"));
    AdbClient::parsePackageVersion(bytes);
    AdbClient::parseInstalled(bytes);
    AdbClient::parseInstallFailure(bytes);
    return 0;
}
