#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <dlfcn.h>

namespace QuibTest {

// Gives the test process its own HOME and XDG folders before the application
// object exists, so tests running in parallel never share settings or caches.
class IsolatedHome
{
public:
    IsolatedHome()
        : m_dir(QDir::tempPath() + "/quib-test-XXXXXX")
    {
        const QByteArray root = m_dir.path().toLocal8Bit();
        QDir().mkpath(m_dir.path() + "/home");
        QDir().mkpath(m_dir.path() + "/config");
        QDir().mkpath(m_dir.path() + "/cache");
        QDir().mkpath(m_dir.path() + "/data");
        QDir().mkpath(m_dir.path() + "/runtime");
        QFile::setPermissions(m_dir.path() + "/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", root + "/home");
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_RUNTIME_DIR", root + "/runtime");
        // adb must never reach or start a real server from a test.
        qputenv("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
        qputenv("ANDROID_ADB_SERVER_PORT", "1");
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Under the sanitizers, keeps the software GL driver mapped from the start to
// the end of the process: the web engine's contexts and the GL views have it
// unloaded whenever their last context goes (during a test as well as at
// exit), and the leak checker then cannot name (and so cannot suppress) what
// the driver kept for the process.
inline void pinGlDriver()
{
#if defined(__SANITIZE_ADDRESS__)
    for (const char *path :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(path, RTLD_NOW | RTLD_NODELETE);
#endif
}

} // namespace QuibTest

// QTEST_MAIN with an isolated HOME set up before QApplication is constructed.
#define QUIB_TEST_MAIN(TestObject)                                                                                     \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QuibTest::IsolatedHome home;                                                                                   \
        QuibTest::pinGlDriver();                                                                                       \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int result = QTest::qExec(&tc, argc, argv);                                                              \
        return result;                                                                                                 \
    }

// QUIB_TEST_MAIN for tests that create web views: QtWebEngine needs OpenGL
// contexts shared before the application object exists.
#define QUIB_TEST_MAIN_WEBENGINE(TestObject)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QuibTest::IsolatedHome home;                                                                                   \
        QuibTest::pinGlDriver();                                                                                       \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int result = QTest::qExec(&tc, argc, argv);                                                              \
        return result;                                                                                                 \
    }
