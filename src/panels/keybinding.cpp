#include "keybinding.h"

#include "keymapping/keynames/keyname.h"

#include <QLabel>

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

void showKeyInRow(QLabel *icon, QLabel *keyLbl, const QString &displayName)
{
    const QPixmap pixmap = getKeyIconPixmap(displayName, QColor("#81d3f8"));
    icon->setPixmap(pixmap.isNull()
                        ? QPixmap()
                        : pixmap.scaled(icon->width(), icon->height(), Qt::KeepAspectRatio, Qt::FastTransformation));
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
