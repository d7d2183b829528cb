// Text from outside read by the foundation: a phone's "ip addr" output, version
// texts from the service and the driver, processor descriptions. Results stay
// within their forms, and version comparison is antisymmetric.
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/util/fileoputils.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

bool isDottedQuadOrEmpty(const QString &ip)
{
    static const QRegularExpression quad("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$");
    if (ip.isEmpty())
        return true;
    const QRegularExpressionMatch m = quad.match(ip);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i) {
        if (m.captured(i).toInt() > 255)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)silenced;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    if (!isDottedQuadOrEmpty(parseIpAddrOutput(text)) || !isDottedQuadOrEmpty(parseIfconfigOutput(text)))
        std::abort();
    const QString version = extractVersion(text);
    if (!version.isNull() && !text.contains(version))
        std::abort();
    const int half = text.size() / 2;
    const QString a = text.left(half);
    const QString b = text.mid(half);
    if (compareVersion(a, b) != -compareVersion(b, a) || compareVersion(a, a) != 0)
        std::abort();
    const QString cpu = parseCpuName(text);
    if (cpu != cpu.simplified())
        std::abort();
    return 0;
}
