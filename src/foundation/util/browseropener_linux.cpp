#include "browseropener.h"

#include <QProcess>
#include <QStringList>

bool startBrowserProcess(const QString &url)
{
    // The desktop opener already tried xdg-open; Debian's alternatives are the
    // next best guess. The address is one argument, so '&' or ';' in a query
    // cannot split it into commands.
    for (const char *program : {"xdg-open", "x-www-browser", "sensible-browser"}) {
        if (QProcess::startDetached(QString::fromLatin1(program), {url}))
            return true;
    }
    return false;
}
