#include "webpagerenderer.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>

namespace WebPageRenderer {

bool choose()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return false;
    // Monitors of one X screen are the primary's virtual siblings and share its
    // contexts; a separate X screen is not among them.
    const QList<QScreen *> siblings = primary->virtualSiblings();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (!siblings.contains(screen)) {
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
            return true;
        }
    }
    return false;
}

} // namespace WebPageRenderer
