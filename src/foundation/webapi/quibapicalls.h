/*
 * Declares a request and a response class for each call, together with the factories that make
 * them. A request is filled through its setters, and its bodyJson() then turns the fields into the
 * text that the base class encodes and signs. A response is filled once by its parseData(), called
 * from the base class's parse(), and is read-only afterwards. The initial values of the response
 * fields are what a caller sees when the reply could not be parsed.
 */
#pragma once

#include "foundation/webapi/quibapibase.h"

#include <QDateTime>

// The four calls of the vendor's web service. Request factories attach a fresh
// client description; response factories parse the reply text. Callers own both
// and read a response's fields only when resCode() is 200.

// Update check, "/api/v1/checkclientupdate/".
class QuibCheckClientUpdateRequest : public QUIBApiBaseRequest
{
    Q_OBJECT
    Q_PROPERTY(QString versionCode READ versionCode WRITE setVersionCode)
public:
    using QUIBApiBaseRequest::QUIBApiBaseRequest;
    QString versionCode() const { return m_versionCode; }
    // Takes effect at the next body() or sign(), as both read the fields anew.
    void setVersionCode(const QString &v) { m_versionCode = v; }
    QString bodyJson() const override;

private:
    QString m_versionCode;
};

// Everything here comes from the top level of the reply object, beside res_code and res_msg.
class QUIBCheckClientUpdateResponse : public QUIBApiBaseResponse
{
    Q_OBJECT
    Q_PROPERTY(QString versionName READ versionName)
    Q_PROPERTY(QString versionCode READ versionCode)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(int size READ size)
    Q_PROPERTY(QString md5 READ md5)
    Q_PROPERTY(bool force READ force)
    Q_PROPERTY(QString notices READ notices)
    Q_PROPERTY(int contentType READ contentType)
public:
    using QUIBApiBaseResponse::QUIBApiBaseResponse;
    QString versionName() const { return m_versionName; }
    QString versionCode() const { return m_versionCode; }
    QString url() const { return m_url; }
    int size() const { return m_size; }
    QString md5() const { return m_md5; }
    bool force() const { return m_force; }
    // Already decoded from base64 and cut at the first NUL; empty when the service's text was not
    // valid base64.
    QString notices() const { return m_notices; }
    int contentType() const { return m_contentType; }

protected:
    // Writes every field below in one pass, with no check of res_code: a reply with another code
    // is read as well.
    void parseData() override;

private:
    QString m_versionName;
    QString m_versionCode;
    QString m_url;
    // Stays -1 until a reply has been parsed.
    int m_size = -1;
    QString m_md5;
    bool m_force = false;
    QString m_notices;
    // Holds 1 only until parsing; after that it is whatever the reader returned for the member.
    int m_contentType = 1;
};

// Key-map address for the running game, "/api/v1/getkeymapping/". The two
// heights keep the service's spelling.
class QuibGetKeyMappingRequest : public QUIBApiBaseRequest
{
    Q_OBJECT
    Q_PROPERTY(QString brand READ brand WRITE setBrand)
    Q_PROPERTY(QString model READ model WRITE setModel)
    Q_PROPERTY(QString romVersion READ romVersion WRITE setRomVersion)
    Q_PROPERTY(QString cpu READ cpu WRITE setCpu)
    Q_PROPERTY(QString cpubit READ cpubit WRITE setCpubit)
    Q_PROPERTY(QString gpu READ gpu WRITE setGpu)
    Q_PROPERTY(QString appName READ appName WRITE setAppName)
    Q_PROPERTY(QString packageName READ packageName WRITE setPackageName)
    Q_PROPERTY(QString versionName READ versionName WRITE setVersionName)
    Q_PROPERTY(QString versionCode READ versionCode WRITE setVersionCode)
    Q_PROPERTY(int physicalResolutionWidth READ physicalResolutionWidth WRITE setPhysicalResolutionWidth)
    Q_PROPERTY(int physicalResolutionHeigh READ physicalResolutionHeigh WRITE setPhysicalResolutionHeigh)
    Q_PROPERTY(int videoResolutionWidth READ videoResolutionWidth WRITE setVideoResolutionWidth)
    Q_PROPERTY(int videoResolutionHeigh READ videoResolutionHeigh WRITE setVideoResolutionHeigh)
    Q_PROPERTY(QString dpi READ dpi WRITE setDpi)
public:
    using QUIBApiBaseRequest::QUIBApiBaseRequest;
    QString brand() const { return m_brand; }
    void setBrand(const QString &v) { m_brand = v; }
    QString model() const { return m_model; }
    void setModel(const QString &v) { m_model = v; }
    QString romVersion() const { return m_romVersion; }
    void setRomVersion(const QString &v) { m_romVersion = v; }
    QString cpu() const { return m_cpu; }
    void setCpu(const QString &v) { m_cpu = v; }
    QString cpubit() const { return m_cpubit; }
    void setCpubit(const QString &v) { m_cpubit = v; }
    QString gpu() const { return m_gpu; }
    void setGpu(const QString &v) { m_gpu = v; }
    QString appName() const { return m_appName; }
    void setAppName(const QString &v) { m_appName = v; }
    QString packageName() const { return m_packageName; }
    void setPackageName(const QString &v) { m_packageName = v; }
    QString versionName() const { return m_versionName; }
    void setVersionName(const QString &v) { m_versionName = v; }
    QString versionCode() const { return m_versionCode; }
    void setVersionCode(const QString &v) { m_versionCode = v; }
    int physicalResolutionWidth() const { return m_physicalResolutionWidth; }
    void setPhysicalResolutionWidth(int v) { m_physicalResolutionWidth = v; }
    int physicalResolutionHeigh() const { return m_physicalResolutionHeigh; }
    void setPhysicalResolutionHeigh(int v) { m_physicalResolutionHeigh = v; }
    int videoResolutionWidth() const { return m_videoResolutionWidth; }
    void setVideoResolutionWidth(int v) { m_videoResolutionWidth = v; }
    int videoResolutionHeigh() const { return m_videoResolutionHeigh; }
    void setVideoResolutionHeigh(int v) { m_videoResolutionHeigh = v; }
    // Hands back what was set, null included; the change of null to an empty string happens only
    // in bodyJson().
    QString dpi() const { return m_dpi; }
    void setDpi(const QString &v) { m_dpi = v; }
    QString bodyJson() const override;

private:
    // This and the texts below go into the body as they stand; m_dpi alone has a null replaced.
    QString m_brand;
    QString m_model;
    QString m_romVersion;
    QString m_cpu;
    QString m_cpubit;
    QString m_gpu;
    QString m_appName;
    QString m_packageName;
    QString m_versionName;
    QString m_versionCode;
    // The sizes are sent even when no setter ran, then as -1. The setters check no range.
    int m_physicalResolutionWidth = -1;
    int m_physicalResolutionHeigh = -1;
    int m_videoResolutionWidth = -1;
    int m_videoResolutionHeigh = -1;
    QString m_dpi;
};

// Carries the address of a key map and its time, not the map itself.
class QUIBGetKeyMappingResponse : public QUIBApiBaseResponse
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(int lastUpdateTime READ lastUpdateTime)
public:
    using QUIBApiBaseResponse::QUIBApiBaseResponse;
    QString url() const { return m_url; }
    // -1 means no reply was parsed, 0 that the time was missing or unusable. 1700000000 comes
    // through whole; 1700000000000 does not fit 32 bits and reads as 0.
    int lastUpdateTime() const { return m_lastUpdateTime; }

protected:
    void parseData() override;

private:
    QString m_url;
    int m_lastUpdateTime = -1;
};

// Help content, "/api/v1/helpcontent/": an empty body.
class QUIBHelperContentRequest : public QUIBApiBaseRequest
{
    Q_OBJECT
public:
    using QUIBApiBaseRequest::QUIBApiBaseRequest;
    // With no fields to send, the text is the same on every call, and so are body() and sign().
    QString bodyJson() const override;
};

// The content text is handed on as it arrived, unlike the update notice, which is decoded from
// base64.
class QUIBHelperContentResponse : public QUIBApiBaseResponse
{
    Q_OBJECT
    Q_PROPERTY(int editTimestamp READ editTimestamp)
    Q_PROPERTY(int contentType READ contentType)
    Q_PROPERTY(QString content READ content)
public:
    using QUIBApiBaseResponse::QUIBApiBaseResponse;
    int editTimestamp() const { return m_editTimestamp; }
    int contentType() const { return m_contentType; }
    QString content() const { return m_content; }

protected:
    void parseData() override;

private:
    // Like m_contentType, keeps its initial value when the reply is unreadable, so -1 here goes
    // with a resCode() of -1.
    int m_editTimestamp = -1;
    int m_contentType = 1;
    QString m_content;
};

// Error report, "/api/v1/reporterr/": sent as a two-part form with the dump.
class QUIBReportErrRequest : public QUIBApiBaseRequest
{
    Q_OBJECT
public:
    using QUIBApiBaseRequest::QUIBApiBaseRequest;
    // Invalid until set, which bodyJson() sends as 4294967295.
    QDateTime writeDate() const { return m_writeDate; }
    // Only whole seconds since the epoch are sent, so milliseconds are lost and the time zone does
    // not show.
    void setWriteDate(const QDateTime &v) { m_writeDate = v; }
    QString bodyJson() const override;

private:
    QDateTime m_writeDate;
};

// Has no fields of its own: resCode() and resMsg() from the envelope are the whole answer.
class QUIBReportErrResponse : public QUIBApiBaseResponse
{
    Q_OBJECT
public:
    using QUIBApiBaseResponse::QUIBApiBaseResponse;

protected:
    // Empty, but needed: the base class declares it pure virtual, and parse() calls it after a
    // good envelope.
    void parseData() override {}
};

// The object has no QObject parent, so it lives until the caller deletes it or gives it one. Its
// header goes with it.
QuibCheckClientUpdateRequest *createCheckClientUpdateRequest();
// Parsing is over on return: status() is Parsed or Unreadable, not NotParsed. An unreadable text
// still gives an object, with a resCode() of -1, so the test for 200 covers that case too.
QUIBCheckClientUpdateResponse *createCheckClientUpdateResponse(const QString &text);
// Set the fields before taking body() and sign(), and leave them alone between the two, or the
// signature will not fit the body.
QuibGetKeyMappingRequest *createGetKeyMappingRequest();
QUIBGetKeyMappingResponse *createGetKeyMappingResponse(const QString &text);
QUIBHelperContentRequest *createHelperContentRequest();
QUIBHelperContentResponse *createHelperContentResponse(const QString &text);
// Without a setWriteDate() call the report goes out with the value for an unknown date.
QUIBReportErrRequest *createReportErrRequest();
// An empty text counts as unreadable, so a reply without a body does not pass for success.
QUIBReportErrResponse *createReportErrResponse(const QString &text);
