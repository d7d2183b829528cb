#pragma once

#include <QByteArray>
#include <QString>

typedef struct _XDisplay Display;

namespace QuibTest {

// Another program pasting: asks the X server for a selection's text
// ("CLIPBOARD", "PRIMARY") as UTF-8 on a connection of its own, and reads what
// the owner puts on its window. The owner may be this very process: the Qt
// event loop runs while the answer is awaited.
class XSelectionReader
{
public:
    // On DISPLAY.
    XSelectionReader();
    ~XSelectionReader();
    XSelectionReader(const XSelectionReader &) = delete;
    XSelectionReader &operator=(const XSelectionReader &) = delete;

    bool isOpen() const { return m_window != 0; }
    // The selection's text as the owner sends it (UTF8_STRING), decoded; a
    // null string when no one owns it, the owner refused, the answer did not
    // come within boundMs or was not text of at most 1 MiB: `error` then says which.
    QString read(const char *selection, int boundMs, QString *error = nullptr);

private:
    Display *m_display = nullptr;
    unsigned long m_window = 0;
    int m_requests = 0;
};

} // namespace QuibTest
