#pragma once

#include "online/update/selfupdate.h"

#include <QString>
#include <QStringList>

// Sets the program's folder and tool variables: paths in the source tree when
// the executable runs from this project's build tree (the build leaves a marker
// beside it), else paths beside the program's own folder for what an
// installation holds (tools, system settings), and none for the user's folders.
// Never the working folder or folders above the program: a tree planted there
// must not supply adb, the server or an upgrade. A getter uses a variable only
// when it names something that exists, so a missing tool falls back to its
// default. Chromium's flags are appended to, not replaced: the desktop may need
// its own (--disable-gpu, proxies).
void setDefaultEnvironment();

// The start-up log, the environment and the configuration load.
void logStartupInfo();

// The translation code for one of the system's interface languages: "-" becomes
// "_", zh_HK and zh_TW give zh_TW, anything else is cut before its first "_".
QString startupLanguageCode(const QString &uiLanguage);

// Installs the saved language's translation, or else the first of the system's
// interface languages that has one, and saves that code. Returns the code
// installed, or an empty text when the program stays untranslated.
QString installStartupTranslation(const QStringList &uiLanguages);

// Registers how the device window opens the settings, help and editor windows,
// which live in libraries above it.
void registerDeviceOpeners();

// As early in a start as the program's folder is known: settles what an
// interrupted update left beside it, and returns what it found. A new version
// that never said it runs gives way to the old one, which starts in this
// process's place. Nothing for a copy that does not replace itself.
SelfUpdate::Settling settleInterruptedUpdate();

// Once the first window is up: a new version started by the update script says
// that it runs, and the player reads in one line what a start settled.
void confirmUpdateAndTell(const SelfUpdate::Settling &settling);
