#pragma once

#include "phonelink/adb/adbprocess.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the launcher and the device page tell the player while no phone can be
// used: adb is missing, adb cannot use its server, or adb lists phones it
// cannot reach (waiting for the USB-debugging permission, offline, or not
// accessible to this user). Made from one device poll; the first problem in
// that order wins.
class AdbHints
{
    Q_DECLARE_TR_FUNCTIONS(AdbHints)
public:
    enum Kind { None, AdbMissing, Unauthorized, Offline, NoPermission, ServerUnreachable, ServerNotAdb };

    struct Hint
    {
        Kind kind = None;
        // The phones concerned, in adb's order (none for a missing adb).
        QStringList serials;
        QString title;
        QString text;
    };

    // The serials adb lists in a state, from the output of "devices" or
    // "devices -l". The states are adb's words: "device", "unauthorized",
    // "authorizing", "offline", "no permissions", ...
    static QStringList serialsInState(const QString &devicesOutput, const QString &state);
    static QString stateOf(const QString &devicesOutput, const QString &serial);

    // The hint for a poll's result and output; None when adb answered and every
    // phone it lists is usable (or it lists none).
    static Hint forPoll(AdbProcess::ADB_EXEC_RESULT result, const QString &devicesOutput);
    // The hint for what a failed poll tells of adb's server; None when it
    // tells nothing against the server.
    static Hint forServer(AdbProcess::ServerFault fault);
    // Where adb looks for its server, as the player can find it again
    // ("localhost:5037", or what the environment names).
    static QString serverAddress();
    // The hint for one phone in one of adb's states; None for a usable one.
    static Hint forPhone(const QString &serial, const QString &state);

    // Said where the program goes on by itself once the phone can be used.
    static QString selfConnectNote();

private:
    static Hint make(Kind kind, const QStringList &serials);
};

// The polls in a row whose adb could not use its server. A server that is
// starting or restarting fails a poll or two, so its hint comes only once the
// fault has lasted kPolls polls; a poll the server answers starts over.
class AdbServerWatch
{
public:
    static constexpr int kPolls = 3;
    // Each poll's end: the server's hint once its fault has lasted; None
    // otherwise.
    AdbHints::Hint afterPoll(const AdbProcess &poll, AdbProcess::ADB_EXEC_RESULT result);

private:
    int m_inRow = 0;
};
