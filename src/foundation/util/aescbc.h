#pragma once

#include <QByteArray>
#include <QString>

// The AES-CBC core shared by the text cipher and the finger-print cipher of
// key-map files: no padding of the cipher's own, whole 16-byte blocks only.
namespace AesCbc {

// True for the key sizes AES takes here (16 or 32 bytes).
bool keySizeSupported(int keyBytes);

// Runs AES-CBC over whole blocks; the first 16 bytes of iv are the vector.
// False when the key size is not supported, iv is short, in is not whole
// blocks, or the cipher fails.
bool run(const QByteArray &key, const QByteArray &iv, bool encrypt, const QByteArray &in, QByteArray *out);

// The text's bytes followed by 1 to 16 NULs up to a whole number of blocks: at
// least one NUL always, so the end of the text is found again after deciphering.
QByteArray zeroPadded(const QByteArray &text);

// Deciphered bytes up to the first NUL, as UTF-8.
QString textBeforeNul(const QByteArray &plain);

} // namespace AesCbc
