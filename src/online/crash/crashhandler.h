#pragma once

#include <QString>

// The process-wide crash capture: installed once on the log folder, where each
// crash leaves one ".dmp" file for the error reporter to send at a later run.
class CrashHandler
{
public:
    static CrashHandler *instance();

    // Installs the handler on that folder (created when missing). A second call
    // keeps the first folder.
    void init(const QString &dumpPath);

    bool isInstalled() const { return m_installed; }
    QString dumpPath() const { return m_dumpPath; }

    // Called in the signal handler once the dump is written; async-signal-safe.
    static bool dumpCallback(const char *dumpFile, bool succeeded);

private:
    CrashHandler() = default;

    bool m_installed = false;
    QString m_dumpPath;
};
