// The help text's hostile shapes (tests/online/hostilehelp.h) at growing sizes:
// how long (in this thread's processor time) turning each into a shown document takes, split into building it
// (parsing, the document's own checks) and laying it out at the dialog's width,
// and in which form it came out. Work that is linear in the input doubles from
// one size to the next; the ratio column shows it.
//   bench_helptext [rounds] [shape name]
#include "online/help/helpdocument.h"

#include "benchstats.h"
#include "online/hostilehelp.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <ctime>
#include <map>

namespace {

// Time this thread ran, in milliseconds: on a shared machine the wall clock
// says more about the other programs than about this one.
double threadMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sample
{
    double buildMs = 0;
    double layoutMs = 0;
    bool plain = false;
};

Sample measure(const QString &text, int type)
{
    Sample s;
    double start = threadMs();
    HelpDocument document;
    const Qt::TextFormat format = type == 1 ? Qt::RichText : type == 2 ? Qt::MarkdownText : Qt::PlainText;
    s.plain = document.setContent(text, format) == HelpDocument::Rendering::PlainText;
    s.buildMs = threadMs() - start;
    start = threadMs();
    document.setTextWidth(790);
    document.documentLayout()->documentSize();
    QImage canvas(790, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter, QRectF(0, 0, 790, 600));
    s.layoutMs = threadMs() - start;
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int scales[] = {1, 2, 4};
    // The font database loads once per process: not part of any shape.
    measure(QStringLiteral("Warm-up."), 3);
    std::printf("%-26s %5s %8s | %10s %10s %10s | %10s %10s | %6s %s\n", "shape", "scale", "chars", "build min",
                "median", "max", "layout med", "total med", "ratio", "form");
    for (const HostileHelp::Shape &shape : HostileHelp::growingShapes()) {
        if (!only.isEmpty() && only != QLatin1String(shape.name))
            continue;
        // Interleaved rounds: each round goes through every size once.
        std::map<int, std::vector<double>> build, layout, total;
        std::map<int, bool> plain;
        for (int r = 0; r < rounds; ++r) {
            for (const int scale : scales) {
                const Sample s = measure(shape.make(scale), shape.type);
                build[scale].push_back(s.buildMs);
                layout[scale].push_back(s.layoutMs);
                total[scale].push_back(s.buildMs + s.layoutMs);
                plain[scale] = s.plain;
            }
        }
        double previous = 0;
        for (const int scale : scales) {
            const BenchStats::Spread b = BenchStats::spread(build[scale]);
            const double t = BenchStats::median(total[scale]);
            std::printf("%-26s %5d %8d | %10.1f %10.1f %10.1f | %10.1f %10.1f | %6s %s\n", shape.name, scale,
                        int(shape.make(scale).size()), b.min, b.median, b.max, BenchStats::median(layout[scale]), t,
                        previous > 0 ? qPrintable(QString::number(t / previous, 'f', 2)) : "",
                        plain[scale] ? "plain" : "as asked");
            previous = t;
        }
        std::fflush(stdout);
    }
    return 0;
}
