// The help text's hostile shapes (tests/online/hostilehelp.h) at growing sizes,
// in two measures:
// - work: turning each into a laid-out document on one thread (parsing, the
//   document's own checks, layout at the dialog's width and a first paint), in
//   this thread's processor time, and in which form it came out. Work that is
//   linear in the input doubles from one size to the next; the ratio shows it.
// - view: the text given to a help view of the dialog's size, as a player
//   meets it: how long until it is shown (wall clock), the GUI thread's own
//   processor time until then, its longest stand between two turns of the
//   event loop, and its time to scroll to the end, to take a new width and to
//   paint each of these.
//   bench_helptext [rounds] [shape name] [--scales 1,2,4] [--work-only | --view-only]
#include "online/help/helpcontentview.h"
#include "online/help/helpdocument.h"

#include "benchstats.h"
#include "online/hostilehelp.h"
#include "support/guiloopwatch.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kWidth = 790;

Qt::TextFormat formatOf(int type)
{
    return type == 1 ? Qt::RichText : type == 2 ? Qt::MarkdownText : Qt::PlainText;
}

struct Work
{
    double ms = 0;
    bool plain = false;
};

Work measureWork(const QString &text, int type)
{
    Work w;
    const double start = QuibTest::threadCpuMs();
    HelpDocument document;
    w.plain = document.setContent(text, formatOf(type)) == HelpDocument::Rendering::PlainText;
    document.setTextWidth(kWidth);
    document.documentLayout()->documentSize();
    QImage canvas(kWidth, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter, QRectF(0, 0, kWidth, 600));
    w.ms = QuibTest::threadCpuMs() - start;
    return w;
}

struct ViewSample
{
    double shownMs = -1; // wall clock from the text given to it shown; -1: not within the bound
    double showCpuMs = 0;
    double longestStallMs = 0;
    double scrollCpuMs = 0;
    double resizeCpuMs = 0;
    bool plain = false;
};

// Runs the event loop until `done` or the bound; false at the bound. It
// sleeps between events, so that the GUI thread's time is its work.
template <typename Done>
bool spin(Done done, int boundMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(2);
    while (!done()) {
        if (clock.elapsed() > boundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The GUI thread's own time for what `step` starts, until the loop has stood
// idle for a moment (a view may go on laying out from its event loop).
template <typename Step>
double guiCpuOf(Step step)
{
    const double start = QuibTest::threadCpuMs();
    step();
    QElapsedTimer quiet;
    quiet.start();
    double last = QuibTest::threadCpuMs();
    spin(
        [&] {
            const double now = QuibTest::threadCpuMs();
            if (now - last > 1)
                quiet.restart();
            last = now;
            return quiet.elapsed() >= 200;
        },
        120000);
    return QuibTest::threadCpuMs() - start;
}

ViewSample measureView(const QString &text, int type)
{
    ViewSample s;
    HelpContentView view;
    view.resize(806, 606);
    view.show();
    spin([] { return false; }, 50);
    QuibTest::GuiLoopWatch watch(5);
    QElapsedTimer clock;
    clock.start();
    const double start = QuibTest::threadCpuMs();
    view.setContent(text, formatOf(type));
    if (spin([&view] { return view.isReady(); }, 120000))
        s.shownMs = double(clock.nsecsElapsed()) / 1e6;
    s.showCpuMs = QuibTest::threadCpuMs() - start + guiCpuOf([&view] { view.viewport()->repaint(); });
    s.plain = view.rendering() == HelpDocument::Rendering::PlainText;
    s.scrollCpuMs = guiCpuOf([&view] {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        view.viewport()->repaint();
    });
    s.resizeCpuMs = guiCpuOf([&view] {
        view.resize(600, 606);
        view.viewport()->repaint();
    });
    s.longestStallMs = watch.longestWorkGapMs();
    return s;
}

QVector<int> parseScales(const QString &list)
{
    QVector<int> scales;
    for (const QString &s : list.split(',', Qt::SkipEmptyParts))
        scales << qMax(1, s.toInt());
    return scales;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    int rounds = 3;
    QString only;
    QVector<int> scales = {1, 2, 4};
    bool work = true;
    bool views = true;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--scales" && i + 1 < argc)
            scales = parseScales(QString::fromLocal8Bit(argv[++i]));
        else if (arg == "--work-only")
            views = false;
        else if (arg == "--view-only")
            work = false;
        else if (positional++ == 0)
            rounds = qMax(1, arg.toInt());
        else
            only = arg;
    }
    // The font database loads once per process: not part of any shape.
    measureWork(QStringLiteral("Warm-up."), 3);
    if (work) {
        std::printf("work: one thread builds, lays out at %d px and paints the first screen (ms of its CPU)\n", kWidth);
        std::printf("%-26s %5s %8s | %10s %10s %10s | %6s %s\n", "shape", "scale", "chars", "min", "median", "max",
                    "ratio", "form");
        for (const HostileHelp::Shape &shape : HostileHelp::growingShapes()) {
            if (!only.isEmpty() && only != QLatin1String(shape.name))
                continue;
            // Interleaved rounds: each round goes through every size once.
            std::map<int, std::vector<double>> ms;
            std::map<int, bool> plain;
            for (int r = 0; r < rounds; ++r) {
                for (const int scale : scales) {
                    const Work w = measureWork(shape.make(scale), shape.type);
                    ms[scale].push_back(w.ms);
                    plain[scale] = w.plain;
                }
            }
            double previous = 0;
            for (const int scale : scales) {
                const BenchStats::Spread b = BenchStats::spread(ms[scale]);
                std::printf("%-26s %5d %8d | %10.1f %10.1f %10.1f | %6s %s\n", shape.name, scale,
                            int(shape.make(scale).size()), b.min, b.median, b.max,
                            previous > 0 ? qPrintable(QString::number(b.median / previous, 'f', 2)) : "",
                            plain[scale] ? "plain" : "as asked");
                previous = b.median;
            }
            std::fflush(stdout);
        }
    }
    if (views) {
        std::printf("\nview: medians over rounds; shown = wall ms to the text or its fallback on screen; the rest is "
                    "the GUI thread's CPU (ms)\n");
        std::printf("%-26s %5s | %9s %9s %9s | %9s %9s | %s\n", "shape", "scale", "shown", "show cpu", "stall",
                    "to end", "new width", "form");
        for (const HostileHelp::Shape &shape : HostileHelp::growingShapes()) {
            if (!only.isEmpty() && only != QLatin1String(shape.name))
                continue;
            std::map<int, std::vector<double>> shown, show, stall, scroll, resize;
            std::map<int, bool> plain;
            for (int r = 0; r < rounds; ++r) {
                for (const int scale : scales) {
                    const ViewSample s = measureView(shape.make(scale), shape.type);
                    shown[scale].push_back(s.shownMs);
                    show[scale].push_back(s.showCpuMs);
                    stall[scale].push_back(s.longestStallMs);
                    scroll[scale].push_back(s.scrollCpuMs);
                    resize[scale].push_back(s.resizeCpuMs);
                    plain[scale] = s.plain;
                }
            }
            for (const int scale : scales) {
                std::printf("%-26s %5d | %9.0f %9.1f %9.1f | %9.1f %9.1f | %s\n", shape.name, scale,
                            BenchStats::median(shown[scale]), BenchStats::median(show[scale]),
                            BenchStats::median(stall[scale]), BenchStats::median(scroll[scale]),
                            BenchStats::median(resize[scale]), plain[scale] ? "plain" : "as asked");
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
