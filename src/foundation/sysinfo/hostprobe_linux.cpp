#include "hostprobe.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <sys/sysinfo.h>

namespace {

QString leadingNumber(const QString &text)
{
    static const QRegularExpression number("^\\d+");
    return number.match(text).captured(0);
}

} // namespace

namespace HostProbe {

qint64 totalMemoryBytes()
{
    struct sysinfo info
    {
    };
    if (sysinfo(&info) != 0)
        return 0;
    return qint64(info.totalram) * qint64(info.mem_unit);
}

QString osName()
{
    // QOperatingSystemVersion knows no Linux distribution; os-release does.
    return QSysInfo::prettyProductName();
}

QString osMajorVersion()
{
    // Rolling distributions have no version: the kernel's major number then.
    const QString product = leadingNumber(QSysInfo::productVersion());
    return product.isEmpty() ? leadingNumber(QSysInfo::kernelVersion()) : product;
}

QString cpuQueryProgram()
{
    // Read by a child: on large machines the kernel samples every core's clock
    // while it builds this file, which can take long enough to stall a window.
    return QStringLiteral("cat");
}

QStringList cpuQueryArguments()
{
    return {QStringLiteral("/proc/cpuinfo")};
}

} // namespace HostProbe
