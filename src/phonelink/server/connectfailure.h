#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// Why a phone's connection did not come up, with what the player needs to
// know to set it right: where a missing file was looked for, what adb or the
// phone's server said last, how long a wait lasted. The launcher words it.
struct ConnectFailure
{
    Q_GADGET
public:
    enum Kind {
        None,
        // The device-side server file is not where it is looked for (places).
        ServerFileMissing,
        // adb moved nothing to the phone for `seconds` while pushing the file.
        PushStalled,
        // adb could not push the file; detail: adb's words.
        PushFailed,
        // adb gave no answer at all within `seconds` (a wedged adb server).
        AdbNoAnswer,
        // Neither the reverse nor the forward tunnel could be opened; detail: adb's words.
        TunnelRefused,
        // Another program holds the local ports the tunnel is offered on.
        NoLocalPort,
        // adb could not run the server's shell; detail: adb's words.
        LaunchFailed,
        // The phone's server ended `seconds` after it started, before the
        // picture came; detail: its last line.
        ServerEnded,
        // The phone's server ran for `seconds` and never reached QUIB+.
        NeverConnected,
        // The phone's server connected, but did not tell its screen size
        // within `seconds`.
        NoDeviceInfo,
        // The phone's server connected, then broke off or told a size that
        // cannot be shown; detail: what came.
        BadDeviceInfo,
        // The picture's stream ended before its first picture.
        StreamEnded,
        // The phone's server is connected, but no picture came within `seconds`.
        NoPicture,
    };
    Q_ENUM(Kind)

    Kind kind = None;
    QString detail;
    QStringList places;
    double seconds = 0;

    bool isFailure() const { return kind != None; }
    // For the log, in English: the kind by name, the wait and what was said.
    QString describe() const;
};

Q_DECLARE_METATYPE(ConnectFailure)
