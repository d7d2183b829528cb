#pragma once

// The simulator's insides; they live in the simulator's thread. Tests use
// PhoneSimulator (phonesimulator.h) only.

#include "support/phonesim/phonesimulator.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace PhoneSim {

class Server : public QObject
{
    Q_OBJECT
public:
    Server(std::shared_ptr<State> state, PhoneSimulator *owner);
    ~Server() override;

    quint16 listen(quint16 port);
    void shutdown();

    // Forward listeners bound for "host:forward"; empty text on success.
    QString bindForward(const QString &serial, quint16 port, const QString &remote, quint16 *bound);
    bool killForward(const QString &local);
    void killAllForwards(const QString &serial);
    // The phone's cable is pulled: every connection on its transport closes
    // (shell streams end without an exit code) and its tunnels go.
    void unplug(const QString &serial);
    void reverseChanged(const ReverseTunnel &tunnel, bool added);

private:
    void onNewConnection();
    void onForwardConnection(QTcpServer *listener);
    void awaitProvider(QTcpSocket *socket, const QString &key, int waitMs);
    bool hasPendingForward(const QString &key) const;
    void servePendingForwards();

    std::shared_ptr<State> m_state;
    QPointer<PhoneSimulator> m_owner;
    QTcpServer *m_listener = nullptr;
    QHash<QString, QTcpServer *> m_forwardListeners; // "tcp:PORT" -> listener
    // Forwarded connections waiting for their provider, in arrival order: the
    // phone's server tells its connections apart by that order.
    struct PendingForward
    {
        QPointer<QTcpSocket> socket;
        QString key;
        QDeadlineTimer deadline;
    };
    QList<PendingForward> m_pendingForwards;
    QPointer<QTimer> m_pendingPoll;
};

// One client connection: requests, then the service it asked for.
class Connection : public QObject
{
    Q_OBJECT
public:
    Connection(QTcpSocket *socket, std::shared_ptr<State> state, Server *server, int number);

    void shellPost(int id, const QByteArray &data);
    bool isOpen() const;
    qint64 unsent() const;
    QString serial() const { return m_serial; }
    // The transport under the connection is gone: closed without a word.
    void drop();

private:
    enum class Mode { Request, Sync, Shell, InstallStream, Raw, Dead };

    void onReadyRead();
    void onDisconnected();
    void parse();
    bool parseRequest();
    bool parseSync();
    bool parseShellInput();
    bool parseInstallStream();

    void handleRequest(const QByteArray &payload);
    void handleHost(const QString &service);
    void handleService(const QByteArray &payload);
    void handleShell(const QString &command, bool v2);
    void startInstallStream(const QString &method, const QString &args, qint64 size);
    void handleSyncPacket(const QByteArray &id, quint32 arg, const QByteArray &body);

    // Applies the first fault whose key begins the given key; true when the
    // fault took over the request (the caller must not answer).
    bool applyFault(const QString &key, bool syncFrame = false);
    void record(const QByteArray &payload);

    void send(const QByteArray &data);
    void sendOkay() { send("OKAY"); }
    void sendFail(const QByteArray &message);
    void sendString(const QByteArray &data);
    void sendSyncFail(const QByteArray &message);
    void finishReply(); // close once everything queued has gone out
    void replyEnd();    // end of an answer that keeps the connection open
    void abortNow();
    void dribbleOne();
    void trickleOne();

    QString selectTransport(const QString &which, bool withId);
    QString resolveSerialPrefix(const QString &rest, QString *remainder) const;

    QTcpSocket *m_socket;
    std::shared_ptr<State> m_state;
    QPointer<Server> m_server;
    int m_number;
    Mode m_mode = Mode::Request;
    QByteArray m_in;
    QString m_serial;

    // output shaping from faults
    bool m_dribble = false;
    bool m_coalesce = false;
    bool m_mute = false;
    bool m_closeWhenDrained = false;
    QByteArray m_pending;
    QTimer m_dribbleTimer;
    // input shaping from a trickle fault: bytes taken in per tick
    int m_trickleBytes = 0;
    QTimer m_trickleTimer;

    // sync
    QString m_sendPath;
    quint32 m_sendMode = 0;
    QByteArray m_sendData;
    bool m_sending = false;

    // shell and install
    QPointer<ShellSession> m_session;
    bool m_shellV2 = false;
    QString m_installMethod;
    QString m_installArgs;
    qint64 m_installSize = 0;
    QByteArray m_installData;
};

} // namespace PhoneSim
