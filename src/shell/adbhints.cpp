#include "adbhints.h"

#include "phonelink/adb/adbclient.h"

#include <QRegularExpression>

namespace {

// One listed phone: its serial and adb's word for its state. A line of
// "devices" is "SERIAL<tab>STATE"; one of "devices -l" pads with blanks and
// adds "usb:", "model:" and other fields after the state. "no permissions" is
// the one state of two words.
bool parseLine(const QString &line, QString *serial, QString *state)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString trimmed = line.trimmed();
    const int gap = trimmed.indexOf(blanks);
    if (gap <= 0)
        return false;
    *serial = trimmed.left(gap);
    const QString rest = trimmed.mid(gap).trimmed();
    if (rest.startsWith(QLatin1String("no permissions")))
        *state = QStringLiteral("no permissions");
    else
        *state = rest.section(blanks, 0, 0);
    return !state->isEmpty();
}

} // namespace

QStringList AdbHints::serialsInState(const QString &devicesOutput, const QString &state)
{
    QStringList serials;
    const QStringList lines = devicesOutput.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // adb's own lines ("List of devices attached", "* daemon started ...").
        if (line.startsWith(QLatin1String("List of devices")) || line.startsWith('*'))
            continue;
        QString serial;
        QString lineState;
        if (parseLine(line, &serial, &lineState) && lineState == state && !serials.contains(serial))
            serials << serial;
    }
    return serials;
}

QString AdbHints::stateOf(const QString &devicesOutput, const QString &serial)
{
    const QStringList lines = devicesOutput.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QString lineSerial;
        QString state;
        if (parseLine(line, &lineSerial, &state) && lineSerial == serial)
            return state;
    }
    return QString();
}

AdbHints::Hint AdbHints::forPoll(AdbProcess::ADB_EXEC_RESULT result, const QString &devicesOutput)
{
    if (result == AdbProcess::ADB_ERROR_MISSING_BINARY)
        return make(AdbMissing, {});
    if (result != AdbProcess::ADB_SUCCESS_EXEC)
        return Hint();
    const QStringList unauthorized = serialsInState(devicesOutput, QStringLiteral("unauthorized")) +
                                     serialsInState(devicesOutput, QStringLiteral("authorizing"));
    if (!unauthorized.isEmpty())
        return make(Unauthorized, unauthorized);
    const QStringList offline = serialsInState(devicesOutput, QStringLiteral("offline"));
    if (!offline.isEmpty())
        return make(Offline, offline);
    const QStringList noPermission = serialsInState(devicesOutput, QStringLiteral("no permissions"));
    if (!noPermission.isEmpty())
        return make(NoPermission, noPermission);
    return Hint();
}

AdbHints::Hint AdbHints::forServer(AdbProcess::ServerFault fault)
{
    switch (fault) {
    case AdbProcess::ServerUnreachable:
        return make(ServerUnreachable, {});
    case AdbProcess::ServerNotAdb:
        return make(ServerNotAdb, {});
    case AdbProcess::ServerAnswered:
        break;
    }
    return Hint();
}

QString AdbHints::serverAddress()
{
    // adb's own ways to name its server, in its order.
    const QString socket = qEnvironmentVariable("ADB_SERVER_SOCKET");
    if (!socket.isEmpty())
        return socket;
    QString host = qEnvironmentVariable("ANDROID_ADB_SERVER_ADDRESS");
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    return QStringLiteral("%1:%2").arg(host).arg(AdbClient::serverPort());
}

AdbHints::Hint AdbServerWatch::afterPoll(const AdbProcess &poll, AdbProcess::ADB_EXEC_RESULT result)
{
    const AdbProcess::ServerFault fault = poll.serverFault();
    if (result == AdbProcess::ADB_SUCCESS_EXEC || fault == AdbProcess::ServerAnswered) {
        m_inRow = 0;
        return AdbHints::Hint();
    }
    ++m_inRow;
    return m_inRow >= kPolls ? AdbHints::forServer(fault) : AdbHints::Hint();
}

AdbHints::Hint AdbHints::forPhone(const QString &serial, const QString &state)
{
    if (state == QLatin1String("unauthorized") || state == QLatin1String("authorizing"))
        return make(Unauthorized, {serial});
    if (state == QLatin1String("offline"))
        return make(Offline, {serial});
    if (state == QLatin1String("no permissions"))
        return make(NoPermission, {serial});
    return Hint();
}

QString AdbHints::selfConnectNote()
{
    return tr("QUIB+ connects by itself as soon as it can.");
}

AdbHints::Hint AdbHints::make(Kind kind, const QStringList &serials)
{
    Hint hint;
    hint.kind = kind;
    hint.serials = serials;
    const QString phones = serials.join(QStringLiteral(", "));
    switch (kind) {
    case AdbMissing:
        hint.title = tr("adb is not installed");
        //: "adb" and the command stay as they are.
        hint.text = tr("QUIB+ reaches the phone through adb, which was not found. Install Debian's adb package "
                       "(sudo apt install adb).");
        break;
    case Unauthorized:
        hint.title = tr("Allow USB debugging on the phone");
        //: %1: the phone's serial number (several are separated by commas). "Allow" and
        //: "Allow USB debugging?" quote the phone's own prompt: use the words Android shows
        //: in your language.
        hint.text = tr("The phone %1 waits for your permission: unlock it and tap \"Allow\" on its \"Allow USB "
                       "debugging?\" prompt.")
                        .arg(phones);
        break;
    case Offline:
        hint.title = tr("The phone is offline");
        //: %1: the phone's serial number (several are separated by commas).
        hint.text =
            tr("adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging "
               "off and on.")
                .arg(phones);
        break;
    case NoPermission:
        hint.title = tr("The phone cannot be opened");
        //: %1: the phone's serial number (several are separated by commas). The package's
        //: name stays as it is.
        hint.text = tr("This computer does not let you use the phone %1. Install Debian's "
                       "android-sdk-platform-tools-common package and plug the phone in again.")
                        .arg(phones);
        break;
    case ServerUnreachable:
        hint.title = tr("adb cannot reach its server");
        //: %1: where adb looks for its server, such as localhost:5037. "adb", "adb start-server"
        //: and the two variable names stay as they are.
        hint.text = tr("adb looks for its server at %1, and nothing answers there. Start it with "
                       "\"adb start-server\", or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.")
                        .arg(serverAddress());
        break;
    case ServerNotAdb:
        hint.title = tr("adb's server does not answer as adb");
        //: %1: where adb looks for its server, such as localhost:5037. "adb" and the variable
        //: name stay as they are.
        hint.text = tr("Something answers at %1, where adb looks for its server, but it is not an adb server. "
                       "Close the program that holds this port, or give adb another port with "
                       "ANDROID_ADB_SERVER_PORT.")
                        .arg(serverAddress());
        break;
    case None:
        break;
    }
    return hint;
}
