#pragma once

// The test's side of the preloaded GL hold (glhold.c): arming one step of the
// picture's drawing thread, seeing that the thread is held in it, letting go.

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace QuibTest {

class GlHold
{
public:
    explicit GlHold(const QString &file)
        : m_file(file)
    {}

    // What QUIB_TEST_GL_HOLD_FILE names.
    QString file() const { return m_file; }

    // The nth call of `step` on the drawing thread from now on waits until release().
    bool arm(const QString &step, int nth = 1) const
    {
        QFile::remove(m_file + ".held");
        QFile::remove(m_file + ".released");
        // Whole or not at all: the thread may read it at any moment.
        QSaveFile save(m_file);
        return save.open(QIODevice::WriteOnly) &&
               save.write(QStringLiteral("%1 %2\n").arg(step).arg(nth).toUtf8()) > 0 && save.commit();
    }
    bool isHeld() const { return QFile::exists(m_file + ".held"); }
    void release() const { QFile::remove(m_file); }
    // The held call has gone on into the real GL.
    bool isReleased() const { return QFile::exists(m_file + ".released"); }

private:
    QString m_file;
};

} // namespace QuibTest
