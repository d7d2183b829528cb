/*
 * Drives a simulated adb server from a test: the test's thread edits and reads one shared State
 * under its mutex, while a Server object in a worker thread holds the same State. Setters reach
 * the server through that State; starting, stopping and unplugging are instead run inside the
 * worker thread by blocking calls. The blocking calls must come from another thread than the
 * worker, or they would wait for themselves. Getters return copies, so a test can inspect a result
 * without holding the lock. Phones are seeded with canned shell answers and a few directories,
 * which later setters replace entry by entry.
 */
#include "support/phonesim/phonesimulator.h"

#include "support/phonesim/phonesimserver.h"

#include <QMutexLocker>
#include <QThread>

namespace PhoneSim {

QStringList Phone::defaultFeatures()
{
    // What a phone of Android 10 announces to adb 1.0.41.
    return {"shell_v2",         "cmd",           "stat_v2",  "ls_v2",
            "fixed_push_mkdir", "apex",          "abb",      "fixed_push_symlink_timestamp",
            "abb_exec",         "remount_shell", "track_app"};
}

PhoneSimulator::PhoneSimulator(QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
    // The signal reverseTunnelChanged() crosses threads, and a queued connection can copy its
    // argument only if the type is registered under the name that the signal's signature uses.
    qRegisterMetaType<PhoneSim::ReverseTunnel>("PhoneSim::ReverseTunnel");
}

PhoneSimulator::~PhoneSimulator()
{
    // The worker thread must have ended before the members go; stop() does nothing if start() was
    // never called or stop() has already run.
    stop();
}

// Returns true only once the server listens. A second call does not listen again: it repeats the
// first result and ignores the new port. After a failed start the thread still exists, so stop()
// has to run before another attempt can succeed.
bool PhoneSimulator::start(quint16 port)
{
    if (m_thread)
        return m_port != 0;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("phonesim"));
    m_server = new Server(m_state, this);
    // Qt refuses to move an object that has a parent, and the server's slots and sockets have to
    // run in the thread that the object lives in.
    m_server->moveToThread(m_thread);
    // Nothing else deletes the server; the deletion happens as its thread ends.
    connect(m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    m_thread->start();
    quint16 bound = 0;
    Server *server = m_server;
    // The lambda writes to a local variable by reference, which works only because the blocking
    // call keeps this frame alive until listen() has returned. The thread must already be running
    // its event loop, or the call would never come back.
    QMetaObject::invokeMethod(
        m_server, [server, port, &bound]() { bound = server->listen(port); }, Qt::BlockingQueuedConnection);
    m_port = bound;
    return m_port != 0;
}

// Ends the server and its thread but leaves m_state alone here, so phones, files and faults set by
// the test are still there for another start().
void PhoneSimulator::stop()
{
    if (!m_thread)
        return;
    Server *server = m_server;
    // Sockets and timers may only be touched in their own thread, so the shutdown runs there, and
    // it has to finish before quit() ends the event loop that delivers it.
    QMetaObject::invokeMethod(
        m_server, [server]() { server->shutdown(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    // The QThread object may not be deleted while its thread runs.
    m_thread->wait();
    delete m_thread;
    // A null m_thread is what lets start() build a new server, and a null m_server is what
    // unplugPhone() checks.
    m_thread = nullptr;
    m_server = nullptr;
    m_port = 0;
}

// What "dumpsys activity activities" prints with activity ("package/.Class") on
// top; an empty activity gives a dump without any resumed activity.
static QByteArray activityDump(const QString &foreground)
{
    QByteArray dump = "ACTIVITY MANAGER ACTIVITIES (dumpsys activity activities)\n"
                      "Display #0 (activities from top to bottom):\n";
    if (foreground.isEmpty())
        return dump + "  (nothing)\n";
    const QByteArray activity = foreground.toUtf8();
    // The task line carries only the part before the slash: "com.android.launcher3/.Launcher"
    // gives "A=com.android.launcher3". The whole name is printed under both mResumedActivity and
    // ResumedActivity, so a reader that looks for either spelling finds it.
    return dump +
           "  Stack #1: type=standard mode=fullscreen\n"
           "    * TaskRecord{5c1d1b0 #1204 A=" +
           activity.left(activity.indexOf('/')) +
           " U=0 StackId=1 sz=1}\n"
           "      * Hist #0: ActivityRecord{2f4a8e6 u0 " +
           activity +
           " t1204}\n"
           "    mResumedActivity: ActivityRecord{2f4a8e6 u0 " +
           activity +
           " t1204}\n"
           "\n"
           "  ResumedActivity: ActivityRecord{2f4a8e6 u0 " +
           activity + " t1204}\n";
}

// Fills the shell table and the file tree for one phone. The caller must hold the state's mutex.
// Existing entries for the same commands and directories are overwritten; other entries under that
// serial stay.
static void seedShell(State &s, const Phone &p)
{
    auto &table = s.shell[p.serial];
    auto set = [&table](const QString &command, const QByteArray &out) {
        table.insert(command, ShellReply{out, {}, 0});
    };
    set("getprop ro.product.brand", p.brand.toUtf8() + "\n");
    set("getprop ro.product.model", p.model.toUtf8() + "\n");
    set("getprop ro.build.version.sdk", p.sdk.toUtf8() + "\n");
    set("getprop ro.serialno", p.serial.toUtf8() + "\n");
    set("wm size", "Physical size: " + p.size.toUtf8() + "\n");
    set("wm density", "Physical density: " + p.density.toUtf8() + "\n");
    const QByteArray cpuinfo = "Processor\t: AArch64 Processor rev 14 (aarch64)\n"
                               "processor\t: 0\n"
                               "BogoMIPS\t: 38.40\n"
                               "Features\t: fp asimd evtstrm aes pmull sha1 sha2 crc32 atomics fphp asimdhp\n"
                               "CPU implementer\t: 0x51\n"
                               "CPU architecture: " +
                               p.cpuArch.toUtf8() +
                               "\n"
                               "CPU variant\t: 0xd\n"
                               "CPU part\t: 0x805\n"
                               "CPU revision\t: 14\n"
                               "\n"
                               "Hardware\t: " +
                               p.hardware.toUtf8() + "\n";
    set("cat /proc/cpuinfo", cpuinfo);
    set("dumpsys activity activities", activityDump(p.foregroundActivity));
    const QByteArray ip = p.wlanAddress.toUtf8();
    set("ip -f inet addr show wlan0", "30: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 qdisc mq state UP group "
                                      "default qlen 3000\n    inet " +
                                          ip +
                                          "/24 brd 192.168.1.255 scope global wlan0\n"
                                          "       valid_lft forever preferred_lft forever\n");
    set("ifconfig wlan0", "wlan0     Link encap:UNSPEC    Driver icnss\n          inet addr:" + ip +
                              "  Bcast:192.168.1.255  Mask:255.255.255.0 \n"
                              "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n");
    // Directories are entries like files, with the directory bit in the mode: 040771 is 040000 for
    // a directory plus the permissions rwxrwx--x. hasFile() therefore answers true for them too.
    auto &fs = s.files[p.serial];
    for (const char *dir : {"/", "/data", "/data/local", "/data/local/tmp", "/sdcard", "/system", "/system/bin"})
        fs.insert(QString::fromLatin1(dir), File{{}, 040771, 0});
}

// A serial is unique in the list: adding a known one replaces the phone in its place and seeds it
// again, which puts the stock answers back over those a test had set for the same commands.
void PhoneSimulator::addPhone(const Phone &phone)
{
    QMutexLocker lock(&m_state->mutex);
    for (Phone &p : m_state->phones) {
        if (p.serial == phone.serial) {
            p = phone;
            seedShell(*m_state, phone);
            return;
        }
    }
    m_state->phones.append(phone);
    seedShell(*m_state, phone);
}

Phone PhoneSimulator::addPhone(const QString &serial, PhoneState state)
{
    Phone p;
    p.serial = serial;
    p.state = state;
    // The mutex is not recursive, so the lock is left to the other overload; taking it here as
    // well would deadlock.
    addPhone(p);
    return p;
}

// Takes the phone off the list only. Its files, packages and shell answers stay under the serial
// and are found again if the phone is added later. An unknown serial changes nothing.
void PhoneSimulator::removePhone(const QString &serial)
{
    QMutexLocker lock(&m_state->mutex);
    for (int i = 0; i < m_state->phones.size(); ++i) {
        if (m_state->phones[i].serial == serial) {
            m_state->phones.remove(i);
            return;
        }
    }
}

void PhoneSimulator::unplugPhone(const QString &serial)
{
    // The phone leaves the list before its streams close, so a client that reacts to the closing
    // no longer finds it listed. removePhone() has also released the mutex by now; holding it
    // across the blocking call would deadlock as soon as the server thread needed it.
    removePhone(serial);
    if (!m_server)
        return;
    Server *server = m_server;
    QMetaObject::invokeMethod(
        m_server, [server, serial]() { server->unplug(serial); }, Qt::BlockingQueuedConnection);
}

void PhoneSimulator::setPhoneState(const QString &serial, PhoneState state)
{
    QMutexLocker lock(&m_state->mutex);
    for (Phone &p : m_state->phones)
        if (p.serial == serial)
            p.state = state;
}

void PhoneSimulator::setFeatures(const QString &serial, const QStringList &features)
{
    QMutexLocker lock(&m_state->mutex);
    for (Phone &p : m_state->phones)
        if (p.serial == serial)
            p.features = features;
}

QVector<Phone> PhoneSimulator::phones() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->phones;
}

// Replaces an earlier answer to the same command. The command must match in full, and the output
// is stored as given, without an added line end.
void PhoneSimulator::setShellOutput(const QString &serial, const QString &command, const QByteArray &out, int exitCode,
                                    const QByteArray &err)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->shell[serial].insert(command, ShellReply{out, err, exitCode});
    // A phone's own seeded answer would otherwise shadow one meant for every phone.
    if (serial.isEmpty())
        for (auto it = m_state->shell.begin(); it != m_state->shell.end(); ++it)
            if (!it.key().isEmpty())
                it->remove(command);
}

// Updates both the phone's field and the prepared dump, because the dump was made from the field
// when the phone was added and does not follow it by itself.
void PhoneSimulator::setForegroundActivity(const QString &serial, const QString &activity)
{
    QMutexLocker lock(&m_state->mutex);
    for (Phone &p : m_state->phones)
        if (p.serial == serial)
            p.foregroundActivity = activity;
    m_state->shell[serial].insert("dumpsys activity activities", ShellReply{activityDump(activity), {}, 0});
}

void PhoneSimulator::addShellHandler(const QString &commandPrefix, const ShellHandler &handler)
{
    QMutexLocker lock(&m_state->mutex);
    // Handlers are kept in the order of registration, so a longer prefix has to be added before a
    // shorter one that also matches.
    m_state->shellHandlers.append({commandPrefix, handler});
}

// The result is a snapshot that later pushes do not change. An unknown serial gives an empty map
// and creates no entry.
QMap<QString, File> PhoneSimulator::files(const QString &serial) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->files.value(serial);
}

bool PhoneSimulator::hasFile(const QString &serial, const QString &path) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->files.value(serial).contains(path);
}

// A missing file and an empty file both give an empty array; hasFile() tells them apart.
QByteArray PhoneSimulator::fileData(const QString &serial, const QString &path) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->files.value(serial).value(path).data;
}

// Replaces the whole file, with a modification time of 0. Neither the phone nor the parent
// directory needs to exist.
void PhoneSimulator::putFile(const QString &serial, const QString &path, const QByteArray &data, quint32 mode)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->files[serial].insert(path, File{data, mode, 0});
}

void PhoneSimulator::addPackage(const QString &serial, const Package &package)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->packages[serial].insert(package.name, package);
}

QMap<QString, Package> PhoneSimulator::packages(const QString &serial) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->packages.value(serial);
}

void PhoneSimulator::setInstallReply(const QByteArray &reply, const Package &installs)
{
    // Reply and package change under one lock, so the server thread cannot combine a new reply
    // with the package of an earlier call.
    QMutexLocker lock(&m_state->mutex);
    m_state->installReply = reply;
    m_state->installPackage = installs;
}

QList<InstallRecord> PhoneSimulator::installs() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->installs;
}

void PhoneSimulator::setFault(const QString &keyPrefix, const Fault &fault)
{
    QMutexLocker lock(&m_state->mutex);
    // Faults add up: a second one with the same prefix does not replace the first, so a test that
    // wants only the new one calls clearFaults() before.
    m_state->faults.append({keyPrefix, fault});
}

void PhoneSimulator::setFault(const QString &keyPrefix, Fault::Kind kind, const QByteArray &message, int times)
{
    Fault f;
    f.kind = kind;
    f.message = message;
    f.times = times;
    setFault(keyPrefix, f);
}

void PhoneSimulator::clearFaults()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->faults.clear();
}

QList<Request> PhoneSimulator::requests() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests;
}

// requests() takes the lock and returns a copy, so the conversion runs without holding up the
// server. A payload of "a", NUL, "b" comes out as "a|b".
QStringList PhoneSimulator::requestTexts() const
{
    QStringList out;
    const QList<Request> all = requests();
    for (const Request &r : all) {
        QByteArray p = r.payload;
        p.replace('\0', '|');
        out << QString::fromUtf8(p);
    }
    return out;
}

// Empties the log but leaves the connection counter alone, so the numbers in later requests go on
// from where they were.
void PhoneSimulator::clearRequests()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->requests.clear();
}

QList<ReverseTunnel> PhoneSimulator::reverseTunnels() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->reverses;
}

QList<ForwardTunnel> PhoneSimulator::forwardTunnels() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->forwards;
}

void PhoneSimulator::setAbstractSocketProvider(const QString &serial, const QString &remote,
                                               const AbstractSocketProvider &provider)
{
    QMutexLocker lock(&m_state->mutex);
    // The line break keeps serial and name apart in one key: without it, "a" with "bc" and "ab"
    // with "c" would be the same entry. clearAbstractSocketProvider() has to build the key in the
    // same way. A second provider for the same key replaces the first.
    m_state->abstractProviders.insert(serial + '\n' + remote, provider);
}

void PhoneSimulator::setForwardProviderWait(int ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->forwardProviderWaitMs = ms;
}

void PhoneSimulator::clearAbstractSocketProvider(const QString &serial, const QString &remote)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->abstractProviders.remove(serial + '\n' + remote);
}

void PhoneSimulator::setConnectHandler(const ConnectHandler &handler)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->connectHandler = handler;
}

// Needs a successful start() first, since m_port is 0 until then. The variables belong to the
// whole process, and a client that is already running keeps the values it started with.
void PhoneSimulator::routeAdbClients() const
{
    qputenv("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
    qputenv("ANDROID_ADB_SERVER_PORT", QByteArray::number(m_port));
}

void PhoneSimulator::unrouteAdbClients()
{
    qputenv("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
    qputenv("ANDROID_ADB_SERVER_PORT", "1");
}

} // namespace PhoneSim
