/*
 * Runs a single adb install on a thread of its own, while a process-wide count of job objects
 * tells callers whether one exists.
 */
#include "device/session/adbapkinstalljobthread.h"

#include "phonelink/adb/adbclient.h"

#include <atomic>

namespace {

std::atomic<int> s_jobs{0};

} // namespace

AdbApkInstallJobThread::AdbApkInstallJobThread(QString serial, QString apkPath, QObject *parent)
    : QThread(parent)
    , m_serial(std::move(serial))
    , m_apkPath(std::move(apkPath))
{
    // Counted here and not in run(), so a job that is created but not yet started already makes
    // busy() true.
    ++s_jobs;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

AdbApkInstallJobThread::~AdbApkInstallJobThread()
{
    --s_jobs;
}

bool AdbApkInstallJobThread::busy()
{
    return s_jobs.load() > 0;
}

void AdbApkInstallJobThread::run()
{
    AdbClient client(m_serial, AdbClient::kDefaultPort);
    QString error;
    // Test packages allowed, an installed one replaced, run-time permissions granted.
    const bool ok = client.adb_install(m_apkPath, QStringLiteral(" -t -r -g "), &error);
    emit install_result(ok, error);
}
