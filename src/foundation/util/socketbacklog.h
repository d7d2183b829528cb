#pragma once

#include <QtGlobal>

// Bytes on their way through TCP connections on this machine: written by one
// end and not yet read by the other, both ways. A program that has handed a
// whole file to a local server shows no more of its own reads and writes while
// the server takes the file in; this number falls as the server does. The
// platform file supplies it; -1 where the system does not tell.
namespace SocketBacklog {

// Over every TCP connection the process holds.
qint64 ofProcess(qint64 pid);

// Over the connection of one socket descriptor of ours.
qint64 ofSocket(qintptr descriptor);

} // namespace SocketBacklog
