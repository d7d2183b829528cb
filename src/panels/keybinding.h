#pragma once

#include "keymapping/model/keymapobj.h"

#include <QColor>
#include <QString>

class QLabel;
class QPixmap;

// How the panels and the editor turn a picked key into a binding. One rule for
// every writer: the five mouse buttons and both wheel steps are mouse bindings,
// as the key-map reader reads "WheelUp" and "WheelDown" back; everything else is
// a keyboard key.
KeyMapObj::ActionType actionTypeOfKey(int key);

// The binding of a key display name ("Ctrl+1", "FMB", "WhlUp"); an empty or
// unknown name gives key -1 with no modifier.
KeyMapObj::ActionKey bindingOfDisplayName(const QString &displayName);

// A key's icon in a small label: scaled to the label's height, whole. A
// combination key's badge is a wide pill; the label widens for it (up to twice
// its height) and takes its first width back for a narrower one.
void showKeyIcon(QLabel *icon, const QString &displayName, const QColor &color);
// The same for a badge already painted.
void showKeyIcon(QLabel *icon, const QPixmap &pixmap);

// The key row of a panel: the key's icon scaled into the icon label and its label
// text. The label text is where a picked key waits until Save.
void showKeyInRow(QLabel *icon, QLabel *keyLbl, const QString &displayName);
// The binding held by a key row's label text.
KeyMapObj::ActionKey bindingOfKeyRow(const QLabel *keyLbl);

// Whether a binding is one of the digit combinations (a modifier and a key).
bool isCombinationKey(const KeyMapObj::ActionKey &binding);
