// Opens a decoder with frame threads and tells the priority level (nice value)
// of the thread that opened it, before and after, and of each thread the
// opening made: "opener <before> <after> threads <level> ...".
#include "phonelink/stream/decoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace {

QSet<QString> tasks()
{
    const QStringList list = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(list.begin(), list.end());
}

// Field 19 of the thread's stat line, after the command name (which may hold spaces).
int niceOf(const QString &task)
{
    QFile stat("/proc/self/task/" + task + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return 99;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 16 ? fields.at(16).toInt() : 99;
}

QString selfTask()
{
    return QFileInfo("/proc/thread-self").canonicalFilePath().section('/', -1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QSet<QString> before = tasks();
    const int openerBefore = niceOf(selfTask());
    Decoder decoder;
    decoder.setThreadCount(3);
    if (!decoder.open())
        return 1;
    std::printf("opener %d %d threads", openerBefore, niceOf(selfTask()));
    for (const QString &task : tasks() - before)
        std::printf(" %d", niceOf(task));
    std::printf("\n");
    return 0;
}
