#include "keyname.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace KeyName {

namespace {

struct NamePair
{
    const char *display;
    const char *stored;
};

// Tested in this order before anything else.
const NamePair kFixedPairs[] = {
    {"`", "Key_QuoteLeft"},    {"-", "Key_Minus"},       {"=", "Key_Equal"},           {"[", "Key_BracketLeft"},
    {"]", "Key_BracketRight"}, {"\\", "Key_Backslash"},  {"CapsLock", "Key_CapsLock"}, {";", "Key_Semicolon"},
    {"'", "Key_Apostrophe"},   {"/", "Key_Slash"},       {",", "Key_Comma"},           {".", "Key_Period"},
    {"Esc", "Key_Escape"},     {"Return", "Key_Return"}, {"Shift", "Key_Shift"},       {"Ctrl", "Key_Control"},
    {"Alt", "Key_Alt"},
};

struct ButtonRow
{
    const char *display;
    const char *stored;
    int code;
};

const ButtonRow kButtonRows[] = {
    {"LMB", "LeftButton", 1},
    {"MMB", "MiddleButton", 4},
    {"RMB", "RightButton", 2},
    {"FMB", "ForwardButton", 16},
    {"BMB", "BackButton", 8},
    {"WhlUp", "WheelUp", kWheelUpCode},
    {"WhlDn", "WheelDown", kWheelDownCode},
};

struct IconRow
{
    const char *display;
    const char *icon;
};

const IconRow kIconNames[] = {
    {"`", "quoteleft"},  {"-", "minus"},       {"=", "equal"},         {"[", "lbracket"},   {"]", "rbracket"},
    {"\\", "backslash"}, {"CapsLock", "caps"}, {";", "semicolon"},     {"'", "quotation"},  {"/", "slash"},
    {",", "comma"},      {".", "dot"},         {"Return", "enter"},    {"Shift", "lshift"}, {"Ctrl", "lctrl"},
    {"Alt", "lalt"},     {"WhlUp", "wheelup"}, {"WhlDn", "wheeldown"},
};

const char *const kPictureIcons[] = {"LMB", "RMB", "Up", "Left", "Down", "Right", "WhlUp", "WhlDn"};

const char kCtrlPrefix[] = "Ctrl+";
const char kAltPrefix[] = "Alt+";
const char kShiftPrefix[] = "Shift+";

bool hasModifierPrefix(const QString &text)
{
    return text.startsWith(QLatin1String(kCtrlPrefix)) || text.startsWith(QLatin1String(kAltPrefix)) ||
           text.startsWith(QLatin1String(kShiftPrefix));
}

const NamePair *fixedByDisplay(const QString &text)
{
    for (const NamePair &p : kFixedPairs) {
        if (text == QLatin1String(p.display))
            return &p;
    }
    return nullptr;
}

const NamePair *fixedByStored(const QString &text)
{
    for (const NamePair &p : kFixedPairs) {
        if (text == QLatin1String(p.stored))
            return &p;
    }
    return nullptr;
}

const ButtonRow *buttonByDisplay(const QString &text)
{
    for (const ButtonRow &r : kButtonRows) {
        if (text == QLatin1String(r.display))
            return &r;
    }
    return nullptr;
}

const ButtonRow *buttonByStored(const QString &text)
{
    for (const ButtonRow &r : kButtonRows) {
        if (text == QLatin1String(r.stored))
            return &r;
    }
    return nullptr;
}

const ButtonRow *buttonByCode(int code)
{
    for (const ButtonRow &r : kButtonRows) {
        if (code == r.code)
            return &r;
    }
    return nullptr;
}

// Both directions of Qt's Key enumeration, built once. The value side keeps the
// first name of a value, as QMetaEnum::valueToKey answers.
struct QtKeyTables
{
    QHash<QString, int> byName;
    QHash<int, QString> byValue;

    QtKeyTables()
    {
        const QMetaEnum &e = qtKeyMetaEnum();
        for (int i = 0; i < e.keyCount(); ++i) {
            const QString name = QString::fromLatin1(e.key(i));
            const int value = e.value(i);
            byName.insert(name, value);
            if (!byValue.contains(value))
                byValue.insert(value, name);
        }
    }
};

const QtKeyTables &qtKeyTables()
{
    static const QtKeyTables tables;
    return tables;
}

} // namespace

const QMetaEnum &qtKeyMetaEnum()
{
    static const QMetaEnum e = QMetaEnum::fromType<Qt::Key>();
    return e;
}

int qtKeyValue(const QString &name)
{
    return qtKeyTables().byName.value(name, -1);
}

QString qtKeyName(int key)
{
    return qtKeyTables().byValue.value(key);
}

QString comboDisplayNameToStoredName(const QString &displayName)
{
    const QStringList parts = displayName.split('+', Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return displayNameToStoredName(displayName);
    return QString("%1+%2").arg(parts.at(0), displayNameToStoredName(parts.at(1)));
}

QString displayNameToStoredName(const QString &displayName)
{
    if (const NamePair *p = fixedByDisplay(displayName))
        return QLatin1String(p->stored);
    if (hasModifierPrefix(displayName))
        return comboDisplayNameToStoredName(displayName);
    if (const ButtonRow *r = buttonByDisplay(displayName))
        return QLatin1String(r->stored);
    return QStringLiteral("Key_") + displayName;
}

QString comboStoredNameToDisplayName(const QString &storedName)
{
    const QStringList parts = storedName.split('+', Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return storedNameToDisplayName(storedName);
    return QString("%1+%2").arg(parts.at(0), storedNameToDisplayName(parts.at(1)));
}

QString storedNameToDisplayName(const QString &storedName)
{
    if (const NamePair *p = fixedByStored(storedName))
        return QLatin1String(p->display);
    if (hasModifierPrefix(storedName))
        return comboStoredNameToDisplayName(storedName);
    if (const ButtonRow *r = buttonByStored(storedName))
        return QLatin1String(r->display);
    QString text = storedName;
    return text.remove(QStringLiteral("Key_"));
}

bool keyDisplayNameToCode(const QString &displayName, int *modifiers, int *key)
{
    int mods = 0;
    QString stored;
    if (const NamePair *p = fixedByDisplay(displayName)) {
        stored = QLatin1String(p->stored);
    } else if (hasModifierPrefix(displayName)) {
        const char *prefix = kShiftPrefix;
        mods = kShiftModifier;
        if (displayName.startsWith(QLatin1String(kCtrlPrefix))) {
            prefix = kCtrlPrefix;
            mods = kCtrlModifier;
        } else if (displayName.startsWith(QLatin1String(kAltPrefix))) {
            prefix = kAltPrefix;
            mods = kAltModifier;
        }
        QString rest = displayName;
        rest.remove(QLatin1String(prefix));
        stored = displayNameToStoredName(rest);
        // "Ctrl+LMB": a modified mouse button or wheel is a binding too.
        if (const ButtonRow *r = buttonByStored(stored)) {
            if (modifiers)
                *modifiers = mods;
            if (key)
                *key = r->code;
            return true;
        }
    } else if (const ButtonRow *r = buttonByDisplay(displayName)) {
        if (modifiers)
            *modifiers = 0;
        if (key)
            *key = r->code;
        return true;
    } else {
        stored = QStringLiteral("Key_") + displayName;
    }
    if (modifiers)
        *modifiers = mods;
    if (key)
        *key = qtKeyValue(stored);
    return true;
}

// The name after a single modifier: a mouse button or the wheel has no Qt key
// name, so it keeps its own ("Ctrl+LeftButton") and reads back as written.
static QString modifiedKeyStoredName(int key)
{
    const QString name = qtKeyName(key);
    if (name.isNull()) {
        if (const ButtonRow *r = buttonByCode(key))
            return QLatin1String(r->stored);
    }
    return name;
}

QString keyCodeToJsonName(int modifiers, int key)
{
    const QString name = modifiedKeyStoredName(key);
    if (modifiers == kCtrlModifier)
        return QLatin1String(kCtrlPrefix) + name;
    if (modifiers == kAltModifier)
        return QLatin1String(kAltPrefix) + name;
    if (modifiers == kShiftModifier)
        return QLatin1String(kShiftPrefix) + name;
    if (const ButtonRow *r = buttonByCode(key))
        return QLatin1String(r->stored);
    return name;
}

QString keyCodeToDisplayName(int modifiers, int key)
{
    if (modifiers == kCtrlModifier)
        return QLatin1String(kCtrlPrefix) + storedNameToDisplayName(modifiedKeyStoredName(key));
    if (modifiers == kAltModifier)
        return QLatin1String(kAltPrefix) + storedNameToDisplayName(modifiedKeyStoredName(key));
    if (modifiers == kShiftModifier)
        return QLatin1String(kShiftPrefix) + storedNameToDisplayName(modifiedKeyStoredName(key));
    if (const ButtonRow *r = buttonByCode(key))
        return QLatin1String(r->display);
    if (modifiers > 0)
        return QString();
    return storedNameToDisplayName(qtKeyName(key));
}

bool jsonKeyNameToCode(const QString &jsonName, int *modifiers, int *key)
{
    int mods = 0;
    int code = -1;
    QString keyName;
    if (jsonName.contains('+')) {
        const QStringList parts = jsonName.split('+', Qt::SkipEmptyParts);
        // "+" alone splits into nothing and three pieces are no binding either.
        if (parts.size() == 2) {
            const QString &word = parts.at(0);
            if (word == QLatin1String("Alt"))
                mods = kAltModifier;
            else if (word == QLatin1String("Ctrl"))
                mods = kCtrlModifier;
            else if (word == QLatin1String("Shift"))
                mods = kShiftModifier;
            keyName = parts.at(1);
        } else if (parts.size() == 1) {
            keyName = parts.at(0);
        }
    } else if (jsonName == QLatin1String("WheelUp") || jsonName == QLatin1String("WheelDown")) {
        if (modifiers)
            *modifiers = 0;
        if (key)
            *key = jsonName == QLatin1String("WheelUp") ? kWheelUpCode : kWheelDownCode;
        return true;
    } else {
        keyName = jsonName;
    }
    if (!keyName.isEmpty()) {
        code = qtKeyValue(keyName);
        // Button names are what keyCodeToJsonName writes for buttons, with or
        // without a modifier, so they read back to their codes.
        if (code == -1) {
            if (const ButtonRow *r = buttonByStored(keyName))
                code = r->code;
        }
    }
    if (modifiers)
        *modifiers = mods;
    if (key)
        *key = code;
    return true;
}

QString keyDisplayNameToJsonName(const QString &displayName)
{
    int mods = 0;
    int key = -1;
    keyDisplayNameToCode(displayName, &mods, &key);
    return keyCodeToJsonName(mods, key);
}

QString jsonKeyNameToDisplayName(const QString &jsonName)
{
    int mods = 0;
    int key = -1;
    jsonKeyNameToCode(jsonName, &mods, &key);
    return keyCodeToDisplayName(mods, key);
}

QString keyDisplayNameToLabel(const QString &displayName)
{
    if (displayName == QLatin1String("`"))
        //: Label of the grave-accent key. Key names stay as they are: copy the text unchanged.
        return QCoreApplication::translate("KeyName", "~");
    if (displayName == QLatin1String("="))
        return QStringLiteral("+");
    if (displayName == QLatin1String("Return"))
        //: Label of the Return key. Key names stay as they are: copy the text unchanged.
        return QCoreApplication::translate("KeyName", "Enter");
    if (hasModifierPrefix(displayName)) {
        QString text = displayName;
        return text.replace(QLatin1String("+"), QLatin1String(" + "));
    }
    return displayName;
}

QString keyLabelToDisplayName(const QString &label)
{
    if (label == QLatin1String("~"))
        //: Name of the grave-accent key in key maps: must stay unchanged.
        return QCoreApplication::translate("KeyName", "`");
    if (label == QLatin1String("+"))
        return QStringLiteral("=");
    if (label == QLatin1String("Enter"))
        //: Name of the Return key in key maps: must stay unchanged.
        return QCoreApplication::translate("KeyName", "Return");
    if (label.startsWith(QLatin1String("Ctrl + ")) || label.startsWith(QLatin1String("Alt + ")) ||
        label.startsWith(QLatin1String("Shift + "))) {
        QString text = label;
        return text.replace(QLatin1String(" + "), QLatin1String("+"));
    }
    return label;
}

QString keyIconName(const QString &displayName)
{
    for (const IconRow &r : kIconNames) {
        if (displayName == QLatin1String(r.display))
            return QLatin1String(r.icon);
    }
    QString text = displayName;
    if (text.startsWith(QLatin1String(kCtrlPrefix))) {
        text.remove('+');
        text.remove('l');
    } else if (text.startsWith(QLatin1String(kAltPrefix))) {
        text.remove('+');
    } else if (text.startsWith(QLatin1String(kShiftPrefix))) {
        text.remove('+');
        text.remove('f');
        text.remove('i');
    }
    return text.toLower();
}

QPixmap getKeyIconPixmap(const QString &displayName, const QColor &color)
{
    for (const char *name : kPictureIcons) {
        if (displayName == QLatin1String(name))
            return QPixmap(QString(":/assets/images/key-icons/%1.png").arg(keyIconName(displayName)));
    }

    const int length = displayName.size();
    const bool round = length < 3;
    const int width = round ? 128 : 160;
    const int fontSize = round ? 48 : (length == 3 ? 42 : 36);

    QPixmap pixmap(width, 128);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QPainterPath shape;
    if (round)
        shape.addEllipse(QRectF(4, 4, 120, 120));
    else
        shape.addRoundedRect(QRectF(4, 4, 152, 120), 56, 56);
    QColor fill(Qt::black);
    fill.setAlphaF(0.5);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(color, 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(shape);

    QFont font(QStringLiteral("Franklin Gothic Demi Cond"));
    font.setPointSize(fontSize);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, keyDisplayNameToLabel(displayName));
    painter.end();
    return pixmap;
}

} // namespace KeyName
