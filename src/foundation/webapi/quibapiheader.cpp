/*
 * Collects what describes this machine and package, and encodes it as text for a request header.
 * createApiHeader() copies the values from SystemInfo, Config and the package constants into a
 * fresh object, and toBase64Json() serialises whatever that object holds at the time of the call.
 */
#include "quibapiheader.h"

#include "foundation/config/config.h"
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/webapi/quibapiclient.h"

#include <QJsonObject>

QUIBApiHeader::QUIBApiHeader(QObject *parent)
    : QObject(parent)
{}

QJsonDocument QUIBApiHeader::toJson() const
{
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the
    // output.
    QJsonObject o;
    o.insert("pkgVersion", m_pkgVersion);
    o.insert("pkgBuild", m_pkgBuild);
    o.insert("pkgChannel", m_pkgChannel);
    o.insert("uuid", m_uuid);
    o.insert("cpu", m_cpu);
    o.insert("resolution", m_resolution);
    o.insert("mac", m_mac);
    o.insert("memory", m_memory);
    o.insert("os", m_os);
    o.insert("osbit", m_osbit);
    o.insert("osVer", m_osVer);
    o.insert("machineName", m_machineName);
    o.insert("ip", m_ip);
    o.insert("openGLVer", m_openGLVer);
    o.insert("jarServerVer", m_jarServerVer);
    o.insert("lan", m_lan);
    return QJsonDocument(o);
}

QString QUIBApiHeader::toBase64Json() const
{
    // The indented JSON contains line breaks, which a header value cannot carry; base64 turns it
    // into one ASCII line, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(toJson().toJson(QJsonDocument::Indented).toBase64());
}

QUIBApiHeader *createApiHeader()
{
    auto *header = new QUIBApiHeader();
    SystemInfo *info = SystemInfo::instance();
    // The package fields are set further down, so they too stay empty in a header made this early.
    if (!info->isReady())
        return header;
    Config *config = Config::instance();
    const QSize screen = info->screenSize();
    // These names must match the Q_PROPERTY names exactly: a misspelt one would only create a
    // dynamic property, which toJson() does not read.
    header->setProperty("cpu", info->cpuName());
    header->setProperty("jarServerVer", config->getServerVersion());
    header->setProperty("mac", info->macAddress());
    header->setProperty("machineName", info->hostName());
    header->setProperty("memory", info->totalMemoryMB());
    header->setProperty("os", info->osName());
    header->setProperty("osbit", info->cpuArchitecture());
    header->setProperty("osVer", info->osVersion());
    header->setProperty("openGLVer", info->openGLVersion());
    header->setProperty("pkgBuild", QString::fromLatin1(QUIBApi::kPackageBuild));
    header->setProperty("pkgChannel", QString::fromLatin1(QUIBApi::kPackageChannel));
    header->setProperty("pkgVersion", QString::fromLatin1(QUIBApi::kPackageVersion));
    header->setLan(config->getLanguage());
    // The longer side comes first whatever the orientation: a 1080 by 1920 portrait screen gives
    // "1920x1080".
    header->setProperty(
        "resolution",
        QString("%1x%2").arg(qMax(screen.width(), screen.height())).arg(qMin(screen.width(), screen.height())));
    header->setProperty("uuid", info->machineUniqueId());
    return header;
}
