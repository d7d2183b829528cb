#include "translation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

namespace {
QTranslator *s_translator = nullptr;
}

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
