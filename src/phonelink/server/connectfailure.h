#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// Why a phone's connection did not come up, with what the player needs to
// know to set it right: where a missing file was looked for, what adb or the
// phone's server said last, how long a wait lasted. The launcher words it.
struct ConnectFailure
{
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
        // The phone's server ended before the picture came; detail: its last line.
        ServerEnded,
        // The phone's server ran but no picture came within `seconds`.
        NoPicture,
    };

    Kind kind = None;
    QString detail;
    QStringList places;
    double seconds = 0;

    bool isFailure() const { return kind != None; }
};

Q_DECLARE_METATYPE(ConnectFailure)
