#include "phonelink/adb/adbserverquery.h"

#include "foundation/util/bytecap.h"
#include "phonelink/adb/adbclient.h"
#include "phonelink/adb/adbwire.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

// Longest server message we keep.
constexpr int kMaxMessage = 4096;
// adb's own packets are far smaller; a larger announced length is garbage.
constexpr quint32 kMaxPacket = 1024 * 1024;

enum PacketId : char { kStdout = 1, kStderr = 2, kExit = 3 };

bool serverIsLocal()
{
    // adb's own ways to name another server: then adb itself is asked.
    if (!qEnvironmentVariableIsEmpty("ADB_SERVER_SOCKET"))
        return false;
    const QString address = qEnvironmentVariable("ANDROID_ADB_SERVER_ADDRESS");
    return address.isEmpty() || address == QLatin1String("localhost") || QHostAddress(address).isLoopback();
}

} // namespace

bool AdbServerQuery::canAnswer(const QString &serial, const QStringList &args)
{
    if (!serverIsLocal())
        return false;
    if (args == QStringList{QStringLiteral("devices")} ||
        args == QStringList{QStringLiteral("devices"), QStringLiteral("-l")})
        return true;
    // A command for one phone; adb's own shell options are adb's to handle.
    return !serial.isEmpty() && args.size() >= 2 && args[0] == QLatin1String("shell") && !args[1].startsWith('-');
}

AdbServerQuery::AdbServerQuery(const QString &serial, const QStringList &args, QObject *parent)
    : QObject(parent)
    , m_serial(serial)
    , m_args(args)
    , m_shell(!args.isEmpty() && args[0] == QLatin1String("shell"))
{}

AdbServerQuery::~AdbServerQuery()
{
    abort();
}

void AdbServerQuery::start()
{
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &AdbServerQuery::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &AdbServerQuery::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &AdbServerQuery::onError);
    m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(AdbClient::serverPort()));
}

void AdbServerQuery::abort()
{
    m_done = true;
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->abort();
}

void AdbServerQuery::send(const QByteArray &request)
{
    m_socket->write(QByteArray::number(request.size(), 16).rightJustified(4, '0') + request);
}

void AdbServerQuery::onConnected()
{
    if (m_done)
        return;
    emit connected();
    if (m_done)
        return;
    if (m_shell) {
        m_stage = Stage::TransportStatus;
        send("host:transport:" + m_serial.toUtf8());
    } else {
        m_stage = Stage::ServiceStatus;
        send(m_args.size() > 1 ? "host:devices-l" : "host:devices");
    }
}

void AdbServerQuery::onReadyRead()
{
    if (m_done)
        return;
    m_in += m_socket->readAll();
    while (!m_done && step()) {
    }
}

void AdbServerQuery::onError()
{
    if (m_done)
        return;
    if (m_stage == Stage::Connecting) {
        if (m_socket->error() == QAbstractSocket::ConnectionRefusedError) {
            finish(Unreachable);
            return;
        }
        m_err = "cannot connect to adb server: " + m_socket->errorString().toUtf8() + '\n';
        finish(Failed);
        return;
    }
    // The last bytes may have come with the close.
    m_in += m_socket->readAll();
    while (!m_done && step()) {
    }
    if (m_done)
        return;
    if (m_stage == Stage::FailMessage) {
        refuse(m_in.left(kMaxMessage));
        return;
    }
    m_err += "adb server closed the connection\n";
    finish(Failed);
}

// Takes the next piece of the reply; false when more bytes are needed.
bool AdbServerQuery::step()
{
    switch (m_stage) {
    case Stage::Connecting:
        return false;
    case Stage::TransportStatus:
    case Stage::ServiceStatus: {
        if (m_in.size() < 4)
            return false;
        const QByteArray status = m_in.left(4);
        m_in.remove(0, 4);
        if (status == "OKAY") {
            if (m_stage == Stage::TransportStatus) {
                m_stage = Stage::ServiceStatus;
                send("shell,v2,raw:" + m_args.mid(1).join(' ').toUtf8());
            } else {
                m_stage = m_shell ? Stage::Packets : Stage::Length;
            }
            return true;
        }
        if (status == "FAIL") {
            m_failedAt = m_stage;
            m_stage = Stage::FailLength;
            return true;
        }
        m_err = "unexpected reply from adb server\n";
        finish(Failed);
        return false;
    }
    case Stage::FailLength:
    case Stage::Length: {
        if (m_in.size() < 4)
            return false;
        bool ok = false;
        m_expect = m_in.left(4).toInt(&ok, 16);
        m_in.remove(0, 4);
        if (!ok || m_expect < 0) {
            m_err = "unknown error\n";
            finish(Failed);
            return false;
        }
        m_stage = m_stage == Stage::FailLength ? Stage::FailMessage : Stage::Payload;
        return true;
    }
    case Stage::FailMessage:
        if (m_in.size() < qMin(m_expect, kMaxMessage))
            return false;
        refuse(m_in.left(qMin(m_expect, kMaxMessage)));
        return false;
    case Stage::Payload:
        if (m_in.size() < m_expect)
            return false;
        m_out = "List of devices attached\n" + m_in.left(m_expect) + '\n';
        m_exitCode = 0;
        finish(Answered);
        return false;
    case Stage::Packets: {
        if (m_in.size() < 5)
            return false;
        const quint32 length = AdbWire::fromLe32(m_in.constData() + 1);
        if (length > kMaxPacket) {
            m_err += "bad shell packet from adb server\n";
            finish(Failed);
            return false;
        }
        if (quint32(m_in.size()) < 5 + length)
            return false;
        const char id = m_in.at(0);
        const QByteArray data = m_in.mid(5, int(length));
        m_in.remove(0, 5 + int(length));
        if (id == kStdout) {
            appendCapped(m_out, data, AdbWire::kMaxCommandOutput);
        } else if (id == kStderr) {
            appendCapped(m_err, data, AdbWire::kMaxCommandOutput);
        } else if (id == kExit) {
            m_exitCode = data.isEmpty() ? 1 : quint8(data.at(0));
            finish(Answered);
            return false;
        }
        return true;
    }
    }
    return false;
}

void AdbServerQuery::refuse(const QByteArray &message)
{
    m_err = (message.trimmed().isEmpty() ? QByteArray("adb server refused the request") : message) + '\n';
    // A phone that does not speak the shell protocol: adb itself goes the old way.
    finish(m_failedAt == Stage::ServiceStatus && m_shell ? Refused : Failed);
}

void AdbServerQuery::finish(Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    emit finished(outcome);
}
