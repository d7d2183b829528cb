/*
 * Chooses the process's single ViewerWindows object on the first call and hands out the same one
 * afterwards. The X11 implementation is taken only when Qt runs on its xcb platform and that
 * implementation could be created; otherwise an inert one takes its place, so callers get an
 * object either way.
 */
#include "device/extreme/viewerwindows.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {

class UnavailableViewerWindows : public ViewerWindows
{
public:
    Handle findProcessWindow(qint64) override { return 0; }
    void withdraw(Handle) override {}
    // Stays false however often it is asked, so a caller polling for the release needs a limit of
    // its own.
    bool isReleased(Handle) override { return false; }
    bool embed(Handle, Handle, const QRect &) override { return false; }
    Handle parentOf(Handle) override { return 0; }
    void moveResize(Handle, const QRect &) override {}
    void requestClose(Handle) override {}
    bool samplePixels(Handle, const QHash<int, QPoint> &, SampledColorHash *) override { return false; }
    QImage grab(Handle) override { return QImage(); }
    int errorCount() const override { return 0; }
};

QMutex g_instanceMutex;
ViewerWindows *g_instance = nullptr;

} // namespace

ViewerWindows::~ViewerWindows() = default;

ViewerWindows *ViewerWindows::instance()
{
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance) {
        const QString platform = QGuiApplication::platformName();
        g_instance = platform == QLatin1String("xcb") ? createPlatformViewerWindows() : nullptr;
        if (!g_instance)
            g_instance = createUnavailable(platform);
    }
    return g_instance;
}

ViewerWindows *ViewerWindows::createUnavailable(const QString &platform)
{
    qWarning() << "the external viewer cannot be embedded on the platform" << platform;
    return new UnavailableViewerWindows;
}
