#include "browseropener.h"

#include "foundation/util/childprocess.h"

#include <QStringList>

bool openWithDesktop(const QString &url)
{
    return ChildProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

bool startBrowserProcess(const QString &url)
{
    // xdg-open asks the desktop; without it, Debian's alternative for the
    // graphical browser. The address is one argument, so '&' or ';' in a query
    // cannot split it into commands.
    for (const char *program : {"xdg-open", "x-www-browser"}) {
        if (ChildProcess::startDetached(QString::fromLatin1(program), {url}))
            return true;
    }
    return false;
}
