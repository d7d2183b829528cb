#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content all at once: the bytes go to a temporary file beside
// it, which is renamed over the target only when every byte was written. On any
// failure the old file stays as it was.
enum class AtomicWriteResult {
    Ok = 0,
    OpenFailed = -1,   // no temporary file could be made there (a folder in the way, no folder)
    WriteFailed = -2,  // short or failed write (a full disk)
    CommitFailed = -3, // the rename failed
};

AtomicWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);
