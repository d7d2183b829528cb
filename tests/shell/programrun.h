#pragma once

// One run of the built program as a user starts it, for the tests and tools
// that watch it from outside: the executable in an installed layout of its own
// (<root>/app/x/y/bin/quib with its tools beside it), everything it writes below
// <root>/xdg, adb routed nowhere until a simulator is named, and, when asked,
// the fork counter preloaded into it.

#include "shelltest.h"

#include "support/testfiles.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace ShellTest {

class ProgramRun
{
public:
    explicit ProgramRun(const QString &executable = QuibTest::buildDir() + "/src/shell/quib")
    {
        QDir().mkpath(binDir());
        QDir().mkpath(appRoot() + "/tools");
        m_ready = QFile::copy(executable, binDir() + "/quib") &&
                  QuibTest::writeFile(appRoot() + "/tools/android-server", "stand-in for the device-side server\n");
        for (const char *d : {"home", "data", "config", "cache", "runtime"})
            QDir().mkpath(m_root.path() + "/xdg/" + d);
        QFile::setPermissions(m_root.path() + "/xdg/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_root.path() + "/xdg/home");
        m_env.insert("XDG_DATA_HOME", m_root.path() + "/xdg/data");
        m_env.insert("XDG_CONFIG_HOME", m_root.path() + "/xdg/config");
        m_env.insert("XDG_CACHE_HOME", m_root.path() + "/xdg/cache");
        m_env.insert("XDG_RUNTIME_DIR", m_root.path() + "/xdg/runtime");
        m_env.insert("QT_QPA_PLATFORM", "xcb");
        m_env.insert("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
        m_env.insert("ANDROID_ADB_SERVER_PORT", "1");
        // No web service: its requests fail at once.
        m_env.insert("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        m_env.insert("QUIB_ANALYTICS_BASE_URL", "https://127.0.0.1:1");
        m_env.insert("LANGUAGE", "en");
        m_env.insert("LANG", "C.UTF-8");
        m_env.remove("QUIB_DEFAULT_LOG_PATH");
        if (m_env.contains("ASAN_OPTIONS"))
            m_env.insert("ASAN_OPTIONS", m_env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        m_env.remove("LC_ALL");
        m_env.remove("LC_MESSAGES");
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }

    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool ready() const { return m_ready; }
    QString root() const { return m_root.path(); }
    QString appRoot() const { return m_root.path() + "/app/x/y"; }
    QString binDir() const { return appRoot() + "/bin"; }
    QString dataDir() const { return m_root.path() + "/xdg/data/quib"; }
    QString userConfig() const { return dataDir() + "/userconfig/user_config.ini"; }
    QProcessEnvironment &env() { return m_env; }
    qint64 pid() const { return m_process.processId(); }

    void routeAdbTo(quint16 port) { m_env.insert("ANDROID_ADB_SERVER_PORT", QString::number(port)); }

    void writeUserConfig(const QString &group, const QString &key, const QVariant &value)
    {
        QDir().mkpath(QFileInfo(userConfig()).absolutePath());
        QSettings settings(userConfig(), QSettings::IniFormat);
        settings.setValue(group + "/" + key, value);
    }

    // Every copy the program (and its children) makes of itself is noted in a
    // file of this run (tests/support/forkcount).
    void countForks()
    {
        m_env.insert("LD_PRELOAD", QuibTest::buildDir() + "/tests/support/libquib_forkcount.so");
        m_env.insert("QUIB_FORKCOUNT_FILE", forkFile());
        // The sanitizers' runtime wants to come first; the counter comes before it.
        if (m_env.contains("ASAN_OPTIONS"))
            m_env.insert("ASAN_OPTIONS", m_env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    }
    QString forkFile() const { return m_root.path() + "/forks.txt"; }
    // The copies the program itself has made so far (its children's are apart).
    int forks() const
    {
        int n = 0;
        const QList<QByteArray> lines = QuibTest::readFile(forkFile()).split('\n');
        const QByteArray own = QByteArray::number(pid());
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.split(' ');
            n += fields.size() >= 2 && fields.at(0) == own && fields.at(1) == "fork" ? 1 : 0;
        }
        return n;
    }

    bool start()
    {
        m_process.setProcessEnvironment(m_env);
        m_process.setWorkingDirectory(binDir());
        m_process.start(binDir() + "/quib", QStringList());
        return m_process.waitForStarted(10000);
    }

    // Closes every window of the program the way a user would and waits for the end.
    bool quit()
    {
        const bool ended = QTest::qWaitFor(
            [&] {
                for (const QString &id : visibleWindows("QUIB"))
                    requestClose(id);
                return m_process.waitForFinished(200);
            },
            kBoundMs);
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QTemporaryDir m_root;
    QProcessEnvironment m_env;
    QProcess m_process;
    bool m_ready = false;
};

} // namespace ShellTest
