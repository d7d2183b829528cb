/*
 * Runs AES-CBC through OpenSSL's EVP interface, choosing 128 or 256 bits by the key's length, and
 * supplies the NUL padding that text needs around it. run() takes whole blocks only, so text goes
 * through zeroPadded() before enciphering and through textBeforeNul() after deciphering.
 */
#include "aescbc.h"

#include <openssl/evp.h>

#include <memory>

namespace AesCbc {

namespace {
const EVP_CIPHER *cipherFor(int keyBytes)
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
} // namespace

bool keySizeSupported(int keyBytes)
{
    return cipherFor(keyBytes) != nullptr;
}

bool run(const QByteArray &key, const QByteArray &iv, bool encrypt, const QByteArray &in, QByteArray *out)
{
    const EVP_CIPHER *cipher = cipherFor(key.size());
    // Checked before any OpenSSL call, because EVP takes key and vector as bare pointers without
    // lengths: a short iv would be read past its end.
    if (!cipher || iv.size() < 16 || in.size() % 16 != 0 || !out)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                          reinterpret_cast<const unsigned char *>(iv.constData()), encrypt ? 1 : 0) != 1)
        return false;
    // With OpenSSL's own padding on, enciphering would write one block more than in holds, past
    // the end of out.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // From here on a failure leaves out resized with unfinished content, so callers must go by the
    // result.
    out->resize(in.size());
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

QByteArray zeroPadded(const QByteArray &text)
{
    QByteArray padded = text;
    // A 5-byte text gets 11 NULs, a 16-byte one gets 16 more, and an empty one becomes a block of
    // 16.
    padded.append(QByteArray(16 - text.size() % 16, '\0'));
    return padded;
}

QString textBeforeNul(const QByteArray &plain)
{
    const int end = plain.indexOf('\0');
    return QString::fromUtf8(end < 0 ? plain : plain.left(end));
}

} // namespace AesCbc
