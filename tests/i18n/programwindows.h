#pragma once

// The program's windows as a player meets them, built and shown in the
// installed language: the launcher, the device window with its tool bar and
// tool box, the settings, the key-map editor with a key's panel open, each
// property panel, the key picker and the helper app's dialog. Their own texts
// (scene names, descriptions) are in no Latin script, so that a Latin word on
// screen is one of the program's.

#include "keymapping/model/keymapobj.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class ConnectingPage;
class VideoScreen;

namespace ProgramWindows {

struct Shown
{
    QString name;
    QPointer<QWidget> widget;
};

class Windows
{
public:
    // Builds and shows every window; the folder holds the editor's screenshot.
    explicit Windows(const QString &folder);
    ~Windows();

    const QList<Shown> &shown() const { return m_shown; }

private:
    void add(const QString &name, QWidget *widget, const QSize &size = QSize());
    // A launcher on its connecting page.
    ConnectingPage *connectingPage(const QString &name);

    KeyMapObj m_map;
    QList<QPointer<VideoScreen>> m_screens;
    std::vector<std::unique_ptr<QWidget>> m_owned;
    QList<Shown> m_shown;
};

// Lets the event loop lay out and paint what was shown.
void settle();

} // namespace ProgramWindows
