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
    m_installed = true;
    m_dumpPath = folder;
    qDebug().noquote() << "CrashHandler::init dumps go to" << folder;
}

bool CrashHandler::dumpCallback(const char *dumpFile, bool succeeded)
{
    // Signal context: nothing but write(2).
    CrashCapture::writeStderr("BreakpadQt crash ");
    CrashCapture::writeStderr(succeeded ? dumpFile : "(no dump written)");
    CrashCapture::writeStderr("\n");
    return succeeded;
}
