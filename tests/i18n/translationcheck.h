#pragma once

// Reading Qt Linguist .ts files and finding what is wrong with a language's
// translation measured against the texts the sources ask for.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace TranslationCheck {

struct Message
{
    QString context;
    QString source;
    QString comment; // the disambiguation, part of the key
    bool numerus = false;
    bool finished = false;
    QStringList forms; // one text, or one per plural form
};

// The key a translation is looked up by: context, source text, disambiguation.
QString keyOf(const Message &m);
QString describe(const Message &m);

// The messages of a .ts file; false with the reason when it cannot be read.
bool readTs(const QString &path, QVector<Message> *messages, QString *error);

// Texts the sources have and the translation lacks, and texts the translation
// has that no source asks for any more.
QStringList staleness(const QVector<Message> &fromSources, const QVector<Message> &translation);

// Translations that are unfinished or empty, or that lose or add a
// placeholder (%1, %n) or a piece of markup of their source text; in a
// right-to-left language, the product's name that would show turned.
QStringList faults(const QVector<Message> &translation);

} // namespace TranslationCheck
