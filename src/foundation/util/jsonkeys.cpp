#include "jsonkeys.h"

#include <QSet>
#include <QVector>

#include <vector>

namespace {

void appendUtf8(QByteArray &out, uint code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Four hex digits at text[at], or -1.
int hex4(const char *text, int at, int end)
{
    if (end - at < 4)
        return -1;
    int value = 0;
    for (int i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The key between the quotes at [begin, end) in one form for equal keys: its
// UTF-8, escapes decoded, a pair of escaped surrogates joined and a lone one
// kept as its own three bytes (which no valid raw text holds). Raw bytes stay
// as they are; where they are not UTF-8, Qt refuses the text.
QByteArray keyForm(const char *text, int begin, int end)
{
    QByteArray out;
    out.reserve(end - begin);
    for (int i = begin; i < end;) {
        if (text[i] != '\\' || i + 1 >= end) {
            out += text[i++];
            continue;
        }
        const char c = text[i + 1];
        i += 2;
        switch (c) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            int code = hex4(text, i, end);
            if (code < 0) {
                out += "\\u";
                break;
            }
            i += 4;
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < end && text[i] == '\\' && text[i + 1] == 'u') {
                const int low = hex4(text, i + 2, end);
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            appendUtf8(out, uint(code));
            break;
        }
        default: // \" \\ \/, and what Qt refuses as it is
            out += c;
            break;
        }
    }
    return out;
}

struct Level
{
    bool object = false;
    bool keyNext = false;
    QSet<QByteArray> keys;
};

} // namespace

QString jsonRepeatedKeyError(const QByteArray &json)
{
    const char *text = json.constData();
    const int size = json.size();
    // Held on the heap: a text of nothing but brackets nests as deep as it is long.
    std::vector<Level> open;
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            int end = i + 1;
            while (end < size && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            if (end >= size)
                return QString(); // a string that never ends: Qt stops there
            if (!open.empty() && open.back().object && open.back().keyNext) {
                open.back().keyNext = false;
                const QByteArray key = keyForm(text, i + 1, end);
                if (open.back().keys.contains(key)) {
                    // As the text writes it, where a hand can find it again.
                    QVector<uint> shown = QString::fromUtf8(text + i + 1, qMin(end - i - 1, 64)).toUcs4();
                    for (uint &point : shown) {
                        if (!QChar::isPrint(point))
                            point = '?';
                    }
                    return QStringLiteral("the key \"%1\" is named twice in one object (again at byte %2)")
                        .arg(QString::fromUcs4(shown.constData(), shown.size()))
                        .arg(i);
                }
                open.back().keys.insert(key);
            }
            i = end;
        } else if (c == '{' || c == '[') {
            open.push_back(Level{c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            // A closing bracket of another kind, or of nothing: Qt stops there.
            if (open.empty() || open.back().object != (c == '}'))
                return QString();
            open.pop_back();
        } else if (c == ',' && !open.empty() && open.back().object) {
            open.back().keyNext = true;
        }
    }
    return QString();
}
