/*
 * Builds what a call sends and takes a reply's envelope apart. On the way out the subclass's
 * bodyJson() feeds body(), and sign() hashes that same base64 text, so the fields must be final
 * before either is read. On the way in parse() checks the raw text, fills the root object, code
 * and message, and only then hands over to the subclass's parseData().
 */
#include "quibapibase.h"

#include "foundation/config/quibconstants.h"
#include "foundation/util/jsonkeys.h"
#include "foundation/util/jsonread.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/webapi/quibapiheader.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>

QUIBApiBaseRequest::QUIBApiBaseRequest(QObject *parent)
    : QObject(parent)
{}

QUIBApiBaseRequest::~QUIBApiBaseRequest()
{
    delete m_header;
}

void QUIBApiBaseRequest::setHeader(QUIBApiHeader *header)
{
    // Without this, attaching the same header again would delete it and keep a dangling pointer.
    if (header == m_header)
        return;
    delete m_header;
    m_header = header;
}

QString QUIBApiBaseRequest::body() const
{
    return QString::fromLatin1(bodyJson().toUtf8().toBase64());
}

QString QUIBApiBaseRequest::head() const
{
    return m_header ? m_header->toBase64Json() : QString();
}

QString QUIBApiBaseRequest::sign() const
{
    // Built anew from the fields on each call; a field changed between body() and sign() gives a
    // pair that does not match.
    const QByteArray signedText = body().toUtf8() + QByteArray(QuibConstants::kApiSignSalt);
    return QString::fromLatin1(QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex());
}

QUIBApiBaseResponse::QUIBApiBaseResponse(QObject *parent)
    : QObject(parent)
{}

void QUIBApiBaseResponse::parse()
{
    // The first result stands: a text set after parsing is not looked at.
    if (m_status != NotParsed)
        return;
    if (m_rawText.isEmpty()) {
        // On this and the other failures m_resCode stays -1 and parseData() does not run.
        m_status = Unreadable;
        return;
    }
    const QByteArray bytes = m_rawText.toUtf8();
    // Checked on the bytes, since QJsonDocument takes repeated keys without an error.
    const QString repeated = jsonRepeatedKeyError(bytes);
    if (!repeated.isEmpty()) {
        qCritical().noquote() << "rsp parse " + QUIBApi::logPrefix(m_rawText) + " refused: " + repeated;
        m_status = Unreadable;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical().noquote() << "rsp parse " + QUIBApi::logPrefix(m_rawText) + " final \n error code "
                              << int(error.error);
        m_status = Unreadable;
        return;
    }
    if (!document.isObject()) {
        qCritical().noquote() << "rsp parse fail" + QUIBApi::logPrefix(m_rawText) + "rsp is not object.";
        m_status = Unreadable;
        return;
    }
    m_root = document.object();
    m_resCode = jsonReadInt(m_root, "res_code");
    m_resMsg = stringValue(m_root, "res_msg");
    // Must come before parseData(), whose overrides return early unless the status is Parsed.
    m_status = Parsed;
    parseData();
}

int QUIBApiBaseResponse::intValue(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble())
        return 0;
    // Truncated before the range check, so 2147483647.5 still fits, while 3000000000 reads as 0.
    const double d = std::trunc(v.toDouble());
    // Outside 32 bits the conversion would be undefined: a time in milliseconds
    // where seconds were meant reads as 0, like any unusable number.
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(d);
}

QString QUIBApiBaseResponse::stringValue(const QJsonObject &object, const QString &key)
{
    // The old client passed texts through the local 8-bit code page; under the
    // UTF-8 locales of Linux that round trip is the identity.
    return jsonReadString(object, key);
}
