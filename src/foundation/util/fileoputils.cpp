#include "fileoputils.h"

#include "browseropener.h"
#include "foundation/widgets/screenplacement.h"
#include "foundation/widgets/toast.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Shown when the address was copied for the user.
void notifyCopiedToClipboard(const QString &text)
{
    qInfo().noquote() << "FileOpUtils::openUrlInBrowser" << text;
    Toast::instance()->showInfo(text, 3000);
}

QString parseInetOutput(const QString &output, const QString &pattern, int prefixLength)
{
    static const QRegularExpression dottedQuad(
        "^(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)(\\.(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)){3}$");
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(output);
    if (!match.hasMatch())
        return QString();
    const QString address = match.captured(0).mid(prefixLength);
    // The text comes from the phone: "1..." or "300.1.1.1" must not reach adb as
    // an address.
    return dottedQuad.match(address).hasMatch() ? address : QString();
}

// Digits of a version part without leading zeros; empty for a part that is not
// all digits (it counts 0).
QString versionDigits(const QStringList &parts, int index)
{
    static const QRegularExpression digits("^\\d+$");
    if (index >= parts.size() || !digits.match(parts.at(index)).hasMatch())
        return QString();
    QString d = parts.at(index);
    int zeros = 0;
    while (zeros < d.size() && d.at(zeros) == '0')
        ++zeros;
    return d.mid(zeros);
}

} // namespace

void FileOpUtils::clearDir(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // The folder may sit in a shared place such as /tmp: emptying a link's
        // target would delete whatever someone pointed it at.
        qWarning().noquote() << "FileOpUtils::clearDir refuses the symbolic link" << path;
        return;
    }
    QDir dir(path);
    const QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    if (!info.isDir() || dir.entryList(filters).isEmpty()) {
        qDebug().noquote() << "FileOpUtils path " + path + "is empty";
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(filters);
    for (const QFileInfo &entry : entries) {
        // A link is removed as a file, so nothing behind it is touched;
        // removeRecursively does not follow the links it meets either.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

QString FileOpUtils::shownPath(const QString &path)
{
    const QChar mark(0x200E);
    return mark + QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + mark;
}

void FileOpUtils::openUrlInBrowser(const QString &url)
{
    const QString address = QUrl(url, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
    if (openWithDesktop(address))
        return;
    qWarning() << "FileOpUtils::openUrlInBrowser false";
    startBrowserProcess(address);
    qWarning() << "FileOpUtils::openUrlInBrowser by fallback";

    QMessageBox box;
    ScreenPlacement::placeOnFirstShow(&box);
    box.setWindowTitle(tr("If fails, please copy the link to the browser"));
    box.setText(url);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton *copy = box.addButton(QMessageBox::Yes);
    copy->setText(tr("Copy"));
    box.addButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != copy)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(url);
    notifyCopiedToClipboard(tr("copy to clipboard"));
}

QString fileMd5(const QString &path)
{
    QFile file(path);
    const qint64 size = QFileInfo(path).size();
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    qint64 left = size;
    while (left > 0) {
        const QByteArray chunk = file.read(qMin<qint64>(left, 10240));
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
        left -= chunk.size();
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString parseIpAddrOutput(const QString &output)
{
    return parseInetOutput(output, "inet [\\d.]*", 5);
}

QString parseIfconfigOutput(const QString &output)
{
    return parseInetOutput(output, "inet addr:[\\d.]*", 10);
}

QString extractVersion(const QString &text)
{
    static const QRegularExpression dotted("\\d+(\\.\\d+)+");
    const QRegularExpressionMatch match = dotted.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

int compareVersion(const QString &a, const QString &b)
{
    const QStringList partsA = a.split('.', Qt::SkipEmptyParts);
    const QStringList partsB = b.split('.', Qt::SkipEmptyParts);
    const int n = qMax(partsA.size(), partsB.size());
    // Compared as digit strings, so no part can overflow; for parts below 10 this
    // gives what the old weighted sum gave.
    for (int i = 0; i < n; ++i) {
        const QString da = versionDigits(partsA, i);
        const QString db = versionDigits(partsB, i);
        if (da.size() != db.size())
            return da.size() > db.size() ? 1 : -1;
        const int c = QString::compare(da, db);
        if (c != 0)
            return c > 0 ? 1 : -1;
    }
    return 0;
}
