/*
 * Relays the web page's two requests as signals, each only after one shared gate has passed it.
 * The gate reads the page's address anew at every call, so a view that navigates elsewhere loses
 * access at once and regains it on return.
 */
#include "wpjsbobject.h"

#include <QDebug>
#include <QWebEnginePage>

WpJsbObject::WpJsbObject(QObject *parent)
    : QObject(parent)
{}

void WpJsbObject::setTrustedPage(QWebEnginePage *page, const QUrl &origin)
{
    m_page = page;
    m_origin = origin;
}

bool WpJsbObject::sameOrigin(const QUrl &a, const QUrl &b)
{
    // Only a's host is tested for emptiness, since the comparison below then rules out an empty b.
    if (!a.isValid() || !b.isValid() || a.host().isEmpty())
        return false;
    // A missing port counts as 443, so an address without one equals the same address with :443.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

bool WpJsbObject::callAllowed(const char *call, int length, int maxLength) const
{
    // m_page turns null once the page is destroyed; the empty address is then invalid and
    // sameOrigin refuses it.
    const QUrl shown = m_page ? m_page->url() : QUrl();
    if (m_origin.scheme() != QLatin1String("https") || !sameOrigin(shown, m_origin)) {
        qWarning().noquote() << "WpJsbObject refused" << call << "from"
                             << shown
                                    .toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                              QUrl::RemoveUserInfo)
                                    .left(256);
        return false;
    }
    if (length > maxLength) {
        qWarning().noquote() << "WpJsbObject refused" << call << "of" << length << "characters";
        return false;
    }
    return true;
}

void WpJsbObject::download(QString url)
{
    if (callAllowed("download", url.size(), kMaxUrlLength))
        emit downloadKeyMappingConfig(url);
}

void WpJsbObject::loadKeyMappingConfig(QString jsonStr)
{
    if (callAllowed("loadKeyMappingConfig", jsonStr.size(), kMaxJsonLength))
        emit loadedKeyMappingConfig(jsonStr);
}
