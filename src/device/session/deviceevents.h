#pragma once

#include "keymapping/control/systemevent.h"

#include <QString>

// The steps of the foreground-app and cloud key-map chain, posted by a session
// to itself so that each runs from the event loop.

class MonitorAndroidAppEvent : public SystemEvent
{
public:
    MonitorAndroidAppEvent()
        : SystemEvent(SystemEvent::CheckForegroundApp)
    {}
};

class GetKeyMappingMetaEvent : public SystemEvent
{
public:
    explicit GetKeyMappingMetaEvent(const QString &packageName)
        : SystemEvent(SystemEvent::RequestKeyMapAddress)
        , m_packageName(packageName)
    {}
    QString packageName() const { return m_packageName; }

private:
    QString m_packageName;
};

class DownloadKeyMappingEvent : public SystemEvent
{
public:
    // The update time and the chain travel with the address, so that the file
    // is filed under the game and stamp it was offered for, whatever came since.
    DownloadKeyMappingEvent(const QString &packageName, const QString &url, int updateTime = -1, quint64 chain = 0)
        : SystemEvent(SystemEvent::DownloadKeyMap)
        , m_packageName(packageName)
        , m_url(url)
        , m_updateTime(updateTime)
        , m_chain(chain)
    {}
    QString packageName() const { return m_packageName; }
    QString url() const { return m_url; }
    int updateTime() const { return m_updateTime; }
    quint64 chain() const { return m_chain; }

private:
    QString m_packageName;
    QString m_url;
    int m_updateTime;
    quint64 m_chain;
};
