#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QUIBApiHeader;

// What every call to the vendor's web service sends: the base64 of its JSON body,
// the client description and a signature over the body.
class QUIBApiBaseRequest : public QObject
{
    Q_OBJECT
public:
    explicit QUIBApiBaseRequest(QObject *parent = nullptr);
    ~QUIBApiBaseRequest() override;

    // Takes ownership; a header attached before is deleted.
    void setHeader(QUIBApiHeader *header);
    QUIBApiHeader *header() const { return m_header; }

    // The call's JSON text: indented, keys in ascending order, final newline.
    virtual QString bodyJson() const = 0;

    // Base64 of the UTF-8 JSON body: the POST payload.
    QString body() const;
    // Base64 of the header's JSON; empty without a header.
    QString head() const;
    // Lowercase hex MD5 of the body text followed by the signing salt.
    QString sign() const;

    static QString apiVersion() { return QStringLiteral("1.0"); }
    static QString apiVersionHeaderName() { return QStringLiteral("X-QUIB-API-VER"); }
    static QString headHeaderName() { return QStringLiteral("X-QUIB-HEAD"); }
    static QString signHeaderName() { return QStringLiteral("X-QUIB-SIGN"); }

private:
    QUIBApiHeader *m_header = nullptr;
};

// The common reply envelope: {"res_code": 200, "res_msg": "...", ...}.
class QUIBApiBaseResponse : public QObject
{
    Q_OBJECT
public:
    enum Status { NotParsed = 0, Parsed = 1, Unreadable = 2 };

    explicit QUIBApiBaseResponse(QObject *parent = nullptr);

    void setRawText(const QString &text) { m_rawText = text; }
    QString rawText() const { return m_rawText; }
    // Parses once; status goes from 0 to 1 (an object) or 2 (anything else).
    void parse();

    int status() const { return m_status; }
    int resCode() const { return m_resCode; }
    QString resMsg() const { return m_resMsg; }
    QJsonObject rootObject() const { return m_root; }

    // The member as a whole 32-bit number truncated toward zero; 0 when it is
    // missing, not a number or out of range.
    static int intValue(const QJsonObject &object, const QString &key);
    // The member as a string; empty when missing or of another type.
    static QString stringValue(const QJsonObject &object, const QString &key);

protected:
    // Reads the call's own fields; runs only after a successful envelope parse.
    virtual void parseData() = 0;

private:
    QString m_rawText;
    int m_resCode = -1;
    QString m_resMsg;
    QJsonObject m_root;
    int m_status = NotParsed;
};
