/*
 * Gathers facts about the host in one pass and learns the processor name from a child process.
 * collect() fills in the other fields and then calls step(), which starts the query and returns.
 * The end of the query, its failure to start, too much output and the timer all lead to
 * onProcesResult(), which cleans up and calls step() again to set m_ready. m_step holds the state:
 * -1 before collect(), 0 while the query runs, 1 once it is over.
 */
#include "systeminfo.h"

#include "foundation/config/quibconstants.h"
#include "foundation/sysinfo/hostprobe.h"
#include "foundation/util/childprocess.h"

#include <QAtomicPointer>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QNetworkInterface>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>

namespace {

// Set once under the mutex and then read without it; the release and acquire pair makes the
// finished object visible to other threads.
QAtomicPointer<SystemInfo> s_instance;
QMutex s_instanceMutex;

// More than any /proc/cpuinfo of a real machine; a query that talks longer is
// not a processor description.
constexpr int kMaxQueryOutputBytes = 4 * 1024 * 1024;

// The version text of the default OpenGL driver, from a throw-away context.
// Every step is checked: reading GL_VERSION without a current context crashes.
QString probeOpenGLVersion()
{
    // The cast also gives null when there is no application object, so console programs and tests
    // get an empty version.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    QOffscreenSurface surface;
    surface.create();
    if (!surface.isValid())
        return QString();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return QString();
    QString version;
    if (const GLubyte *text = context.functions()->glGetString(GL_VERSION))
        version = QString::fromLatin1(reinterpret_cast<const char *>(text));
    // The context must let go of the surface before both are destroyed at the end of this
    // function.
    context.doneCurrent();
    return version;
}

// Cuts at the first colon only, so "Hardware : Chip: A" gives "Chip: A"; a line without a colon
// gives an empty string.
QString valueAfterColon(const QString &line)
{
    const int colon = line.indexOf(':');
    return colon < 0 ? QString() : line.mid(colon + 1).simplified();
}

} // namespace

SystemInfo::SystemInfo(QObject *parent)
    : QObject(parent)
    , m_queryProgram(HostProbe::cpuQueryProgram())
    , m_queryArguments(HostProbe::cpuQueryArguments())
{
    m_queryTimer.setSingleShot(true);
    m_queryTimer.setInterval(kCpuQueryTimeoutMs);
    connect(&m_queryTimer, &QTimer::timeout, this, [this] {
        qWarning() << "SystemInfo: the processor-name query did not end in time";
        onProcesResult(QueryFailed);
    });
}

SystemInfo::~SystemInfo()
{
    // Disconnected first, so that killing the process cannot call back into an object being
    // destroyed; the wait is limited to one second.
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

SystemInfo *SystemInfo::instance()
{
    if (SystemInfo *existing = s_instance.loadAcquire())
        return existing;
    // Checked again under the lock, since another thread may have created the object in between.
    // The timer and the process belong to the thread that makes this first call.
    QMutexLocker locker(&s_instanceMutex);
    if (!s_instance.loadAcquire())
        s_instance.storeRelease(new SystemInfo());
    return s_instance.loadAcquire();
}

void SystemInfo::setCpuQuery(const QString &program, const QStringList &arguments)
{
    // Read when step() starts the process, so a call after collect() changes nothing.
    m_queryProgram = program;
    m_queryArguments = arguments;
}

void SystemInfo::collect()
{
    // A second call while the query runs would restart it; after ready there is
    // nothing left to learn.
    if (m_ready || m_step == 0)
        return;

    m_hostName = QSysInfo::machineHostName();

    QList<NetworkInterfaceEntry> entries;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces)
        entries.append({i.flags().testFlag(QNetworkInterface::IsLoopBack), i.hardwareAddress()});
    m_macAddress = chooseMacAddress(entries);

    m_openGLVersion = probeOpenGLVersion();
    m_machineId = keyedMachineId(QSysInfo::machineUniqueId(), QuibConstants::kMachineIdAppKey);
    // The shift turns bytes into units of 1048576: 17179869184 bytes give 16384, and an unknown
    // size stays 0.
    if (m_totalMemoryMB == 0)
        m_totalMemoryMB = int(HostProbe::totalMemoryBytes() >> 20);
    // The screen list needs a QGuiApplication; without one the size keeps its default.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (!screens.isEmpty())
            m_screenSize = screens.first()->size();
    }
    m_osName = HostProbe::osName();
    m_osVersion = HostProbe::osMajorVersion();
    m_cpuArchitecture = QSysInfo::currentCpuArchitecture();

    // Set before step(), which starts the query only in state 0; from here on a further collect()
    // returns at once.
    m_step = 0;
    step();
}

void SystemInfo::step()
{
    if (m_step == 1) {
        m_ready = true;
        return;
    }
    if (m_step != 0)
        return;
    m_queryOutput.clear();
    m_process = new ChildProcess(this);
    // The C locale keeps tools such as lscpu from translating their labels.
    QStringList environment = ChildProcess::systemEnvironment();
    // Inherited settings are removed before ours is added, so the list holds exactly one LC_ALL
    // entry.
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [](const QString &e) { return e.startsWith(QLatin1String("LC_ALL=")); }),
                      environment.end());
    environment << QStringLiteral("LC_ALL=C");
    m_process->setEnvironment(environment);
    connect(m_process, &ChildProcess::started, this, [this] { onProcesResult(QueryStarted); });
    connect(m_process, &ChildProcess::readyReadStandardOutput, this, [this] {
        m_queryOutput += m_process->readAllStandardOutput();
        if (m_queryOutput.size() > kMaxQueryOutputBytes)
            onProcesResult(QueryFailed);
    });
    // Read and dropped, so that error output does not pile up.
    connect(m_process, &ChildProcess::readyReadStandardError, this, [this] { m_process->readAllStandardError(); });
    // Only a failed start is handled here; other errors are left to the finished signal and the
    // timer.
    connect(m_process, &ChildProcess::errorOccurred, this, [this](ChildProcess::ProcessError error) {
        if (error == ChildProcess::FailedToStart)
            onProcesResult(QueryMissing);
    });
    connect(m_process, &ChildProcess::finished, this, [this](int code, ChildProcess::ExitStatus status) {
        // Picks up output that arrived after the last read signal, before the result is judged.
        m_queryOutput += m_process->readAllStandardOutput();
        onProcesResult(status == ChildProcess::NormalExit && code == 0 ? QuerySucceeded : QueryFailed);
    });
    // Started before the process: if start() reports a failure at once, finishQuery() stops the
    // timer, whereas one started afterwards would be left running.
    m_queryTimer.start();
    m_process->start(m_queryProgram, m_queryArguments);
}

void SystemInfo::onProcesResult(int result)
{
    // The first final result wins: a timeout, an exit or an overflow that comes later finds m_step
    // at 1 and is ignored.
    if (m_step != 0 || result == QueryStarted)
        return;
    if (result == QuerySucceeded) {
        // The last read in the finished handler is not checked against the limit, so the text is
        // cut here.
        const QString text = QString::fromUtf8(m_queryOutput.left(kMaxQueryOutputBytes));
        m_cpuName = parseCpuName(text);
        qDebug().noquote() << "get cpu name lines " + m_cpuName;
    } else {
        qWarning() << "SystemInfo: the processor-name query failed with" << result;
    }
    // Must come before step(), so that the timer and the process are gone when m_ready turns true.
    finishQuery();
    m_step = 1;
    step();
}

void SystemInfo::finishQuery()
{
    m_queryTimer.stop();
    m_queryOutput.clear();
    if (!m_process)
        return;
    ChildProcess *process = m_process;
    m_process = nullptr;
    // Drops our handlers before the kill, or its finished signal would come back as a second
    // result.
    process->disconnect(this);
    if (process->state() != ChildProcess::NotRunning) {
        // Reaped by its own finished signal, so a hung query never blocks us.
        connect(process, &ChildProcess::finished, process, &QObject::deleteLater);
        process->kill();
    } else {
        // Deleted later, not now, because this can run inside one of the process's own signals.
        process->deleteLater();
    }
}

QString parseCpuName(const QString &text)
{
    // Each field keeps its first non-empty value, so later cores change nothing. The loop reads to
    // the end because a "model name" after a "Hardware" line still takes precedence.
    QString modelName;
    QString hardware;
    QString processor;
    const QStringList lines = text.split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString key = line.section(':', 0, 0).trimmed();
        // "processor" in lower case is a core's index; old ARM kernels name the
        // chip under "Processor".
        if (modelName.isEmpty() && key.compare("model name", Qt::CaseInsensitive) == 0)
            modelName = valueAfterColon(line);
        else if (hardware.isEmpty() && key == "Hardware")
            hardware = valueAfterColon(line);
        else if (processor.isEmpty() && key == "Processor")
            processor = valueAfterColon(line);
    }
    if (!modelName.isEmpty())
        return modelName;
    return hardware.isEmpty() ? processor : hardware;
}

QString chooseMacAddress(const QList<NetworkInterfaceEntry> &interfaces)
{
    // Matches the empty string as well as zeros with separators, so one test covers both missing
    // and blank addresses.
    static const QRegularExpression zeros("^[0:\\-]*$");
    QString chosen;
    for (const NetworkInterfaceEntry &entry : interfaces) {
        if (entry.loopback || zeros.match(entry.hardwareAddress).hasMatch())
            continue;
        // Overwritten by each later match, which is how the last suitable interface wins.
        chosen = entry.hardwareAddress;
    }
    return chosen;
}

QString keyedMachineId(const QByteArray &machineId, const QByteArray &key)
{
    // An empty message would still give a normal-looking digest, the same for every machine
    // without an id.
    if (machineId.isEmpty())
        return QString();
    // The message comes first and the key second; swapping them would change every id.
    const QByteArray mac = QMessageAuthenticationCode::hash(machineId, key, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.left(16).toHex());
}
