#pragma once

#include "support/privatexserver.h"
#include "support/testmain.h"

#include <cstdio>

namespace QuibTest {

// A test run on an X server of its own with the given screen, window manager
// and compositor, started before the application object so Qt connects to it.
template <typename TestObject>
int runOnPrivateX(int argc, char *argv[], const PrivateXServer::Options &options)
{
    IsolatedHome home;
    pinGlDriver();
    PrivateXServer server;
    if (!server.start(options)) {
        std::fprintf(stderr, "the X server (%s%s%s) did not start: %s\n", options.screen.constData(),
                     options.windowManager ? ", openbox" : "", options.compositor ? ", xcompmgr" : "",
                     server.error().constData());
        return 1;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace QuibTest

// QUIB_TEST_MAIN on an X server of the test's own, for tests that move the real
// pointer or depend on which window is active: both are shared by every client
// of a server.
#define QUIB_PRIVATE_X_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QuibTest::IsolatedHome home;                                                                                   \
        QuibTest::pinGlDriver();                                                                                       \
        QuibTest::PrivateXServer server;                                                                               \
        if (!server.start()) {                                                                                         \
            std::fprintf(stderr, "Xvfb did not start: %s\n", server.error().constData());                              \
            return 1;                                                                                                  \
        }                                                                                                              \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int result = QTest::qExec(&tc, argc, argv);                                                              \
        return result;                                                                                                 \
    }
