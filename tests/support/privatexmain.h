#pragma once

#include "support/privatexserver.h"
#include "support/testmain.h"

#include <cstdio>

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
            std::fprintf(stderr, "Xvfb did not start\n");                                                              \
            return 1;                                                                                                  \
        }                                                                                                              \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int result = QTest::qExec(&tc, argc, argv);                                                              \
        return result;                                                                                                 \
    }
