#pragma once

class QKeyEvent;

// What the platform's key events say about the physical key.
namespace NativeKeys {

// The Qt key of a key event as it is without Shift: a binding such as Shift+1
// is stored with the key "1", while the event of that chord carries "!". Keys
// that Shift does not change come back as the event has them.
int unshiftedKey(const QKeyEvent &event);

} // namespace NativeKeys
