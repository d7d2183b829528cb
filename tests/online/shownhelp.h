#pragma once

// Waits until a help view shows its text, then takes it to its end as a reader
// would: scrolled to the last line and painted; holds builds back. Shared by
// the help and the upgrade-notes tests.

#include "online/help/helpbuild.h"
#include "online/help/helpcontentview.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>

#include <memory>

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

// Holds builds of one form on their thread until released: a build that is
// late, as long as a test wants. A build takes its own copy of the hook, and
// one that reaches it only after a failed test has let go of the holder
// passes the gate, which lives as long as the copy.
class HeldBuilds
{
public:
    explicit HeldBuilds(HelpBuild::Form form)
    {
        HelpBuild::setBuildHook([gate = m_gate, form](HelpBuild::Form f) {
            if (f == form)
                gate->acquire();
        });
    }
    ~HeldBuilds()
    {
        release();
        HelpBuild::setBuildHook(nullptr);
    }
    void release() { m_gate->release(1000); }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
};

} // namespace HostileHelp
