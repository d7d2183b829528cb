/*
 * Converts between key names, key codes and the widgets of a key row. Panels call showKeyInRow to
 * display a key and bindingOfKeyRow to get it back, so the label text carries the key in between.
 * Text that does not convert back to a display name loses the key.
 */
#include "keybinding.h"

#include "keymapping/keynames/keyname.h"

#include <QLabel>

#include <algorithm>

KeyMapObj::ActionType actionTypeOfKey(int key)
{
    switch (key) {
    case Qt::LeftButton:
    case Qt::RightButton:
    case Qt::MiddleButton:
    case Qt::BackButton:
    case Qt::ForwardButton:
    case KeyName::kWheelUpCode:
    case KeyName::kWheelDownCode:
        return KeyMapObj::AT_MOUSE;
    default:
        return KeyMapObj::AT_KEY;
    }
}

KeyMapObj::ActionKey bindingOfDisplayName(const QString &displayName)
{
    int modifiers = -1;
    int key = -1;
    keyDisplayNameToCode(displayName, &modifiers, &key);
    KeyMapObj::ActionKey binding;
    binding.key = key;
    binding.modifiers = modifiers;
    binding.type = actionTypeOfKey(key);
    return binding;
}

void showKeyIcon(QLabel *icon, const QString &displayName, const QColor &color)
{
    showKeyIcon(icon, getKeyIconPixmap(displayName, color));
}

void showKeyIcon(QLabel *icon, const QPixmap &pixmap)
{
    const char *const baseWidthKey = "keyIconBaseWidth";
    // The first width is saved on the label itself, because later calls may have widened it.
    if (!icon->property(baseWidthKey).isValid())
        icon->setProperty(baseWidthKey, icon->width());
    const int baseWidth = icon->property(baseWidthKey).toInt();
    if (pixmap.isNull() || pixmap.height() <= 0) {
        icon->setPixmap(QPixmap());
        return;
    }
    // For a label first 30 wide and 24 high, the box is 48 x 24. A 96 x 48 badge becomes 48 x 24
    // and widens the label to 48; a square one becomes 24 x 24 and the label returns to 30.
    const int height = icon->height();
    const QPixmap shown =
        pixmap.scaled(QSize(std::max(baseWidth, 2 * height), height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    icon->setFixedWidth(std::max(baseWidth, shown.width()));
    icon->setPixmap(shown);
}

void showKeyInRow(QLabel *icon, QLabel *keyLbl, const QString &displayName)
{
    showKeyIcon(icon, displayName, QColor("#81d3f8"));
    keyLbl->setText(keyDisplayNameToLabel(displayName));
}

KeyMapObj::ActionKey bindingOfKeyRow(const QLabel *keyLbl)
{
    return bindingOfDisplayName(keyLabelToDisplayName(keyLbl->text()));
}

bool isCombinationKey(const KeyMapObj::ActionKey &binding)
{
    return binding.modifiers != 0;
}
