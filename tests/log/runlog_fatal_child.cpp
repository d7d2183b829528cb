// Installs the run-log handler (the log folder comes from QUIB_DEFAULT_LOG_PATH)
// and raises a fatal message, which ends the process.
#include "foundation/log/runlog.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(runLogMessageHandler);
    qFatal("fatal from the child %d", 7);
    return 0;
}
