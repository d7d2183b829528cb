#include "helpbuild.h"

#include "foundation/config/testseams.h"
#include "foundation/util/lingeringthreads.h"

#include <QDebug>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <limits>

namespace {

// Optional builds running at once. Each may keep Qt busy for as long as a text
// takes it, long after its window has gone: past this many, texts go straight
// to their plain form, which is built in moments.
constexpr int kMaxOptionalRunning = 4;

// The builds' thread objects belong to LingeringThreads, which deletes them
// once they have ended and holds the program's end for them.
struct Builder
{
    QPointer<QThread> thread;
    bool optional;
};

// Never destroyed: a build may outlive every static of the program.
HelpDocument::Limits initialLimits()
{
    HelpDocument::Limits limits;
    if (TestSeams::enabled() && qEnvironmentVariableIsSet("QUIB_TEST_HELP_NO_BUDGET")) {
        limits.maxStyleWork = limits.maxParseWork = limits.maxLayoutWork = std::numeric_limits<qint64>::max() / 4;
    }
    return limits;
}

struct Registry
{
    QMutex mutex;
    QList<Builder> builders;
    std::function<void(HelpBuild::Form)> hook;
    HelpDocument::Limits limits = initialLimits();
};

Registry &registry()
{
    static Registry *r = new Registry;
    return *r;
}

// Forgets the builds that have ended: a thread whose work is done but whose
// own end (its fonts let go) is still under way still counts. Call with the
// registry locked.
void forgetEnded(Registry &r)
{
    for (int i = r.builders.size() - 1; i >= 0; --i) {
        const QPointer<QThread> &thread = r.builders.at(i).thread;
        if (!thread || thread->wait(0))
            r.builders.removeAt(i);
    }
}

// A font of the build's own: QFont shares its data between copies, and Qt
// keeps per-thread state in it that two threads must not change at once.
QFont ownFont(const QFont &font)
{
    QFont own;
    own.fromString(font.toString());
    own.setFamilies(font.families());
    return own;
}

} // namespace

class HelpBuild::Ticket
{
public:
    QMutex mutex;
    // Null once abandoned; read and cleared under the mutex.
    QObject *receiver = nullptr;
    std::atomic<bool> abandoned{false};
};

std::shared_ptr<HelpBuild::Ticket> HelpBuild::start(const Request &request, QObject *receiver, Delivery deliver,
                                                    bool optional)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    forgetEnded(r);
    if (optional) {
        int running = 0;
        for (const Builder &b : qAsConst(r.builders))
            running += b.optional ? 1 : 0;
        if (running >= kMaxOptionalRunning)
            return nullptr;
    }
    auto ticket = std::make_shared<Ticket>();
    ticket->receiver = receiver;
    Request own = request;
    own.font = ownFont(request.font);
    const std::function<void(Form)> hook = r.hook;
    const HelpDocument::Limits limits = r.limits;
    QThread *thread = QThread::create([ticket, own, deliver, hook, limits] {
        if (hook)
            hook(own.form);
        if (ticket->abandoned)
            return;
        auto document = std::make_unique<HelpDocument>();
        document->setDefaultFont(own.font);
        document->setDocumentMargin(own.margin);
        const HelpDocument::Rendering rendering = own.form == Form::Fallback
                                                      ? document->setFallback(own.text, own.format, limits)
                                                      : document->setContent(own.text, own.format, limits);
        if (ticket->abandoned)
            return;
        document->layOut(own.width);
        QMutexLocker handOver(&ticket->mutex);
        if (!ticket->receiver)
            return;
        document->handOver(ticket->receiver->thread());
        // From here the document belongs to the receiver's thread: dropped
        // there too, with the posted call, if the receiver goes first.
        const std::shared_ptr<HelpDocument> shown(document.release());
        QMetaObject::invokeMethod(
            ticket->receiver, [deliver, shown, rendering] { deliver(shown, rendering); }, Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("HelpBuild"));
    r.builders.append({thread, optional});
    thread->start();
    LingeringThreads::adopt(thread, QStringLiteral("help text still being built"));
    return ticket;
}

void HelpBuild::abandon(const std::shared_ptr<Ticket> &ticket)
{
    if (!ticket)
        return;
    ticket->abandoned = true;
    QMutexLocker locker(&ticket->mutex);
    ticket->receiver = nullptr;
}

int HelpBuild::running()
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    forgetEnded(r);
    return r.builders.size();
}

void HelpBuild::setBuildHook(std::function<void(Form)> hook)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    r.hook = std::move(hook);
}

void HelpBuild::setLimits(const HelpDocument::Limits &limits)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    r.limits = limits;
}
