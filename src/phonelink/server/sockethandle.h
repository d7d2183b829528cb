#pragma once

#include <QtGlobal>

// A second handle on a socket, so another thread can shut the connection down
// without racing the owner closing (and the system reusing) its own descriptor.
qintptr duplicateSocketHandle(qintptr descriptor);
// Shuts both directions down; a read blocked on any handle of the socket returns.
bool shutdownSocketHandle(qintptr handle);
void closeSocketHandle(qintptr handle);
