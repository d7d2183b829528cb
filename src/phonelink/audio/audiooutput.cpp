/*
 * Plays a phone's sound on the computer through a port that adb forwards to the phone's "sndcpy"
 * socket. run() claims the port and starts the adb command; once adb reports success, a receiver
 * on its own thread starts the phone's helper, opens the audio output and connects to that port.
 * Its end, a failed forward, stop() and the destructor all pass through endRun(), which stops the
 * thread and gives the port back. The table of claimed ports is shared by all outputs under one
 * mutex, so two phones never use the same port.
 */
#include "phonelink/audio/audiooutput.h"

#include "foundation/config/config.h"
#include "foundation/util/lingeringthreads.h"
#include "foundation/widgets/toast.h"
#include "phonelink/audio/audioreceiver.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QThread>

namespace {

// Guards both s_timings and s_ports. Held only for short lookups and changes, never while waiting
// for a process or a thread.
QMutex s_mutex;
AudioOutput::Timings s_timings;
// Ports that running outputs forward, and which output holds each.
QHash<quint16, const AudioOutput *> s_ports;

const char *resultName(AdbProcess::ADB_EXEC_RESULT result)
{
    switch (result) {
    case AdbProcess::ADB_SUCCESS_START:
        return "ADB_SUCCESS_START";
    case AdbProcess::ADB_ERROR_START:
        return "ADB_ERROR_START";
    case AdbProcess::ADB_SUCCESS_EXEC:
        return "ADB_SUCCESS_EXEC";
    case AdbProcess::ADB_ERROR_EXEC:
        return "ADB_ERROR_EXEC";
    case AdbProcess::ADB_ERROR_MISSING_BINARY:
        return "ADB_ERROR_MISSING_BINARY";
    }
    return "?";
}

} // namespace

AudioOutput::Timings AudioOutput::timings()
{
    QMutexLocker lock(&s_mutex);
    return s_timings;
}

// Applies from the next timings() call on; a receiver already created keeps the values copied into
// its settings.
void AudioOutput::setTimings(const Timings &timings)
{
    QMutexLocker lock(&s_mutex);
    s_timings = timings;
}

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
{}

// The result connection goes first, so the kill's report cannot reach a half-destroyed object.
// endRun(false) cleans up without emitting runningChanged.
AudioOutput::~AudioOutput()
{
    QObject::disconnect(m_resultConnection);
    if (!m_sndcpyProcess.isNotRunning()) {
        m_sndcpyProcess.kill();
        m_sndcpyProcess.waitForFinished(timings().processKillMs);
    }
    endRun(false);
}

QAudioFormat AudioOutput::streamFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    // Android's 16-bit PCM is signed; unsigned 16-bit is not what the phone sends.
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

// Suggests a port but does not reserve it; run() makes the claim. A nonzero previous port is
// returned if no output holds it, without a probe. Otherwise up to 100 ports are tried by
// listening on each briefly: base 5000 tries 5000 to 5099, base 65500 stops at 65535. If none is
// free, base comes back and run() may still refuse it.
quint16 AudioOutput::freePort(quint16 base, quint16 previous)
{
    if (previous != 0) {
        QMutexLocker lock(&s_mutex);
        if (!s_ports.contains(previous))
            return previous;
    }
    // An int counter, since a quint16 would wrap from 65535 to 0 and never fail the upper check.
    for (int port = base; port < base + 100 && port <= 65535; ++port) {
        {
            QMutexLocker lock(&s_mutex);
            if (s_ports.contains(quint16(port)))
                continue;
        }
        QTcpServer probe;
        if (probe.listen(QHostAddress(QHostAddress::LocalHost), quint16(port)))
            return quint16(port);
    }
    return base;
}

// True means that adb has started, not that sound flows: a forward that fails later ends the run
// through onForwardResult().
bool AudioOutput::run(const QString &serial, quint16 port)
{
    if (m_running)
        stop();
    {
        QMutexLocker lock(&s_mutex);
        const AudioOutput *holder = s_ports.value(port, nullptr);
        if (holder && holder != this) {
            qWarning() << "AudioOutput::run port" << port << "is forwarded for another phone";
            lock.unlock();
            showFailure(AdbProcess::ADB_ERROR_START);
            return false;
        }
        // Claimed before adb is started, so another output's freePort() or run() already sees the
        // port as taken.
        s_ports.insert(port, this);
        m_holdsPort = true;
        m_port = port;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // Cleared before the command starts, as onForwardResult() may show a failure while the start
    // is still being waited for.
    m_failureShown = false;
    const bool started = runSndcpyProcess(serial, port);
    qInfo() << "AudioOutput::run sndcpy cost:" << elapsed.elapsed() << "milliseconds";
    if (!started) {
        releasePort();
        // adb that never started at all reports nothing itself.
        if (!m_failureShown)
            showFailure(AdbProcess::ADB_ERROR_START);
        return false;
    }
    m_running = true;
    emit runningChanged(true);
    return true;
}

bool AudioOutput::runSndcpyProcess(const QString &serial, quint16 port)
{
    m_serial = serial;
    m_port = port;
    QObject::disconnect(m_resultConnection);
    if (!m_sndcpyProcess.isNotRunning()) {
        // The same process object starts the next command only once the old
        // one has really ended; its end is no result of this run.
        m_sndcpyProcess.kill();
        m_sndcpyProcess.waitForFinished(timings().processKillMs);
    }
    // Connected after the old command has ended and before the new one starts, so that only this
    // command's results arrive, and none is missed.
    m_resultConnection = connect(&m_sndcpyProcess, &AdbProcess::adbProcessResult, this, &AudioOutput::onForwardResult);
    m_sndcpyProcess.forward(serial, port, QStringLiteral("sndcpy"));
    if (!m_sndcpyProcess.waitForStarted(timings().processStartMs)) {
        qWarning("AudioOutput::waitForStarted failed");
        // The kill below makes the process report ADB_ERROR_START; with the connection cut, run()
        // reports the failure instead, unless it was shown already.
        QObject::disconnect(m_resultConnection);
        if (!m_sndcpyProcess.isNotRunning()) {
            m_sndcpyProcess.kill();
            m_sndcpyProcess.waitForFinished(timings().processKillMs);
        }
        return false;
    }
    return true;
}

void AudioOutput::onForwardResult(AdbProcess::ADB_EXEC_RESULT result)
{
    if (result == AdbProcess::ADB_SUCCESS_START)
        return;
    // One final result per command: a crash reports twice, and later commands
    // of this process object are no business of this one.
    QObject::disconnect(m_resultConnection);
    qDebug().noquote() << QStringLiteral("AudioOutput::runSndcpyProcess %1").arg(resultName(result));
    if (result == AdbProcess::ADB_SUCCESS_EXEC) {
        if (m_running)
            startRecvData(m_port);
        return;
    }
    showFailure(result);
    // Without the tunnel there is nothing to play; the port might even reach
    // something else.
    if (m_running)
        endRun(true);
}

// The flag keeps run() from showing a second toast for the same failure. The code is the enum's
// number: a missing adb binary shows as "Code: 4".
void AudioOutput::showFailure(int code)
{
    m_failureShown = true;
    Toast::instance()->showError(tr("Failed to create sound transport service") + " Code: " + QString::number(code),
                                 3000);
}

void AudioOutput::startRecvData(quint16 port)
{
    stopRecvData();
    const Timings t = timings();
    AudioReceiver::Settings settings;
    settings.serial = m_serial;
    settings.helperPackage = Config::getHelperPackageName();
    settings.format = streamFormat();
    settings.connectWaitMs = t.connectWaitMs;
    settings.connectRetryMs = t.connectRetryMs;
    settings.connectGiveUpMs = t.connectGiveUpMs;

    // No parent, because the thread may have to outlive this object when it does not stop in time.
    m_socketThread = new QThread;
    m_socketThread->setObjectName(QStringLiteral("AudioOutput"));
    auto *receiver = new AudioReceiver(settings);
    receiver->moveToThread(m_socketThread);
    connect(m_socketThread, &QThread::finished, receiver, &QObject::deleteLater);
    // A thread that could not be waited for ends later and cleans up after itself.
    connect(m_socketThread, &QThread::finished, m_socketThread, &QObject::deleteLater);
    connect(this, &AudioOutput::connectTo, receiver, &AudioReceiver::connectTo);
    // Kept only for comparison: an end queued by an earlier thread can arrive after a new one has
    // taken its place, and must not end the new run.
    const QThread *thread = m_socketThread;
    connect(receiver, &AudioReceiver::ended, this, [this, thread](bool gotData) {
        if (thread == m_socketThread)
            onReceiverEnded(gotData);
    });
    m_receiver = receiver;
    m_socketThread->start(QThread::InheritPriority);
    // These two calls and connectTo are queued to the receiver's thread and run there in this
    // order, so the helper is asked to start before the connection is tried.
    QMetaObject::invokeMethod(receiver, &AudioReceiver::startHelper, Qt::QueuedConnection);
    QMetaObject::invokeMethod(receiver, &AudioReceiver::startAudioOutput, Qt::QueuedConnection);
    emit connectTo(port);
}

void AudioOutput::stopRecvData()
{
    if (!m_socketThread)
        return;
    if (m_receiver) {
        // Cut both ways before the wait, so a thread left behind can neither get a new connectTo
        // nor report its end here.
        QObject::disconnect(this, nullptr, m_receiver, nullptr);
        QObject::disconnect(m_receiver, nullptr, this, nullptr);
    }
    m_receiver = nullptr;
    QThread *thread = m_socketThread;
    m_socketThread = nullptr;
    thread->requestInterruption();
    thread->quit();
    const int boundMs = timings().threadStopMs;
    if (thread->wait(boundMs)) {
        // Deleting the object also drops the deleteLater that its finished signal may have queued.
        delete thread;
        return;
    }
    // The receiver owns all it uses (copies of the settings, its socket and
    // output); only the program's end has to know of it.
    qWarning("AudioOutput: the sound thread of %s did not end within %d ms; it is left to end by itself",
             qUtf8Printable(m_serial), boundMs);
    LingeringThreads::adopt(thread, QStringLiteral("the sound thread of %1 still runs").arg(m_serial));
}

void AudioOutput::onReceiverEnded(bool gotData)
{
    if (!m_running)
        return;
    if (gotData)
        Toast::instance()->showInfo(tr("The phone stopped sending sound"), 3000);
    else
        Toast::instance()->showError(tr("The helper app on the phone does not send sound"), 3000);
    endRun(true);
}

void AudioOutput::stop()
{
    if (!m_running)
        return;
    // A forward still under way must not start playback after the stop.
    QObject::disconnect(m_resultConnection);
    if (!m_sndcpyProcess.isNotRunning()) {
        m_sndcpyProcess.kill();
        m_sndcpyProcess.waitForFinished(timings().processKillMs);
    }
    endRun(true);
}

// m_running is cleared first, so a late receiver end or a nested stop() returns at once. The
// signal comes last: a slot that calls run() again finds the old thread detached and the port
// released.
void AudioOutput::endRun(bool notify)
{
    const bool wasRunning = m_running;
    m_running = false;
    stopRecvData();
    releasePort();
    if (wasRunning && notify)
        emit runningChanged(false);
}

// Removes the entry only if this output still owns it; repeated calls do nothing.
void AudioOutput::releasePort()
{
    QMutexLocker lock(&s_mutex);
    if (m_holdsPort && s_ports.value(m_port, nullptr) == this)
        s_ports.remove(m_port);
    m_holdsPort = false;
}
