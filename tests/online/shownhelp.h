#pragma once

// Waits until a help view shows its text, then takes it to its end as a reader
// would: scrolled to the last line and painted. Shared by the help and the
// upgrade-notes tests.

#include "online/help/helpcontentview.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

namespace HostileHelp {

// How much longer wall-clock bounds are in the sanitizer build, whose
// allocator makes text work about ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowerClock = 10;
#else
constexpr int kSlowerClock = 1;
#endif

// The view's text (or its plain form) is shown: the milliseconds `clock` had
// counted then, or -1 when it did not come within the bound.
inline qint64 waitUntilShown(HelpContentView *view, const QElapsedTimer &clock, int boundMs)
{
    if (!QTest::qWaitFor([view] { return view->isReady(); }, boundMs))
        return -1;
    return clock.elapsed();
}

// Scrolls to the end and paints what is then in sight, through the event loop.
inline bool scrollToEnd(HelpContentView *view)
{
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QTest::qWait(50);
    return !view->viewport()->grab().isNull();
}

} // namespace HostileHelp
