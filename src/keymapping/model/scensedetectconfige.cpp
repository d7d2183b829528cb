#include "scensedetectconfige.h"

#include "foundation/config/quibconstants.h"
#include "foundation/util/aescbc.h"

#include <QByteArray>
#include <QDebug>

namespace {

const char *const kDirectionName[] = {"decrypt", "encrypt"};

// The length rules and the key schedule, shared by both directions.
int checkKey(const QString &key, const QString &iv, bool encrypt)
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
    if (bytes != n || !AesCbc::keySizeSupported(bytes) || iv.toUtf8().size() < 16) {
        qCritical().nospace() << kDirectionName[encrypt ? 1 : 0] << " key fail! " << -1;
        return ScenseDetectConfige::KeySetupFailed;
    }
    return ScenseDetectConfige::Ok;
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
    const QByteArray padded = AesCbc::zeroPadded(content.toUtf8());
    qDebug().nospace() << "pre Content " << QString::fromUtf8(padded) << " " << padded.size();
    qDebug() << "fit content len" << padded.size() << content.toUtf8().size();

    if (const int rc = checkKey(key, iv, true))
        return rc;

    QByteArray cipherText;
    if (!AesCbc::run(key.toUtf8(), iv.toUtf8(), true, padded, &cipherText)) {
        qCritical().nospace() << "encrypt key fail! " << -2;
        return KeySetupFailed;
    }
    qDebug().nospace() << "a size " << cipherText.size();
    if (out)
        *out = QString::fromLatin1(cipherText.toHex());
    return Ok;
}

int ScenseDetectConfige::decrypt(const QString &key, QString content, const QString &iv, QString *out) const
{
    if (const int rc = checkKey(key, iv, false))
        return rc;

    // Characters that are not hex digits are skipped, as the field was always read.
    const QByteArray cipherText = QByteArray::fromHex(content.toLatin1());
    qDebug() << "cmd size" << cipherText.size();
    // No bytes at all decipher to the empty text; a cut block is damage.
    if (cipherText.size() % 16 != 0)
        return BadCipherText;
    if (cipherText.isEmpty()) {
        if (out)
            out->clear();
        return Ok;
    }

    QByteArray plain;
    if (!AesCbc::run(key.toUtf8(), iv.toUtf8(), false, cipherText, &plain)) {
        qCritical().nospace() << "decrypt key fail! " << -2;
        return KeySetupFailed;
    }
    if (out)
        *out = AesCbc::textBeforeNul(plain);
    return Ok;
}
