#pragma once

#include <QString>

class QSettings;

// Opens an ini settings file, UTF-8. Only a regular file (or a name not yet
// taken) is opened: a FIFO or device under the settings' name would block the
// first read, or the write at exit, for ever. Such a file is refused, logged
// and left alone; a scratch file of the run stands in for it, so the defaults
// are read and the run's changes kept until it ends.
QSettings *openSettingsFile(const QString &path);
