// cloud_updatetime.txt as the key-map store reads it back: whatever the file
// holds (a download cut short, a hand edit, junk), the reading ends, gives -1
// for an empty file, and the stored decimal whenever the file is one.
#include "keymapping/model/keymapstore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.tencent.ig");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_cloud_updatetime";
    static char *argv[] = {name, nullptr};
    static QTemporaryDir *folder = nullptr;
    if (!folder) {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        qInstallMessageHandler(quiet);
        folder = new QTemporaryDir;
        qputenv("QUIB_DEFAULT_KEYMAP_PATH", QFile::encodeName(folder->path()));
        QFile cloud(getCloudKeyMappingPath(kModel, kPackage, false));
        if (!cloud.open(QIODevice::WriteOnly) || cloud.write("{}") != 2)
            std::abort();
    }
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QFile file(getCloudUpdateTimePath(kModel, kPackage));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    const int value = readCloudUpdateTime(kModel, kPackage);
    if (bytes.isEmpty() && value != -1)
        std::abort();
    // What the store writes: a decimal 32-bit number, no line end.
    static const QRegularExpression decimal(QStringLiteral("^-?(0|[1-9][0-9]{0,9})$"));
    if (decimal.match(QString::fromLatin1(bytes)).hasMatch()) {
        const qlonglong stored = bytes.toLongLong();
        if (stored >= INT32_MIN && stored <= INT32_MAX && value != int(stored))
            std::abort();
    }
    return 0;
}
