/*
 * Lets device windows open the settings, the help and the key-map editor through callbacks
 * registered at run time, so this code needs no include of those windows. The setters fill one
 * shared set of callbacks and the open functions call them. Where none is registered, the user
 * gets a toast and the caller a neutral result.
 */
#include "deviceopeners.h"

#include "foundation/widgets/toast.h"

#include <QCoreApplication>

namespace {

struct Openers
{
    DeviceOpeners::SettingsOpener settings;
    DeviceOpeners::HelpOpener help;
    DeviceOpeners::KeyMapEditorOpener editor;
};

Openers &openers()
{
    // Built on first use, so a setter may run at any point of startup.
    static Openers s;
    return s;
}

constexpr int kToastMs = 3000;

} // namespace

void DeviceOpeners::setSettingsOpener(SettingsOpener opener)
{
    // Replaces any earlier opener; an empty one makes the feature unavailable again.
    openers().settings = std::move(opener);
}

void DeviceOpeners::setHelpOpener(HelpOpener opener)
{
    openers().help = std::move(opener);
}

void DeviceOpeners::setKeyMapEditorOpener(KeyMapEditorOpener opener)
{
    openers().editor = std::move(opener);
}

bool DeviceOpeners::hasSettingsOpener()
{
    return bool(openers().settings);
}

bool DeviceOpeners::hasHelpOpener()
{
    return bool(openers().help);
}

bool DeviceOpeners::hasKeyMapEditorOpener()
{
    return bool(openers().editor);
}

int DeviceOpeners::openSettings(QWidget *anchor, const QString &restartNotice)
{
    // A copy: the opener runs a modal loop in which it could be replaced.
    const SettingsOpener opener = openers().settings;
    if (!opener) {
        Toast::instance()->showInfo(settingsUnavailableText(), kToastMs);
        // Any other result comes from the opener itself.
        return -1;
    }
    return opener(anchor, restartNotice);
}

void DeviceOpeners::openHelp(QWidget *anchor)
{
    const HelpOpener opener = openers().help;
    if (!opener) {
        Toast::instance()->showInfo(helpUnavailableText(), kToastMs);
        return;
    }
    opener(anchor);
}

QWidget *DeviceOpeners::openKeyMapEditor(QObject *device)
{
    const KeyMapEditorOpener opener = openers().editor;
    if (!opener) {
        Toast::instance()->showInfo(editorUnavailableText(), kToastMs);
        return nullptr;
    }
    return opener(device);
}

QString DeviceOpeners::settingsUnavailableText()
{
    // The context is spelled out here, and translation files must use the same name for the text
    // to be found.
    return QCoreApplication::translate("DeviceOpeners", "The settings are not available in this build");
}

QString DeviceOpeners::helpUnavailableText()
{
    return QCoreApplication::translate("DeviceOpeners", "The help is not available in this build");
}

QString DeviceOpeners::editorUnavailableText()
{
    return QCoreApplication::translate("DeviceOpeners", "The key-mapping editor is not available in this build");
}

void DeviceOpeners::clear()
{
    // Empties all three at once; a call already running keeps its own copy.
    openers() = Openers();
}
