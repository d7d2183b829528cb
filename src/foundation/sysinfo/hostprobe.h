#pragma once

#include <QString>
#include <QStringList>

// What the host information needs from the operating system.
namespace HostProbe {

// Total physical memory in bytes; 0 when unknown.
qint64 totalMemoryBytes();
// The operating system's name and its major version as decimal text.
QString osName();
QString osMajorVersion();
// The child process that prints the processor's description (parsed by
// parseCpuName).
QString cpuQueryProgram();
QStringList cpuQueryArguments();

} // namespace HostProbe
