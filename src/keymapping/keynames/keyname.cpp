#include "keyname.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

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

namespace {

// A drawn badge is 128 high; its shape sits 4 in from every edge and its
// outline pen (4 wide) straddles the shape's edge.
constexpr int kBadgeHeight = 128;
constexpr int kBadgeInset = 4;
constexpr qreal kShapeHeight = kBadgeHeight - 2 * kBadgeInset;
// One or two characters sit in a circle, longer labels in a pill of this
// width at least. A pill grows to fit its label up to three times the
// height; beyond that the label's font shrinks instead, so that a stage icon
// or a row's small icon stays a key and not a banner.
constexpr qreal kRoundShapeWidth = 120;
constexpr qreal kWideShapeWidth = 152;
constexpr qreal kWideRadius = 56;
constexpr qreal kMaxShapeWidth = 3 * kBadgeHeight - 2 * kBadgeInset;
// Room between the label's box and the shape's edge: the pen's inner half
// and a little air.
constexpr qreal kTextMargin = 14;
constexpr int kSmallestPointSize = 8;

struct BadgeLayout
{
    QFont font;
    qreal shapeWidth = kRoundShapeWidth;
    qreal radius = kRoundShapeWidth / 2;
};

QFont badgeFont(int pointSize)
{
    QFont font(QStringLiteral("Franklin Gothic Demi Cond"));
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

// The size of the smallest box, centred on the badge, that holds the ink of
// the label as drawText centres it (by its advance and line height).
QSizeF labelInkBox(const QFont &font, const QString &label)
{
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(label);
    const qreal left = -metrics.horizontalAdvance(label) / 2 + ink.left();
    const qreal top = -metrics.height() / 2 + metrics.ascent() + ink.top();
    return QSizeF(2 * std::max(-left, left + ink.width()), 2 * std::max(-top, top + ink.height()));
}

// The narrowest shape of the given height and corner radius whose inside,
// kept kTextMargin from the edge, holds a centred box; 0 when no width can
// (the box is too high).
qreal shapeWidthFor(const QSizeF &box, qreal radius)
{
    const qreal halfHeight = kShapeHeight / 2 - kTextMargin;
    const qreal r = radius - kTextMargin;
    const qreal b = box.height() / 2;
    if (b > halfHeight)
        return 0;
    // Above the straight part of the side the box's corner must stay inside
    // the corner's arc.
    const qreal rise = b - (halfHeight - r);
    const qreal inset = rise > 0 ? r - std::sqrt(r * r - rise * rise) : 0;
    return box.width() + 2 * (inset + kTextMargin);
}

BadgeLayout badgeLayout(const QString &displayName, const QString &label)
{
    const int length = displayName.size();
    const int pointSize = length < 3 ? 48 : (length == 3 ? 42 : 36);
    BadgeLayout layout;
    layout.font = badgeFont(pointSize);
    if (length < 3) {
        const qreal needed = shapeWidthFor(labelInkBox(layout.font, label), kRoundShapeWidth / 2);
        if (needed > 0 && needed <= kRoundShapeWidth)
            return layout;
    }
    layout.radius = kWideRadius;
    for (int size = pointSize; size >= kSmallestPointSize; --size) {
        layout.font = badgeFont(size);
        const qreal needed = shapeWidthFor(labelInkBox(layout.font, label), kWideRadius);
        if (needed > 0 && needed <= kMaxShapeWidth) {
            layout.shapeWidth = std::max(kWideShapeWidth, std::ceil(needed));
            return layout;
        }
    }
    layout.shapeWidth = kMaxShapeWidth;
    return layout;
}

bool isPictureIcon(const QString &displayName)
{
    for (const char *name : kPictureIcons) {
        if (displayName == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

QFont keyIconFont(const QString &displayName)
{
    return badgeLayout(displayName, keyDisplayNameToLabel(displayName)).font;
}

QPixmap getKeyIconPixmap(const QString &displayName, const QColor &color)
{
    if (isPictureIcon(displayName))
        return QPixmap(QString(":/assets/images/key-icons/%1.png").arg(keyIconName(displayName)));

    const QString label = keyDisplayNameToLabel(displayName);
    const BadgeLayout layout = badgeLayout(displayName, label);
    const int width = int(layout.shapeWidth) + 2 * kBadgeInset;

    QPixmap pixmap(width, kBadgeHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(kBadgeInset, kBadgeInset, layout.shapeWidth, kShapeHeight), layout.radius,
                         layout.radius);
    QColor fill(Qt::black);
    fill.setAlphaF(0.5);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(color, 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(shape);

    painter.setFont(layout.font);
    painter.setPen(color);
    painter.drawText(QRectF(pixmap.rect()), Qt::AlignCenter, label);
    painter.end();
    return pixmap;
}

} // namespace KeyName
