#include "crpytutil.h"

#include "aescbc.h"
#include "foundation/config/quibconstants.h"

#include <QByteArray>
#include <QDebug>

namespace {

bool keyLengthAcceptable(const QString &key, const QString &iv)
{
    const int n = key.size();
    return (n == 8 || n == 16 || n == 32) && n == iv.size();
}

} // namespace

int CrpytUtil::encrypt(const QString &key, const QString &plainText, const QString &iv, QString *output)
{
    if (!keyLengthAcceptable(key, iv))
        return BadKeyLength;
    const QByteArray keyBytes = key.toUtf8();
    if (!AesCbc::keySizeSupported(keyBytes.size()))
        return KeySetupFailed;

    // Padding is sized from the bytes that are enciphered, so non-ASCII text
    // gets at least one NUL too and decrypts back whole.
    QByteArray out;
    if (!AesCbc::run(keyBytes, iv.toUtf8(), true, AesCbc::zeroPadded(plainText.toUtf8()), &out))
        return KeySetupFailed;
    if (output)
        *output = QString::fromLatin1(out.toHex());
    return Ok;
}

int CrpytUtil::decrypt(const QString &key, const QString &hexText, const QString &iv, QString *output)
{
    if (!keyLengthAcceptable(key, iv))
        return BadKeyLength;
    const QByteArray keyBytes = key.toUtf8();
    if (!AesCbc::keySizeSupported(keyBytes.size()))
        return KeySetupFailed;

    // Stored texts may carry line breaks or blanks between the digits: the
    // decoder skips whatever is not a hex digit, and only the decoded length counts.
    const QByteArray cipherBytes = QByteArray::fromHex(hexText.toUtf8());
    qDebug() << "cmd size" << cipherBytes.size();
    if (cipherBytes.isEmpty() || cipherBytes.size() % 16 != 0)
        return BadCipherText;

    QByteArray plain;
    if (!AesCbc::run(keyBytes, iv.toUtf8(), false, cipherBytes, &plain))
        return KeySetupFailed;
    if (output)
        *output = AesCbc::textBeforeNul(plain);
    return Ok;
}

QString CrpytUtil::keyString()
{
    return QString::fromLatin1(QuibConstants::kTextCipherKey);
}

QString CrpytUtil::ivString()
{
    return QString::fromLatin1(QuibConstants::kTextCipherIv);
}
