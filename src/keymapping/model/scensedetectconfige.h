#pragma once

#include <QObject>
#include <QString>

// The cipher of a scene's "finger_print" field in key-map files: AES-CBC over
// the finger print's JSON text, zero-padded to whole 16-byte blocks (at least
// one zero byte), as lowercase hex. Its key and IV define the file format.
class ScenseDetectConfige : public QObject
{
    Q_OBJECT
public:
    enum Result {
        Ok = 0,
        BadKeyLength = -1,   // key not 8, 16 or 32 characters, or the IV not as long as the key
        KeySetupFailed = -2, // AES refused the key (8 characters are 64 bits)
        NoMemory = -3,
        BadCipherText = -4, // decrypt: a cut 16-byte block (a damaged file)
    };

    explicit ScenseDetectConfige(QObject *parent = nullptr);

    QString getKey() const;
    QString getIv() const;

    // On failure the output is left as it was.
    int encrypt(const QString &key, const QString &content, const QString &iv, QString *out) const;
    int decrypt(const QString &key, QString content, const QString &iv, QString *out) const;
};
