/*
 * Finds the tests' folders at each call: an environment variable wins, even set but empty, over
 * the path compiled in.
 */
#include "testpaths.h"

#include <QtGlobal>

namespace QuibTest {

QString sourceDir()
{
    return qEnvironmentVariable("QUIB_TEST_SOURCE_DIR", QStringLiteral(QUIB_TEST_SOURCE_DIR_DEFAULT));
}

QString fixturePath(const QString &relative)
{
    return sourceDir() + '/' + relative;
}

QString buildDir()
{
    return qEnvironmentVariable("QUIB_BUILD_DIR", QStringLiteral(QUIB_BUILD_DIR_DEFAULT));
}

} // namespace QuibTest
