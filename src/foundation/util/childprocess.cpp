/*
 * Keeps the platform-neutral state of a child: start() spawns it through osStart() and queues the
 * news of the outcome, and the platform part reports the end through deliverEnd(). The pending
 * flags let each outcome go out once, whether the event loop or a blocking wait gets there first.
 * Slots run inside the emits and may start another child, so code that goes on with the state
 * after an emit first compares its saved generation with m_generation.
 */
#include "foundation/util/childprocess.h"

#include "foundation/util/bytecap.h"

#include <QDebug>

#include <utility>

namespace {

// Output that nobody reads is kept up to this much; the rest is dropped.
constexpr int kMaxBuffered = 64 * 1024 * 1024;

} // namespace

void ChildProcess::start(const QString &program, const QStringList &arguments)
{
    if (m_state != NotRunning) {
        qWarning().noquote() << "ChildProcess::start refused, still running:" << m_program;
        return;
    }
    // Raised before osStart(), whose handlers capture the new number; calls still queued for an
    // earlier child then no longer match.
    ++m_generation;
    m_program = program;
    m_arguments = arguments;
    m_stdout.clear();
    m_stderr.clear();
    m_errorString.clear();
    m_exitCode = 0;
    m_exitStatus = NormalExit;
    m_startedPending = false;
    m_failurePending = false;
    const quint64 generation = m_generation;
    if (osStart()) {
        m_state = Running;
        m_startedPending = true;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == m_generation)
                    deliverStarted();
            },
            Qt::QueuedConnection);
    } else {
        m_failurePending = true;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == m_generation)
                    deliverStartFailure();
            },
            Qt::QueuedConnection);
    }
}

void ChildProcess::setCommand(const QString &program, const QStringList &arguments)
{
    if (m_state != NotRunning)
        return;
    m_program = program;
    m_arguments = arguments;
}

QByteArray ChildProcess::readAllStandardOutput()
{
    // Leaves the buffer empty, which also makes room again under kMaxBuffered, since the cap
    // counts unread bytes only.
    return std::exchange(m_stdout, QByteArray());
}

QByteArray ChildProcess::readAllStandardError()
{
    return std::exchange(m_stderr, QByteArray());
}

void ChildProcess::append(QByteArray &buffer, const QByteArray &chunk)
{
    appendCapped(buffer, chunk, kMaxBuffered);
}

bool ChildProcess::waitForStarted(int msecs)
{
    Q_UNUSED(msecs) // the spawn itself tells whether the program runs
    if (m_state == Running) {
        // Emits started() now if it is still due; the queued call then finds the flag cleared and
        // does nothing.
        deliverStarted();
        return true;
    }
    deliverStartFailure();
    return false;
}

bool ChildProcess::waitForFinished(int msecs)
{
    if (m_state != Running)
        return false;
    const quint64 generation = m_generation;
    deliverStarted();
    // A slot of started() may have waited for the end itself or started another child, and then
    // there is nothing of ours left to wait for.
    if (generation != m_generation || m_state != Running)
        return false;
    return osWaitForEnd(msecs);
}

void ChildProcess::terminate()
{
    osSignal(false);
}

void ChildProcess::kill()
{
    osSignal(true);
}

void ChildProcess::deliverStarted()
{
    if (!m_startedPending)
        return;
    m_startedPending = false;
    emit started();
}

void ChildProcess::deliverStartFailure()
{
    if (!m_failurePending)
        return;
    m_failurePending = false;
    emit errorOccurred(FailedToStart);
}

void ChildProcess::deliverEnd(bool crashed, int code)
{
    const quint64 generation = m_generation;
    // A child that ended before the event loop announced it was still started.
    deliverStarted();
    if (generation != m_generation)
        return;
    // Set before the signals below, because start() refuses while the state is Running and a slot
    // may want to start the next child.
    m_state = NotRunning;
    m_exitCode = code;
    m_exitStatus = crashed ? CrashExit : NormalExit;
    if (crashed) {
        emit errorOccurred(Crashed);
        // A slot may have started the next child: this end is no news of it.
        if (generation != m_generation)
            return;
    }
    emit finished(code, m_exitStatus);
}
