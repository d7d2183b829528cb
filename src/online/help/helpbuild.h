#pragma once

#include "online/help/helpdocument.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QObject;

// Builds text from the web service into a HelpDocument laid out at one width,
// on a thread of its own, so that the GUI thread only paints it.
//
// Nobody waits for a build. Qt may take seconds over one text inside a single
// call, which nothing can interrupt: whoever started a build abandons it when
// the result is no longer wanted (a newer text, a closed window), and the
// build ends on its own and drops what it made. It touches nothing but its own
// copies (text, font) until it hands its document over, under the ticket's
// lock, to a receiver that is still there.
//
// A build still inside Qt when the program ends must not see Qt's statics
// destroyed under it, and must not be waited for: its thread is one of
// LingeringThreads', which the program's end looks at.
namespace HelpBuild {

enum class Form {
    // As the text asks (rich text, Markdown or plain), within the document's limits.
    AsRequested,
    // Its plain form, linear to build: shown when the other is late.
    Fallback,
};

struct Request
{
    QString text;
    Qt::TextFormat format = Qt::PlainText;
    Form form = Form::AsRequested;
    // The view's font: the build takes a copy of its own.
    QFont font;
    int margin = 0;
    // The width the document will be shown at.
    int width = 0;
};

// What a build hands over, on the receiver's thread: the document, laid out
// and moved to that thread, and how it came out.
using Delivery = std::function<void(std::shared_ptr<HelpDocument> document, HelpDocument::Rendering rendering)>;

class Ticket;

// Starts a build whose result goes to `deliver` on `receiver`'s thread, unless
// the ticket is abandoned first. `deliver` is copied to the builder thread and
// destroyed there: it may hold plain values only, no QPointer. Null when
// `optional` and as many optional builds run as we allow at once (Qt may
// still be busy with texts long abandoned): the caller goes on without it.
std::shared_ptr<Ticket> start(const Request &request, QObject *receiver, Delivery deliver, bool optional);

// The build's result is no longer wanted. Returns at once (at most after the
// builder has posted a result it was already handing over, which is then
// dropped with the receiver's posted events); null is allowed.
void abandon(const std::shared_ptr<Ticket> &ticket);

// Builds whose thread has not ended.
int running();

// Tests only: runs on the builder thread before each build, with its form.
void setBuildHook(std::function<void(Form)> hook);
// Tests only: the limits of the builds started from now on. In a test build
// the program also takes QUIB_TEST_HELP_NO_BUDGET, which lets every text
// within the caps reach Qt whatever it costs: a test can then meet a build
// that is still inside Qt.
void setLimits(const HelpDocument::Limits &limits);

} // namespace HelpBuild
