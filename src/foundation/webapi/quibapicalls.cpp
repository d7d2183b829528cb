/*
 * Turns the fields of each request into its JSON text and a reply's JSON into fields. The request
 * factories give a new object its header and leave the fields to the caller, who sets them before
 * the body is read. The response factories store the text and run parse(), which calls back into
 * the parseData() here once the envelope is good. Texts that carry base64 or a date get their
 * special cases here, the rest goes through the shared readers.
 */
#include "quibapicalls.h"

#include "foundation/util/jsonread.h"
#include "foundation/webapi/quibapiheader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString indented(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// Returns the concrete type, so the caller can use its setters. The header belongs to the request
// from here on and is deleted with it.
template <typename Request>
Request *withHeader(Request *request)
{
    request->setHeader(createApiHeader());
    return request;
}

// The text has to be in place before parse(): an empty one is marked Unreadable for good. Parsing
// waits until the object is complete because parseData() is virtual.
template <typename Response>
Response *parsed(Response *response, const QString &text)
{
    response->setRawText(text);
    response->parse();
    return response;
}

} // namespace

QString QuibCheckClientUpdateRequest::bodyJson() const
{
    return indented(QJsonObject{{"versionCode", m_versionCode}});
}

void QUIBCheckClientUpdateResponse::parseData()
{
    // parse() sets Parsed before it calls this, so the check matters only for a call by another
    // route.
    if (status() != Parsed)
        return;
    const QJsonObject root = rootObject();
    m_versionName = stringValue(root, "versionName");
    m_versionCode = stringValue(root, "versionCode");
    m_url = stringValue(root, "url");
    m_size = jsonReadInt(root, "size");
    m_md5 = stringValue(root, "md5");
    m_force = jsonReadBool(root, "isForce");
    // Base64 of UTF-8 text; what follows a NUL is not part of the notice. Text
    // that is not base64 gives no notice rather than garbage.
    const auto decoded = QByteArray::fromBase64Encoding(stringValue(root, "notices").toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    QByteArray bytes = decoded ? *decoded : QByteArray();
    // The bytes "Hi", NUL, "xx" leave "Hi"; without a NUL the whole text stays.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    m_notices = QString::fromUtf8(bytes);
    m_contentType = jsonReadInt(root, "contentType");
}

QString QuibGetKeyMappingRequest::bodyJson() const
{
    // QJsonObject keeps its keys sorted, so the order of these inserts does not change the text or
    // its signature.
    QJsonObject o;
    o.insert("brand", m_brand);
    o.insert("model", m_model);
    o.insert("romVersion", m_romVersion);
    o.insert("cpu", m_cpu);
    o.insert("cpubit", m_cpubit);
    o.insert("gpu", m_gpu);
    o.insert("appName", m_appName);
    o.insert("packageName", m_packageName);
    o.insert("versionName", m_versionName);
    o.insert("versionCode", m_versionCode);
    // A size nobody set goes out as -1.
    o.insert("physicalResolutionWidth", m_physicalResolutionWidth);
    o.insert("physicalResolutionHeigh", m_physicalResolutionHeigh);
    o.insert("videoResolutionWidth", m_videoResolutionWidth);
    o.insert("videoResolutionHeigh", m_videoResolutionHeigh);
    // A null text would become JSON null; the service expects a string.
    o.insert("dpi", m_dpi.isNull() ? QString("") : m_dpi);
    return indented(o);
}

void QUIBGetKeyMappingResponse::parseData()
{
    if (status() != Parsed)
        return;
    m_url = stringValue(rootObject(), "url");
    // A missing or unusable time becomes 0 here, so -1 remains only where no reply was parsed.
    m_lastUpdateTime = intValue(rootObject(), "update_time");
}

QString QUIBHelperContentRequest::bodyJson() const
{
    // An empty object, not an empty text: body() and sign() still have braces to encode.
    return indented(QJsonObject());
}

void QUIBHelperContentResponse::parseData()
{
    if (status() != Parsed)
        return;
    const QJsonObject root = rootObject();
    m_editTimestamp = jsonReadInt(root, "editDate");
    m_contentType = jsonReadInt(root, "contentType");
    m_content = stringValue(root, "content");
}

QString QUIBReportErrRequest::bodyJson() const
{
    // An unknown date has always been sent as the largest unsigned 32-bit value.
    const qint64 seconds = m_writeDate.isValid() ? m_writeDate.toSecsSinceEpoch() : qint64(4294967295LL);
    // A double holds whole seconds exactly, 4294967295 included, which an int could not.
    return indented(QJsonObject{{"writeDate", double(seconds)}});
}

QuibCheckClientUpdateRequest *createCheckClientUpdateRequest()
{
    return withHeader(new QuibCheckClientUpdateRequest());
}

QUIBCheckClientUpdateResponse *createCheckClientUpdateResponse(const QString &text)
{
    return parsed(new QUIBCheckClientUpdateResponse(), text);
}

QuibGetKeyMappingRequest *createGetKeyMappingRequest()
{
    return withHeader(new QuibGetKeyMappingRequest());
}

QUIBGetKeyMappingResponse *createGetKeyMappingResponse(const QString &text)
{
    return parsed(new QUIBGetKeyMappingResponse(), text);
}

QUIBHelperContentRequest *createHelperContentRequest()
{
    return withHeader(new QUIBHelperContentRequest());
}

QUIBHelperContentResponse *createHelperContentResponse(const QString &text)
{
    return parsed(new QUIBHelperContentResponse(), text);
}

QUIBReportErrRequest *createReportErrRequest()
{
    return withHeader(new QUIBReportErrRequest());
}

QUIBReportErrResponse *createReportErrResponse(const QString &text)
{
    return parsed(new QUIBReportErrResponse(), text);
}
