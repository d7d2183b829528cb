#include "phonelink/adb/adbprocess.h"

#include "foundation/config/config.h"
#include "foundation/config/programfolder.h"
#include "foundation/util/bytecap.h"
#include "foundation/util/socketbacklog.h"
#include "phonelink/adb/adbwire.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace {

QMutex s_pathMutex;
QString s_adbPath;
QMutex s_deadlinesMutex;
AdbProcess::Deadlines s_deadlines;

const QRegularExpression &lineBreaks()
{
    static const QRegularExpression re(QStringLiteral("\r\n|\n"));
    return re;
}

} // namespace

AdbProcess::AdbProcess(QObject *parent)
    : ChildProcess(parent)
{
    qRegisterMetaType<AdbProcess::ADB_EXEC_RESULT>("AdbProcess::ADB_EXEC_RESULT");
    // adb shell sends the end of its input on to the phone's command: the input
    // stays open, as for a program run by another that may still write to it.
    setInputMode(OpenInput);
    connect(this, &ChildProcess::finished, this, &AdbProcess::onFinished);
    connect(this, &ChildProcess::errorOccurred, this, &AdbProcess::onErrorOccurred);
    connect(this, &ChildProcess::readyReadStandardError, this, &AdbProcess::onReadyReadStandardError);
    connect(this, &ChildProcess::readyReadStandardOutput, this, &AdbProcess::onReadyReadStandardOutput);
    connect(this, &ChildProcess::started, this, &AdbProcess::onStarted);
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &AdbProcess::onDeadline);
    connect(&m_progressTimer, &QTimer::timeout, this, &AdbProcess::onProgressTick);
}

AdbProcess::Deadlines AdbProcess::deadlines()
{
    QMutexLocker lock(&s_deadlinesMutex);
    return s_deadlines;
}

void AdbProcess::setDeadlines(const Deadlines &deadlines)
{
    QMutexLocker lock(&s_deadlinesMutex);
    s_deadlines = deadlines;
}

bool AdbProcess::isTransfer(const QStringList &args)
{
    static const QStringList transfers{QStringLiteral("push"), QStringLiteral("pull"), QStringLiteral("install"),
                                       QStringLiteral("install-multiple"), QStringLiteral("sideload")};
    return !args.isEmpty() && transfers.contains(args.first());
}

int AdbProcess::deadlineFor(const QStringList &args)
{
    const Deadlines d = deadlines();
    if (!isTransfer(args))
        return d.quickMs;
    // The local files the command names are what it moves.
    qint64 bytes = 0;
    for (int i = 1; i < args.size(); ++i) {
        const QFileInfo file(args[i]);
        if (!args[i].startsWith('-') && file.isFile())
            bytes += file.size();
    }
    const qint64 total = d.transferMs + bytes * d.msPerMiB / (1024 * 1024);
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

AdbProcess::~AdbProcess()
{
    // No result may reach a user that is going away with us; the child process
    // kills and reaps a child that still runs, and reports nothing then.
    disconnect(this, nullptr, this, nullptr);
}

QString AdbProcess::resolveAdbPath()
{
    const QString fromEnv = QString::fromLocal8Bit(qgetenv("QUIB_DEFAULT_ADB_EXEC_PATH"));
    if (!fromEnv.isEmpty() && QFileInfo(fromEnv).isFile())
        return fromEnv;
    const QString fromConfig = Config::instance()->getAdbPath();
    if (!fromConfig.isEmpty() && QFileInfo(fromConfig).isFile())
        return fromConfig;
    const QString bundled = ProgramFolder::path("tools/adb/adb");
    if (QFileInfo(bundled).isFile())
        return bundled;
    // Linux installs adb system-wide; without one on PATH the bundled path stays,
    // and starting it reports the missing binary.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("adb"));
    return onPath.isEmpty() ? bundled : onPath;
}

QString AdbProcess::getAdbPath()
{
    QMutexLocker lock(&s_pathMutex);
    // A path found stays for the run; one that names no file is looked for
    // again, so an adb installed while the program runs is used from then on.
    if (!s_adbPath.isEmpty() && QFileInfo(s_adbPath).isFile())
        return s_adbPath;
    const QString path = resolveAdbPath();
    if (path != s_adbPath)
        qInfo().noquote() << QStringLiteral(" adb path: %1").arg(QFileInfo(path).absoluteFilePath());
    s_adbPath = path;
    return s_adbPath;
}

void AdbProcess::resetAdbPathForTesting()
{
    QMutexLocker lock(&s_pathMutex);
    s_adbPath.clear();
}

void AdbProcess::execute(const QString &serial, const QStringList &args)
{
    clearOutput();
    if (m_query || m_killPending) {
        // As a process refuses a second start: no result.
        qWarning() << "AdbProcess::execute refused, a command still runs";
        return;
    }
    armDeadline(args);
    m_serverFault = ServerAnswered;
    QStringList full;
    if (!serial.isEmpty())
        full << QStringLiteral("-s") << serial;
    full << args;
    const QString program = getAdbPath();
    if (m_logEnabled)
        qDebug().noquote() << program << full.join(' ');
    m_killRequested = false;
    m_startReported = false;
    if (m_inProcess && state() == NotRunning && AdbServerQuery::canAnswer(serial, args)) {
        setCommand(program, full);
        // Asked without adb, but told as with it: adb that is not there is missing.
        if (!QFileInfo(program).isExecutable()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_deadline.stop();
                    emit adbProcessResult(ADB_ERROR_MISSING_BINARY);
                },
                Qt::QueuedConnection);
            return;
        }
        m_query = new AdbServerQuery(serial, args, this);
        if (m_outputCap > 0)
            m_query->setOutputCap(m_outputCap);
        connect(m_query, &AdbServerQuery::connected, this, &AdbProcess::reportStart);
        connect(m_query, &AdbServerQuery::finished, this, &AdbProcess::onQueryFinished);
        m_query->start();
        return;
    }
    start(program, full);
}

void AdbProcess::reportStart()
{
    if (m_startReported)
        return;
    m_startReported = true;
    emit adbProcessResult(ADB_SUCCESS_START);
}

void AdbProcess::dropQuery()
{
    if (!m_query)
        return;
    AdbServerQuery *query = m_query;
    m_query = nullptr;
    query->abort();
    query->deleteLater();
}

void AdbProcess::onQueryFinished(AdbServerQuery::Outcome outcome)
{
    AdbServerQuery *query = m_query;
    if (!query || query != sender())
        return;
    m_query = nullptr;
    query->deleteLater();
    if (outcome == AdbServerQuery::Unreachable || outcome == AdbServerQuery::Refused) {
        // adb itself: it starts a server, or asks the phone the old way.
        if (outcome == AdbServerQuery::Unreachable)
            m_serverFault = ServerUnreachable;
        start(program(), arguments());
        return;
    }
    if (outcome == AdbServerQuery::Failed && query->notAdb())
        m_serverFault = ServerNotAdb;
    m_deadline.stop();
    m_progressTimer.stop();
    appendCapped(m_outBytes, query->standardOutput(), AdbWire::kMaxCommandOutput);
    appendCapped(m_errBytes, query->standardError(), AdbWire::kMaxCommandOutput);
    m_textsStale = true;
    if (m_logEnabled && !query->standardOutput().isEmpty())
        qInfo().noquote()
            << QStringLiteral("AdbProcess::out:%1").arg(QString::fromUtf8(query->standardOutput()).trimmed());
    if (m_logEnabled && !query->standardError().isEmpty())
        qWarning().noquote()
            << QStringLiteral("AdbProcess::error:%1").arg(QString::fromUtf8(query->standardError()).trimmed());
    reportStart();
    const bool ok = outcome == AdbServerQuery::Answered && query->exitCode() == 0;
    emit adbProcessResult(ok ? ADB_SUCCESS_EXEC : ADB_ERROR_EXEC);
}

void AdbProcess::deliverKilledQuery()
{
    if (!m_killPending)
        return;
    m_killPending = false;
    m_deadline.stop();
    // As a killed child: its crash, then its end.
    reportStart();
    emit adbProcessResult(ADB_ERROR_START);
    emit adbProcessResult(ADB_ERROR_EXEC);
}

bool AdbProcess::waitForFinished(int msecs)
{
    if (m_killPending) {
        deliverKilledQuery();
        return true;
    }
    if (m_query)
        return false;
    return ChildProcess::waitForFinished(msecs);
}

void AdbProcess::kill()
{
    m_killRequested = true;
    if (m_query) {
        dropQuery();
        m_killPending = true;
        QMetaObject::invokeMethod(this, &AdbProcess::deliverKilledQuery, Qt::QueuedConnection);
        return;
    }
    ChildProcess::kill();
}

void AdbProcess::forward(const QString &serial, quint16 localPort, const QString &deviceSocketName)
{
    execute(serial, {QStringLiteral("forward"), QStringLiteral("tcp:%1").arg(localPort),
                     QStringLiteral("localabstract:%1").arg(deviceSocketName)});
}

void AdbProcess::forwardRemove(const QString &serial, quint16 localPort)
{
    execute(serial, {QStringLiteral("forward"), QStringLiteral("--remove"), QStringLiteral("tcp:%1").arg(localPort)});
}

void AdbProcess::reverse(const QString &serial, const QString &deviceSocketName, quint16 localPort)
{
    execute(serial, {QStringLiteral("reverse"), QStringLiteral("localabstract:%1").arg(deviceSocketName),
                     QStringLiteral("tcp:%1").arg(localPort)});
}

void AdbProcess::reverseRemove(const QString &serial, const QString &deviceSocketName)
{
    execute(serial, {QStringLiteral("reverse"), QStringLiteral("--remove"),
                     QStringLiteral("localabstract:%1").arg(deviceSocketName)});
}

void AdbProcess::push(const QString &serial, const QString &localPath, const QString &remotePath)
{
    execute(serial, {QStringLiteral("push"), localPath, remotePath});
}

// Each line trimmed, the lines joined by '\n', the whole trimmed: in one pass
// into one buffer, whatever the shape of the output (a million empty lines
// cost no more than one long one).
QString AdbProcess::outputText(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QChar *chars = text.constData();
    const int size = text.size();
    QString out(size, Qt::Uninitialized);
    QChar *to = out.data();
    for (int from = 0; from <= size;) {
        const QChar *end = std::find(chars + from, chars + size, QLatin1Char('\n'));
        const int next = int(end - chars) + 1;
        const QChar *first = chars + from;
        while (first < end && first->isSpace())
            ++first;
        while (end > first && (end - 1)->isSpace())
            --end;
        if (from > 0)
            *to++ = QLatin1Char('\n');
        to = std::copy(first, end, to);
        from = next;
    }
    out.truncate(int(to - out.constData()));
    return std::move(out).trimmed();
}

void AdbProcess::refreshTexts()
{
    if (!m_textsStale)
        return;
    m_standardOutput = outputText(m_outBytes);
    m_errorOutput = outputText(m_errBytes);
    m_textsStale = false;
}

QString AdbProcess::getStdOut()
{
    refreshTexts();
    return m_standardOutput;
}

QString AdbProcess::getErrorOut()
{
    refreshTexts();
    return m_errorOutput;
}

void AdbProcess::clearOutput()
{
    m_outBytes.clear();
    m_errBytes.clear();
    m_standardOutput.clear();
    m_errorOutput.clear();
    m_textsStale = false;
}

bool AdbProcess::isNotRunning()
{
    return state() == NotRunning && !m_query && !m_killPending;
}

QStringList AdbProcess::parseDevicesSerial(const QString &out)
{
    QStringList serials;
    const QStringList lines = out.split(lineBreaks(), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split('\t', Qt::SkipEmptyParts);
        if (parts.size() == 2 && parts[1] == QLatin1String("device"))
            serials << parts[0];
    }
    return serials;
}

QVector<ConnectInfo> AdbProcess::parseDevicesInfo(const QString &out, bool log)
{
    static const QRegularExpression fields(QStringLiteral("\t|\\s"));
    QVector<ConnectInfo> infos;
    const QStringList lines = out.split(lineBreaks(), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split(fields, Qt::SkipEmptyParts);
        if (log && parts.size() >= 2)
            qDebug() << "un auth" << (parts[1] == QLatin1String("unauthorized"));
        if (parts.size() <= 2)
            continue;
        const QString &state = parts[1];
        if (state != QLatin1String("device") && state != QLatin1String("unauthorized") &&
            state != QLatin1String("authorized"))
            continue;
        ConnectInfo info;
        info.serial = parts[0];
        info.ready = state == QLatin1String("device");
        info.model = QStringLiteral("unknow");
        for (int i = 2; i < parts.size(); ++i) {
            if (!parts[i].contains(QLatin1String("model")))
                continue;
            const QStringList pieces = parts[i].split(':', Qt::SkipEmptyParts);
            if (pieces.size() == 2)
                info.model = pieces[1];
        }
        infos.append(info);
    }
    return infos;
}

QString AdbProcess::parseRunningApp(const QString &out)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QLatin1String key("ResumedActivity");
    // Only the lines that name a resumed activity are taken apart: the rest of
    // a dump of any size is passed over in one search.
    for (int at = out.indexOf(key); at >= 0;) {
        const int start = out.lastIndexOf('\n', at) + 1;
        int end = out.indexOf('\n', at);
        if (end < 0)
            end = out.size();
        at = out.indexOf(key, end);
        const QString line = out.mid(start, end - start);
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (!word.contains('/'))
                continue;
            const QStringList pieces = word.split('/', Qt::SkipEmptyParts);
            if (!pieces.isEmpty())
                return pieces.first();
            break;
        }
    }
    qDebug() << "not find ResumedActivity line !!!";
    return {};
}

QStringList AdbProcess::getDevicesSerialFromStdOut()
{
    return parseDevicesSerial(getStdOut());
}

QVector<ConnectInfo> AdbProcess::getDevicesInfoFromStdOut()
{
    return parseDevicesInfo(getStdOut(), m_logEnabled);
}

QString AdbProcess::getRunningAppFromStdOut()
{
    // Only the lines that name a resumed activity matter: they are taken from
    // the bytes as they came, and no text is made of the rest of a dump.
    static const QByteArray key("ResumedActivity");
    QByteArray lines;
    for (int at = m_outBytes.indexOf(key); at >= 0;) {
        const int start = m_outBytes.lastIndexOf('\n', at) + 1;
        int end = m_outBytes.indexOf('\n', at);
        if (end < 0)
            end = m_outBytes.size();
        lines += m_outBytes.mid(start, end - start) + '\n';
        at = m_outBytes.indexOf(key, end);
    }
    return parseRunningApp(QString::fromUtf8(lines));
}

void AdbProcess::onFinished(int exitCode, ChildProcess::ExitStatus exitStatus)
{
    m_deadline.stop();
    m_progressTimer.stop();
    // Whatever the child wrote last is in before the result is announced.
    keepOutput(m_outBytes, readAllStandardOutput());
    keepOutput(m_errBytes, readAllStandardError());
    m_textsStale = true;
    const bool ok = exitStatus == NormalExit && exitCode == 0 && !m_stopped;
    judgeServerFromAdb(ok);
    emit adbProcessResult(ok ? ADB_SUCCESS_EXEC : ADB_ERROR_EXEC);
    if (m_logEnabled)
        qDebug() << "adb return " << exitCode << "exit status "
                 << QMetaEnum::fromType<ChildProcess::ExitStatus>().valueToKey(exitStatus);
}

void AdbProcess::onErrorOccurred(ChildProcess::ProcessError error)
{
    if (error == FailedToStart) {
        m_deadline.stop();
        m_progressTimer.stop();
        emit adbProcessResult(ADB_ERROR_MISSING_BINARY);
        return;
    }
    // Stopped (its deadline, its output): the end that follows is the one
    // failure reported.
    if (m_stopped)
        return;
    // The shell of the phone's server is killed at every disconnect: no error.
    if (!m_killRequested)
        qCritical().noquote() << QStringLiteral("qprocess start error:%1 %2").arg(program(), arguments().join(' '));
    emit adbProcessResult(ADB_ERROR_START);
}

void AdbProcess::onReadyReadStandardError()
{
    const QByteArray chunk = readAllStandardError();
    keepOutput(m_errBytes, chunk);
    m_textsStale = true;
    // A poll that runs every second keeps its complaints out of the log too; the
    // text stays in getErrorOut for its caller.
    if (m_logEnabled)
        qWarning().noquote() << QStringLiteral("AdbProcess::error:%1").arg(QString::fromUtf8(chunk).trimmed());
}

void AdbProcess::onReadyReadStandardOutput()
{
    const QByteArray chunk = readAllStandardOutput();
    keepOutput(m_outBytes, chunk);
    m_textsStale = true;
    if (m_logEnabled)
        qInfo().noquote() << QStringLiteral("AdbProcess::out:%1").arg(QString::fromUtf8(chunk).trimmed());
}

void AdbProcess::onStarted()
{
    // adb run after a request to the server that got that far started once.
    reportStart();
}

void AdbProcess::armDeadline(const QStringList &args)
{
    // A start while a command runs is refused: that command keeps its deadline.
    if (!isNotRunning())
        return;
    m_timedOut = false;
    m_stopped = false;
    m_stalled = false;
    m_progressTimer.stop();
    const int deadline = m_deadlineMs >= 0 ? m_deadlineMs : deadlineFor(args);
    if (deadline > 0)
        m_deadline.start(deadline);
    else
        m_deadline.stop();
    if (m_deadlineMs < 0 && isTransfer(args)) {
        m_stallMs = deadlines().transferStallMs;
        m_moved = -1;
        m_backlog = -1;
        m_sinceProgress.start();
        m_progressTimer.start(qBound(10, m_stallMs / 8, 1000));
    }
}

void AdbProcess::onDeadline()
{
    if (isNotRunning())
        return;
    stopAtDeadline(QStringLiteral("gave no answer within %1 s").arg(m_deadline.interval() / 1000.0), false);
}

// adb tells nothing of a transfer's course through a pipe, but its own reads
// and writes, and the bytes in its connections that the server has yet to
// take, show whether it moves: a wedged server moves none. (adb hands a whole
// file to the local server's socket at once; the server then takes it in as
// the phone does.)
void AdbProcess::onProgressTick()
{
    if (state() == NotRunning) {
        m_progressTimer.stop();
        return;
    }
    const qint64 moved = transferredBytes();
    if (moved < 0) {
        // Not told here: only the whole-run deadline holds.
        m_progressTimer.stop();
        return;
    }
    const qint64 backlog = SocketBacklog::ofProcess(processId());
    if (moved != m_moved || backlog != m_backlog) {
        m_moved = moved;
        m_backlog = backlog;
        m_sinceProgress.start();
        return;
    }
    if (m_sinceProgress.elapsed() >= m_stallMs)
        stopAtDeadline(QStringLiteral("moved nothing for %1 s").arg(m_stallMs / 1000.0), true);
}

qint64 AdbProcess::transferProgress() const
{
    const qint64 written = writtenBytes();
    if (written < 0)
        return -1;
    const qint64 backlog = SocketBacklog::ofProcess(processId());
    return qMax<qint64>(0, written - qMax<qint64>(0, backlog));
}

void AdbProcess::stopAtDeadline(const QString &why, bool stalled)
{
    m_timedOut = true;
    m_stalled = stalled;
    // A server that took the request and says nothing is not adb's server; a
    // child that gets no answer in time has none.
    if (m_query && m_query->awaitsServer())
        m_serverFault = ServerNotAdb;
    else if (!m_query && m_serverFault == ServerAnswered && arguments().contains(QLatin1String("devices")))
        m_serverFault = ServerUnreachable;
    stopWithReason(why);
}

void AdbProcess::stopWithReason(const QString &why)
{
    m_deadline.stop();
    m_progressTimer.stop();
    m_stopped = true;
    const QStringList args = arguments();
    const int skip = args.value(0) == QLatin1String("-s") ? 2 : 0;
    const QString text = QStringLiteral("adb %1 %2 and was stopped").arg(args.mid(skip).join(' '), why);
    qCritical().noquote() << text;
    if (!m_errBytes.isEmpty())
        m_errBytes += '\n';
    appendCapped(m_errBytes, text.toUtf8(), AdbWire::kMaxCommandOutput);
    m_textsStale = true;
    if (m_query) {
        dropQuery();
        reportStart();
        emit adbProcessResult(ADB_ERROR_EXEC);
        return;
    }
    kill();
}

void AdbProcess::keepOutput(QByteArray &to, const QByteArray &chunk)
{
    if (chunk.isEmpty() || m_stopped)
        return;
    if (m_outputCap > 0 && qint64(m_outBytes.size()) + m_errBytes.size() + chunk.size() > m_outputCap) {
        stopWithReason(QStringLiteral("wrote more than %1 bytes").arg(m_outputCap));
        return;
    }
    appendCapped(to, chunk, AdbWire::kMaxCommandOutput);
}

// adb's own words when it could not use its server.
void AdbProcess::judgeServerFromAdb(bool ok)
{
    if (ok) {
        m_serverFault = ServerAnswered;
        return;
    }
    if (m_serverFault != ServerAnswered)
        return;
    const QByteArray &err = m_errBytes;
    if (err.contains("cannot connect to daemon") || err.contains("cannot start server"))
        m_serverFault = ServerUnreachable;
    else if (err.contains("protocol fault"))
        m_serverFault = ServerNotAdb;
}
