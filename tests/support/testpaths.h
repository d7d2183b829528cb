#pragma once

#include <QString>

namespace QuibTest {

// tests/ of the source tree, where fixtures live.
QString sourceDir();
// A fixture file below tests/, for example "keymapping/data/shooter.json".
QString fixturePath(const QString &relative);
// The build tree, where helper executables of the tests are built.
QString buildDir();

} // namespace QuibTest
