#pragma once

#include <QString>

// Hands the address to the desktop's own opener; false when there is none.
// The platform file supplies it.
bool openWithDesktop(const QString &url);

// Starts a browser on the address without going through a shell, the desktop's
// opener first; false when no browser program could be started. The platform
// file supplies it.
bool startBrowserProcess(const QString &url);

// Sends QDesktopServices::openUrl for web addresses and local files through
// startBrowserProcess: the toolkit's own way forks the whole program for it.
// Called once at start-up, on the GUI thread.
void installUrlOpener();
