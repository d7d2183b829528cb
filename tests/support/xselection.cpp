#include "xselection.h"

#include <QElapsedTimer>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace QuibTest {

namespace {

// More than any text a test copies; a larger one would come in pieces (INCR).
constexpr long kMaxBytes = 1024 * 1024;

} // namespace

XSelectionReader::XSelectionReader()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    // Never mapped: it only receives the answers.
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSync(m_display, False);
}

XSelectionReader::~XSelectionReader()
{
    if (!m_display)
        return;
    if (m_window)
        XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

QString XSelectionReader::read(const char *selection, int boundMs, QString *error)
{
    QString failure;
    QString text;
    if (!m_window) {
        failure = "no connection to the X server";
    } else {
        const Atom selectionAtom = XInternAtom(m_display, selection, False);
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        // A property of its own for each request: an answer to an earlier one
        // that gave up is not taken for this one's.
        const QByteArray name = "QUIB_TEST_PASTE_" + QByteArray::number(++m_requests);
        const Atom property = XInternAtom(m_display, name.constData(), False);
        XConvertSelection(m_display, selectionAtom, utf8, property, m_window, CurrentTime);
        XFlush(m_display);
        XEvent answer;
        bool answered = false;
        // The owner, perhaps this process, answers from its event loop.
        QElapsedTimer clock;
        clock.start();
        while (!answered && clock.elapsed() < boundMs) {
            while (!answered && XPending(m_display)) {
                XNextEvent(m_display, &answer);
                answered = answer.type == SelectionNotify && answer.xselection.selection == selectionAtom &&
                           (answer.xselection.property == property || answer.xselection.property == None);
            }
            if (!answered)
                QTest::qWait(5);
        }
        if (!answered) {
            failure = QString("no answer within %1 ms").arg(boundMs);
        } else if (answer.xselection.property == None) {
            failure = "no owner, or the owner has no UTF-8 text";
        } else {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *data = nullptr;
            const int status = XGetWindowProperty(m_display, m_window, property, 0, kMaxBytes / 4, True,
                                                  AnyPropertyType, &type, &format, &items, &after, &data);
            if (status != Success)
                failure = "the answer could not be read";
            else if (type != utf8 || format != 8)
                failure = QString("the answer is not UTF-8 text but of type %1").arg(long(type));
            else if (after > 0)
                failure = "the text is longer than 1 MiB";
            else
                text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
            if (data)
                XFree(data);
            // Text of no length is still text.
            if (failure.isEmpty() && text.isNull())
                text = QStringLiteral("");
        }
    }
    if (error)
        *error = failure;
    return text;
}

} // namespace QuibTest
