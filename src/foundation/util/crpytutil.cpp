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

bool isHexText(const QByteArray &text)
{
    for (char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit)
            return false;
    }
    return true;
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

    const QByteArray hex = hexText.toUtf8();
    if (hex.isEmpty() || hex.size() % 2 != 0 || !isHexText(hex))
        return BadCipherText;
    const QByteArray cipherBytes = QByteArray::fromHex(hex);
    qDebug() << "cmd size" << cipherBytes.size();
    if (cipherBytes.size() % 16 != 0)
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
