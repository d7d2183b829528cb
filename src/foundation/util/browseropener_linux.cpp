#include "browseropener.h"

#include "foundation/util/childprocess.h"

#include <QStringList>

bool openWithDesktop(const QString &url)
{
    return ChildProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

bool startBrowserProcess(const QString &url)
{
    // xdg-open asks the desktop; Debian's alternatives are the next best guess.
    // The address is one argument, so '&' or ';' in a query cannot split it
    // into commands.
    for (const char *program : {"xdg-open", "x-www-browser", "sensible-browser"}) {
        if (ChildProcess::startDetached(QString::fromLatin1(program), {url}))
            return true;
    }
    return false;
}
