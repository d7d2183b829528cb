#pragma once

#include <QString>

// Starts a browser on the address without going through a shell; false when no
// browser program could be started. The platform file supplies it.
bool startBrowserProcess(const QString &url);
