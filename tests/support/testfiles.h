#pragma once

#include <QByteArray>
#include <QString>

namespace QuibTest {

// Writes data to path, replacing what was there; false when it cannot.
bool writeFile(const QString &path, const QByteArray &data);
// The whole file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);
// Reproducible pseudo-random bytes: the same size and seed give the same bytes.
QByteArray randomBytes(int size, quint32 seed = 1);

} // namespace QuibTest
