#pragma once

// A stand-in for an adb server with phones attached, good enough for Debian's adb
// client (1.0.41) and for the program's own adb code. It runs in a thread of its
// own because the code under test makes blocking socket calls on the test's thread.
//
// Everything here is written apart from src/: its own framing and parsing, so a
// fault in the program's protocol code cannot hide in the simulator too.
//
// Extension points for later fixtures (all documented below):
//  - addShellHandler(): a command that keeps its shell stream open and streams
//    output (for example the device-side server launched through app_process);
//  - reverseTunnels() / reverseTunnelChanged: the "device" side of adb reverse;
//    a device-side server connects out to the tunnel's local port;
//  - setAbstractSocketProvider(): what a forwarded tcp port reaches on the phone
//    ("localabstract:NAME"); the simulator binds the forwarded port itself;
//  - setConnectHandler(): Wi-Fi "host:connect:" and "host:disconnect:".

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QTcpSocket;
class QThread;

namespace PhoneSim {

enum class PhoneState { Device, Unauthorized, Offline };

// One attached phone. The shell answers of the usual property queries are seeded
// from these fields when the phone is added; setShellOutput() overrides them.
struct Phone
{
    QString serial;
    PhoneState state = PhoneState::Device;
    QString model = QStringLiteral("Sim_Phone");
    QString product = QStringLiteral("simprod");
    QString device = QStringLiteral("simdev");
    QString brand = QStringLiteral("SimBrand");
    QString sdk = QStringLiteral("29");
    QString size = QStringLiteral("1080x2340");
    QString density = QStringLiteral("440");
    QString cpuArch = QStringLiteral("8");
    QString hardware = QStringLiteral("Qualcomm Technologies, Inc SM8150");
    QString wlanAddress = QStringLiteral("192.168.1.23");
    QString foregroundActivity = QStringLiteral("com.android.launcher3/.Launcher");
    // Features announced to the adb client: they decide shell v2 or legacy shell,
    // STA2 or STAT, and the install method (abb_exec, cmd, or push + pm).
    QStringList features = defaultFeatures();

    static QStringList defaultFeatures();
};

// A file that a push left on a phone.
struct File
{
    QByteArray data;
    quint32 mode = 0;
    quint32 mtime = 0;
};

struct Package
{
    QString name;
    QString versionName;
    QString path; // as "pm path" prints it, after "package:"
};

// What a shell command prints and returns.
struct ShellReply
{
    QByteArray out;
    QByteArray err;
    int exitCode = 0;
};

// How one request is spoiled. A fault matches a request whose text begins with
// its key; sync stages use the keys "sync:STAT:<path>" (STAT/STA2/LST2) and
// "sync:DONE:<path>" (the reply to a finished SEND).
struct Fault
{
    enum Kind {
        None,
        Fail,          // FAIL with the message instead of the reply
        Close,         // close the connection without a reply
        Stall,         // keep the connection open and never answer
        Dribble,       // answer normally, one byte at a time
        ReplyAndClose, // the whole answer and the close in one write
        Raw,           // the message bytes verbatim instead of the reply, then close
        RawStall,      // the message bytes verbatim instead of the reply, then silence
        Trickle,       // answer normally, but take in what the client sends slowly (below)
        Mute,          // carry the request out (a tunnel is made), but never answer
    };
    Kind kind = None;
    QByteArray message;
    int times = -1; // how many requests it spoils; -1 for all
    // Trickle: from the matching request on, the connection reads at most
    // trickleBytes every trickleIntervalMs, with small socket buffers, so that
    // a client sending a file sees it leave slowly but steadily.
    int trickleBytes = 4096;
    int trickleIntervalMs = 10;
};

struct Request
{
    int connection = 0; // one number per accepted connection, in order
    QString serial;     // transport selected on that connection, if any
    QByteArray payload; // the request text; sync packets as "sync:SEND <path,mode>", ...
};

struct ReverseTunnel
{
    QString serial;
    QString remote; // on the phone, e.g. "localabstract:scrcpy"
    QString local;  // on the host, e.g. "tcp:27183"
};

struct ForwardTunnel
{
    QString serial;
    QString local;  // "tcp:PORT" with the port actually bound
    QString remote; // e.g. "localabstract:sndcpy"
};

struct InstallRecord
{
    QString serial;
    QString method; // "abb_exec", "cmd" or "pm"
    QString args;
    QByteArray apk;
};

class Server;
class ShellSession;

// A command's shell stream, handed to a shell handler in the simulator's thread.
// The writes may be called from any thread. The stream stays open until finish()
// is called or the client goes away (closed() is emitted then).
class ShellSession : public QObject
{
    Q_OBJECT
public:
    QString serial() const { return m_serial; }
    QString command() const { return m_command; }
    bool isShellV2() const { return m_v2; }
    bool isOpen() const;

    void writeStdout(const QByteArray &data);
    void writeStderr(const QByteArray &data);
    // Sends the exit code (shell v2) and closes the stream.
    void finish(int exitCode = 0);
    // Bytes written and not yet handed to the kernel; a handler that floods
    // the client keeps this small (called in the simulator's thread).
    qint64 unsent() const;

signals:
    void stdinReceived(const QByteArray &data);
    void closed();

private:
    friend class Connection;
    ShellSession(QObject *parent, const QString &serial, const QString &command, bool v2);
    void post(int id, const QByteArray &data);
    void doPost(int id, const QByteArray &data);

    QString m_serial;
    QString m_command;
    bool m_v2 = false;
    QPointer<QObject> m_connection;
};

// Runs in the simulator's thread; it owns session and may stream to it later.
using ShellHandler = std::function<void(ShellSession *session)>;
// Receives a connection made to a forwarded port; the socket is its to keep
// (parented to the simulator's server while open). Runs in the simulator's thread.
using AbstractSocketProvider = std::function<void(QTcpSocket *socket)>;
// Answers "host:connect:ADDR" (connect true) or "host:disconnect:ADDR" with the
// text the adb client prints. Runs in the simulator's thread.
using ConnectHandler = std::function<QByteArray(const QString &address, bool connect)>;

// Shared between the test's thread and the server thread, always under m_mutex.
struct State
{
    mutable QMutex mutex;
    QVector<Phone> phones;
    QHash<QString, QMap<QString, File>> files;         // serial -> path -> file
    QHash<QString, QMap<QString, ShellReply>> shell;   // serial ("" = every phone) -> command -> reply
    QList<QPair<QString, ShellHandler>> shellHandlers; // command prefix -> handler
    QHash<QString, QMap<QString, Package>> packages;   // serial -> name -> package
    QList<QPair<QString, Fault>> faults;               // key prefix -> fault
    QList<Request> requests;
    QList<ReverseTunnel> reverses;
    QList<ForwardTunnel> forwards;
    QList<InstallRecord> installs;
    QHash<QString, AbstractSocketProvider> abstractProviders; // serial + '\n' + name
    // How long a forwarded connection that reaches no provider is held, waiting
    // for one to appear, before it is closed (0: closed at once, as a phone does).
    int forwardProviderWaitMs = 0;
    ConnectHandler connectHandler;
    QByteArray installReply = "Success\n";
    Package installPackage; // added on a successful install when its name is set
    int connections = 0;
};

class PhoneSimulator : public QObject
{
    Q_OBJECT
public:
    explicit PhoneSimulator(QObject *parent = nullptr);
    ~PhoneSimulator() override;

    // Starts the server thread and listens on 127.0.0.1 (port 0 picks a free one).
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }

    // Points every adb client this process starts at the simulator; unroute
    // points them at a closed port, where adb fails at once and never starts a
    // real server.
    void routeAdbClients() const;
    static void unrouteAdbClients();

    // Phones. addPhone seeds the shell table with the phone's property answers.
    void addPhone(const Phone &phone);
    Phone addPhone(const QString &serial, PhoneState state = PhoneState::Device);
    void removePhone(const QString &serial);
    // The phone is unplugged: gone from the list, and everything adb held open
    // for it (shell streams, the device-side server's tunnels) closes at once.
    void unplugPhone(const QString &serial);
    void setPhoneState(const QString &serial, PhoneState state);
    void setFeatures(const QString &serial, const QStringList &features);
    QVector<Phone> phones() const;

    // Shell. An exact command from the table wins, then the first handler whose
    // prefix the command begins with, then the built-in commands (echo with
    // redirection and $?, mkdir, chmod, rm, pm path/install, dumpsys package,
    // settings put, am start), then "not found" with exit code 127.
    // An empty serial applies to every phone.
    void setShellOutput(const QString &serial, const QString &command, const QByteArray &out, int exitCode = 0,
                        const QByteArray &err = QByteArray());
    void addShellHandler(const QString &commandPrefix, const ShellHandler &handler);
    // The app on top in "dumpsys activity activities" ("package/.Activity"); an
    // empty text leaves no resumed activity. Takes effect for the next query.
    void setForegroundActivity(const QString &serial, const QString &activity);

    // Files and packages on a phone.
    QMap<QString, File> files(const QString &serial) const;
    bool hasFile(const QString &serial, const QString &path) const;
    QByteArray fileData(const QString &serial, const QString &path) const;
    void putFile(const QString &serial, const QString &path, const QByteArray &data, quint32 mode = 0100644);
    void addPackage(const QString &serial, const Package &package);
    QMap<QString, Package> packages(const QString &serial) const;
    // What every install answers ("Success\n" by default) and the package that
    // a successful one adds (none when its name is empty).
    void setInstallReply(const QByteArray &reply, const Package &installs = Package());
    QList<InstallRecord> installs() const;

    // Faults, see Fault.
    void setFault(const QString &keyPrefix, const Fault &fault);
    void setFault(const QString &keyPrefix, Fault::Kind kind, const QByteArray &message = QByteArray(), int times = -1);
    void clearFaults();

    // Every request in order.
    QList<Request> requests() const;
    QStringList requestTexts() const; // payloads as text, NULs shown as '|'
    void clearRequests();

    // Tunnels. A reverse tunnel is only recorded: a device-side server reads it
    // and connects to the local tcp port. A forward tunnel is bound here (as a
    // real adb server does) and its connections go to the provider registered
    // for the phone and remote name, or are closed at once when none is.
    QList<ReverseTunnel> reverseTunnels() const;
    QList<ForwardTunnel> forwardTunnels() const;
    void setAbstractSocketProvider(const QString &serial, const QString &remote,
                                   const AbstractSocketProvider &provider);
    void clearAbstractSocketProvider(const QString &serial, const QString &remote);

    void setConnectHandler(const ConnectHandler &handler);

    // Lets a test connect through a forward tunnel before the phone's server is
    // up without racing it: the connection waits (bounded) for the provider.
    void setForwardProviderWait(int ms);

    std::shared_ptr<State> state() const { return m_state; }

signals:
    // Emitted from the simulator's thread when a reverse tunnel is added (added
    // true) or removed.
    void reverseTunnelChanged(const PhoneSim::ReverseTunnel &tunnel, bool added);

private:
    friend class Server;
    std::shared_ptr<State> m_state;
    QThread *m_thread = nullptr;
    Server *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace PhoneSim

Q_DECLARE_METATYPE(PhoneSim::ReverseTunnel)
