#pragma once

#include <QEvent>

// An application event whose type number is fixed when it is made: commands for
// the phone (1002) and the session's own requests (1003 to 1005).
class SystemEvent : public QEvent
{
public:
    enum SystemEventType {
        ControlMsgEvent = 1002,
        CheckForegroundApp = 1003,
        RequestKeyMapAddress = 1004,
        DownloadKeyMap = 1005,
    };

    explicit SystemEvent(SystemEventType type)
        : QEvent(static_cast<QEvent::Type>(type))
    {}
};
