#pragma once

#include <QObject>
#include <QString>

// AES-CBC over a text with zero padding, as lowercase hex. Stored key maps carry
// text enciphered this way, so the padding and framing must not change.
class CrpytUtil : public QObject
{
    Q_OBJECT
public:
    enum Result {
        Ok = 0,
        BadKeyLength = -1,   // key not 8, 16 or 32 characters, or not as long as the IV
        KeySetupFailed = -2, // the cipher refused the key (8 characters: 64 bits)
        NoMemory = -3,
        BadCipherText = -4, // decrypt: decodes to nothing or not to whole 16-byte blocks
    };

    static int encrypt(const QString &key, const QString &plainText, const QString &iv, QString *output);
    static int decrypt(const QString &key, const QString &hexText, const QString &iv, QString *output);

    static QString keyString();
    static QString ivString();
};
