#include "device/extreme/scrcpystarter.h"

#include "foundation/config/config.h"

#include <QDebug>
#include <QMetaEnum>

namespace {

// The viewer may write a lot; only this much of its latest output is kept for the log.
constexpr int kOutputTailBytes = 4096;
// A viewer that ignores the close message and the polite signal is killed after this.
constexpr int kEndGraceMs = 3000;

} // namespace

ScrcpyStarter::ScrcpyStarter(QObject *parent)
    : QObject(parent)
    , m_process(new ChildProcess(this))
{
    m_searchTimer.setInterval(kSearchIntervalMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &ScrcpyStarter::onSearchTick);
    connect(m_process, &ChildProcess::started, this, [this] { onStateChanged(ChildProcess::Running); });
    connect(m_process, &ChildProcess::finished, this, [this] { onStateChanged(ChildProcess::NotRunning); });
    // Read as it comes: a viewer whose pipe fills up would stop.
    m_process->setProcessChannelMode(ChildProcess::MergedChannels);
    m_process->setInputMode(ChildProcess::OpenInput);
    connect(m_process, &ChildProcess::readyReadStandardOutput, this, &ScrcpyStarter::drainOutput);
    connect(m_process, &ChildProcess::errorOccurred, this, [this](ChildProcess::ProcessError error) {
        if (error != ChildProcess::FailedToStart)
            return;
        qWarning().noquote() << "the external viewer did not start:" << m_process->program()
                             << m_process->errorString();
        emit startFailed(m_process->program(), m_process->errorString());
        onStateChanged(ChildProcess::NotRunning);
    });
}

ScrcpyStarter::~ScrcpyStarter()
{
    qDebug("~ProgramStarter");
    m_searchTimer.stop();
    if (m_hwnd)
        ViewerWindows::instance()->requestClose(m_hwnd);
    m_hwnd = 0;
    disconnect(m_process, nullptr, this, nullptr);
    if (m_process->state() == ChildProcess::NotRunning) {
        delete m_process;
        return;
    }
    // The process object outlives the starter until the viewer has gone, so
    // that it is never waited for on the GUI thread.
    ChildProcess *process = m_process;
    process->setParent(nullptr);
    process->terminate();
    connect(process, &ChildProcess::readyReadStandardOutput, process, [process] { process->readAllStandardOutput(); });
    connect(process, &ChildProcess::finished, process, &QObject::deleteLater);
    QTimer::singleShot(kEndGraceMs, process, [process] { process->kill(); });
}

QStringList ScrcpyStarter::arguments(const DeviceParams &params)
{
    QStringList list{QString("--serial=%1").arg(params.serial), QString("--bit-rate=%1").arg(params.bitRate),
                     QString("--max-fps=%1").arg(params.maxFps), QString("--max-size=%1").arg(params.maxSize)};
    const int orientation = Config::instance()->getOrientation();
    if (orientation != 0)
        list << QString("--lock-video-orientation=%1").arg(orientation);
    return list;
}

void ScrcpyStarter::start(DeviceParams params)
{
    if (m_process->state() != ChildProcess::NotRunning) {
        qWarning("the external viewer already runs");
        return;
    }
    m_hwnd = 0;
    m_process->start(Config::instance()->getScrcpyPath(), arguments(params));
}

void ScrcpyStarter::drainOutput()
{
    m_outputTail += m_process->readAllStandardOutput();
    if (m_outputTail.size() > kOutputTailBytes)
        m_outputTail = m_outputTail.right(kOutputTailBytes);
}

void ScrcpyStarter::onStateChanged(ChildProcess::ProcessState state)
{
    drainOutput();
    qDebug().noquote() << "stateChanged" << QMetaEnum::fromType<ChildProcess::ProcessState>().valueToKey(state)
                       << QString::fromLocal8Bit(m_outputTail);
    m_outputTail.clear();
    if (state == ChildProcess::Running) {
        // The window comes some time after the process: searched for on a timer
        // rather than waited for on the GUI thread.
        onSearchTick();
        if (!m_hwnd)
            m_searchTimer.start();
        return;
    }
    if (state == ChildProcess::NotRunning) {
        m_searchTimer.stop();
        m_hwnd = 0;
        emit scrcpyFinished();
    }
}

void ScrcpyStarter::onSearchTick()
{
    const qint64 pid = m_process->processId();
    if (pid <= 0 || m_hwnd)
        return;
    const ViewerWindows::Handle found = ViewerWindows::instance()->findProcessWindow(pid);
    if (!found)
        return;
    qDebug() << "Starter::callback" << Qt::hex << found;
    m_hwnd = found;
    m_searchTimer.stop();
    emit scrcpyReady();
}
