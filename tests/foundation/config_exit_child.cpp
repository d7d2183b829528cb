// Changes a setting and ends at once, without running an event loop: what the
// settings object still holds must be written when the application goes away.
#include "foundation/config/config.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Config::instance()->init();
    Config::instance()->setBitRate(4321);
    return 0;
}
