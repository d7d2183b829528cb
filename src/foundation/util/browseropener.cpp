/*
 * Routes QDesktopServices::openUrl for http, https and file addresses to startBrowserProcess
 * through a single UrlOpener. The first call of installUrlOpener registers it, and later calls
 * return at once. A failed start shows only as a logged warning, since the slot returns nothing.
 */
#include "browseropener.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace {

class UrlOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void openUrl(const QUrl &url)
    {
        if (!startBrowserProcess(url.toString(QUrl::FullyEncoded)))
            qWarning().noquote() << "UrlOpener: no program opened" << url.toDisplayString();
    }
};

} // namespace

void installUrlOpener()
{
    static UrlOpener *opener = nullptr;
    if (opener)
        return;
    // The application object becomes the parent and deletes the opener, so it must exist by now.
    opener = new UrlOpener(QCoreApplication::instance());
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "openUrl");
}

#include "browseropener.moc"
