#pragma once

#include <QString>
#include <QtGlobal>

// Appends every Qt message to "run.log" in the log folder as
// "[Type:%1]-[%2] %3\r\n" (type number, local "yyyy-MM-dd hh:mm:ss", text).
// Installed with qInstallMessageHandler while the debug log is on; it replaces
// the default output and does not chain to it.
//
// Safe from any thread: a lock keeps the lines of two threads whole, and a
// message raised while the handler itself runs (say, by the first resolution
// of the log folder) is dropped instead of recursing.
void runLogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg);

// The line the handler writes, without the line end.
QString runLogLine(QtMsgType type, const QString &timeText, const QString &msg);
