#pragma once

#include "phonelink/render/sampledcolor.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The windowing calls that take the external viewer's window into ours and read
// its picture. One instance per process, GUI thread only. Window handles are the
// windowing system's own ids; 0 is none.
class ViewerWindows
{
public:
    using Handle = quintptr;

    // Created on first use, never destroyed. Where there is no window system to
    // embed into (offscreen, Wayland) every call does nothing and finds nothing.
    static ViewerWindows *instance();
    virtual ~ViewerWindows();

    // A shown top-level window of the process `pid`. Toolkits own hidden helper
    // windows besides the one they show: those are never taken, so the result is
    // 0 until the viewer has shown its window.
    virtual Handle findProcessWindow(qint64 pid) = 0;
    // Hides a top-level window and asks the window manager to let go of it;
    // `isReleased` says when it has. Only a released window can be taken in:
    // a manager that still holds it would put it back into its frame.
    virtual void withdraw(Handle window) = 0;
    virtual bool isReleased(Handle window) = 0;
    // Takes `window` into `host` with the given geometry (host coordinates).
    virtual bool embed(Handle window, Handle host, const QRect &geometry) = 0;
    // The window's parent, or 0 when it is gone.
    virtual Handle parentOf(Handle window) = 0;
    virtual void moveResize(Handle window, const QRect &geometry) = 0;
    // Asks the window's owner to close it, as a window manager's close button does.
    virtual void requestClose(Handle window) = 0;
    // The colours at the given pixels (window coordinates), read in one go.
    // Pixels outside the window get no entry. False when the window cannot be read.
    virtual bool samplePixels(Handle window, const QHash<int, QPoint> &pixels, SampledColorHash *colors) = 0;
    // The window's picture; null when it cannot be read.
    virtual QImage grab(Handle window) = 0;
    // The protocol errors our calls have caused so far. They are noted, never
    // fatal: a viewer may close its window at any moment.
    virtual int errorCount() const = 0;

protected:
    static ViewerWindows *createPlatformViewerWindows();
    static ViewerWindows *createUnavailable(const QString &platform);
};
