#include "phonelink/adb/adbclient.h"

#include "foundation/util/socketbacklog.h"
#include "phonelink/adb/adbwire.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTcpSocket>

#include <limits>

namespace {

constexpr int kMaxRequest = 1024;
// A sync SEND body lives in a 512-byte area with its terminating zero.
constexpr int kMaxSendBody = 511;
constexpr int kPushBlock = 65536;
// Longest server message we keep; the rest of a longer one is left unread.
constexpr int kMaxMessage = 4096;
// Shell replies are collected whole; a reply beyond this is a misbehaving server.
constexpr int kMaxReply = 32 * 1024 * 1024;
constexpr int kMaxEmptyReads = 11;

QMutex s_timeoutsMutex;
AdbClient::Timeouts s_timeouts;

using AdbWire::fromLe32;
using AdbWire::le32;

const QString kClosed = QStringLiteral("adb server closed the connection");
const QString kNoReply = QStringLiteral("no reply from adb server");

// Ends each part of the device-properties reply, on a line of its own.
constexpr char kPartEnd[] = "--quib-part-end--";

} // namespace

AdbClient::Timeouts AdbClient::timeouts()
{
    QMutexLocker lock(&s_timeoutsMutex);
    return s_timeouts;
}

void AdbClient::setTimeouts(const Timeouts &timeouts)
{
    QMutexLocker lock(&s_timeoutsMutex);
    s_timeouts = timeouts;
}

AdbClient::AdbClient(const QString &serial, int port, int stallMs)
    : m_serial(serial)
    , m_port(port)
    , m_stallMs(stallMs >= 0 ? stallMs : timeouts().stallMs)
{
    if (port == kDefaultPort)
        m_port = serverPort();
}

int AdbClient::serverPort()
{
    bool ok = false;
    const int env = qEnvironmentVariable("ANDROID_ADB_SERVER_PORT").toInt(&ok);
    return ok && env > 0 && env <= 65535 ? env : kDefaultPort;
}

AdbClient::~AdbClient()
{
    dropSocket();
}

void AdbClient::dropSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnectFromHost();
    delete m_socket;
    m_socket = nullptr;
}

// The longest the next wait may take: the caller's cap, but never past the
// point where the request has gone too long without progress, nor past the
// end of an install.
int AdbClient::remainingMs(int cap) const
{
    qint64 left = m_progress.remainingTime();
    for (const QDeadlineTimer &bound : {m_request, m_overall}) {
        const qint64 other = bound.remainingTime();
        if (left < 0 || (other >= 0 && other < left))
            left = other;
    }
    if (left < 0) // forever
        return cap;
    if (cap < 0)
        return int(left);
    return int(qMin<qint64>(cap, left));
}

void AdbClient::progressed()
{
    m_progress = QDeadlineTimer(m_stallMs);
}

bool AdbClient::fail(const QString &reason)
{
    m_error = reason;
    m_failed = true;
    return false;
}

// A transfer's bytes sit in the connection until the server takes them in (it
// does so as fast as the phone does): while that backlog shrinks, the transfer
// moves, although nothing arrives.
bool AdbClient::backlogMoved()
{
    if (!m_installing || !m_socket)
        return false;
    const qint64 backlog = SocketBacklog::ofSocket(m_socket->socketDescriptor());
    if (backlog < 0 || backlog == m_backlog)
        return false;
    m_backlog = backlog;
    progressed();
    return true;
}

bool AdbClient::outOfTime() const
{
    return m_progress.hasExpired() || m_request.hasExpired() || m_overall.hasExpired();
}

// Which bound a request that ran out of time met.
QString AdbClient::timeoutReason() const
{
    QString bound;
    if (m_overall.hasExpired())
        bound = QStringLiteral("the transfer went on for over %1 s").arg(m_overallMs / 1000.0);
    else if (m_request.hasExpired())
        bound = QStringLiteral("still going after %1 s").arg(timeouts().requestMs / 1000.0);
    else
        bound = QStringLiteral("nothing moved for %1 s").arg(m_stallMs / 1000.0);
    return QStringLiteral("adb request timed out: ") + bound;
}

bool AdbClient::timeUp()
{
    m_timedOut = true;
    return fail(timeoutReason());
}

// Why a read ended short.
QString AdbClient::readFailure() const
{
    if (m_timedOut || outOfTime())
        return timeoutReason();
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return kClosed;
    return kNoReply;
}

bool AdbClient::writeAll(const QByteArray &data)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(kClosed);
    if (m_socket->write(data) != data.size())
        return fail(QStringLiteral("cannot write to adb server"));
    const int writeMs = timeouts().writeMs;
    while (m_socket->bytesToWrite() > 0) {
        const int wait = remainingMs(writeMs);
        if (wait <= 0 || !m_socket->waitForBytesWritten(wait)) {
            if (m_socket->state() == QAbstractSocket::ConnectedState)
                return timeUp();
            return fail(kClosed);
        }
        progressed();
    }
    return true;
}

bool AdbClient::writex(const char *buffer, int length)
{
    if (length < 0)
        return false;
    return writeAll(QByteArray::fromRawData(buffer, length));
}

bool AdbClient::sendRequest(const QString &payload)
{
    const QByteArray utf8 = payload.toUtf8();
    if (utf8.isEmpty() || utf8.size() > kMaxRequest)
        return false;
    const QByteArray head = QByteArray::number(utf8.size(), 16).rightJustified(4, '0');
    return writeAll(head) && writeAll(utf8);
}

// Reads up to length bytes; how many arrived. Bytes the server sent before it
// closed still count: a reply and its close often come in one segment.
int AdbClient::readUpTo(char *buffer, int length, int timeout, int *emptyReads)
{
    int got = 0;
    *emptyReads = 0;
    while (got < length) {
        if (m_socket->bytesAvailable() == 0) {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                break;
            const int wait = remainingMs(timeout);
            if (wait <= 0)
                break;
            m_socket->waitForReadyRead(wait);
        }
        const qint64 n = m_socket->read(buffer + got, length - got);
        if (n > 0) {
            got += int(n);
            progressed();
            continue;
        }
        if (n < 0 || (m_socket->state() != QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0))
            break;
        // A transfer whose bytes the server is still taking in has not stalled.
        if (backlogMoved())
            continue;
        if (++*emptyReads >= kMaxEmptyReads)
            break;
    }
    return got;
}

// The message after "FAIL" and its length: what has arrived of it, read once.
// A server that announces more than it sends is not waited for again and again.
QString AdbClient::readFailMessage(int length)
{
    if (length <= 0)
        return {};
    if (m_socket->bytesAvailable() == 0 && m_socket->state() == QAbstractSocket::ConnectedState) {
        const int wait = remainingMs(timeouts().statusMs);
        if (wait > 0)
            m_socket->waitForReadyRead(wait);
    }
    const QByteArray message = m_socket->read(qMin(length, kMaxMessage));
    if (!message.isEmpty())
        progressed();
    return QString::fromUtf8(message);
}

bool AdbClient::readx(char *buffer, int length, int timeout)
{
    if (!m_socket || length < 0)
        return false;
    if (m_socket->state() != QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0)
        return false;
    int empty = 0;
    const int got = readUpTo(buffer, length, timeout, &empty);
    if (empty > 1)
        qDebug().noquote() << "AdbClient::readx"
                           << QStringLiteral("tried %1 times @ timeout %2").arg(empty).arg(timeout);
    if (got < length) {
        qDebug().noquote() << "AdbClient::readx" << QStringLiteral("read %1 / %2").arg(got).arg(length);
        return false;
    }
    return true;
}

bool AdbClient::adb_status()
{
    const int statusMs = timeouts().statusMs;
    char status[4];
    if (!readx(status, 4, statusMs))
        return fail(readFailure());
    const QByteArray head(status, 4);
    if (head == "OKAY")
        return true;
    if (head != "FAIL")
        return fail(QStringLiteral("unexpected reply from adb server"));
    char digits[4];
    if (!readx(digits, 4, statusMs))
        return fail(readFailure());
    bool ok = false;
    const int length = QByteArray(digits, 4).toInt(&ok, 16);
    if (!ok || length < 0)
        return fail(QStringLiteral("unknown error"));
    const QString message = readFailMessage(length);
    qDebug().noquote() << "AdbClient::adb_status" << QStringLiteral("adb_err: '%1'").arg(message);
    // A refusal without words still needs one for whoever reports it.
    return fail(message.isEmpty() ? QStringLiteral("adb server refused the request") : message);
}

bool AdbClient::adb_connect(const QString &service)
{
    qDebug().noquote() << "AdbClient::adb_connect" << QStringLiteral("adb_connect <%1>").arg(service);
    m_failed = false;
    const int length = service.toUtf8().size();
    if (length < 1 || length > kMaxRequest)
        return fail(QStringLiteral("adb request must be 1 to %1 bytes long").arg(kMaxRequest));
    dropSocket();
    const Timeouts t = timeouts();
    m_timedOut = false;
    m_backlog = -1;
    m_request = m_installing ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(t.requestMs);
    if (m_installing) {
        // One clock runs through a transfer's requests: a new connection is no
        // progress, and one after the clock ran out is not tried.
        if (outOfTime())
            return timeUp();
    } else {
        progressed();
    }
    m_socket = new QTcpSocket;
    m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(m_port), QIODevice::ReadWrite);
    const int connectMs = remainingMs(t.connectMs);
    if (connectMs <= 0 || !m_socket->waitForConnected(connectMs)) {
        m_socket->abort();
        delete m_socket;
        m_socket = nullptr;
        return fail(QStringLiteral("cannot connect to adb host"));
    }
    bool ok = true;
    if (!service.startsWith(QLatin1String("host")))
        ok = sendRequest(m_serial.isEmpty() ? QStringLiteral("host:transport-any")
                                            : QStringLiteral("host:transport:") + m_serial) &&
             adb_status();
    ok = ok && sendRequest(service) && adb_status();
    if (!ok) {
        dropSocket();
        return false;
    }
    return true;
}

QByteArray AdbClient::adb_cmd(const QString &service, int timeout)
{
    if (!adb_connect(service))
        return {};
    QByteArray reply;
    bool failed = false;
    for (;;) {
        if (m_socket->bytesAvailable() > 0) {
            reply += m_socket->read(qMin<qint64>(m_socket->bytesAvailable(), kMaxReply + 1 - reply.size()));
            progressed();
            if (reply.size() > kMaxReply) {
                fail(QStringLiteral("adb reply too long"));
                failed = true;
                break;
            }
            continue;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            break; // the server closes at the end of the service
        const int wait = remainingMs(timeout);
        if (wait > 0 && m_socket->waitForReadyRead(wait))
            continue;
        if (m_socket->bytesAvailable() > 0 || m_socket->state() != QAbstractSocket::ConnectedState)
            continue;
        if (timeout >= 0 && !m_progress.hasExpired() && !m_request.hasExpired() && !m_overall.hasExpired())
            break; // the caller's own limit: what arrived is the reply
        timeUp();
        failed = true;
        break;
    }
    if (failed) {
        qDebug().noquote() << "AdbClient::adb_cmd" << m_error;
        dropSocket();
        return {};
    }
    const int zero = reply.indexOf('\0');
    qDebug().noquote()
        << "AdbClient::adb_cmd"
        << QStringLiteral("adb_cmd got: '%1'").arg(QString::fromLatin1(zero < 0 ? reply : reply.left(zero)));
    return reply;
}

bool AdbClient::readSyncReply(QString *message, bool *okay)
{
    *okay = false;
    const int statusMs = timeouts().statusMs;
    char head[8];
    if (!readx(head, 8, statusMs))
        return fail(readFailure());
    const QByteArray id(head, 4);
    if (id == "OKAY") {
        *okay = true;
        return true;
    }
    if (id != "FAIL")
        return fail(QStringLiteral("unknown error"));
    *message = readFailMessage(int(qMin<quint32>(fromLe32(head + 4), kMaxMessage)));
    return true;
}

// A transfer (a push, an install) ends once it has moved nothing for the
// transfer stall bound, and at the latest after the install bound plus the
// time its file may take at the slowest rate we still call moving; the bounds
// are lifted for the object's later requests whatever way it returns. Nested
// in an install, a push runs under the install's bounds.
struct AdbClient::TransferBound
{
    TransferBound(AdbClient *c, qint64 bytes)
        : client(c->m_installing ? nullptr : c)
        , savedStallMs(c->m_stallMs)
    {
        if (!client)
            return;
        const Timeouts t = timeouts();
        const qint64 total = t.installMs + bytes * t.installMsPerMiB / (1024 * 1024);
        client->m_overallMs = total;
        client->m_overall = QDeadlineTimer(total);
        client->m_installing = true;
        client->m_stallMs = t.transferStallMs;
        client->m_request = QDeadlineTimer(QDeadlineTimer::Forever);
        client->progressed();
    }
    ~TransferBound()
    {
        if (!client)
            return;
        client->m_overall = QDeadlineTimer(QDeadlineTimer::Forever);
        client->m_installing = false;
        client->m_stallMs = savedStallMs;
    }
    AdbClient *client;
    int savedStallMs;
};

bool AdbClient::adb_push(const QString &localPath, const QString &remotePath, QString *errorOut, int mode)
{
    auto setOut = [errorOut](const QString &text) {
        if (errorOut)
            *errorOut = text;
    };
    m_failed = false;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "AdbClient::adb_push"
                           << "cannot read local file!" << localPath;
        setOut(QStringLiteral("cannot read local file"));
        return fail(QStringLiteral("cannot read local file"));
    }
    const QByteArray body = remotePath.toUtf8() + ',' + QByteArray::number(mode);
    if (body.size() > kMaxSendBody) {
        setOut(QStringLiteral("remote path too long"));
        return fail(QStringLiteral("remote path too long"));
    }
    const TransferBound bound(this, file.size());
    if (!adb_connect(QStringLiteral("sync:"))) {
        file.close();
        setOut(QStringLiteral("sync failed: ") + m_error);
        return false;
    }

    bool ok = writeAll("SEND" + le32(quint32(body.size()))) && writeAll(body);
    QByteArray block(kPushBlock, '\0');
    while (ok) {
        const qint64 n = file.read(block.data(), kPushBlock);
        if (n < 0) {
            // A file that cannot be read whole must not reach the phone as if it were.
            ok = fail(QStringLiteral("cannot read local file"));
            break;
        }
        if (n == 0)
            break;
        ok = writeAll("DATA" + le32(quint32(n)) + QByteArray::fromRawData(block.constData(), int(n)));
    }
    file.close();

    if (ok)
        ok = writeAll("DONE" + le32(quint32(QDateTime::currentSecsSinceEpoch())));
    if (ok) {
        // Only the phone's OKAY says the file arrived whole.
        bool okay = false;
        QString message;
        if (!readSyncReply(&message, &okay))
            ok = false;
        else if (!okay)
            ok = fail(message.isEmpty() ? QStringLiteral("the phone refused the file") : message);
    }
    if (!ok) {
        qDebug().noquote() << "AdbClient::adb_push" << QStringLiteral("_adb_error: '%1'").arg(m_error);
        setOut(m_error);
    }
    // The push's outcome is decided: its goodbye failing changes nothing.
    const QString error = m_error;
    const bool failedBefore = m_failed;
    writeAll("QUIT" + le32(0));
    m_error = error;
    m_failed = failedBefore;
    qDebug().noquote() << "AdbClient::adb_push"
                       << "push done";
    return ok;
}

bool AdbClient::init_tmpdir()
{
    static const char *const prepare[] = {
        "shell:mkdir /data/local;mkdir /data/local/tmp;chmod 777 /data/local/tmp",
        "shell:mkdir /data/local/tmp/local;mkdir /data/local/tmp/local/tmp;chmod 777 /data/local/tmp/local/tmp",
        "shell:mkdir /data/local/tmp/desktop_icon;chmod 777 /data/local/tmp/desktop_icon",
    };
    static const struct
    {
        const char *tag;
        const char *folder;
    } candidates[] = {
        {"shell:echo > /data/local/tmp/.adb_client_tag; echo TAG_RET=$?", "/data/local/tmp"},
        {"shell:echo > /data/local/.adb_client_tag; echo TAG_RET=$?", "/data/local"},
    };
    // The replies of the preparation do not matter; within an install its
    // clock does: once it has run out, the install ends here.
    for (const char *command : prepare) {
        adb_cmd(QString::fromLatin1(command));
        if (m_installing && outOfTime())
            return timeUp();
    }
    QString found;
    for (const auto &candidate : candidates) {
        if (adb_cmd(QString::fromLatin1(candidate.tag)).contains("TAG_RET=0")) {
            found = QString::fromLatin1(candidate.folder);
            break;
        }
        if (m_installing && outOfTime())
            return timeUp();
    }
    if (found.isEmpty()) {
        qDebug().noquote() << "AdbClient::init_tmpdir"
                           << "cannot find valid tmp dir!";
        // The last request's own failure says more, when there was one.
        return fail(m_failed ? m_error : QStringLiteral("no writable folder on the phone"));
    }
    m_tmpdir = found;
    qDebug().noquote() << "AdbClient::init_tmpdir" << QStringLiteral("found tmpdir '%1'").arg(m_tmpdir);
    return true;
}

QByteArray AdbClient::pm(const QString &command, int timeout)
{
    return adb_cmd(QStringLiteral("shell:/system/bin/pm ") + command, timeout);
}

bool AdbClient::adb_install(const QString &localApk, const QString &options, QString *errorOut)
{
    const qint64 bytes = QFileInfo(localApk).size();
    const TransferBound bound(this, bytes);

    if (m_tmpdir.isEmpty() && !init_tmpdir()) {
        if (errorOut)
            *errorOut = QStringLiteral("init temp dir failed: ") + m_error;
        return false;
    }
    const QString remote = QStringLiteral("%1/test.apk").arg(m_tmpdir);
    if (!adb_push(localApk, remote, errorOut, 420)) {
        qDebug().noquote() << "AdbClient::adb_install" << QStringLiteral("cannot push apk file to '%1'!").arg(remote);
        return false;
    }
    // The package manager says nothing until it is done, and checking a large
    // package takes a phone a while: it may be silent for the stall bound and
    // a moment per MiB of the package, within the install's own bound.
    const Timeouts t = timeouts();
    m_stallMs = int(qMin<qint64>(t.transferStallMs + bytes * t.installSilenceMsPerMiB / (1024 * 1024),
                                 std::numeric_limits<int>::max()));
    const QByteArray reply = pm(QStringLiteral("install %1 %2").arg(options, remote), -1);
    m_stallMs = t.transferStallMs;
    bool ok = reply.contains("Success");
    if (!ok && m_failed) {
        if (errorOut)
            *errorOut = m_error;
        qDebug().noquote() << "AdbClient::adb_install" << QStringLiteral("_adb_error: '%1'").arg(m_error);
        const QString error = m_error;
        // Clean-up gets a moment of its own: the install's clock may be spent.
        m_overall = QDeadlineTimer(timeouts().statusMs * kMaxEmptyReads);
        progressed();
        adb_cmd(QStringLiteral("shell:rm %1").arg(remote));
        m_error = error;
        m_failed = true;
        return false;
    }
    if (!ok) {
        fail(parseInstallFailure(reply));
        qDebug().noquote() << "AdbClient::adb_install" << QStringLiteral("_adb_error: '%1'").arg(m_error);
        if (errorOut)
            *errorOut = m_error;
    }
    const QString error = m_error;
    adb_cmd(QStringLiteral("shell:rm %1").arg(remote));
    // The clean-up's own outcome is not the install's.
    m_error = error;
    m_failed = !ok;
    return ok;
}

// ---------------------------------------------------------------- readers

QStringList AdbClient::replyLines(const QByteArray &reply)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n"));
    return QString::fromUtf8(reply).split(breaks, Qt::SkipEmptyParts);
}

QString AdbClient::parseFirstLine(const QByteArray &reply)
{
    const QStringList lines = replyLines(reply);
    return lines.isEmpty() ? QString() : lines.first().simplified();
}

QString AdbClient::parseCpuArch(const QByteArray &reply)
{
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("CPU architecture")))
            continue;
        const QStringList parts = line.split(':', Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            return parts[1].simplified();
    }
    return {};
}

QString AdbClient::parseHardware(const QByteArray &reply)
{
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("Hardware")))
            continue;
        const QStringList parts = line.split(':', Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (!part.startsWith(QLatin1String("Hardware"))) {
                qDebug().noquote() << "name line:" << part;
                return part;
            }
        }
        return {};
    }
    return {};
}

QString AdbClient::parseLabelledValue(const QByteArray &reply, const QString &label)
{
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines) {
        if (!line.startsWith(label))
            continue;
        const QStringList parts = line.split(':', Qt::SkipEmptyParts);
        return parts.size() >= 2 ? parts[1].simplified() : QString();
    }
    return {};
}

QString AdbClient::parsePackageVersion(const QByteArray &reply)
{
    static const QLatin1String key("versionName=");
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && trimmed.startsWith(key))
            return trimmed.mid(key.size()).trimmed();
    }
    return {};
}

bool AdbClient::parseInstalled(const QByteArray &reply)
{
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines)
        if (line.trimmed().startsWith(QLatin1String("package:/")))
            return true;
    return false;
}

QString AdbClient::parseInstallFailure(const QByteArray &reply)
{
    const int start = reply.indexOf("Failure [");
    if (start < 0)
        return QStringLiteral("unknown error");
    const int from = start + 9;
    const int end = reply.indexOf(']', from);
    // "Failure []" names no reason either.
    if (end <= from)
        return QStringLiteral("unknown error");
    return QString::fromUtf8(reply.mid(from, end - from));
}

QString AdbClient::get_brand()
{
    return parseFirstLine(adb_cmd(QStringLiteral("shell:getprop ro.product.brand")));
}

QString AdbClient::get_model()
{
    return parseFirstLine(adb_cmd(QStringLiteral("shell:getprop ro.product.model")));
}

QString AdbClient::get_sdk()
{
    return parseFirstLine(adb_cmd(QStringLiteral("shell:getprop ro.build.version.sdk")));
}

QString AdbClient::get_cpu_arch()
{
    return parseCpuArch(adb_cmd(QStringLiteral("shell:cat /proc/cpuinfo")));
}

QString AdbClient::get_hardware()
{
    return parseHardware(adb_cmd(QStringLiteral("shell:cat /proc/cpuinfo")));
}

QString AdbClient::get_density()
{
    return parseLabelledValue(adb_cmd(QStringLiteral("shell:wm density")), QStringLiteral("Physical density"));
}

QString AdbClient::get_size()
{
    return parseLabelledValue(adb_cmd(QStringLiteral("shell:wm size")), QStringLiteral("Physical size"));
}

QString AdbClient::get_package_version(const QString &package)
{
    return parsePackageVersion(adb_cmd(QStringLiteral("shell:/system/bin/dumpsys package ") + package));
}

bool AdbClient::is_installed(const QString &package)
{
    return parseInstalled(pm(QStringLiteral("path ") + package, -1));
}

AdbClient::DeviceProperties AdbClient::get_device_properties()
{
    const QString end = QStringLiteral(";echo %1;").arg(QLatin1String(kPartEnd));
    const QString command = QStringLiteral("shell:getprop ro.product.brand") + end +
                            QStringLiteral("cat /proc/cpuinfo") + end + QStringLiteral("getprop ro.build.version.sdk") +
                            end + QStringLiteral("getprop ro.product.model") + end + QStringLiteral("wm density") +
                            end + QStringLiteral("wm size") + end;
    DeviceProperties properties;
    if (parseDeviceProperties(adb_cmd(command), &properties))
        return properties;
    // No answer at all: seven more questions would only wait seven times.
    if (m_failed)
        return properties;
    qDebug() << "AdbClient::get_device_properties one by one";
    properties.brand = get_brand();
    properties.hardware = get_hardware();
    properties.cpuArch = get_cpu_arch();
    properties.sdk = get_sdk();
    properties.model = get_model();
    properties.density = get_density();
    properties.size = get_size();
    return properties;
}

bool AdbClient::parseDeviceProperties(const QByteArray &reply, DeviceProperties *out)
{
    // Six parts, each ended by the mark alone on its line.
    QList<QByteArray> parts;
    QByteArray part;
    for (const QByteArray &line : reply.split('\n')) {
        if (line.trimmed() == kPartEnd) {
            parts << part;
            part.clear();
        } else {
            part += line + '\n';
        }
    }
    if (parts.size() != 6)
        return false;
    out->brand = parseFirstLine(parts[0]);
    out->hardware = parseHardware(parts[1]);
    out->cpuArch = parseCpuArch(parts[1]);
    out->sdk = parseFirstLine(parts[2]);
    out->model = parseFirstLine(parts[3]);
    out->density = parseLabelledValue(parts[4], QStringLiteral("Physical density"));
    out->size = parseLabelledValue(parts[5], QStringLiteral("Physical size"));
    return true;
}
