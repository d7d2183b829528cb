#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

// The device window opens the settings dialog, the help dialog and the
// key-mapping editor, which live in libraries above this one. The program
// registers how to open each of them at start-up; where one is missing the
// window says so in a toast instead of opening nothing in silence.
class DeviceOpeners
{
public:
    // Runs the settings dialog modally on the screen of `anchor` (the window
    // whose button opened it, may be null) and, when it is accepted, shows the
    // restart notice with the given text. Returns the dialog's result
    // (QDialog::Accepted or Rejected). The caller may be gone when it returns.
    using SettingsOpener = std::function<int(QWidget *anchor, const QString &restartNotice)>;
    // Shows and raises the process-wide help dialog, on the screen of `anchor`
    // when it was hidden.
    using HelpOpener = std::function<void(QWidget *anchor)>;
    // Creates the key-mapping editor for the session (a `Device`), wires it to
    // the session and returns it: a parentless window that deletes itself when
    // closed, not yet shown. Null when it cannot be made.
    using KeyMapEditorOpener = std::function<QWidget *(QObject *device)>;

    static void setSettingsOpener(SettingsOpener opener);
    static void setHelpOpener(HelpOpener opener);
    static void setKeyMapEditorOpener(KeyMapEditorOpener opener);

    static bool hasSettingsOpener();
    static bool hasHelpOpener();
    static bool hasKeyMapEditorOpener();

    // Each returns what its opener returns; without an opener they show a toast
    // and return -1, nothing or null. GUI thread only.
    static int openSettings(QWidget *anchor, const QString &restartNotice);
    static void openHelp(QWidget *anchor);
    static QWidget *openKeyMapEditor(QObject *device);

    // The toasts shown for a missing opener, for callers and tests.
    static QString settingsUnavailableText();
    static QString helpUnavailableText();
    static QString editorUnavailableText();

    // Forgets every opener.
    static void clear();
};
