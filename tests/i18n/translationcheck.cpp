/*
 * Reads Qt translation sources into a flat list of messages and reports what is wrong with them as
 * lines of text. readTs() comes first; its messages then go to staleness(), which compares two
 * lists by keyOf(), or to faults(), which judges one translation by itself. Both return an empty
 * list when they find nothing. The patterns and the names of the layout direction message are
 * constants, so no call depends on an earlier one except through the list passed on.
 */
#include "translationcheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace TranslationCheck {

namespace {

// What the application itself looks up in the translation: anything else
// there would be ignored and the layout would silently stay left to right.
const QString kLayoutDirectionContext = QStringLiteral("QGuiApplication");
const QString kLayoutDirectionSource = QStringLiteral("QT_LAYOUT_DIRECTION");

// Sorting lets two texts be compared by what they contain and not by its order, since a
// translation may need another word order.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList placeholders(const QString &text)
{
    // Matches %1 to %99, the same with an L as in %L1, and %n. "%2 of %1" gives the same sorted
    // list as "%1 of %2". Repeats are kept, so using %1 twice differs from using it once.
    static const QRegularExpression re(QStringLiteral("%(?:L?[1-9][0-9]?|n)"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return sorted(found);
}

// In a right-to-left text the "+" that ends the product's name sits between
// its Latin letters and the right-to-left text around it, and takes that
// text's direction: "QUIB+" shows as "+QUIB" unless a left-to-right mark
// (U+200E) follows it. A text without right-to-left letters runs left to right.
bool nameTurned(const QString &text)
{
    // These ranges include the Hebrew and Arabic letters and their presentation forms. One name
    // without the mark is enough for a hit, even if another in the same text has it.
    static const QRegularExpression rightToLeft(QStringLiteral("[\\x{0590}-\\x{08FF}\\x{FB1D}-\\x{FEFC}]"));
    static const QRegularExpression bareName(QStringLiteral("QUIB\\+(?!\\x{200E})"));
    return text.contains(rightToLeft) && text.contains(bareName);
}

// Each tag is taken whole, with its attributes, so a changed attribute counts as changed markup. A
// lone "<", as in "a < b", is not matched.
QStringList markup(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("<[^<>]*>"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return sorted(found);
}

// Expects the reader on the start of a message element and leaves it at that element's end. Every
// child must be read or skipped to its end, or the caller's loop would lose its place.
void readMessage(QXmlStreamReader &xml, const QString &context, QVector<Message> *messages)
{
    Message m;
    m.context = context;
    m.numerus = xml.attributes().value(QStringLiteral("numerus")) == QLatin1String("yes");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            m.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // A finished translation has no type attribute. Any value, such as "unfinished" or
            // "vanished", makes the message count as not finished.
            const QStringRef type = xml.attributes().value(QStringLiteral("type"));
            m.finished = type.isEmpty();
            if (m.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("numerusform"))
                        m.forms << xml.readElementText();
                    else
                        xml.skipCurrentElement();
                }
            } else {
                // By default readElementText() raises an error at a child element; with this flag
                // the child's text is read along with the rest.
                m.forms << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    messages->append(m);
}

} // namespace

// The zero character cannot occur in XML text, so it keeps the parts apart: without it "ab" + "c"
// and "a" + "bc" would give one key.
QString keyOf(const Message &m)
{
    return m.context + QChar(0) + m.source + QChar(0) + m.comment;
}

QString describe(const Message &m)
{
    QString text = m.source;
    text.replace('\n', QStringLiteral("\\n"));
    // All three values go in with one arg() call, because the source text often holds "%1" itself
    // and chained calls would fill that in.
    return QStringLiteral("%1 \"%2\"%3").arg(m.context, text, m.comment.isEmpty() ? QString() : " (" + m.comment + ")");
}

// Appends to the messages without clearing them first. On false the error is set, and the messages
// read before it stay in the list.
bool readTs(const QString &path, QVector<Message> *messages, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        *error = path + ": not a translation source";
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        // Messages get the context name read so far, so the name element has to come before them.
        QString context;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                readMessage(xml, context, messages);
            else
                xml.skipCurrentElement();
        }
    }
    // The loops above also stop at malformed or cut-off XML, which only this check tells apart
    // from a normal end.
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

QStringList staleness(const QVector<Message> &fromSources, const QVector<Message> &translation)
{
    QSet<QString> have;
    for (const Message &m : translation)
        have.insert(keyOf(m));
    // Filled while looking for missing messages, then used the other way round to find those the
    // sources no longer have.
    QSet<QString> wanted;
    QStringList problems;
    for (const Message &m : fromSources) {
        wanted.insert(keyOf(m));
        if (!have.contains(keyOf(m)))
            problems << "missing: " + describe(m);
    }
    for (const Message &m : translation) {
        if (!wanted.contains(keyOf(m)))
            problems << "no longer in the sources: " + describe(m);
    }
    return problems;
}

QStringList faults(const QVector<Message> &translation)
{
    // Found out before the loop, because the direction message may stand anywhere in the file and
    // the check of the name needs it for each text. value(0) gives an empty string where there are
    // no forms.
    const bool rightToLeft = std::any_of(translation.cbegin(), translation.cend(), [](const Message &m) {
        return m.context == kLayoutDirectionContext && m.source == kLayoutDirectionSource &&
               m.forms.value(0) == QLatin1String("RTL");
    });
    QStringList problems;
    for (const Message &m : translation) {
        // One empty plural form is enough to make the whole message count as not translated.
        const bool empty = m.forms.isEmpty() || std::any_of(m.forms.cbegin(), m.forms.cend(),
                                                            [](const QString &form) { return form.isEmpty(); });
        if (!m.finished || empty) {
            problems << "not translated: " + describe(m);
            // The checks below need a text to look at, and forms.first() needs at least one form.
            continue;
        }
        if (m.context == kLayoutDirectionContext && m.source == kLayoutDirectionSource) {
            if (m.forms.first() != QLatin1String("LTR") && m.forms.first() != QLatin1String("RTL"))
                problems << "the layout direction must be LTR or RTL: " + m.forms.first();
            // The value stands for a setting and not for a translated text, so comparing it with
            // its source would mean nothing.
            continue;
        }
        // A plural form may leave out the count ("one file"); every other
        // placeholder must be kept.
        QStringList sourcePlaceholders = placeholders(m.source);
        // With the count taken out on both sides, "%n files in %1" and "one file in %1" both leave
        // just %1 and agree. In a message without plurals %n is compared like the others.
        if (m.numerus)
            sourcePlaceholders.removeAll(QStringLiteral("%n"));
        for (const QString &form : m.forms) {
            QStringList formPlaceholders = placeholders(form);
            if (m.numerus)
                formPlaceholders.removeAll(QStringLiteral("%n"));
            if (formPlaceholders != sourcePlaceholders)
                problems << QStringLiteral("placeholders %1 in place of %2: %3 -> \"%4\"")
                                .arg(formPlaceholders.join(' '), sourcePlaceholders.join(' '), describe(m), form);
            if (markup(form) != markup(m.source))
                problems << QStringLiteral("markup changed: %1 -> \"%2\"").arg(describe(m), form);
            if (rightToLeft && nameTurned(form))
                problems << QStringLiteral("QUIB+ without a left-to-right mark after it shows as +QUIB: %1 -> \"%2\"")
                                .arg(describe(m), form);
        }
    }
    return problems;
}

} // namespace TranslationCheck
