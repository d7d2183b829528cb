/*
 * Plays an adb server on localhost: Server accepts client sockets and owns the forward listeners,
 * and a Connection per client parses requests and answers from a shared State. A connection starts
 * in request mode, where a host service is answered directly or a transport is picked first; a
 * later service may then switch it to shell, sync or install parsing. State is shared with other
 * threads, so it is read and changed under its mutex, while handlers, providers and signals run
 * after the mutex is released. Planned faults change how a reply leaves, or replace it.
 * ShellSession lets a handler write shell output from another thread by queueing it to the
 * connection's thread.
 */
#include "support/phonesim/phonesimserver.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace PhoneSim {

namespace {

// Bounds on what a client may announce, as a real adbd has them.
constexpr int kMaxSyncPath = 1024;
// Bounds sync DATA bodies and v2 shell packets alike, and is also the piece size in which RECV
// sends a file back.
constexpr quint32 kMaxSyncData = 64 * 1024;
// Checked before an install stream is accepted, because the whole package is gathered in memory
// before it is recorded.
constexpr qint64 kMaxInstallSize = 256 * 1024 * 1024;

// Lowest byte first, the order of lengths in sync and v2 shell packets: 65536 becomes 00 00 01 00.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// Eight bytes, lowest first, for transport ids and the wide fields of the newer stat reply.
QByteArray le64(quint64 v)
{
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// The caller must have checked that four bytes are there. Going through unsigned char keeps a byte
// such as 0x80 from being sign-extended and spoiling the higher bits.
quint32 readLe32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

// The length prefix of requests and host replies: 12 becomes "000c". Four digits hold lengths up
// to 65535.
QByteArray hex4(int n)
{
    return QByteArray::number(n, 16).rightJustified(4, '0');
}

// These words go to the client in device lists and get-state replies, so they have to match adb's
// own spelling.
QString stateName(PhoneState s)
{
    switch (s) {
    case PhoneState::Device:
        return QStringLiteral("device");
    case PhoneState::Unauthorized:
        return QStringLiteral("unauthorized");
    case PhoneState::Offline:
        return QStringLiteral("offline");
    }
    return QStringLiteral("unknown");
}

// "/data/local/tmp" gives "/data/local". A path whose last slash is the first character, or that
// has no slash, gives "/".
QString parentDir(const QString &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash <= 0)
        return QStringLiteral("/");
    return path.left(slash);
}

// Splits a command into words the way sh would for the simple commands the
// built-in shell knows: blanks separate, single and double quotes group.
QStringList shellWords(const QString &command)
{
    QStringList words;
    QString cur;
    // Remembers that a quote was opened in this word, so that an empty quoted word survives: a ""
    // b gives three words, not two.
    bool any = false;
    QChar quote;
    for (const QChar c : command) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                cur += c;
        } else if (c == '\'' || c == '"') {
            // A quote in the middle of a word doesn't end it: a"b c"d becomes the single word ab
            // cd. A quote left open runs to the end of the command.
            quote = c;
            any = true;
        } else if (c.isSpace()) {
            if (any || !cur.isEmpty())
                words << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    // The last word has no blank after it to push it, so it is added here.
    if (any || !cur.isEmpty())
        words << cur;
    return words;
}

} // namespace

// ---------------------------------------------------------------- ShellSession

ShellSession::ShellSession(QObject *parent, const QString &serial, const QString &command, bool v2)
    : QObject(parent)
    , m_serial(serial)
    , m_command(command)
    , m_v2(v2)
    , m_connection(parent)
{}

// The cast yields null once the connection is gone, which then counts as closed.
bool ShellSession::isOpen() const
{
    auto *c = qobject_cast<Connection *>(m_connection.data());
    return c && c->isOpen();
}

// Lets a handler that streams data see how much is still queued towards the client; 0 when the
// connection is gone.
qint64 ShellSession::unsent() const
{
    auto *c = qobject_cast<Connection *>(m_connection.data());
    return c ? c->unsent() : 0;
}

// The ids 1, 2 and 3 passed to post() are the packet ids of the v2 shell protocol: output, error
// output and exit code.
void ShellSession::writeStdout(const QByteArray &data)
{
    post(1, data);
}

void ShellSession::writeStderr(const QByteArray &data)
{
    post(2, data);
}

// The exit code travels as one byte, so 256 arrives as 0 and -1 as 255. The exit packet also ends
// the reply, and what is written afterwards is dropped in Connection::shellPost().
void ShellSession::finish(int exitCode)
{
    post(3, QByteArray(1, char(exitCode & 0xff)));
}

// Sockets belong to the connection's thread, so a call from elsewhere is queued there with its own
// copy of the data. Calls queued from one thread keep their order. With this as the context
// object, Qt drops the queued call if the session is destroyed first.
void ShellSession::post(int id, const QByteArray &data)
{
    if (QThread::currentThread() == thread())
        doPost(id, data);
    else
        QMetaObject::invokeMethod(
            this, [this, id, data]() { doPost(id, data); }, Qt::QueuedConnection);
}

void ShellSession::doPost(int id, const QByteArray &data)
{
    if (auto *c = qobject_cast<Connection *>(m_connection.data()))
        c->shellPost(id, data);
}

// ---------------------------------------------------------------- Server

Server::Server(std::shared_ptr<State> state, PhoneSimulator *owner)
    : m_state(std::move(state))
    , m_owner(owner)
{}

Server::~Server() = default;

// Returns the port in use, or 0 when binding fails. Port 0 lets the system choose a free one,
// which is why the real port is read back from the listener.
quint16 Server::listen(quint16 port)
{
    m_listener = new QTcpServer(this);
    connect(m_listener, &QTcpServer::newConnection, this, &Server::onNewConnection);
    if (!m_listener->listen(QHostAddress::LocalHost, port))
        return 0;
    return m_listener->serverPort();
}

// Must run in the server's own thread. The child list is copied first because deleting a child
// removes it from children(). The pointers kept beside it are cleared afterwards, as the listeners
// they named are gone.
void Server::shutdown()
{
    // Everything the thread owns goes in the thread, sockets and listeners alike.
    const QList<QObject *> kids = children();
    for (QObject *child : kids)
        delete child;
    m_listener = nullptr;
    m_forwardListeners.clear();
    m_pendingForwards.clear();
}

// One signal may stand for several waiting clients, so the loop runs until none is left. The
// number given to a connection is the one its recorded requests carry.
void Server::onNewConnection()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        int number;
        {
            QMutexLocker lock(&m_state->mutex);
            number = ++m_state->connections;
        }
        // The socket is taken from the listener, then becomes a child of its Connection, so it
        // dies with that object and not with the listener.
        socket->setParent(nullptr);
        auto *c = new Connection(socket, m_state, this, number);
        c->setParent(this);
    }
}

// Returns an empty text on success and the error otherwise, with the real port in bound. The
// listener map is touched in the server's thread without the mutex; the tunnel list beside it is
// shared and needs it.
QString Server::bindForward(const QString &serial, quint16 port, const QString &remote, quint16 *bound)
{
    const QString wanted = QStringLiteral("tcp:%1").arg(port);
    if (port != 0 && m_forwardListeners.contains(wanted)) {
        // A rebind moves the existing listener to the new target.
        QMutexLocker lock(&m_state->mutex);
        for (ForwardTunnel &t : m_state->forwards)
            if (t.local == wanted) {
                t.serial = serial;
                t.remote = remote;
            }
        *bound = port;
        return {};
    }
    // For port 0 the system picks the port, and the tunnel is stored under that one: if 40000 is
    // picked, its name is "tcp:40000", which is what killForward() looks for.
    auto *listener = new QTcpServer(this);
    if (!listener->listen(QHostAddress::LocalHost, port)) {
        const QString err = listener->errorString();
        delete listener;
        return QStringLiteral("cannot bind listener: %1").arg(err);
    }
    *bound = listener->serverPort();
    const QString local = QStringLiteral("tcp:%1").arg(*bound);
    m_forwardListeners.insert(local, listener);
    // The listener is captured because each tunnel has its own, and onForwardConnection() finds
    // the tunnel again from its port.
    connect(listener, &QTcpServer::newConnection, this, [this, listener]() { onForwardConnection(listener); });
    QMutexLocker lock(&m_state->mutex);
    m_state->forwards.append(ForwardTunnel{serial, local, remote});
    return {};
}

// False when no such listener exists. Connections accepted earlier outlive the listener, because
// onForwardConnection() made them children of the server.
bool Server::killForward(const QString &local)
{
    QTcpServer *listener = m_forwardListeners.take(local);
    if (!listener)
        return false;
    delete listener;
    QMutexLocker lock(&m_state->mutex);
    // Walking backwards keeps the remaining indexes right while entries are removed.
    for (int i = m_state->forwards.size() - 1; i >= 0; --i)
        if (m_state->forwards[i].local == local)
            m_state->forwards.removeAt(i);
    return true;
}

// An empty serial means the tunnels of every phone. The names are collected under the mutex and
// killed after it is released, since killForward() locks it again.
void Server::killAllForwards(const QString &serial)
{
    QStringList locals;
    {
        QMutexLocker lock(&m_state->mutex);
        for (const ForwardTunnel &t : m_state->forwards)
            if (serial.isEmpty() || t.serial == serial)
                locals << t.local;
    }
    for (const QString &l : locals)
        killForward(l);
}

// Takes away what hangs on a phone, in this order: forward tunnels, reverse tunnels with a signal
// for each, then the client connections that had chosen it. The entry in the phone list is not
// touched here.
void Server::unplug(const QString &serial)
{
    killAllForwards(serial);
    QList<ReverseTunnel> dropped;
    {
        QMutexLocker lock(&m_state->mutex);
        for (int i = m_state->reverses.size() - 1; i >= 0; --i) {
            // The walk goes backwards, so prepending puts the dropped tunnels back in the order in
            // which they were made.
            if (m_state->reverses[i].serial == serial)
                dropped.prepend(m_state->reverses.takeAt(i));
        }
    }
    // Signals go out after the mutex is released, so a slot that reads the shared state can lock
    // it.
    for (const ReverseTunnel &tunnel : dropped)
        reverseChanged(tunnel, false);
    const QList<Connection *> connections = findChildren<Connection *>(QString(), Qt::FindDirectChildrenOnly);
    for (Connection *c : connections)
        if (c->serial() == serial)
            c->drop();
}

// Emitted in the thread that handles the request; does nothing without an owner.
void Server::reverseChanged(const ReverseTunnel &tunnel, bool added)
{
    if (m_owner)
        emit m_owner->reverseTunnelChanged(tunnel, added);
}

// Connects a client of a forward tunnel with whatever stands for the phone's socket. The provider
// is looked up by serial and remote name joined with a line break, so two phones can offer the
// same name.
void Server::onForwardConnection(QTcpServer *listener)
{
    const QString local = QStringLiteral("tcp:%1").arg(listener->serverPort());
    while (QTcpSocket *socket = listener->nextPendingConnection()) {
        // Without this the socket would stay a child of the listener and be closed when the tunnel
        // is removed.
        socket->setParent(this);
        ForwardTunnel tunnel;
        AbstractSocketProvider provider;
        int waitMs = 0;
        {
            QMutexLocker lock(&m_state->mutex);
            for (const ForwardTunnel &t : m_state->forwards)
                if (t.local == local)
                    tunnel = t;
            provider = m_state->abstractProviders.value(tunnel.serial + '\n' + tunnel.remote);
            waitMs = m_state->forwardProviderWaitMs;
            // A tunnel connection is logged among the requests as well, for example
            // "forward-connect:tcp:40000;localabstract:x", with a number from the same counter as
            // the client connections.
            Request r;
            r.connection = ++m_state->connections;
            r.serial = tunnel.serial;
            r.payload = "forward-connect:" + local.toUtf8() + ";" + tunnel.remote.toUtf8();
            m_state->requests.append(r);
        }
        // No Connection object looks after this socket, so it has to delete itself once it is
        // closed.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        const QString key = tunnel.serial + '\n' + tunnel.remote;
        // While an earlier connection to the same target still waits, a new one queues behind it
        // even if the provider has appeared meanwhile; otherwise it would overtake and the
        // provider would get them in the wrong order. With a wait of 0 a missing provider closes
        // the socket at once.
        if (waitMs > 0 && (!provider || hasPendingForward(key)))
            awaitProvider(socket, key, waitMs);
        else if (provider)
            provider(socket);
        else
            socket->disconnectFromHost(); // nothing listens on the phone yet
    }
}

// Keeps the accepted socket open until a provider is registered or waitMs runs out. One timer,
// made on first use, polls every 5 ms for the whole queue.
void Server::awaitProvider(QTcpSocket *socket, const QString &key, int waitMs)
{
    m_pendingForwards.append(PendingForward{socket, key, QDeadlineTimer(waitMs)});
    if (!m_pendingPoll) {
        m_pendingPoll = new QTimer(this);
        connect(m_pendingPoll, &QTimer::timeout, this, &Server::servePendingForwards);
    }
    if (!m_pendingPoll->isActive())
        m_pendingPoll->start(5);
}

// Entries whose socket has vanished don't count, so a client that gave up doesn't hold back the
// next one.
bool Server::hasPendingForward(const QString &key) const
{
    for (const PendingForward &p : m_pendingForwards)
        if (p.key == key && p.socket)
            return true;
    return false;
}

// One pass over the queue in order of arrival: drops dead sockets, hands over those whose provider
// exists, closes the expired ones and keeps the rest. The index moves on only for an entry that
// stays.
void Server::servePendingForwards()
{
    QSet<QString> waiting; // keys whose earlier connection still waits
    for (int i = 0; i < m_pendingForwards.size();) {
        const PendingForward p = m_pendingForwards.at(i);
        if (!p.socket) {
            m_pendingForwards.removeAt(i);
            continue;
        }
        AbstractSocketProvider provider;
        // A key that already has a waiting connection isn't looked up again in this pass. If the
        // provider is registered between two entries of the same key, the second would otherwise
        // be served before the first; both now wait for the next tick.
        if (!waiting.contains(p.key)) {
            QMutexLocker lock(&m_state->mutex);
            provider = m_state->abstractProviders.value(p.key);
        }
        // The mutex was released with the block above, so the provider may lock the shared state
        // itself. The entry leaves the list before the call.
        if (provider) {
            m_pendingForwards.removeAt(i);
            provider(p.socket.data());
        } else if (p.deadline.hasExpired()) {
            m_pendingForwards.removeAt(i);
            p.socket->disconnectFromHost();
        } else {
            waiting.insert(p.key);
            ++i;
        }
    }
    // The timer is stopped, not deleted; awaitProvider() starts it again when needed.
    if (m_pendingForwards.isEmpty() && m_pendingPoll)
        m_pendingPoll->stop();
}

// ---------------------------------------------------------------- Connection

Connection::Connection(QTcpSocket *socket, std::shared_ptr<State> state, Server *server, int number)
    : m_socket(socket)
    , m_state(std::move(state))
    , m_server(server)
    , m_number(number)
{
    m_socket->setParent(this);
    // Turns off the gathering of small writes, so that single bytes sent by the dribble timer
    // aren't held back to be joined.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &Connection::onDisconnected);
    // One byte per millisecond while a reply is dribbled: 100 bytes take about a tenth of a
    // second.
    m_dribbleTimer.setInterval(1);
    connect(&m_dribbleTimer, &QTimer::timeout, this, &Connection::dribbleOne);
    connect(&m_trickleTimer, &QTimer::timeout, this, &Connection::trickleOne);
    // Bytes that came before the signal was connected raise no new readyRead. The read is queued
    // so that it runs after the creator has finished setting up this object.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &Connection::onReadyRead, Qt::QueuedConnection);
}

// Cuts the connection from the phone's side. The shell handler is told first, while its session
// still exists.
void Connection::drop()
{
    if (m_mode == Mode::Dead)
        return;
    if (m_session)
        emit m_session->closed();
    abortNow();
}

bool Connection::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState && m_mode != Mode::Dead;
}

// Counts both what Qt has yet to write and what a dribbled or coalesced reply still holds back.
qint64 Connection::unsent() const
{
    return m_socket->bytesToWrite() + m_pending.size();
}

void Connection::onReadyRead()
{
    // Trickling: the timer takes the bytes in, a few at a time.
    if (m_trickleBytes > 0)
        return;
    m_in += m_socket->readAll();
    parse();
}

// Takes in at most m_trickleBytes per tick and parses what has gathered, so a request may be seen
// in pieces over several ticks.
void Connection::trickleOne()
{
    // With its small buffer full, Qt stops looking at the socket; a wait of no
    // time makes it take in the next piece now.
    if (m_socket->bytesAvailable() == 0)
        m_socket->waitForReadyRead(0);
    const QByteArray chunk = m_socket->read(m_trickleBytes);
    if (chunk.isEmpty())
        return;
    m_in += chunk;
    parse();
}

// Tells a running shell handler that its client has gone, then lets the object delete itself once
// control is back in the event loop.
void Connection::onDisconnected()
{
    if (m_session)
        emit m_session->closed();
    m_mode = Mode::Dead;
    deleteLater();
}

// Repeats because one read may hold several messages, and a message may change the mode for the
// bytes after it, as a shell request followed by input does. A parser returns false when it needs
// more bytes or the connection is finished.
void Connection::parse()
{
    for (;;) {
        bool progressed = false;
        switch (m_mode) {
        case Mode::Request:
            progressed = parseRequest();
            break;
        case Mode::Sync:
            progressed = parseSync();
            break;
        case Mode::Shell:
            progressed = parseShellInput();
            break;
        case Mode::InstallStream:
            progressed = parseInstallStream();
            break;
        case Mode::Raw:
        case Mode::Dead:
            // Input after the end of a reply, or on a stalled connection, is thrown away so that
            // it can't pile up.
            m_in.clear();
            return;
        }
        if (!progressed)
            return;
    }
}

// A request is four hex digits of length and then the text: "000chost:version" is complete at 16
// bytes. With less, nothing is consumed and the next read tries again.
bool Connection::parseRequest()
{
    if (m_in.size() < 4)
        return false;
    bool ok = false;
    const int len = m_in.left(4).toInt(&ok, 16);
    // A prefix that isn't hex gives no way to find the next message, so the connection is cut
    // without a reply.
    if (!ok || len < 0) {
        abortNow();
        return false;
    }
    if (m_in.size() < 4 + len)
        return false;
    const QByteArray payload = m_in.mid(4, len);
    // Removed before handling, so that what is left in m_in belongs to the mode the handler may
    // switch to.
    m_in.remove(0, 4 + len);
    handleRequest(payload);
    return true;
}

// The serial is empty until a transport has been chosen, so host requests sent before that are
// logged without a phone.
void Connection::record(const QByteArray &payload)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->requests.append(Request{m_number, m_serial, payload});
}

// Applies the first planned fault whose prefix matches the key. True means the request has been
// dealt with and the caller must stop; false means it goes on, perhaps with a changed way of
// sending or receiving.
bool Connection::applyFault(const QString &key, bool syncFrame)
{
    Fault fault;
    {
        QMutexLocker lock(&m_state->mutex);
        for (auto &entry : m_state->faults) {
            // A count of 0 is used up and skipped, so a later entry with the same prefix can take
            // over. A negative count is never reduced and lasts for ever.
            if (entry.second.times == 0 || !key.startsWith(entry.first))
                continue;
            fault = entry.second;
            if (entry.second.times > 0)
                --entry.second.times;
            break;
        }
    }
    switch (fault.kind) {
    case Fault::None:
        return false;
    case Fault::Fail:
        // Host replies give the length in hex and sync replies in four binary bytes, so the
        // failure has to use the framing the client expects at this point.
        if (syncFrame)
            sendSyncFail(fault.message);
        else
            sendFail(fault.message);
        return true;
    case Fault::Close:
        abortNow();
        return true;
    case Fault::Stall:
        // The socket stays open but nothing is answered and further input is dropped, so the
        // client has to find out by its own timeout.
        m_mode = Mode::Dead;
        return true;
    case Fault::Dribble:
        // The request is handled as usual, but send() now stores the bytes for the timer.
        m_dribble = true;
        return false;
    case Fault::Trickle:
        // Qt's buffer and the kernel's stay small, so the client's writes wait
        // for the timer rather than land in a buffer at once.
        m_trickleBytes = qMax(1, fault.trickleBytes);
        m_socket->setReadBufferSize(m_trickleBytes);
        m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, qMax(4096, m_trickleBytes));
        m_trickleTimer.start(qMax(1, fault.trickleIntervalMs));
        return false;
    case Fault::ReplyAndClose:
        // Holds the whole reply back, so that finishReply() or replyEnd() sends it in one write
        // and closes straight after.
        m_coalesce = true;
        return false;
    case Fault::Mute:
        m_mute = true;
        return false;
    case Fault::Raw:
        // Sends the given bytes with no framing, then closes.
        send(fault.message);
        finishReply();
        return true;
    case Fault::RawStall:
        // As above, but the connection is left open and silent after the bytes.
        send(fault.message);
        m_mode = Mode::Dead;
        return true;
    }
    return false;
}

// The way out for replies, where the faults take effect. Coalescing is tested before dribbling:
// with both set, the reply is first gathered whole and finishReply() then starts the timer.
void Connection::send(const QByteArray &data)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState || m_mute)
        return;
    if (m_coalesce) {
        m_pending += data;
        return;
    }
    if (m_dribble) {
        m_pending += data;
        if (!m_dribbleTimer.isActive())
            m_dribbleTimer.start();
        return;
    }
    m_socket->write(data);
}

// Once the buffer is empty the timer stops, and the socket closes if finishReply() asked for that.
// The flush pushes each byte out on its own instead of leaving it for the event loop to join with
// the next.
void Connection::dribbleOne()
{
    if (m_pending.isEmpty()) {
        m_dribbleTimer.stop();
        if (m_closeWhenDrained)
            m_socket->disconnectFromHost();
        return;
    }
    m_socket->write(m_pending.left(1));
    m_socket->flush();
    m_pending.remove(0, 1);
}

// Failure in the host framing, with the length in hex. It ends the connection, so callers return
// right after it.
void Connection::sendFail(const QByteArray &message)
{
    send("FAIL" + hex4(message.size()) + message);
    finishReply();
}

// "OKAY", a hex length and the text: for "0029" the client reads "OKAY00040029". It doesn't close,
// so callers add finishReply().
void Connection::sendString(const QByteArray &data)
{
    send("OKAY" + hex4(data.size()) + data);
}

void Connection::sendSyncFail(const QByteArray &message)
{
    send("FAIL" + le32(quint32(message.size())) + message);
    finishReply();
}

// Ends a reply after which the connection has no further use. The mode turns to Raw so that later
// input is ignored, and the close waits for bytes that are still held back.
void Connection::finishReply()
{
    if (m_mode != Mode::Dead)
        m_mode = Mode::Raw;
    // Silent for good, and open, as an adb server that has stopped answering.
    if (m_mute)
        return;
    if (m_coalesce) {
        m_coalesce = false;
        const QByteArray all = m_pending;
        m_pending.clear();
        // The bytes that were held back for one write are put into the buffer again, to leave one
        // at a time.
        if (m_dribble) {
            m_pending = all;
            m_dribbleTimer.start();
        } else {
            m_socket->write(all);
        }
    }
    // Closing now would lose the bytes the timer hasn't sent yet, so dribbleOne() closes when it
    // has run dry.
    if (m_dribble && !m_pending.isEmpty()) {
        m_closeWhenDrained = true;
        return;
    }
    // Qt writes out what is already buffered before it closes, so the reply isn't cut short.
    m_socket->disconnectFromHost();
}

// For replies after which the connection normally stays open, such as a transport or a finished
// sync file. It closes only when a fault asked for reply and close.
void Connection::replyEnd()
{
    if (m_coalesce)
        finishReply();
}

// Closes at once and discards unsent bytes, unlike finishReply(). Deletion is deferred because
// callers are still running inside this object.
void Connection::abortNow()
{
    m_mode = Mode::Dead;
    m_socket->abort();
    deleteLater();
}

// ---------------------------------------------------------------- requests

void Connection::handleRequest(const QByteArray &payload)
{
    record(payload);
    const QString service = QString::fromUtf8(payload);
    if (applyFault(service))
        return;
    if (service.startsWith("host"))
        handleHost(service);
    else if (m_serial.isEmpty())
        sendFail("no transport selected");
    else
        handleService(payload);
}

QString Connection::resolveSerialPrefix(const QString &rest, QString *remainder) const
{
    // Serials may hold colons ("192.168.1.5:5555"); the longest known serial wins.
    QString best;
    {
        QMutexLocker lock(&m_state->mutex);
        for (const Phone &p : m_state->phones)
            if (rest.startsWith(p.serial + ':') && p.serial.size() > best.size())
                best = p.serial;
    }
    // For an unknown serial the text is cut at the first colon. With "ab:5" known, "ab:5:features"
    // splits into "ab:5" and "features"; if it is unknown, into "ab" and "5:features".
    if (best.isEmpty()) {
        const int colon = rest.indexOf(':');
        best = colon < 0 ? rest : rest.left(colon);
    }
    *remainder = rest.mid(best.size() + 1);
    return best;
}

// Checks a phone for a transport; returns the FAIL message or an empty text,
// and the chosen serial through m_serial.
QString Connection::selectTransport(const QString &which, bool withId)
{
    // On success this sends the OKAY itself, so the caller replies only to an error. The mutex is
    // held while chosen points into the phone list.
    QMutexLocker lock(&m_state->mutex);
    const Phone *chosen = nullptr;
    int index = 0;
    // Without a serial the choice must be clear: exactly one phone, or an error.
    if (which.isEmpty()) {
        if (m_state->phones.isEmpty())
            return QStringLiteral("no devices/emulators found");
        if (m_state->phones.size() > 1)
            return QStringLiteral("more than one device/emulator");
        chosen = &m_state->phones.first();
        index = 0;
    } else {
        for (int i = 0; i < m_state->phones.size(); ++i)
            if (m_state->phones[i].serial == which) {
                chosen = &m_state->phones[i];
                index = i;
            }
        if (!chosen)
            return QStringLiteral("device '%1' not found").arg(which);
    }
    if (chosen->state == PhoneState::Unauthorized)
        return QStringLiteral("device unauthorized.\nThis adb server's $ADB_VENDOR_KEYS is not set\n"
                              "Try 'adb kill-server' if that seems wrong.\n"
                              "Otherwise check for a confirmation dialog on your device.");
    if (chosen->state == PhoneState::Offline)
        return QStringLiteral("device offline");
    m_serial = chosen->serial;
    // The serial has been copied by now, so the mutex can go before the socket is written to.
    lock.unlock();
    // The id is the position in the list plus one, the same number that the long device list
    // prints as transport_id: the second phone gets 2.
    send(withId ? QByteArray("OKAY") + le64(quint64(index + 1)) : QByteArray("OKAY"));
    replyEnd();
    return {};
}

// Brings the forms of a host request to plain "host:..." first, so one chain of comparisons serves
// them. "host-serial:S:features" becomes "host:features" with S as the target.
void Connection::handleHost(const QString &serviceIn)
{
    QString service = serviceIn;
    QString hostSerial; // from "host-serial:S:"
    if (service.startsWith("host-serial:")) {
        QString rest;
        hostSerial = resolveSerialPrefix(service.mid(12), &rest);
        service = "host:" + rest;
    } else if (service.startsWith("host-local:") || service.startsWith("host-usb:")) {
        service = "host:" + service.mid(service.indexOf(':') + 1);
    }
    // A serial in the request wins over a transport chosen earlier. Both may be empty; phoneFor
    // then accepts the phone if it is the only one.
    const QString target = hostSerial.isEmpty() ? m_serial : hostSerial;

    // Copies the phone out, so the branches below can use it without holding the mutex.
    auto phoneFor = [this](const QString &serial, Phone *out) {
        QMutexLocker lock(&m_state->mutex);
        if (serial.isEmpty() && m_state->phones.size() == 1) {
            *out = m_state->phones.first();
            return true;
        }
        for (const Phone &p : m_state->phones)
            if (p.serial == serial) {
                *out = p;
                return true;
            }
        return false;
    };

    if (service == "host:version") {
        sendString("0029"); // 41: the only version adb 1.0.41 accepts
        finishReply();
    } else if (service == "host:kill") {
        sendOkay();
        finishReply();
    } else if (service == "host:devices" || service == "host:devices-l") {
        const bool longForm = service.endsWith("-l");
        QByteArray list;
        // Ids are counted from 1 in list order, to agree with selectTransport(). The mutex is
        // released before the finished text is sent.
        QMutexLocker lock(&m_state->mutex);
        int id = 0;
        for (const Phone &p : m_state->phones) {
            ++id;
            if (!longForm) {
                list += p.serial.toUtf8() + '\t' + stateName(p.state).toUtf8() + '\n';
                continue;
            }
            // adb pads the serial to 22 columns and separates with blanks.
            QByteArray line = p.serial.toUtf8().leftJustified(22, ' ') + ' ' + stateName(p.state).toUtf8();
            if (p.state == PhoneState::Device)
                line += " usb:1-" + QByteArray::number(id) + " product:" + p.product.toUtf8() +
                        " model:" + p.model.toUtf8() + " device:" + p.device.toUtf8();
            else
                line += " usb:1-" + QByteArray::number(id);
            line += " transport_id:" + QByteArray::number(id) + '\n';
            list += line;
        }
        lock.unlock();
        sendString(list);
        finishReply();
    } else if (service == "host:features") {
        Phone p;
        if (!phoneFor(target, &p)) {
            sendFail(QStringLiteral("device '%1' not found").arg(target).toUtf8());
            return;
        }
        sendString(p.features.join(',').toUtf8());
        finishReply();
    } else if (service == "host:get-state" || service == "host:get-serialno") {
        Phone p;
        if (!phoneFor(target, &p)) {
            sendFail(QStringLiteral("device '%1' not found").arg(target).toUtf8());
            return;
        }
        sendString(service.endsWith("state") ? stateName(p.state).toUtf8() : p.serial.toUtf8());
        finishReply();
    } else if (service.startsWith("host:wait-for-")) {
        Phone p;
        if (!phoneFor(target, &p) || p.state != PhoneState::Device) {
            m_mode = Mode::Dead; // a real server waits; nothing here will change that
            return;
        }
        // The first OKAY accepts the request, the second reports that the wait is over.
        send("OKAYOKAY");
        finishReply();
    } else if (service.startsWith("host:tport:")) {
        const QString which = service.mid(11);
        // A form other than "serial:" leaves the serial empty, which falls back to the rule of a
        // single phone.
        const QString serial = which.startsWith("serial:") ? which.mid(7) : QString();
        const QString err = selectTransport(serial, true);
        if (!err.isEmpty())
            sendFail(err.toUtf8());
    } else if (service.startsWith("host:transport")) {
        QString serial;
        // Forms such as "host:transport-any" name no serial and follow the same rule of a single
        // phone.
        if (service.startsWith("host:transport:"))
            serial = service.mid(15);
        const QString err = selectTransport(serial, false);
        if (!err.isEmpty())
            sendFail(err.toUtf8());
    } else if (service == "host:list-forward") {
        QByteArray list;
        QMutexLocker lock(&m_state->mutex);
        for (const ForwardTunnel &t : m_state->forwards)
            list += t.serial.toUtf8() + ' ' + t.local.toUtf8() + ' ' + t.remote.toUtf8() + '\n';
        lock.unlock();
        sendString(list);
        finishReply();
    } else if (service.startsWith("host:forward:")) {
        QString spec = service.mid(13);
        if (spec.startsWith("norebind:"))
            spec = spec.mid(9);
        // Without a semicolon the index is -1 and the two halves are meaningless; the check below
        // refuses the request before they are used.
        const int semi = spec.indexOf(';');
        const QString local = spec.left(semi);
        const QString remote = spec.mid(semi + 1);
        Phone p;
        if (semi < 0 || !local.startsWith("tcp:")) {
            sendFail("cannot parse forward spec");
            return;
        }
        if (!phoneFor(target, &p)) {
            sendFail(QStringLiteral("device '%1' not found").arg(target).toUtf8());
            return;
        }
        bool ok = false;
        // Port 0 is valid and asks for a free port. Text that isn't a number, or a port above
        // 65535, is refused before the cast to 16 bits.
        const uint port = local.mid(4).toUInt(&ok);
        if (!ok || port > 65535) {
            sendFail("cannot parse forward spec");
            return;
        }
        quint16 bound = 0;
        const QString err = m_server ? m_server->bindForward(p.serial, quint16(port), remote, &bound) : "no server";
        if (!err.isEmpty()) {
            sendFail(err.toUtf8());
            return;
        }
        send("OKAYOKAY");
        // A client that asked for port 0 has to be told which port it got, as a text with its
        // length: for 40000 the bytes are "000540000".
        if (port == 0)
            send(hex4(QByteArray::number(bound).size()) + QByteArray::number(bound));
        finishReply();
    } else if (service.startsWith("host:killforward-all")) {
        // With neither a serial nor a transport the target is empty, and the tunnels of every
        // phone go.
        if (m_server)
            m_server->killAllForwards(target);
        send("OKAYOKAY");
        finishReply();
    } else if (service.startsWith("host:killforward:")) {
        const QString local = service.mid(17);
        if (!m_server || !m_server->killForward(local)) {
            sendFail(QStringLiteral("listener '%1' not found").arg(local).toUtf8());
            return;
        }
        send("OKAYOKAY");
        finishReply();
    } else if (service.startsWith("host:connect:") || service.startsWith("host:disconnect:")) {
        const bool isConnect = service.startsWith("host:connect:");
        const QString address = service.mid(isConnect ? 13 : 16);
        // The handler is copied under the mutex and called without it, so it can change the shared
        // state, for example by adding a phone.
        ConnectHandler handler;
        {
            QMutexLocker lock(&m_state->mutex);
            handler = m_state->connectHandler;
        }
        QByteArray reply;
        if (handler)
            reply = handler(address, isConnect);
        else if (isConnect)
            reply = "failed to connect to '" + address.toUtf8() + "': Connection refused";
        else
            reply = "error: no such device '" + address.toUtf8() + "'";
        // A refused connection is also reported inside an OKAY reply: the client learns the
        // outcome from the text, not from the status.
        sendString(reply);
        finishReply();
    } else {
        sendFail(QStringLiteral("unknown host service '%1'").arg(serviceIn).toUtf8());
    }
}

// Handles services that run on the chosen phone. Some end with the reply; sync, shell and install
// streams instead change the mode, so that parse() treats the following bytes differently.
void Connection::handleService(const QByteArray &payload)
{
    const QString service = QString::fromUtf8(payload);
    if (service == "sync:") {
        sendOkay();
        replyEnd();
        m_mode = Mode::Sync;
    } else if (service.startsWith("shell:")) {
        handleShell(service.mid(6), false);
    } else if (service.startsWith("shell,")) {
        const int colon = service.indexOf(':');
        // For "shell,v2:ls" the options are the text between the comma and the first colon, here
        // just "v2". Later colons belong to the command.
        const QStringList args = service.mid(6, colon < 0 ? -1 : colon - 6).split(',');
        handleShell(colon < 0 ? QString() : service.mid(colon + 1), args.contains("v2"));
    } else if (service.startsWith("exec:")) {
        const QString command = service.mid(5);
        const QStringList words = shellWords(command);
        if (words.size() >= 5 && words[0] == "cmd" && words[1] == "package" && words[2] == "install") {
            // An install that gives its size with -S is followed by the package itself on the same
            // connection. Other exec commands run like a legacy shell command.
            const int s = words.indexOf("-S");
            if (s >= 0 && s + 1 < words.size()) {
                startInstallStream("cmd", command, words[s + 1].toLongLong());
                return;
            }
        }
        handleShell(command, false);
    } else if (service.startsWith("abb_exec:")) {
        // The arguments are separated by zero bytes and not blanks, so the raw payload is split;
        // blanks replace the zeros only for the install record.
        const QList<QByteArray> args = payload.mid(9).split('\0');
        const int s = args.indexOf("-S");
        if (args.size() >= 2 && args[0] == "package" && args[1] == "install" && s >= 0 && s + 1 < args.size()) {
            QByteArray joined = payload.mid(9);
            joined.replace('\0', ' ');
            startInstallStream("abb_exec", QString::fromUtf8(joined), args[s + 1].toLongLong());
        } else {
            sendFail("abb_exec: unsupported command");
        }
    } else if (service.startsWith("reverse:forward:")) {
        QString spec = service.mid(16);
        if (spec.startsWith("norebind:"))
            spec = spec.mid(9);
        const int semi = spec.indexOf(';');
        if (semi < 0) {
            sendFail("cannot parse reverse spec");
            return;
        }
        // The phone's side comes first in a reverse request and the computer's side second, the
        // other way round from a forward request.
        ReverseTunnel tunnel{m_serial, spec.left(semi), spec.mid(semi + 1)};
        {
            QMutexLocker lock(&m_state->mutex);
            // A phone has one target per socket name, so a new tunnel replaces an older one with
            // the same remote.
            for (int i = m_state->reverses.size() - 1; i >= 0; --i)
                if (m_state->reverses[i].serial == m_serial && m_state->reverses[i].remote == tunnel.remote)
                    m_state->reverses.removeAt(i);
            m_state->reverses.append(tunnel);
        }
        send("OKAYOKAY");
        finishReply();
        // Signalled after the tunnel is stored and the reply is handed over, so a slot that looks
        // up the tunnel finds it.
        if (m_server)
            m_server->reverseChanged(tunnel, true);
    } else if (service.startsWith("reverse:killforward-all")) {
        QList<ReverseTunnel> gone;
        {
            QMutexLocker lock(&m_state->mutex);
            for (int i = m_state->reverses.size() - 1; i >= 0; --i)
                if (m_state->reverses[i].serial == m_serial)
                    gone << m_state->reverses.takeAt(i);
        }
        send("OKAYOKAY");
        finishReply();
        // The entries have already left the list and the mutex is free when the slots hear of it.
        for (const ReverseTunnel &t : gone)
            if (m_server)
                m_server->reverseChanged(t, false);
    } else if (service.startsWith("reverse:killforward:")) {
        const QString remote = service.mid(20);
        ReverseTunnel gone;
        bool found = false;
        {
            QMutexLocker lock(&m_state->mutex);
            for (int i = m_state->reverses.size() - 1; i >= 0; --i)
                if (m_state->reverses[i].serial == m_serial && m_state->reverses[i].remote == remote) {
                    gone = m_state->reverses.takeAt(i);
                    found = true;
                }
        }
        if (!found) {
            sendFail(QStringLiteral("listener '%1' not found").arg(remote).toUtf8());
            return;
        }
        send("OKAYOKAY");
        finishReply();
        if (m_server)
            m_server->reverseChanged(gone, false);
    } else if (service == "reverse:list-forward") {
        QByteArray list;
        QMutexLocker lock(&m_state->mutex);
        // Unlike the forward list, this one is limited to the phone of the transport.
        for (const ReverseTunnel &t : m_state->reverses)
            if (t.serial == m_serial)
                list += t.serial.toUtf8() + ' ' + t.remote.toUtf8() + ' ' + t.local.toUtf8() + '\n';
        lock.unlock();
        sendString(list);
        finishReply();
    } else if (service.startsWith("tcpip:")) {
        sendOkay();
        send("restarting in TCP mode port: " + payload.mid(6) + "\n");
        finishReply();
    } else if (service.startsWith("localabstract:")) {
        AbstractSocketProvider provider;
        {
            QMutexLocker lock(&m_state->mutex);
            provider = m_state->abstractProviders.value(m_serial + '\n' + service);
        }
        if (!provider) {
            sendFail("closed");
            return;
        }
        sendOkay();
        // The rest of the connection belongs to the provider.
        m_mode = Mode::Dead;
        QTcpSocket *socket = m_socket;
        // Cuts the signals to this object, which would otherwise go on reading bytes meant for the
        // provider and delete itself on disconnect.
        socket->disconnect(this);
        // As a child of this connection the socket would be deleted along with it; under the
        // server it lives until it disconnects or the server shuts down.
        socket->setParent(m_server);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        m_socket = new QTcpSocket(this);
        provider(socket);
        deleteLater();
    } else {
        sendFail(QStringLiteral("unknown service '%1'").arg(service).toUtf8());
    }
}

// ---------------------------------------------------------------- shell

namespace {

// The built-in commands: enough of a phone's shell for the program's own
// commands (temporary folder, install, package queries, settings, am start).
ShellReply runBuiltin(State &s, const QString &serial, const QString &command)
{
    ShellReply reply;
    auto &fs = s.files[serial];
    int last = 0;
    const QStringList parts = command.split(';');
    for (const QString &partIn : parts) {
        QString part = partIn.trimmed();
        if (part.isEmpty())
            continue;
        // For "mkdir /no/x; echo $?" where /no is missing, mkdir fails with 1, the second part
        // becomes "echo 1" and prints it, and the whole command ends with 0.
        part.replace(QStringLiteral("$?"), QString::number(last));
        QStringList words = shellWords(part);
        QString redirect;
        for (int i = 0; i < words.size(); ++i) {
            if (words[i] == ">" && i + 1 < words.size()) {
                redirect = words[i + 1];
                // The operator and its target are taken out, and the index steps back because the
                // next word has moved into this place. Input redirections are dropped, since the
                // commands here read no input.
                words.erase(words.begin() + i, words.begin() + i + 2);
                --i;
            } else if (words[i].startsWith('<')) {
                words.removeAt(i);
                --i;
            }
        }
        if (words.isEmpty() && redirect.isEmpty())
            continue;
        // A command of the phone's answer table runs as it would alone.
        const ShellReply *known = nullptr;
        // The phone's own table comes before the shared one under the empty serial. Testing
        // through value() avoids creating empty tables for phones that have none.
        if (s.shell.value(serial).contains(part))
            known = &s.shell[serial][part];
        else if (s.shell.value(QString()).contains(part))
            known = &s.shell[QString()][part];
        // With a redirection the table is passed over and the built-in command supplies the output
        // for the file.
        if (known && redirect.isEmpty()) {
            reply.out += known->out;
            reply.err += known->err;
            last = known->exitCode;
            continue;
        }
        const QString cmd = words.value(0);
        // A full path works like the bare name: "/system/bin/pm" is treated as "pm".
        const QString name = cmd.section('/', -1);
        QByteArray out;
        QByteArray err;
        int code = 0;
        if (name == "echo" || cmd.isEmpty()) {
            out = words.mid(1).join(' ').toUtf8() + '\n';
        } else if (name == "mkdir") {
            for (const QString &d : words.mid(1)) {
                if (d.startsWith('-'))
                    continue;
                if (fs.contains(d)) {
                    err += "mkdir: '" + d.toUtf8() + "': File exists\n";
                    code = 1;
                } else if (!fs.contains(parentDir(d))) {
                    err += "mkdir: '" + d.toUtf8() + "': No such file or directory\n";
                    code = 1;
                } else {
                    // The octal 040000 marks the entry as a directory; the sync code tests those
                    // bits to refuse a file of the same name.
                    fs.insert(d, File{{}, 040771, 0});
                }
            }
        } else if (name == "chmod") {
            // Words from the third on are paths, after the command and the mode. Only their
            // existence is checked; the stored mode stays as it was.
            for (const QString &p : words.mid(2))
                if (!fs.contains(p)) {
                    err += "chmod: " + p.toUtf8() + ": No such file or directory\n";
                    code = 1;
                }
        } else if (name == "rm") {
            for (const QString &p : words.mid(1)) {
                if (p.startsWith('-'))
                    continue;
                if (!fs.remove(p)) {
                    err += "rm: " + p.toUtf8() + ": No such file or directory\n";
                    code = 1;
                }
            }
        } else if (name == "pm" && words.value(1) == "path") {
            const QString pkg = words.value(2);
            if (s.packages[serial].contains(pkg))
                out = "package:" + s.packages[serial][pkg].path.toUtf8() + '\n';
            else
                code = 1;
        } else if (name == "pm" && words.value(1) == "list" && words.value(2) == "packages") {
            for (const Package &p : s.packages[serial])
                out += "package:" + p.name.toUtf8() + '\n';
        } else if (name == "pm" && words.value(1) == "install") {
            const QString path = words.last();
            // The path must have been pushed or written before; its bytes are copied into the
            // record, so a later rm doesn't affect what was logged.
            if (!fs.contains(path)) {
                out = "Failure [INSTALL_FAILED_INVALID_URI]\n";
                code = 1;
            } else {
                s.installs.append(InstallRecord{serial, "pm", words.mid(2).join(' '), fs.value(path).data});
                out = s.installReply;
                code = out.contains("Success") ? 0 : 1;
                // The package appears on the phone only if the configured reply reports success
                // and a package to add was named.
                if (code == 0 && !s.installPackage.name.isEmpty())
                    s.packages[serial].insert(s.installPackage.name, s.installPackage);
            }
        } else if (name == "dumpsys" && words.value(1) == "package" && words.size() == 3) {
            const QString pkg = words.value(2);
            if (s.packages[serial].contains(pkg)) {
                const Package &p = s.packages[serial][pkg];
                out = "Packages:\n  Package [" + p.name.toUtf8() +
                      "] (3c2b1a0):\n    userId=10234\n    pkg=Package{1a2b3c " + p.name.toUtf8() +
                      "}\n    codePath=" + parentDir(p.path).toUtf8() +
                      "\n    versionCode=31010 minSdk=21 targetSdk=29\n    versionName=" + p.versionName.toUtf8() +
                      "\n    splits=[base]\n";
            }
        } else if (name == "settings" && words.value(1) == "put" && words.size() >= 5) {
            // nothing to print
        } else if (name == "am" && words.value(1) == "start") {
            out = "Starting: Intent { cmp=" + words.last().toUtf8() + " }\n";
        } else if (name == "getprop") {
            out = "\n";
        } else {
            err = "/system/bin/sh: " + cmd.toUtf8() + ": not found\n";
            code = 127;
        }
        if (!redirect.isEmpty()) {
            // Only standard output goes into the file; errors still reach the client. The output
            // is cleared afterwards in both cases, so it isn't shown as well.
            if (fs.contains(parentDir(redirect))) {
                fs.insert(redirect, File{out, 0100666, 0});
            } else {
                err += "/system/bin/sh: can't create " + redirect.toUtf8() + ": No such file or directory\n";
                code = 1;
            }
            out.clear();
        }
        reply.out += out;
        reply.err += err;
        last = code;
    }
    reply.exitCode = last;
    return reply;
}

} // namespace

// Looks for the answer in the phone's own table, then the shared table, then the first handler
// whose prefix matches, and last in the built-in commands.
void Connection::handleShell(const QString &command, bool v2)
{
    ShellHandler handler;
    ShellReply reply;
    bool fromTable = false;
    {
        QMutexLocker lock(&m_state->mutex);
        const auto &own = m_state->shell.value(m_serial);
        const auto &all = m_state->shell.value(QString());
        if (own.contains(command)) {
            reply = own.value(command);
            fromTable = true;
        } else if (all.contains(command)) {
            reply = all.value(command);
            fromTable = true;
        } else {
            for (const auto &h : m_state->shellHandlers)
                if (command.startsWith(h.first)) {
                    handler = h.second;
                    break;
                }
            if (!handler)
                reply = runBuiltin(*m_state, m_serial, command);
        }
    }
    sendOkay();
    // Must be set before a handler or reply writes, because shellPost() drops data in any other
    // mode.
    m_mode = Mode::Shell;
    m_shellV2 = v2;
    m_session = new ShellSession(this, m_serial, command, v2);
    // From here the handler runs the conversation and ends it through the session's finish(). It
    // is called after the mutex is released.
    if (handler) {
        handler(m_session);
        return;
    }
    Q_UNUSED(fromTable);
    if (!reply.out.isEmpty())
        shellPost(1, reply.out);
    if (!reply.err.isEmpty())
        shellPost(2, reply.err);
    // The exit code goes last because it ends the reply; output sent after it would be dropped.
    shellPost(3, QByteArray(1, char(reply.exitCode & 0xff)));
}

void Connection::shellPost(int id, const QByteArray &data)
{
    if (m_mode != Mode::Shell)
        return;
    if (m_shellV2) {
        // A v2 packet is the id, a four-byte length and the data: "hi" on standard output is 01 02
        // 00 00 00 68 69.
        send(char(id) + le32(quint32(data.size())) + data);
    } else if (id != 3) {
        send(data); // legacy shell: both streams raw, no exit code
    }
    if (id == 3)
        finishReply();
}

bool Connection::parseShellInput()
{
    // The legacy protocol has no packets, so whatever arrives is input for the command.
    if (!m_shellV2) {
        if (m_session && !m_in.isEmpty())
            emit m_session->stdinReceived(m_in);
        m_in.clear();
        return false;
    }
    if (m_in.size() < 5)
        return false;
    // The length follows the id byte. It is checked before waiting for the body, so an oversized
    // packet cuts the connection instead of filling memory.
    const quint32 len = readLe32(m_in.constData() + 1);
    if (len > kMaxSyncData) {
        abortNow();
        return false;
    }
    if (quint32(m_in.size()) < 5 + len)
        return false;
    const int id = quint8(m_in[0]);
    const QByteArray data = m_in.mid(5, int(len));
    m_in.remove(0, 5 + int(len));
    // Only id 0 carries input. Other packets, such as window size changes, are consumed and
    // ignored.
    if (id == 0 && m_session)
        emit m_session->stdinReceived(data);
    return true;
}

// ---------------------------------------------------------------- install

void Connection::startInstallStream(const QString &method, const QString &args, qint64 size)
{
    if (size < 0 || size > kMaxInstallSize) {
        sendFail("install: bad size");
        return;
    }
    sendOkay();
    m_mode = Mode::InstallStream;
    m_installMethod = method;
    m_installArgs = args;
    m_installSize = size;
    m_installData.clear();
}

bool Connection::parseInstallStream()
{
    const qint64 need = m_installSize - m_installData.size();
    // Takes no more than is still missing. The reply goes out once the full size is reached, so a
    // size of 0 is answered without waiting for data.
    const QByteArray take = m_in.left(int(qMin<qint64>(need, m_in.size())));
    m_installData += take;
    m_in.remove(0, take.size());
    if (m_installData.size() < m_installSize)
        return false;
    QByteArray reply;
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->installs.append(InstallRecord{m_serial, m_installMethod, m_installArgs, m_installData});
        reply = m_state->installReply;
        if (reply.contains("Success") && !m_state->installPackage.name.isEmpty())
            m_state->packages[m_serial].insert(m_state->installPackage.name, m_state->installPackage);
    }
    send(reply);
    finishReply();
    return false;
}

// ---------------------------------------------------------------- sync

bool Connection::parseSync()
{
    if (m_in.size() < 8)
        return false;
    const QByteArray id = m_in.left(4);
    const quint32 arg = readLe32(m_in.constData() + 4);
    quint32 bodyLen = 0;
    if (id == "DATA") {
        // Data is accepted only between SEND and DONE, and the size is refused from the header
        // alone, before the body is buffered.
        if (!m_sending || arg > kMaxSyncData) {
            record("sync:DATA too large or out of place");
            sendSyncFail("invalid data message");
            return false;
        }
        bodyLen = arg;
    } else if (id == "SEND" || id == "STAT" || id == "STA2" || id == "LST2" || id == "RECV" || id == "LIST" ||
               id == "RCV2" || id == "SND2") {
        if (arg > quint32(kMaxSyncPath)) {
            record("sync:" + id + " path too long");
            sendSyncFail("path too long");
            return false;
        }
        bodyLen = arg;
    }
    if (quint32(m_in.size()) < 8 + bodyLen)
        return false;
    const QByteArray body = m_in.mid(8, int(bodyLen));
    m_in.remove(0, 8 + int(bodyLen));
    handleSyncPacket(id, arg, body);
    // The handler may have ended the connection or changed the mode; false then keeps parse() from
    // going on with leftover bytes.
    return m_mode == Mode::Sync;
}

void Connection::handleSyncPacket(const QByteArray &id, quint32 arg, const QByteArray &body)
{
    if (id == "DATA") {
        // The pieces gather here, and the file becomes visible on the phone only at DONE.
        m_sendData += body;
        return;
    }
    if (id == "SEND") {
        record("sync:SEND " + body);
        // The body is the path, a comma and the mode in decimal: "/data/local/tmp/a,33188" is a
        // regular file with 0644. The last comma is used, so the path may contain others.
        const int comma = body.lastIndexOf(',');
        m_sendPath = QString::fromUtf8(comma < 0 ? body : body.left(comma));
        m_sendMode = comma < 0 ? 0100644 : body.mid(comma + 1).toUInt();
        m_sendData.clear();
        m_sending = true;
        return;
    }
    if (id == "DONE") {
        record("sync:DONE");
        if (!m_sending) {
            sendSyncFail("DONE without SEND");
            return;
        }
        m_sending = false;
        // The fault comes before the file is stored, so a failed push leaves the phone's files
        // unchanged.
        if (applyFault("sync:DONE:" + m_sendPath, true))
            return;
        QString error;
        {
            QMutexLocker lock(&m_state->mutex);
            auto &fs = m_state->files[m_serial];
            // The parent directory must exist and the target must not be a directory; otherwise
            // the push fails. The number that came with DONE is stored as the file's time.
            if (!fs.contains(parentDir(m_sendPath)))
                error = QStringLiteral("secure_mkdirs() failed: No such file or directory");
            else if (fs.contains(m_sendPath) && (fs.value(m_sendPath).mode & 0170000) == 040000)
                error = QStringLiteral("is a directory");
            else
                fs.insert(m_sendPath, File{m_sendData, m_sendMode, arg});
        }
        m_sendData.clear();
        if (!error.isEmpty()) {
            sendSyncFail(error.toUtf8());
            return;
        }
        // The mode stays Sync, so the client can push another file or ask for a stat over the same
        // connection.
        send("OKAY" + le32(0));
        replyEnd();
        return;
    }
    if (id == "STAT" || id == "STA2" || id == "LST2") {
        const QString path = QString::fromUtf8(body);
        record("sync:" + id + ' ' + body);
        // The three stat forms share the key "sync:STAT:", so one planned fault covers them.
        if (applyFault("sync:STAT:" + path, true))
            return;
        File f;
        bool exists;
        {
            QMutexLocker lock(&m_state->mutex);
            const auto &fs = m_state->files[m_serial];
            exists = fs.contains(path);
            f = fs.value(path);
        }
        // The old form has no error field: a missing file shows up as zeros in mode, size and
        // time, 16 bytes in all with the id.
        if (id == "STAT") {
            send("STAT" + le32(exists ? f.mode : 0) + le32(exists ? quint32(f.data.size()) : 0) +
                 le32(exists ? f.mtime : 0));
        } else {
            // The newer form reports a missing file through an error field, where 2 is ENOENT. The
            // reply is 72 bytes whether or not the file exists.
            QByteArray r = id + le32(exists ? 0 : 2);
            r += le64(exists ? 1 : 0) + le64(exists ? 1 : 0);                          // dev, ino
            r += le32(exists ? f.mode : 0) + le32(exists ? 1 : 0) + le32(0) + le32(0); // mode nlink uid gid
            r += le64(exists ? quint64(f.data.size()) : 0);
            r += le64(exists ? f.mtime : 0) + le64(exists ? f.mtime : 0) + le64(exists ? f.mtime : 0);
            send(r);
        }
        replyEnd();
        return;
    }
    if (id == "RECV") {
        const QString path = QString::fromUtf8(body);
        record("sync:RECV " + body);
        File f;
        bool exists;
        {
            QMutexLocker lock(&m_state->mutex);
            exists = m_state->files[m_serial].contains(path);
            f = m_state->files[m_serial].value(path);
        }
        if (!exists) {
            sendSyncFail("No such file or directory");
            return;
        }
        // A file of 150000 bytes goes out as pieces of 65536, 65536 and 18928. An empty file sends
        // no DATA, just the DONE below.
        for (int pos = 0; pos < f.data.size(); pos += int(kMaxSyncData))
            send("DATA" + le32(quint32(qMin<int>(int(kMaxSyncData), f.data.size() - pos))) +
                 f.data.mid(pos, int(kMaxSyncData)));
        send("DONE" + le32(0));
        replyEnd();
        return;
    }
    if (id == "LIST") {
        record("sync:LIST " + body);
        // An empty listing: the closing entry has the same size as a directory entry's header, so
        // 16 zero bytes follow the id.
        send("DONE" + QByteArray(16, '\0'));
        replyEnd();
        return;
    }
    if (id == "QUIT") {
        record("sync:QUIT");
        // QUIT gets no reply; the socket closes after what was already written has gone out.
        m_mode = Mode::Raw;
        m_socket->disconnectFromHost();
        return;
    }
    // RCV2 and SND2 end here too: their body is read off the stream, but they are answered as
    // unknown. The id is logged in hex because it may not be printable.
    record("sync:unknown " + id.toHex());
    sendSyncFail("unknown sync message");
}

} // namespace PhoneSim
