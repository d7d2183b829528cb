#include "runlog.h"

#include "foundation/config/config.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace {

QMutex s_fileMutex;
thread_local bool t_inHandler = false;

} // namespace

QString runLogLine(QtMsgType type, const QString &timeText, const QString &msg)
{
    return QStringLiteral("[Type:%1]-[%2] %3").arg(static_cast<int>(type)).arg(timeText, msg);
}

void runLogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    Q_UNUSED(context)
    // Checked before the lock: the same thread would otherwise wait on itself.
    if (t_inHandler)
        return;
    t_inHandler = true;
    {
        const QString line = runLogLine(type, QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"), msg);
        // The folder is resolved under the lock too: its cache is not thread-safe.
        QMutexLocker locker(&s_fileMutex);
        QFile file(Config::getRunLogPath() + QDir::separator() + "run.log");
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QTextStream stream(&file);
            stream.setCodec("UTF-8");
            stream << line << "\r\n";
            stream.flush();
            file.close();
        }
    }
    t_inHandler = false;
}
