#pragma once

// Waits until a help view shows its text whole, as a reader would get there:
// the text built (on another thread when it is large), the view's own lazy
// layout run to the end while the event loop goes on, then scrolled to the
// last line and painted. Shared by the help and the upgrade-notes tests.

#include "online/help/helpcontentview.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

namespace HostileHelp {

inline bool waitUntilShown(HelpContentView *view, int boundMs)
{
    if (!QTest::qWaitFor([view] { return view->isReady(); }, boundMs))
        return false;
    // The view lays a long text out a part at a time from its event loop; it
    // is done when the document's size has stopped changing.
    QElapsedTimer quiet;
    quiet.start();
    const QMetaObject::Connection grows =
        QObject::connect(view->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, view,
                         [&quiet] { quiet.restart(); });
    const bool settled = QTest::qWaitFor([&quiet] { return quiet.elapsed() >= 300; }, boundMs);
    QObject::disconnect(grows);
    if (!settled)
        return false;
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    return !view->viewport()->grab().isNull();
}

} // namespace HostileHelp
