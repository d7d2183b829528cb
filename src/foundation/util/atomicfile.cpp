#include "atomicfile.h"

#include <QSaveFile>

AtomicWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return AtomicWriteResult::OpenFailed;
    }
    // A write that fills the disk can come back as a short write, or fail only in
    // the flush, and QSaveFile would still commit the cut file: check each step.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        return AtomicWriteResult::WriteFailed;
    }
    if (!file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return AtomicWriteResult::CommitFailed;
    }
    return AtomicWriteResult::Ok;
}
