// Reads two settings, changes one and ends: run over settings files that may
// not be regular files, it must neither block nor write into them.
#include "foundation/config/config.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Config::instance()->init();
    std::printf("%s %d\n", qPrintable(Config::instance()->getServerVersion()), Config::instance()->getBitRate());
    std::fflush(stdout);
    Config::instance()->setBitRate(4321);
    return 0;
}
