/*
 * Checks wire text strictly: each reader either accepts the exact form or returns false, and
 * repairs nothing. The JSON parser cuts the text into lines and walks each with one cursor, which
 * the string and number readers move past what they consumed, so that the bytes left over can be
 * compared exactly. Base64 is decoded in groups of four characters through a lookup of one
 * character at a time. No state outlives a call; results leave through the out pointers, and the
 * digest helper returns its own directly.
 */
#include "wirecheck.h"

#include <openssl/evp.h>

namespace QuibTest {

namespace {

// The '=' sign also gives -1, so the decoder has to deal with padding before it calls this.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// A JSON string starting at text[pos] == '"'; pos ends after the closing quote.
bool readString(const QByteArray &text, int &pos, QString *out)
{
    if (pos >= text.size() || text.at(pos) != '"')
        return false;
    ++pos;
    // Raw bytes gather here and are decoded together, so a multi-byte UTF-8 character is never
    // split.
    QByteArray utf8;
    QString result;
    while (pos < text.size()) {
        const char c = text.at(pos++);
        if (c == '"') {
            result += QString::fromUtf8(utf8);
            *out = result;
            return true;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and all
        // non-ASCII text would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\') {
            utf8.append(c);
            continue;
        }
        if (pos >= text.size())
            return false;
        const char e = text.at(pos++);
        switch (e) {
        case '"':
            utf8.append('"');
            break;
        case '\\':
            utf8.append('\\');
            break;
        case '/':
            utf8.append('/');
            break;
        case 'b':
            utf8.append('\b');
            break;
        case 'f':
            utf8.append('\f');
            break;
        case 'n':
            utf8.append('\n');
            break;
        case 'r':
            utf8.append('\r');
            break;
        case 't':
            utf8.append('\t');
            break;
        case 'u': {
            if (pos + 4 > text.size())
                return false;
            bool ok = false;
            const ushort code = text.mid(pos, 4).toUShort(&ok, 16);
            if (!ok)
                return false;
            pos += 4;
            result += QString::fromUtf8(utf8);
            utf8.clear();
            result += QChar(code);
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

bool readNumber(const QByteArray &text, int &pos, double *out)
{
    const int start = pos;
    if (pos < text.size() && text.at(pos) == '-')
        ++pos;
    const int digits = pos;
    while (pos < text.size() &&
           (isdigit(static_cast<unsigned char>(text.at(pos))) || text.at(pos) == '.' || text.at(pos) == 'e' ||
            text.at(pos) == 'E' || text.at(pos) == '+' || (text.at(pos) == '-' && pos > digits)))
        ++pos;
    // Nothing number-like was found: a lone minus, or a word such as true.
    if (pos == digits)
        return false;
    bool ok = false;
    *out = text.mid(start, pos - start).toDouble(&ok);
    return ok;
}

} // namespace

// Empty text decodes to an empty array. The output is written only on success.
bool strictBase64Decode(const QByteArray &text, QByteArray *out)
{
    if (text.size() % 4 != 0)
        return false;
    QByteArray result;
    for (int i = 0; i < text.size(); i += 4) {
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text.at(i + k);
            if (c == '=') {
                // Padding only in the last quantum, only at its end.
                if (i + 4 != text.size() || k < 2)
                    return false;
                ++padding;
                v[k] = 0;
            } else {
                // Data after padding, as in "ab=c".
                if (padding > 0)
                    return false;
                v[k] = base64Value(c);
                if (v[k] < 0)
                    return false;
            }
        }
        // Four 6-bit values make 24 bits, hence three bytes. "aGk=" gives 26, 6, 36, 0, packed as
        // 0x686900: the bytes 0x68 and 0x69 ("hi") are kept, and the single '=' drops the third.
        const quint32 triple = (quint32(v[0]) << 18) | (quint32(v[1]) << 12) | (quint32(v[2]) << 6) | quint32(v[3]);
        result.append(char((triple >> 16) & 0xFF));
        if (padding < 2)
            result.append(char((triple >> 8) & 0xFF));
        if (padding < 1)
            result.append(char(triple & 0xFF));
    }
    *out = result;
    return true;
}

// The map is filled as members pass, so after a failure it holds those before the bad line. The
// problem text is written only on failure.
bool parseIndentedFlatJson(const QByteArray &text, QVariantMap *out, QString *problem)
{
    out->clear();
    // Handled apart because here the opening and closing patterns share a newline, which would
    // make the length computed below -1.
    if (text == "{\n}\n")
        return true;
    if (!text.startsWith("{\n") || !text.endsWith("\n}\n")) {
        *problem = "not an indented object with a final newline";
        return false;
    }
    // Drops two bytes in front and three behind, leaving the members without a final newline, so
    // the split yields no empty last line.
    const QByteArray inner = text.mid(2, text.size() - 5);
    const QList<QByteArray> lines = inner.split('\n');
    QString previousKey;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const bool last = i == lines.size() - 1;
        if (!line.startsWith("    ") || line.startsWith("     ")) {
            *problem = "member not indented by four spaces: " + QString::fromUtf8(line);
            return false;
        }
        int pos = 4;
        QString key;
        if (!readString(line, pos, &key) || line.mid(pos, 2) != ": ") {
            *problem = "bad member: " + QString::fromUtf8(line);
            return false;
        }
        pos += 2;
        QVariant value;
        if (pos < line.size() && line.at(pos) == '"') {
            QString s;
            if (!readString(line, pos, &s)) {
                *problem = "bad string: " + QString::fromUtf8(line);
                return false;
            }
            value = s;
        } else {
            double d = 0;
            if (!readNumber(line, pos, &d)) {
                *problem = "value neither string nor number: " + QString::fromUtf8(line);
                return false;
            }
            value = d;
        }
        // Must be exactly a comma, or nothing on the last line; even a trailing space fails.
        const QByteArray rest = line.mid(pos);
        if (rest != (last ? QByteArray() : QByteArray(","))) {
            *problem = "bad separator after member: " + QString::fromUtf8(line);
            return false;
        }
        // The comparison is strict, so a repeated key is refused too. It goes by UTF-16 code unit:
        // "B" comes before "a".
        if (!previousKey.isNull() && !(previousKey < key)) {
            *problem = "keys not in ascending order: " + previousKey + ", " + key;
            return false;
        }
        previousKey = key;
        out->insert(key, value);
    }
    return true;
}

// Gives 32 digits, or an empty array if OpenSSL fails to compute the digest.
QByteArray md5Hex(const QByteArray &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &length, EVP_md5(), nullptr) != 1)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

} // namespace QuibTest
