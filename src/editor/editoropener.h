#pragma once

#include <QString>

class Device;
class KeyMapperManagerWindow;

// How the device window opens the key-mapping editor. The program calls
// registerKeyMapEditorOpener once at start-up.
namespace KeyMapEditorOpener {

void registerKeyMapEditorOpener();

// The editor for a running session: its phone model, foreground game and
// serial, wired both ways and asked for a first screenshot; not yet shown.
// When the session ends and the phone comes back, the editor is wired to the
// new session. Null, with a toast, while the session does not know its game yet.
KeyMapperManagerWindow *openFor(Device *device);

QString packageUnknownText();

} // namespace KeyMapEditorOpener
