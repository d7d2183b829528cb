/*
 * Plays the phone's side of a server that a client launches through an adb shell. A shell handler
 * records and checks each launch and makes a DeviceServerRun for a good one; the run either
 * registers a provider for a forward tunnel or connects out through a reverse one, then sends the
 * device block and the video and records control messages. Settings, counters and the list of runs
 * sit in DeviceServerShared behind its mutex. Calls from the test that act on runs are posted to
 * the runs' own thread. Some settings are read when a run is made and others only when they are
 * needed, so a late change may miss a running server.
 */
#include "support/phonesim/deviceserversim.h"

#include "support/phonesim/phonesimulator.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

namespace PhoneSim {

namespace {
const QString kMainClass = QStringLiteral("com.genymobile.scrcpy.Server");
}

class DeviceServerRun;

// Settings and records, shared between the test's thread and the servers.
struct DeviceServerShared
{
    // Guards the fields below apart from sim, which is set before the shell handler exists. The
    // simulator's state has a mutex of its own; the code here lets go of one before it takes the
    // other, which rules out a deadlock by order.
    mutable QMutex mutex;
    std::shared_ptr<State> sim;

    bool extreme = false;
    QByteArray name = "SimPhone";
    quint16 width = 720;
    quint16 height = 1280;
    QByteArray rawBlock;
    bool hasRawBlock = false;
    int connectDelayMs = 0;
    DeviceServerSim::BlockMoment moment = DeviceServerSim::BlockMoment::AfterConnect;
    int forwardSilentRuns = 0; // -1: every server
    int forwardBrokenRuns = 0; // -1: every server
    int splitAt = 0;
    int splitDelayMs = 0;
    H264Clip clip;
    VideoFault fault = VideoFault::None;
    int atFrame = 0;
    bool realTime = false;
    bool keepSocketsAfterShell = false;
    bool loopVideo = false;
    bool exitAtLaunch = false;
    QByteArray exitOutput;
    QByteArray exitErrors;
    int exitCode = 1;
    std::function<void(int)> videoWriter;
    std::function<void(const ControlRecord &)> controlObserver;

    QList<DeviceServerLaunch> launches;
    QList<DeviceServerRun *> runs;
    // The run that registered its provider last. Runs of one phone and mode share a key, so this
    // tells whose entry it is.
    DeviceServerRun *forwardOwner = nullptr;
    int connections = 0;
    int blocksSent = 0;
    QList<ControlRecord> controlRecords;

    // Call it with the mutex held: it reads several settings and takes no lock itself.
    QByteArray block() const { return hasRawBlock ? rawBlock : deviceBlock(name, width, height); }
};

// One running device-side server. Lives in the simulator's thread, a child of
// its shell session, so it goes when the adb shell connection goes.
class DeviceServerRun : public QObject
{
public:
    // Uses up the forward settings as it starts: a count of 2 affects the next two forward runs,
    // and -1 is left as it is and affects every one. Silent and broken are counted apart, so one
    // run may use up both; acceptForward() then lets silent win.
    DeviceServerRun(std::shared_ptr<DeviceServerShared> shared, ShellSession *session, bool forward)
        : QObject(session)
        , m_shared(std::move(shared))
        , m_session(session)
        , m_serial(session->serial())
        , m_forward(forward)
    {
        QMutexLocker lock(&m_shared->mutex);
        // Fixed for the life of the run, because the socket name and the number of connections
        // follow from it.
        m_extreme = m_shared->extreme;
        if (forward && m_shared->forwardSilentRuns != 0) {
            m_silent = true;
            if (m_shared->forwardSilentRuns > 0)
                --m_shared->forwardSilentRuns;
        }
        if (forward && m_shared->forwardBrokenRuns != 0) {
            m_broken = true;
            if (m_shared->forwardBrokenRuns > 0)
                --m_shared->forwardBrokenRuns;
        }
        m_shared->runs.append(this);
    }

    ~DeviceServerRun() override
    {
        // Done before the lock below, as it takes the same mutex, which is not recursive.
        releaseForward();
        QMutexLocker lock(&m_shared->mutex);
        m_shared->runs.removeAll(this);
        if (m_shared->forwardOwner == this)
            m_shared->forwardOwner = nullptr;
    }

    void begin()
    {
        int delay;
        {
            QMutexLocker lock(&m_shared->mutex);
            delay = m_shared->connectDelayMs;
        }
        // A negative delay makes a server that starts but does not come up.
        if (delay < 0)
            return;
        // Without delay a forward server listens at once; a reverse one
        // connects once its launch has been answered.
        // Precise: a coarse timer (Qt's choice from 2 s on) may fire up to 5 %
        // early, and a phone's server is never up before its time.
        if (delay == 0 && m_forward)
            comeUp();
        else
            QTimer::singleShot(delay, Qt::PreciseTimer, this, [this] { comeUp(); });
    }

    // The server's process has started: it listens, or connects out.
    void comeUp()
    {
        // The run may have been stopped while the timer was still waiting.
        if (m_stopped)
            return;
        if (m_forward) {
            {
                QMutexLocker lock(&m_shared->mutex);
                m_shared->forwardOwner = this;
            }
            // The provider sits in the simulator's state and could be called after the run is
            // gone, so it holds a guarded pointer and then just closes the connection.
            QPointer<DeviceServerRun> self(this);
            AbstractSocketProvider provider = [self](QTcpSocket *socket) {
                if (self)
                    self->acceptForward(socket);
                else
                    socket->disconnectFromHost();
            };
            QMutexLocker lock(&m_shared->sim->mutex);
            // Replaces the entry an earlier run left under the same key. Connections from then on
            // go to this run.
            m_shared->sim->abstractProviders.insert(providerKey(), provider);
            return;
        }
        connectOut();
    }

    // Ends the server's part but leaves the shell session open. The flag goes up before the
    // sockets are aborted, so whatever their signals set off already sees a stopped run, and a
    // second call does nothing.
    void stop()
    {
        if (m_stopped)
            return;
        m_stopped = true;
        releaseForward();
        for (QTcpSocket *s : {m_video.data(), m_control.data()})
            if (s)
                s->abort();
        for (const QPointer<QTcpSocket> &s : qAsConst(m_extra))
            if (s)
                s->abort();
    }

    void crash(int exitCode)
    {
        // Stopped before the session ends, so the sockets die even when they are set to outlive
        // the shell.
        stop();
        if (m_session)
            m_session->finish(exitCode);
    }

    // Ends only the shell. The handler of the session's closed signal then decides whether the
    // sockets stay.
    void endShell(int exitCode)
    {
        if (m_session)
            m_session->finish(exitCode);
    }

    void setOrphaned() { m_orphaned = true; }
    bool isOrphaned() const { return m_orphaned; }

    // Null until the control connection is made.
    ControlRecorder *recorder() const { return m_recorder; }

    void sendBlockNow()
    {
        // A run sends its block once, whether a connection or sendDeviceBlock() asked first.
        if (m_stopped || m_blockSent)
            return;
        // An extreme server has only the control connection, so its block goes there.
        QTcpSocket *target = m_extreme ? m_control.data() : m_video.data();
        // The block belongs after both connections (one in extreme mode), and an
        // extreme server reached through a forward tunnel sends none.
        if (!target || (!m_extreme && !m_control) || (m_extreme && m_forward))
            return;
        QByteArray block;
        H264Clip clip;
        VideoFault fault;
        int atFrame;
        bool realTime;
        int splitAt;
        int splitDelay;
        {
            // Copies what is needed under one lock, so the settings belong together and no socket
            // is written to while the mutex is held.
            QMutexLocker lock(&m_shared->mutex);
            block = m_shared->block();
            clip = m_shared->clip;
            fault = m_shared->fault;
            atFrame = m_shared->atFrame;
            realTime = m_shared->realTime;
            splitAt = m_shared->splitAt;
            splitDelay = m_shared->splitDelayMs;
            ++m_shared->blocksSent;
        }
        m_blockSent = true;
        // A split of 0, or one at or past the block's end, sends the block whole.
        if (splitAt > 0 && splitAt < block.size()) {
            target->write(block.left(splitAt));
            // Pushes the first part out now; left in Qt's buffer it could leave together with the
            // rest.
            target->flush();
            QPointer<QTcpSocket> to(target);
            const QByteArray rest = block.mid(splitAt);
            // The video waits for the rest of the block, or its first packets would land in the
            // middle of it. The clip was copied before the delay, so a switch made meanwhile does
            // not reach this stream.
            QTimer::singleShot(splitDelay, this, [this, to, rest, clip, fault, atFrame, realTime] {
                if (to && !m_stopped) {
                    to->write(rest);
                    startVideo(clip, fault, atFrame, realTime);
                }
            });
            return;
        }
        target->write(block);
        startVideo(clip, fault, atFrame, realTime);
    }

    void switchVideo(const H264Clip &clip)
    {
        // A run with no stream yet needs nothing here: it takes the clip from the shared settings
        // when it sends its block.
        if (m_stream && !m_stopped)
            m_stream->switchClip(clip);
    }

    void startVideo(const H264Clip &clip, VideoFault fault, int atFrame, bool realTime)
    {
        if (m_extreme || !m_video)
            return;
        std::function<void(int)> writer;
        {
            QMutexLocker lock(&m_shared->mutex);
            writer = m_shared->videoWriter;
        }
        // A writer takes the place of the built-in stream, so clip, fault and timing are not used.
        if (writer) {
            // The block must be on the wire before the writer's first packet.
            m_video->flush();
            // Each pass waits up to a second and the loop ends when the buffer is empty or a wait
            // fails.
            while (m_video->bytesToWrite() > 0 && m_video->waitForBytesWritten(1000)) {
            }
            // The copy stays open when the run closes its socket. Nothing here closes it, so the
            // writer must. The call is made in the run's thread, and a writer that blocks would
            // hold up the simulator.
            const int fd = ::dup(int(m_video->socketDescriptor()));
            if (fd >= 0)
                writer(fd);
            return;
        }
        if (clip.frames.isEmpty())
            return;
        auto *stream = new VideoStreamFixture(this);
        m_stream = stream;
        stream->setClip(clip);
        stream->setFault(fault, atFrame);
        stream->setRealTime(realTime);
        {
            QMutexLocker lock(&m_shared->mutex);
            // Read as the stream starts, so setVideoLoop() affects later streams and not a running
            // one.
            stream->setLoop(m_shared->loopVideo);
        }
        stream->start(m_video);
    }

private:
    // The serial keeps phones apart and the name keeps the two modes apart, for example "A1", a
    // newline, then "localabstract:scrcpy".
    QString providerKey() const { return m_serial + '\n' + "localabstract:" + DeviceServerSim::socketName(m_extreme); }

    // Removes the provider only if it is still this run's. When run A is followed by run B under
    // the same key and A stops late, the owner is B, and B's entry must stay.
    void releaseForward()
    {
        if (!m_forward)
            return;
        {
            QMutexLocker lock(&m_shared->mutex);
            if (m_shared->forwardOwner != this)
                return;
            // Cleared first, so that a second call, from the destructor after stop(), finds
            // nothing to do.
            m_shared->forwardOwner = nullptr;
        }
        QMutexLocker lock(&m_shared->sim->mutex);
        m_shared->sim->abstractProviders.remove(providerKey());
    }

    void countConnection()
    {
        QMutexLocker lock(&m_shared->mutex);
        ++m_shared->connections;
    }

    // Read at the moment of connecting, so the setting can still be changed while a delayed server
    // waits.
    bool blockAfterConnect() const
    {
        QMutexLocker lock(&m_shared->mutex);
        return m_shared->moment == DeviceServerSim::BlockMoment::AfterConnect;
    }

    // Puts a recorder on the control connection and moves what it decodes into the shared list,
    // where the test can read it from its own thread.
    void adoptControl(QTcpSocket *socket)
    {
        m_control = socket;
        m_recorder = new ControlRecorder(socket, this);
        ControlRecorder *recorder = m_recorder;
        connect(recorder, &ControlRecorder::recorded, this, [this, recorder] {
            const QList<ControlRecord> records = recorder->records();
            // Emptied after the copy, or the next signal would deliver the same records again.
            recorder->clear();
            std::function<void(const ControlRecord &)> observer;
            {
                QMutexLocker lock(&m_shared->mutex);
                m_shared->controlRecords += records;
                observer = m_shared->controlObserver;
            }
            // Called without the lock, so an observer may use methods of DeviceServerSim that take
            // it.
            if (observer) {
                for (const ControlRecord &record : records)
                    observer(record);
            }
        });
    }

    // Reverse tunnel: the server on the phone connects to the tunnel's host end.
    void connectOut()
    {
        if (m_stopped)
            return;
        const QString remote = "localabstract:" + DeviceServerSim::socketName(m_extreme);
        QString local;
        {
            QMutexLocker lock(&m_shared->sim->mutex);
            // The tunnel must belong to this phone and name this mode's socket. Of several matches
            // the last one counts.
            for (const ReverseTunnel &t : qAsConst(m_shared->sim->reverses))
                if (t.serial == m_serial && t.remote == remote)
                    local = t.local;
        }
        // Without a matching tunnel the text is empty and ends up here too. The server then dies
        // as a process would, with a message and exit code 1.
        if (!local.startsWith("tcp:")) {
            dieWith("ERROR: Could not connect to reverse tunnel\n");
            return;
        }
        // Skips "tcp:", so "tcp:5000" gives port 5000.
        const quint16 port = quint16(local.mid(4).toUInt());
        auto *first = openSocket(port);
        // The second connection is opened only once the first stands, so the host meets video
        // first and control second. An extreme server stops after one.
        connect(first, &QTcpSocket::connected, this, [this, first, port] {
            countConnection();
            if (m_extreme) {
                adoptControl(first);
                if (blockAfterConnect())
                    sendBlockNow();
                return;
            }
            m_video = first;
            auto *second = openSocket(port);
            connect(second, &QTcpSocket::connected, this, [this, second] {
                countConnection();
                adoptControl(second);
                if (blockAfterConnect())
                    sendBlockNow();
            });
        });
    }

    QTcpSocket *openSocket(quint16 port)
    {
        auto *socket = new QTcpSocket(this);
        // Connected before connectToHost(), so an error raised during that call is not missed.
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // The phone's server gives up when the host end refuses it.
            if (error == QAbstractSocket::ConnectionRefusedError)
                dieWith("ERROR: connection refused\n");
        });
        socket->connectToHost(QHostAddress::LocalHost, port);
        return socket;
    }

    void acceptForward(QTcpSocket *socket)
    {
        // The run takes over the socket, which then goes with it.
        socket->setParent(this);
        // Counted before the checks, so connections that are turned away or left silent show up in
        // the total too.
        countConnection();
        if (m_stopped) {
            socket->abort();
            return;
        }
        ++m_accepted;
        if (m_silent) {
            // Left open without a byte sent. The list lets stop() abort these sockets.
            m_extra << socket;
            return;
        }
        if (m_extreme) {
            if (m_accepted == 1)
                adoptControl(socket);
            else
                socket->disconnectFromHost();
            return;
        }
        // Each connection gets one zero byte and is then closed, so the client sees a tunnel that
        // answers and a server that is gone.
        if (m_broken) {
            socket->write(QByteArray(1, '\0'));
            socket->disconnectFromHost();
            return;
        }
        if (m_accepted == 1) {
            m_video = socket;
            // The first connection of a forward tunnel starts with one zero byte, ahead of the
            // device block. The control connection gets none.
            socket->write(QByteArray(1, '\0'));
        } else if (m_accepted == 2) {
            adoptControl(socket);
            if (blockAfterConnect())
                sendBlockNow();
        } else {
            // The server listens for two connections only.
            socket->disconnectFromHost();
        }
    }

    void dieWith(const QByteArray &message)
    {
        // Written before crash(), which ends the session.
        if (m_session)
            m_session->writeStderr(message);
        crash(1);
    }

    std::shared_ptr<DeviceServerShared> m_shared;
    // Guarded, because a run kept after its shell outlives the session.
    QPointer<ShellSession> m_session;
    QString m_serial;
    bool m_forward = false;
    bool m_extreme = false;
    bool m_stopped = false;
    bool m_silent = false;
    bool m_broken = false;
    bool m_blockSent = false;
    bool m_orphaned = false;
    // The order of arrival gives a forward connection its role: 1 is video, 2 is control.
    int m_accepted = 0;
    QPointer<QTcpSocket> m_video;
    QPointer<VideoStreamFixture> m_stream;
    QPointer<QTcpSocket> m_control;
    QPointer<ControlRecorder> m_recorder;
    QList<QPointer<QTcpSocket>> m_extra;
};

QString DeviceServerSim::socketName(bool extreme)
{
    return extreme ? QStringLiteral("scrcpyEx") : QStringLiteral("scrcpy");
}

DeviceServerSim::DeviceServerSim(PhoneSimulator *simulator, QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<DeviceServerShared>())
{
    m_shared->sim = simulator->state();
    // The simulator's state keeps the handler, and our shared part keeps the
    // state: a strong reference back would keep both alive for ever.
    std::weak_ptr<DeviceServerShared> weak = m_shared;
    simulator->addShellHandler("CLASSPATH=", [weak](ShellSession *session) {
        // Fails once the DeviceServerSim and its runs are gone. A launch then gets the answer for
        // a missing class.
        const std::shared_ptr<DeviceServerShared> shared = weak.lock();
        if (!shared) {
            session->writeStderr("Error: Could not find class '" + kMainClass.toUtf8() + "'\n");
            session->finish(1);
            return;
        }
        const QString command = session->command();
        const QStringList words = command.split(' ', Qt::SkipEmptyParts);
        DeviceServerLaunch launch;
        launch.atMs = DeviceServerSim::clockMs();
        launch.serial = session->serial();
        launch.command = command;
        // Cuts off the ten characters of "CLASSPATH=", leaving the path that must be among the
        // pushed files.
        launch.classPath = words.value(0).mid(int(qstrlen("CLASSPATH=")));
        const int main = words.indexOf(kMainClass);
        if (main >= 0)
            launch.args = words.mid(main + 1);
        bool pushed;
        {
            QMutexLocker lock(&shared->sim->mutex);
            pushed = shared->sim->files.value(launch.serial).contains(launch.classPath);
        }
        // The command must read: class path, app_process, a slash, the main class. That puts the
        // class at index 3, and the words after it are the server's arguments.
        const bool valid = pushed && main == 3 && words.value(1) == "app_process" && words.value(2) == "/";
        launch.started = valid;
        {
            QMutexLocker lock(&shared->mutex);
            // Recorded before the check is acted on, so the test sees refused launches as well,
            // with started false.
            shared->launches << launch;
        }
        if (!valid) {
            // As app_process answers a class path that names no file.
            session->writeStderr("Error: Could not find class '" + kMainClass.toUtf8() + "'\n");
            session->finish(1);
            return;
        }
        {
            QMutexLocker lock(&shared->mutex);
            // Such a launch is on record as started, but no run is made for it.
            if (shared->exitAtLaunch) {
                if (!shared->exitOutput.isEmpty())
                    session->writeStdout(shared->exitOutput);
                if (!shared->exitErrors.isEmpty())
                    session->writeStderr(shared->exitErrors);
                session->finish(shared->exitCode);
                return;
            }
        }
        // A child of the session. The argument has to match as a whole word; without it the server
        // uses the reverse tunnel.
        auto *run = new DeviceServerRun(shared, session, launch.args.contains("tunnel_forward=true"));
        // With the run as context the connection ends when the run does.
        QObject::connect(session, &ShellSession::closed, run, [run, shared] {
            bool keep;
            {
                QMutexLocker lock(&shared->mutex);
                // Asked when the shell closes, so it can be set after the launch.
                keep = shared->keepSocketsAfterShell;
            }
            if (!keep) {
                run->stop();
                return;
            }
            // Like a server whose process outlives the adb shell: it is taken
            // from the dying session and its sockets stay open.
            run->setParent(nullptr);
            run->setOrphaned();
        });
        // Comes after the connect, so that a run which ends its own session finds the handler in
        // place.
        run->begin();
    });
}

// Whether a run is orphaned is asked in the run's own thread, where the flag is set. A run that
// still has its session is left alone, as the session deletes it.
DeviceServerSim::~DeviceServerSim()
{
    // Servers that outlived their shell have no owner but us.
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run,
            [run] {
                if (run->isOrphaned())
                    run->deleteLater();
            },
            Qt::QueuedConnection);
}

void DeviceServerSim::setExitAtLaunch(const QByteArray &out, const QByteArray &err, int exitCode)
{
    QMutexLocker lock(&m_shared->mutex);
    // Nothing sets this back, so each later launch ends the same way.
    m_shared->exitAtLaunch = true;
    m_shared->exitOutput = out;
    m_shared->exitErrors = err;
    m_shared->exitCode = exitCode;
}

void DeviceServerSim::setVideoLoop(bool loop)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->loopVideo = loop;
}

void DeviceServerSim::setVideoWriter(std::function<void(int fd)> writer)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->videoWriter = std::move(writer);
}

void DeviceServerSim::setControlObserver(std::function<void(const ControlRecord &record)> observer)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->controlObserver = std::move(observer);
}

void DeviceServerSim::setKeepSocketsAfterShell(bool keep)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->keepSocketsAfterShell = keep;
}

void DeviceServerSim::setExtreme(bool extreme)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->extreme = extreme;
}

void DeviceServerSim::setDeviceInfo(const QByteArray &name, quint16 width, quint16 height)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->name = name;
    m_shared->width = width;
    m_shared->height = height;
    // Of this and setRawDeviceBlock(), the last call decides which block is sent.
    m_shared->hasRawBlock = false;
}

void DeviceServerSim::setRawDeviceBlock(const QByteArray &bytes)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->rawBlock = bytes;
    m_shared->hasRawBlock = true;
}

void DeviceServerSim::setConnectDelay(int ms)
{
    QMutexLocker lock(&m_shared->mutex);
    // 0 comes up without a wait, a negative value not at all. It is read when a run begins.
    m_shared->connectDelayMs = ms;
}

void DeviceServerSim::setBlockMoment(BlockMoment moment)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->moment = moment;
}

void DeviceServerSim::setForwardSilent(bool silent)
{
    QMutexLocker lock(&m_shared->mutex);
    // Shares its field with setForwardSilentRuns(), so either call replaces what the other set.
    // False also drops a count not yet used up.
    m_shared->forwardSilentRuns = silent ? -1 : 0;
}

void DeviceServerSim::setForwardSilentRuns(int n)
{
    QMutexLocker lock(&m_shared->mutex);
    // Counts forward servers launched, not connections, and goes down as each run is made.
    m_shared->forwardSilentRuns = n;
}

void DeviceServerSim::setForwardBrokenRuns(int n)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->forwardBrokenRuns = n;
}

void DeviceServerSim::setBlockSplit(int firstBytes, int delayMs)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->splitAt = firstBytes;
    m_shared->splitDelayMs = delayMs;
}

// Takes effect when a block is next sent; a stream that is already running keeps its clip.
void DeviceServerSim::setVideo(const H264Clip &clip, VideoFault fault, int atFrame, bool realTime)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->clip = clip;
    m_shared->fault = fault;
    m_shared->atFrame = atFrame;
    m_shared->realTime = realTime;
}

// Posted while the lock is held: a run removes itself under the same lock before
// it is destroyed, so it cannot go away between the lookup and the post.
void DeviceServerSim::switchVideo(const H264Clip &clip)
{
    QMutexLocker lock(&m_shared->mutex);
    // Stored as well as posted, so servers that start their video later use the new clip too.
    m_shared->clip = clip;
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run, [run, clip] { run->switchVideo(clip); }, Qt::QueuedConnection);
}

// Returns before the runs have acted, so blocksSent() may rise a little later. Runs that lack
// their connections, or have sent their block, ignore it.
void DeviceServerSim::sendDeviceBlock()
{
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run, [run] { run->sendBlockNow(); }, Qt::QueuedConnection);
}

void DeviceServerSim::crash(int exitCode)
{
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run, [run, exitCode] { run->crash(exitCode); }, Qt::QueuedConnection);
}

void DeviceServerSim::endShell(int exitCode)
{
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run, [run, exitCode] { run->endShell(exitCode); }, Qt::QueuedConnection);
}

// A clock just started has its start time as its reading, so this gives the current time. Launch
// times use it too, so the two can be compared.
qint64 DeviceServerSim::clockMs()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

QList<DeviceServerLaunch> DeviceServerSim::launches() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->launches;
}

// Counts runs that exist, including those still waiting to come up and those stopped but not yet
// destroyed.
int DeviceServerSim::running() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->runs.size();
}

int DeviceServerSim::connections() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->connections;
}

int DeviceServerSim::blocksSent() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->blocksSent;
}

// Hands out a copy in order of arrival, with the messages of successive servers in one list.
QList<ControlRecord> DeviceServerSim::controlRecords() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->controlRecords;
}

QByteArray DeviceServerSim::controlBytes() const
{
    QByteArray bytes;
    // Works on the copy that controlRecords() returns. Locking here as well would deadlock.
    for (const ControlRecord &r : controlRecords())
        bytes += r.raw;
    return bytes;
}

// Goes to each server with a control connection when the posted call runs; the others skip it, and
// nothing is kept for them.
void DeviceServerSim::sendClipboard(const QByteArray &utf8)
{
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run,
            [run, utf8] {
                if (ControlRecorder *r = run->recorder())
                    r->sendClipboard(utf8);
            },
            Qt::QueuedConnection);
}

void DeviceServerSim::sendScreen(int width, int height, int rotation)
{
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run,
            [run, width, height, rotation] {
                if (ControlRecorder *r = run->recorder())
                    r->sendScreen(width, height, rotation);
            },
            Qt::QueuedConnection);
}

void DeviceServerSim::sendCounterTick()
{
    QMutexLocker lock(&m_shared->mutex);
    for (DeviceServerRun *run : qAsConst(m_shared->runs))
        QMetaObject::invokeMethod(
            run,
            [run] {
                if (ControlRecorder *r = run->recorder())
                    r->sendCounterTick();
            },
            Qt::QueuedConnection);
}

} // namespace PhoneSim
