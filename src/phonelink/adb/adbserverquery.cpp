#include "phonelink/adb/adbserverquery.h"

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
    , m_outputCap(AdbWire::kMaxCommandOutput)
{}

AdbServerQuery::~AdbServerQuery()
{
    abort();
}

bool AdbServerQuery::awaitsServer() const
{
    if (m_done)
        return false;
    // A shell's status and packets come from the phone's side.
    return m_stage == Stage::TransportStatus || (!m_shell && m_stage != Stage::Connecting);
}

void AdbServerQuery::start()
{
    m_socket = new QTcpSocket(this);
    // The socket holds no more than one piece at a time: a flood waits in the
    // kernel (and holds its sender back) instead of piling up here.
    m_socket->setReadBufferSize(kReadChunk);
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
    takeIn();
}

// One piece of the reply: read, taken apart as far as it goes, and what is
// left of an unfinished part moved to the front once.
void AdbServerQuery::takeIn()
{
    if (m_pos > 0) {
        m_in.remove(0, m_pos);
        m_pos = 0;
    }
    m_in += m_socket->read(kReadChunk);
    while (!m_done && step()) {
    }
    // More than one piece came at once (the last bytes with the close): the
    // rest waits for the next turn of the loop.
    if (!m_done && m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &AdbServerQuery::onReadyRead, Qt::QueuedConnection);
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
    while (!m_done && m_socket->bytesAvailable() > 0)
        takeIn();
    if (m_done)
        return;
    if (m_stage == Stage::FailMessage) {
        refuse(m_in.mid(m_pos, kMaxMessage));
        return;
    }
    // An adb server answers every request with a status before it closes.
    if (m_stage == Stage::TransportStatus || (m_stage == Stage::ServiceStatus && !m_shell))
        m_notAdb = true;
    m_err += "adb server closed the connection\n";
    finish(Failed);
}

// Takes the next part of the reply; false when more bytes are needed.
bool AdbServerQuery::step()
{
    const char *at = m_in.constData() + m_pos;
    const int have = m_in.size() - m_pos;
    switch (m_stage) {
    case Stage::Connecting:
        return false;
    case Stage::TransportStatus:
    case Stage::ServiceStatus: {
        if (have < 4)
            return false;
        const QByteArray status(at, 4);
        m_pos += 4;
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
        garbled("unexpected reply from adb server\n");
        return false;
    }
    case Stage::FailLength:
    case Stage::Length: {
        if (have < 4)
            return false;
        bool ok = false;
        m_expect = QByteArray(at, 4).toInt(&ok, 16);
        m_pos += 4;
        if (!ok || m_expect < 0) {
            garbled("unknown error\n");
            return false;
        }
        m_stage = m_stage == Stage::FailLength ? Stage::FailMessage : Stage::Payload;
        return true;
    }
    case Stage::FailMessage:
        if (have < qMin(m_expect, kMaxMessage))
            return false;
        refuse(QByteArray(at, qMin(m_expect, kMaxMessage)));
        return false;
    case Stage::Payload:
        if (have < m_expect)
            return false;
        m_out = "List of devices attached\n" + QByteArray(at, m_expect) + '\n';
        m_exitCode = 0;
        finish(Answered);
        return false;
    case Stage::Packets: {
        if (have < 5)
            return false;
        const quint32 length = AdbWire::fromLe32(at + 1);
        if (length > kMaxPacket) {
            garbled("bad shell packet from adb server\n");
            return false;
        }
        const char id = at[0];
        // Output past the cap is refused when announced, not once gathered.
        if ((id == kStdout || id == kStderr) && !fits(length))
            return false;
        if (quint32(have) < 5 + length)
            return false;
        m_pos += 5 + int(length);
        if (id == kStdout) {
            m_out.append(at + 5, int(length));
        } else if (id == kStderr) {
            m_err.append(at + 5, int(length));
        } else if (id == kExit) {
            m_exitCode = length == 0 ? 1 : quint8(at[5]);
            finish(Answered);
            return false;
        }
        return true;
    }
    }
    return false;
}

// Output is kept whole; a command that writes more than the cap fails, as no
// cut-off answer of it could be trusted.
bool AdbServerQuery::fits(quint32 length)
{
    if (qint64(m_out.size()) + m_err.size() + length <= m_outputCap)
        return true;
    m_err += QByteArray("the command's output exceeds ") + QByteArray::number(m_outputCap) + " bytes\n";
    finish(Failed);
    return false;
}

void AdbServerQuery::garbled(const QByteArray &reason)
{
    m_notAdb = true;
    m_err = reason;
    finish(Failed);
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
