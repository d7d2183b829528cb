#include "crpytutil.h"

#include "foundation/config/quibconstants.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

namespace {

const EVP_CIPHER *cipherForKeyBytes(int keyBytes)
{
    switch (keyBytes) {
    case 16:
        return EVP_aes_128_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr; // 8 bytes = 64 bits: not an AES key size
    }
}

bool keyLengthAcceptable(const QString &key, const QString &iv)
{
    const int n = key.size();
    return (n == 8 || n == 16 || n == 32) && n == iv.size();
}

// One pass of AES-CBC without padding over whole blocks.
bool runCbc(const EVP_CIPHER *cipher, const QByteArray &key, const QByteArray &iv, bool encrypt, const QByteArray &in,
            QByteArray *out)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    int written = 0;
    int finalWritten = 0;
    auto *outBytes = reinterpret_cast<unsigned char *>(out->data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char *>(in.constData()),
                         in.size()) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        return false;
    return written + finalWritten == in.size();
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
    const EVP_CIPHER *cipher = cipherForKeyBytes(keyBytes.size());
    if (!cipher)
        return KeySetupFailed;

    // Padding is sized from the bytes that are enciphered, so non-ASCII text
    // gets at least one NUL too and decrypts back whole.
    QByteArray padded = plainText.toUtf8();
    const int n = padded.size();
    const int paddedSize = (n / 16 + 1) * 16;
    padded.append(QByteArray(paddedSize - n, '\0'));

    QByteArray out(paddedSize, '\0');
    if (out.size() != paddedSize)
        return NoMemory;
    if (!runCbc(cipher, keyBytes, iv.toUtf8().left(16), true, padded, &out))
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
    const EVP_CIPHER *cipher = cipherForKeyBytes(keyBytes.size());
    if (!cipher)
        return KeySetupFailed;

    const QByteArray hex = hexText.toUtf8();
    if (hex.isEmpty() || hex.size() % 2 != 0 || !isHexText(hex))
        return BadCipherText;
    const QByteArray cipherBytes = QByteArray::fromHex(hex);
    if (cipherBytes.size() % 16 != 0)
        return BadCipherText;

    QByteArray plain(cipherBytes.size(), '\0');
    if (plain.size() != cipherBytes.size())
        return NoMemory;
    if (!runCbc(cipher, keyBytes, iv.toUtf8().left(16), false, cipherBytes, &plain))
        return KeySetupFailed;
    const int end = plain.indexOf('\0');
    if (output)
        *output = QString::fromUtf8(end < 0 ? plain : plain.left(end));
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
