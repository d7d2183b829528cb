#pragma once

// The system asks the program to end (the desktop session logs out, `kill`,
// Ctrl+C in its terminal): it then ends as it does when its last window
// closes, so what it changed of the desktop for the player (the pointer's
// speed, a pointer held in the picture) is put back on the way out. A second
// request of any of the three while that runs ends it at once. The platform
// file supplies it.
namespace QuitRequests {

// Once, on the GUI thread, after the application object exists. False where
// the requests cannot be caught (they then end the program as before).
bool install();

} // namespace QuitRequests
