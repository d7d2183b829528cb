#pragma once

// One run of the built program as a user starts it, for the tests and tools
// that watch it from outside: the program in an installed layout of its own
// (<root>/app/x/y with bin/quib and the tools beside it), everything it writes
// below <root>/xdg, no web service, adb routed nowhere until a simulator is
// named, and, when asked, the fork counter preloaded into it. And the phone it
// most often meets: the simulator with one phone streaming a clip.

#include "shelltest.h"

#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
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
    // A tree `cmake --install` made, copied whole.
    struct Installation
    {
        QString prefix;
    };

    // What the device-side server file in the run's tools holds: a push of it
    // to the phone is known by these bytes.
    static QByteArray serverFile() { return QByteArrayLiteral("our device-side server\n"); }

    // The executable alone, copied into the layout's bin folder.
    explicit ProgramRun(const QString &executable = QuibTest::buildDir() + "/src/shell/quib")
    {
        m_ready = QDir().mkpath(binDir()) && QFile::copy(executable, binDir() + "/quib");
        prepare();
    }

    explicit ProgramRun(const Installation &installation)
    {
        QDir().mkpath(QFileInfo(appRoot()).absolutePath());
        QProcess copy;
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start("cp", {"-a", installation.prefix, appRoot()});
        m_ready = copy.waitForFinished(60000) && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
        prepare();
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
    // Three folders above the executable's, where a development run once looked
    // for the source tree.
    QString treeRoot() const { return m_root.path() + "/app"; }
    QString dataDir() const { return m_root.path() + "/xdg/data/quib"; }
    QString upgradeDir() const { return m_root.path() + "/xdg/cache/quib/quib_upgrade_files"; }
    QString userConfig() const { return dataDir() + "/userconfig/user_config.ini"; }
    QString logDir() const { return dataDir() + "/logs"; }
    QProcessEnvironment &env() { return m_env; }
    qint64 pid() const { return m_process.processId(); }

    void routeAdbTo(quint16 port) { m_env.insert("ANDROID_ADB_SERVER_PORT", QString::number(port)); }

    void writeUserConfig(const QString &group, const QString &key, const QVariant &value)
    {
        QDir().mkpath(QFileInfo(userConfig()).absolutePath());
        QSettings settings(userConfig(), QSettings::IniFormat);
        settings.setValue(group + "/" + key, value);
    }

    QVariant userValue(const QString &group, const QString &key) const
    {
        QSettings settings(userConfig(), QSettings::IniFormat);
        return settings.value(group + "/" + key);
    }

    // Every copy the program (and its children) makes of itself is noted in a
    // file of this run (tests/support/forkcount).
    void countForks()
    {
        preload("libquib_forkcount.so");
        m_env.insert("QUIB_FORKCOUNT_FILE", forkFile());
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

    // The picture's drawing thread held in one GL step whenever the run's hold
    // file says so (tests/support/glhold; QuibTest::GlHold arms and releases it).
    void holdGl()
    {
        preload("libquib_glhold.so");
        m_env.insert("QUIB_TEST_GL_HOLD_FILE", glHoldFile());
        // The hold also keeps Mesa's GL driver loaded to the end (see
        // prepare()): the program's leaks are checked after all, a drawing
        // thread's that was left to end by itself among them.
        if (m_env.contains("ASAN_OPTIONS"))
            m_env.insert("ASAN_OPTIONS", m_env.value("ASAN_OPTIONS").remove(":detect_leaks=0"));
    }
    QString glHoldFile() const { return m_root.path() + "/glhold"; }

    // In the executable's folder unless another is given.
    bool start(const QString &workingDir = QString())
    {
        if (!m_ready)
            return false;
        m_process.setProcessEnvironment(m_env);
        m_process.setWorkingDirectory(workingDir.isEmpty() ? binDir() : workingDir);
        m_process.start(binDir() + "/quib", QStringList());
        return m_process.waitForStarted(10000);
    }

    // Closes every window of the program the way a user would and waits for the end.
    bool quit()
    {
        const bool ended = closeUntilFinished(m_process);
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // As the system asks a program to end (a logout, `kill`).
    void terminate() { m_process.terminate(); }
    bool waitForEnd() { return m_process.waitForFinished(kBoundMs); }

    // All the program has printed so far.
    QString output()
    {
        m_output += QString::fromLocal8Bit(m_process.readAll());
        return m_output;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    // How it ended, or that it has not, for a failed quit() to say.
    QString endState() const
    {
        if (running())
            return QStringLiteral("still running");
        if (m_process.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("crashed");
        return QStringLiteral("ended with exit code %1").arg(m_process.exitCode());
    }

private:
    // One of the tests' libraries loaded into the program before all others.
    void preload(const QString &library)
    {
        const QString path = QuibTest::buildDir() + "/tests/support/" + library;
        const QString before = m_env.value("LD_PRELOAD");
        m_env.insert("LD_PRELOAD", before.isEmpty() ? path : before + ":" + path);
        // The sanitizers' runtime wants to come first; the library comes before it.
        const QString asan = m_env.value("ASAN_OPTIONS");
        if (m_env.contains("ASAN_OPTIONS") && !asan.contains("verify_asan_link_order"))
            m_env.insert("ASAN_OPTIONS", asan + ":verify_asan_link_order=0");
    }

    // The server file, the folders and the environment, whichever way the
    // program came.
    void prepare()
    {
        QDir().mkpath(appRoot() + "/tools");
        m_ready = m_ready && QFileInfo(binDir() + "/quib").isExecutable() &&
                  QuibTest::writeFile(appRoot() + "/tools/android-server", serverFile());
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
        // English unless a test says otherwise; a saved language decides over it.
        m_env.insert("LANGUAGE", "en");
        m_env.insert("LANG", "C.UTF-8");
        m_env.remove("LC_ALL");
        m_env.remove("LC_MESSAGES");
        m_env.remove("QUIB_DEFAULT_LOG_PATH");
        // Under the sanitizers: Mesa unloads its GL driver when the program ends,
        // and the driver's own lifetime allocations then come from a module no
        // suppression can name. Leaks of our code are checked in process by the
        // shell and session tests.
        if (m_env.contains("ASAN_OPTIONS"))
            m_env.insert("ASAN_OPTIONS", m_env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_env;
    QProcess m_process;
    QString m_output;
    bool m_ready = false;
};

// The phone simulator with one phone, SIM0001 (in its foreground the given app,
// or the home screen), whose device-side server is "Sim_Phone" of the clip's
// size and streams the clip in real time, over and over. Not started: a test
// adds what else it needs first.
struct StreamingPhone
{
    explicit StreamingPhone(const PhoneSim::H264Clip &clip, const QString &foregroundActivity = QString())
        : server(&sim)
    {
        PhoneSim::Phone phone;
        phone.serial = "SIM0001";
        if (!foregroundActivity.isEmpty())
            phone.foregroundActivity = foregroundActivity;
        sim.addPhone(phone);
        server.setDeviceInfo("Sim_Phone", quint16(clip.width), quint16(clip.height));
        server.setVideo(clip, PhoneSim::VideoFault::None, 0, true);
        server.setVideoLoop(true);
    }

    PhoneSim::PhoneSimulator sim;
    PhoneSim::DeviceServerSim server;
};

} // namespace ShellTest
