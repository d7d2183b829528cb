#pragma once

class QKeyEvent;

// What the platform's key events say about the physical key.
namespace NativeKeys {

// The Qt key of a key event as it is without Shift: a binding such as Shift+1
// is stored with the key "1", while the event of that chord carries "!". Keys
// that Shift does not change come back as the event has them.
int unshiftedKey(const QKeyEvent &event);

// Asks the X server to send a held key's repeats to this program as presses
// alone, without the release it otherwise puts before each (XKB's detectable
// auto-repeat), on the connection the program's windows get their keys from.
// Asked once, with the application object; later calls answer what the first
// got. False where the server refuses, or without an X connection.
bool requestDetectableAutoRepeat();

// Whether the X server has sent input that the program has not read yet.
bool inputWaiting();

} // namespace NativeKeys
