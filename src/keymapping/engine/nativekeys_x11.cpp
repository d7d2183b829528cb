#include "nativekeys.h"

#include <QKeyEvent>

// On X11 the native virtual key is the keysym, which for a shifted key is the
// shifted symbol. Latin-1 keysyms have the values of Qt's keys, so the symbol is
// mapped back to its key as a US layout has it.
namespace {

int unshiftedLatin1(int sym)
{
    if (sym >= 'a' && sym <= 'z')
        return sym - 'a' + 'A';
    switch (sym) {
    case '!':
        return '1';
    case '@':
        return '2';
    case '#':
        return '3';
    case '$':
        return '4';
    case '%':
        return '5';
    case '^':
        return '6';
    case '&':
        return '7';
    case '*':
        return '8';
    case '(':
        return '9';
    case ')':
        return '0';
    case '_':
        return '-';
    case '+':
        return '=';
    case '{':
        return '[';
    case '}':
        return ']';
    case '|':
        return '\\';
    case ':':
        return ';';
    case '"':
        return '\'';
    case '<':
        return ',';
    case '>':
        return '.';
    case '?':
        return '/';
    case '~':
        return '`';
    default:
        return sym;
    }
}

} // namespace

namespace NativeKeys {

int unshiftedKey(const QKeyEvent &event)
{
    const quint32 sym = event.nativeVirtualKey();
    // Synthetic events carry no keysym; their Qt key is the symbol as well.
    const int symbol = (sym > 0 && sym < 0x80) ? int(sym) : (event.key() < 0x80 ? event.key() : -1);
    if (symbol < 0)
        return event.key();
    return unshiftedLatin1(symbol);
}

} // namespace NativeKeys
