#pragma once

#include <QString>
#include <QStringList>

// How this platform replaces the program's folder with a downloaded package:
// the script that does it, what it is given, and whether this installation can
// be replaced at all. The platform file supplies it.
namespace SelfUpdate {

enum class Refusal {
    None,
    // Installed by the system's package manager: the package manager owns the
    // files, and updates come through it.
    SystemInstall,
    // The folder, or the folder it lies in, cannot be written by this user.
    NotWritable,
};

// The file name of the update script that lies beside the executable.
QString scriptName();

// The script's argument list: the package, the process it waits for, and the
// executable's file name, which it starts again from the replaced folder.
QStringList scriptArguments(const QString &packagePath, qint64 pid, const QString &programFileName);

// Whether the script could replace the folder the executable lies in.
Refusal replaceRefusal(const QString &programDir);

} // namespace SelfUpdate
