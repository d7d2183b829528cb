/*
 * Installs the process-wide crash capture once; at a crash, the callback that init() registered
 * prints one stderr line saying where the dump went.
 */
#include "crashhandler.h"

#include "foundation/webapi/quibapiclient.h"
#include "online/crash/crashcapture.h"

#include <QDebug>
#include <QDir>

CrashHandler *CrashHandler::instance()
{
    static CrashHandler handler;
    return &handler;
}

void CrashHandler::init(const QString &dumpPath)
{
    if (m_installed)
        return;
    QDir().mkpath(dumpPath);
    const QString folder = QDir(dumpPath).absolutePath();
    if (!CrashCapture::install(folder, QString::fromLatin1(QUIBApi::kPackageVersion), &CrashHandler::dumpCallback)) {
        qWarning().noquote() << "CrashHandler::init cannot install the crash handler";
        return;
    }
    // Set only on success: after a failed install dumpPath() stays empty and a later init() tries
    // again.
    m_installed = true;
    m_dumpPath = folder;
    qDebug().noquote() << "CrashHandler::init dumps go to" << folder;
}

bool CrashHandler::dumpCallback(const char *dumpFile, bool succeeded)
{
    // Signal context: no allocation, no Qt. One write, so that other threads'
    // output cannot split the line.
    char line[4200];
    size_t len = 0;
    for (const char *part : {"BreakpadQt crash ", succeeded ? dumpFile : "(no dump written)", "\n"}) {
        // Stops at 4199 characters, leaving room for the terminator: after the 17-character
        // prefix, a path of 4182 or more fills the line and the newline is dropped.
        for (; *part && len + 1 < sizeof line; ++part)
            line[len++] = *part;
    }
    line[len] = '\0';
    CrashCapture::writeStderr(line);
    return succeeded;
}
