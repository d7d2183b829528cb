/*
 * Pipes zero-padded bytes through the openssl command line and returns its output as hex, so that
 * test results can be checked against a separate AES implementation.
 */
#include "opensslref.h"

#include <QProcess>
#include <QStringList>

namespace QuibTest {

QString opensslZeroPadEncrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    QByteArray padded = plain;
    // With -nopad openssl needs whole blocks: 5 bytes gain 11 NULs, 16 gain 16.
    padded.append(QByteArray(16 - plain.size() % 16, '\0'));
    QProcess p;
    const QString mode = key.size() == 16 ? "-aes-128-cbc" : "-aes-256-cbc";
    p.start("openssl", {"enc", mode, "-nopad", "-K", QString::fromLatin1(key.toHex()), "-iv",
                        QString::fromLatin1(iv.left(16).toHex())});
    if (!p.waitForStarted(10000))
        return "openssl did not start";
    p.write(padded);
    // openssl reads until end of input, so the wait would time out without this.
    p.closeWriteChannel();
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return "openssl failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLatin1(p.readAllStandardOutput().toHex());
}

} // namespace QuibTest
