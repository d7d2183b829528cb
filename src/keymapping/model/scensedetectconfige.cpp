#include "scensedetectconfige.h"

#include "foundation/config/quibconstants.h"

#include <QByteArray>
#include <QDebug>

#include <openssl/evp.h>

#include <memory>

namespace {

const char *const kDirectionName[] = {"decrypt", "encrypt"};

// The length rules and the key schedule, shared by both directions.
int checkKey(const QString &key, const QString &iv, bool encrypt, const EVP_CIPHER **cipher)
{
    const int n = key.size();
    if (n != 8 && n != 16 && n != 32) {
        qDebug() << "scensedata len error!";
        return ScenseDetectConfige::BadKeyLength;
    }
    if (iv.size() != n) {
        qDebug() << "scensedata len iv error!";
        return ScenseDetectConfige::BadKeyLength;
    }
    // A key must give one byte per character: its size in bits is 8 x characters.
    const int bytes = key.toUtf8().size();
    *cipher = bytes != n ? nullptr : n == 16 ? EVP_aes_128_cbc() : n == 32 ? EVP_aes_256_cbc() : nullptr;
    if (!*cipher || iv.toUtf8().size() < 16) {
        qCritical() << (QString(kDirectionName[encrypt ? 1 : 0]) + " key fail! ") << -1;
        return ScenseDetectConfige::KeySetupFailed;
    }
    return ScenseDetectConfige::Ok;
}

// AES-CBC without padding over whole blocks.
bool runCbc(const EVP_CIPHER *cipher, const QString &key, const QString &iv, bool encrypt, const QByteArray &in,
            QByteArray *out)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray ivBytes = iv.toUtf8().left(16);
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char *>(keyBytes.constData()),
                          reinterpret_cast<const unsigned char *>(ivBytes.constData()), encrypt ? 1 : 0) != 1)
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

} // namespace

ScenseDetectConfige::ScenseDetectConfige(QObject *parent)
    : QObject(parent)
{}

QString ScenseDetectConfige::getKey() const
{
    return QString::fromLatin1(QuibConstants::kFingerPrintKey);
}

QString ScenseDetectConfige::getIv() const
{
    return QString::fromLatin1(QuibConstants::kFingerPrintIv);
}

int ScenseDetectConfige::encrypt(const QString &key, const QString &content, const QString &iv, QString *out) const
{
    // Padding is sized from the bytes that are enciphered, so text beyond ASCII
    // still gets its terminating zero byte and comes back whole.
    QByteArray padded = content.toUtf8();
    const int n = padded.size();
    const int paddedSize = (n / 16 + 1) * 16;
    padded.append(QByteArray(paddedSize - n, '\0'));
    qDebug() << "pre Content " << paddedSize;
    qDebug() << "fit content len" << paddedSize << n;

    const EVP_CIPHER *cipher = nullptr;
    if (const int rc = checkKey(key, iv, true, &cipher))
        return rc;

    QByteArray cipherText(paddedSize, '\0');
    if (cipherText.size() != paddedSize)
        return NoMemory;
    if (!runCbc(cipher, key, iv, true, padded, &cipherText)) {
        qCritical() << "encrypt key fail! " << -2;
        return KeySetupFailed;
    }
    qDebug() << "a size " << cipherText.size();
    if (out)
        *out = QString::fromLatin1(cipherText.toHex());
    return Ok;
}

int ScenseDetectConfige::decrypt(const QString &key, QString content, const QString &iv, QString *out) const
{
    const EVP_CIPHER *cipher = nullptr;
    if (const int rc = checkKey(key, iv, false, &cipher))
        return rc;

    // Characters that are not hex digits are skipped, as the field was always read.
    const QByteArray cipherText = QByteArray::fromHex(content.toLatin1());
    qDebug() << "cmd size" << cipherText.size();
    if (cipherText.isEmpty() || cipherText.size() % 16 != 0)
        return BadCipherText;

    QByteArray plain(cipherText.size(), '\0');
    if (plain.size() != cipherText.size())
        return NoMemory;
    if (!runCbc(cipher, key, iv, false, cipherText, &plain)) {
        qCritical() << "decrypt key fail! " << -2;
        return KeySetupFailed;
    }
    const int end = plain.indexOf('\0');
    if (out)
        *out = QString::fromUtf8(end < 0 ? plain : plain.left(end));
    return Ok;
}
