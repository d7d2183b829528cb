#pragma once

#include <QColor>
#include <QFont>
#include <QMetaEnum>
#include <QPixmap>
#include <QString>

// A bound key in its four forms: the code pair (modifier mask and key code, as
// input events carry them), the stored name written into key-map files
// ("Ctrl+Key_A"), the display name ("Ctrl+A") and the label drawn on badges
// ("Ctrl + A"). "KeyName" is also the translation context of the labels.
namespace KeyName {

// Modifier masks and the pseudo codes of the wheel; one modifier at most.
inline constexpr int kShiftModifier = 0x2000000;
inline constexpr int kCtrlModifier = 0x4000000;
inline constexpr int kAltModifier = 0x8000000;
inline constexpr int kWheelUpCode = 0x4000001;
inline constexpr int kWheelDownCode = 0x4000002;

// Qt's Key enumeration. Prefer qtKeyValue / qtKeyName: they answer from a table
// built once instead of scanning the enumeration.
const QMetaEnum &qtKeyMetaEnum();
// Exact enumerator name to value, -1 when unknown (no scoped or partial names).
int qtKeyValue(const QString &name);
// Value to the first enumerator name, the null string when it has none.
QString qtKeyName(int key);

bool keyDisplayNameToCode(const QString &displayName, int *modifiers, int *key);
QString keyCodeToDisplayName(int modifiers, int key);
QString keyCodeToJsonName(int modifiers, int key);
QString keyDisplayNameToJsonName(const QString &displayName);
QString jsonKeyNameToDisplayName(const QString &jsonName);
bool jsonKeyNameToCode(const QString &jsonName, int *modifiers, int *key);

QString displayNameToStoredName(const QString &displayName);
QString storedNameToDisplayName(const QString &storedName);
QString comboDisplayNameToStoredName(const QString &displayName);
QString comboStoredNameToDisplayName(const QString &storedName);

QString keyDisplayNameToLabel(const QString &displayName);
QString keyLabelToDisplayName(const QString &label);

// Base name of the embedded icon of a key (":/assets/images/key-icons/<name>.png").
QString keyIconName(const QString &displayName);
// The key's icon: an embedded picture for mouse buttons, arrows and the wheel,
// otherwise a badge with the key's label drawn in the colour. The badge grows
// from a circle into a pill as wide as its label needs.
QPixmap getKeyIconPixmap(const QString &displayName, const QColor &color);
// The font a drawn badge writes the key's label in.
QFont keyIconFont(const QString &displayName);

} // namespace KeyName

// Callers name these without the group name.
using KeyName::getKeyIconPixmap;
using KeyName::jsonKeyNameToCode;
using KeyName::jsonKeyNameToDisplayName;
using KeyName::keyCodeToDisplayName;
using KeyName::keyCodeToJsonName;
using KeyName::keyDisplayNameToCode;
using KeyName::keyDisplayNameToJsonName;
using KeyName::keyDisplayNameToLabel;
using KeyName::keyLabelToDisplayName;
