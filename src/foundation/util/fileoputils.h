#pragma once

#include <QCoreApplication>
#include <QString>

// Folder, browser, digest and version helpers shared by the updater, the shell,
// the device window and the editor.
class FileOpUtils
{
    Q_DECLARE_TR_FUNCTIONS(FileOpUtils)
public:
    // Empties the folder; the folder itself stays. Dot-files stay too. A folder
    // that is a symbolic link is refused, and links inside it are removed, never
    // followed.
    static void clearDir(const QString &path);

    // Shows the address in the user's browser; when no browser opens, a message
    // box lets the user copy it.
    static void openUrlInBrowser(const QString &url);

    // A path as a message shows it to the player: absolute, without "." and
    // ".." steps or doubled separators, running left to right also inside a
    // right-to-left text (where its leading "/" would otherwise move to its
    // other end).
    static QString shownPath(const QString &path);
};

// Lowercase hex MD5 of the file's bytes; a null text when it cannot be read.
QString fileMd5(const QString &path);

// The phone's IPv4 address in "ip addr" / "ifconfig" output, or an empty text.
QString parseIpAddrOutput(const QString &output);
QString parseIfconfigOutput(const QString &output);

// The first dotted number in the text ("4.6.0 NVIDIA 531.18" gives "4.6.0"), or
// a null text.
QString extractVersion(const QString &text);

// 1 when a is the newer version, -1 when b is, 0 when equal. Parts are compared
// in order as whole numbers; a missing or non-numeric part counts 0.
int compareVersion(const QString &a, const QString &b);
