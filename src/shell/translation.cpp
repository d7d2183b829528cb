#include "translation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

namespace {

QTranslator *s_translator = nullptr;

// Texts of Qt's own that our windows show: the standard buttons of the dialogs
// and message boxes. Listed here so that they are in our translations, which
// then answer for Qt's contexts too.
[[maybe_unused]] const char *const kQtTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
};

// The application reads the layout direction from this entry of the installed
// translation: "RTL" lays every window out right to left.
[[maybe_unused]] const struct
{
    const char *source;
    const char *comment;
} kLayoutDirection = QT_TRANSLATE_NOOP3("QGuiApplication", "QT_LAYOUT_DIRECTION",
                                        "Translate this string to the string 'LTR' in left-to-right languages or to "
                                        "'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper "
                                        "widget layout.");

} // namespace

bool installTranslation(const QString &code)
{
    if (code.isEmpty())
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(":/i18n/quib_zovo_pc_" + code)) {
        qWarning().noquote() << "installTranslation no translation for" << code;
        delete translator;
        return false;
    }
    if (s_translator) {
        QCoreApplication::removeTranslator(s_translator);
        delete s_translator;
    }
    s_translator = translator;
    QCoreApplication::installTranslator(translator);
    return true;
}
