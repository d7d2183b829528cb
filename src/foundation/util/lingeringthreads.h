#pragma once

#include <QString>
#include <QStringList>

class QThread;

// Threads that may outlive whoever started them: one nobody waits for (a help
// text's build, a phone's Wi-Fi address lookup, an install) and one whose
// owner's bounded wait gave up (a video or sound thread held by a driver or a
// phone). Such a thread uses only what it owns or shares ownership of; this
// keeps its thread object, with the object's children, until the thread has
// ended and then deletes them, and lets the end of the program wait for every
// one of them with one bound before Qt's statics are destroyed under them.
//
// GUI thread only (the thread the thread objects live in).
namespace LingeringThreads {

// Takes `thread` over once it has been started (from its parent too): it is
// deleted when it has ended, or at once when it already has. `stillDoing`
// says in the log what it still does at the program's end ("help text still
// being built").
void adopt(QThread *thread, const QString &stillDoing);

// Adopted threads that have not ended.
int running();
// What those still do, one line each.
QStringList stillRunning();

// Waits up to `boundMs` in all for the adopted threads to end and deletes the
// ones that have; true when none runs. A program that gets false must end
// without destroying Qt's statics (std::_Exit after flushing).
bool waitForAll(int boundMs);

} // namespace LingeringThreads
