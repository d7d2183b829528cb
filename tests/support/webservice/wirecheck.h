#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The service side's own reading of what the client sends, written apart from
// the client's code: a fault in one must not hide in the other.
namespace QuibTest {

// Standard base64 with padding and nothing else (no line breaks, no URL
// alphabet). False for anything else.
bool strictBase64Decode(const QByteArray &text, QByteArray *out);

// The client's JSON wire form of a flat object: "{", one member per line indented
// by four spaces as "key": value, keys in ascending order, "}" and a final
// newline ("{\n}\n" when empty). Values are strings (QString) or numbers
// (double). False with the reason for anything else.
bool parseIndentedFlatJson(const QByteArray &text, QVariantMap *out, QString *problem);

// Lowercase hex MD5 (OpenSSL's).
QByteArray md5Hex(const QByteArray &data);

} // namespace QuibTest
