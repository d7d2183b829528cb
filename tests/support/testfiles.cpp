/*
 * Moves whole files to and from memory for tests and makes repeatable filler bytes; no state is
 * kept between calls.
 */
#include "testfiles.h"

#include <QFile>
#include <QRandomGenerator>

namespace QuibTest {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator gen(seed);
    // The bound is exclusive, so values run from 0 to 255.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(gen.bounded(256));
    return bytes;
}

} // namespace QuibTest
