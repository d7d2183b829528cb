#pragma once

#include <QString>

// Crash capture of our own: handlers for the fatal signals that write a dump
// file into a folder, then end the process by the same signal. The platform
// file supplies it.
//
// A dump is a text file "<yyyyMMdd-hhmmss>-<pid>.dmp" (UTC) holding, line by
// line: the program's version, process and thread id, the time, the signal
// with its code and fault address, the registers of the crashed thread, up to
// 1 KiB of its stack from the stack pointer (hex, 16 bytes a line), and a copy
// of /proc/self/maps (at most 1 MiB) so addresses can be matched to files.
namespace CrashCapture {

// Runs in the handler after the dump was (or could not be) written. It may only
// do what a signal handler may: no locks, no allocation, no Qt.
using DumpCallback = bool (*)(const char *dumpFile, bool succeeded);

// Installs the handlers; dumps go into folder. The version text goes into each
// dump. False when the handlers could not be installed.
bool install(const QString &folder, const QString &version, DumpCallback callback);

// Writes the text to standard error with write(2) only: safe in the handler.
void writeStderr(const char *text);

} // namespace CrashCapture
